// Reads any bytes as RTF, writes the document and reads that again: the two
// documents must look the same, text and formatting.
#include "FuzzApplication.h"
#include "RtfDocumentSummary.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QTextCursor>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EnsureFuzzApplication();
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    QTextDocument first;
    QTextCursor firstCursor(&first);
    RtfReader::Insert(firstCursor, bytes);
    const QByteArray written = RtfWriter::Write(first);

    QTextDocument second;
    QTextCursor secondCursor(&second);
    RtfReader::Insert(secondCursor, written);

    const QString before = RtfDocumentSummary::Of(first);
    const QString after = RtfDocumentSummary::Of(second);
    if (before != after) {
        std::fprintf(stderr, "first reading:\n%s\nwritten:\n%s\nsecond reading:\n%s\n", qPrintable(before),
                     written.constData(), qPrintable(after));
        std::abort();
    }
    return 0;
}
