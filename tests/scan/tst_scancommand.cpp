// File > Scan For Addresses on a real main window: messages, status texts,
// the results window, and the document numbers it uses.

#include "../app/FrameFixture.h"
#include "ScanReferenceCases.h"

#include "documents/frmDocument.h"
#include "platform/RichTextBox.h"
#include "platform/StatusBar.h"
#include "scan/ScanForAddresses.h"

#include <QMdiArea>

namespace {

// The expected texts are compared exactly, so any change to the wording of the scan command's
// messages or status texts must be repeated here.
const QString kEmptyMessage = QStringLiteral("Please open a text file before scanning.");
const QString kNoneFoundMessage = QStringLiteral("There were no e-mail addresses found in the document");
const QString kChecking = QStringLiteral("Checking for possible e-mail addresses");
const QString kFinishedChecking = QStringLiteral("Finished checking for possible e-mail addresses");
const QString kCompiling = QStringLiteral("Compiling list of e-mail addresses");

// The real main window, with every status text change recorded in order.
class StatusRecorder : public Workspace {
public:
    // Holds only a reference to the frame, so the frame must outlive the recorder; each test keeps
    // the recorder on its stack while frame_ lives until cleanup.
    explicit StatusRecorder(frmMain& frame) : frame_(frame) {}

    frmDocument* ActiveForm() const override { return frame_.ActiveForm(); }
    QList<frmDocument*> Documents() const override { return frame_.Documents(); }
    void CreateDocumentWindow() override { frame_.CreateDocumentWindow(); }
    QString StatusText() const override { return frame_.StatusText(); }
    // Each text is appended before it is passed on, so changes keeps repeats and the full order,
    // while the frame itself shows only the latest text.
    void SetStatusText(const QString& text) override {
        changes.append(text);
        frame_.SetStatusText(text);
    }
    CommonDialog& dlgCommonDialog() override { return frame_.dlgCommonDialog(); }
    void Unload() override { frame_.Unload(); }

    // Public so that a test can compare the whole recorded sequence with its expected list in one
    // step.
    QStringList changes;

private:
    frmMain& frame_;
};

}  // namespace

class ScanCommandTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test and every data row. Clearing the settings and the recorded requests
    // lets counts such as messages_.requests.size() start from zero, and a new main window opens
    // with its first document.
    void init() {
        settings_.Clear();
        messages_.requests.clear();
        frame_ = ShowMainWindow();
    }
    // Destroying the window after each test lets the next init start again from "Document 1",
    // which every test expects.
    void cleanup() { frame_.reset(); }

    void scan_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("results");  // null: no results window

        // Every successful scan that finds addresses begins with these three statuses.
        const QStringList finished = {kChecking, kFinishedChecking, kCompiling};
        for (const ScanReferenceCase& reference : ScanReferenceCases()) {
            QStringList statuses;
            QString message;
            // Empty text gives only the message and no status change, so statuses stays empty and
            // the frame keeps its initial "Status" text (see the check on the final status). A
            // message left null means that no message box is expected.
            if (reference.text.isEmpty()) {
                message = kEmptyMessage;
            } else if (reference.count == 0) {
                // When nothing is found, the scan stops after checking and also shows a message.
                statuses = {kChecking, QStringLiteral("Scan Complete")};
                message = kNoneFoundMessage;
            } else {
                // For example, a count of 3 gives four statuses ending in "Finished - 3 addresses
                // found", and no message is expected.
                statuses = finished +
                           QStringList{QStringLiteral("Finished - %1 addresses found").arg(reference.count)};
            }
            QTest::newRow(reference.name) << reference.text << statuses << message << reference.results;
        }
    }
    void scan() {
        QFETCH(QString, text);
        QFETCH(QStringList, statuses);
        QFETCH(QString, message);
        QFETCH(QString, results);

        frmDocument* source = frame_->ActiveForm();
        source->rtfText()->SetText(text);
        StatusRecorder recorder(*frame_);
        // The scan is called directly with the recorder rather than through the menu, so that
        // every status text passes through SetStatusText and is recorded.
        ScanForAddresses(recorder);

        QCOMPARE(recorder.changes, statuses);
        QCOMPARE(frame_->StatusText(), statuses.isEmpty() ? QStringLiteral("Status") : statuses.last());
        // The check uses isNull rather than isEmpty: a null message means no request at all, while
        // a set one means exactly one.
        QCOMPARE(messages_.requests.size(), message.isNull() ? 0 : 1);
        if (!message.isNull()) {
            const MessageBoxRequest& shown = messages_.requests.first();
            QCOMPARE(shown.text, message);
            QCOMPARE(shown.icon, MessageIcon::Information);
            QCOMPARE(shown.caption, QStringLiteral("Trawlex"));
        }
        // Scanning must leave the source text unchanged.
        QCOMPARE(source->rtfText()->Text(), text);

        // A null results value means that no window may open and that no further document number
        // may be used.
        if (results.isNull()) {
            QCOMPARE(Captions(*frame_), QStringList{QStringLiteral("Document 1")});
            QCOMPARE(frame_->DocumentCount(), 1);
            return;
        }
        QCOMPARE(Captions(*frame_),
                 (QStringList{QStringLiteral("Document 1"), QStringLiteral("RESULTS.txt")}));
        QCOMPARE(frame_->DocumentCount(), 2);
        // The results window becomes the active form, so its text is read from there.
        frmDocument* window = frame_->ActiveForm();
        QCOMPARE(window->Caption(), QStringLiteral("RESULTS.txt"));
        QCOMPARE(window->ActiveControl()->Text(), results);
    }

    // The source has no final line break, but the results end every address with CRLF. The second
    // click scans the RESULTS.txt window that is active after the first click, and it must produce
    // the same three lines again.
    void resultsWindowScansToTheSameLines() {
        const QString lines = WithCrLf(QStringLiteral("a@example.com\nb@example.net\nc@example.org\n"));
        frame_->ActiveForm()->rtfText()->SetText(
            WithCrLf(QStringLiteral("a@example.com\nb@example.net\nc@example.org")));
        frame_->mnuFileScan_Click();
        frame_->mnuFileScan_Click();

        QCOMPARE(Captions(*frame_), (QStringList{QStringLiteral("Document 1"), QStringLiteral("RESULTS.txt"),
                                                 QStringLiteral("RESULTS.txt")}));
        QCOMPARE(frame_->ActiveForm()->rtfText()->Text(), lines);
    }

    // Each results window takes a number: the menu scan uses 2, the toolbar scan uses 3, so New
    // gets 4. Making the source active again first ensures the toolbar scan reads the original
    // text rather than the results.
    void eachScanUsesUpADocumentNumber() {
        frmDocument* source = frame_->ActiveForm();
        source->rtfText()->SetText(QStringLiteral("a@example.com"));
        frame_->mnuFileScan_Click();
        FrameTestAccess::MdiArea(*frame_).setActiveSubWindow(source);
        frame_->tbToolBar_ButtonClick(QStringLiteral("Scan"));
        frame_->mnuFileNew_Click();

        QCOMPARE(frame_->ActiveForm()->Caption(), QStringLiteral("Document 4"));
        QCOMPARE(Captions(*frame_).count(QStringLiteral("RESULTS.txt")), 2);
        QCOMPARE(messages_.requests.size(), 0);
    }

    // A scan of empty text opens nothing and takes no number, so New still gets 2.
    void emptyScanUsesNoNumber() {
        frame_->mnuFileScan_Click();
        frame_->mnuFileNew_Click();
        QCOMPARE(frame_->ActiveForm()->Caption(), QStringLiteral("Document 2"));
    }

    // DocumentCount stays at 1 although no window is open, so it counts the numbers used and not
    // the open windows.
    void noDocumentOpenAsksForText() {
        FrameTestAccess::MdiArea(*frame_).closeAllSubWindows();
        QVERIFY(frame_->ActiveForm() == nullptr);
        frame_->mnuFileScan_Click();

        QCOMPARE(messages_.requests.size(), 1);
        QCOMPARE(messages_.requests.first().text, kEmptyMessage);
        QCOMPARE(frame_->StatusText(), QStringLiteral("Status"));
        QVERIFY(frame_->ActiveForm() == nullptr);
        QCOMPARE(frame_->DocumentCount(), 1);
    }

    // The status text is still set while the bar is hidden. After the bar is shown again, it must
    // show the final text.
    void hiddenStatusBarKeepsTheText() {
        frame_->mnuViewStatusBar_Click();
        frame_->ActiveForm()->rtfText()->SetText(QStringLiteral("x@example.org"));
        frame_->mnuFileScan_Click();
        frame_->mnuViewStatusBar_Click();

        QVERIFY(frame_->sbStatusBar().isVisible());
        QCOMPARE(frame_->sbStatusBar().Text(), QStringLiteral("Finished - 1 addresses found"));
    }

    // Texts on both sides of each overflow limit of the extraction: the
    // program keeps running, opens nothing, uses no number, keeps the source,
    // and says why.
    void tooLongToScan_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("lastStatusBeforeFailure");

        // The 32,766 and 32,767 cases straddle the first limit. The longer text fails right after
        // "Checking…", before any list is compiled.
        QTest::newRow("32,766 characters") << QString(32766, QLatin1Char('x')) << false << QString();
        QTest::newRow("32,767 characters") << QString(32767, QLatin1Char('x')) << true << kChecking;
        // Only 32,766 characters long, yet a final "@" still fails at the checking stage.
        QTest::newRow("32,766 ending in @")
            << QString(32765, QLatin1Char('x')) + QLatin1Char('@') << true << kChecking;
        // Counting passes, but a later "@" stands too near the end for its window.
        QTest::newRow("32,766 all @") << QString(32766, QLatin1Char('@')) << true << kCompiling;
        // The same "@" passes once a few characters follow it, which shows that the limit depends
        // on the text after the "@".
        QTest::newRow("@ at 32,702 without suffix")
            << QString(32701, QLatin1Char('x')) + QLatin1Char('@') << true << kCompiling;
        QTest::newRow("@ at 32,702 with suffix")
            << QString(32701, QLatin1Char('x')) + QStringLiteral("@a.com") << false << QString();
        // One position later, even a suffix does not help, and the scan fails while compiling.
        QTest::newRow("@ at 32,703") << QString(32702, QLatin1Char('x')) + QStringLiteral("@example.com")
                                     << true << kCompiling;
        // A final "@" in a shorter text passes, marking the other side of the limit tested above.
        QTest::newRow("32,701 characters ending in @")
            << QString(32700, QLatin1Char('x')) + QLatin1Char('@') << false << QString();
    }
    void tooLongToScan() {
        QFETCH(QString, text);
        QFETCH(bool, fails);
        QFETCH(QString, lastStatusBeforeFailure);

        frmDocument* source = frame_->ActiveForm();
        source->rtfText()->SetText(text);
        StatusRecorder recorder(*frame_);
        ScanForAddresses(recorder);

        QCOMPARE(source->rtfText()->Text(), text);
        if (!fails) {
            QVERIFY(recorder.changes.last().startsWith(QStringLiteral("Finished - ")) ||
                    recorder.changes.last() == QStringLiteral("Scan Complete"));
            return;
        }
        QCOMPARE(frame_->DocumentCount(), 1);
        QCOMPARE(Captions(*frame_), QStringList{QStringLiteral("Document 1")});
        // The failure status is always last, so the entry before it shows which stage was reached.
        // This needs at least two recorded statuses.
        QCOMPARE(recorder.changes.at(recorder.changes.size() - 2), lastStatusBeforeFailure);
        QVERIFY(recorder.changes.last().contains(QStringLiteral("failed")));
        QCOMPARE(messages_.requests.size(), 1);
        const MessageBoxRequest& shown = messages_.requests.first();
        QVERIFY2(shown.text.contains(QStringLiteral("too long")), qPrintable(shown.text));
        // The limit must appear in the format of the current locale, for example "32,701" where
        // commas group digits.
        QVERIFY2(shown.text.contains(QLocale().toString(32701)), qPrintable(shown.text));
        QCOMPARE(shown.caption, QStringLiteral("Trawlex"));
    }

private:
    // Declared before frame_, so these are constructed before the window and destroyed after it.
    IsolatedSettingsStore settings_;
    RecordedMessages messages_;
    std::unique_ptr<frmMain> frame_;
};

// Creates the application and runs each private slot as a test. The .moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(ScanCommandTest)
#include "tst_scancommand.moc"
