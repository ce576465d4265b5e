#include "scan/FileText.h"

#include "platform/FileError.h"
#include "platform/rtf/DocumentFile.h"
#include "platform/rtf/DocumentText.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/TextFileDecoder.h"
#include "scan/PlainDocumentText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QTemporaryFile>
#include <QTextDocument>

#include <cerrno>
#include <optional>

namespace {

// The whole content of a regular file, read with as few system calls as a
// scan over thousands of files can afford; nothing when the path is not a
// regular file or cannot be read.
std::optional<QByteArray> ReadRegularFile(const QString& path) {
    const int descriptor = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) return std::nullopt;
    std::optional<QByteArray> bytes;
    struct stat status {};
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        // One byte more than the size, so that a file that grew is read on.
        QByteArray content(qsizetype(status.st_size) + 1, Qt::Uninitialized);
        qsizetype size = 0;
        for (;;) {
            if (size == content.size()) content.resize(content.size() * 2);
            const ssize_t got = read(descriptor, content.data() + size, size_t(content.size() - size));
            if (got > 0) {
                size += got;
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            if (got == 0) bytes = content.first(size);
            break;
        }
    }
    close(descriptor);
    return bytes;
}

QString LoadedText(const QString& path) {
    QTextDocument document;
    DocumentFile::Load(document, path);
    return DocumentText::Of(document);
}

}  // namespace

QString FileText::Read(const QString& path) {
    const std::optional<QByteArray> bytes = ReadRegularFile(path);
    if (bytes && !RtfReader::IsRtf(*bytes))
        return PlainDocumentText::Of(TextFileDecoder::Decode(*bytes).text);
    // RTF, and anything that could not be read here (a folder, a pipe, a
    // file that is not there), goes to the loader, which also says why a
    // file cannot be read.
    return LoadedText(path);
}

QString FileText::Read(QIODevice& device, const QString& name) {
    if (!device.isReadable()) throw FileError(name, device.errorString());
    const QByteArray bytes = device.readAll();
    if (const auto* file = qobject_cast<QFileDevice*>(&device); file && file->error() != QFileDevice::NoError)
        throw FileError(name, file->errorString());
    if (!RtfReader::IsRtf(bytes)) return PlainDocumentText::Of(TextFileDecoder::Decode(bytes).text);
    // The loader reads files: the bytes go to a private temporary one.
    QTemporaryFile copy;
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
        throw FileError(name, copy.errorString());
    return LoadedText(copy.fileName());
}
