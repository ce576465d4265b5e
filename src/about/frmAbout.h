#pragma once

#include <QDialog>

// The About box: application title, version, company, description, and a
// button that starts the System Information program.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Builds a fresh About box, shows it modally with no owner, and returns
    // when it has closed.
    static void ShowModal();
};
