#include "AppInfo.h"
#include "app/CommandLine.h"
#include "app/HeadlessScan.h"
#include "app/SingleInstance.h"
#include "app/StandardStreams.h"
#include "app/Translations.h"
#include "app/frmMain.h"
#include "app/modGlobalCode.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

QStringList ArgumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void Print(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

// The command line says which application object the program needs; its
// help and errors are in the user's language, which takes one already.
CommandLine ReadCommandLine(int argc, char* argv[]) {
    int qtArgumentCount = 1;
    const QCoreApplication application(qtArgumentCount, argv);
    Translations::Install();
    return CommandLine::Parse(ArgumentsOf(argc, argv), QDir::currentPath());
}

}  // namespace

int main(int argc, char* argv[]) {
    // Qt keeps descriptors of its own from the first application object on.
    StandardStreams::HoldClosed();
    const CommandLine command = ReadCommandLine(argc, argv);
    switch (command.action) {
        case CommandLine::Action::ShowHelp:
        case CommandLine::Action::ShowVersion: Print(stdout, command.text); return 0;
        case CommandLine::Action::Refuse: Print(stderr, command.text); return 2;
        case CommandLine::Action::Scan:
            return HeadlessScan::Run({command.files, command.countOnly, command.lfLineEnds}, argv[0]);
        case CommandLine::Action::OpenWindows: break;
    }

    // The command line is read above; Qt reads none of it.
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);
    QApplication::setApplicationName(QString::fromUtf8(AppInfo::Title));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(AppInfo::DesktopFileName));
    Translations::Install();

    SingleInstance instance(SingleInstance::ServerPath());
    if (!command.newInstance && instance.HandOverOrListen(command.files)) return 0;
    modGlobalCode::Main(command.files);
    QObject::connect(&instance, &SingleInstance::FilesRequested, modGlobalCode::MainForm,
                     [](const QStringList& paths) {
                         modGlobalCode::MainForm->OpenFiles(paths);
                         modGlobalCode::MainForm->BringToFront();
                     });
    return QApplication::exec();
}
