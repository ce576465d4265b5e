// The menus, the toolbar and its dispatch, the status bar, the View toggles,
// and the menu shortcuts while a document has the focus.

#include "FrameFixture.h"

#include "documents/frmDocument.h"
#include "platform/CommonDialog.h"
#include "platform/RichTextBox.h"
#include "platform/StatusBar.h"
#include "platform/Toolbar.h"
#include "platform/Twips.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

#include <stdexcept>

namespace {

// One expected entry of the menu bar: object name, caption ("-" for a separator), shortcut text
// and checked state.
struct MenuItemRow {
    QString name;
    QString caption;
    QString shortcut;
    bool checked;
};

// The menu bar: each menu's name and caption, then its items
// ("-" a separator).
const QList<std::pair<MenuItemRow, QList<MenuItemRow>>> kMenuBar{
    {{"mnuFile", "&File", "", false},
     {{"mnuFileNew", "&New", "Ctrl+N", false},
      {"mnuFileOpen", "&Open...", "Ctrl+O", false},
      {"mnuFileClose", "&Close", "", false},
      {"mnuFileBar0", "-", "", false},
      {"mnuFileSave", "&Save", "", false},
      {"mnuFileSaveAs", "Save &As...", "", false},
      {"mnuFileBar1", "-", "", false},
      {"mnuFileScan", "Scan For Addresses", "", false},
      {"mnuFileBar2", "-", "", false},
      {"mnuFilePageSetup", "Page Set&up...", "", false},
      {"mnuFilePrint", "&Print...", "", false},
      {"mnuFileBar3", "-", "", false},
      {"mnuFileExit", "E&xit", "", false}}},
    {{"mnuEdit", "&Edit", "", false},
     {{"mnuEditCut", "Cu&t", "Ctrl+X", false},
      {"mnuEditCopy", "&Copy", "Ctrl+C", false},
      {"mnuEditPaste", "&Paste", "Ctrl+V", false},
      {"mnuEditPasteSpecial", "Paste &Special...", "", false}}},
    {{"mnuView", "&View", "", false},
     {{"mnuViewToolbar", "&Toolbar", "", true}, {"mnuViewStatusBar", "Status &Bar", "", true}}},
    {{"mnuWindow", "&Window", "", false},
     {{"mnuWindowNewWindow", "&New Window", "", false},
      {"mnuWindowBar0", "-", "", false},
      {"mnuWindowCascade", "&Cascade", "", false},
      {"mnuWindowTileHorizontal", "Tile &Horizontal", "", false},
      {"mnuWindowTileVertical", "Tile &Vertical", "", false},
      {"mnuWindowArrangeIcons", "&Arrange Icons", "", false}}},
    {{"mnuHelp", "&Help", "", false}, {{"mnuHelpAbout", "&About ", "", false}}},
};

// Stands in for the user at every file and printer dialog: notes which one
// was asked, then cancels it, or fails when told to.
class RecordingAnswerer : public CommonDialog::Answerer {
public:
    // asked_ refers to the bench's list, which must outlive the answerer.
    RecordingAnswerer(QStringList& asked, bool fail) : asked_(asked), fail_(fail) {}

    // Open and save dialogs both answer an empty file name, which means cancel.
    QString AnswerFile(const CommonDialog&, CommonDialog::FileDialogKind kind) override {
        return Answer(kind == CommonDialog::FileDialogKind::Open ? "open" : "save", QString());
    }
    bool AnswerPrinter(const CommonDialog&, QPrinter&) override { return Answer("printer", false); }

private:
    // The dialog is recorded before any throw, so a failing dialog still shows as asked.
    template <typename T>
    T Answer(const char* dialog, T cancel) {
        asked_.append(QString::fromLatin1(dialog));
        if (fail_) throw std::runtime_error("The dialog failed");
        return cancel;
    }

    QStringList& asked_;
    bool fail_;
};

// Everything a command can change that this test can see.
struct Outcome {
    QStringList captions;
    QString activeCaption;
    QString activeText;
    QString clipboard;
    QString status;
    QStringList messages;
    QStringList dialogs;

    // The defaulted comparison covers every field; it is used to tell whether a command changed
    // anything at all.
    bool operator==(const Outcome&) const = default;
};

// A main window whose Document 1 holds a line with an address, the address
// selected, and a clipboard holding other text.
class CommandBench {
public:
    explicit CommandBench(bool dialogsFail = false) : window_(ShowMainWindow()) {
        window_->dlgCommonDialog().SetAnswerer(std::make_unique<RecordingAnswerer>(dialogs_, dialogsFail));
        RichTextBox* text = window_->ActiveForm()->rtfText();
        text->SetText(QStringLiteral("write to a@b.com\r\nsecond line"));
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(9);
        cursor.setPosition(16, QTextCursor::KeepAnchor);
        text->setTextCursor(cursor);
        // The clipboard holds text other than the selection, so copy and paste each leave a
        // visible change.
        QApplication::clipboard()->setText(QStringLiteral("pasted text"));
    }

    frmMain& window() { return *window_; }

    // The active caption and text stay empty when no document is active.
    Outcome Observe() const {
        Outcome outcome;
        outcome.captions = Captions(*window_);
        if (const frmDocument* active = window_->ActiveForm()) {
            outcome.activeCaption = active->Caption();
            outcome.activeText = active->rtfText()->Text();
        }
        outcome.clipboard = QApplication::clipboard()->text();
        outcome.status = window_->StatusText();
        for (const MessageBoxRequest& request : messages_.requests)
            outcome.messages.append(request.text);
        outcome.dialogs = dialogs_;
        return outcome;
    }

private:
    // Declared before window_, so both are built before the window and destroyed after it; the
    // window's answerer holds a reference to dialogs_.
    RecordedMessages messages_;
    QStringList dialogs_;
    std::unique_ptr<frmMain> window_;
};

// The shown window already has one document, so two more make three. The size gives room to tile.
// The result is in creation order.
QList<QMdiSubWindow*> threeDocuments(frmMain& window) {
    window.resize(900, 700);
    window.CreateDocumentWindow();
    window.CreateDocumentWindow();
    return FrameTestAccess::MdiArea(window).subWindowList(QMdiArea::CreationOrder);
}

}  // namespace

class CommandSurfaceTest : public QObject {
    Q_OBJECT

private slots:
    // Clears stored settings so window placement saved by an earlier test does not carry into the
    // next.
    void init() { store_.Clear(); }

    // The whole bar must match kMenuBar in order. Every item starts enabled and visible, and only
    // the two View toggles start checked.
    void menuBarHoldsExactlyTheseMenusAndItems() {
        const frmMain window;
        const QList<QAction*> menus = window.menuBar()->actions();
        QCOMPARE(menus.size(), kMenuBar.size());
        for (qsizetype m = 0; m < menus.size(); ++m) {
            const auto& [menuRow, itemRows] = kMenuBar[m];
            QMenu* menu = menus[m]->menu();
            QCOMPARE(menu->objectName(), menuRow.name);
            QCOMPARE(menu->title(), menuRow.caption);
            const QList<QAction*> items = menu->actions();
            QCOMPARE(items.size(), itemRows.size());
            for (qsizetype i = 0; i < items.size(); ++i) {
                const MenuItemRow& row = itemRows[i];
                QCOMPARE(items[i]->objectName(), row.name);
                QCOMPARE(items[i]->isSeparator(), row.caption == "-");
                // Separators have no text to compare.
                if (!items[i]->isSeparator()) QCOMPARE(items[i]->text(), row.caption);
                QCOMPARE(items[i]->shortcut().toString(), row.shortcut);
                QCOMPARE(items[i]->isChecked(), row.checked);
                QVERIFY(items[i]->isEnabled());
                QVERIFY(items[i]->isVisible());
            }
        }
    }

    void theFiveMenuShortcutsWinWhileADocumentHasTheFocus_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("key");
        QTest::newRow("Ctrl+N") << "mnuFileNew" << int(Qt::Key_N);
        QTest::newRow("Ctrl+O") << "mnuFileOpen" << int(Qt::Key_O);
        QTest::newRow("Ctrl+X") << "mnuEditCut" << int(Qt::Key_X);
        QTest::newRow("Ctrl+C") << "mnuEditCopy" << int(Qt::Key_C);
        QTest::newRow("Ctrl+V") << "mnuEditPaste" << int(Qt::Key_V);
    }

    // The focus is waited for because window activation is asynchronous. The Ctrl key sent to the
    // editor must trigger the menu item exactly once, not be taken by the editor.
    void theFiveMenuShortcutsWinWhileADocumentHasTheFocus() {
        QFETCH(QString, item);
        QFETCH(int, key);
        CommandBench bench;
        RichTextBox* text = bench.window().ActiveForm()->rtfText();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text));
        QSignalSpy ran(&MenuItem(bench.window(), item), &QAction::triggered);
        QTest::keyClick(text, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(ran.size(), 1);
    }

    // Ctrl+A, which no menu item claims, is left to the editor and selects all its text.
    void theEditorKeepsItsOtherKeys() {
        CommandBench bench;
        RichTextBox* text = bench.window().ActiveForm()->rtfText();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text));
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(text->textCursor().selectedText().size(), text->toPlainText().size());
    }

    // findChildren searches the whole menu tree, so any extra shortcut anywhere fails this test.
    void onlyFiveMenuItemsHaveShortcuts() {
        const frmMain window;
        QStringList shortcuts;
        for (const QAction* item : window.menuBar()->findChildren<QAction*>()) {
            if (!item->shortcut().isEmpty()) shortcuts.append(item->shortcut().toString());
        }
        shortcuts.sort();
        QCOMPARE(shortcuts, (QStringList{"Ctrl+C", "Ctrl+N", "Ctrl+O", "Ctrl+V", "Ctrl+X"}));
    }

    // An empty key marks one of the three separators. Each button's data is its key, Button(key)
    // returns that same action, and the tool tip is the key except for Scan.
    void toolbarHasElevenPictureButtonsInOrder() {
        const frmMain window;
        const QList<QAction*> buttons = window.tbToolBar().actions();
        const QStringList keys{"New", "Open", "Save", "", "Print", "", "Cut", "Copy", "Paste", "", "Scan"};
        QCOMPARE(buttons.size(), keys.size());
        QCOMPARE(window.tbToolBar().toolButtonStyle(), Qt::ToolButtonIconOnly);
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons[i]->isSeparator(), keys[i].isEmpty());
            if (keys[i].isEmpty()) continue;
            QCOMPARE(buttons[i]->data().toString(), keys[i]);
            QCOMPARE(window.tbToolBar().Button(keys[i]), buttons[i]);
            const QString tip = keys[i] == "Scan" ? "Scan Document for e-mail address(es)" : keys[i];
            QCOMPARE(buttons[i]->toolTip(), tip);
            QVERIFY2(!buttons[i]->icon().isNull(), qPrintable(keys[i]));
            QVERIFY(buttons[i]->icon().availableSizes().contains(QSize(16, 16)));
        }
    }

    // Each shown picture is compared with its XPM: exactly the pixels drawn (192,192,192) must be
    // fully transparent. Each picture must contain some such grey, so the check is never empty.
    void toolbarPicturesAreTransparentWhereLightGrey() {
        const frmMain window;
        for (const QString key : {"New", "Open", "Save", "Print", "Cut", "Copy", "Paste", "Scan"}) {
            const QImage shown = window.imlToolbarIcons().Image(key).pixmap(16, 16).toImage();
            const QImage drawn(QStringLiteral(":/pictures/%1.xpm").arg(key));
            QCOMPARE(shown.size(), QSize(16, 16));
            bool anyGrey = false;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    const bool grey = drawn.pixelColor(x, y) == QColor(192, 192, 192);
                    anyGrey = anyGrey || grey;
                    QCOMPARE(shown.pixelColor(x, y).alpha() == 0, grey);
                }
            }
            QVERIFY2(anyGrey, qPrintable(key));
        }
    }

    // Each button runs the same command as its menu item: from a like start
    // both leave everything this test can see alike, and changed.
    void toolbarButtonRunsItsMenuCommand_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("item");
        QTest::newRow("New") << "New"
                             << "mnuFileNew";
        QTest::newRow("Open") << "Open"
                              << "mnuFileOpen";
        QTest::newRow("Save") << "Save"
                              << "mnuFileSave";
        QTest::newRow("Print") << "Print"
                               << "mnuFilePrint";
        QTest::newRow("Cut") << "Cut"
                             << "mnuEditCut";
        QTest::newRow("Copy") << "Copy"
                              << "mnuEditCopy";
        QTest::newRow("Paste") << "Paste"
                               << "mnuEditPaste";
        QTest::newRow("Scan") << "Scan"
                              << "mnuFileScan";
    }

    // Each path runs on its own fresh bench; the inner scope destroys the first window before the
    // second one is built. All fields except activeCaption are compared.
    void toolbarButtonRunsItsMenuCommand() {
        QFETCH(QString, key);
        QFETCH(QString, item);
        Outcome fromToolbar;
        Outcome before;
        {
            CommandBench bench;
            before = bench.Observe();
            bench.window().tbToolBar().Button(key)->trigger();
            fromToolbar = bench.Observe();
        }
        CommandBench bench;
        MenuItem(bench.window(), item).trigger();
        const Outcome fromMenu = bench.Observe();
        // The command must change something, so equal outcomes cannot come from two commands that
        // did nothing.
        QVERIFY(fromToolbar != before);
        QCOMPARE(fromToolbar.captions, fromMenu.captions);
        QCOMPARE(fromToolbar.activeText, fromMenu.activeText);
        QCOMPARE(fromToolbar.clipboard, fromMenu.clipboard);
        QCOMPARE(fromToolbar.status, fromMenu.status);
        QCOMPARE(fromToolbar.messages, fromMenu.messages);
        QCOMPARE(fromToolbar.dialogs, fromMenu.dialogs);
    }

    // Keys match exactly: a different case, added spaces, an empty key, an unknown name, or a
    // command without a button (Exit) all do nothing.
    void toolbarKeysMatchExactlyOrNotAtAll() {
        CommandBench bench;
        const Outcome before = bench.Observe();
        for (const QString key : {"new", "NEW", "New ", " Scan", "", "Bogus", "Exit"})
            bench.window().tbToolBar_ButtonClick(key);
        QCOMPARE(bench.Observe(), before);
    }

    // A failure inside a command started from the toolbar ends it without a
    // word; from the menu the same failure is shown, in a sentence.
    void toolbarSwallowsTheErrorsOfItsCommands() {
        // With failing dialogs, the Open dialog is recorded as asked, yet no message follows.
        CommandBench bench(true);
        bench.window().tbToolBar_ButtonClick(QStringLiteral("Open"));
        const Outcome afterToolbar = bench.Observe();
        QCOMPARE(afterToolbar.dialogs, QStringList{"open"});
        QCOMPARE(afterToolbar.messages, QStringList());

        // The same failure from the menu shows a message: a fixed sentence, then the exception's
        // text.
        MenuItem(bench.window(), "mnuFileOpen").trigger();
        QCOMPARE(bench.Observe().messages,
                 QStringList{"The command could not be finished: The dialog failed"});
    }

    // The direct handler and the menu action are both used. Unchecking hides the toolbar, and the
    // document area grows into the freed space once layout settles.
    void viewToolbarTogglesCheckAndVisibilityTogether() {
        const auto window = ShowMainWindow();
        const int areaHeight = FrameTestAccess::MdiArea(*window).height();
        window->mnuViewToolbar_Click();
        QVERIFY(!MenuItem(*window, "mnuViewToolbar").isChecked());
        QVERIFY(!window->tbToolBar().isVisible());
        QTRY_VERIFY(FrameTestAccess::MdiArea(*window).height() > areaHeight);
        MenuItem(*window, "mnuViewToolbar").trigger();
        QVERIFY(MenuItem(*window, "mnuViewToolbar").isChecked());
        QVERIFY(window->tbToolBar().isVisible());
        QTRY_COMPARE(FrameTestAccess::MdiArea(*window).height(), areaHeight);
    }

    // Status text set while the bar is hidden is kept and shown again with it.
    void viewStatusBarTogglesAndTheStatusTextSurvivesHiding() {
        const auto window = ShowMainWindow();
        const int areaHeight = FrameTestAccess::MdiArea(*window).height();
        MenuItem(*window, "mnuViewStatusBar").trigger();
        QVERIFY(!MenuItem(*window, "mnuViewStatusBar").isChecked());
        QVERIFY(!window->sbStatusBar().isVisible());
        QTRY_VERIFY(FrameTestAccess::MdiArea(*window).height() > areaHeight);

        window->SetStatusText(QStringLiteral("Finished - 3 addresses found"));
        window->mnuViewStatusBar_Click();
        QVERIFY(MenuItem(*window, "mnuViewStatusBar").isChecked());
        QVERIFY(window->sbStatusBar().isVisible());
        QCOMPARE(window->StatusText(), QStringLiteral("Finished - 3 addresses found"));
        QTRY_COMPARE(FrameTestAccess::MdiArea(*window).height(), areaHeight);
    }

    // The clock may pass a minute between reading the time and the bar's update, so either minute
    // is accepted. Every panel must be at least 1440 twips wide.
    void statusBarShowsStatusDateAndTimeInPanelsOfAtLeast1440Twips() {
        const auto window = ShowMainWindow();
        const QLocale locale;
        const QDateTime now = QDateTime::currentDateTime();
        const StatusBar& bar = window->sbStatusBar();
        QCOMPARE(bar.DateText(), locale.toString(now.date(), QLocale::ShortFormat));
        const QStringList times{locale.toString(now.time(), QLocale::ShortFormat),
                                locale.toString(now.time().addSecs(60), QLocale::ShortFormat)};
        QVERIFY2(times.contains(bar.TimeText()), qPrintable(bar.TimeText()));

        const QList<QLabel*> panels = bar.findChildren<QLabel*>();
        QCOMPARE(panels.size(), 3);
        for (const QLabel* panel : panels)
            QVERIFY(panel->width() >= Twips::ToPixels(1440));
    }

    // All 200 extra pixels go to the status panel.
    void statusPanelSpringsToTheFreeWidth() {
        const auto window = ShowMainWindow();
        const QLabel* status = window->sbStatusBar().findChild<QLabel*>(QStringLiteral("Status"));
        QVERIFY(status);
        const int narrow = status->width();
        window->resize(window->width() + 200, window->height());
        QTRY_COMPARE(status->width(), narrow + 200);
    }

    // The date and time panels are overwritten, and the bar must refresh them on its own.
    void dateAndTimePanelsKeepThemselvesCurrent() {
        const auto window = ShowMainWindow();
        for (QLabel* panel : window->sbStatusBar().findChildren<QLabel*>()) {
            if (panel->objectName() != "Status") panel->setText(QStringLiteral("stale"));
        }
        QTRY_VERIFY(window->sbStatusBar().DateText() != "stale" &&
                    window->sbStatusBar().TimeText() != "stale");
    }

    // Tile Horizontal stacks the windows one above another, each as wide as
    // the area; Tile Vertical sets them side by side, each as tall.
    void tilesFillTheAreaInBands_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("stacked");
        QTest::newRow("horizontal") << "mnuWindowTileHorizontal" << true;
        QTest::newRow("vertical") << "mnuWindowTileVertical" << false;
    }

    // The middle window is maximized first, to show tiling restores it. along() swaps x and y for
    // vertical tiling, so one loop checks both: each band starts at 0 across, spans the full
    // width, begins where the last ended, and together they fill the height.
    void tilesFillTheAreaInBands() {
        QFETCH(QString, item);
        QFETCH(bool, stacked);
        const auto window = ShowMainWindow();
        const QList<QMdiSubWindow*> documents = threeDocuments(*window);
        documents[1]->showMaximized();
        MenuItem(*window, item).trigger();

        // Read every rectangle along the bands' direction.
        const auto along = [stacked](const QRect& r) {
            return stacked ? r : QRect(r.y(), r.x(), r.height(), r.width());
        };
        const QRect area = along(FrameTestAccess::MdiArea(*window).viewport()->rect());
        int edge = 0;
        for (const QMdiSubWindow* document : documents) {
            QVERIFY(!document->isMaximized());
            const QRect band = along(document->geometry());
            QCOMPARE(band.x(), 0);
            QCOMPARE(band.width(), area.width());
            QCOMPARE(band.y(), edge);
            edge += band.height();
        }
        QCOMPARE(edge, area.height());
    }

    // The minimized window keeps its icon geometry, and the other two split the height: the first
    // gets area.height() / 2 from the top, the second starts there.
    void tilesLeaveMinimizedWindowsAlone() {
        const auto window = ShowMainWindow();
        const QList<QMdiSubWindow*> documents = threeDocuments(*window);
        documents[0]->showMinimized();
        const QRect icon = documents[0]->geometry();
        MenuItem(*window, "mnuWindowTileHorizontal").trigger();
        const QRect area = FrameTestAccess::MdiArea(*window).viewport()->rect();
        QCOMPARE(documents[0]->geometry(), icon);
        QCOMPARE(documents[1]->geometry(), QRect(0, 0, area.width(), area.height() / 2));
        QCOMPARE(documents[2]->y(), area.height() / 2);
    }

    // Tiling first moves the windows apart, so cascading must actually place them: equal sizes,
    // each further down and right, all inside the area.
    void cascadeOffsetsEachWindowDownAndRight() {
        const auto window = ShowMainWindow();
        const QList<QMdiSubWindow*> documents = threeDocuments(*window);
        MenuItem(*window, "mnuWindowTileVertical").trigger();
        MenuItem(*window, "mnuWindowCascade").trigger();
        const QRect area = FrameTestAccess::MdiArea(*window).viewport()->rect();
        for (qsizetype i = 1; i < documents.size(); ++i) {
            QVERIFY(documents[i]->x() > documents[i - 1]->x());
            QVERIFY(documents[i]->y() > documents[i - 1]->y());
            QCOMPARE(documents[i]->size(), documents[0]->size());
            QVERIFY(area.contains(documents[i]->geometry()));
        }
    }

    // The icons are first moved to scattered spots. Arranging lines them up along the bottom from
    // x = 0 in creation order, and leaves the open window untouched.
    void arrangeIconsLinesUpMinimizedWindowsAlongTheBottom() {
        const auto window = ShowMainWindow();
        const QList<QMdiSubWindow*> documents = threeDocuments(*window);
        documents[0]->showMinimized();
        documents[2]->showMinimized();
        documents[0]->move(120, 40);
        documents[2]->move(10, 90);
        const QRect open = documents[1]->geometry();

        MenuItem(*window, "mnuWindowArrangeIcons").trigger();
        const QRect area = FrameTestAccess::MdiArea(*window).viewport()->rect();
        QCOMPARE(documents[0]->geometry().bottom(), area.bottom());
        QCOMPARE(documents[2]->geometry().bottom(), area.bottom());
        QCOMPARE(documents[0]->x(), 0);
        QCOMPARE(documents[2]->x(), documents[0]->width());
        QCOMPARE(documents[1]->geometry(), open);
    }

    void arrangeIconsStartsANewRowAboveWhenTheBottomIsFull() {
        const auto window = ShowMainWindow();
        threeDocuments(*window);
        window->ActiveForm()->showMinimized();
        const QSize icon = window->ActiveForm()->size();
        const QRect area = FrameTestAccess::MdiArea(*window).viewport()->rect();
        // Example: an area 880 wide with icons 160 wide gives perRow 5, so six windows are made
        // and the sixth starts a second row at x = 0, one icon height above the bottom.
        const int perRow = area.width() / icon.width();
        // Creates perRow + 1 windows, so exactly one icon overflows the bottom row.
        while (FrameTestAccess::MdiArea(*window).subWindowList().size() <= perRow)
            window->CreateDocumentWindow();
        const QList<QMdiSubWindow*> documents =
            FrameTestAccess::MdiArea(*window).subWindowList(QMdiArea::CreationOrder);
        for (QMdiSubWindow* document : documents)
            document->showMinimized();

        window->Arrange(ArrangeCode::ArrangeIcons);
        QCOMPARE(documents[perRow - 1]->geometry().bottom(), area.bottom());
        QCOMPARE(documents[perRow - 1]->x(), (perRow - 1) * icon.width());
        QCOMPARE(documents[perRow]->x(), 0);
        QCOMPARE(documents[perRow]->geometry().bottom(), area.bottom() - icon.height());
    }

private:
    // A member, so the isolated store is in place before any window reads a setting.
    IsolatedSettingsStore store_;
};

QTEST_MAIN(CommandSurfaceTest)
#include "tst_commandsurface.moc"
