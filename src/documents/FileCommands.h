#pragma once

class Workspace;

// The File menu commands that move a document between its window, files and
// printers, and the command that ends the program.
namespace FileCommands {
void Open(Workspace& workspace);
void Close(Workspace& workspace);
void Save(Workspace& workspace);
void SaveAs(Workspace& workspace);
void PageSetup(Workspace& workspace);
void Print(Workspace& workspace);
void Exit(Workspace& workspace);
}  // namespace FileCommands
