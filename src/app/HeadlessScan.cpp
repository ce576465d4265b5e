#include "app/HeadlessScan.h"

#include "app/Translations.h"

#include <unistd.h>

#include <QFile>
#include <QGuiApplication>

namespace {

void IgnoreMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int HeadlessScan::Run(const BatchScan::Options& options, char* programPath) {
    // Reading RTF needs Qt's text document and fonts, hence a GUI application;
    // the offscreen platform gives them without a display, whatever
    // QT_QPA_PLATFORM says.
    char platformOption[] = "-platform";
    char platform[] = "offscreen";
    char* arguments[] = {programPath, platformOption, platform, nullptr};
    int argumentCount = 3;
    // While it starts, Qt remarks on the desktop session (a missing runtime
    // folder, for one); a scan has no session, and its standard error is for
    // the files it could not scan.
    const QtMessageHandler previous = qInstallMessageHandler(IgnoreMessage);
    const QGuiApplication application(argumentCount, arguments);
    qInstallMessageHandler(previous);
    Translations::Install();

    QFile input;
    QFile output;
    QFile errors;
    input.open(STDIN_FILENO, QIODevice::ReadOnly);
    output.open(STDOUT_FILENO, QIODevice::WriteOnly);
    errors.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return BatchScan::Run(options, input, output, errors);
}
