#include "platform/LongWordWrap.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace {

constexpr int kRecheckDelayMs = 1000;

// A space where a line may break: a no-break space is none.
bool IsBreakingSpace(QChar c) { return c.isSpace() && c.decompositionTag() != QChar::NoBreak; }

// The longest distance between places where a line may break, by the rules
// Qt's layout follows (Unicode line breaking).
qsizetype LongestBetweenBreaks(QStringView run) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, run.data(), run.size());
    qsizetype longest = 0;
    qsizetype previous = 0;
    for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary()) {
        longest = std::max(longest, at - previous);
        previous = at;
    }
    return std::max(longest, run.size() - previous);
}

}  // namespace

LongWordWrap::LongWordWrap(QTextEdit& edit) : QObject(&edit), edit_(edit) {
    recheck_.setSingleShot(true);
    recheck_.setInterval(kRecheckDelayMs);
    connect(&recheck_, &QTimer::timeout, this, [this] {
        if (document_ && !Needed(*document_)) Apply(false);
    });
}

// Runs between spaces are found first, quickly; only a long one is looked at
// by the rules of line breaking, which also break after hyphens and between
// ideographs.
bool LongWordWrap::Needed(QStringView text) {
    qsizetype runStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !IsBreakingSpace(text[i])) continue;
        if (i - runStart > kMaxUnbreakable &&
            LongestBetweenBreaks(text.sliced(runStart, i - runStart)) > kMaxUnbreakable)
            return true;
        runStart = i + 1;
    }
    return false;
}

bool LongWordWrap::Needed(const QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.length() > kMaxUnbreakable && Needed(block.text())) return true;
    }
    return false;
}

void LongWordWrap::Follow(QTextDocument* document, bool anywhere) {
    if (document_) disconnect(document_, nullptr, this, nullptr);
    recheck_.stop();
    document_ = document;
    Apply(anywhere);
    // Told before the layout hears of the change, so that the layout of a long
    // word that has just come in already breaks anywhere.
    connect(document, &QTextDocument::contentsChange, this, &LongWordWrap::CheckChange);
}

bool LongWordWrap::WrapsAnywhere() const { return edit_.wordWrapMode() == QTextOption::WrapAnywhere; }

QTextOption::WrapMode LongWordWrap::ModeFor(bool anywhere) {
    return anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
}

void LongWordWrap::Apply(bool anywhere) { edit_.setWordWrapMode(ModeFor(anywhere)); }

void LongWordWrap::CheckChange(int position, int, int added) {
    if (WrapsAnywhere()) {
        recheck_.start();
        return;
    }
    const QTextBlock last = document_->findBlock(position + added);
    for (QTextBlock block = document_->findBlock(position); block.isValid(); block = block.next()) {
        if (block.length() > kMaxUnbreakable && Needed(block.text())) {
            Apply(true);
            return;
        }
        if (block == last) return;
    }
}
