#pragma once

#include "scan/BatchScan.h"

// The command-line scan as a program of its own: no display, no window, no
// session; standard input, output and error for the files, the results and
// the failures.
class HeadlessScan {
public:
    // Returns the exit status. `programPath` is the program's argv[0].
    static int Run(const BatchScan::Options& options, char* programPath);
};
