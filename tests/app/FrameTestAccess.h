#pragma once

#include "app/frmMain.h"

#include <QMdiArea>

// What tests reach inside the main window and its users do not: the area
// the document windows live in, and the running number of document windows.
class FrameTestAccess {
public:
    static QMdiArea& MdiArea(const frmMain& window) { return *window.mdiArea_; }
    // Starts the running number at `count`, near its limit for example.
    static void PresetDocumentCount(frmMain& window, qint32 count) { window.documentCount_ = count; }
};
