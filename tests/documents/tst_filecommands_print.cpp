// Print and Page Setup on a real main window, printing to PDF through the
// dialog's one printer, and the flags they leave for the file dialogs.

#include "FileSession.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTextCharFormat>

using Kind = ScriptedAnswerer::Kind;

namespace {

// Flags the Print dialog is expected to show when there is no selection; the tests compare each
// shown dialog's flags against this value.
constexpr int kPrintAll = CommonDialog::cdlPDReturnDC | CommonDialog::cdlPDNoPageNums;
// The same flags plus the selection flag, which the tests expect when a selection exists or the
// user leaves the selection range in place.
constexpr int kPrintSelection = kPrintAll | CommonDialog::cdlPDSelection;

const QString kHeading = QStringLiteral("Quarterly Heading");
const QString kBody = QStringLiteral("alpha line\nbravo SELECTED words\ncharlie end");
// This phrase is part of the second line of kBody, so it can be found and selected in the prepared
// document.
const QString kSelected = QStringLiteral("SELECTED words");

// Fills the active document with a bold first line over plain body text,
// selects `selection` unless it is empty, and points the dialog's printer at
// a PDF file, whose path it returns.
QString prepareToPrint(FileSession& session, const QString& selection) {
    // Dereferenced without a check, so the session must already have an active document.
    RichTextBox& text = *session.ActiveText();
    text.clear();
    QTextCursor cursor = text.textCursor();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(kHeading, bold);
    // Starts a new paragraph so that the heading is a line of its own.
    cursor.insertBlock();
    // The body is given an explicitly empty format so that it does not carry on the bold used for
    // the heading.
    cursor.insertText(kBody, QTextCharFormat());
    if (!selection.isEmpty()) {
        // find() only searches forward from the cursor, so the cursor goes to the start first;
        // when the text is found, the match becomes the selection.
        text.moveCursor(QTextCursor::Start);
        if (!text.find(selection)) qWarning("The text to select is not in the document");
    }
    QString pdf = session.Path("%dir%/out.pdf");
    // Because the file name ends in .pdf, QPrinter writes PDF output to it, and no physical
    // printer is involved.
    session.window->dlgCommonDialog().hDC()->setOutputFileName(pdf);
    return pdf;
}

QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A timeout after 30 seconds or a non-zero exit code gives a marker string instead of the
    // output, so a later comparison fails and shows the tool and its error.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, process.errorString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Words as printed, in order; layout, line breaks and the number at the foot
// of the page aside.
QString printedWords(const QString& pdf) {
    // Removes trailing whitespace and digits, for example "charlie end\n\n1\n\f" becomes "charlie
    // end", so the page number is not part of the words.
    static const QRegularExpression pageNumber(QStringLiteral("\\s+\\d+\\s*$"));
    // The "-" argument makes pdftotext write to stdout, and simplified() collapses line breaks and
    // runs of spaces into single spaces.
    return runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).remove(pageNumber).simplified();
}

}  // namespace

// Each slot builds a new FileSession, so the dialog answers and shown dialogs recorded in one test
// never reach another.
class tst_FileCommandsPrint : public QObject {
    Q_OBJECT

private slots:
    void printsSelectionOrWholeText_data();
    void printsSelectionOrWholeText();
    void cancelPrintsNothing();
    void printerErrorEndsThePrintQuietly();
    void fileDialogsSeeFlagsLeftByPrint_data();
    void fileDialogsSeeFlagsLeftByPrint();
    void pageSetupChoiceCarriesIntoPrint();
};

void tst_FileCommandsPrint::printsSelectionOrWholeText_data() {
    QTest::addColumn<bool>("withSelection");
    QTest::addColumn<bool>("fromToolbar");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<bool>("boldPrinted");
    // This gives "Quarterly Heading alpha line bravo SELECTED words charlie end", which is the
    // heading and body joined by single spaces.
    const QString whole = (kHeading + QLatin1Char(' ') + kBody).simplified();
    QTest::newRow("whole text") << false << false << kPrintAll << whole << true;
    // Only the selected words are printed, and the bold heading is outside the selection, so no
    // bold font is expected.
    QTest::newRow("selection") << true << false << kPrintSelection << kSelected << false;
    QTest::newRow("whole text, toolbar") << false << true << kPrintAll << whole << true;
}

void tst_FileCommandsPrint::printsSelectionOrWholeText() {
    QFETCH(bool, withSelection);
    QFETCH(bool, fromToolbar);
    QFETCH(int, flags);
    QFETCH(QString, printed);
    QFETCH(bool, boldPrinted);
    FileSession session;
    const QString pdf = prepareToPrint(session, withSelection ? kSelected : QString());
    // One scripted answer for one printer dialog; the cancel test uses false for its answer, so
    // true here confirms the dialog.
    session.user.printers = {true};

    if (fromToolbar)
        session.window->tbToolBar_ButtonClick(QStringLiteral("Print"));
    else
        MenuItem(*session.window, "mnuFilePrint").trigger();

    QCOMPARE(session.user.shows.size(), size_t(1));
    const ScriptedAnswerer::Show& shown = session.user.shows[0];
    QCOMPARE(shown.kind, Kind::Printer);
    QCOMPARE(shown.title, QStringLiteral("Print"));
    // The dialog is expected to be shown with cancelError set, so that a cancel is reported as an
    // error instead of passing silently.
    QCOMPARE(shown.cancelError, true);
    QCOMPARE(shown.flags, flags);
    QCOMPARE(shown.printRange, withSelection ? QPrinter::Selection : QPrinter::AllPages);
    QVERIFY(QFileInfo::exists(pdf));
    QCOMPARE(printedWords(pdf), printed);
    // The heading's bold face reaches the page along with its words.
    const QString fonts = runTool(QStringLiteral("pdffonts"), {pdf});
    // pdffonts lists the font names embedded in the PDF; a name containing "Bold" should appear
    // exactly when the heading was printed.
    QVERIFY2(fonts.contains(QLatin1String("Bold")) == boldPrinted, qPrintable(fonts));
    // No message box is expected on this path.
    QCOMPARE(session.messages.requests.size(), 0);
}

void tst_FileCommandsPrint::cancelPrintsNothing() {
    FileSession session;
    const QString pdf = prepareToPrint(session, QString());
    session.user.printers = {false};

    MenuItem(*session.window, "mnuFilePrint").trigger();

    QCOMPARE(session.user.shows.size(), size_t(1));
    // After a cancel no output file is written.
    QVERIFY(!QFileInfo::exists(pdf));
    QCOMPARE(session.messages.requests.size(), 0);
}

// Print skips a step that fails without a word, and a printer that fails is
// such a step: nothing is printed, no message shows, the document stays.
void tst_FileCommandsPrint::printerErrorEndsThePrintQuietly() {
    FileSession session;
    prepareToPrint(session, QString());
    // The "missing" directory is not created, so the printer cannot open this output file.
    const QString unwritable = session.Path("%dir%/missing/out.pdf");
    session.window->dlgCommonDialog().hDC()->setOutputFileName(unwritable);
    const QString before = session.ActiveText()->Text();
    session.user.printers = {true};

    MenuItem(*session.window, "mnuFilePrint").trigger();

    QCOMPARE(session.user.shows.size(), size_t(1));
    // The failure is recorded in the printer's state, even though no message is shown to the user.
    QCOMPARE(session.window->dlgCommonDialog().hDC()->printerState(), QPrinter::Error);
    QVERIFY(!QFileInfo::exists(unwritable));
    QCOMPARE(session.messages.requests.size(), 0);
    // The document text is compared with its earlier copy to check that the failed print left it
    // unchanged.
    QCOMPARE(session.ActiveText()->Text(), before);
}

void tst_FileCommandsPrint::fileDialogsSeeFlagsLeftByPrint_data() {
    QTest::addColumn<bool>("withSelection");
    QTest::addColumn<bool>("userPicksAllPages");
    QTest::addColumn<QString>("next");
    QTest::addColumn<int>("flagsSeen");
    QTest::newRow("no selection, Open") << false << false << "Open" << kPrintAll;
    QTest::newRow("selection, Open") << true << false << "Open" << kPrintSelection;
    QTest::newRow("selection, Save") << true << false << "Save" << kPrintSelection;
    QTest::newRow("selection, Save As") << true << false << "Save As" << kPrintSelection;
    QTest::newRow("selection, Page Setup") << true << false << "Page Setup" << kPrintSelection;
    // The printer dialog reports the range the user settled on.
    QTest::newRow("selection, user picks all, Save As") << true << true << "Save As" << kPrintAll;
}

void tst_FileCommandsPrint::fileDialogsSeeFlagsLeftByPrint() {
    QFETCH(bool, withSelection);
    QFETCH(bool, userPicksAllPages);
    QFETCH(QString, next);
    QFETCH(int, flagsSeen);
    FileSession session;
    prepareToPrint(session, withSelection ? kSelected : QString());
    // Answers for the dialogs in the order they appear: Page Setup and Print are confirmed, and
    // the last answer declines.
    session.user.printers = {true, true, false};
    if (userPicksAllPages)
        session.user.userAtPrinter = [](QPrinter& printer) { printer.setPrintRange(QPrinter::AllPages); };
    // Before any Print the dialogs run with the initial flags.
    session.window->mnuFilePageSetup_Click();
    session.window->mnuFilePrint_Click();

    // Runs the command named by the row, which opens its dialog third, after Page Setup and Print.
    session.Choose(next);

    QCOMPARE(session.ShownTitles(), (QStringList{"Page Setup", "Print", next}));
    // Page Setup runs before any Print, so it still sees zero flags.
    QCOMPARE(session.user.shows[0].flags, 0);
    QCOMPARE(session.user.shows[2].flags, flagsSeen);
    // The flags stay on the shared dialog object, which is why the next dialog sees the flags that
    // Print left behind.
    QCOMPARE(session.window->dlgCommonDialog().Flags(), flagsSeen);
}

void tst_FileCommandsPrint::pageSetupChoiceCarriesIntoPrint() {
    FileSession session;
    const QString pdf = prepareToPrint(session, QString());
    session.user.printers = {true, true};
    // In Page Setup the user turns the page; in Print they just press OK.
    session.user.userAtPrinter = [&](QPrinter& printer) {
        if (session.user.shows.back().title == QLatin1String("Page Setup"))
            printer.setPageOrientation(QPageLayout::Landscape);
    };

    MenuItem(*session.window, "mnuFilePageSetup").trigger();
    // Page Setup only changes the printer settings and produces no output.
    QVERIFY(!QFileInfo::exists(pdf));
    MenuItem(*session.window, "mnuFilePrint").trigger();

    QCOMPARE(session.ShownTitles(), (QStringList{"Page Setup", "Print"}));
    QCOMPARE(printedWords(pdf), (kHeading + QLatin1Char(' ') + kBody).simplified());
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"))
            .match(runTool(QStringLiteral("pdfinfo"), {pdf}));
    QVERIFY(size.hasMatch());
    // A width greater than the height shows that the landscape orientation chosen in Page Setup
    // was still set on the shared printer when Print ran.
    QVERIFY2(size.captured(1).toDouble() > size.captured(2).toDouble(), qPrintable(size.captured(0)));
}

// Generates the main() function, which creates the application object and runs every private slot
// as a test.
QTEST_MAIN(tst_FileCommandsPrint)
#include "tst_filecommands_print.moc"
