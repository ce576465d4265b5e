#pragma once

#include <QString>

#include <functional>
#include <vector>

class QTextCursor;
class QTextDocument;
class QTextEdit;

// Puts a large piece of content into a control's document a slice at a time,
// at its cursor, letting the program answer between slices: plain text, or a
// whole document (its top-level paragraphs and tables, each table whole).
// Together the slices make one step of the undo history.
class SlicedInsertion {
public:
    explicit SlicedInsertion(const QString& text);
    // The document must outlive the insertion.
    explicit SlicedInsertion(const QTextDocument& document);

    // Inserts everything at the control's cursor, and leaves the cursor after
    // it. `progress` is told between slices how far the insertion has come,
    // in percent. The control may be destroyed between slices: then this
    // returns false at once, touching nothing of it.
    bool Run(QTextEdit& edit, const std::function<void(int percent)>& progress);
    // Where the blocks start that go on with a long line, cut by the insertion
    // or by the document inserted, in order.
    const std::vector<int>& Breaks() const { return breaks_; }

private:
    // Inserts the next slice; false once nothing is left.
    bool InsertNext(QTextCursor& cursor);
    void InsertText(QTextCursor& cursor, QStringView slice);
    int SliceEnd() const;

    const QString text_;
    const QTextDocument* const document_ = nullptr;
    const int length_;
    int position_ = 0;
    std::vector<int> breaks_;
};
