#include "scan/AddressExtractor.h"

#include "ExtractionOutcome.h"
#include "LiteralAddressExtractor.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Both the fast extractor and the literal version must meet every
// expectation below; the latter is what the random comparison trusts.
struct Extractor {
    const char* name;
    std::int16_t (*countAtSigns)(std::u16string_view);
    std::u16string (*compileAddressList)(std::u16string_view, std::int16_t);
};

void PrintTo(const Extractor& extractor, std::ostream* out) { *out << extractor.name; }

class AddressExtraction : public testing::TestWithParam<Extractor> {
protected:
    ExtractionOutcome Run(std::u16string_view text, std::int16_t listCount) const {
        return Extract(GetParam().countAtSigns, GetParam().compileAddressList, text, listCount);
    }
};

INSTANTIATE_TEST_SUITE_P(
    , AddressExtraction,
    testing::Values(Extractor{"Fast", &AddressExtractor::CountAtSigns, &AddressExtractor::CompileAddressList},
                    Extractor{"Literal", &LiteralAddressExtractor::CountAtSigns,
                              &LiteralAddressExtractor::CompileAddressList}),
    [](const testing::TestParamInfo<Extractor>& info) { return std::string(info.param.name); });

std::u16string Letters(std::size_t n) { return std::u16string(n, u'x'); }

struct ListCase {
    std::u16string text;
    std::int16_t count;
    std::u16string addresses;
};

TEST_P(AddressExtraction, CountsAtSignsAndListsCandidates) {
    const std::vector<ListCase> cases{
        {u"a@example.com", 1, u"a@example.com\r\n"},
        // The first entry keeps everything from the start of the text.
        {u"Mail a@example.com now", 1, u"Mail a@example.com\r\n"},
        {u"a@example.com\r\nb@example.net\r\nc@example.org", 3,
         u"a@example.com\r\nb@example.net\r\nc@example.org\r\n"},
        {u"a@example.com\r\n\r\nb@example.net", 2, u"a@example.com\r\nb@example.net\r\n"},
        // A later window always loses its first character.
        {u"a@example.com b@example.net", 2, u"a@example.com\r\n@example.net\r\n"},
        {u"a@example.com, b@example.net", 2, u"a@example.com\r\nb@example.net\r\n"},
        {u"a@example.com\tb@example.org", 2, u"a@example.com\r\n@example.org\r\n"},
        // The first window ends at the second "@", which is then passed over.
        {u"user@example.com@example.net", 2, u"user@example.com\r\n"},
        {u"'a@example.com' and 'b@example.org'", 2, u"'a@example.com\r\nb@example.org\r\n"},
        // Terminators after the "@" inside the window cut it as well.
        {u"a@example.com\r\nb@my example.net", 2, u"a@example.com\r\nexample.net\r\n"},
        {u"a@example.com\r\na@example.com", 2, u"a@example.com\r\na@example.com\r\n"},
        {u"a@b@example.com", 2, u"a@b@example.com\r\n"},
        {u"A@EXAMPLE.COM", 1, u""},
        {u"meet me @ noon", 1, u""},
        {u"see example.com or meet me @ noon", 1, u"see example.com or meet me @ noon\r\n"},
        {u"@@@", 3, u""},
        {u"no at sign here", 0, u""},
        {u"", 0, u""},
        // A suffix starting 61 characters after the "@" still fits the window; one at 62 does not.
        {u"a@" + Letters(60) + u".com", 1, u"a@" + Letters(60) + u".com\r\n"},
        {u"a@" + Letters(61) + u".com", 1, u""},
        // The second window reaches back over the first address and is cut at the space.
        {Letters(70) + u" a@example.com,b@", 2, Letters(70) + u" a@example.com\r\na@example.com,b@\r\n"},
        {Letters(70) + u" a@example.com b@example.net", 2,
         Letters(70) + u" a@example.com\r\nb@example.net\r\n"},
        // A search start of 66 starts the window there; 67 starts it 65 characters earlier.
        {Letters(50) + u" a@example.com b@example.net", 2,
         Letters(50) + u" a@example.com\r\n@example.net\r\n"},
        {Letters(51) + u" a@example.com b@example.net", 2,
         Letters(51) + u" a@example.com\r\nb@example.net\r\n"},
        // The less-than sign is kept before the first address only; ">" never follows a suffix.
        {u"<a@example.com>", 1, u"<a@example.com\r\n"},
        {u"x@example.org <a@example.com>", 2, u"x@example.org\r\na@example.com\r\n"},
        {u"Write to <list@example.org> or <" + Letters(70) + u"@example.gov>", 2,
         u"Write to <list@example.org\r\n" + Letters(70) + u"@example.gov\r\n"},
        // An entry is kept when a suffix stands anywhere in it, even before the "@".
        {u"example.edu " + Letters(58) + u"@" + Letters(70), 1,
         u"example.edu " + Letters(58) + u"@" + Letters(64) + u"\r\n"},
        // A domain that goes on after a suffix is listed up to the suffix.
        {u"a@example.community", 1, u"a@example.com\r\n"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        const ListCase& c = cases[i];
        const ExtractionOutcome outcome = Run(c.text, c.count);
        EXPECT_FALSE(outcome.countFailed);
        EXPECT_EQ(outcome.count, c.count);
        EXPECT_FALSE(outcome.listFailed);
        EXPECT_EQ(outcome.addresses, c.addresses);
    }
}

TEST_P(AddressExtraction, ListsOnlyAsManyRoundsAsTheCountSays) {
    const std::u16string text = u"a@example.com\r\nb@example.net\r\nc@example.org";
    EXPECT_EQ(Run(text, 2).addresses, u"a@example.com\r\nb@example.net\r\n");
    EXPECT_EQ(Run(text, 0).addresses, u"");
    EXPECT_EQ(Run(text, -1).addresses, u"");
    EXPECT_EQ(Run(text, 9).addresses, u"a@example.com\r\nb@example.net\r\nc@example.org\r\n");
}

struct OverflowCase {
    const char* description;
    std::u16string text;
    bool countFails;
    bool listFails;
};

TEST_P(AddressExtraction, FailsExactlyAtTheSixteenBitLimits) {
    const std::u16string address = u" a@example.com";
    const std::vector<OverflowCase> cases{
        {"32,767 characters", Letters(32766) + u"@", true, true},
        {"32,767 characters, all @", std::u16string(32767, u'@'), true, true},
        {"32,766 characters ending in @", Letters(32765) + u"@", true, true},
        {"32,766 characters, all @", std::u16string(32766, u'@'), false, true},
        {"32,766 characters not ending in @", address + Letters(32638) + address + Letters(100), false,
         false},
        {"@ at 32,703", Letters(32702) + u"@x", false, true},
        {"@ at 32,702, no suffix", Letters(32701) + u"@" + Letters(64), false, true},
        {"@ at 32,702, suffix 61 after it", Letters(32701) + u"@" + Letters(60) + u".com", false, true},
        {"@ at 32,702, suffix 60 after it", Letters(32701) + u"@" + Letters(59) + u".com", false, false},
        {"@ at 32,701, no suffix, 32,766 characters", Letters(32700) + u"@" + Letters(65), false, false},
        // The window of the "@" at 32,701 ends just before the last "@", which no round reaches.
        {"@ at 32,701 and 32,766", Letters(32700) + u"@" + Letters(64) + u"@", true, false},
        {"@ at 32,702 reached in a later round", u"a@example.com" + Letters(32688) + u"@" + Letters(64),
         false, true},
        {"32,701 characters, all @", std::u16string(32701, u'@'), false, false},
        {"32,701 characters ending in @", Letters(32700) + u"@", false, false},
    };
    for (const OverflowCase& c : cases) {
        SCOPED_TRACE(c.description);
        const ExtractionOutcome outcome = Run(c.text, AtSigns(c.text));
        EXPECT_EQ(outcome.countFailed, c.countFails);
        if (!c.countFails) {
            EXPECT_EQ(outcome.count, AtSigns(c.text));
        }
        EXPECT_EQ(outcome.listFailed, c.listFails);
    }
}

TEST_P(AddressExtraction, FailsWhenTheRoundCounterPassesTheLimit) {
    EXPECT_TRUE(Run(u"a@example.com", 32767).listFailed);
    EXPECT_EQ(Run(u"a@example.com", 32766).addresses, u"a@example.com\r\n");
}

}  // namespace
