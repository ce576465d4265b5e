// The command line: files to open (made absolute), the scan and its options,
// "--", help and version, and refusals with a clear message.

#include "app/CommandLine.h"

#include <QTest>

namespace {

// A fixed working directory, so relative names resolve to predictable absolute paths.
const QString kWorkingDirectory = QStringLiteral("/home/ann/letters");

// Prepends a program path as argument zero; the rows show that it never appears among the files.
CommandLine Parse(const QStringList& arguments) {
    return CommandLine::Parse(QStringList{QStringLiteral("/usr/bin/trawlex")} + arguments, kWorkingDirectory);
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void opensFiles_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("newInstance");

        QTest::newRow("none") << QStringList() << QStringList() << false;
        // Relative names are joined to the working directory; absolute ones pass through
        // unchanged.
        QTest::newRow("relative, in folders, absolute")
            << QStringList{"a.rtf", "old/b.txt", "/tmp/c.rtf"}
            << QStringList{"/home/ann/letters/a.rtf", "/home/ann/letters/old/b.txt", "/tmp/c.rtf"} << false;
        // "..", "." and doubled slashes are resolved: ../x.txt drops the working directory's last
        // folder.
        QTest::newRow("dots are resolved")
            << QStringList{"../x.txt", "./y.txt", "/tmp//z/../z.txt"}
            << QStringList{"/home/ann/x.txt", "/home/ann/letters/y.txt", "/tmp/z.txt"} << false;
        QTest::newRow("new instance")
            << QStringList{"--new-instance", "a.rtf"} << QStringList{"/home/ann/letters/a.rtf"} << true;
        // After "--", every argument is a file even when it looks like an option, and "-" is
        // joined to the working directory like any other name.
        QTest::newRow("options end at --")
            << QStringList{"--", "--scan", "-v", "-"}
            << QStringList{"/home/ann/letters/--scan", "/home/ann/letters/-v", "/home/ann/letters/-"}
            << false;
        // --new-instance is honoured wherever it stands among the files.
        QTest::newRow("new instance after a file")
            << QStringList{"a.rtf", "--new-instance"} << QStringList{"/home/ann/letters/a.rtf"} << true;
    }
    void opensFiles() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, files);
        QFETCH(bool, newInstance);
        const CommandLine command = Parse(arguments);
        QCOMPARE(command.action, CommandLine::Action::OpenWindows);
        QCOMPARE(command.files, files);
        QCOMPARE(command.newInstance, newInstance);
    }

    // Unlike files to open, scan files are kept exactly as typed, not made absolute.
    void scans_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("countOnly");
        QTest::addColumn<bool>("lfLineEnds");

        QTest::newRow("files as given") << QStringList{"--scan", "a.rtf", "../b.txt"}
                                        << QStringList{"a.rtf", "../b.txt"} << false << false;
        // "-" stands for standard input, and options may come before or after --scan.
        QTest::newRow("standard input, count, LF")
            << QStringList{"--count", "--scan", "-", "--lf"} << QStringList{"-"} << true << true;
        // "--" lets a file named like an option be scanned.
        QTest::newRow("a file named like an option")
            << QStringList{"--scan", "--", "--count"} << QStringList{"--count"} << false << false;
    }
    void scans() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, files);
        QFETCH(bool, countOnly);
        QFETCH(bool, lfLineEnds);
        const CommandLine command = Parse(arguments);
        QCOMPARE(command.action, CommandLine::Action::Scan);
        QCOMPARE(command.files, files);
        QCOMPARE(command.countOnly, countOnly);
        QCOMPARE(command.lfLineEnds, lfLineEnds);
    }

    // Help wins even after a file name and begins with two usage lines. It lists every option, but
    // not Qt's --help-all. -v and --version both give the name and version text ending in a
    // newline.
    void helpAndVersion() {
        for (const QString& option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
            const CommandLine help = Parse({QStringLiteral("a.rtf"), option});
            QCOMPARE(help.action, CommandLine::Action::ShowHelp);
            QVERIFY2(help.text.startsWith(QStringLiteral("Usage: trawlex [--new-instance] [FILE...]\n"
                                                         "       trawlex --scan [--count] [--lf] FILE...\n")),
                     qPrintable(help.text));
            for (const char* listed : {"--new-instance", "--scan", "--count", "--lf", "--version", "FILE"})
                QVERIFY2(help.text.contains(QLatin1String(listed)), listed);
            // Qt's own options are not read, so the help does not offer them.
            QVERIFY(!help.text.contains(QLatin1String("--help-all")));
        }
        for (const QString& option : {QStringLiteral("--version"), QStringLiteral("-v")}) {
            const CommandLine version = Parse({option});
            QCOMPARE(version.action, CommandLine::Action::ShowVersion);
            QCOMPARE(version.text, QStringLiteral("Trawlex 1.0.2\n"));
        }
    }

    // Unknown options are named without their leading dashes.
    void refuses_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");

        QTest::newRow("unknown long option")
            << QStringList{"--bogus", "a.rtf"} << QStringLiteral("Unknown option 'bogus'.");
        QTest::newRow("unknown short option") << QStringList{"-x"} << QStringLiteral("Unknown option 'x'.");
        // Qt's own options such as -platform are refused rather than passed on to Qt.
        QTest::newRow("Qt's own option")
            << QStringList{"-platform", "offscreen"} << QStringLiteral("Unknown option 'platform'.");
        // An unknown option is refused even when help is also asked for.
        QTest::newRow("unknown option even with help")
            << QStringList{"--help", "--bogus"} << QStringLiteral("Unknown option 'bogus'.");
        // Switches take no "=value" part.
        QTest::newRow("value for a switch")
            << QStringList{"--scan=yes", "a"} << QStringLiteral("Unexpected value after '--scan'.");
        // --count is an option, not a file, so the scan has no files.
        QTest::newRow("scan without files")
            << QStringList{"--scan", "--count"}
            << QStringLiteral("--scan needs at least one FILE (- for standard input).");
        QTest::newRow("count without scan")
            << QStringList{"--count", "a.rtf"} << QStringLiteral("--count and --lf go with --scan.");
        QTest::newRow("LF without scan")
            << QStringList{"--lf"} << QStringLiteral("--count and --lf go with --scan.");
    }
    // The reason sits between a fixed "trawlex: " prefix and a line pointing to --help.
    void refuses() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        const CommandLine command = Parse(arguments);
        QCOMPARE(command.action, CommandLine::Action::Refuse);
        QCOMPARE(command.text,
                 QStringLiteral("trawlex: %1\nTry 'trawlex --help' for more information.\n").arg(reason));
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
