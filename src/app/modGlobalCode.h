#pragma once

#include <QPointer>
#include <QStringList>

class frmMain;

// The program's start-up.
class modGlobalCode {
public:
    // Creates the one main window, keeps it in MainForm and shows it, with
    // the files in document windows of their own, then offers to restore what
    // programs that did not end normally kept. The window deletes itself when
    // it closes, which ends the program.
    static void Main(const QStringList& files = {});

    static inline QPointer<frmMain> MainForm;
};
