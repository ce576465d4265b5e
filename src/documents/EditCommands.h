#pragma once

class Workspace;

// The Edit menu commands. The clipboard holds the selection as plain text,
// which other programs paste, and as RTF, which keeps its formatting here.
namespace EditCommands {
void Cut(Workspace& workspace);
void Copy(Workspace& workspace);
void Paste(Workspace& workspace);
// Offers to paste the clipboard as formatted text or as plain text.
void PasteSpecial(Workspace& workspace);
}  // namespace EditCommands
