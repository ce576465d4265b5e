#include "app/modGlobalCode.h"

#include "app/frmMain.h"
#include "documents/RecoveryOffer.h"

void modGlobalCode::Main() {
    MainForm = new frmMain;
    MainForm->setAttribute(Qt::WA_DeleteOnClose);
    MainForm->Show();
    RecoveryOffer::Offer(*MainForm, MainForm->Recovery());
}
