#include "documents/FileCommands.h"

#include "documents/DocumentClosing.h"
#include "documents/Workspace.h"
#include "documents/frmDocument.h"
#include "platform/CommonDialog.h"
#include "platform/Failure.h"
#include "platform/MessageBox.h"
#include "platform/RichTextBox.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <functional>

namespace {

QString textFilesFilter() { return FileCommands::tr("Text Files (*.txt)|*.txt"); }
QString allFilesFilter() { return FileCommands::tr("All Files (*.*)|*.*"); }
// Text files stay first, so the dialog opens on them; the files this program
// writes and every other file are one choice away.
QString openFilter() {
    return FileCommands::tr("Text Files (*.txt)|*.txt|Rich Text Format (*.rtf)|*.rtf|All Files (*)|*");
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

// Runs a load or a write. A failure ends the command with a plain message,
// the sentence `explain` makes of the reason; the program carries on.
bool reportingFailure(const std::function<void()>& step,
                      const std::function<QString(const QString&)>& explain) {
    return Failure::Report(
        step, [&](const std::exception& error) { return explain(Failure::Reason(error)); },
        MessageIcon::None);
}

// Escape, Return or closing the box keeps the file as it is.
bool mayReplace(const QString& path) {
    const QList<MessageButton> buttons{{FileCommands::tr("&Replace"), MessageButton::Role::Destructive},
                                       {FileCommands::tr("Cancel"), MessageButton::Role::Reject}};
    return MessageBox::Ask(FileCommands::tr("%1 already exists.\nDo you want to replace it?").arg(path),
                           MessageIcon::Warning, buttons, 1, 1) == 0;
}

// A name for a file to write, from the Save dialog: empty for a cancel, and
// for an existing file that the user chose not to replace. A folder is not
// asked about; writing onto it fails and says so.
QString promptForFileToWrite(Workspace& workspace, const QString& title, const QString& filter) {
    QString path = promptForFile(workspace, title, filter, &CommonDialog::ShowSave);
    const QFileInfo existing(path);
    if (path.isEmpty() || !existing.exists() || existing.isDir() || mayReplace(path)) return path;
    return QString();
}

// Writes the document; once written, it has no unsaved changes.
bool writeDocument(frmDocument& document, const QString& path) {
    const bool written =
        reportingFailure([&] { document.rtfText()->SaveFile(path); },
                         [&](const QString& reason) {
                             return FileCommands::tr("Could not save \"%1\": %2").arg(path, reason);
                         });
    if (written) document.rtfText()->SetModified(false);
    return written;
}

// Loads the file into the active document, as Open does with the path
// chosen. The caption names the file only once its content is in the window.
void loadIntoActiveDocument(Workspace& workspace, const QString& path) {
    const bool loaded = reportingFailure(
        [&] {
            if (RichTextBox* text = workspace.ActiveText()) text->LoadFile(path);
        },
        [&](const QString& reason) {
            return FileCommands::tr("Could not open \"%1\": %2").arg(path, reason);
        });
    frmDocument* document = workspace.ActiveForm();
    if (loaded && document) {
        document->rtfText()->SetModified(false);
        document->SetCaption(path);
    }
}

}  // namespace

void FileCommands::Open(Workspace& workspace) {
    if (!workspace.ActiveForm()) workspace.CreateDocumentWindow();
    const QString path = promptForFile(workspace, tr("Open"), openFilter(), &CommonDialog::ShowOpen);
    if (path.isEmpty()) return;
    // The file's content takes the place of the window's, whose changes are
    // asked about first.
    if (frmDocument* document = workspace.ActiveForm();
        document && !DocumentClosing::MayDiscard(workspace, *document))
        return;
    loadIntoActiveDocument(workspace, path);
}

void FileCommands::OpenInNewWindow(Workspace& workspace, const QString& path) {
    workspace.CreateDocumentWindow();
    loadIntoActiveDocument(workspace, path);
}

// The window's own close asks about its changes.
void FileCommands::Close(Workspace& workspace) {
    if (frmDocument* document = workspace.ActiveForm()) document->close();
}

void FileCommands::Save(Workspace& workspace) {
    if (frmDocument* document = workspace.ActiveForm()) SaveDocument(workspace, *document);
}

bool FileCommands::SaveDocument(Workspace& workspace, frmDocument& document) {
    // An untitled window is saved under a chosen name but keeps its caption,
    // so the next Save asks again.
    if (document.IsUntitled()) {
        const QString path = promptForFileToWrite(workspace, tr("Save"), textFilesFilter());
        return !path.isEmpty() && writeDocument(document, path);
    }
    return writeDocument(document, document.Caption());
}

void FileCommands::SaveAs(Workspace& workspace) {
    if (!workspace.ActiveForm()) return;
    const QString path = promptForFileToWrite(workspace, tr("Save As"), allFilesFilter());
    frmDocument* document = workspace.ActiveForm();
    if (path.isEmpty() || !document) return;
    // The caption takes the new name before the write, so it shows the new
    // name even when the write fails.
    document->SetCaption(path);
    writeDocument(*document, path);
}

void FileCommands::PageSetup(Workspace& workspace) {
    CommonDialog& dialog = workspace.dlgCommonDialog();
    dialog.SetDialogTitle(tr("Page Setup"));
    dialog.SetCancelError(true);
    Failure::Ignore([&] { dialog.ShowPrinter(); });
}

void FileCommands::Print(Workspace& workspace) {
    if (!workspace.ActiveForm()) return;
    CommonDialog& dialog = workspace.dlgCommonDialog();
    dialog.SetDialogTitle(tr("Print"));
    dialog.SetCancelError(true);
    dialog.SetFlags(CommonDialog::cdlPDReturnDC | CommonDialog::cdlPDNoPageNums);
    Failure::Ignore([&] {
        if (RichTextBox* text = workspace.ActiveText(); text && text->SelLength() != 0)
            dialog.SetFlags(dialog.Flags() | CommonDialog::cdlPDSelection);
    });
    // A cancel is the user's answer, not a failure: it ends the command.
    bool cancelled = false;
    Failure::Ignore([&] {
        try {
            dialog.ShowPrinter();
        } catch (const CommonDialog::Cancelled&) {
            cancelled = true;
        }
    });
    if (cancelled) return;
    Failure::Ignore([&] {
        if (RichTextBox* text = workspace.ActiveText()) text->SelPrint(dialog.hDC());
    });
}

void FileCommands::Exit(Workspace& workspace) { workspace.Unload(); }
