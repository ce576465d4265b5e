#include "AppInfo.h"
#include "app/modGlobalCode.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(AppInfo::Title));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(AppInfo::DesktopFileName));
    modGlobalCode::Main();
    return QApplication::exec();
}
