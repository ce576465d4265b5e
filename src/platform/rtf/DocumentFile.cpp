#include "platform/rtf/DocumentFile.h"

#include "platform/FileError.h"
#include "platform/rtf/ContinuationBlocks.h"
#include "platform/rtf/DocumentSnapshot.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/TextFileDecoder.h"
#include "platform/rtf/TextFileEncoder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>

namespace {

// Reading the file takes the first tenth of a load's progress, building the
// document the rest.
constexpr int kReadShare = 10;
constexpr qint64 kReadChunk = 1 << 20;
// Characters of plain text inserted at a time: small enough that a stop is
// noticed soon, also for text of many short lines.
constexpr qsizetype kInsertChunk = 1 << 14;

// Passes progress on and tells whether the load goes on.
class LoadProgress {
public:
    explicit LoadProgress(const DocumentFile::Progress& progress) : progress_(progress) {}

    // `done` of `total` of the part of the load from `from` to `to` percent;
    // false when the load is to stop.
    bool Continue(qint64 done, qint64 total, int from, int to) const {
        if (!progress_) return true;
        return progress_(total > 0 ? from + int((to - from) * std::min(done, total) / total) : from);
    }

    void Report(qint64 done, qint64 total, int from, int to) const {
        if (!Continue(done, total, from, to)) throw DocumentFile::Stopped();
    }

private:
    const DocumentFile::Progress& progress_;
};

QByteArray readAll(const QString& path, const LoadProgress& progress) {
    if (path.isEmpty()) throw FileError(path, DocumentFile::tr("No file name was given."));
    const QFileInfo info(path);
    if (info.isDir()) throw FileError(path, DocumentFile::tr("The path is a folder, not a file."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw FileError(path, file.errorString());
    const QString tooLarge = DocumentFile::tr("The file is too large to open.");
    const qint64 size = file.size();
    if (size > DocumentFile::kMaxFileSize) throw FileError(path, tooLarge);
    QByteArray bytes;
    // Room for the last read too, which finds the end.
    bytes.reserve(size + kReadChunk);
    // Read piece by piece, so that a large file can be stopped and a file
    // that never ends (a device, a pipe) is refused at the size limit.
    // Each piece is read straight into its place.
    for (;;) {
        progress.Report(bytes.size(), size, 0, kReadShare);
        const qsizetype read = bytes.size();
        bytes.resize(read + kReadChunk);
        const qint64 got = file.read(bytes.data() + read, kReadChunk);
        if (got < 0 || file.error() != QFileDevice::NoError) throw FileError(path, file.errorString());
        bytes.resize(read + got);
        if (got == 0) break;
        if (bytes.size() > DocumentFile::kMaxFileSize) throw FileError(path, tooLarge);
    }
    return bytes;
}

void insertRtf(QTextDocument& document, const QByteArray& bytes, const LoadProgress& progress) {
    document.clear();
    QTextCursor cursor(&document);
    bool stopped = false;
    RtfReader::Insert(cursor, bytes, [&](qsizetype done, qsizetype total) {
        stopped = !progress.Continue(done, total, kReadShare, 100);
        return !stopped;
    });
    if (stopped) throw DocumentFile::Stopped();
}

void insertPlainText(QTextDocument& document, const QString& text, const LoadProgress& progress) {
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (qsizetype from = 0; from < text.size(); from += kInsertChunk) {
        progress.Report(from, text.size(), kReadShare, 100);
        // Line breaks are single '\n' here, so the text may be cut anywhere.
        cursor.insertText(
            QStringView(text).sliced(from, std::min(kInsertChunk, text.size() - from)).toString());
    }
    cursor.endEditBlock();
}

// Font properties that plain text shows as well, as long as they give the
// document's own font.
constexpr int kFontProperties[] = {
    QTextFormat::FontFamilies,      QTextFormat::FontStyleName,         QTextFormat::FontPointSize,
    QTextFormat::FontPixelSize,     QTextFormat::FontSizeAdjustment,    QTextFormat::FontWeight,
    QTextFormat::FontItalic,        QTextFormat::FontFixedPitch,        QTextFormat::FontStyleHint,
    QTextFormat::FontStyleStrategy, QTextFormat::FontHintingPreference, QTextFormat::FontKerning,
};

bool charFormatIsPlain(const QTextCharFormat& format, const QFont& documentFont) {
    if (format.font().resolve(documentFont) != documentFont) return false;
    QTextCharFormat rest = format;
    for (const int property : kFontProperties)
        rest.clearProperty(property);
    return rest.properties().isEmpty();
}

bool blockFormatIsPlain(const QTextBlockFormat& format) {
    QTextBlockFormat rest = ContinuationBlocks::Unmarked(format);
    // Left is where plain text stands anyway.
    if ((rest.alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute) == Qt::AlignLeft)
        rest.clearProperty(QTextFormat::BlockAlignment);
    return rest.properties().isEmpty();
}

// Whether plain text shows everything the document has: no table or other
// frame, no paragraph or character format beyond the document's font. Each
// format is looked at once, however many runs use it.
bool hasOnlyPlainText(const QTextDocument& document) {
    if (!document.rootFrame()->childFrames().isEmpty()) return false;
    const QFont documentFont = document.defaultFont();
    QSet<int> plainFormats;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!blockFormatIsPlain(block.blockFormat())) return false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int index = fragment.charFormatIndex();
            if (plainFormats.contains(index)) continue;
            if (!charFormatIsPlain(fragment.charFormat(), documentFont)) return false;
            plainFormats.insert(index);
        }
    }
    return true;
}

}  // namespace

DocumentFile::Stopped::Stopped() : std::runtime_error("The load was stopped.") {}

void DocumentFile::Load(QTextDocument& document, const QString& path, const Progress& progress) {
    const LoadProgress loadProgress(progress);
    const QByteArray bytes = readAll(path, loadProgress);
    // Loading is not an edit the user can undo, and the undo history of a
    // large file would cost as much memory again.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    if (RtfReader::IsRtf(bytes)) {
        insertRtf(document, bytes, loadProgress);
        TextFileFormat::Attach(document, std::nullopt);
    } else {
        const TextFileDecoder::Decoded decoded = TextFileDecoder::Decode(bytes);
        insertPlainText(document, decoded.text, loadProgress);
        TextFileFormat::Attach(document, decoded.format);
    }
    document.setUndoRedoEnabled(undo);
    document.clearUndoRedoStacks();
    document.setModified(false);
}

void DocumentFile::Save(const QTextDocument& document, const QString& path) {
    DocumentSnapshot(document, path).Write();
}

bool DocumentFile::SavesAsPlainText(const QTextDocument& document, const QString& path) {
    return DocumentSnapshot::PlainTextFormatFor(document, path).has_value();
}

bool DocumentFile::SaveLosesContent(const QTextDocument& document, const QString& path) {
    const std::optional<TextFileFormat> format = DocumentSnapshot::PlainTextFormatFor(document, path);
    if (!format) return false;
    return !hasOnlyPlainText(document) ||
           !TextFileEncoder::CanEncode(DocumentSnapshot::PlainLines(document.toRawText()), format->encoding);
}
