/*
 * Qt Test checks for the About box frmAbout: its fixed twip geometry, etched separator pixels,
 * label texts, icon, default button and tab order, closing keys, the System Info launch, and
 * ShowModal. init swaps ProcessStarter and MessageBox for recorders, so no program is run and no
 * message box blocks; cleanup restores them. Most tests build the box over an empty registry.
 */
#include "AppInfo.h"
#include "about/frmAbout.h"
#include "platform/MessageBox.h"
#include "platform/ProcessStarter.h"
#include "platform/RegistryFile.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QtTest>
#include <functional>

namespace {

// Twips of a pixel distance; a position is right when it is within half a
// pixel of the expected one.
void compareTwips(int pixels, double twips, const char* what) {
    // Converting pixels to twips keeps expected values in twips. If PerPixel() were 15, a width
    // would pass within 7.5 twips of 5865.
    const double measured = Twips::FromPixels(pixels);
    QVERIFY2(
        qAbs(measured - twips) <= Twips::PerPixel() / 2,
        qPrintable(
            QStringLiteral("%1: %2 twips, expected %3").arg(QLatin1String(what)).arg(measured).arg(twips)));
}

QString labelText(const QWidget& box, const char* name) {
    const auto* label = box.findChild<QLabel*>(QLatin1String(name));
    // A missing label yields a readable "<no …>" text, so a comparison fails instead of
    // dereferencing null.
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

QStringList runTimeTexts(const QWidget& box) {
    // Order: company, version, title, description; texts() compares in the same order.
    return {labelText(box, "lblCompany"), labelText(box, "lblVersion"), labelText(box, "lblTitle"),
            labelText(box, "lblDescription")};
}

// Runs `inside` once the next modal dialog is open.
void whenModalOpens(const std::function<void(QWidget*)>& inside) {
    // The zero timer fires from the modal dialog's own event loop, and QTRY_VERIFY waits until the
    // dialog is the active modal widget.
    QTimer::singleShot(0, [inside] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        inside(QApplication::activeModalWidget());
    });
}

}  // namespace

class tst_frmAbout : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dialogFrame();
    void controlBounds_data();
    void controlBounds();
    void etchedSeparator();
    void texts();
    void labelsShowTheirWholeText();
    void ownSixteenColourIcon();
    void focusDefaultAndTabOrder();
    void keysClose_data();
    void keysClose();
    void enterOnSysInfoStartsItInstead();
    void showModalBuildsAFreshBoxEachTime();

private:
    // With an empty registry there is no System Info path to find.
    RegistryFile emptyRegistry_{QByteArray()};
    QStringList started_;
};

void tst_frmAbout::init() {
    started_.clear();
    // Records each program asked for and returns false, so nothing runs.
    ProcessStarter::SetStarter([this](const QString& program) {
        started_.append(program);
        return false;
    });
    // Answers every message box with 0 without showing it.
    MessageBox::SetPresenter([](const MessageBoxRequest&) { return 0; });
}

void tst_frmAbout::cleanup() {
    // Empty functions remove the test hooks so later tests see the defaults.
    ProcessStarter::SetStarter({});
    MessageBox::SetPresenter({});
}

void tst_frmAbout::dialogFrame() {
    frmAbout box(emptyRegistry_);
    QCOMPARE(box.windowTitle(), QStringLiteral("About Trawlex"));
    compareTwips(box.width(), 5865, "client width");
    compareTwips(box.height(), 3630, "client height");
    // Equal minimum and maximum sizes make the box fixed in size.
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QCOMPARE(box.size(), box.minimumSize());
    const Qt::WindowFlags flags = box.windowFlags();
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // The box is top-level, with no parent widget.
    QCOMPARE(box.parentWidget(), nullptr);
}

void tst_frmAbout::controlBounds_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRectF>("twips");
    // Each rectangle is left, top, width, height in twips.
    QTest::newRow("picIcon") << "picIcon" << QRectF(240, 360, 540, 540);
    QTest::newRow("lblCompany") << "lblCompany" << QRectF(1080, 120, 4455, 375);
    QTest::newRow("lblTitle") << "lblTitle" << QRectF(1080, 720, 4455, 360);
    QTest::newRow("lblVersion") << "lblVersion" << QRectF(1080, 1320, 4455, 225);
    QTest::newRow("lblDescription") << "lblDescription" << QRectF(1080, 1740, 4455, 555);
    QTest::newRow("lblDisclaimer") << "lblDisclaimer" << QRectF(255, 2625, 3870, 825);
    QTest::newRow("cmdOK") << "cmdOK" << QRectF(4245, 2625, 1467, 345);
    QTest::newRow("cmdSysInfo") << "cmdSysInfo" << QRectF(4260, 3075, 1452, 345);
}

void tst_frmAbout::controlBounds() {
    QFETCH(QString, name);
    QFETCH(QRectF, twips);
    frmAbout box(emptyRegistry_);
    const auto* control = box.findChild<QWidget*>(name);
    QVERIFY(control);
    // Each control is a direct child of the box.
    QCOMPARE(control->parentWidget(), &box);
    compareTwips(control->x(), twips.left(), "left");
    compareTwips(control->y(), twips.top(), "top");
    compareTwips(control->width(), twips.width(), "width");
    compareTwips(control->height(), twips.height(), "height");
}

void tst_frmAbout::etchedSeparator() {
    frmAbout box(emptyRegistry_);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QImage image = box.grab().toImage();
    // The separator is a gray row at 2430 twips with white at 2445 and the pixel row below it,
    // checked at three columns across the box.
    const int gray = Twips::ToPixels(2430);
    const int white = Twips::ToPixels(2445);
    for (const double x : {240.0, 3000.0, 5640.0}) {
        const int column = Twips::ToPixels(x);
        QCOMPARE(image.pixelColor(column, gray), QColor(0x80, 0x80, 0x80));
        QCOMPARE(image.pixelColor(column, white), QColor(Qt::white));
        QCOMPARE(image.pixelColor(column, white + 1), QColor(Qt::white));
    }
    // Two pixels past the right end at 5657 twips the row is no longer gray, so the line stops
    // short of the edge.
    QVERIFY(image.pixelColor(Twips::ToPixels(5657) + 2, gray) != QColor(0x80, 0x80, 0x80));
}

void tst_frmAbout::texts() {
    frmAbout box(emptyRegistry_);
    QCOMPARE(runTimeTexts(box),
             (QStringList{QString::fromUtf8(AppInfo::CompanyName), QStringLiteral("Version 1.0.2"),
                          QStringLiteral("Trawlex"), QString::fromUtf8(AppInfo::FileDescription)}));
    // These two come from AppInfo; checking they are non-empty keeps the comparison above
    // meaningful.
    QVERIFY(!labelText(box, "lblCompany").isEmpty());
    QVERIFY(!labelText(box, "lblDescription").isEmpty());
    QCOMPARE(labelText(box, "lblDisclaimer"), QStringLiteral("Warning: ..."));
    QCOMPARE(box.findChild<QPushButton*>(QStringLiteral("cmdOK"))->text(), QStringLiteral("OK"));
    QCOMPARE(box.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->text(),
             QStringLiteral("&System Info..."));
}

// Each label's text, wrapped at the label's width, fits its height: nothing
// is cut off at the bottom.
void tst_frmAbout::labelsShowTheirWholeText() {
    frmAbout box(emptyRegistry_);
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        // Labels with no text, such as one showing only a pixmap, are skipped.
        if (label->text().isEmpty()) continue;
        // Measures the wrapped text within the label's contents rectangle using the label's own
        // alignment.
        const QRect needed = label->fontMetrics().boundingRect(
            label->contentsRect(), static_cast<int>(Qt::TextWordWrap | label->alignment()), label->text());
        QVERIFY2(needed.height() <= label->contentsRect().height(),
                 qPrintable(QStringLiteral("%1 needs %2 pixels, has %3")
                                .arg(label->objectName())
                                .arg(needed.height())
                                .arg(label->contentsRect().height())));
    }
}

void tst_frmAbout::ownSixteenColourIcon() {
    frmAbout box(emptyRegistry_);
    const QImage icon(QStringLiteral(":/about/About32.xpm"));
    QCOMPARE(icon.size(), QSize(32, 32));
    QSet<QRgb> colours;
    // Gathers the distinct colours of the resource image; between 4 and 16 counts as a real
    // sixteen-colour picture.
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            colours.insert(icon.pixel(x, y));
    QVERIFY(colours.size() <= 16);
    QVERIFY(colours.size() >= 4);
    QVERIFY(!box.windowIcon().isNull());
    // Both sides are converted to ARGB32 so a differing pixel format cannot fail an otherwise
    // equal image.
    const auto argb = [](const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); };
    QCOMPARE(argb(box.windowIcon().pixmap(32, 32).toImage()), argb(icon));
    const auto* picIcon = box.findChild<QLabel*>(QStringLiteral("picIcon"));
    QCOMPARE(argb(picIcon->pixmap().toImage()), argb(icon));
}

void tst_frmAbout::focusDefaultAndTabOrder() {
    frmAbout box(emptyRegistry_);
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    auto* cmdOK = box.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    auto* cmdSysInfo = box.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"));
    QVERIFY(cmdOK->isDefault());
    QVERIFY(!cmdSysInfo->isDefault());
    QCOMPARE(QApplication::focusWidget(), cmdOK);
    // Tab moves from OK to System Info and back to OK, so the two buttons form the whole tab
    // order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), cmdSysInfo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), cmdOK);
}

void tst_frmAbout::keysClose_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("focusOnSysInfo");
    // Esc closes the box from either button; Return and keypad Enter close it through the default
    // OK button.
    QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
    QTest::newRow("Esc on System Info") << int(Qt::Key_Escape) << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << false;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << false;
}

void tst_frmAbout::keysClose() {
    QFETCH(int, key);
    QFETCH(bool, focusOnSysInfo);
    frmAbout box(emptyRegistry_);
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    if (focusOnSysInfo) box.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QVERIFY(!box.isVisible());
    // Closing must not have asked for System Info to start.
    QVERIFY(started_.isEmpty());
}

void tst_frmAbout::enterOnSysInfoStartsItInstead() {
    // A registry whose MSINFO key gives the System Info program's path.
    RegistryFile registry(
        "Windows Registry Editor Version 5.00\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n"
        "\"PATH\"=\"/usr/bin/si\"\n");
    frmAbout box(registry);
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    box.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->setFocus();
    // Return on the focused System Info button activates it instead of the default OK: the box
    // stays open and the path is recorded.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(box.isVisible());
    QCOMPARE(started_, QStringList{QStringLiteral("/usr/bin/si")});
}

void tst_frmAbout::showModalBuildsAFreshBoxEachTime() {
    QWidget mainWindow;
    mainWindow.setGeometry(100, 80, 900, 700);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow));

    QList<QPointer<QWidget>> boxes;
    QList<QStringList> texts;
    QList<QPoint> centres;
    // Two openings, so the second can be compared with the first.
    for (int opening = 0; opening < 2; ++opening) {
        // Runs inside the modal loop: records the box, its texts and centre, marks its title
        // "old", then closes it with Esc.
        whenModalOpens([&](QWidget* box) {
            boxes.append(box);
            texts.append(runTimeTexts(*box));
            centres.append(box->frameGeometry().center());
            QVERIFY(box->isModal());
            QCOMPARE(box->parentWidget(), nullptr);
            // The next box must not show what this one was left with.
            box->findChild<QLabel*>(QStringLiteral("lblTitle"))->setText(QStringLiteral("old"));
            QTest::keyClick(box, Qt::Key_Escape);
        });
        // Blocks until the Esc above closes the box.
        frmAbout::ShowModal();
        // The offscreen platform does not give the activation back by itself.
        mainWindow.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
    }
    QCOMPARE(boxes.size(), 2);
    // A null QPointer shows each box was deleted once closed.
    QVERIFY(boxes[0].isNull());
    QVERIFY(boxes[1].isNull());
    // Equal texts show the second box did not keep the "old" title, so it was built anew.
    QCOMPARE(texts[0], texts[1]);
    QCOMPARE(texts[0].at(2), QStringLiteral("Trawlex"));
    // Centred over the window it was opened from, give or take its frame.
    for (const QPoint& centre : centres)
        QVERIFY((centre - mainWindow.frameGeometry().center()).manhattanLength() <= 8);
}

QTEST_MAIN(tst_frmAbout)
#include "tst_frmabout.moc"
