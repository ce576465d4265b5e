// Reads any bytes as RTF (and as a plain text file): must never crash, hang or
// grow out of proportion to the input.
#include "FuzzApplication.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/TextFileDecoder.h"

#include <QTextCursor>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EnsureFuzzApplication();
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    QTextDocument document;
    QTextCursor cursor(&document);
    RtfReader::Insert(cursor, bytes);
    // Every character read takes at least one byte; a table's cells take a
    // few each (a row's definition makes a cell of every column), and the
    // document keeps one paragraph mark of its own.
    if (document.characterCount() > 4 * bytes.size() + 16) std::abort();
    // The string form, as a paste hands it over.
    cursor.movePosition(QTextCursor::Start);
    RtfReader::Insert(cursor, QString::fromUtf8(bytes));

    TextFileDecoder::Decode(bytes);
    return 0;
}
