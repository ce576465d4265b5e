// Feeds the fast and the literal address extraction the same text and count
// and stops on the first difference in count, list or overflow failure.
//
// Input layout: byte 0 chooses padding, byte 1 the round count, the rest is
// the text, one character per byte; bytes from 0xF0 stand for whole suffixes
// and other multi-character pieces so the fuzzer reaches them cheaply.

#include "ExtractionOutcome.h"
#include "LiteralAddressExtractor.h"
#include "scan/AddressExtractor.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr std::array<std::u16string_view, 16> kPieces{
    u".com",   u".net",       u".org",  u".gov",    u".edu",      u".ne",     u".COM",   u"\r\n",
    u"\u00e9", u"\U0001F600", u"@.com", u"a@b.net", u"<a@b.org>", u"example", u"\uFFFF", u"@@@@",
};

// One address a line and every suffix close by, so the literal extraction's
// searches of the rest of the text stay short in front of the fuzzed part.
constexpr std::u16string_view kFiller =
    u"Contact a@example.com or see www.example.net, www.example.org\tand 'www.example.gov' "
    u"www.example.edu\r\n";

std::u16string decode(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] >= 0xF0)
            text += kPieces[data[i] - 0xF0];
        else
            text += static_cast<char16_t>(data[i]);
    }
    return text;
}

// With the low bit set, filler goes in front so that the text ends at one of
// the lengths 32,640 to 32,767, where the 16-bit limits lie.
std::u16string pad(std::u16string text, std::uint8_t option) {
    const std::size_t length = 32640 + (option >> 1);
    if ((option & 1) == 0 || text.size() >= length) return text;
    std::u16string padded;
    while (padded.size() < length - text.size())
        padded += kFiller;
    padded.resize(length - text.size());
    return padded + text;
}

// Mostly the text's "@" count; 0xF0 to 0xFE give up to seven rounds fewer or
// more, 0xFF the round count that overflows (on short texts, where the literal
// extraction runs it quickly).
std::int16_t countForList(std::u16string_view text, std::uint8_t option) {
    const int atSigns = static_cast<int>(std::count(text.begin(), text.end(), u'@'));
    if (option == 0xFF && text.size() <= 4096) return 32767;
    if (option >= 0xF0) return static_cast<std::int16_t>(std::min(atSigns + option - 0xF7, 32766));
    return static_cast<std::int16_t>(atSigns);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::u16string text = pad(decode(data + 2, size - 2), data[0]);
    const std::int16_t listCount = countForList(text, data[1]);
    const ExtractionOutcome fast =
        Extract(&AddressExtractor::CountAtSigns, &AddressExtractor::CompileAddressList, text, listCount);
    const ExtractionOutcome literal = Extract(&LiteralAddressExtractor::CountAtSigns,
                                              &LiteralAddressExtractor::CompileAddressList, text, listCount);
    if (fast != literal) {
        std::fprintf(
            stderr,
            "fast and literal extraction differ: length %zu, count %d/%d, failures %d%d/%d%d, list %zu/%zu\n",
            text.size(), fast.count, literal.count, fast.countFailed, fast.listFailed, literal.countFailed,
            literal.listFailed, fast.addresses.size(), literal.addresses.size());
        std::abort();
    }
    return 0;
}
