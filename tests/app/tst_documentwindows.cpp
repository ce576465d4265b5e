// Document windows: numbering, the running count's limit, the active
// document and the Window menu's list of open windows.

#include "FrameFixture.h"

#include "documents/frmDocument.h"
#include "platform/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>

#include <limits>
#include <stdexcept>

namespace {

// The entries the Window menu shows below its own items when it opens.
QList<QAction*> windowListEntries(frmMain& window) {
    // Emitting aboutToShow without showing the menu lets the Window menu build its window list as
    // it would on a real opening, so every call reads a fresh list.
    QMenu& menu = MenuItem<QMenu>(window, "mnuWindow");
    emit menu.aboutToShow();
    const QList<QAction*> actions = menu.actions();
    // The list begins right after mnuWindowArrangeIcons; were that item missing, indexOf would
    // give -1, ownItems 0, and the whole menu would come back.
    const qsizetype ownItems = actions.indexOf(&MenuItem(window, "mnuWindowArrangeIcons")) + 1;
    return actions.mid(ownItems);
}

}  // namespace

class DocumentWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function, so checks such as requests.size() == 1 count only that
    // test's messages and settings.
    void init() {
        store_.Clear();
        messages_.requests.clear();
    }

    void numbersAreNeverReused() {
        const auto window = ShowMainWindow();
        // ShowMainWindow already holds Document 1, so three triggers yield Documents 2, 3 and 4.
        for (int i = 0; i < 3; ++i)
            MenuItem(*window, "mnuFileNew").trigger();
        QCOMPARE(Captions(*window), (QStringList{"Document 1", "Document 2", "Document 3", "Document 4"}));
        QCOMPARE(window->ActiveForm()->Caption(), QStringLiteral("Document 4"));

        // Index 2 in creation order is Document 3; the close finishes later in the event loop,
        // hence the waiting QTRY_COMPARE.
        FrameTestAccess::MdiArea(*window).subWindowList(QMdiArea::CreationOrder).at(2)->close();
        QTRY_COMPARE(FrameTestAccess::MdiArea(*window).subWindowList().size(), 3);
        // The count keeps running, so the new window is Document 5, not the freed 3, and
        // DocumentCount reports 5 with only four windows open.
        window->mnuFileNew_Click();
        QCOMPARE(Captions(*window), (QStringList{"Document 1", "Document 2", "Document 4", "Document 5"}));
        QCOMPARE(window->DocumentCount(), 5);
    }

    void newWindowOpensAnEmptyDocumentWithTheNextNumber() {
        const auto window = ShowMainWindow();
        // Text typed in Document 1 shows that a new window starts empty rather than copying the
        // active document.
        window->ActiveForm()->rtfText()->SetText(QStringLiteral("kept where it was"));
        MenuItem(*window, "mnuWindowNewWindow").trigger();
        frmDocument* opened = window->ActiveForm();
        QCOMPARE(opened->Caption(), QStringLiteral("Document 2"));
        QCOMPARE(opened->rtfText()->Text(), QString());
        // Here focus is awaited, whereas after a direct CreateDocumentWindow call it is checked at
        // once.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(opened->rtfText()));
    }

    void theNewWindowIsActiveAndFocusedAtOnce() {
        const auto window = ShowMainWindow();
        window->CreateDocumentWindow();
        frmDocument* created = window->ActiveForm();
        QCOMPARE(created->Caption(), QStringLiteral("Document 2"));
        QVERIFY(created->isVisible());
        QCOMPARE(FrameTestAccess::MdiArea(*window).activeSubWindow(), created);
        // No wait: activation and focus must already hold when CreateDocumentWindow returns.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(created->rtfText()));
    }

    void noActiveDocumentOnceAllAreClosed() {
        const auto window = ShowMainWindow();
        FrameTestAccess::MdiArea(*window).closeAllSubWindows();
        QTRY_COMPARE(FrameTestAccess::MdiArea(*window).subWindowList().size(), 0);
        // With every sub-window closed, ActiveForm gives nullptr rather than a stale form.
        QCOMPARE(window->ActiveForm(), nullptr);
    }

    void theLastNumberIsUsableAndTheNextFailsBeforeAnyWindow() {
        const auto window = ShowMainWindow();
        constexpr qint32 last = std::numeric_limits<qint32>::max();
        // Presetting max - 1 makes the next number exactly max: 2147483646 + 1 = 2147483647.
        FrameTestAccess::PresetDocumentCount(*window, last - 1);
        window->CreateDocumentWindow();
        QCOMPARE(window->ActiveForm()->Caption(), QStringLiteral("Document 2147483647"));

        // One more would pass qint32's maximum; the throw comes before any window exists, so the
        // count stays at max, two windows remain and the active one is unchanged.
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, window->CreateDocumentWindow());
        QCOMPARE(window->DocumentCount(), last);
        QCOMPARE(FrameTestAccess::MdiArea(*window).subWindowList().size(), 2);
        QCOMPARE(window->ActiveForm()->Caption(), QStringLiteral("Document 2147483647"));
    }

    // From the menu the overflow is reported; from the toolbar it is
    // swallowed. Neither ends the program nor opens a window.
    void overflowFromTheMenuIsShownAndFromTheToolbarIgnored() {
        const auto window = ShowMainWindow();
        // With the count already at max, even the first New must fail.
        FrameTestAccess::PresetDocumentCount(*window, std::numeric_limits<qint32>::max());

        MenuItem(*window, "mnuFileNew").trigger();
        QCOMPARE(messages_.requests.size(), 1);
        QCOMPARE(messages_.requests[0].icon, MessageIcon::Critical);
        QCOMPARE(messages_.requests[0].text, NoMoreWindowNumbers());

        // The toolbar path adds no message and no window: still one request and one sub-window.
        window->tbToolBar_ButtonClick(QStringLiteral("New"));
        QCOMPARE(messages_.requests.size(), 1);
        QCOMPARE(FrameTestAccess::MdiArea(*window).subWindowList().size(), 1);
    }

    void windowListShowsCaptionsAndChecksTheActiveOne() {
        const auto window = ShowMainWindow();
        window->CreateDocumentWindow();
        window->ActiveForm()->SetCaption(QStringLiteral("RESULTS.txt"));
        window->CreateDocumentWindow();
        window->ActiveForm()->SetCaption(QStringLiteral("Fish & Chips.txt"));
        // The list names the documents; the mark of unsaved changes is the
        // title bar's.
        QTest::keyClicks(window->ActiveForm()->rtfText(), QStringLiteral("changed"));
        QVERIFY(window->ActiveForm()->isWindowModified());

        const QList<QAction*> entries = windowListEntries(*window);
        // One separator plus one entry for each of the three windows.
        QCOMPARE(entries.size(), 4);
        QVERIFY(entries[0]->isSeparator());
        QCOMPARE(entries[1]->text(), QStringLiteral("Document 1"));
        QCOMPARE(entries[2]->text(), QStringLiteral("RESULTS.txt"));
        // A single & in QAction text marks a mnemonic, so the list doubles it to show the caption
        // literally.
        QCOMPARE(entries[3]->text(), QStringLiteral("Fish && Chips.txt"));
        QVERIFY(!entries[1]->isChecked());
        QVERIFY(!entries[2]->isChecked());
        QVERIFY(entries[3]->isChecked());
    }

    void pickingFromTheWindowListActivatesThatWindow() {
        const auto window = ShowMainWindow();
        window->CreateDocumentWindow();
        window->CreateDocumentWindow();
        // Entry 0 is the separator, so entry 1 is Document 1.
        windowListEntries(*window)[1]->trigger();
        QCOMPARE(window->ActiveForm()->Caption(), QStringLiteral("Document 1"));

        // Rebuilt on every opening: the closed window is gone, the check moved.
        window->ActiveForm()->close();
        QTRY_COMPARE(FrameTestAccess::MdiArea(*window).subWindowList().size(), 2);
        const QList<QAction*> entries = windowListEntries(*window);
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[1]->text(), QStringLiteral("Document 2"));
        QCOMPARE(entries[2]->text(), QStringLiteral("Document 3"));
        // Adding the two bools counts the checked entries; exactly one must be checked.
        QCOMPARE(entries[1]->isChecked() + entries[2]->isChecked(), 1);
    }

    void windowListIsEmptyWithoutDocuments() {
        const auto window = ShowMainWindow();
        FrameTestAccess::MdiArea(*window).closeAllSubWindows();
        QTRY_COMPARE(FrameTestAccess::MdiArea(*window).subWindowList().size(), 0);
        // Without documents not even the separator is added.
        QVERIFY(windowListEntries(*window).isEmpty());
    }

    void closingTheMainWindowClosesEveryDocumentWithoutAQuestion() {
        const auto window = ShowMainWindow();
        // Unsaved text in Document 1 would normally prompt; the empty message record proves no
        // question was asked.
        window->ActiveForm()->rtfText()->SetText(QStringLiteral("unsaved"));
        window->CreateDocumentWindow();
        const QPointer<QMdiSubWindow> first = FrameTestAccess::MdiArea(*window).subWindowList().at(0);
        window->Unload();
        QVERIFY(!window->isVisible());
        // The QPointer turns null once the sub-window is deleted, which happens after Unload
        // returns, hence QTRY_VERIFY.
        QTRY_VERIFY(!first);
        QVERIFY(messages_.requests.isEmpty());
    }

private:
    // Cleared in init before each test function.
    IsolatedSettingsStore store_;
    RecordedMessages messages_;
};

// QTEST_MAIN runs every private slot in order; the moc include is needed because this Q_OBJECT
// class is defined in the .cpp file.
QTEST_MAIN(DocumentWindowsTest)
#include "tst_documentwindows.moc"
