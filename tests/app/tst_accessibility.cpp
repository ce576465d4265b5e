// What a screen reader learns about the main window's toolbar and status bar
// through Qt's accessibility interfaces.

#include "FrameFixture.h"

#include "platform/StatusBar.h"
#include "platform/Toolbar.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>

namespace {

// Aborts the whole test program instead of failing one test, so callers can use the result without
// a null check.
QAccessibleInterface* accessible(QWidget* widget) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
    if (!interface) qFatal("No accessible interface for %s", qPrintable(widget->objectName()));
    return interface;
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // Separators are skipped. Each of the eight buttons must expose the Button role and its
    // action's tool tip as its accessible name. The Scan button's longer tip shows that the name
    // comes from the tip and not from the key.
    void toolbarButtonsAreNamedByTheirToolTips() {
        const frmMain window;
        int buttons = 0;
        for (QAction* action : window.tbToolBar().actions()) {
            if (action->isSeparator()) continue;
            ++buttons;
            QAccessibleInterface* button = accessible(window.tbToolBar().widgetForAction(action));
            QCOMPARE(button->role(), QAccessible::Button);
            QCOMPARE(button->text(QAccessible::Name), action->toolTip());
        }
        QCOMPARE(buttons, 8);
        QCOMPARE(accessible(window.tbToolBar().widgetForAction(window.tbToolBar().Button("Scan")))
                     ->text(QAccessible::Name),
                 QStringLiteral("Scan Document for e-mail address(es)"));
    }

    // Panels come in findChildren order: Status, Date, Time. Each description follows its label's
    // text. After SetStatusText, the status panel's name stays fixed while its description
    // changes.
    void statusPanelsAreNamedAndDescribedByWhatTheyShow() {
        frmMain window;
        const QList<QLabel*> panels = window.sbStatusBar().findChildren<QLabel*>();
        QStringList names;
        for (QLabel* panel : panels) {
            QAccessibleInterface* label = accessible(panel);
            names.append(label->text(QAccessible::Name));
            QCOMPARE(label->text(QAccessible::Description), panel->text());
        }
        QCOMPARE(names, (QStringList{"Status", "Date", "Time"}));
        QCOMPARE(accessible(panels[1])->text(QAccessible::Description), window.sbStatusBar().DateText());

        window.SetStatusText(QStringLiteral("Scan Complete"));
        QCOMPARE(accessible(panels[0])->text(QAccessible::Name), QStringLiteral("Status"));
        QCOMPARE(accessible(panels[0])->text(QAccessible::Description), QStringLiteral("Scan Complete"));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
