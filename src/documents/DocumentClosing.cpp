/*
 * Guard hooks a window's close to MayDiscard, which asks only about a modified document and sends
 * Save to FileCommands::SaveDocument. CloseAll asks about every document before closing any, so a
 * Cancel part way leaves every window open.
 */
#include "documents/DocumentClosing.h"

#include "documents/FileCommands.h"
#include "documents/Workspace.h"
#include "documents/frmDocument.h"
#include "platform/MessageBox.h"
#include "platform/RichTextBox.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

enum class SaveAnswer { Save, DontSave, Cancel };

// Return saves; Escape, or closing the box, cancels.
SaveAnswer askToSave(const frmDocument& document) {
    // The answer is the chosen button's index, which the cast maps onto SaveAnswer, so the buttons
    // must stay in the enum's order.
    const QList<MessageButton> buttons{{DocumentClosing::tr("&Save"), MessageButton::Role::Accept},
                                       {DocumentClosing::tr("Do&n't Save"), MessageButton::Role::Destructive},
                                       {DocumentClosing::tr("Cancel"), MessageButton::Role::Reject}};
    const int answer = MessageBox::Ask(DocumentClosing::tr("Save changes to %1?").arg(document.Caption()),
                                       MessageIcon::Warning, buttons, 0, 2);
    return static_cast<SaveAnswer>(answer);
}

}  // namespace

void DocumentClosing::Guard(Workspace& workspace, frmDocument& document) {
    document.SetCloseQuestion([&workspace, &document] { return MayDiscard(workspace, document); });
}

bool DocumentClosing::MayDiscard(Workspace& workspace, frmDocument& document) {
    if (!document.rtfText()->IsModified()) return true;
    // The user sees the document the question is about.
    document.Activate();
    switch (askToSave(document)) {
        case SaveAnswer::Save: return FileCommands::SaveDocument(workspace, document);
        case SaveAnswer::DontSave: return true;
        case SaveAnswer::Cancel: break;
    }
    return false;
}

bool DocumentClosing::CloseAll(Workspace& workspace) {
    // The windows are held by QPointer because one may be gone by the time a question ends; such a
    // window is skipped.
    QList<QPointer<frmDocument>> documents;
    for (frmDocument* document : workspace.Documents())
        documents.append(document);
    for (const QPointer<frmDocument>& document : documents) {
        if (document && !MayDiscard(workspace, *document)) return false;
    }
    // CloseWithoutQuestion keeps the Guard from asking a second time about documents already
    // answered.
    for (const QPointer<frmDocument>& document : documents) {
        if (document) document->CloseWithoutQuestion();
    }
    return true;
}
