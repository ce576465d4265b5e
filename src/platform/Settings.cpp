#include "platform/Settings.h"

#include "platform/Failure.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringTokenizer>

#include <stdexcept>

namespace {

const QString kOrganization = QStringLiteral("Trawlex");

// The file of one application's store: where Qt's native per-user settings
// keep it on this system, in their format.
QString storePath(const QString& appName) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + kOrganization +
           u'/' + appName + QStringLiteral(".conf");
}

QString entryPath(const QString& section, const QString& key) { return section + u'/' + key; }

Failure::Known<std::runtime_error> notWritable(const QString& path) {
    return Failure::Known<std::runtime_error>(
        Settings::tr("The settings could not be saved: the file \"%1\" cannot be written.").arg(path));
}

// Whether every line is blank, a comment, a [section] or a key=value pair of
// text: the shape of every store this program writes.
bool isWellFormed(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError()) return false;
    for (QStringView line : QStringTokenizer(text, u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        for (const QChar c : line)
            if (c.unicode() < 0x20 && c != u'\t') return false;
        if (line.startsWith(u'[') ? !line.endsWith(u']') : !line.contains(u'=')) return false;
    }
    return true;
}

// Whether the file is one this program could have written: missing, or
// small and well-formed. A larger file is never read, so junk of any size
// costs nothing.
bool isOurs(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return true;
    if (!info.isFile() || info.size() > Settings::kMaxStoreSize) return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && isWellFormed(file.read(Settings::kMaxStoreSize + 1));
}

// Keeps the foreign file as "NAME.bad" beside it, replacing an older one,
// and puts an empty store in its place in one step.
void replaceWithCleanStore(const QString& path) {
    const QString kept = path + QStringLiteral(".bad");
    QFile::remove(kept);
    if (!QFile::copy(path, kept)) throw notWritable(path);
    QSaveFile clean(path);
    if (!clean.open(QIODevice::WriteOnly) || !clean.commit()) throw notWritable(path);
}

}  // namespace

QString Settings::GetSetting(const QString& appName, const QString& section, const QString& key,
                             const QString& defaultValue) {
    const QString path = storePath(appName);
    if (!isOurs(path)) return defaultValue;
    const QSettings store(path, QSettings::IniFormat);
    return store.value(entryPath(section, key), defaultValue).toString();
}

void Settings::SaveSetting(const QString& appName, const QString& section, const QString& key,
                           const QString& value) {
    const QString path = storePath(appName);
    if (!isOurs(path)) replaceWithCleanStore(path);
    QSettings store(path, QSettings::IniFormat);
    store.setValue(entryPath(section, key), value);
    store.sync();
    if (store.status() != QSettings::NoError) throw notWritable(path);
}
