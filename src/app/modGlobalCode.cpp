#include "app/modGlobalCode.h"

#include "app/frmMain.h"

void modGlobalCode::Main() {
    MainForm = new frmMain;
    MainForm->setAttribute(Qt::WA_DeleteOnClose);
    MainForm->Show();
}
