// What a recovery copy costs the user-interface thread, on formatted
// documents of about 1 and 10 MB of text: the routes Qt offers to take a
// snapshot that a worker thread can write while the user goes on typing,
// measured side by side. Only the first part of each route runs on the
// user-interface thread; the file is written by the worker.
#include "platform/rtf/RtfWriter.h"

#include "QtBenchmark.h"

#include <benchmark/benchmark.h>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <map>
#include <memory>
#include <vector>

namespace {

// Paragraphs of words, every third word bold or italic: a formatted run
// every few words, as in a letter that has been worked on.
std::unique_ptr<QTextDocument> FormattedDocument(qsizetype megabytes) {
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    const QTextCharFormat* formats[] = {&plain, &plain, &plain, &bold, &plain, &italic};
    static const char* const kWords[] = {"lorem", "ipsum", "dolor", "sit", "amet", "caf\u00e9", "na\u00efve"};
    QTextCursor cursor(document.get());
    cursor.beginEditBlock();
    const qsizetype size = megabytes * 1024 * 1024;
    for (qsizetype written = 0, word = 0; written < size; ++word) {
        const QString text = QString::fromUtf8(kWords[word % std::size(kWords)]) + QLatin1Char(' ');
        cursor.insertText(text, *formats[word % std::size(formats)]);
        written += text.size();
        if (word % 60 == 59) cursor.insertBlock();
    }
    cursor.endEditBlock();
    return document;
}

QTextDocument& Sample(qsizetype megabytes) {
    static std::map<qsizetype, std::unique_ptr<QTextDocument>> documents;
    auto& document = documents[megabytes];
    if (!document) document = FormattedDocument(megabytes);
    return *document;
}

// A copy of the document that another thread may read: the worker would
// then write the RTF and the file.
void CloneTheDocument(benchmark::State& state) {
    QTextDocument& document = Sample(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<QTextDocument> snapshot(document.clone());
        benchmark::DoNotOptimize(snapshot.get());
    }
}

// The text and formats of every run and paragraph, from which the worker
// could rebuild a document to write: the least a snapshot through Qt's
// public text API takes.
void CollectTheRuns(benchmark::State& state) {
    QTextDocument& document = Sample(state.range(0));
    struct Run {
        QString text;
        QTextCharFormat format;
    };
    for (auto _ : state) {
        std::vector<Run> runs;
        std::vector<QTextBlockFormat> paragraphs;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            paragraphs.push_back(block.blockFormat());
            for (auto it = block.begin(); !it.atEnd(); ++it)
                runs.push_back({it.fragment().text(), it.fragment().charFormat()});
        }
        benchmark::DoNotOptimize(runs.data());
    }
}

// The RTF itself, made in memory: the worker only writes the file.
void WriteTheRtfInMemory(benchmark::State& state) {
    QTextDocument& document = Sample(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(RtfWriter::Write(document));
}

BENCHMARK(CloneTheDocument)->Apply(OneAndTenMegabytes);
BENCHMARK(CollectTheRuns)->Apply(OneAndTenMegabytes);
BENCHMARK(WriteTheRtfInMemory)->Apply(OneAndTenMegabytes);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
