#pragma once

#include <QTextEdit>

class BackgroundTask;
class LayoutPacer;
class LongWordWrap;
class SlicedInsertion;
class QEventLoop;
class QPrinter;

// The rich-text editing control of a document window. Members that can fail
// (files, printing) throw FileError or std::runtime_error to their caller.
// Positions and sizes are in twips.
//
// Loading and saving files run on a thread of their own. LoadFile and
// SaveFile still return only once they are done, but the program goes on
// meanwhile: other windows, menus and commands answer, and anything may
// happen before the call returns, even the control's window closing.
class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);
    ~RichTextBox() override;

    // The whole content as plain text, lines separated by CR LF. Writing
    // replaces the whole content.
    QString Text() const;
    void SetText(const QString& text);

    // The selection as RTF. Writing replaces the selection (or inserts at the
    // caret): RTF arrives formatted, any other text as plain text. A large
    // text (a megabyte of characters or more) goes in while the program goes
    // on, as files load. Writing (here and in SetSelText) throws
    // std::runtime_error while a file is loading, since the content is about
    // to be replaced, or while a large text goes in.
    QString SelRTF() const;
    void SetSelRTF(const QString& text);

    // Replaces the selection with plain text; empty text removes it.
    void SetSelText(const QString& text);
    int SelLength() const;

    // Pastes clipboard data without its formatting: its text, or the text of
    // its RTF when it has no text. Data with neither changes nothing.
    void PastePlain(const QMimeData& source);

    // Prints the selection, or the whole content when nothing is selected, on
    // a thread of its own, to a printer with the settings of `printer`
    // (which is free again as soon as this is called). Returns once printed.
    void SelPrint(QPrinter* printer);

    // Replaces the whole content with the file's: RTF arrives formatted,
    // anything else as its plain text. The file is read into a new document
    // that takes the old one's place in one step once it is complete; until
    // then the content stays as it was and cannot be edited. Escape stops the
    // load; so does closing the window. True when the file was loaded, false
    // when the load was stopped or the control is gone. Throws FileError; on
    // failure the content is unchanged.
    bool LoadFile(const QString& path);
    // Writes the whole content atomically, as the document's file format
    // (DocumentFile) and the name ask; the content as it is at the call is
    // written, while editing goes on. Marks the content unchanged unless it
    // changed meanwhile. Throws FileError; on failure an existing file is
    // left exactly as it was.
    void SaveFile(const QString& path);
    // Whether saving to `path` writes plain text: the document was read from
    // plain text and goes back to a name that is not an RTF one.
    bool SavesAsPlainText(const QString& path) const;
    // Whether saving to `path` would lose what the file's format cannot hold
    // (formatting in a document read from plain text).
    bool SaveLosesContent(const QString& path) const;

    // Whether this control, or any control, is in the middle of loading a file.
    bool IsLoading() const;
    static bool IsAnyLoading();

    // Whether the content has changed since it was loaded, saved or created;
    // undoing back to that point makes it unchanged again.
    bool IsModified() const;
    void SetModified(bool modified);
    // Takes `document` as the whole content in one step. The control owns it
    // from then on and drops the document it held.
    void ReplaceDocument(QTextDocument* document);

    // Throws std::invalid_argument for a negative size.
    void Move(double left, double top, double width, double height);
    double Width() const;
    // The line width at which text wraps. Throws std::invalid_argument for a
    // negative width.
    void SetRightMargin(double twips);
    double RightMargin() const;

signals:
    // The content became changed, or unchanged again.
    void ModifiedChanged(bool modified);
    // What a long operation has come to ("Opening notes.txt... 45 %"), now
    // and then while it runs; an empty text when it has ended.
    void OperationProgress(const QString& text);
    // Local files were dropped on the control; they are for the program to
    // open, not text to insert.
    void FilesDropped(const QStringList& paths);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Every clipboard and drag path (cut(), copy() and paste(), which the
    // Edit commands use, the context menu, Ctrl+Insert, Shift+Insert, drag
    // and drop) carries the selection as plain text and as RTF. Pasting
    // prefers RTF, then text that starts with the RTF signature (formatted),
    // then plain text; data with neither changes nothing.
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

    // Dragged local files are taken as files (FilesDropped); any other drag
    // is the control's own.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct Operation;
    enum class Outcome { Finished, Stopped, ControlGone };

    // Runs the event loop until `task` has finished, showing `label` and its
    // progress. A stoppable operation ends early on Escape or when the program
    // quits. The control may be destroyed meanwhile: then nothing of it may
    // be touched once this returns ControlGone.
    Outcome Wait(BackgroundTask& task, const QString& label, bool stoppable);
    // Takes `document` in, wrapping its lines anywhere or at words.
    void HandOver(QTextDocument* document, bool wrapAnywhere);
    // Backspace, Delete and Return where a paragraph shown in several blocks
    // goes on (ContinuationBlocks); false for any other key, left to Qt.
    bool EditAcrossContinuation(const QKeyEvent& event);
    void RequireIdle(const QString& path) const;
    void RequireEditable() const;
    // Inserts RTF (a QString or a QByteArray) at the cursor.
    template <typename Rtf>
    void InsertRtf(const Rtf& rtf);
    // False when the control was destroyed while the content went in.
    bool InsertInSlices(SlicedInsertion insertion);

    Operation* operation_ = nullptr;  // the long operation running, if any
    bool inserting_ = false;          // a large text is going in
    LayoutPacer* layoutPacer_;
    LongWordWrap* longWordWrap_;
    static int loads_;
};
