// The real message boxes: a question answers with the index of the button
// the user chose, by Return, by Escape or by a click.

#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Ask answers with an index into this list: 0 Save, 1 Don't Save, 2 Cancel. The ampersands are
// part of the text that the click row matches.
const QList<MessageButton> kButtons{{QStringLiteral("&Save"), MessageButton::Role::Accept},
                                    {QStringLiteral("Do&n't Save"), MessageButton::Role::Destructive},
                                    {QStringLiteral("Cancel"), MessageButton::Role::Reject}};

// Acts on the box once it is shown; the box is modal, so the action runs from
// the event loop it starts.
void whenShown(const std::function<void(QMessageBox&)>& action) {
    // A zero-delay timer fires only once control reaches an event loop, here the modal loop of the
    // box opened by the call that follows, so the active modal widget is that box.
    QTimer::singleShot(0, [action] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Inside this lambda a failed QVERIFY returns only from the lambda; the failure is still
        // recorded.
        QVERIFY(box);
        action(*box);
    });
}

}  // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void questionAnswersWithTheChosenButton_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("click");
        QTest::addColumn<int>("expected");
        // The trailing arguments 0 and 2 passed to Ask make Save the default button and Cancel the
        // escape button, which gives these expected indices.
        QTest::newRow("Return chooses the default") << int(Qt::Key_Return) << QString() << 0;
        QTest::newRow("Escape chooses the escape button") << int(Qt::Key_Escape) << QString() << 2;
        QTest::newRow("a click chooses the button") << 0 << QStringLiteral("Do&n't Save") << 1;
    }

    void questionAnswersWithTheChosenButton() {
        QFETCH(int, key);
        QFETCH(QString, click);
        QFETCH(int, expected);
        QString caption;
        whenShown([&](QMessageBox& box) {
            caption = box.windowTitle();
            // The click row has key 0, which selects the search by button text instead of a key
            // press.
            if (key) {
                QTest::keyClick(&box, Qt::Key(key));
                return;
            }
            for (QAbstractButton* button : box.buttons()) {
                if (button->text() == click) button->click();
            }
        });
        QCOMPARE(MessageBox::Ask(QStringLiteral("Save changes to Document 1?"), MessageIcon::Warning,
                                 kButtons, 0, 2),
                 expected);
        // The caption is read inside the shown box and checked only after Ask returns.
        QCOMPARE(caption, QStringLiteral("Trawlex"));
    }

    void messageHasOneOkButton() {
        QStringList texts;
        whenShown([&](QMessageBox& box) {
            for (QAbstractButton* button : box.buttons())
                texts.append(button->text());
            QTest::keyClick(&box, Qt::Key_Return);
        });
        // Plain blocks until the Return press queued above closes the box.
        MessageBox::Plain(QStringLiteral("Done."));
        QCOMPARE(texts.size(), 1);
    }
};

QTEST_MAIN(MessageBoxTest)
#include "tst_messagebox.moc"
