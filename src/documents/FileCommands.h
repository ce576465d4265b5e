#pragma once

class Workspace;

// The File menu commands that move a document between its window, files and
// printers, and the command that ends the program.
class FileCommands {
public:
    static void Open(Workspace& workspace);
    static void Close(Workspace& workspace);
    static void Save(Workspace& workspace);
    static void SaveAs(Workspace& workspace);
    static void PageSetup(Workspace& workspace);
    static void Print(Workspace& workspace);
    static void Exit(Workspace& workspace);
};
