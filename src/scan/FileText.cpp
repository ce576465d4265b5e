#include "scan/FileText.h"

#include "platform/FileError.h"
#include "platform/rtf/DocumentFile.h"
#include "platform/rtf/DocumentText.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/TextFileDecoder.h"
#include "scan/PlainDocumentText.h"

#include <QFile>
#include <QTemporaryFile>
#include <QTextDocument>

namespace {

QString LoadedText(const QString& path) {
    QTextDocument document;
    DocumentFile::Load(document, path);
    return DocumentText::Of(document);
}

}  // namespace

QString FileText::Read(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        if (file.error() == QFileDevice::NoError && !RtfReader::IsRtf(bytes))
            return PlainDocumentText::Of(TextFileDecoder::Decode(bytes));
    }
    // RTF, and a file that could not be read here, go to the loader, which
    // also says why a file cannot be read.
    return LoadedText(path);
}

QString FileText::Read(QIODevice& device, const QString& name) {
    if (!device.isReadable()) throw FileError(name, device.errorString());
    const QByteArray bytes = device.readAll();
    if (const auto* file = qobject_cast<QFileDevice*>(&device); file && file->error() != QFileDevice::NoError)
        throw FileError(name, file->errorString());
    if (!RtfReader::IsRtf(bytes)) return PlainDocumentText::Of(TextFileDecoder::Decode(bytes));
    // The loader reads files: the bytes go to a private temporary one.
    QTemporaryFile copy;
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
        throw FileError(name, copy.errorString());
    return LoadedText(copy.fileName());
}
