#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>

// One scan of a text for e-mail addresses, as File > Scan For Addresses runs
// it: the "@" count first, then, when there is at least one "@", the list.
// The window command and the command-line scan both build their results here.
class AddressScan {
public:
    enum class Stage { Counting, Compiling };

    struct Result {
        std::int16_t count = 0;
        // Each accepted candidate followed by CR LF; empty when none was accepted.
        QString addresses;
    };

    // Scans the text, telling `reached` each stage before it begins; a text
    // without "@" never reaches Compiling. Throws AddressExtractor::OverflowError
    // for a text too long to scan.
    static Result Run(QStringView text, const std::function<void(Stage)>& reached = {});
};
