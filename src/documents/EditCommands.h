#pragma once

#include <QCoreApplication>

class Workspace;

// The Edit menu commands. The clipboard holds the selection as plain text,
// which other programs paste, and as RTF, which keeps its formatting here.
class EditCommands {
    Q_DECLARE_TR_FUNCTIONS(EditCommands)

public:
    static void Cut(Workspace& workspace);
    static void Copy(Workspace& workspace);
    static void Paste(Workspace& workspace);
    // Offers to paste the clipboard as formatted text or as plain text.
    static void PasteSpecial(Workspace& workspace);
};
