#include "about/frmAbout.h"

#include "platform/MessageBox.h"

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {}

// Not built yet: says so, naming its handler.
void frmAbout::ShowModal() { MessageBox::Plain(QStringLiteral("Add 'mnuHelpAbout_Click' code.")); }
