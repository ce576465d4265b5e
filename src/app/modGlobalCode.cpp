#include "app/modGlobalCode.h"

#include "app/frmMain.h"

void modGlobalCode::Main(const QStringList& files) {
    MainForm = new frmMain;
    MainForm->setAttribute(Qt::WA_DeleteOnClose);
    MainForm->SetStartupFiles(files);
    MainForm->Show();
}
