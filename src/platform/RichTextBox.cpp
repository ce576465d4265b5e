#include "platform/RichTextBox.h"

#include "platform/BackgroundTask.h"
#include "platform/DroppedFiles.h"
#include "platform/Failure.h"
#include "platform/FileError.h"
#include "platform/LayoutPacer.h"
#include "platform/LongWordWrap.h"
#include "platform/PrinterCopy.h"
#include "platform/RichTextMimeData.h"
#include "platform/SlicedInsertion.h"
#include "platform/Twips.h"
#include "platform/rtf/ContinuationBlocks.h"
#include "platform/rtf/DocumentFile.h"
#include "platform/rtf/DocumentPrint.h"
#include "platform/rtf/DocumentProperties.h"
#include "platform/rtf/DocumentSnapshot.h"
#include "platform/rtf/DocumentText.h"
#include "platform/rtf/InlineObjectHandlers.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QDropEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QPrinter>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

// How often the progress of a long operation is shown; an operation that
// ends sooner shows none.
constexpr int kProgressIntervalMs = 100;
// Characters from which an insertion is read and put in while the program
// goes on, rather than in one go.
constexpr qsizetype kLargeInsertion = 1 << 20;

void requireNonNegative(double twips) {
    if (!std::isfinite(twips) || twips < 0)
        throw Failure::Known<std::invalid_argument>(
            RichTextBox::tr("%1 twips is not a size the control can take.").arg(twips));
}

// A document built away from any control: no undo history, and no layout
// reacting to every insertion (a layout lays out nothing for a page of size
// 0 x 0). It shows in the font of the control it goes to.
std::unique_ptr<QTextDocument> newDetachedDocument(const QString& font) {
    auto document = std::make_unique<QTextDocument>();
    document->setPageSize(QSizeF(0, 0));
    QFont defaultFont;
    defaultFont.fromString(font);
    document->setDefaultFont(defaultFont);
    return document;
}

// Gives a document, on the thread that built it, what the control would
// otherwise give it on the window's thread as it takes it in: each of these
// goes over every paragraph, which for a million paragraphs holds the window
// for tens of milliseconds. The wrapping is set before the layout exists, so
// that nothing is laid out again for it; the layout comes with the inline
// objects' handlers.
void prepareForControl(QTextDocument& document, QTextOption::WrapMode wrapMode) {
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(wrapMode);
    document.setDefaultTextOption(option);
    InlineObjectHandlers::Register(document);
}

}  // namespace

// A long operation waiting for its task: what Escape, the end of the task
// and the control's destruction tell it.
struct RichTextBox::Operation {
    BackgroundTask& task;
    QEventLoop& loop;
    const bool stoppable;
    bool stopped = false;
    bool controlGone = false;
};

int RichTextBox::loads_ = 0;

RichTextBox::RichTextBox(QWidget* parent)
    : QTextEdit(parent), layoutPacer_(new LayoutPacer(*this)), longWordWrap_(new LongWordWrap(*this)) {
    InlineObjectHandlers::Register(*document());
    connect(document(), &QTextDocument::modificationChanged, this, &RichTextBox::ModifiedChanged);
    longWordWrap_->Follow(document(), false);
}

// The window closes in the middle of an operation: the operation ends, and
// whoever waits for it finds the control gone.
RichTextBox::~RichTextBox() {
    if (!operation_) return;
    operation_->controlGone = true;
    if (operation_->stoppable) operation_->task.RequestStop();
    operation_->loop.quit();
}

bool RichTextBox::IsModified() const { return document()->isModified(); }

void RichTextBox::SetModified(bool modified) { document()->setModified(modified); }

void RichTextBox::ReplaceDocument(QTextDocument* replacement) {
    HandOver(replacement, LongWordWrap::Needed(*replacement));
}

void RichTextBox::HandOver(QTextDocument* replacement, bool wrapAnywhere) {
    const bool wasModified = IsModified();
    // Before the document comes in, so that it is laid out in the right mode
    // the first time.
    longWordWrap_->Follow(replacement, wrapAnywhere);
    // The editor deletes a document it replaces when it is the document's parent.
    replacement->setParent(this);
    InlineObjectHandlers::Register(*replacement);
    // A document taller than the window brings the vertical scroll bar, and
    // the text narrowed by it is laid out anew, which goes over every
    // paragraph: the bar is there before the document comes in.
    const Qt::ScrollBarPolicy scrollBar = verticalScrollBarPolicy();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setDocument(replacement);
    setVerticalScrollBarPolicy(scrollBar);
    connect(replacement, &QTextDocument::modificationChanged, this, &RichTextBox::ModifiedChanged);
    if (replacement->isModified() != wasModified) emit ModifiedChanged(replacement->isModified());
}

QString RichTextBox::Text() const { return DocumentText::Of(*document()); }

// The document splits its paragraphs at CR LF, a lone CR and a lone LF alike.
void RichTextBox::SetText(const QString& text) { setPlainText(text); }

QString RichTextBox::SelRTF() const { return QString::fromLatin1(RtfWriter::WriteSelection(textCursor())); }

void RichTextBox::SetSelRTF(const QString& text) {
    RequireEditable();
    if (!RtfReader::IsRtf(QStringView(text))) {
        SetSelText(text);
        return;
    }
    InsertRtf(text);
}

template <typename Rtf>
void RichTextBox::InsertRtf(const Rtf& rtf) {
    if (rtf.size() < kLargeInsertion) {
        QTextCursor cursor = textCursor();
        ContinuationBlocks::Insert(cursor, [&cursor, &rtf] { RtfReader::Insert(cursor, rtf); });
        setTextCursor(cursor);
        return;
    }
    // Read on a thread of its own into a document of its own, then put in
    // slice by slice. Escape while it is read leaves the content as it was.
    // The reading sees what it would see at the cursor: the paragraph format
    // there, and whether the document goes on after it (the paragraph mark
    // that ends an RTF document ends a paragraph there).
    const QString font = document()->defaultFont().toString();
    QThread* const ownThread = thread();
    const QTextCursor insertion = textCursor();
    // The paragraphs read are paragraphs of their own until the insertion
    // says otherwise.
    const QTextBlockFormat blockFormat =
        ContinuationBlocks::Unmarked(document()->findBlock(insertion.selectionStart()).blockFormat());
    const bool atEnd = insertion.selectionEnd() == document()->characterCount() - 1;
    const bool wasEmpty = document()->isEmpty();
    std::unique_ptr<QTextDocument> read;
    BackgroundTask task([&read, rtf, font, blockFormat, atEnd, ownThread](BackgroundTask::Control& control) {
        std::unique_ptr<QTextDocument> document = newDetachedDocument(font);
        QTextCursor cursor(document.get());
        cursor.setBlockFormat(blockFormat);
        if (!atEnd) {
            cursor.insertText(QStringLiteral("-"));
            cursor.setPosition(0);
        }
        RtfReader::Insert(cursor, rtf, [&control](qsizetype done, qsizetype total) {
            return control.Report(int(done * 100 / total));
        });
        if (!atEnd) cursor.deleteChar();
        if (control.StopRequested()) return;
        ContinuationBlocks::Cut(*document);
        document->moveToThread(ownThread);
        read = std::move(document);
    });
    if (Wait(task, tr("Pasting..."), true) != Outcome::Finished) return;
    task.RethrowFailure();
    if (!InsertInSlices(SlicedInsertion(*read))) return;
    // The document's properties change in the same undo step as the content.
    QTextCursor step = textCursor();
    step.joinPreviousEditBlock();
    DocumentProperties::Receive(*document(), DocumentProperties::Of(*read), wasEmpty);
    step.endEditBlock();
}

QMimeData* RichTextBox::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    return new RichTextMimeData(ContinuationBlocks::SelectedText(cursor), RtfWriter::WriteSelection(cursor));
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText() || RichTextMimeData::HasRtf(*source);
}

// A read-only control, also one being loaded or filled, takes nothing.
void RichTextBox::insertFromMimeData(const QMimeData* source) {
    if (isReadOnly()) return;
    if (const QByteArray rtf = RichTextMimeData::RtfOf(*source); !rtf.isEmpty()) {
        InsertRtf(rtf);
    } else if (const QString text = source->text(); !text.isEmpty()) {
        SetSelRTF(text);
    }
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
    RequireEditable();
    if (text.size() >= kLargeInsertion) {
        InsertInSlices(SlicedInsertion(text));
        return;
    }
    QTextCursor cursor = textCursor();
    ContinuationBlocks::Insert(cursor, [&cursor, &text] { cursor.insertText(text); });
    setTextCursor(cursor);
}

int RichTextBox::SelLength() const {
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void RichTextBox::SelPrint(QPrinter* printer) {
    if (!printer) throw Failure::Known<std::invalid_argument>(tr("There is no printer to print to."));
    if (operation_ || inserting_)
        throw Failure::Known<std::runtime_error>(tr("The window is still busy with a file."));
    // What is printed travels as RTF to a document of the print's own, laid
    // out and printed on the worker, to a printer of its own, on the pages
    // the document's page set-up gives.
    const QTextCursor cursor = textCursor();
    const QByteArray rtf =
        cursor.hasSelection() ? RtfWriter::WriteSelection(cursor) : RtfWriter::Write(*document());
    const DocumentProperties properties = DocumentProperties::Of(*document());
    const QString font = document()->defaultFont().toString();
    std::shared_ptr<QPrinter> copy = PrinterCopy::Of(*printer);
    BackgroundTask task([rtf, properties, font, copy](BackgroundTask::Control&) {
        const std::unique_ptr<QTextDocument> printed = newDetachedDocument(font);
        QTextCursor insertion(printed.get());
        RtfReader::Insert(insertion, rtf);
        DocumentProperties::Set(*printed, properties);
        DocumentPrint::Print(*printed, QTextCursor(printed.get()), *copy);
        if (copy->printerState() == QPrinter::Error)
            throw Failure::Known<std::runtime_error>(tr("The printer reported an error."));
    });
    if (Wait(task, tr("Printing..."), false) == Outcome::ControlGone) task.Wait();
    task.RethrowFailure();
}

bool RichTextBox::LoadFile(const QString& path) {
    RequireIdle(path);
    // The font travels as text: a QFont shares its data between copies, and
    // the copies must not be used on two threads.
    const QString font = document()->defaultFont().toString();
    QThread* const ownThread = thread();
    const bool wraps = lineWrapMode() != QTextEdit::NoWrap;
    std::unique_ptr<QTextDocument> loaded;
    bool wrapAnywhere = false;
    BackgroundTask task(
        [&loaded, &wrapAnywhere, path, font, wraps, ownThread](BackgroundTask::Control& control) {
            std::unique_ptr<QTextDocument> document = newDetachedDocument(font);
            DocumentFile::Load(*document, path, [&control](int percent) { return control.Report(percent); });
            ContinuationBlocks::Cut(*document);
            wrapAnywhere = LongWordWrap::Needed(*document);
            prepareForControl(*document, wraps ? LongWordWrap::ModeFor(wrapAnywhere) : QTextOption::NoWrap);
            document->moveToThread(ownThread);
            loaded = std::move(document);
        });

    ++loads_;
    const auto countedLoad = qScopeGuard([] { --loads_; });
    // The content is about to be replaced: edits to it would be lost.
    const bool wasReadOnly = isReadOnly();
    const QCursor cursorShape = viewport()->cursor();
    setReadOnly(true);
    viewport()->setCursor(Qt::BusyCursor);
    const Outcome outcome = Wait(task, tr("Opening %1...").arg(QFileInfo(path).fileName()), true);
    if (outcome == Outcome::ControlGone) return false;
    setReadOnly(wasReadOnly);
    viewport()->setCursor(cursorShape);
    if (outcome == Outcome::Stopped) return false;

    task.RethrowFailure();
    HandOver(loaded.release(), wrapAnywhere);
    moveCursor(QTextCursor::Start);
    layoutPacer_->Start();
    return true;
}

void RichTextBox::SaveFile(const QString& path) {
    RequireIdle(path);
    const DocumentSnapshot snapshot(*document(), path);
    bool editedMeanwhile = false;
    const QMetaObject::Connection edits = connect(document(), &QTextDocument::contentsChanged, this,
                                                  [&editedMeanwhile] { editedMeanwhile = true; });
    BackgroundTask task([snapshot](BackgroundTask::Control&) { snapshot.Write(); });
    const Outcome outcome = Wait(task, tr("Saving %1...").arg(QFileInfo(path).fileName()), false);
    if (outcome == Outcome::ControlGone) {
        // The file is written all the same, and a failure is still reported.
        task.Wait();
        task.RethrowFailure();
        return;
    }
    disconnect(edits);
    task.RethrowFailure();
    if (!editedMeanwhile) SetModified(false);
}

bool RichTextBox::SavesAsPlainText(const QString& path) const {
    return DocumentFile::SavesAsPlainText(*document(), path);
}

bool RichTextBox::SaveLosesContent(const QString& path) const {
    return DocumentFile::SaveLosesContent(*document(), path);
}

bool RichTextBox::IsLoading() const { return operation_ && operation_->stoppable; }

bool RichTextBox::InsertInSlices(SlicedInsertion insertion) {
    inserting_ = true;
    const bool wasReadOnly = isReadOnly();
    setReadOnly(true);
    const QString label = tr("Pasting...");
    const int from = textCursor().selectionStart();
    const bool continued = ContinuationBlocks::Continues(document()->findBlock(from));
    const bool finished = insertion.Run(*this, [this, &label](int percent) {
        emit OperationProgress(tr("%1 %2 %").arg(label).arg(percent));
    });
    if (!finished) return false;
    ContinuationBlocks::KeepParagraphs(*document(), from, textCursor().position(), continued,
                                       insertion.Breaks());
    inserting_ = false;
    setReadOnly(wasReadOnly);
    emit OperationProgress(QString());
    return true;
}

bool RichTextBox::IsAnyLoading() { return loads_ > 0; }

void RichTextBox::RequireEditable() const {
    if (IsLoading() || inserting_)
        throw Failure::Known<std::runtime_error>(
            tr("The window is still busy: its content is being replaced or filled."));
}

void RichTextBox::RequireIdle(const QString& path) const {
    if (operation_ || inserting_) throw FileError(path, tr("The window is still busy with another file."));
}

RichTextBox::Outcome RichTextBox::Wait(BackgroundTask& task, const QString& label, bool stoppable) {
    QEventLoop loop;
    Operation operation{task, loop, stoppable};
    operation_ = &operation;
    connect(&task, &BackgroundTask::Finished, &loop, &QEventLoop::quit);
    bool progressShown = false;
    QTimer progress;
    connect(&progress, &QTimer::timeout, this, [&] {
        const int percent = task.Percent();
        emit OperationProgress(percent < 0 ? label : tr("%1 %2 %").arg(label).arg(percent));
        progressShown = true;
    });
    progress.start(kProgressIntervalMs);
    if (!task.IsFinished()) loop.exec();
    if (operation.controlGone) return Outcome::ControlGone;

    operation_ = nullptr;
    if (progressShown) emit OperationProgress(QString());
    if (task.IsFinished() && !operation.stopped) return Outcome::Finished;
    // Escape, or the program quitting: an operation that cannot be stopped
    // still runs to its end.
    if (!stoppable) {
        task.Wait();
        return Outcome::Finished;
    }
    task.RequestStop();
    return Outcome::Stopped;
}

void RichTextBox::keyPressEvent(QKeyEvent* event) {
    if (operation_ && operation_->stoppable && event->key() == Qt::Key_Escape) {
        operation_->stopped = true;
        operation_->loop.quit();
        event->accept();
        return;
    }
    if (!isReadOnly() && EditAcrossContinuation(*event)) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

bool RichTextBox::EditAcrossContinuation(const QKeyEvent& event) {
    QTextCursor cursor = textCursor();
    bool edited = false;
    if (event.key() == Qt::Key_Backspace && !(event.modifiers() & ~Qt::ShiftModifier))
        edited = ContinuationBlocks::DeletePrevious(cursor);
    else if (event.matches(QKeySequence::Delete))
        edited = ContinuationBlocks::DeleteNext(cursor);
    else if (event.matches(QKeySequence::InsertParagraphSeparator))
        edited = ContinuationBlocks::InsertParagraph(cursor);
    if (!edited) return false;
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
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
