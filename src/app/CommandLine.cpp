/*
 * Turns the argument list into one CommandLine value: an action, the files and three flags, or a
 * text to print. Parse declares the options on a QCommandLineParser and then decides in a fixed
 * order: a parse error is refused, then help, then version, then --scan with its files; otherwise
 * --count and --lf are refused, and every file is made absolute for the windows. Refused and
 * Printing build the results that end the program, and HelpText supplies the help's usage lines.
 */
#include "app/CommandLine.h"

#include "AppInfo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

namespace {

const QString kProgram = QStringLiteral("trawlex");

// The text holds two newline-ended lines: the program's name with the reason, then the pointer to
// --help.
CommandLine Refused(const QString& reason) {
    CommandLine command;
    command.action = CommandLine::Action::Refuse;
    command.text = QStringLiteral("%1: %2\n").arg(kProgram, reason) +
                   CommandLine::tr("Try '%1 --help' for more information.\n").arg(kProgram);
    return command;
}

CommandLine Printing(CommandLine::Action action, const QString& text) {
    CommandLine command;
    command.action = action;
    command.text = text;
    return command;
}

// Qt's usage line names no program when there is no application object yet;
// ours names it and shows both ways of calling it.
QString HelpText(const QCommandLineParser& parser) {
    // section(u'\n', 1) keeps everything after the first newline, which drops Qt's own usage line
    // and keeps the description and the option list.
    const QString options = parser.helpText().section(u'\n', 1);
    return CommandLine::tr(
               "Usage: %1 [--new-instance] [FILE...]\n"
               "       %1 --scan [--count] [--lf] FILE...\n")
               .arg(kProgram) +
           options;
}

}  // namespace

CommandLine CommandLine::Parse(const QStringList& arguments, const QString& workingDirectory) {
    QCommandLineParser parser;
    // "-platform" is refused as one unknown option, not as eight letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        tr("Trawlex edits rich-text documents and lists the e-mail addresses they contain.\n"
           "It opens each FILE in a document window of its own; when Trawlex already runs\n"
           "on this display, that one opens them."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  tr("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     tr("Show the version and exit."));
    const QCommandLineOption newInstance(QStringLiteral("new-instance"),
                                         tr("Open the files in a new Trawlex even when one already runs."));
    const QCommandLineOption scan(
        QStringLiteral("scan"),
        tr("Print the e-mail addresses that File > Scan For Addresses lists for each FILE (- for standard "
           "input), one per line, without a window; with several files each line starts with the file's "
           "name and a colon. Exit status: 0 when an address was listed, 1 when none was, 2 when a file "
           "could not be read or is too long to scan."));
    const QCommandLineOption count(QStringLiteral("count"),
                                   tr("With --scan: print the number of \"@\" signs in each file instead."));
    const QCommandLineOption lf(QStringLiteral("lf"), tr("With --scan: end lines with LF instead of CR LF."));
    parser.addOptions({help, version, newInstance, scan, count, lf});
    parser.addPositionalArgument(QStringLiteral("FILE"), tr("A file to open or to scan."),
                                 QStringLiteral("[FILE...]"));

    // A parse error is checked before help, so "--help --bogus" is refused; help is checked before
    // version, so it wins when both are given.
    if (!parser.parse(arguments)) return Refused(parser.errorText());
    if (parser.isSet(help)) return Printing(Action::ShowHelp, HelpText(parser));
    if (parser.isSet(version))
        return Printing(Action::ShowVersion,
                        QStringLiteral("Trawlex %1\n").arg(QString::fromLatin1(AppInfo::ShownVersion)));

    CommandLine command;
    // The three flags are read before the action is chosen; only --scan uses --count and --lf, and
    // the other paths refuse them.
    command.newInstance = parser.isSet(newInstance);
    command.countOnly = parser.isSet(count);
    command.lfLineEnds = parser.isSet(lf);
    const QStringList files = parser.positionalArguments();
    // The scan's files stay as typed, so "-" still means standard input and each printed name
    // matches the argument.
    if (parser.isSet(scan)) {
        if (files.isEmpty()) return Refused(tr("--scan needs at least one FILE (- for standard input)."));
        command.action = Action::Scan;
        command.files = files;
        return command;
    }
    // For example, "--count a.rtf" is refused rather than opening a.rtf and ignoring the flag.
    if (command.countOnly || command.lfLineEnds) return Refused(tr("--count and --lf go with --scan."));
    const QDir directory(workingDirectory);
    // For example, with the working directory /home/u/docs, "../x.rtf" becomes /home/u/x.rtf.
    // Absolute arguments are only cleaned. With no files, the result is OpenWindows with an empty
    // list.
    for (const QString& file : files)
        command.files.append(QDir::cleanPath(directory.absoluteFilePath(file)));
    return command;
}
