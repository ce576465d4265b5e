// Cut, Copy, Paste and Paste Special on a real main window, through the
// clipboard in plain text only.

#include "../app/FrameFixture.h"

#include "documents/frmDocument.h"
#include "platform/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMdiArea>
#include <QMimeData>
#include <QTextCursor>

#include <functional>

namespace {

// Clipboard data that records which formats were asked for.
class RecordingMimeData : public QMimeData {
public:
    explicit RecordingMimeData(QStringList* asked) : asked_(asked) {}

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override {
        asked_->append(format);
        return QMimeData::retrieveData(format, type);
    }

private:
    QStringList* asked_;
};

QClipboard& clipboard() { return *QGuiApplication::clipboard(); }

RichTextBox& activeText(frmMain& window) { return *window.ActiveForm()->rtfText(); }

// "plain " followed by "bold" in bold and " tail".
void writeSample(RichTextBox& text) {
    text.clear();
    QTextCursor cursor(text.document());
    cursor.insertText(QStringLiteral("plain "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("bold"), bold);
    cursor.insertText(QStringLiteral(" tail"), QTextCharFormat());
}

void select(RichTextBox& text, int from, int to) {
    QTextCursor cursor = text.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    text.setTextCursor(cursor);
}

bool isBoldAt(RichTextBox& text, int position) {
    QTextCursor cursor(text.document());
    cursor.setPosition(position + 1);
    return cursor.charFormat().fontWeight() == QFont::Bold;
}

QStringList clipboardFormats() {
    const QMimeData* data = clipboard().mimeData();
    return data ? data->formats() : QStringList();
}

using Command = std::function<void(frmMain&)>;

}  // namespace

Q_DECLARE_METATYPE(Command)

class tst_EditCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void copyPutsTheSelectionsRtfAsPlainText_data();
    void copyPutsTheSelectionsRtfAsPlainText();
    void copyOfNothingSelectedStillReplacesTheClipboard();
    void cutRemovesTheSelectionAndPasteBringsItBackBold_data();
    void cutRemovesTheSelectionAndPasteBringsItBackBold();
    void pasteOfPlainTextInsertsItUnchanged_data();
    void pasteOfPlainTextInsertsItUnchanged();
    void pasteWithoutTextOnTheClipboardRemovesTheSelection();
    void pasteReadsOnlyPlainText();
    void noDocumentChangesNothing_data();
    void noDocumentChangesNothing();
    void pasteSpecialShowsItsPlaceholder();

private:
    IsolatedSettingsStore store_;
    RecordedMessages messages_;
};

void tst_EditCommands::init() {
    messages_.requests.clear();
    clipboard().clear();
}

// Every way of reaching a command: its menu item, its shortcut while the
// focus is in the document (the control must not copy by itself), and its
// toolbar button.
void tst_EditCommands::copyPutsTheSelectionsRtfAsPlainText_data() {
    QTest::addColumn<Command>("copy");
    QTest::newRow("menu") << Command([](frmMain& w) { w.mnuEditCopy->trigger(); });
    QTest::newRow("Ctrl+C in the document")
        << Command([](frmMain& w) { QTest::keyClick(&activeText(w), Qt::Key_C, Qt::ControlModifier); });
    QTest::newRow("toolbar") << Command([](frmMain& w) { w.tbToolBar_ButtonClick("Copy"); });
}

void tst_EditCommands::copyPutsTheSelectionsRtfAsPlainText() {
    QFETCH(Command, copy);
    const auto window = ShowMainWindow();
    RichTextBox& text = activeText(*window);
    writeSample(text);
    select(text, 6, 10);
    const QString expected = text.SelRTF();
    QVERIFY(expected.startsWith(QStringLiteral("{\\rtf")));

    copy(*window);

    QCOMPARE(clipboard().text(), expected);
    QCOMPARE(clipboardFormats(), QStringList{QStringLiteral("text/plain")});
    QCOMPARE(text.Text(), QStringLiteral("plain bold tail"));
    QCOMPARE(text.SelLength(), 4);
    QVERIFY(messages_.requests.isEmpty());
}

void tst_EditCommands::copyOfNothingSelectedStillReplacesTheClipboard() {
    const auto window = ShowMainWindow();
    RichTextBox& text = activeText(*window);
    writeSample(text);
    select(text, 3, 3);
    clipboard().setText(QStringLiteral("what was there"));

    window->mnuEditCopy_Click();

    QCOMPARE(clipboard().text(), text.SelRTF());
    QVERIFY(clipboard().text() != QStringLiteral("what was there"));
}

void tst_EditCommands::cutRemovesTheSelectionAndPasteBringsItBackBold_data() {
    QTest::addColumn<Command>("cut");
    QTest::addColumn<Command>("paste");
    QTest::newRow("menu") << Command([](frmMain& w) { w.mnuEditCut->trigger(); })
                          << Command([](frmMain& w) { w.mnuEditPaste->trigger(); });
    QTest::newRow("keys in the document")
        << Command([](frmMain& w) { QTest::keyClick(&activeText(w), Qt::Key_X, Qt::ControlModifier); })
        << Command([](frmMain& w) { QTest::keyClick(&activeText(w), Qt::Key_V, Qt::ControlModifier); });
    QTest::newRow("toolbar") << Command([](frmMain& w) { w.tbToolBar_ButtonClick("Cut"); })
                             << Command([](frmMain& w) { w.tbToolBar_ButtonClick("Paste"); });
}

void tst_EditCommands::cutRemovesTheSelectionAndPasteBringsItBackBold() {
    QFETCH(Command, cut);
    QFETCH(Command, paste);
    const auto window = ShowMainWindow();
    RichTextBox& source = activeText(*window);
    writeSample(source);
    select(source, 5, 10);  // " bold"

    cut(*window);

    QCOMPARE(source.Text(), QStringLiteral("plain tail"));
    QVERIFY(clipboard().text().startsWith(QStringLiteral("{\\rtf")));
    QCOMPARE(clipboardFormats(), QStringList{QStringLiteral("text/plain")});

    window->mnuFileNew->trigger();
    RichTextBox& target = activeText(*window);
    QVERIFY(&target != &source);
    target.SetText(QStringLiteral("[]"));
    select(target, 1, 1);
    paste(*window);
    QCOMPARE(target.Text(), QStringLiteral("[ bold]"));
    QVERIFY(!isBoldAt(target, 1));
    for (int i = 2; i < 6; ++i)
        QVERIFY2(isBoldAt(target, i), qPrintable(QString::number(i)));
    QVERIFY(!isBoldAt(target, 6));
    QVERIFY(messages_.requests.isEmpty());
}

void tst_EditCommands::pasteOfPlainTextInsertsItUnchanged_data() {
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("result");
    QTest::newRow("words") << QStringLiteral("from elsewhere") << QStringLiteral("abfrom elsewhereef");
    QTest::newRow("braces and backslashes")
        << QStringLiteral("{\\b not bold}") << QStringLiteral("ab{\\b not bold}ef");
    QTest::newRow("lines") << QStringLiteral("one\ntwo") << QStringLiteral("abone\r\ntwoef");
    QTest::newRow("empty text") << QString() << QStringLiteral("abef");
}

void tst_EditCommands::pasteOfPlainTextInsertsItUnchanged() {
    QFETCH(QString, clip);
    QFETCH(QString, result);
    const auto window = ShowMainWindow();
    RichTextBox& text = activeText(*window);
    text.SetText(QStringLiteral("abcdef"));
    select(text, 2, 4);
    clipboard().setText(clip);

    window->mnuEditPaste_Click();

    QCOMPARE(text.Text(), result);
    QVERIFY(!isBoldAt(text, 2));
}

void tst_EditCommands::pasteWithoutTextOnTheClipboardRemovesTheSelection() {
    const auto window = ShowMainWindow();
    RichTextBox& text = activeText(*window);
    text.SetText(QStringLiteral("abcdef"));
    select(text, 2, 4);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    clipboard().setImage(picture);

    window->mnuEditPaste_Click();

    QCOMPARE(text.Text(), QStringLiteral("abef"));
}

void tst_EditCommands::pasteReadsOnlyPlainText() {
    const auto window = ShowMainWindow();
    RichTextBox& text = activeText(*window);
    QStringList asked;
    auto* data = new RecordingMimeData(&asked);
    data->setText(QStringLiteral("plain"));
    data->setHtml(QStringLiteral("<b>html</b>"));
    clipboard().setMimeData(data);

    window->mnuEditPaste_Click();

    QCOMPARE(text.Text(), QStringLiteral("plain"));
    QVERIFY(!asked.isEmpty());
    for (const QString& format : asked)
        QVERIFY2(format.startsWith(QStringLiteral("text/plain")), qPrintable(format));
}

void tst_EditCommands::noDocumentChangesNothing_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("readsClipboard");
    QTest::newRow("cut") << Command([](frmMain& w) { w.mnuEditCut_Click(); }) << false;
    QTest::newRow("copy") << Command([](frmMain& w) { w.mnuEditCopy_Click(); }) << false;
    QTest::newRow("paste") << Command([](frmMain& w) { w.mnuEditPaste_Click(); }) << true;
}

void tst_EditCommands::noDocumentChangesNothing() {
    QFETCH(Command, command);
    QFETCH(bool, readsClipboard);
    const auto window = ShowMainWindow();
    window->MdiArea()->closeAllSubWindows();
    QTRY_VERIFY(!window->ActiveForm());
    QStringList asked;
    auto* data = new RecordingMimeData(&asked);
    data->setText(QStringLiteral("kept"));
    clipboard().setMimeData(data);

    command(*window);

    QCOMPARE(asked.isEmpty(), !readsClipboard);
    QCOMPARE(clipboard().mimeData(), data);
    QCOMPARE(clipboard().text(), QStringLiteral("kept"));
    QVERIFY(!window->ActiveForm());
    QVERIFY(messages_.requests.isEmpty());
}

void tst_EditCommands::pasteSpecialShowsItsPlaceholder() {
    const auto window = ShowMainWindow();
    RichTextBox& text = activeText(*window);
    text.SetText(QStringLiteral("unchanged"));
    clipboard().setText(QStringLiteral("not pasted"));

    window->mnuEditPasteSpecial->trigger();

    QCOMPARE(messages_.requests.size(), 1);
    QCOMPARE(messages_.requests[0].text, QStringLiteral("Add 'mnuEditPasteSpecial_Click' code."));
    QCOMPARE(messages_.requests[0].icon, MessageIcon::None);
    QCOMPARE(messages_.requests[0].caption, QStringLiteral("Trawlex"));
    QCOMPARE(text.Text(), QStringLiteral("unchanged"));
    QCOMPARE(clipboard().text(), QStringLiteral("not pasted"));
}

QTEST_MAIN(tst_EditCommands)
#include "tst_editcommands.moc"
