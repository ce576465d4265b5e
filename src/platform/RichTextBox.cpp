#include "platform/RichTextBox.h"

#include "platform/BusyCursor.h"
#include "platform/DroppedFiles.h"
#include "platform/Failure.h"
#include "platform/RichTextMimeData.h"
#include "platform/Twips.h"
#include "platform/rtf/DocumentFile.h"
#include "platform/rtf/DocumentText.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <cmath>
#include <stdexcept>

namespace {

void requireNonNegative(double twips) {
    if (!std::isfinite(twips) || twips < 0)
        throw Failure::Known<std::invalid_argument>(
            RichTextBox::tr("%1 twips is not a size the control can take.").arg(twips));
}

}  // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    connect(document(), &QTextDocument::modificationChanged, this, &RichTextBox::ModifiedChanged);
}

bool RichTextBox::IsModified() const { return document()->isModified(); }

void RichTextBox::SetModified(bool modified) { document()->setModified(modified); }

void RichTextBox::ReplaceDocument(QTextDocument* replacement) {
    const bool wasModified = IsModified();
    // The editor deletes a document it replaces when it is the document's parent.
    replacement->setParent(this);
    setDocument(replacement);
    connect(replacement, &QTextDocument::modificationChanged, this, &RichTextBox::ModifiedChanged);
    if (replacement->isModified() != wasModified) emit ModifiedChanged(replacement->isModified());
}

QString RichTextBox::Text() const { return DocumentText::Of(*document()); }

// The document splits its paragraphs at CR LF, a lone CR and a lone LF alike.
void RichTextBox::SetText(const QString& text) { setPlainText(text); }

QString RichTextBox::SelRTF() const { return QString::fromLatin1(RtfWriter::WriteSelection(textCursor())); }

void RichTextBox::SetSelRTF(const QString& text) {
    if (!RtfReader::IsRtf(QStringView(text))) {
        SetSelText(text);
        return;
    }
    QTextCursor cursor = textCursor();
    RtfReader::Insert(cursor, QStringView(text));
    setTextCursor(cursor);
}

void RichTextBox::InsertRtf(QByteArrayView rtf) {
    QTextCursor cursor = textCursor();
    RtfReader::Insert(cursor, rtf);
    setTextCursor(cursor);
}

QMimeData* RichTextBox::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    return new RichTextMimeData(cursor.selection().toPlainText(), RtfWriter::WriteSelection(cursor));
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText() || RichTextMimeData::HasRtf(*source);
}

void RichTextBox::insertFromMimeData(const QMimeData* source) {
    if (const QByteArray rtf = RichTextMimeData::RtfOf(*source); !rtf.isEmpty())
        InsertRtf(rtf);
    else if (const QString text = source->text(); !text.isEmpty())
        SetSelRTF(text);
}

void RichTextBox::PastePlain(const QMimeData& source) {
    QString text = source.text();
    if (text.isEmpty()) {
        QTextDocument formatted;
        QTextCursor cursor(&formatted);
        RtfReader::Insert(cursor, RichTextMimeData::RtfOf(source));
        text = formatted.toPlainText();
    }
    if (!text.isEmpty()) SetSelText(text);
}

void RichTextBox::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedFiles::Accept(*event).isEmpty()) QTextEdit::dragEnterEvent(event);
}

void RichTextBox::dragMoveEvent(QDragMoveEvent* event) {
    if (DroppedFiles::Accept(*event).isEmpty()) QTextEdit::dragMoveEvent(event);
}

void RichTextBox::dropEvent(QDropEvent* event) {
    const QStringList files = DroppedFiles::Accept(*event);
    if (files.isEmpty()) {
        QTextEdit::dropEvent(event);
        return;
    }
    emit FilesDropped(files);
}

void RichTextBox::SetSelText(const QString& text) {
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
}

int RichTextBox::SelLength() const {
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void RichTextBox::SelPrint(QPrinter* printer) {
    if (!printer) throw Failure::Known<std::invalid_argument>(tr("There is no printer to print to."));
    const BusyCursor busy;
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        QTextDocument selection;
        selection.setDefaultFont(document()->defaultFont());
        QTextCursor(&selection).insertFragment(cursor.selection());
        selection.print(printer);
    } else {
        document()->print(printer);
    }
    if (printer->printerState() == QPrinter::Error)
        throw Failure::Known<std::runtime_error>(tr("The printer reported an error."));
}

void RichTextBox::LoadFile(const QString& path) {
    const BusyCursor busy;
    DocumentFile::Load(*document(), path);
    moveCursor(QTextCursor::Start);
}

void RichTextBox::SaveFile(const QString& path) const {
    const BusyCursor busy;
    DocumentFile::Save(*document(), path);
}

void RichTextBox::Move(double left, double top, double width, double height) {
    requireNonNegative(width);
    requireNonNegative(height);
    setGeometry(Twips::ToPixels(left), Twips::ToPixels(top), Twips::ToPixels(width), Twips::ToPixels(height));
}

double RichTextBox::Width() const { return Twips::FromPixels(width()); }

void RichTextBox::SetRightMargin(double twips) {
    requireNonNegative(twips);
    const int pixels = Twips::ToPixels(twips);
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(pixels);
}

double RichTextBox::RightMargin() const {
    return lineWrapMode() == QTextEdit::FixedPixelWidth ? Twips::FromPixels(lineWrapColumnOrWidth()) : 0;
}
