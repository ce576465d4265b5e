#pragma once

#include <QCoreApplication>
#include <QStringList>

class QIODevice;

// The scan of File > Scan For Addresses run over files from the command
// line, without a window: for each file, the lines its RESULTS.txt window
// would hold, or with `countOnly` its "@" count. With several files each line
// starts with the file's name and a colon.
class BatchScan {
    Q_DECLARE_TR_FUNCTIONS(BatchScan)

public:
    struct Options {
        QStringList files;  // "-" stands for standard input
        bool countOnly = false;
        bool lfLineEnds = false;  // instead of CR LF
    };

    // The exit status of a run.
    enum Status { Listed = 0, NoneListed = 1, Failed = 2 };

    // Scans every file, even after one fails, writing the results to
    // `output` and a line naming each file that could not be read or is too
    // long to scan to `errors`. Failed wins over Listed.
    static Status Run(const Options& options, QIODevice& input, QIODevice& output, QIODevice& errors);
};
