#pragma once

#include <QTextEdit>

class QPrinter;

// The rich-text editing control of a document window. Members that can fail
// (files, printing) throw FileError or std::runtime_error to their caller.
// Positions and sizes are in twips.
class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // The whole content as plain text, lines separated by CR LF. Writing
    // replaces the whole content.
    QString Text() const;
    void SetText(const QString& text);

    // The selection as RTF. Writing replaces the selection (or inserts at the
    // caret): RTF arrives formatted, any other text as plain text.
    QString SelRTF() const;
    void SetSelRTF(const QString& text);

    // Replaces the selection with plain text; empty text removes it.
    void SetSelText(const QString& text);
    int SelLength() const;

    // Pastes clipboard data without its formatting: its text, or the text of
    // its RTF when it has no text. Data with neither changes nothing.
    void PastePlain(const QMimeData& source);

    // Prints the selection, or the whole content when nothing is selected.
    void SelPrint(QPrinter* printer);

    // Replaces the whole content with the file's: RTF arrives formatted,
    // anything else as its plain text. Throws FileError; on failure the
    // content is unchanged.
    void LoadFile(const QString& path);
    // Writes the whole content as RTF, atomically. Throws FileError; on
    // failure an existing file is left exactly as it was.
    void SaveFile(const QString& path) const;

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
    // Local files were dropped on the control; they are for the program to
    // open, not text to insert.
    void FilesDropped(const QStringList& paths);

protected:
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
    void InsertRtf(QByteArrayView rtf);
};
