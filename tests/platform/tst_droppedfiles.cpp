// Files dropped on the rich-text control are reported for the program to
// open, always as a copy; text dropped on it is still inserted.

#include "DropOnWidget.h"
#include "platform/RichTextBox.h"

#include <QSignalSpy>
#include <QTest>

class DroppedFilesTest : public QObject {
    Q_OBJECT

private:
    // A shown control holding a line of text, ready for drops.
    static std::unique_ptr<RichTextBox> ShownControl() {
        auto control = std::make_unique<RichTextBox>();
        control->resize(300, 200);
        control->SetText(QStringLiteral("kept"));
        control->show();
        return control;
    }

private slots:
    void filesAreReportedNotInserted_data() {
        QTest::addColumn<Qt::DropActions>("possible");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("copy proposed")
            << Qt::DropActions(Qt::CopyAction | Qt::MoveAction) << Qt::KeyboardModifiers(Qt::NoModifier);
        // Taken as a move, the file manager would delete the files.
        QTest::newRow("move proposed") << Qt::DropActions(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction)
                                       << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }
    void filesAreReportedNotInserted() {
        QFETCH(Qt::DropActions, possible);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        const auto control = ShownControl();
        QSignalSpy dropped(control.get(), &RichTextBox::FilesDropped);
        QMimeData data;
        SetFiles(data, {QStringLiteral("/home/ann/a.rtf"), QString::fromUtf8("/tmp/caf\u00e9 b.txt")});
        data.setUrls(data.urls() << QUrl(QStringLiteral("https://example.com/c.rtf")));

        const DropOutcome outcome = DropOnWidget(control->viewport(), data, possible, modifiers);
        QVERIFY(outcome.entered);
        QVERIFY(outcome.dropped);
        QCOMPARE(outcome.action, Qt::CopyAction);
        QCOMPARE(dropped.size(), 1);
        QCOMPARE(dropped.first().first().toStringList(),
                 (QStringList{QStringLiteral("/home/ann/a.rtf"), QString::fromUtf8("/tmp/caf\u00e9 b.txt")}));
        QCOMPARE(control->Text(), QStringLiteral("kept"));
    }

    // Text, links to other places, and files that may only be moved are
    // the control's as before: their text is inserted.
    void otherDropsInsertText_data() {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<Qt::DropActions>("possible");
        QTest::newRow("text") << QList<QUrl>() << Qt::DropActions(Qt::CopyAction | Qt::MoveAction);
        QTest::newRow("a web link") << QList<QUrl>{QUrl(QStringLiteral("https://example.com/a.rtf"))}
                                    << Qt::DropActions(Qt::CopyAction);
        QTest::newRow("files to move only") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/a.rtf"))}
                                            << Qt::DropActions(Qt::MoveAction);
    }
    void otherDropsInsertText() {
        QFETCH(QList<QUrl>, urls);
        QFETCH(Qt::DropActions, possible);
        const auto control = ShownControl();
        QSignalSpy dropped(control.get(), &RichTextBox::FilesDropped);
        QMimeData data;
        data.setUrls(urls);
        data.setText(QStringLiteral("dropped "));
        control->moveCursor(QTextCursor::Start);

        const DropOutcome outcome = DropOnWidget(control->viewport(), data, possible);
        QVERIFY(outcome.dropped);
        QCOMPARE(dropped.size(), 0);
        QVERIFY2(control->Text().contains(QStringLiteral("dropped ")), qPrintable(control->Text()));
        QVERIFY(control->Text().contains(QStringLiteral("kept")));
    }
};

QTEST_MAIN(DroppedFilesTest)
#include "tst_droppedfiles.moc"
