#pragma once

// What one extractor makes of a text: the "@" count and the address list, or
// the overflow failure of either call. Comparing two outcomes compares the
// fast extractor with the literal one.

#include "scan/AddressExtractor.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

struct ExtractionOutcome {
    bool countFailed = false;
    std::int16_t count = 0;
    bool listFailed = false;
    std::u16string addresses;

    friend bool operator==(const ExtractionOutcome&, const ExtractionOutcome&) = default;
};

// The number of "@" signs, counted without the extractor's limits.
inline std::int16_t AtSigns(std::u16string_view text) {
    return static_cast<std::int16_t>(std::count(text.begin(), text.end(), u'@'));
}

// Runs both calls of an extractor; the list is compiled with `listCount`, which
// is independent of the count so that a failing count still lets the list run.
template <typename Count, typename Compile>
ExtractionOutcome Extract(Count countAtSigns, Compile compileAddressList, std::u16string_view text,
                          std::int16_t listCount) {
    ExtractionOutcome outcome;
    try {
        outcome.count = countAtSigns(text);
    } catch (const AddressExtractor::OverflowError&) {
        outcome.countFailed = true;
    }
    try {
        outcome.addresses = compileAddressList(text, listCount);
    } catch (const AddressExtractor::OverflowError&) {
        outcome.listFailed = true;
    }
    return outcome;
}
