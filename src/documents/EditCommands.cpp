#include "documents/EditCommands.h"

#include "platform/MessageBox.h"

// Commands whose work is not built yet say so, naming their handler.
namespace EditCommands {
void Cut(Workspace&) { MessageBox::Plain(QStringLiteral("Add 'mnuEditCut_Click' code.")); }
void Copy(Workspace&) { MessageBox::Plain(QStringLiteral("Add 'mnuEditCopy_Click' code.")); }
void Paste(Workspace&) { MessageBox::Plain(QStringLiteral("Add 'mnuEditPaste_Click' code.")); }
void PasteSpecial(Workspace&) {
    MessageBox::Plain(QStringLiteral("Add 'mnuEditPasteSpecial_Click' code."));
}
}  // namespace EditCommands
