/*
 * Keeps the chain of fields a run of text belongs to in its character format. Apply also makes the
 * innermost HYPERLINK field of the chain the format's anchor, using HyperlinkTarget, which splits
 * the instruction with wordsOf.
 */
#include "platform/rtf/FieldChain.h"

#include "platform/rtf/TextProperty.h"

#include <QTextCharFormat>
#include <atomic>

int Fields::NewId() {
    // Relaxed atomic: only distinct values matter, so any thread may take one, and starting at 1
    // keeps 0, FieldRef's default, unused.
    static std::atomic<int> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

FieldChain Fields::Of(const QTextCharFormat& format) {
    if (!format.hasProperty(TextProperty::Fields)) return {};
    return format.property(TextProperty::Fields).value<FieldChain>();
}

void Fields::Apply(QTextCharFormat& format, const FieldChain& chain) {
    // An empty chain leaves the format without a Fields property at all.
    if (chain.isEmpty()) return;
    format.setProperty(TextProperty::Fields, QVariant::fromValue(chain));
    // From the innermost field outwards, so the nearest enclosing link wins and only that one is
    // applied.
    for (qsizetype i = chain.size() - 1; i >= 0; --i) {
        const QString target = HyperlinkTarget(chain[i].instruction);
        if (target.isEmpty()) continue;
        format.setAnchor(true);
        format.setAnchorHref(target);
        format.setToolTip(target);
        return;
    }
}

namespace {

// The words of an instruction: runs of characters between spaces, or text
// in double quotes (where \" stands for a quote).
QStringList wordsOf(const QString& instruction) {
    QStringList words;
    qsizetype i = 0;
    const qsizetype size = instruction.size();
    while (i < size) {
        while (i < size && instruction[i].isSpace())
            ++i;
        if (i >= size) break;
        QString word;
        if (instruction[i] == u'"') {
            for (++i; i < size && instruction[i] != u'"'; ++i) {
                // A backslash before a quote yields just the quote; any other backslash is kept.
                if (instruction[i] == u'\\' && i + 1 < size && instruction[i + 1] == u'"') ++i;
                word += instruction[i];
            }
            // Skips the closing quote; an unclosed quote takes the rest of the instruction as one
            // word.
            ++i;
        } else {
            while (i < size && !instruction[i].isSpace())
                word += instruction[i++];
        }
        words.append(word);
    }
    return words;
}

}  // namespace

QString Fields::HyperlinkTarget(const QString& instruction) {
    const QStringList words = wordsOf(instruction);
    if (words.isEmpty() || words.first().compare(QLatin1String("HYPERLINK"), Qt::CaseInsensitive) != 0)
        return {};
    QString url;
    QString place;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& word = words[i];
        if (word.size() == 2 && word[0] == u'\\') {
            // A switch: \l names a place in the document; \o (a tip) and \t
            // (a target frame) take an argument of no interest to the target.
            const QChar name = word[1].toLower();
            if (name == u'l' || name == u'o' || name == u't') {
                // For HYPERLINK "a.htm" \l "top", \l keeps top and ++i skips it, giving a.htm#top.
                if (name == u'l' && i + 1 < words.size()) place = words[i + 1];
                ++i;
            }
        } else if (url.isEmpty()) {
            // Only the first plain word is the URL; later ones are ignored.
            url = word;
        }
    }
    if (place.isEmpty()) return url;
    return url + u'#' + place;
}
