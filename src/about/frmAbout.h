#pragma once

#include "platform/Registry.h"

#include <QDialog>

// The About box: application title, version, company, description, and a
// button that starts the System Information program. Its controls carry
// their names as object names (picIcon, lblTitle, cmdOK, ...).
class frmAbout : public QDialog {
    Q_OBJECT
public:
    // Builds the box's controls and fills them (Form_Load). The System
    // Information program is looked up in the given registry.
    explicit frmAbout(Registry& registry, QWidget* parent = nullptr);

    // Builds a fresh About box, shows it modally with no owner, centred over
    // the active window (or the screen when there is none), and returns when
    // it has closed.
    static void ShowModal();

    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();

    // Starts the System Information program named in the registry, or says
    // that it is unavailable. Never fails towards its caller.
    void StartSysInfo();
    // Reads a text value into KeyVal and returns true; a missing key or
    // value empties KeyVal and returns false. A value of another type than
    // text or number leaves KeyVal as it was. Throws std::runtime_error when
    // the value fills the whole read buffer with no terminating NUL.
    bool GetKeyValue(Registry::Key KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                     QString& KeyVal);

private:
    bool startSysInfoProgram();

    Registry& registry_;
};
