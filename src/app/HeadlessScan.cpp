#include "app/HeadlessScan.h"

#include <fcntl.h>
#include <unistd.h>
#include <QFile>
#include <QGuiApplication>

#include <cerrno>

namespace {

void IgnoreMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

// A standard stream the scan was started without keeps its descriptor:
// /dev/null, opened the other way round, holds the place, so that no file
// opened later takes it and reading or writing it fails as on a closed one.
void HoldClosedStandardStreams() {
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        // The lowest free descriptor is the one closed: those below are open.
        if (fcntl(stream, F_GETFD) == -1 && errno == EBADF)
            open("/dev/null", stream == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    }
}

}  // namespace

int HeadlessScan::Run(const BatchScan::Options& options, char* programPath) {
    HoldClosedStandardStreams();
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

    QFile input;
    QFile output;
    QFile errors;
    input.open(STDIN_FILENO, QIODevice::ReadOnly);
    output.open(STDOUT_FILENO, QIODevice::WriteOnly);
    errors.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return BatchScan::Run(options, input, output, errors);
}
