#pragma once

// Pieces shared by the benchmarks of Qt documents: the sizes they run at and
// a main() with an offscreen application.

#include <benchmark/benchmark.h>
#include <QApplication>

// Documents of about 1 MB and 10 MB, medians of 5 runs, in milliseconds.
inline void OneAndTenMegabytes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(1)
        ->Arg(10)
        ->ArgName("MB")
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

// Runs the benchmarks named on the command line inside an offscreen
// application, which text documents and their fonts need.
inline int RunQtBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
