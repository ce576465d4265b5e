#include "platform/rtf/RtfWriter.h"

#include "platform/rtf/Windows1252.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <charconv>
#include <cmath>

namespace {

constexpr int kDefaultHalfPoints = 24;  // what \plain resets the size to

bool isPlainAscii(char16_t c) { return c >= 0x20 && c < 0x7F && c != u'\\' && c != u'{' && c != u'}'; }

QString familyOf(const QTextCharFormat& format) {
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? format.stringProperty(QTextFormat::FontFamily) : families.first();
}

// The colour of a brush property, or nothing when the format leaves it to the
// default.
std::optional<QRgb> colorOf(const QTextCharFormat& format, int property) {
    if (!format.hasProperty(property)) return std::nullopt;
    const QBrush brush = format.brushProperty(property);
    if (brush.style() == Qt::NoBrush) return std::nullopt;
    return brush.color().rgb() & RGB_MASK;
}

}  // namespace

QByteArray RtfWriter::Write(const QTextDocument& document) {
    // The range takes in the document's last paragraph mark: every paragraph
    // ends with \par, as readers expect of a whole document.
    return RtfWriter(document, 0, document.characterCount()).Write();
}

QByteArray RtfWriter::WriteSelection(const QTextCursor& cursor) {
    const QTextDocument* document = cursor.document();
    if (!document) return {};
    return RtfWriter(*document, cursor.selectionStart(), cursor.selectionEnd()).Write();
}

RtfWriter::RtfWriter(const QTextDocument& document, int start, int end)
    : document_(document),
      start_(start),
      end_(end),
      defaultFont_(document.defaultFont()),
      baseHalfPoints_(HalfPoints(QTextCharFormat())) {}

QByteArray RtfWriter::Write() {
    CollectTables();
    out_.reserve(static_cast<std::size_t>((end_ - start_) * 1.1) + 1024);
    WriteHeader();
    for (QTextBlock block = document_.findBlock(start_); block.isValid() && block.position() <= end_;
         block = block.next()) {
        WriteBlock(block);
    }
    out_ += '}';
    return QByteArray(out_.data(), static_cast<qsizetype>(out_.size()));
}

void RtfWriter::CollectTables() {
    // Every character format of the document, used or not: the tables come
    // from the few formats instead of the many runs, and each format's
    // control words are worked out once.
    fonts_.append(defaultFont_.family());
    fontIndex_.insert(fonts_.first(), 0);
    const QList<QTextFormat> formats = document_.allFormats();
    runPrefixes_.reserve(formats.size());
    for (const QTextFormat& format : formats) {
        if (!format.isCharFormat()) {
            runPrefixes_.append(QByteArray());
            continue;
        }
        const QTextCharFormat charFormat = format.toCharFormat();
        const QString family = familyOf(charFormat);
        if (!family.isEmpty() && !fontIndex_.contains(family)) {
            fontIndex_.insert(family, static_cast<int>(fonts_.size()));
            fonts_.append(family);
        }
        for (const int property : {QTextFormat::ForegroundBrush, QTextFormat::BackgroundBrush}) {
            const std::optional<QRgb> color = colorOf(charFormat, property);
            if (color && !colorIndex_.contains(*color)) {
                colors_.append(*color);
                colorIndex_.insert(*color, static_cast<int>(colors_.size()));
            }
        }
        // The format's own font and colours are in the tables by now.
        runPrefixes_.append(RunPrefix(charFormat));
    }
}

void RtfWriter::WriteHeader() {
    out_ += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (qsizetype i = 0; i < fonts_.size(); ++i) {
        out_ += "{\\f";
        WriteNumber(static_cast<int>(i));
        out_ += "\\fnil\\fcharset0 ";
        WriteFontName(fonts_[i]);
        out_ += ";}";
    }
    out_ += "}\n{\\colortbl;";
    for (const QRgb color : colors_) {
        out_ += "\\red";
        WriteNumber(qRed(color));
        out_ += "\\green";
        WriteNumber(qGreen(color));
        out_ += "\\blue";
        WriteNumber(qBlue(color));
        out_ += ';';
    }
    out_ += "}\n";
}

void RtfWriter::WriteBlock(const QTextBlock& block) {
    out_ += "\\pard\\plain";
    switch (block.blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute) {
        case Qt::AlignRight: out_ += "\\qr"; break;
        case Qt::AlignHCenter: out_ += "\\qc"; break;
        case Qt::AlignJustify: out_ += "\\qj"; break;
        default: break;
    }
    if (baseHalfPoints_ != kDefaultHalfPoints) {
        out_ += "\\fs";
        WriteNumber(baseHalfPoints_);
    }
    out_ += ' ';

    const QString text = block.text();
    const int blockStart = block.position();
    int position = blockStart;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int length = fragment.length();
        const int from = std::max(position, start_);
        const int to = std::min(position + length, end_);
        if (from < to) {
            const int index = fragment.charFormatIndex();
            const QByteArray& prefix =
                index >= 0 && index < runPrefixes_.size() ? runPrefixes_[index] : QByteArray();
            const QStringView run = QStringView(text).sliced(from - blockStart, to - from);
            out_.append(prefix.constData(), static_cast<std::size_t>(prefix.size()));
            WriteText(run);
            if (!prefix.isEmpty()) out_ += '}';
        }
        position += length;
    }
    // The paragraph mark belongs to the range when the range goes past it.
    if (blockStart + block.length() - 1 < end_) out_ += "\\par\n";
}

QByteArray RtfWriter::RunPrefix(const QTextCharFormat& format) const {
    QByteArray words;
    auto add = [&words](const char* word, int value) {
        words += word;
        words += QByteArray::number(value);
    };
    if (const int font = FontIndex(format); font != 0) add("\\f", font);
    if (const int halfPoints = HalfPoints(format); halfPoints != baseHalfPoints_) add("\\fs", halfPoints);
    if (format.fontWeight() >= QFont::DemiBold) words += "\\b";
    if (format.fontItalic()) words += "\\i";
    if (format.fontUnderline()) words += "\\ul";
    if (format.fontStrikeOut()) words += "\\strike";
    if (const auto color = colorOf(format, QTextFormat::ForegroundBrush))
        add("\\cf", colorIndex_.value(*color));
    if (const auto color = colorOf(format, QTextFormat::BackgroundBrush))
        add("\\highlight", colorIndex_.value(*color));
    // No property of its own: the text needs no group.
    return words.isEmpty() ? words : '{' + words + ' ';
}

void RtfWriter::WriteText(QStringView text) {
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p < end) {
        const char16_t* run = p;
        while (p < end && isPlainAscii(*p))
            ++p;
        if (p > run) {
            // Plain ASCII goes out as it is, a run at a time.
            for (const char16_t* c = run; c < p; ++c)
                out_ += static_cast<char>(*c);
            continue;
        }
        const char16_t c = *p++;
        switch (c) {
            case u'\\': out_ += "\\\\"; continue;
            case u'{': out_ += "\\{"; continue;
            case u'}': out_ += "\\}"; continue;
            case u'\t': out_ += "\\tab "; continue;
            case 0x2028: out_ += "\\line "; continue;
            default: break;
        }
        WriteUnicode(c);
    }
}

void RtfWriter::WriteUnicode(char16_t c) {
    // Signed 16-bit, as readers expect; a surrogate half has no 1252 form.
    out_ += "\\u";
    WriteNumber(c > 0x7FFF ? int(c) - 0x10000 : int(c));
    const int fallback = QChar::isSurrogate(c) ? -1 : Windows1252::FromUnicode(c);
    WriteHexByte(fallback < 0 ? '?' : fallback);
}

void RtfWriter::WriteFontName(const QString& family) {
    // A font name ends at ';' and cannot hold markup.
    for (const QChar c : family) {
        if (isPlainAscii(c.unicode()) && c != u';')
            out_ += static_cast<char>(c.unicode());
        else
            WriteUnicode(c.unicode());
    }
}

int RtfWriter::FontIndex(const QTextCharFormat& format) const {
    const QString family = familyOf(format);
    return family.isEmpty() ? 0 : fontIndex_.value(family);
}

int RtfWriter::HalfPoints(const QTextCharFormat& format) const {
    const double points =
        format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : defaultFont_.pointSizeF();
    return points > 0 ? static_cast<int>(std::lround(points * 2)) : kDefaultHalfPoints;
}

void RtfWriter::WriteHexByte(int byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    out_ += "\\'";
    out_ += kHex[(byte >> 4) & 0xF];
    out_ += kHex[byte & 0xF];
}

void RtfWriter::WriteNumber(int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}
