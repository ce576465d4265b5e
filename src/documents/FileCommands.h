#pragma once

class QString;
class Workspace;

// The File menu commands that move a document between its window, files and
// printers, and the command that ends the program.
namespace FileCommands {
void Open(Workspace& workspace);
// Opens the file in a new document window, as Open opens a chosen file, with
// the same message when it cannot be read (the window then stays empty).
void OpenInNewWindow(Workspace& workspace, const QString& path);
void Close(Workspace& workspace);
void Save(Workspace& workspace);
void SaveAs(Workspace& workspace);
void PageSetup(Workspace& workspace);
void Print(Workspace& workspace);
void Exit(Workspace& workspace);
}  // namespace FileCommands
