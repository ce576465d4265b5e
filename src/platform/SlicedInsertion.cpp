#include "platform/SlicedInsertion.h"

#include "platform/rtf/ContinuationBlocks.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextFrame>

#include <algorithm>

namespace {

// Characters inserted at a time: a slice and its layout stay well within
// what the window may spend without answering.
constexpr int kSliceCharacters = 16384;

}  // namespace

SlicedInsertion::SlicedInsertion(const QString& text) : text_(text), length_(int(text.size())) {}

// The last paragraph mark of a document ends it and is not inserted.
SlicedInsertion::SlicedInsertion(const QTextDocument& document)
    : document_(&document), length_(document.characterCount() - 1) {}

bool SlicedInsertion::Run(QTextEdit& edit, const std::function<void(int percent)>& progress) {
    const QPointer<QTextEdit> alive(&edit);
    QTextCursor cursor = edit.textCursor();
    bool more = true;
    for (bool first = true; more; first = false) {
        if (first)
            cursor.beginEditBlock();
        else
            cursor.joinPreviousEditBlock();
        more = InsertNext(cursor);
        cursor.endEditBlock();
        if (!more) break;
        progress(length_ > 0 ? int(qint64(position_) * 100 / length_) : 100);
        QCoreApplication::processEvents();
        if (!alive) return false;
    }
    edit.setTextCursor(cursor);
    return true;
}

// A slice of a document ends after a whole paragraph outside any table, or
// after a whole table; one of text anywhere but inside a line break.
int SlicedInsertion::SliceEnd() const {
    const int wanted = std::min(position_ + kSliceCharacters, length_);
    if (wanted == length_) return wanted;
    // A CR LF line break stays one.
    if (!document_) return text_[wanted - 1] == u'\r' && text_[wanted] == u'\n' ? wanted + 1 : wanted;
    const QTextFrame* frame = document_->frameAt(wanted);
    while (frame && frame->parentFrame() != document_->rootFrame())
        frame = frame->parentFrame();
    const int end = frame ? frame->lastPosition() + 1
                          : document_->findBlock(wanted).position() + document_->findBlock(wanted).length();
    return std::min(end, length_);
}

// Qt lays a block out whole: a line that would grow past what the layout
// takes in one go goes on in a block of its own, after a space where the
// slice has one early enough. The document's text stays the same.
void SlicedInsertion::InsertText(QTextCursor& cursor, QStringView slice) {
    const qsizetype line =
        std::find_if(slice.begin(), slice.end(),
                     [](QChar c) { return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator; }) -
        slice.begin();
    const int inBlock = cursor.positionInBlock();
    if (inBlock + line > ContinuationBlocks::kMaxLength && inBlock >= ContinuationBlocks::kMaxLength / 2) {
        const qsizetype space = slice.first(line).indexOf(u' ');
        const qsizetype head = space >= 0 && inBlock + space < ContinuationBlocks::kMaxLength ? space + 1 : 0;
        cursor.insertText(slice.first(head).toString());
        breaks_.push_back(ContinuationBlocks::Break(cursor));
        slice = slice.sliced(head);
    }
    cursor.insertText(slice.toString());
}

bool SlicedInsertion::InsertNext(QTextCursor& cursor) {
    const int end = SliceEnd();
    if (document_) {
        QTextCursor slice(const_cast<QTextDocument*>(document_));
        slice.setPosition(position_);
        slice.setPosition(end, QTextCursor::KeepAnchor);
        const int at = cursor.selectionStart();
        cursor.insertFragment(QTextDocumentFragment(slice));
        // The document's own cuts of long paragraphs stay cuts.
        for (QTextBlock block = document_->findBlock(position_); block.isValid() && block.position() < end;
             block = block.next()) {
            if (block.position() >= position_ && ContinuationBlocks::Continues(block))
                breaks_.push_back(at + block.position() - position_);
        }
    } else {
        InsertText(cursor, QStringView(text_).sliced(position_, end - position_));
    }
    position_ = end;
    return position_ < length_;
}
