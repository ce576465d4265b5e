#pragma once

#include <memory>

class QPrinter;

// A printer of its own with the settings of another: what a print on a thread
// of its own prints to, so that the printer the user set up stays free for
// the program's dialogs meanwhile, and can even be gone before the print ends.
class PrinterCopy {
public:
    // Made on the thread of `printer`; used by one thread at a time after.
    static std::unique_ptr<QPrinter> Of(const QPrinter& printer);
};
