#pragma once

class Workspace;

// The Edit menu commands: the clipboard holds the selection's RTF as plain text.
namespace EditCommands {
void Cut(Workspace& workspace);
void Copy(Workspace& workspace);
void Paste(Workspace& workspace);
void PasteSpecial(Workspace& workspace);
}  // namespace EditCommands
