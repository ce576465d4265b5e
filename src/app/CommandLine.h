#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// What the program is asked to do by its command line:
//
//   trawlex [--new-instance] [--] [FILE...]     each file in a document window
//   trawlex --scan [--count] [--lf] [--] FILE...  the scan's results, no window
//   trawlex --help | --version
class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    enum class Action { OpenWindows, Scan, ShowHelp, ShowVersion, Refuse };

    // Reads the arguments, the program's name first. The files to open are
    // made absolute against `workingDirectory`; the files to scan stay as
    // given, "-" standing for standard input.
    static CommandLine Parse(const QStringList& arguments, const QString& workingDirectory);

    Action action = Action::OpenWindows;
    QStringList files;
    bool newInstance = false;
    bool countOnly = false;
    bool lfLineEnds = false;
    // What to print: the help, the version, or why the arguments are refused
    // (for standard error, ending with a pointer to --help).
    QString text;
};
