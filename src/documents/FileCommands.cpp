#include "documents/FileCommands.h"

#include "documents/DocumentClosing.h"
#include "documents/PlainTextSaveQuestion.h"
#include "documents/Workspace.h"
#include "documents/frmDocument.h"
#include "platform/CommonDialog.h"
#include "platform/Failure.h"
#include "platform/MessageBox.h"
#include "platform/RichTextBox.h"
#include "platform/rtf/UnkeptContent.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>
#include <QTextDocument>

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

// Nothing is lost silently: when the document holds content that its file
// will not keep, the user says whether to save it anyway. Escape, Return or
// closing the box writes nothing.
bool mayLoseUnkeptContent(const frmDocument& document) {
    const QList<UnkeptContent::Kind> kinds = UnkeptContent::Of(*document.rtfText()->document());
    if (kinds.isEmpty()) return true;
    QStringList names;
    for (const UnkeptContent::Kind kind : kinds)
        names.append(UnkeptContent::Name(kind));
    const QList<MessageButton> buttons{{FileCommands::tr("&Save Anyway"), MessageButton::Role::Destructive},
                                       {FileCommands::tr("Cancel"), MessageButton::Role::Reject}};
    return MessageBox::Ask(FileCommands::tr("%1 holds content that saving cannot keep: %2.\nSave anyway?")
                               .arg(document.Caption(), names.join(FileCommands::tr(", "))),
                           MessageIcon::Warning, buttons, 1, 1) == 0;
}

// Whether the document may be written to the path: a document going back to
// its plain-text file asks about what plain text cannot hold, any other
// about what RTF cannot.
bool maySave(const frmDocument& document, const QString& path) {
    const RichTextBox& text = *document.rtfText();
    if (text.SavesAsPlainText(path)) return PlainTextSaveQuestion::Confirm(text, path);
    return mayLoseUnkeptContent(document);
}

// Writes the document; once written, it has no unsaved changes unless it was
// edited while being written. The program goes on during the write, so the
// window may be gone by its end; the file is written all the same.
bool writeDocument(frmDocument& document, const QString& path) {
    const QPointer<frmDocument> window(&document);
    return reportingFailure(
        [&] {
            if (window) window->rtfText()->SaveFile(path);
        },
        [&](const QString& reason) {
            return FileCommands::tr("Could not save \"%1\": %2").arg(path, reason);
        });
}

// Files are opened one at a time; while one loads, another Open is refused.
bool refusedWhileOpening() {
    if (!RichTextBox::IsAnyLoading()) return false;
    MessageBox::Plain(
        FileCommands::tr("Another file is still being opened. Wait until it is open, or press Escape in its "
                         "window to stop it."));
    return true;
}

// Loads the file into the window and names the window after it. The program
// goes on while the file loads, so anything may happen meanwhile: the window
// that asked for the file is named, not whichever is active by then, and
// only if it is still there. The caption names the file only once its
// content is in the window.
void loadInto(const QPointer<frmDocument>& document, const QString& path) {
    bool loaded = false;
    reportingFailure(
        [&] {
            if (document) loaded = document->rtfText()->LoadFile(path);
        },
        [&](const QString& reason) {
            return FileCommands::tr("Could not open \"%1\": %2").arg(path, reason);
        });
    if (loaded && document) document->SetCaption(path);
}

}  // namespace

void FileCommands::Open(Workspace& workspace) {
    if (refusedWhileOpening()) return;
    if (!workspace.ActiveForm()) workspace.CreateDocumentWindow();
    const QString path = promptForFile(workspace, tr("Open"), openFilter(), &CommonDialog::ShowOpen);
    if (path.isEmpty()) return;
    // The file's content takes the place of the window's, whose changes are
    // asked about first.
    const QPointer<frmDocument> document(workspace.ActiveForm());
    if (!document || !DocumentClosing::MayDiscard(workspace, *document)) return;
    loadInto(document, path);
}

void FileCommands::OpenInNewWindow(Workspace& workspace, const QString& path) {
    workspace.CreateDocumentWindow();
    loadInto(workspace.ActiveForm(), path);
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
        return !path.isEmpty() && maySave(document, path) && writeDocument(document, path);
    }
    const QString path = document.Caption();
    return maySave(document, path) && writeDocument(document, path);
}

void FileCommands::SaveAs(Workspace& workspace) {
    if (!workspace.ActiveForm()) return;
    const QString path = promptForFileToWrite(workspace, tr("Save As"), allFilesFilter());
    frmDocument* document = workspace.ActiveForm();
    if (path.isEmpty() || !document || !maySave(*document, path)) return;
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
