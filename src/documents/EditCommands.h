#pragma once

class Workspace;

// The Edit menu commands: the clipboard holds the selection's RTF as plain text.
class EditCommands {
public:
    static void Cut(Workspace& workspace);
    static void Copy(Workspace& workspace);
    static void Paste(Workspace& workspace);
    static void PasteSpecial(Workspace& workspace);
};
