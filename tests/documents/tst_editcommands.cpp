// Cut, Copy, Paste and Paste Special on a real main window, through the
// clipboard: plain text for other programs, RTF for formatting.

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
    // The list is held by pointer, not owned, so it must outlive this object; each read of a
    // format's content through retrieveData adds that format's name to it.
    explicit RecordingMimeData(QStringList* asked) : asked_(asked) {}

protected:
    // QMimeData reaches retrieveData whenever content is read through data(), text(), html() or
    // the like, but listing formats() does not; an empty list therefore shows that nobody read any
    // content, although the formats may have been listed.
    QVariant retrieveData(const QString& format, QMetaType type) const override {
        asked_->append(format);
        return QMimeData::retrieveData(format, type);
    }

private:
    QStringList* asked_;
};

// Each helper below goes through the application's single clipboard, so the rows of one test share
// it; init clears it between rows.
QClipboard& clipboard() { return *QGuiApplication::clipboard(); }

// ActiveForm() is dereferenced without a check, so this is only called while a document window is
// open.
RichTextBox& activeText(frmMain& window) { return *window.ActiveForm()->rtfText(); }

// "plain " followed by "bold" in bold and " tail".
void writeSample(RichTextBox& text) {
    // Gives the fixed layout the tests count on: "plain " at 0–5, "bold" at 6–9 and " tail" at
    // 10–14, 15 characters in all.
    text.clear();
    QTextCursor cursor(text.document());
    cursor.insertText(QStringLiteral("plain "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("bold"), bold);
    // The empty format keeps " tail" plain; otherwise it could take the bold of the character just
    // before the cursor.
    cursor.insertText(QStringLiteral(" tail"), QTextCharFormat());
}

// The anchor goes to `from` and the caret to `to`, so from == to leaves an empty selection with
// the caret at that place.
void select(RichTextBox& text, int from, int to) {
    QTextCursor cursor = text.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    text.setTextCursor(cursor);
}

// QTextCursor::charFormat reports the character before the cursor, so the cursor is put one place
// further on to read the character at `position`; in "[ bold]", isBoldAt(text, 2) reads the "b".
bool isBoldAt(RichTextBox& text, int position) {
    QTextCursor cursor(text.document());
    cursor.setPosition(position + 1);
    return cursor.charFormat().fontWeight() == QFont::Bold;
}

// A clipboard with no data gives an empty list instead of a null dereference.
QStringList clipboardFormats() {
    const QMimeData* data = clipboard().mimeData();
    return data ? data->formats() : QStringList();
}

// The order matters: the copy tests compare the whole list with QCOMPARE, not just its contents.
const QStringList kCopiedFormats{"text/plain", "text/rtf", "application/rtf"};
const QString kFormatted = QStringLiteral("Formatted Text (RTF)");
const QString kUnformatted = QStringLiteral("Unformatted Text");
// Minimal RTF whose only text, "rich", is bold; a paste that honours it makes the first pasted
// character bold.
const QByteArray kBoldRtf = "{\\rtf1\\ansi {\\b rich}}";

// Clipboard data as another program offers it: an RTF format, text and
// HTML, each left out when empty.
QMimeData* offered(const QString& rtfFormat, const QByteArray& rtf, const QString& text,
                   const QString& html = QString()) {
    // The object is handed to QClipboard::setMimeData, which takes ownership of it, so no test
    // deletes it.
    auto* data = new QMimeData;
    // An empty format name leaves RTF out altogether, and `rtf` is then ignored.
    if (!rtfFormat.isEmpty()) data->setData(rtfFormat, rtf);
    // Only a null text is left out; "" still puts an empty text/plain entry on the clipboard,
    // which the "empty text" rows use.
    if (!text.isNull()) data->setText(text);
    if (!html.isEmpty()) data->setHtml(html);
    return data;
}

QMimeData* aPicture() {
    auto* data = new QMimeData;
    // Offers only image data (no text or RTF), so paste has nothing it can insert.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    data->setImageData(picture);
    return data;
}

using Command = std::function<void(frmMain&)>;
using MimeMaker = std::function<QMimeData*()>;

}  // namespace

// These declarations let the std::function types be used as QTest data columns and fetched with
// QFETCH.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(MimeMaker)

class tst_EditCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void copyPutsPlainTextAndRtf_data();
    void copyPutsPlainTextAndRtf();
    void copyOrCutOfNothingSelectedLeavesTheClipboard_data();
    void copyOrCutOfNothingSelectedLeavesTheClipboard();
    void cutRemovesTheSelectionAndPasteBringsItBackBold_data();
    void cutRemovesTheSelectionAndPasteBringsItBackBold();
    void pastePrefersRtfThenSignedTextThenPlainText_data();
    void pastePrefersRtfThenSignedTextThenPlainText();
    void noDocumentChangesNothing_data();
    void noDocumentChangesNothing();
    void pasteSpecialOffersFormattedOrPlain_data();
    void pasteSpecialOffersFormattedOrPlain();

private:
    // The recorders below log message boxes and choice dialogs and give scripted answers; init
    // empties them so that no row sees another's requests.
    IsolatedSettingsStore store_;
    RecordedMessages messages_;
    RecordedChoices choices_;
};

// Runs before every data row: an old request or answer, or clipboard content left by an earlier
// row, could otherwise make a check pass or fail by accident.
void tst_EditCommands::init() {
    messages_.requests.clear();
    choices_.requests.clear();
    choices_.answers.clear();
    clipboard().clear();
}

// Every way of reaching a command: its menu item, its shortcut while the
// focus is in the document (the control must not copy by itself), and its
// toolbar button.
void tst_EditCommands::copyPutsPlainTextAndRtf_data() {
    QTest::addColumn<Command>("copy");
    // The menu item is triggered directly, the way a click on it would run it.
    QTest::newRow("menu") << Command([](frmMain& w) { MenuItem(w, "mnuEditCopy").trigger(); });
    // The key goes to the document's own control, so this row fails if the control copies by
    // itself instead of through the program's command.
    QTest::newRow("Ctrl+C in the document")
        << Command([](frmMain& w) { QTest::keyClick(&activeText(w), Qt::Key_C, Qt::ControlModifier); });
    QTest::newRow("toolbar") << Command([](frmMain& w) { w.tbToolBar_ButtonClick("Copy"); });
}

// Each row builds a fresh main window, so only the chosen way of copying touches the clipboard.
void tst_EditCommands::copyPutsPlainTextAndRtf() {
    QFETCH(Command, copy);
    const auto window = ShowMainWindow();
    RichTextBox& text = activeText(*window);
    writeSample(text);
    // Prepends a first paragraph, giving "first line\nplain bold tail": "first " is 6 characters
    // and "first line\n" is 11, so 6..21 covers "line", the break and the 10 characters "plain
    // bold".
    QTextCursor(text.document()).insertText(QStringLiteral("first line\n"));
    select(text, 6, 21);  // "line", the line break and "plain bold"
    // The selection's RTF is taken before the copy so that both RTF formats on the clipboard can
    // be compared with it byte for byte.
    const QByteArray rtf = text.SelRTF().toLatin1();
    QVERIFY(rtf.startsWith("{\\rtf"));

    copy(*window);

    // Exactly these three formats, in this order.
    QCOMPARE(clipboardFormats(), kCopiedFormats);
    // Other programs paste what the reader sees, never markup.
    QCOMPARE(clipboard().text(), QStringLiteral("line\nplain bold"));
    QCOMPARE(clipboard().mimeData()->data(QStringLiteral("text/rtf")), rtf);
    QCOMPARE(clipboard().mimeData()->data(QStringLiteral("application/rtf")), rtf);
    // Text() reports the paragraph break as "\r\n" while the clipboard text has "\n"; the document
    // and its 15-character selection are left as they were.
    QCOMPARE(text.Text(), QStringLiteral("first line\r\nplain bold tail"));
    QCOMPARE(text.SelLength(), 15);
    QVERIFY(messages_.requests.isEmpty());
}

void tst_EditCommands::copyOrCutOfNothingSelectedLeavesTheClipboard_data() {
    QTest::addColumn<Command>("command");
    QTest::newRow("Copy") << Command([](frmMain& w) { MenuItem(w, "mnuEditCopy").trigger(); });
    QTest::newRow("Ctrl+C") << Command(
        [](frmMain& w) { QTest::keyClick(&activeText(w), Qt::Key_C, Qt::ControlModifier); });
    QTest::newRow("Cut") << Command([](frmMain& w) { MenuItem(w, "mnuEditCut").trigger(); });
    QTest::newRow("Cut button") << Command([](frmMain& w) { w.tbToolBar_ButtonClick("Cut"); });
}

// Every row starts with a caret and no selection at position 3, with foreign text already on the
// clipboard.
void tst_EditCommands::copyOrCutOfNothingSelectedLeavesTheClipboard() {
    QFETCH(Command, command);
    const auto window = ShowMainWindow();
    RichTextBox& text = activeText(*window);
    writeSample(text);
    select(text, 3, 3);
    QMimeData* before = offered(QString(), {}, QStringLiteral("what was there"));
    clipboard().setMimeData(before);

    command(*window);

    // A pointer comparison: the same QMimeData object must still be on the clipboard, so nothing
    // was put there, not even the same text again.
    QCOMPARE(clipboard().mimeData(), before);
    QCOMPARE(clipboard().text(), QStringLiteral("what was there"));
    // Cut with an empty selection must not remove anything either.
    QCOMPARE(text.Text(), QStringLiteral("plain bold tail"));
}

void tst_EditCommands::cutRemovesTheSelectionAndPasteBringsItBackBold_data() {
    QTest::addColumn<Command>("cut");
    QTest::addColumn<Command>("paste");
    QTest::newRow("menu") << Command([](frmMain& w) { MenuItem(w, "mnuEditCut").trigger(); })
                          << Command([](frmMain& w) { MenuItem(w, "mnuEditPaste").trigger(); });
    QTest::newRow("keys in the document")
        << Command([](frmMain& w) { QTest::keyClick(&activeText(w), Qt::Key_X, Qt::ControlModifier); })
        << Command([](frmMain& w) { QTest::keyClick(&activeText(w), Qt::Key_V, Qt::ControlModifier); });
    QTest::newRow("toolbar") << Command([](frmMain& w) { w.tbToolBar_ButtonClick("Cut"); })
                             << Command([](frmMain& w) { w.tbToolBar_ButtonClick("Paste"); });
}

// Cut and paste happen in different documents, so the bold can only come back through the
// clipboard's RTF.
void tst_EditCommands::cutRemovesTheSelectionAndPasteBringsItBackBold() {
    QFETCH(Command, cut);
    QFETCH(Command, paste);
    const auto window = ShowMainWindow();
    RichTextBox& source = activeText(*window);
    writeSample(source);
    // The plain space at 5 is cut with the bold word 6–9; what remains is "plain" and " tail",
    // giving "plain tail".
    select(source, 5, 10);  // " bold"

    cut(*window);

    QCOMPARE(source.Text(), QStringLiteral("plain tail"));
    QCOMPARE(clipboard().text(), QStringLiteral(" bold"));
    QCOMPARE(clipboardFormats(), kCopiedFormats);

    // A new window becomes the active one, and the paste goes there.
    MenuItem(*window, "mnuFileNew").trigger();
    RichTextBox& target = activeText(*window);
    QVERIFY(&target != &source);
    // The caret goes between the brackets, at 1, so each pasted character's place is known.
    target.SetText(QStringLiteral("[]"));
    select(target, 1, 1);
    paste(*window);
    // "[ bold]" puts "[" at 0, the plain space at 1, "bold" at 2–5 and "]" at 6; the checks below
    // walk those places.
    QCOMPARE(target.Text(), QStringLiteral("[ bold]"));
    QVERIFY(!isBoldAt(target, 1));
    for (int i = 2; i < 6; ++i)
        QVERIFY2(isBoldAt(target, i), qPrintable(QString::number(i)));
    QVERIFY(!isBoldAt(target, 6));
    QVERIFY(messages_.requests.isEmpty());
}

// Paste puts what the clipboard offers in place of "cd" in "abcdef": its RTF
// when it has any, else its text (formatted when it starts with the RTF
// signature); with neither, the document stays as it was.
void tst_EditCommands::pastePrefersRtfThenSignedTextThenPlainText_data() {
    QTest::addColumn<MimeMaker>("clip");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("bold");
    const QString rtf = QStringLiteral("text/rtf");
    // RTF wins over text: the row's text "plain" is ignored and the bold "rich" goes in.
    QTest::newRow("RTF and text") << MimeMaker([=] { return offered(rtf, kBoldRtf, "plain"); })
                                  << QStringLiteral("abrichef") << true;
    QTest::newRow("application/rtf") << MimeMaker([] {
        return offered("application/rtf", kBoldRtf, "plain");
    }) << QStringLiteral("abrichef") << true;
    QTest::newRow("RTF only") << MimeMaker([=] { return offered(rtf, kBoldRtf, QString()); })
                              << QStringLiteral("abrichef") << true;
    // Data under an RTF format name that lacks the signature is passed over, and the text is used.
    QTest::newRow("RTF format without the signature")
        << MimeMaker([=] { return offered(rtf, "{\\b rich}", "plain"); }) << QStringLiteral("abplainef")
        << false;
    // Text that starts with the RTF signature is read as RTF even without an RTF format.
    QTest::newRow("text with the RTF signature")
        << MimeMaker([] { return offered(QString(), {}, QString::fromLatin1(kBoldRtf)); })
        << QStringLiteral("abrichef") << true;
    QTest::newRow("words") << MimeMaker([] { return offered(QString(), {}, "from elsewhere"); })
                           << QStringLiteral("abfrom elsewhereef") << false;
    // Braces and backslashes without the signature are kept as literal characters.
    QTest::newRow("braces and backslashes")
        << MimeMaker([] { return offered(QString(), {}, "{\\b not bold}"); })
        << QStringLiteral("ab{\\b not bold}ef") << false;
    // The pasted "\n" comes back from Text() as "\r\n", as any paragraph break does.
    QTest::newRow("lines") << MimeMaker([] { return offered(QString(), {}, "one\ntwo"); })
                           << QStringLiteral("abone\r\ntwoef") << false;
    // HTML beside text is ignored, and the text goes in plain.
    QTest::newRow("HTML beside text")
        << MimeMaker([] { return offered(QString(), {}, "plain", "<b>html</b>"); })
        << QStringLiteral("abplainef") << false;
    // An empty text entry counts as nothing to paste, so "cd" stays selected.
    QTest::newRow("empty text") << MimeMaker([] { return offered(QString(), {}, ""); })
                                << QStringLiteral("abcdef") << false;
    QTest::newRow("HTML only") << MimeMaker([] { return offered(QString(), {}, QString(), "<b>html</b>"); })
                               << QStringLiteral("abcdef") << false;
    QTest::newRow("a picture") << MimeMaker(aPicture) << QStringLiteral("abcdef") << false;
}

// The handler is called directly, so each row tests the paste logic apart from any menu item or
// key.
void tst_EditCommands::pastePrefersRtfThenSignedTextThenPlainText() {
    QFETCH(MimeMaker, clip);
    QFETCH(QString, result);
    QFETCH(bool, bold);
    const auto window = ShowMainWindow();
    RichTextBox& text = activeText(*window);
    text.SetText(QStringLiteral("abcdef"));
    // 2..4 selects "cd" in "abcdef"; a paste of n characters replaces it, and the pasted text
    // starts at 2.
    select(text, 2, 4);
    clipboard().setMimeData(clip());

    window->mnuEditPaste_Click();

    QCOMPARE(text.Text(), result);
    // Position 2 is the first pasted character, or "c" when nothing was pasted.
    QCOMPARE(isBoldAt(text, 2), bold);
    // Nothing pasted: the selection is still there.
    if (result == QLatin1String("abcdef")) QCOMPARE(text.SelLength(), 2);
}

void tst_EditCommands::noDocumentChangesNothing_data() {
    QTest::addColumn<Command>("command");
    // Each row calls a click handler directly, not a menu item or key.
    QTest::newRow("cut") << Command([](frmMain& w) { w.mnuEditCut_Click(); });
    QTest::newRow("copy") << Command([](frmMain& w) { w.mnuEditCopy_Click(); });
    QTest::newRow("paste") << Command([](frmMain& w) { w.mnuEditPaste_Click(); });
    QTest::newRow("paste special") << Command([](frmMain& w) { w.mnuEditPasteSpecial_Click(); });
}

void tst_EditCommands::noDocumentChangesNothing() {
    QFETCH(Command, command);
    const auto window = ShowMainWindow();
    // Closing every window removes the active document.
    FrameTestAccess::MdiArea(*window).closeAllSubWindows();
    // QTRY_VERIFY keeps processing events until the active form clears, since the close may finish
    // through queued events.
    QTRY_VERIFY(!window->ActiveForm());
    QStringList asked;
    // setText stores the data without going through retrieveData, so `asked` only logs reads made
    // by the command.
    auto* data = new RecordingMimeData(&asked);
    data->setText(QStringLiteral("kept"));
    clipboard().setMimeData(data);

    command(*window);

    // No content read: with no document, none of the commands even looks at the clipboard.
    QCOMPARE(asked, QStringList());
    // The same object is still on the clipboard, so nothing replaced it.
    QCOMPARE(clipboard().mimeData(), data);
    QCOMPARE(clipboard().text(), QStringLiteral("kept"));
    QVERIFY(!window->ActiveForm());
    QVERIFY(messages_.requests.isEmpty());
    QVERIFY(choices_.requests.isEmpty());
}

// Paste Special offers what the clipboard can give, formatted first, and
// pastes the choice in place of "cd" in "abcdef"; Cancel pastes nothing.
void tst_EditCommands::pasteSpecialOffersFormattedOrPlain_data() {
    QTest::addColumn<MimeMaker>("clip");
    QTest::addColumn<QStringList>("options");  // empty: no choice offered
    QTest::addColumn<QString>("answer");       // empty: cancel
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("bold");
    const QStringList both{kFormatted, kUnformatted};
    // RTF plus its plain form as text, as this program's own copy would put it.
    const MimeMaker copied = [] { return offered("text/rtf", kBoldRtf, "rich"); };
    const MimeMaker signedText = [] { return offered(QString(), {}, QString::fromLatin1(kBoldRtf)); };
    QTest::newRow("RTF, formatted") << copied << both << kFormatted << "abrichef" << true;
    // Unformatted keeps the text of the RTF ("rich") but drops its bold.
    QTest::newRow("RTF, unformatted") << copied << both << kUnformatted << "abrichef" << false;
    QTest::newRow("RTF, cancel") << copied << both << ""
                                 << "abcdef" << false;
    // Unformatted is still offered without a text entry; the text comes out of the RTF.
    QTest::newRow("RTF without text, unformatted")
        << MimeMaker([] { return offered("application/rtf", kBoldRtf, QString()); }) << both << kUnformatted
        << "abrichef" << false;
    QTest::newRow("signed text, formatted") << signedText << both << kFormatted << "abrichef" << true;
    // Unformatted, the markup is the text: that is how it is pasted.
    QTest::newRow("signed text, unformatted")
        << signedText << both << kUnformatted << "ab" + QString::fromLatin1(kBoldRtf) + "ef" << false;
    // Plain text alone offers only the unformatted choice, and the dialog still appears.
    QTest::newRow("plain text") << MimeMaker([] { return offered(QString(), {}, "plain"); })
                                << QStringList{kUnformatted} << kUnformatted << "abplainef" << false;
    // With nothing that can be pasted, no dialog is shown and the document is left unchanged.
    QTest::newRow("a picture") << MimeMaker(aPicture) << QStringList() << ""
                               << "abcdef" << false;
}

void tst_EditCommands::pasteSpecialOffersFormattedOrPlain() {
    QFETCH(MimeMaker, clip);
    QFETCH(QStringList, options);
    QFETCH(QString, answer);
    QFETCH(QString, result);
    QFETCH(bool, bold);
    const auto window = ShowMainWindow();
    RichTextBox& text = activeText(*window);
    text.SetText(QStringLiteral("abcdef"));
    select(text, 2, 4);
    clipboard().setMimeData(clip());
    // With no scripted answer, the choice dialog reports a cancel.
    if (!answer.isEmpty()) choices_.answers = {answer};

    MenuItem(*window, "mnuEditPasteSpecial").trigger();

    // The dialog appears once when there are options, and never otherwise.
    QCOMPARE(choices_.requests.size(), options.isEmpty() ? 0 : 1);
    if (!options.isEmpty()) {
        QCOMPARE(choices_.requests[0].title, QStringLiteral("Paste Special"));
        QCOMPARE(choices_.requests[0].prompt, QStringLiteral("Paste the clipboard as:"));
        QCOMPARE(choices_.requests[0].options, options);
    }
    QCOMPARE(text.Text(), result);
    QCOMPARE(isBoldAt(text, 2), bold);
    QVERIFY(messages_.requests.isEmpty());
}

// QTEST_MAIN supplies main() and the application object; the .moc include below provides the
// meta-object code for the Q_OBJECT class declared in this file.
QTEST_MAIN(tst_EditCommands)
#include "tst_editcommands.moc"
