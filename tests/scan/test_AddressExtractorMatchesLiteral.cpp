#include "scan/AddressExtractor.h"

#include "ExtractionOutcome.h"
#include "LiteralAddressExtractor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

// Seeded random texts must give the same count, list and failures from the fast
// extractor as from the literal one.

namespace {

// Pieces the texts are made of, grouped so that each text can favour some.
const std::array<std::vector<std::u16string>, 5> kTokenGroups{{
    {u"@"},
    {u".com", u".net", u".org", u".gov", u".edu"},
    {u".ne", u"t", u".", u"c", u"o", u"m", u".co", u".COM", u".Net", u"e"},
    {u" ", u"<", u"\n", u"\b", u"\r", u"\t", u"'", u"\r\n"},
    {u"a", u"b", u"x", u",", u">", u";", u":", u"\u00e9", u"\U0001F600"},
}};

// Random texts, each drawn with its own group weights: from all "@" to none.
class TextMaker {
public:
    explicit TextMaker(unsigned seed) : random_(seed) {}

    // A text of exactly `length` characters.
    std::u16string Make(std::size_t length) { return Append(std::u16string(), length, RandomWeights()); }

    // A text of exactly `length` characters whose last `tailLength` are drawn
    // freely; the rest has "@" signs and suffixes of every kind close together,
    // which keeps the literal extractor's searches of the rest short.
    std::u16string MakeWithTail(std::size_t length, std::size_t tailLength) {
        std::array<int, kTokenGroups.size()> body = RandomWeights();
        body[0] = std::max(body[0], 1);
        body[1] = 3 * (body[0] + body[2] + body[3] + body[4]);
        return Append(Append(std::u16string(), length - tailLength, body), length, RandomWeights());
    }

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

private:
    std::array<int, kTokenGroups.size()> RandomWeights() {
        static constexpr std::array<int, 4> levels{0, 1, 3, 9};
        std::array<int, kTokenGroups.size()> weights{};
        while (std::all_of(weights.begin(), weights.end(), [](int w) { return w == 0; })) {
            for (int& w : weights)
                w = levels[static_cast<std::size_t>(Between(0, levels.size() - 1))];
        }
        return weights;
    }

    std::u16string Append(std::u16string text, std::size_t length,
                          const std::array<int, kTokenGroups.size()>& weights) {
        std::discrete_distribution<std::size_t> group(weights.begin(), weights.end());
        while (text.size() < length) {
            const std::vector<std::u16string>& tokens = kTokenGroups[group(random_)];
            text += tokens[static_cast<std::size_t>(Between(0, static_cast<int>(tokens.size()) - 1))];
        }
        text.resize(length);
        return text;
    }

    std::mt19937 random_;
};

// Tallies of what the compared texts did, to show that every outcome was met.
struct Tally {
    int countFailures = 0;
    int listFailures = 0;
    int lists = 0;
};

void expectSameOutcome(std::u16string_view text, std::int16_t listCount, Tally& tally) {
    const ExtractionOutcome fast =
        Extract(&AddressExtractor::CountAtSigns, &AddressExtractor::CompileAddressList, text, listCount);
    const ExtractionOutcome literal = Extract(&LiteralAddressExtractor::CountAtSigns,
                                              &LiteralAddressExtractor::CompileAddressList, text, listCount);
    EXPECT_EQ(fast.countFailed, literal.countFailed);
    EXPECT_EQ(fast.count, literal.count);
    EXPECT_EQ(fast.listFailed, literal.listFailed);
    EXPECT_EQ(fast.addresses, literal.addresses);
    tally.countFailures += literal.countFailed;
    tally.listFailures += literal.listFailed;
    tally.lists += !literal.addresses.empty();
}

// Mostly the count of the text, as the scan command passes it; sometimes fewer
// or more rounds, and for short texts the round count that overflows.
std::int16_t ListCount(TextMaker& maker, std::u16string_view text) {
    const std::int16_t atSigns = AtSigns(text);
    switch (maker.Between(0, 15)) {
        case 0: return static_cast<std::int16_t>(maker.Between(-2, atSigns + 3));
        case 1: return text.size() < 1000 ? std::int16_t{32767} : atSigns;
        default: return atSigns;
    }
}

struct TextFamily {
    const char* name;
    int texts;
    std::u16string (*make)(TextMaker&);
};

const std::array<TextFamily, 3> kFamilies{{
    {"short", 3000, [](TextMaker& m) { return m.Make(static_cast<std::size_t>(m.Between(0, 150))); }},
    {"medium", 300, [](TextMaker& m) { return m.Make(static_cast<std::size_t>(m.Between(150, 3000))); }},
    // Lengths from well inside to just past the limits, often exactly the
    // longest countable one, with the characters near the end drawn freely
    // and often an "@" last.
    {"near the length limits", 200,
     [](TextMaker& m) {
         const int length = m.Between(0, 3) == 0 ? 32766 : m.Between(32640, 32768);
         std::u16string text =
             m.MakeWithTail(static_cast<std::size_t>(length), static_cast<std::size_t>(m.Between(1, 200)));
         if (m.Between(0, 1) == 0) text.back() = u'@';
         return text;
     }},
}};

TEST(AddressExtractorMatchesLiteral, OnSeededRandomTexts) {
    Tally tally;
    for (const TextFamily& family : kFamilies) {
        for (int seed = 0; seed < family.texts; ++seed) {
            SCOPED_TRACE(testing::Message() << family.name << " text, seed " << seed);
            TextMaker maker(static_cast<unsigned>(seed));
            const std::u16string text = family.make(maker);
            expectSameOutcome(text, ListCount(maker, text), tally);
            if (HasFailure()) return;
        }
    }
    EXPECT_GT(tally.countFailures, 10);
    EXPECT_GT(tally.listFailures, 50);
    EXPECT_GT(tally.lists, 1000);
}

}  // namespace
