#include "documents/FileCommands.h"

#include "documents/IgnoringFailure.h"
#include "documents/PlainTextSaveQuestion.h"
#include "documents/Workspace.h"
#include "documents/frmDocument.h"
#include "platform/CommonDialog.h"
#include "platform/FileError.h"
#include "platform/MessageBox.h"
#include "platform/RichTextBox.h"

#include <QCoreApplication>
#include <QPointer>

#include <functional>

namespace {

const QString kTextFilesFilter = QStringLiteral("Text Files (*.txt)|*.txt");
const QString kAllFilesFilter = QStringLiteral("All Files (*.*)|*.*");

// The active document's control, asked for afresh at every step.
RichTextBox* activeText(Workspace& workspace) {
    frmDocument* document = workspace.ActiveForm();
    return document ? document->rtfText() : nullptr;
}

// Asks for a file name through the shared dialog. Only the title, the cancel
// behaviour and the filter are set; everything else stays as it was left.
// An empty result is a cancel.
QString promptForFile(Workspace& workspace, const QString& title, const QString& filter,
                      void (CommonDialog::*show)()) {
    CommonDialog& dialog = workspace.dlgCommonDialog();
    dialog.SetDialogTitle(title);
    dialog.SetCancelError(false);
    dialog.SetFilter(filter);
    (dialog.*show)();
    return dialog.FileName();
}

QString reasonOf(const std::exception& error) {
    if (const auto* fileError = dynamic_cast<const FileError*>(&error)) return fileError->reason();
    return QString::fromLocal8Bit(error.what());
}

// Runs a load or a write. A failure ends the command with a message naming
// the file and the reason; the program carries on.
bool reportingFailure(const QString& action, const QString& path, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        MessageBox::Plain(QStringLiteral("Could not %1 \"%2\": %3").arg(action, path, reasonOf(error)));
        return false;
    }
}

// Whether the active document may be written to the path: a document read
// from plain text that would lose something asks first.
bool maySave(Workspace& workspace, const QString& path) {
    const RichTextBox* text = activeText(workspace);
    return !text || PlainTextSaveQuestion::Confirm(*text, path);
}

void writeActiveDocument(Workspace& workspace, const QString& path) {
    reportingFailure(QStringLiteral("save"), path, [&] {
        if (RichTextBox* text = activeText(workspace)) text->SaveFile(path);
    });
}

void saveActiveDocument(Workspace& workspace, const QString& path) {
    if (maySave(workspace, path)) writeActiveDocument(workspace, path);
}

// Files are opened one at a time; while one loads, another Open is refused.
bool refusedWhileOpening() {
    if (!RichTextBox::IsAnyLoading()) return false;
    MessageBox::Plain(QCoreApplication::translate(
        "FileCommands",
        "Another file is still being opened. Wait until it is open, or press Escape in its window "
        "to stop it."));
    return true;
}

// Loads the file into the window and names the window after it. The program
// goes on while the file loads, so anything may happen meanwhile: the window
// that asked for the file is named, not whichever is active by then, and
// only if it is still there.
void loadInto(frmDocument* window, const QString& path) {
    const QPointer<frmDocument> document(window);
    bool loaded = false;
    reportingFailure(QStringLiteral("open"), path, [&] {
        if (document) loaded = document->rtfText()->LoadFile(path);
    });
    if (loaded && document) document->SetCaption(path);
}

}  // namespace

namespace FileCommands {

void Open(Workspace& workspace) {
    if (refusedWhileOpening()) return;
    if (!workspace.ActiveForm()) workspace.CreateDocumentWindow();
    const QString path =
        promptForFile(workspace, QStringLiteral("Open"), kTextFilesFilter, &CommonDialog::ShowOpen);
    if (path.isEmpty()) return;
    // The caption names the file only once its content is in the window.
    loadInto(workspace.ActiveForm(), path);
}

void Close(Workspace&) { MessageBox::Plain(QStringLiteral("Add 'mnuFileClose_Click' code.")); }

void Save(Workspace& workspace) {
    frmDocument* document = workspace.ActiveForm();
    if (!document) return;
    const QString caption = document->Caption();
    // An untitled window is saved under a chosen name but keeps its caption,
    // so the next Save asks again.
    if (caption.startsWith(QLatin1String("Document"), Qt::CaseSensitive)) {
        const QString path =
            promptForFile(workspace, QStringLiteral("Save"), kTextFilesFilter, &CommonDialog::ShowSave);
        if (!path.isEmpty()) saveActiveDocument(workspace, path);
        return;
    }
    saveActiveDocument(workspace, caption);
}

void SaveAs(Workspace& workspace) {
    if (!workspace.ActiveForm()) return;
    const QString path =
        promptForFile(workspace, QStringLiteral("Save As"), kAllFilesFilter, &CommonDialog::ShowSave);
    if (path.isEmpty() || !maySave(workspace, path)) return;
    // The caption takes the new name before the write, so it shows the new
    // name even when the write fails.
    if (frmDocument* document = workspace.ActiveForm()) document->SetCaption(path);
    writeActiveDocument(workspace, path);
}

void PageSetup(Workspace& workspace) {
    CommonDialog& dialog = workspace.dlgCommonDialog();
    dialog.SetDialogTitle(QStringLiteral("Page Setup"));
    dialog.SetCancelError(true);
    IgnoringFailure([&] { dialog.ShowPrinter(); });
}

void Print(Workspace& workspace) {
    if (!workspace.ActiveForm()) return;
    CommonDialog& dialog = workspace.dlgCommonDialog();
    dialog.SetDialogTitle(QStringLiteral("Print"));
    dialog.SetCancelError(true);
    dialog.SetFlags(CommonDialog::cdlPDReturnDC | CommonDialog::cdlPDNoPageNums);
    IgnoringFailure([&] {
        if (RichTextBox* text = activeText(workspace); text && text->SelLength() != 0)
            dialog.SetFlags(dialog.Flags() | CommonDialog::cdlPDSelection);
    });
    try {
        dialog.ShowPrinter();
    } catch (const CommonDialog::Cancelled&) {
        return;
    } catch (const std::exception&) {}
    IgnoringFailure([&] {
        if (RichTextBox* text = activeText(workspace)) text->SelPrint(dialog.hDC());
    });
}

void Exit(Workspace& workspace) { workspace.Unload(); }

}  // namespace FileCommands
