#include "platform/rtf/DocumentFile.h"

#include "platform/FileError.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/rtf/TextFileDecoder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>

namespace {

QByteArray readAll(const QString& path) {
    if (path.isEmpty()) throw FileError(path, DocumentFile::tr("No file name was given."));
    if (QFileInfo(path).isDir()) throw FileError(path, DocumentFile::tr("The path is a folder, not a file."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw FileError(path, file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw FileError(path, file.errorString());
    return bytes;
}

}  // namespace

void DocumentFile::Load(QTextDocument& document, const QString& path) {
    const QByteArray bytes = readAll(path);
    // Loading is not an edit the user can undo, and the undo history of a
    // large file would cost as much memory again.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    if (RtfReader::IsRtf(bytes)) {
        document.clear();
        QTextCursor cursor(&document);
        RtfReader::Insert(cursor, bytes);
    } else {
        document.setPlainText(TextFileDecoder::Decode(bytes));
    }
    document.setUndoRedoEnabled(undo);
}

void DocumentFile::Save(const QTextDocument& document, const QString& path) {
    if (path.isEmpty()) throw FileError(path, tr("No file name was given."));
    const QByteArray rtf = RtfWriter::Write(document);
    // The bytes go to a temporary file beside the target, which replaces the
    // target only once everything is written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw FileError(path, file.errorString());
    // A failed flush (a full disk, a file size limit) must stop the commit:
    // commit() alone would replace the target with what reached the disk.
    if (file.write(rtf) != rtf.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw FileError(path, reason);
    }
    if (!file.commit()) throw FileError(path, file.errorString());
}
