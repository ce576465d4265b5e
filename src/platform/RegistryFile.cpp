/*
 * Parses a registry export into a table of keys, each holding a table of values, and answers the
 * three registry calls from it. The constructor decodes the bytes, joins continued lines, checks
 * the header, and then reads sections and value lines in order. A later section for a key adds to
 * that key, and a later value with the same name replaces the earlier one. Both storing and lookup
 * build key names through keyName, with a numeric root and a case-folded path, so lookups ignore
 * case. Opened keys get handles counting up from 1, kept in openKeys_ until closed; the predefined
 * roots need no opening.
 */
#include "platform/RegistryFile.h"

#include "AppInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QtEndian>
#include <array>
#include <cstring>
#include <optional>

namespace {

// Pairs each predefined root with the name a section header uses for it.
constexpr std::array<std::pair<const char*, Registry::Key>, 5> kRootNames{{
    {"HKEY_CLASSES_ROOT", Registry::HKEY_CLASSES_ROOT},
    {"HKEY_CURRENT_USER", Registry::HKEY_CURRENT_USER},
    {"HKEY_LOCAL_MACHINE", Registry::HKEY_LOCAL_MACHINE},
    {"HKEY_USERS", Registry::HKEY_USERS},
    {"HKEY_CURRENT_CONFIG", Registry::HKEY_CURRENT_CONFIG},
}};

bool isRoot(Registry::Key key) {
    for (const auto& [name, root] : kRootNames)
        if (root == key) return true;
    return false;
}

// For example, HKEY_LOCAL_MACHINE with path Software\X gives "2147483650\software\x"; an empty
// path gives "2147483650\" with a trailing backslash.
QString keyName(Registry::Key root, const QString& path) {
    return QString::number(root) + QLatin1Char('\\') + path.toCaseFolded();
}

QString decode(const QByteArray& bytes) {
    // A UTF-16 little-endian byte order mark selects UTF-16, and a UTF-8 mark is dropped; anything
    // else is read as UTF-8.
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder utf16(QStringDecoder::Utf16LE);
        return utf16(bytes.mid(2));
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    return QString::fromUtf8(bytes);
}

// Physical lines joined where a line ends in ",\", as long hex values are
// written.
QStringList logicalLines(const QString& text) {
    QStringList lines;
    QString pending;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // A continuation line loses its leading indentation before it is appended.
        pending += pending.isEmpty() ? line : line.trimmed();
        const QString trimmed = pending.trimmed();
        if (trimmed.endsWith(QLatin1String(",\\"))) {
            // Only the backslash is chopped, so the comma stays between bytes: "hex:01,\" followed
            // by "  02" gives "hex:01,02".
            pending = trimmed.chopped(1);
            continue;
        }
        lines.append(trimmed);
        pending.clear();
    }
    // A file that ends inside a continuation still yields its joined line.
    if (!pending.isEmpty()) lines.append(pending.trimmed());
    return lines;
}

// "[HKEY_LOCAL_MACHINE\SOFTWARE\...]" as its root and path.
std::optional<std::pair<Registry::Key, QString>> parseSection(const QString& inside) {
    // With no backslash, the whole text is the root name and the empty path names the root itself.
    // A trailing or doubled backslash leaves an empty path part, and the section is rejected.
    const qsizetype separator = inside.indexOf(QLatin1Char('\\'));
    const QString rootName = inside.left(separator);
    const QString path = separator < 0 ? QString() : inside.mid(separator + 1);
    if (separator >= 0 && (path.isEmpty() || path.split(QLatin1Char('\\')).contains(QString())))
        return std::nullopt;
    for (const auto& [name, root] : kRootNames)
        if (rootName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return std::pair{root, path};
    return std::nullopt;
}

// A quoted string starting at text[pos] with \\ and \" escapes; pos moves
// past the closing quote.
std::optional<QString> parseQuoted(const QString& text, qsizetype& pos) {
    if (pos >= text.size() || text[pos] != QLatin1Char('"')) return std::nullopt;
    QString result;
    for (++pos; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (c == QLatin1Char('"')) {
            ++pos;
            return result;
        }
        // The character after a backslash is taken as it stands, so "\n" stays the letter n. A
        // lone backslash at the end, or a missing closing quote, gives nothing.
        if (c == QLatin1Char('\\')) {
            if (++pos >= text.size()) return std::nullopt;
            result += text[pos];
        } else {
            result += c;
        }
    }
    return std::nullopt;
}

// One to eight hexadecimal digits and nothing else.
std::optional<std::uint32_t> parseHexNumber(const QString& digits) {
    // At most eight digits, so the value always fits in 32 bits.
    if (digits.isEmpty() || digits.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (const QChar c : digits) {
        // Lowering the character first makes case irrelevant, and its position in the digit string
        // is its value.
        const qsizetype digit = QStringView(u"0123456789abcdef").indexOf(c.toLower());
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

// "aa,bb,cc" as bytes; an empty list is no bytes.
std::optional<QByteArray> parseHexBytes(const QString& list) {
    QByteArray bytes;
    // A blank list is valid, so "hex:" with nothing after it is an empty value.
    if (list.trimmed().isEmpty()) return bytes;
    for (const QString& item : list.split(QLatin1Char(','))) {
        const QString digits = item.trimmed();
        const auto value = parseHexNumber(digits);
        // Each byte needs one or two digits. Three or more digits, or a blank item such as one
        // after a trailing comma, reject the whole list.
        if (!value || digits.size() > 2) return std::nullopt;
        bytes.append(static_cast<char>(*value));
    }
    return bytes;
}

bool isStringType(std::uint32_t type) {
    return type == Registry::REG_SZ || type == Registry::REG_EXPAND_SZ || type == Registry::REG_MULTI_SZ;
}

struct ParsedValue {
    bool remove = false;
    std::uint32_t type = Registry::REG_NONE;
    QByteArray data;
};

// The data after "=": "text", dword:, hex:, hex(N): or - for a removal.
// String data given in hex is UTF-16 in version 5 files and 8-bit in
// REGEDIT4 ones; either way it is returned as the 8-bit query gives it.
std::optional<ParsedValue> parseData(const QString& text, bool utf16Strings) {
    // A lone "-" removes the value from the key instead of setting it.
    if (text == QLatin1String("-")) return ParsedValue{true, Registry::REG_NONE, {}};
    if (text.startsWith(QLatin1Char('"'))) {
        qsizetype pos = 0;
        const auto string = parseQuoted(text, pos);
        if (!string || pos != text.size()) return std::nullopt;
        // Anything after the closing quote makes the line invalid. "ab" is stored as three bytes,
        // a, b and a zero terminator, in the local code page.
        return ParsedValue{false, Registry::REG_SZ, string->toLocal8Bit() + '\0'};
    }
    if (text.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        // "dword:10" stores 16 as the bytes 10 00 00 00, low byte first.
        const auto number = parseHexNumber(text.mid(6));
        if (!number) return std::nullopt;
        QByteArray data(4, '\0');
        qToLittleEndian(*number, data.data());
        return ParsedValue{false, Registry::REG_DWORD, data};
    }
    // Plain "hex:" is binary; "hex(N):" reads N in hexadecimal as the type, so "hex(7):" is
    // REG_MULTI_SZ. Here colon is the position of the ':' in "hex:".
    std::uint32_t type = Registry::REG_BINARY;
    qsizetype colon = 3;
    if (text.startsWith(QLatin1String("hex("), Qt::CaseInsensitive)) {
        const qsizetype close = text.indexOf(QLatin1String("):"));
        const auto number = close < 0 ? std::nullopt : parseHexNumber(text.mid(4, close - 4));
        if (!number) return std::nullopt;
        type = *number;
        // close is the position of the ')', so colon moves to the ':' after it, and the bytes
        // start one further on.
        colon = close + 1;
    } else if (!text.startsWith(QLatin1String("hex:"), Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    auto bytes = parseHexBytes(text.mid(colon + 1));
    if (!bytes) return std::nullopt;
    // In version 5 files, hex string data is UTF-16 with two bytes per character, so an odd count
    // is rejected. It is converted to the local 8-bit code page to match what a quoted string
    // stores, and a 00 00 terminator becomes a single zero byte.
    if (isStringType(type) && utf16Strings) {
        if (bytes->size() % 2 != 0) return std::nullopt;
        QStringDecoder utf16(QStringDecoder::Utf16LE);
        bytes = QString(utf16(*bytes)).toLocal8Bit();
    }
    return ParsedValue{false, type, *bytes};
}

}  // namespace

RegistryFile::RegistryFile(const QByteArray& contents) {
    const QStringList lines = logicalLines(decode(contents));
    qsizetype first = 0;
    // Leading blank lines are skipped. The first non-blank line must match one of the two headers
    // exactly, or the registry stays empty.
    while (first < lines.size() && lines[first].isEmpty())
        ++first;
    if (first == lines.size()) return;
    const bool version5 = lines[first] == QLatin1String("Windows Registry Editor Version 5.00");
    if (!version5 && lines[first] != QLatin1String("REGEDIT4")) return;

    // The key that the following value lines go to. It is null before the first section and after
    // a rejected one, so their values are dropped.
    Values* current = nullptr;
    for (qsizetype i = first + 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Lines starting with ';' are comments.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const auto section = parseSection(line.mid(1, line.size() - 2));
            current = nullptr;
            if (!section) continue;
            const auto& [root, path] = *section;
            // A key makes its parents exist too, as an import would.
            for (qsizetype cut = path.lastIndexOf(QLatin1Char('\\')); cut > 0;
                 cut = path.lastIndexOf(QLatin1Char('\\'), cut - 1)) {
                // Cuts at each backslash from the right, so for a\b\c this adds a\b, then a. A
                // parent that already exists keeps its values.
                const QString parent = keyName(root, path.left(cut));
                if (!keys_.contains(parent)) keys_.insert(parent, Values{});
            }
            // operator[] creates a new key or returns the existing one. The pointer is next put at
            // risk only by inserts into keys_, and those happen after the next section header has
            // already cleared current.
            current = &keys_[keyName(root, path)];
            continue;
        }
        if (!current) continue;
        qsizetype pos = 0;
        QString name;
        // '@' names the key's default value, which is stored under the empty name.
        if (line.startsWith(QLatin1Char('@'))) {
            pos = 1;
        } else if (const auto quoted = parseQuoted(line, pos)) {
            name = *quoted;
        } else {
            continue;
        }
        const QString rest = line.mid(pos).trimmed();
        // A missing '=' after the name drops the line.
        if (!rest.startsWith(QLatin1Char('='))) continue;
        const auto value = parseData(rest.mid(1).trimmed(), version5);
        if (!value) continue;
        // Value names are case-folded like key names, so "Path" and "PATH" are one value.
        if (value->remove)
            current->remove(name.toCaseFolded());
        else
            current->insert(name.toCaseFolded(), Value{value->type, value->data});
    }
}

std::unique_ptr<RegistryFile> RegistryFile::Load(const QString& path) {
    QByteArray contents;
    QFile file(path);
    // An empty path, a folder, or a file that will not open leaves contents empty, and the
    // constructor turns that into a registry with no keys.
    if (!path.isEmpty() && QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly)) {
        // Reading one byte past the limit tells an oversized file from one exactly at the limit. A
        // file of 1 MiB plus one byte is dropped whole, not truncated.
        contents = file.read(kMaxFileSize + 1);
        if (contents.size() > kMaxFileSize) contents.clear();
    }
    return std::make_unique<RegistryFile>(contents);
}

QString RegistryFile::StandardPath() {
    const QString name = QStringLiteral("Trawlex/registry.reg");
    // QStandardPaths searches the user's configuration folder before the system ones.
    QString configured = QStandardPaths::locate(QStandardPaths::GenericConfigLocation, name);
    if (!configured.isEmpty()) return configured;
    // An install under a prefix of its own (~/.local, /opt/trawlex) keeps the
    // file in that prefix's configuration folder, which XDG_CONFIG_DIRS does
    // not name unless the user adds it.
    const QDir prefixConfig(QCoreApplication::applicationDirPath() + u'/' +
                            QString::fromUtf8(AppInfo::PrefixConfigDir));
    // cleanPath removes any "." or ".." parts and doubled separators the joined path may contain.
    const QString installed = QDir::cleanPath(prefixConfig.filePath(name));
    // Only an existing file is returned; otherwise the result is empty, which Load treats as no
    // file.
    return QFileInfo(installed).isFile() ? installed : QString();
}

// A root resolves to its name with an empty path, such as "2147483650\". Any other key must be a
// handle from RegOpenKeyExA that has not yet been closed.
bool RegistryFile::resolve(Key key, QString& name) const {
    if (isRoot(key)) {
        name = keyName(key, QString());
        return true;
    }
    const auto open = openKeys_.constFind(key);
    if (open == openKeys_.cend()) return false;
    name = *open;
    return true;
}

// Options and access are ignored, since every open reads the same snapshot.
long RegistryFile::RegOpenKeyExA(Key key, const QByteArray& subKey, std::uint32_t, std::uint32_t,
                                 Key& result) {
    QString name;
    if (!resolve(key, name)) return ERROR_INVALID_HANDLE;
    // subKey is decoded from the local code page and case-folded, so it matches stored names.
    const QString path = QString::fromLocal8Bit(subKey).toCaseFolded();
    // An empty subKey opens a new handle to the same key, even one with no section of its own,
    // such as a root.
    if (!path.isEmpty()) {
        // Only a root's name already ends in a backslash. Opening "A" under HKEY_USERS gives
        // "2147483651\a".
        if (!name.endsWith(QLatin1Char('\\'))) name += QLatin1Char('\\');
        name += path;
        if (!keys_.contains(name)) return ERROR_FILE_NOT_FOUND;
    }
    // Each open gets a fresh handle, even for the same key, so each handle must be closed
    // separately.
    result = nextHandle_++;
    openKeys_.insert(result, name);
    return ERROR_SUCCESS;
}

long RegistryFile::RegQueryValueExA(Key key, const QByteArray& valueName, std::uint32_t& type, char* data,
                                    std::uint32_t& size) {
    QString name;
    if (!resolve(key, name)) return ERROR_INVALID_HANDLE;
    const auto values = keys_.constFind(name);
    // A key can be open without having an entry in keys_; a root with no section, for example,
    // gives ERROR_FILE_NOT_FOUND here.
    if (values == keys_.cend()) return ERROR_FILE_NOT_FOUND;
    const auto value = values->constFind(QString::fromLocal8Bit(valueName).toCaseFolded());
    if (value == values->cend()) return ERROR_FILE_NOT_FOUND;
    type = value->type;
    // size is always set to what the data needs. A 3-byte string queried with size 2 gives
    // ERROR_MORE_DATA and size 3. A null data pointer gives success and only the size.
    const auto needed = static_cast<std::uint32_t>(value->data.size());
    const bool fits = needed <= size;
    size = needed;
    if (!data) return ERROR_SUCCESS;
    if (!fits) return ERROR_MORE_DATA;
    std::memcpy(data, value->data.constData(), needed);
    return ERROR_SUCCESS;
}

long RegistryFile::RegCloseKey(Key key) {
    // Closing a root succeeds and changes nothing. Closing a handle a second time gives
    // ERROR_INVALID_HANDLE.
    if (isRoot(key)) return ERROR_SUCCESS;
    return openKeys_.remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
