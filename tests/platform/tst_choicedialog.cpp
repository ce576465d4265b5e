// The real choice dialog: it lists the options with the first selected and
// answers with the index of the one the user takes, or -1 for a cancel.

#include "platform/ChoiceDialog.h"

#include <QApplication>
#include <QInputDialog>
#include <QListView>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const ChoiceRequest kRequest{QStringLiteral("Paste Special"),
                             QStringLiteral("Paste the clipboard as:"),
                             {QStringLiteral("Formatted Text (RTF)"), QStringLiteral("Unformatted Text")}};

// Acts on the dialog once it is shown; it is modal, so the action runs from
// the event loop it starts.
void whenShown(const std::function<void(QInputDialog&)>& action) {
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        action(*dialog);
    });
}

}  // namespace

class ChoiceDialogTest : public QObject {
    Q_OBJECT

private slots:
    void answersWithTheChosenOption_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("expected");
        QTest::newRow("Return takes the first") << QList<int>{Qt::Key_Return} << 0;
        QTest::newRow("Down, then Return") << QList<int>{Qt::Key_Down, Qt::Key_Return} << 1;
        QTest::newRow("Escape cancels") << QList<int>{Qt::Key_Down, Qt::Key_Escape} << -1;
    }

    void answersWithTheChosenOption() {
        QFETCH(QList<int>, keys);
        QFETCH(int, expected);
        QString title;
        QString prompt;
        QStringList listed;
        whenShown([&](QInputDialog& dialog) {
            title = dialog.windowTitle();
            prompt = dialog.labelText();
            auto* list = dialog.findChild<QListView*>();
            QVERIFY(list);
            for (int row = 0; row < list->model()->rowCount(); ++row)
                listed.append(list->model()->index(row, 0).data().toString());
            for (const int key : keys)
                QTest::keyClick(list, Qt::Key(key));
        });

        QCOMPARE(ChoiceDialog::Choose(kRequest), expected);
        QCOMPARE(title, kRequest.title);
        QCOMPARE(prompt, kRequest.prompt);
        QCOMPARE(listed, kRequest.options);
    }
};

QTEST_MAIN(ChoiceDialogTest)
#include "tst_choicedialog.moc"
