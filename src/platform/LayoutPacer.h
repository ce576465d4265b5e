#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QAbstractTextDocumentLayout;
class QTextEdit;

// Lays a large document out in slices of bounded time after it comes into a
// control. Qt lays a document out in steps it times itself, which grow to
// 200,000 characters: for a document of many short paragraphs one such step
// holds the window for hundreds of milliseconds. While the pacer runs, it
// takes those steps over: it lays the document out a little at a time, from
// the top, keeping the scroll bars up to date, and hands the layout back to
// Qt once the end is reached. What the window shows or the user edits
// meanwhile is laid out at once, as always.
class LayoutPacer : public QObject {
    Q_OBJECT
public:
    explicit LayoutPacer(QTextEdit& edit);

    // Takes over the layout of the control's current document.
    void Start();
    bool IsRunning() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step();
    void Stop();

    QTextEdit& edit_;
    QPointer<QAbstractTextDocumentLayout> layout_;
    int position_ = 0;  // laid out up to here, as far as the pacer knows
    QTimer timer_;
};
