// Start-up, the start state of the main window, and its placement kept
// between runs in the settings store.

#include "FrameFixture.h"

#include "app/modGlobalCode.h"
#include "documents/frmDocument.h"
#include "platform/RichTextBox.h"
#include "platform/Settings.h"
#include "platform/StatusBar.h"
#include "platform/Toolbar.h"
#include "platform/Twips.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QScreen>

#include <cmath>

namespace {

// Windows sit on whole pixels, so a position in twips is exact to within
// half a pixel.
bool nearTwips(int pixels, double twips) {
    // Converts the window's whole-pixel value to twips and accepts any distance up to half of one
    // pixel's twips, so a stored twips value that falls between two pixels still matches the pixel
    // the window settled on.
    return std::abs(Twips::FromPixels(pixels) - twips) <= Twips::PerPixel() / 2;
}

// Gives the text the settings store is expected to hold for a pixel value: the pixel count
// converted to twips and formatted as a plain number.
QString twipsText(int pixels) { return QString::number(Twips::FromPixels(pixels)); }

struct Bounds {
    // All four fields are in twips and describe the outer frame, in the same order as
    // kPlacementKeys.
    double left, top, width, height;
};

// Checks frameGeometry(), frame included, because that is what the stored placement describes.
void verifyBounds(const QWidget& window, Bounds expected) {
    const QRect bounds = window.frameGeometry();
    // On failure the message shows the window's actual value in twips, for comparison with the
    // expected one.
    QVERIFY2(nearTwips(bounds.x(), expected.left), qPrintable(twipsText(bounds.x())));
    QVERIFY2(nearTwips(bounds.y(), expected.top), qPrintable(twipsText(bounds.y())));
    QVERIFY2(nearTwips(bounds.width(), expected.width), qPrintable(twipsText(bounds.width())));
    QVERIFY2(nearTwips(bounds.height(), expected.height), qPrintable(twipsText(bounds.height())));
}

// Places the window's outer bounds, frame included.
void setOuterBounds(QWidget& window, const QRect& bounds) {
    window.move(bounds.topLeft());
    // resize() sets the size without the frame, so the frame's extra width and height are taken
    // off first; a 600-pixel outer width with a frame adding 8 pixels gives a 592-pixel resize.
    window.resize(bounds.size() - (window.frameGeometry().size() - window.size()));
}

// The offscreen platform shifts a shown window that lies partly above or left
// of the screen; a created window that is not shown yet keeps exactly the
// bounds it was given.
std::unique_ptr<frmMain> loadWithoutShowing() {
    auto window = std::make_unique<frmMain>();
    // winId() creates the platform window without showing it, so the bounds MDIForm_Load then
    // applies are kept exactly, negative ones included.
    window->winId();
    window->MDIForm_Load();
    return window;
}

// Same order as the Bounds fields; the data-driven test picks a field by its index in this list.
const QStringList kPlacementKeys{"MainLeft", "MainTop", "MainWidth", "MainHeight"};

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    // Each test starts from an empty store, so a placement written by an earlier test's close
    // cannot change the next start.
    void init() { store_.Clear(); }

    void startsWithOneActiveFocusedDocument() {
        const auto window = ShowMainWindow();
        QCOMPARE(window->windowTitle(), QStringLiteral("Trawlex"));
        QCOMPARE(window->windowState(), Qt::WindowNoState);
        QCOMPARE(FrameTestAccess::MdiArea(*window).subWindowList().size(), 1);
        QCOMPARE(window->DocumentCount(), 1);
        frmDocument* document = window->ActiveForm();
        QVERIFY(document);
        QCOMPARE(document->Caption(), QStringLiteral("Document 1"));
        QVERIFY(document->isVisible());
        // Focus arrives through the event loop after showing, so the comparison is retried until
        // it holds or times out.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(document->rtfText()));
        QCOMPARE(document->ActiveControl(), document->rtfText());
    }

    void startsWithBothBarsShownAndChecked() {
        const auto window = ShowMainWindow();
        QVERIFY(window->tbToolBar().isVisible());
        QVERIFY(window->sbStatusBar().isVisible());
        QVERIFY(MenuItem(*window, "mnuViewToolbar").isChecked());
        QVERIFY(MenuItem(*window, "mnuViewStatusBar").isChecked());
        QCOMPARE(window->StatusText(), QStringLiteral("Status"));
        QCOMPARE(window->sbStatusBar().Text(), QStringLiteral("Status"));
    }

    void hasItsIconInBothSizes() {
        const frmMain window;
        const QList<QSize> sizes = window.windowIcon().availableSizes();
        QVERIFY(sizes.contains(QSize(32, 32)));
        QVERIFY(sizes.contains(QSize(16, 16)));
    }

    void emptyStoreGivesDefaultBoundsAndWritesNothing() {
        const auto window = ShowMainWindow();
        // These are the default bounds in twips when the store holds nothing; starting alone must
        // not write any placement key.
        verifyBounds(*window, {1000, 1000, 6500, 6500});
        for (const QString& key : kPlacementKeys)
            QCOMPARE(store_.Value(key), QStringLiteral("<missing>"));
    }

    void closingStoresBoundsAndNextStartRestoresThem() {
        {
            const auto window = ShowMainWindow();
            setOuterBounds(*window, QRect(150, 90, 600, 450));
            // Closing writes the placement; the block ends so the window is destroyed before the
            // store is read.
            window->close();
        }
        const QRect expected(150, 90, 600, 450);
        QCOMPARE(store_.Value("MainLeft"), twipsText(expected.x()));
        QCOMPARE(store_.Value("MainTop"), twipsText(expected.y()));
        QCOMPARE(store_.Value("MainWidth"), twipsText(expected.width()));
        QCOMPARE(store_.Value("MainHeight"), twipsText(expected.height()));

        const auto next = ShowMainWindow();
        // Exact pixel equality holds because each stored twips value came from a whole pixel
        // count.
        QCOMPARE(next->frameGeometry(), expected);
    }

    void positionsLeftOfAndAboveTheScreenAreStoredNegative() {
        QPoint reported;
        {
            const auto window = ShowMainWindow();
            window->move(-30, -20);
            // The shown window may be shifted by the platform, so the position it actually reports
            // is what gets compared, not the requested -30, -20.
            reported = window->frameGeometry().topLeft();
            QVERIFY(reported.x() < 0 && reported.y() < 0);
            window->close();
        }
        QCOMPARE(store_.Value("MainLeft"), twipsText(reported.x()));
        QCOMPARE(store_.Value("MainTop"), twipsText(reported.y()));
        QVERIFY(store_.Value("MainLeft").startsWith(u'-'));
        // Loaded without showing, since a shown window would be shifted back onto the screen.
        QCOMPARE(loadWithoutShowing()->frameGeometry().topLeft(), reported);
    }

    void closingMinimizedLeavesTheStoreAsItWas() {
        // Twips texts in the order of kPlacementKeys; a minimized close must leave them untouched.
        const QStringList stored{"1500", "2250", "7500", "6000"};
        for (int i = 0; i < kPlacementKeys.size(); ++i)
            store_.Set(kPlacementKeys[i], stored[i]);
        {
            const auto window = ShowMainWindow();
            window->move(300, 300);
            // The move to 300, 300 before minimizing must not reach the store either.
            window->showMinimized();
            QVERIFY(window->windowState() & Qt::WindowMinimized);
            window->close();
        }
        for (int i = 0; i < kPlacementKeys.size(); ++i)
            QCOMPARE(store_.Value(kPlacementKeys[i]), stored[i]);
    }

    void firstRunEndingMinimizedKeepsTheDefaultsForTheNext() {
        {
            const auto window = ShowMainWindow();
            window->showMinimized();
            window->close();
        }
        // A first run closed minimized leaves every key missing, so the next start still gets the
        // defaults.
        for (const QString& key : kPlacementKeys)
            QCOMPARE(store_.Value(key), QStringLiteral("<missing>"));
        const auto next = ShowMainWindow();
        verifyBounds(*next, {1000, 1000, 6500, 6500});
    }

    void closingMaximizedStoresTheMaximizedBoundsAndRestartsNormal() {
        QRect maximized;
        {
            const auto window = ShowMainWindow();
            window->showMaximized();
            QTRY_VERIFY(window->windowState() & Qt::WindowMaximized);
            // The maximized frame is only final once it fills the screen's available area, which
            // can take event-loop turns.
            QTRY_COMPARE(window->frameGeometry(), window->screen()->availableGeometry());
            maximized = window->frameGeometry();
            window->close();
        }
        QCOMPARE(store_.Value("MainWidth"), twipsText(maximized.width()));
        QCOMPARE(store_.Value("MainHeight"), twipsText(maximized.height()));

        const auto next = ShowMainWindow();
        // The stored size comes back as ordinary bounds; the maximized state itself is not
        // restored.
        QCOMPARE(next->windowState(), Qt::WindowNoState);
        QCOMPARE(next->frameGeometry(), maximized);
    }

    void onlyTheMissingWidthTakesItsDefault() {
        store_.Set("MainLeft", "1500");
        store_.Set("MainTop", "2250");
        store_.Set("MainHeight", "6000");
        const auto window = ShowMainWindow();
        // Stored left, top and height are used; only the width falls back to 6500.
        verifyBounds(*window, {1500, 2250, 6500, 6000});
    }

    // A value the window cannot take falls back to its own key's default;
    // the other keys keep their stored values.
    void unusableValueFallsBackToItsDefault_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");

        QTest::newRow("left not a number") << "MainLeft"
                                           << "abc" << 1000.0;
        QTest::newRow("left empty") << "MainLeft"
                                    << "" << 1000.0;
        QTest::newRow("left trailing junk") << "MainLeft"
                                            << "1500px" << 1000.0;
        // Text that parses to infinity, not-a-number, or a value above single precision's largest
        // (about 3.4e38) is refused like non-numeric text.
        QTest::newRow("top infinite") << "MainTop"
                                      << "inf" << 1000.0;
        QTest::newRow("top not a number value") << "MainTop"
                                                << "nan" << 1000.0;
        QTest::newRow("top beyond single precision") << "MainTop"
                                                     << "1e39" << 1000.0;
        // 1e30 fits in a float but no window can sit there, so the default applies as well.
        QTest::newRow("top beyond any window") << "MainTop"
                                               << "1e30" << 1000.0;
        QTest::newRow("width negative") << "MainWidth"
                                        << "-4500" << 6500.0;
        QTest::newRow("width zero") << "MainWidth"
                                    << "0" << 6500.0;
        // Widths and heights below the window's minimum, zero and negative ones included, take the
        // default size rather than being raised to the minimum.
        QTest::newRow("width below the minimum") << "MainWidth"
                                                 << "15" << 6500.0;
        QTest::newRow("width beyond any window") << "MainWidth"
                                                 << "1e12" << 6500.0;
        QTest::newRow("height not a number") << "MainHeight"
                                             << "tall" << 6500.0;
        QTest::newRow("height below the minimum") << "MainHeight"
                                                  << "30" << 6500.0;
        // Negative and fractional positions, and numbers surrounded by blanks, are read as they
        // are.
        QTest::newRow("left negative is fine") << "MainLeft"
                                               << "-120" << -120.0;
        QTest::newRow("top far above the screen is fine") << "MainTop"
                                                          << "-30000" << -30000.0;
        QTest::newRow("top with a fraction is fine") << "MainTop"
                                                     << "1234.5" << 1234.5;
        QTest::newRow("width with blanks is fine") << "MainWidth"
                                                   << " 9000 " << 9000.0;
    }

    void unusableValueFallsBackToItsDefault() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(double, expected);
        // Every key but the one under test holds a usable value, so only that key's field may
        // change.
        const QStringList stored{"1500", "2250", "7500", "6000"};
        for (int i = 0; i < kPlacementKeys.size(); ++i)
            store_.Set(kPlacementKeys[i], kPlacementKeys[i] == key ? text : stored[i]);

        const auto window = loadWithoutShowing();
        Bounds bounds{1500, 2250, 7500, 6000};
        double* const fields[] = {&bounds.left, &bounds.top, &bounds.width, &bounds.height};
        *fields[kPlacementKeys.indexOf(key)] = expected;
        verifyBounds(*window, bounds);
    }

    // A stored size beyond what the screens show together is cut to the
    // virtual desktop's size; stored positions stay as they are, however far
    // off the screen.
    void sizeIsLimitedToTheVirtualDesktop_data() {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<bool>("widthLimited");
        QTest::addColumn<bool>("heightLimited");
        QTest::newRow("both 1,500,000 twips") << "1500000"
                                              << "1500000" << true << true;
        QTest::newRow("width just past the desktop") << ""
                                                     << "6000" << true << false;
        QTest::newRow("height just past the desktop") << "7500"
                                                      << "" << false << true;
    }

    void sizeIsLimitedToTheVirtualDesktop() {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(bool, widthLimited);
        QFETCH(bool, heightLimited);
        // virtualSize() spans all screens together, which is the limit a stored size is cut to.
        const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
        // One pixel past the desktop, in twips, is the smallest stored size that must be cut.
        const auto pastTheDesktop = [](int pixels) { return twipsText(pixels + 1); };
        // Positions far left of and below the screen stay as stored; only the size is limited.
        store_.Set("MainLeft", "-30000");
        store_.Set("MainTop", "90000");
        store_.Set("MainWidth", width.isEmpty() ? pastTheDesktop(desktop.width()) : width);
        store_.Set("MainHeight", height.isEmpty() ? pastTheDesktop(desktop.height()) : height);

        const auto window = loadWithoutShowing();

        // A limited side equals the desktop's size in twips; the other keeps its stored 7500 or
        // 6000.
        verifyBounds(*window, {-30000, 90000, widthLimited ? Twips::FromPixels(desktop.width()) : 7500,
                               heightLimited ? Twips::FromPixels(desktop.height()) : 6000});
    }

    // A settings file Trawlex did not write (here one past the size limit)
    // is read as empty; closing keeps it as Trawlex.conf.bad and stores the
    // placement in a clean file.
    void foreignSettingsFileGivesDefaultsAndIsKeptAsBad() {
        QByteArray junk = "[Settings]\nMainLeft=3000\n";
        // Padding with kMaxStoreSize semicolons pushes the file past the store's size limit, so
        // its MainLeft=3000 must be ignored.
        junk.append(Settings::kMaxStoreSize, ';');
        QVERIFY(QDir().mkpath(QFileInfo(store_.FilePath()).path()));
        QVERIFY(WriteBytes(store_.FilePath(), junk));
        // The guard removes the .bad copy even when a check fails early, so later tests find no
        // leftover file.
        const auto removeCopy = qScopeGuard([&] { QFile::remove(store_.FilePath() + ".bad"); });

        {
            const auto window = ShowMainWindow();
            verifyBounds(*window, {1000, 1000, 6500, 6500});
            window->close();
        }

        QCOMPARE(ReadBytes(store_.FilePath() + ".bad"), junk);
        // The default of 1000 twips is stored as the whole-pixel window position turned back into
        // twips, not as 1000 itself.
        QCOMPARE(store_.Value("MainLeft"), twipsText(Twips::ToPixels(1000)));
        QCOMPARE(store_.Value("MainWidth"), twipsText(Twips::ToPixels(6500)));
        // The rewritten store holds only the placement, far smaller than the rejected file.
        QVERIFY(QFileInfo(store_.FilePath()).size() < 200);
    }

    void sizeIsNeverBelowTheWindowsMinimum() {
        frmMain window;
        // A minimum larger than the 6500-twips default size makes Show() raise the size to it.
        window.setMinimumSize(Twips::ToPixels(9000), Twips::ToPixels(8000));
        window.Show();
        QVERIFY(window.frameGeometry().width() >= Twips::ToPixels(9000));
        QVERIFY(window.frameGeometry().height() >= Twips::ToPixels(8000));
    }

    void aStoreThatCannotBeWrittenIsReportedOnClose() {
        // Messages recorded by earlier tests would otherwise be counted here.
        messages_.requests.clear();
        // A file where the store's folder belongs keeps the store from being written.
        const QString folder = QFileInfo(store_.FilePath()).path();
        QVERIFY(QDir(folder).removeRecursively());
        // A plain file with the folder's name keeps the store from creating its folder and file;
        // the guard deletes it afterwards.
        QVERIFY(WriteBytes(folder, "in the way"));
        const auto removeBlocker = qScopeGuard([&] { QFile::remove(folder); });

        ShowMainWindow()->close();

        // Exactly one critical message box is expected, naming the file that could not be written.
        QCOMPARE(messages_.requests.size(), 1);
        const MessageBoxRequest& message = messages_.requests[0];
        QCOMPARE(message.text,
                 QStringLiteral("The settings could not be saved: the file \"%1\" cannot be written.")
                     .arg(store_.FilePath()));
        QCOMPARE(message.icon, MessageIcon::Critical);
        QCOMPARE(message.caption, QStringLiteral("Trawlex"));
    }

    void startUpKeepsTheShownWindowWhichDeletesItselfOnClose() {
        // Main() creates and shows the main form and keeps it in modGlobalCode::MainForm.
        modGlobalCode::Main();
        // A QPointer becomes null once the window is deleted, which is how deletion on close is
        // observed.
        const QPointer<frmMain> window = modGlobalCode::MainForm;
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->ActiveForm()->Caption(), QStringLiteral("Document 1"));
        window->Unload();
        // Deletion happens later through the event loop, so the check is retried.
        QTRY_VERIFY(!window);
        // Unloading also stores the placement, here the default width.
        QCOMPARE(store_.Value("MainWidth"), twipsText(Twips::ToPixels(6500)));
    }

private:
    // Keeps each test's settings apart from the user's real store.
    IsolatedSettingsStore store_;
    // Records message boxes instead of showing them, so tests can inspect what would have been
    // shown.
    RecordedMessages messages_;
};

// QTEST_MAIN sets up an application object that widgets can use, unlike the GUI-less main of the
// single-instance test.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
