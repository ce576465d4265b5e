// Time of one scan as the scan command runs it: count the "@" signs, then
// compile the list when there is one. Texts of 4K, 8K, 16K and 32,701
// characters (the longest that never overflows) in five families.

#include "LiteralAddressExtractor.h"
#include "MailingListText.h"
#include "scan/AddressExtractor.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

std::u16string repeated(std::u16string_view piece, std::size_t length) {
    std::u16string text;
    while (text.size() < length)
        text += piece;
    text.resize(length);
    return text;
}

std::u16string atEvery66WithoutSuffix(std::size_t length) {
    return repeated(u"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklm@", length);
}

std::u16string allAtSigns(std::size_t length) { return std::u16string(length, u'@'); }

std::u16string atSignsThenLongTail(std::size_t length) {
    return std::u16string(3000, u'@') + repeated(u"the tail has words but no address in it ", length - 3000);
}

std::u16string denseSuffixes(std::size_t length) { return repeated(u"x.com@y.net,", length); }

void scan(benchmark::State& state, std::u16string (*make)(std::size_t), auto countAtSigns,
          auto compileAddressList) {
    const std::u16string text = make(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const std::int16_t count = countAtSigns(text);
        std::u16string addresses = count > 0 ? compileAddressList(text, count) : std::u16string();
        benchmark::DoNotOptimize(addresses);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void FastScan(benchmark::State& state, std::u16string (*make)(std::size_t)) {
    scan(state, make, &AddressExtractor::CountAtSigns, &AddressExtractor::CompileAddressList);
}

void LiteralScan(benchmark::State& state, std::u16string (*make)(std::size_t)) {
    scan(state, make, &LiteralAddressExtractor::CountAtSigns, &LiteralAddressExtractor::CompileAddressList);
}

struct Family {
    const char* name;
    std::u16string (*make)(std::size_t);
};

constexpr std::array<Family, 5> kFamilies{{
    {"mailing_list", &MailingListText},
    {"at_every_66_no_suffix", &atEvery66WithoutSuffix},
    {"all_at", &allAtSigns},
    {"3000_at_then_tail", &atSignsThenLongTail},
    {"dense_suffixes", &denseSuffixes},
}};

// The literal version only at the smallest and largest size: it is there to
// show the quadratic growth, and its 32,701-character runs take long.
const bool registered = [] {
    for (const Family& family : kFamilies) {
        benchmark::RegisterBenchmark((std::string("Scan/") + family.name).c_str(), FastScan, family.make)
            ->Arg(4096)
            ->Arg(8192)
            ->Arg(16384)
            ->Arg(32701)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("LiteralScan/") + family.name).c_str(), LiteralScan,
                                     family.make)
            ->Arg(4096)
            ->Arg(32701)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
