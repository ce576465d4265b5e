#pragma once

#include <QMdiSubWindow>

class RichTextBox;

// A document window: one rich-text control that fills the window, 100 twips
// from each edge. Its caption is the document's only name.
class frmDocument : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit frmDocument(QWidget* parent = nullptr);

    QString Caption() const;
    void SetCaption(const QString& caption);

    RichTextBox* rtfText() const;
    // The control with the focus in this window: always rtfText.
    RichTextBox* ActiveControl() const;

    // Inner area, in twips.
    double ScaleWidth() const;
    double ScaleHeight() const;

    void Form_Load();
    void Form_Resize();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* clientArea_;
    RichTextBox* rtfText_;
};
