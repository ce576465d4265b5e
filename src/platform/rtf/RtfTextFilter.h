#pragma once

#include <QChar>
#include <QStringView>
#include <utility>

// Sorts the document text that the reader decodes: runs that go into the
// document as they are, paragraph ends (CR, LF, U+2029 and the marks Qt
// keeps for frames), Word's control characters for a line break and for
// hyphens, which become their Unicode characters, and other control
// characters, which are no text. Surrogate halves pair up, also across
// pieces of text; a half without its other half becomes U+FFFD.
class RtfTextFilter {
public:
    // Calls run(QStringView) for each run and paragraphEnd() for each end.
    template <typename Run, typename ParagraphEnd>
    void Filter(QStringView text, Run&& run, ParagraphEnd&& paragraphEnd) {
        if (!loneHigh_ && !MayNeedCare(text)) {
            Emit(run, text);
            return;
        }
        qsizetype runStart = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (!NeedsCare(c) && !loneHigh_) continue;
            Emit(run, text.sliced(runStart, i - runStart));
            runStart = i + 1;
            if (loneHigh_) {
                const char16_t high = std::exchange(loneHigh_, 0);
                if (QChar::isLowSurrogate(c)) {
                    const char16_t pair[2] = {high, c};
                    run(QStringView(pair, 2));
                    continue;
                }
                run(QStringView(&kReplacement, 1));
                if (!NeedsCare(c)) {
                    runStart = i;
                    continue;
                }
            }
            if (QChar::isHighSurrogate(c)) {
                if (i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
                    run(text.sliced(i, 2));
                    runStart = ++i + 1;
                } else if (i + 1 == text.size()) {
                    loneHigh_ = c;  // its other half may come next
                } else {
                    run(QStringView(&kReplacement, 1));
                }
                continue;
            }
            switch (c) {
                case u'\r':
                case u'\n':
                case 0x2029:
                case 0xFDD0:
                case 0xFDD1: paragraphEnd(); break;
                case 0x0B: run(u"\u2028"); break;  // Word's line break
                case 0x1E: run(u"\u2011"); break;  // Word's non-breaking hyphen
                case 0x1F: run(u"\u00AD"); break;  // Word's optional hyphen
                default:
                    if (QChar::isLowSurrogate(c)) run(QStringView(&kReplacement, 1));
                    break;
            }
        }
        Emit(run, text.sliced(runStart));
    }

    // A first half still waiting for its other half stands alone.
    template <typename Run>
    void Flush(Run&& run) {
        if (std::exchange(loneHigh_, 0)) run(QStringView(&kReplacement, 1));
    }

private:
    static constexpr char16_t kReplacement = 0xFFFD;

    // False when no character of the text needs care: most text has only
    // characters from the space to below U+2029. One pass without branches.
    static bool MayNeedCare(QStringView text) {
        bool may = false;
        for (const QChar c : text)
            may |= static_cast<char16_t>(c.unicode() - 0x20) >= 0x2029 - 0x20;
        return may;
    }

    static bool NeedsCare(char16_t c) {
        if (c < 0x20) return c != u'\t';
        if (c < 0x2029) return false;
        return c == 0x2029 || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFDD0 || c == 0xFDD1;
    }

    template <typename Run>
    static void Emit(Run& run, QStringView text) {
        if (!text.isEmpty()) run(text);
    }

    char16_t loneHigh_ = 0;
};
