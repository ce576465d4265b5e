/*
 * Decides at construction whether the save writes plain text or RTF, and prepares only that form:
 * either the raw text without continuation breaks or the finished RTF bytes. Write then either
 * encodes the text through PlainLines or writes the bytes as they are, through AtomicFile.
 */
#include "platform/rtf/DocumentSnapshot.h"

#include "platform/rtf/AtomicFile.h"
#include "platform/rtf/ContinuationBlocks.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/rtf/TextFileEncoder.h"

#include <QTextDocument>

// Paragraph and line separators and the edges of tables become line breaks.
QString DocumentSnapshot::PlainLines(QStringView raw) {
    constexpr char16_t kBeginningOfFrame = 0xFDD0;
    constexpr char16_t kEndOfFrame = 0xFDD1;
    QString lines;
    // Each character becomes at most one, so the output never grows beyond the input.
    lines.reserve(raw.size());
    for (const QChar c : raw) {
        switch (c.unicode()) {
            case QChar::ParagraphSeparator:
            case QChar::LineSeparator:
            case kBeginningOfFrame:
            case kEndOfFrame: lines += u'\n'; break;
            case QChar::ObjectReplacementCharacter: break;
            default: lines += c; break;
        }
    }
    return lines;
}

DocumentSnapshot::DocumentSnapshot(const QTextDocument& document, const QString& path)
    : path_(path), plainTextFormat_(PlainTextFormatFor(document, path)) {
    if (plainTextFormat_)
        plainText_ = ContinuationBlocks::RawText(document);
    else
        rtf_ = RtfWriter::Write(document);
}

void DocumentSnapshot::Write() const {
    if (plainTextFormat_)
        AtomicFile::Write(path_, TextFileEncoder::Encode(PlainLines(plainText_), *plainTextFormat_));
    else
        AtomicFile::Write(path_, rtf_);
}

std::optional<TextFileFormat> DocumentSnapshot::PlainTextFormatFor(const QTextDocument& document,
                                                                   const QString& path) {
    // A name ending in ".rtf" asks for RTF, whatever the document was read from.
    if (path.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive)) return std::nullopt;
    return TextFileFormat::Of(document);
}
