#pragma once

#include <QCoreApplication>

class Workspace;
class frmDocument;

// Closing documents without losing their changes. Before a document with
// unsaved changes goes, the user is asked "Save changes to NAME?": Save runs
// the document's Save, Don't Save lets the changes go, Cancel keeps the
// document as it is.
class DocumentClosing {
    Q_DECLARE_TR_FUNCTIONS(DocumentClosing)

public:
    // Makes every later close of the document window ask first.
    static void Guard(Workspace& workspace, frmDocument& document);

    // Whether the document's changes may be thrown away: true when it has
    // none, or once the user saved them or let them go; false when the user
    // cancelled or the save did not happen.
    static bool MayDiscard(Workspace& workspace, frmDocument& document);

    // Asks about each changed document in turn, then closes every document.
    // A Cancel, or a save that does not happen, stops it before anything
    // closes; the result says whether everything closed.
    static bool CloseAll(Workspace& workspace);
};
