// The scan command as the user runs it: from File > Scan For Addresses to the
// results window shown with its text, on documents of realistic mail text.
// Beside it, the extraction alone on the same text, to show its share.
// Runs offscreen: QT_QPA_PLATFORM=offscreen bench_scan_command

#include "MailingListText.h"
#include "app/frmMain.h"
#include "documents/frmDocument.h"
#include "platform/RichTextBox.h"
#include "scan/AddressExtractor.h"

#include <QApplication>
#include <QMdiSubWindow>

#include <benchmark/benchmark.h>

namespace {

QString documentText(benchmark::State& state) {
    return QString::fromStdU16String(MailingListText(static_cast<std::size_t>(state.range(0))));
}

void ScanCommand(benchmark::State& state) {
    frmMain frame;
    frame.Show();
    frmDocument* source = frame.ActiveForm();
    source->rtfText()->SetText(documentText(state));
    QApplication::processEvents();
    for (auto _ : state) {
        frame.mnuFileScan_Click();
        // Shown means laid out and painted, which happens in the event loop.
        QApplication::processEvents();
        state.PauseTiming();
        delete frame.ActiveForm();
        source->Activate();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void ExtractionOnly(benchmark::State& state) {
    const std::u16string text = documentText(state).toStdU16String();
    for (auto _ : state) {
        const std::int16_t count = AddressExtractor::CountAtSigns(text);
        benchmark::DoNotOptimize(AddressExtractor::CompileAddressList(text, count));
    }
}

BENCHMARK(ScanCommand)->Arg(1024)->Arg(8192)->Arg(32701)->Unit(benchmark::kMillisecond);
BENCHMARK(ExtractionOnly)->Arg(1024)->Arg(8192)->Arg(32701)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
