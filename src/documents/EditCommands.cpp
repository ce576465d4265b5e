#include "documents/EditCommands.h"

#include "documents/IgnoringFailure.h"
#include "documents/Workspace.h"
#include "documents/frmDocument.h"
#include "platform/MessageBox.h"
#include "platform/RichTextBox.h"

#include <QClipboard>
#include <QGuiApplication>

#include <stdexcept>

// The clipboard carries plain text only: Copy and Cut put the selection's RTF
// markup there as text, and Paste hands whatever text is there to the
// control, which takes RTF as formatted text and anything else as it is.
// A step that fails is left out without a word and the command goes on.
namespace {

// The active document's control, asked for afresh at every step; a step on
// no document fails.
RichTextBox& activeText(Workspace& workspace) {
    frmDocument* document = workspace.ActiveForm();
    if (!document) throw std::runtime_error("No active document");
    return *document->rtfText();
}

void copySelection(Workspace& workspace) {
    IgnoringFailure([&] { QGuiApplication::clipboard()->setText(activeText(workspace).SelRTF()); });
}

}  // namespace

void EditCommands::Cut(Workspace& workspace) {
    copySelection(workspace);
    IgnoringFailure([&] { activeText(workspace).SetSelText(QString()); });
}

void EditCommands::Copy(Workspace& workspace) { copySelection(workspace); }

void EditCommands::Paste(Workspace& workspace) {
    IgnoringFailure([&] {
        const QString text = QGuiApplication::clipboard()->text();
        activeText(workspace).SetSelRTF(text);
    });
}

void EditCommands::PasteSpecial(Workspace&) {
    MessageBox::Plain(QStringLiteral("Add 'mnuEditPasteSpecial_Click' code."));
}
