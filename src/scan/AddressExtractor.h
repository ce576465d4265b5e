#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// Finds the e-mail addresses in a document's text: counts its "@" signs and
// compiles the list of candidate addresses, each followed by CR LF.
// Positions, lengths and counts are 16-bit signed integers; a value that would
// leave their range fails the whole call with OverflowError, which carries no
// partial count or text.
class AddressExtractor {
public:
    class OverflowError : public std::overflow_error {
    public:
        OverflowError();
    };

    // Every text of at most this many characters is handled without overflow;
    // some longer ones are too.
    static constexpr int kAlwaysScannableLength = 32701;

    // The number of "@" signs in the text. Fails for a text of 32,767 characters
    // or more, and for one of 32,766 characters that ends in "@" unless every
    // character is "@".
    static std::int16_t CountAtSigns(std::u16string_view text);

    // The candidate addresses found in `count` rounds over the text; `count` is
    // what CountAtSigns returned for it. Fails for a text of 32,767 characters or
    // more and when a handled "@" stands too near position 32,767 for its window.
    static std::u16string CompileAddressList(std::u16string_view text, std::int16_t count);
};
