#pragma once

#include <QMdiSubWindow>

#include <functional>

class RichTextBox;

// A document window: one rich-text control that fills the window, 100 twips
// from each edge. Its caption is the document's only name; the title shows
// the caption with a mark while the document has unsaved changes.
class frmDocument : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit frmDocument(QWidget* parent = nullptr);

    QString Caption() const;
    void SetCaption(const QString& caption);
    // The caption of the untitled window numbered `number`: "Document 1".
    static QString NumberedCaption(qint32 number);
    // Whether the caption names no file: it begins with exactly the word
    // the numbered windows are named with ("Document" in English).
    bool IsUntitled() const;

    RichTextBox* rtfText() const;
    // The control with the focus in this window: always rtfText.
    RichTextBox* ActiveControl() const;

    // Inner area, in twips.
    double ScaleWidth() const;
    double ScaleHeight() const;

    void Form_Load();
    void Form_Resize();

    // Asked each time the window is about to close, by whatever route (its
    // close button, Ctrl+W, Ctrl+F4, a command); false keeps it open.
    void SetCloseQuestion(std::function<bool()> mayClose);
    // Closes the window without the question: its changes were saved or let
    // go already.
    void CloseWithoutQuestion();
    // Makes this the active window of its area.
    void Activate();

signals:
    // The window is closing for good, and its text goes with it.
    void Closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* clientArea_;
    RichTextBox* rtfText_;
    QString caption_;
    std::function<bool()> mayClose_;
    bool answered_ = false;
};
