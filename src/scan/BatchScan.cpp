/*
 * Scans each command-line file and writes its results through a buffered writer. Run reads each
 * file with FileText, scans it with AddressScan, and writes either the "@" count or the result
 * window's lines, prefixed with the file's name when several files are given. Writer collects
 * lines into blocks, flushes pending output before each error message, and keeps a sticky flag
 * once a write falls short. The exit status is settled only after Finish has pushed everything
 * out.
 */
#include "scan/BatchScan.h"

#include "platform/FileError.h"
#include "scan/AddressExtractor.h"
#include "scan/AddressScan.h"
#include "scan/FileText.h"
#include "scan/PlainDocumentText.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// Output is gathered and written in blocks of about this size.
constexpr qsizetype kOutputBlock = qsizetype{64} * 1024;

class Writer {
public:
    Writer(QIODevice& output, QIODevice& errors) : output_(output), errors_(errors) {}

    void Line(QByteArrayView prefix, QByteArrayView line, QByteArrayView lineEnd) {
        pending_ += prefix;
        pending_ += line;
        pending_ += lineEnd;
        // A block can pass 64 KiB by up to one line before it is flushed.
        if (pending_.size() >= kOutputBlock) Flush();
    }

    // The lines of the RESULTS.txt window that shows these addresses.
    void ResultLines(const QString& addresses, QByteArrayView prefix, QByteArrayView lineEnd) {
        // The window's text ends with a line end, which closes its last line.
        const QByteArray text = PlainDocumentText::Of(addresses).toUtf8();
        for (qsizetype start = 0; start < text.size();) {
            qsizetype end = text.indexOf("\r\n", start);
            if (end < 0) end = text.size();
            Line(prefix, QByteArrayView(text).sliced(start, end - start), lineEnd);
            // Steps over the two bytes of CR LF; past a final unterminated line, start exceeds the
            // size and the loop ends.
            start = end + 2;
        }
    }

    // Results written so far come first, as they would on a terminal.
    void Error(const QString& message) {
        // Without this flush, buffered results would appear after a message about a later file.
        Flush();
        errors_.write(QStringLiteral("trawlex: %1\n").arg(message).toLocal8Bit());
    }

    // False when the output could not take everything.
    bool Finish() {
        Flush();
        // Only file devices are flushed here; a failed flush counts like a short write.
        if (auto* file = qobject_cast<QFileDevice*>(&output_); file && !file->flush()) failed_ = true;
        return !failed_;
    }

    QString OutputError() const { return output_.errorString(); }

private:
    void Flush() {
        // The block is dropped even after a short write, so it is not retried; failed_ stays set
        // from then on.
        if (!pending_.isEmpty() && output_.write(pending_) != pending_.size()) failed_ = true;
        pending_.clear();
    }

    QIODevice& output_;
    QIODevice& errors_;
    QByteArray pending_;
    bool failed_ = false;
};

}  // namespace

BatchScan::Status BatchScan::Run(const Options& options, QIODevice& input, QIODevice& output,
                                 QIODevice& errors) {
    // A single file, "-" included, gets no name prefix.
    const bool prefixed = options.files.size() > 1;
    const QByteArray lineEnd = options.lfLineEnds ? QByteArrayLiteral("\n") : QByteArrayLiteral("\r\n");
    Writer writer(output, errors);
    bool failed = false;
    bool listed = false;
    for (const QString& file : options.files) {
        const bool standardInput = file == QLatin1String("-");
        // The translated name is used in messages and prefixes.
        const QString name = standardInput ? tr("(standard input)") : file;
        QString text;
        AddressScan::Result result;
        try {
            // The text is assigned before the scan, so an overflow message below can still report
            // its length.
            text = standardInput ? FileText::Read(input, name) : FileText::Read(file);
            result = AddressScan::Run(text);
        } catch (const FileError& error) {
            writer.Error(QStringLiteral("%1: %2").arg(name, error.reason()));
            failed = true;
            continue;
        } catch (const AddressExtractor::OverflowError&) {
            // The limit quoted is the length always scannable, although some longer texts succeed.
            writer.Error(tr("%1: too long to scan for addresses: it has %L2 characters; texts of up to %L3 "
                            "characters can be scanned")
                             .arg(name)
                             .arg(text.size())
                             .arg(AddressExtractor::kAlwaysScannableLength));
            failed = true;
            continue;
        }
        // QFile::encodeName turns the name into local 8-bit file-name bytes.
        const QByteArray prefix = prefixed ? QFile::encodeName(name) + ':' : QByteArray();
        if (options.countOnly) {
            // The count is written for every file, including 0.
            writer.Line(prefix, QByteArray::number(result.count), lineEnd);
        } else {
            writer.ResultLines(result.addresses, prefix, lineEnd);
        }
        // This holds in count-only mode too, because AddressScan::Run still compiles the list.
        listed = listed || !result.addresses.isEmpty();
    }
    // Finish comes first, so all pending output is written before the status is chosen; an output
    // failure is Failed even when every file scanned.
    if (!writer.Finish()) {
        writer.Error(tr("cannot write the results: %1").arg(writer.OutputError()));
        return Failed;
    }
    if (failed) return Failed;
    // Per the enum: Failed, then Listed when any file had an accepted candidate, else NoneListed.
    return listed ? Listed : NoneListed;
}
