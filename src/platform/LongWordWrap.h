#pragma once

#include <QObject>
#include <QPointer>
#include <QStringView>
#include <QTextOption>
#include <QTimer>

class QTextDocument;
class QTextEdit;

// Keeps the wrapping of lines linear in their length. Qt wraps a line at word
// boundaries and breaks a word in the middle only when it does not fit on a
// line; to find that out it measures the rest of the word for every line it
// makes, which costs the square of the word's length: a line of 100,000
// characters without a space takes seconds, a million characters minutes.
// A document holding a stretch of more than kMaxUnbreakable characters without
// a place to break is therefore wrapped anywhere: its lines break at the
// margin, in the middle of words if need be. Its text stays as it is.
class LongWordWrap : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxUnbreakable = 2000;

    explicit LongWordWrap(QTextEdit& edit);

    // Whether some line of the text or document has more than
    // kMaxUnbreakable characters without a place to break. Safe on any thread
    // for a document of that thread.
    static bool Needed(QStringView text);
    static bool Needed(const QTextDocument& document);

    // Follows `document`, which is about to come into the control, wrapping
    // anywhere or not as `anywhere` says of it, and from then on as its edits
    // ask.
    void Follow(QTextDocument* document, bool anywhere);
    bool WrapsAnywhere() const;
    // The control's wrapping, anywhere or at words.
    static QTextOption::WrapMode ModeFor(bool anywhere);

private:
    void Apply(bool anywhere);
    void CheckChange(int position, int removed, int added);

    QTextEdit& edit_;
    QPointer<QTextDocument> document_;
    // A document that no longer needs it goes back to wrapping at words, once
    // its edits pause.
    QTimer recheck_;
};
