/*
 * Builds UTF-16 text of the requested length by appending whole mail messages, assembled from
 * fixed word and domain lists, until the length is reached, then cutting off the excess. One
 * fixed-seed generator drives every choice, in the order the message lines call it.
 */
#pragma once

// Realistic text for the benchmarks: messages of a mailing list with headers
// full of addresses, quoted replies, prose and signatures. The same length
// always gives the same text.

#include <array>
#include <random>
#include <string>
#include <string_view>

inline std::u16string MailingListText(std::size_t length) {
    static constexpr std::array<std::u16string_view, 12> words{u"release", u"build", u"the",    u"patch",
                                                               u"tests",   u"and",   u"window", u"fails",
                                                               u"on",      u"list",  u"thanks", u"review"};
    static constexpr std::array<std::u16string_view, 5> domains{
        u"example.com", u"lists.example.org", u"mail.example.net", u"dept.example.gov", u"cs.example.edu"};
    // Created fresh on each call with a constant seed, so a longer request repeats a shorter one's
    // picks: its text begins with the shorter text.
    std::mt19937 random(42);
    const auto pick = [&random](const auto& from) { return from[random() % from.size()]; };
    const auto address = [&] {
        return std::u16string(pick(words)) + u"." + std::u16string(pick(words)) + u"@" +
               std::u16string(pick(domains));
    };
    const auto sentence = [&] {
        std::u16string line;
        // Twelve words, each followed by a space, so every sentence ends in a space before the
        // next piece.
        for (int i = 0; i < 12; ++i)
            line += std::u16string(pick(words)) + u" ";
        return line;
    };
    std::u16string text;
    // Whole messages are appended, so the text usually overshoots; a length of 0 skips the loop
    // and returns an empty string.
    while (text.size() < length) {
        text += u"From: " + std::u16string(pick(words)) + u" <" + address() + u">\r\n";
        text += u"To: dev@lists.example.org\r\nCc: " + address() + u", " + address() + u"\r\n";
        text += u"Subject: Re: " + sentence() + u"\r\n\r\n";
        text += u"On Monday, " + address() + u" wrote:\r\n> " + sentence() + u"\r\n> " + sentence() + u"\r\n";
        text += sentence() + u"\r\n" + sentence() + u"(see https://www.example.com/issues)\r\n";
        text += u"-- \r\n" + std::u16string(pick(words)) + u" | " + address() + u"\r\n\r\n";
    }
    // May cut mid-message, even between "\r" and "\n".
    text.resize(length);
    return text;
}
