#pragma once

class QString;
class Workspace;
class frmDocument;

// The File menu commands that move a document between its window, files and
// printers, close it, and end the program.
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

// Save of one document, as File > Save does it for the active one. True once
// the document is written; false when the user cancelled or the write failed
// (the failure is reported).
bool SaveDocument(Workspace& workspace, frmDocument& document);
}  // namespace FileCommands
