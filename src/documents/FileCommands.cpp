#include "documents/FileCommands.h"

#include "platform/MessageBox.h"

// Commands whose work is not built yet say so, naming their handler.
namespace FileCommands {
void Open(Workspace&) { MessageBox::Plain(QStringLiteral("Add 'mnuFileOpen_Click' code.")); }
void Close(Workspace&) { MessageBox::Plain(QStringLiteral("Add 'mnuFileClose_Click' code.")); }
void Save(Workspace&) { MessageBox::Plain(QStringLiteral("Add 'mnuFileSave_Click' code.")); }
void SaveAs(Workspace&) { MessageBox::Plain(QStringLiteral("Add 'mnuFileSaveAs_Click' code.")); }
void PageSetup(Workspace&) { MessageBox::Plain(QStringLiteral("Add 'mnuFilePageSetup_Click' code.")); }
void Print(Workspace&) { MessageBox::Plain(QStringLiteral("Add 'mnuFilePrint_Click' code.")); }
void Exit(Workspace&) { MessageBox::Plain(QStringLiteral("Add 'mnuFileExit_Click' code.")); }
}  // namespace FileCommands
