// Files opened from outside the menus: given at start-up (the first in
// Document 1), handed over by a later start, or dropped on the window. Each
// opens in a new document window through the same load and with the same
// messages as File > Open, and only while no dialog or message box is open.

#include "../platform/DropOnWidget.h"
#include "../platform/ScriptedAnswerer.h"
#include "FrameFixture.h"

#include "documents/frmDocument.h"
#include "platform/RichTextBox.h"
#include "platform/rtf/DocumentFile.h"

#include <QDialog>
#include "support/TestFiles.h"

#include <QFile>
#include <QTextDocument>

#include <limits>

namespace {

QString TextOf(const frmMain& window, qsizetype index) {
    const auto* document = qobject_cast<frmDocument*>(
        FrameTestAccess::MdiArea(window).subWindowList(QMdiArea::CreationOrder).at(index));
    return document->rtfText()->Text();
}

}  // namespace

class OpenFilesTest : public QObject {
    Q_OBJECT

private:
    IsolatedSettingsStore store_;
    RecordedMessages messages_;
    QTemporaryDir dir_;
    QString letter_;
    QString notes_;
    QString missing_;

    // The message File > Open shows for a file it cannot read.
    QString OpenCommandMessage(const QString& path) {
        const auto window = ShowMainWindow();
        ScriptedAnswerer::InstallOn(window->dlgCommonDialog()).files = {path};
        messages_.requests.clear();
        window->mnuFileOpen_Click();
        return messages_.requests.size() == 1 ? messages_.requests.first().text : QString();
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        letter_ = dir_.filePath(QStringLiteral("letter.rtf"));
        notes_ = dir_.filePath(QStringLiteral("notes.txt"));
        missing_ = dir_.filePath(QStringLiteral("missing.txt"));
        QVERIFY(WriteBytes(letter_, "{\\rtf1\\ansi Dear Ann,\\par write to {\\b a@example.com}\\par}"));
        QVERIFY(WriteBytes(notes_, "notes\r\nb@example.net"));
    }

    void init() {
        store_.Clear();
        messages_.requests.clear();
    }

    void startupFilesTakeThePlaceOfTheEmptyDocument() {
        const QString expectedMessage = OpenCommandMessage(missing_);
        QVERIFY(!expectedMessage.isEmpty());
        messages_.requests.clear();

        frmMain window;
        window.SetStartupFiles({letter_, missing_, notes_});
        window.Show();
        QTRY_COMPARE(FrameTestAccess::MdiArea(window).subWindowList().size(), 3);
        QCOMPARE(Captions(window), (QStringList{letter_, QStringLiteral("Document 2"), notes_}));
        QCOMPARE(TextOf(window, 0), QStringLiteral("Dear Ann,\r\nwrite to a@example.com"));
        QCOMPARE(TextOf(window, 1), QString());
        QCOMPARE(TextOf(window, 2), QStringLiteral("notes\r\nb@example.net"));
        QCOMPARE(window.ActiveForm()->Caption(), notes_);
        QCOMPARE(messages_.requests.size(), 1);
        QCOMPARE(messages_.requests.first().text, expectedMessage);

        window.mnuFileNew_Click();
        QCOMPARE(window.ActiveForm()->Caption(), QStringLiteral("Document 4"));
    }

    void laterFilesOpenInNewWindows() {
        const auto window = ShowMainWindow();
        window->ActiveForm()->rtfText()->SetText(QStringLiteral("typed"));
        window->OpenFiles({notes_, letter_});
        QTRY_COMPARE(Captions(*window), (QStringList{QStringLiteral("Document 1"), notes_, letter_}));
        QCOMPARE(TextOf(*window, 0), QStringLiteral("typed"));
        QCOMPARE(window->ActiveForm()->Caption(), letter_);
    }

    // A command waiting in a dialog asks for the active document afterwards;
    // a window opened meanwhile would take the place of its document.
    void filesWaitWhileADialogIsOpen() {
        const auto window = ShowMainWindow();
        QDialog dialog(window.get());
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QTRY_VERIFY(QApplication::activeModalWidget() == &dialog);
        window->OpenFiles({notes_});
        QTest::qWait(300);
        QCOMPARE(Captions(*window), QStringList{QStringLiteral("Document 1")});
        dialog.close();
        QTRY_COMPARE(Captions(*window), (QStringList{QStringLiteral("Document 1"), notes_}));
    }

    void failureToOpenAWindowIsShown() {
        const auto window = ShowMainWindow();
        FrameTestAccess::PresetDocumentCount(*window, std::numeric_limits<qint32>::max());
        window->OpenFiles({notes_, letter_});
        QTRY_COMPARE(messages_.requests.size(), 2);
        QCOMPARE(messages_.requests.first().icon, MessageIcon::Critical);
        QCOMPARE(messages_.requests.first().text, NoMoreWindowNumbers());
        QCOMPARE(Captions(*window), QStringList{QStringLiteral("Document 1")});
    }

    // Files dropped on the frame or on a document open in windows of their
    // own, taken as a copy; the document dropped on keeps its text.
    void droppedFilesOpen_data() {
        QTest::addColumn<bool>("onDocument");
        QTest::newRow("on the frame") << false;
        QTest::newRow("on a document") << true;
    }
    void droppedFilesOpen() {
        QFETCH(bool, onDocument);
        const auto window = ShowMainWindow();
        RichTextBox* text = window->ActiveForm()->rtfText();
        text->SetText(QStringLiteral("typed"));
        QMimeData data;
        SetFiles(data, {letter_, notes_});
        QWidget* target = onDocument ? text->viewport() : static_cast<QWidget*>(window.get());

        const DropOutcome outcome =
            DropOnWidget(target, data, Qt::CopyAction | Qt::MoveAction, Qt::ShiftModifier);
        QVERIFY(outcome.dropped);
        QCOMPARE(outcome.action, Qt::CopyAction);
        QTRY_COMPARE(Captions(*window), (QStringList{QStringLiteral("Document 1"), letter_, notes_}));
        QCOMPARE(TextOf(*window, 0), QStringLiteral("typed"));
        QCOMPARE(TextOf(*window, 2), QStringLiteral("notes\r\nb@example.net"));
    }

    void textDroppedOnTheFrameIsNotTaken() {
        const auto window = ShowMainWindow();
        QMimeData data;
        data.setText(QStringLiteral("some text"));
        QVERIFY(!DropOnWidget(window.get(), data, Qt::CopyAction).entered);
        QTest::qWait(50);
        QCOMPARE(Captions(*window), QStringList{QStringLiteral("Document 1")});
    }
};

QTEST_MAIN(OpenFilesTest)
#include "tst_openfiles.moc"
