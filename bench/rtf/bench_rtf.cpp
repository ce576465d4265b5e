// Loading and saving RTF, measured side by side with what it competes with:
// setPlainText of the same text into the same kind of control, and the
// command-line converters unrtf and LibreOffice on the same files.
#include "platform/rtf/DocumentFile.h"
#include "platform/rtf/RtfWriter.h"

#include "QtBenchmark.h"

#include <benchmark/benchmark.h>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <map>
#include <vector>

namespace {

QTemporaryDir& workDir() {
    static QTemporaryDir dir;
    return dir;
}

// An RTF document of about the given size: paragraphs of words, every few
// words bold, italic or underlined (unless plain), accented words as \uN with
// a fallback and as \'hh, a Cyrillic word as \uN.
enum class Formatting { Runs, None };

QByteArray generateRtf(qsizetype size, Formatting formatting) {
    static const char* const kWords[] = {
        "lorem",
        "ipsum",
        "dolor",
        "sit",
        "amet",
        "consectetur",
        "adipiscing",
        "elit",
        "sed",
        "do",
        "caf\\u233\\'e9",
        "na\\'efve",
        "\\u8364\\'80",
        "\\u1055\\'3f\\u1088\\'3f\\u1080\\'3f\\u1074\\'3f",
        "tempor",
        "incididunt",
    };
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
        "{\\colortbl;\\red200\\green0\\blue0;}\\uc1\n";
    rtf.reserve(size + 1024);
    unsigned seed = 1;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    while (rtf.size() < size) {
        rtf += "\\pard\\plain ";
        const unsigned words = 20 + next() % 60;
        for (unsigned i = 0; i < words; ++i) {
            const char* word = kWords[next() % std::size(kWords)];
            switch (formatting == Formatting::Runs ? next() % 8 : 7) {
                case 0:
                    rtf += "{\\b ";
                    rtf += word;
                    rtf += '}';
                    break;
                case 1:
                    rtf += "{\\i ";
                    rtf += word;
                    rtf += '}';
                    break;
                case 2:
                    rtf += "{\\ul\\cf1 ";
                    rtf += word;
                    rtf += '}';
                    break;
                default: rtf += word; break;
            }
            rtf += ' ';
        }
        rtf += "\\par\n";
    }
    rtf += '}';
    return rtf;
}

// The generated file of a size, written once per run.
QString sampleFile(qsizetype megabytes, Formatting formatting = Formatting::Runs) {
    static std::map<std::pair<qsizetype, Formatting>, QString> files;
    auto& path = files[{megabytes, formatting}];
    if (path.isEmpty()) {
        path = workDir().filePath(QStringLiteral("sample-%1mb-%2.rtf")
                                      .arg(megabytes)
                                      .arg(formatting == Formatting::Runs ? "runs" : "plain"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the sample");
        file.write(generateRtf(megabytes * 1024 * 1024, formatting));
    }
    return path;
}

// With Formatting::None, the same words without a run of formatting: the
// reader's own cost, without the text document's cost per formatted run.
void LoadRtfIntoTheControl(benchmark::State& state, Formatting formatting) {
    const QString path = sampleFile(state.range(0), formatting);
    QTextEdit edit;
    for (auto _ : state)
        DocumentFile::Load(*edit.document(), path);
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

void SetPlainTextOfTheSameText(benchmark::State& state) {
    QTextEdit edit;
    DocumentFile::Load(*edit.document(), sampleFile(state.range(0)));
    const QString text = edit.toPlainText();
    for (auto _ : state)
        edit.setPlainText(text);
}

// The loaded document's runs and paragraphs put back into the control through
// the cursor, with no RTF to read: the text document's own cost of holding the
// formatting, the least a load through Qt's public text API can take.
void InsertTheSameRunsThroughTheCursor(benchmark::State& state) {
    QTextEdit edit;
    DocumentFile::Load(*edit.document(), sampleFile(state.range(0)));
    struct Run {
        QString text;
        QTextCharFormat format;
        bool endsParagraph;
    };
    std::vector<Run> runs;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            runs.push_back({it.fragment().text(), it.fragment().charFormat(), false});
        if (block.next().isValid()) runs.push_back({QString(), block.charFormat(), true});
    }
    state.counters["runs"] = static_cast<double>(runs.size());
    QTextDocument& document = *edit.document();
    document.setUndoRedoEnabled(false);
    for (auto _ : state) {
        document.clear();
        QTextCursor cursor(&document);
        cursor.beginEditBlock();
        for (const Run& run : runs) {
            if (run.endsParagraph)
                cursor.insertBlock(QTextBlockFormat(), run.format);
            else
                cursor.insertText(run.text, run.format);
        }
        cursor.endEditBlock();
    }
}

void SaveRtf(benchmark::State& state) {
    QTextEdit edit;
    DocumentFile::Load(*edit.document(), sampleFile(state.range(0)));
    const QString path = workDir().filePath(QStringLiteral("saved.rtf"));
    for (auto _ : state)
        DocumentFile::Save(*edit.document(), path);
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

void WriteRtfInMemory(benchmark::State& state) {
    QTextEdit edit;
    DocumentFile::Load(*edit.document(), sampleFile(state.range(0)));
    qsizetype bytes = 0;
    for (auto _ : state)
        bytes += RtfWriter::Write(*edit.document()).size();
    state.SetBytesProcessed(bytes);
}

// Runs an external converter on the sample; skipped when it is not installed.
void runConverter(benchmark::State& state, const QString& program, const QStringList& arguments) {
    if (QStandardPaths::findExecutable(program).isEmpty()) {
        state.SkipWithError(qPrintable(program + QStringLiteral(" is not installed")));
        return;
    }
    const QString path = sampleFile(state.range(0));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(program, QStringList(arguments) << path);
        if (!process.waitForFinished(600'000) || process.exitCode() != 0) {
            state.SkipWithError(qPrintable(program + QStringLiteral(" failed")));
            return;
        }
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
}

void UnrtfText(benchmark::State& state) {
    runConverter(state, QStringLiteral("unrtf"), {QStringLiteral("--text")});
}

void LibreOfficeToText(benchmark::State& state) {
    // A profile of its own, made on the first (uncounted) start.
    const QString profile =
        QStringLiteral("-env:UserInstallation=file://") + workDir().filePath(QStringLiteral("lo"));
    runConverter(
        state, QStringLiteral("soffice"),
        {profile, QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("txt"),
         QStringLiteral("--outdir"), workDir().filePath(QStringLiteral("lo-out"))});
}

BENCHMARK_CAPTURE(LoadRtfIntoTheControl, formatted, Formatting::Runs)->Apply(OneAndTenMegabytes);
BENCHMARK_CAPTURE(LoadRtfIntoTheControl, unformatted, Formatting::None)->Apply(OneAndTenMegabytes);
BENCHMARK(SetPlainTextOfTheSameText)->Apply(OneAndTenMegabytes);
BENCHMARK(InsertTheSameRunsThroughTheCursor)->Apply(OneAndTenMegabytes);
BENCHMARK(SaveRtf)->Apply(OneAndTenMegabytes);
BENCHMARK(WriteRtfInMemory)->Apply(OneAndTenMegabytes);
BENCHMARK(UnrtfText)->Apply(OneAndTenMegabytes)->UseManualTime()->Iterations(1);
BENCHMARK(LibreOfficeToText)->Apply(OneAndTenMegabytes)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
