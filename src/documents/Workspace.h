#pragma once

#include <QList>
#include <QString>

class CommonDialog;
class RichTextBox;
class frmDocument;

// What a command may ask of the main window. Commands keep no reference to a
// document: each time they ask for the active one.
class Workspace {
public:
    virtual ~Workspace() = default;

    // The active document window, or nullptr when none is open.
    virtual frmDocument* ActiveForm() const = 0;
    // The active document's rich-text control, or nullptr when no document
    // is open.
    RichTextBox* ActiveText() const;
    // Every open document window, oldest first.
    virtual QList<frmDocument*> Documents() const = 0;
    // Opens the next numbered document window and makes it the active one.
    // Throws std::overflow_error when the running count is exhausted.
    virtual void CreateDocumentWindow() = 0;

    // The status bar's first panel.
    virtual QString StatusText() const = 0;
    virtual void SetStatusText(const QString& text) = 0;

    // The one common dialog of the main window; its properties persist.
    virtual CommonDialog& dlgCommonDialog() = 0;

    // Closes the main window, as its title bar's close button does.
    virtual void Unload() = 0;
};
