/*
 * Creates the main window and keeps it in MainForm, then shows it and offers the recovery copies.
 */
#include "app/modGlobalCode.h"

#include "app/frmMain.h"
#include "documents/RecoveryOffer.h"

void modGlobalCode::Main(const QStringList& files) {
    MainForm = new frmMain;
    MainForm->setAttribute(Qt::WA_DeleteOnClose);
    MainForm->SetStartupFiles(files);
    MainForm->Show();
    RecoveryOffer::Offer(*MainForm, MainForm->Recovery());
}
