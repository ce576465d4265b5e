#include "documents/FileCommands.h"

#include "documents/IgnoringFailure.h"
#include "documents/Workspace.h"
#include "documents/frmDocument.h"
#include "platform/CommonDialog.h"
#include "platform/FileError.h"
#include "platform/MessageBox.h"
#include "platform/RichTextBox.h"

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

void saveActiveDocument(Workspace& workspace, const QString& path) {
    reportingFailure(QStringLiteral("save"), path, [&] {
        if (RichTextBox* text = activeText(workspace)) text->SaveFile(path);
    });
}

}  // namespace

void FileCommands::Open(Workspace& workspace) {
    if (!workspace.ActiveForm()) workspace.CreateDocumentWindow();
    const QString path =
        promptForFile(workspace, QStringLiteral("Open"), kTextFilesFilter, &CommonDialog::ShowOpen);
    if (path.isEmpty()) return;
    const bool loaded = reportingFailure(QStringLiteral("open"), path, [&] {
        if (RichTextBox* text = activeText(workspace)) text->LoadFile(path);
    });
    // The caption names the file only once its content is in the window.
    frmDocument* document = workspace.ActiveForm();
    if (loaded && document) document->SetCaption(path);
}

void FileCommands::Close(Workspace&) { MessageBox::Plain(QStringLiteral("Add 'mnuFileClose_Click' code.")); }

void FileCommands::Save(Workspace& workspace) {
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

void FileCommands::SaveAs(Workspace& workspace) {
    if (!workspace.ActiveForm()) return;
    const QString path =
        promptForFile(workspace, QStringLiteral("Save As"), kAllFilesFilter, &CommonDialog::ShowSave);
    if (path.isEmpty()) return;
    // The caption takes the new name before the write, so it shows the new
    // name even when the write fails.
    if (frmDocument* document = workspace.ActiveForm()) document->SetCaption(path);
    saveActiveDocument(workspace, path);
}

void FileCommands::PageSetup(Workspace& workspace) {
    CommonDialog& dialog = workspace.dlgCommonDialog();
    dialog.SetDialogTitle(QStringLiteral("Page Setup"));
    dialog.SetCancelError(true);
    IgnoringFailure([&] { dialog.ShowPrinter(); });
}

void FileCommands::Print(Workspace& workspace) {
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

void FileCommands::Exit(Workspace& workspace) { workspace.Unload(); }
