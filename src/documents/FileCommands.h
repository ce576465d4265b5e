#pragma once

#include <QCoreApplication>

class Workspace;
class frmDocument;

// The File menu commands that move a document between its window, files and
// printers, close it, and end the program.
class FileCommands {
    Q_DECLARE_TR_FUNCTIONS(FileCommands)

public:
    static void Open(Workspace& workspace);
    // Opens the file in a new document window, as Open opens a chosen file,
    // with the same message when it cannot be read (the window then stays
    // empty).
    static void OpenInNewWindow(Workspace& workspace, const QString& path);
    static void Close(Workspace& workspace);
    static void Save(Workspace& workspace);
    static void SaveAs(Workspace& workspace);
    static void PageSetup(Workspace& workspace);
    static void Print(Workspace& workspace);
    static void Exit(Workspace& workspace);

    // Save of one document, as File > Save does it for the active one. True
    // once the document is written; false when the user cancelled or the
    // write failed (the failure is reported).
    static bool SaveDocument(Workspace& workspace, frmDocument& document);
};
