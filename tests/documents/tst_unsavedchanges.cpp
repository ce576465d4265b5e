// Unsaved changes on a real main window: the title's mark, and the question
// before Exit, closing the main window, closing a document window (its close
// button, Ctrl+F4, Ctrl+W, File > Close) or Open into a changed document
// throws them away, each answered Save, Don't Save and Cancel.

#include "FileSession.h"

#include "platform/MessageBox.h"
#include "scan/ScanForAddresses.h"

#include <QMdiArea>
#include <QWindow>

#include <functional>

namespace {

using Path = std::function<void(FileSession&)>;

// The RTF every opened file starts with; raw bytes are compared to it to show a file was not
// rewritten after Don't Save or Cancel.
const QByteArray kOriginal = "{\\rtf1\\ansi original}";
// Written to other.txt before the Open route runs; seeing this text in the active window shows the
// open went ahead after the question.
const QByteArray kOtherFile = "the other file";

// Delivers pending deferred deletes, so objects a route queued for deletion are destroyed before
// the test counts windows or reads Documents().
void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The routes that would throw a document's changes away, and whether each
// ends the program.
struct Route {
    // Also the prefix of each row name; "Open" is matched by this string to fill the opens column,
    // so renaming that entry changes which rows check the opened file.
    const char* name;
    Path take;
    // True for routes that hide the main window unless the answer is Cancel.
    bool endsProgram;
};

// Built once on first use and shared by all three data functions, so every table lists the same
// seven routes in this order.
const std::vector<Route>& routes() {
    static const std::vector<Route> all{
        {"Exit", [](FileSession& s) { s.Choose(QStringLiteral("Exit")); }, true},
        {"main window closed", [](FileSession& s) { s.window->close(); }, true},
        {"document closed", [](FileSession& s) { s.window->ActiveForm()->close(); }, false},
        {"Ctrl+F4", [](FileSession& s) { QTest::keyClick(s.ActiveText(), Qt::Key_F4, Qt::ControlModifier); },
         false},
        {"Ctrl+W", [](FileSession& s) { QTest::keyClick(s.ActiveText(), Qt::Key_W, Qt::ControlModifier); },
         false},
        {"File > Close", [](FileSession& s) { s.Choose(QStringLiteral("Close")); }, false},
        {"Open",
         [](FileSession& s) {
             // Appends to the user's files; the tests write other.txt beforehand, so an Open that
             // goes ahead shows that file's text.
             s.user.files.push_back(s.Path("%dir%/other.txt"));
             s.Choose(QStringLiteral("Open"));
         },
         false},
    };
    return all;
}

// Crosses every route with every answer: 7 routes × 3 answers gives 21 rows, named like "Ctrl+W,
// Cancel".
void addRouteRows(const QStringList& answers) {
    QTest::addColumn<Path>("take");
    QTest::addColumn<bool>("endsProgram");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("answer");
    for (const Route& route : routes()) {
        for (const QString& answer : answers) {
            QTest::addRow("%s, %s", route.name, qPrintable(answer))
                << route.take << route.endsProgram << (QLatin1String(route.name) == QLatin1String("Open"))
                << answer;
        }
    }
}

// Keeps only requests with buttons, so a plain notice such as a failed-save message is not counted
// as a question.
QList<MessageBoxRequest> questions(const FileSession& session) {
    QList<MessageBoxRequest> asked;
    for (const MessageBoxRequest& request : session.messages.requests) {
        if (!request.buttons.isEmpty()) asked.append(request);
    }
    return asked;
}

// Gives the labels in order, accelerator ampersands included, so a test can compare a dialog's
// buttons as one list.
QStringList buttonTexts(const MessageBoxRequest& request) {
    QStringList texts;
    for (const MessageButton& button : request.buttons)
        texts.append(button.text);
    return texts;
}

// The document window with this caption, or nullptr.
frmDocument* documentCaptioned(const FileSession& session, const QString& caption) {
    // The first window with that caption wins; nullptr tells the caller the document is gone.
    for (frmDocument* document : session.window->Documents()) {
        if (document->Caption() == caption) return document;
    }
    return nullptr;
}

// Writes an RTF file at `path` and opens it through File > Open.
void openNewFile(FileSession& session, const QString& path) {
    // A failed QVERIFY here returns from this helper only, but still marks the running test as
    // failed.
    QVERIFY(WriteBytes(path, kOriginal));
    session.user.files.push_back(path);
    session.Choose(QStringLiteral("Open"));
}

// Opens a new file at `path` and types into it, so that it has changes;
// gives the text the window then shows.
QString openAndType(FileSession& session, const QString& path) {
    openNewFile(session, path);
    // The typed text goes in front of the file's own, so the window then holds "typed original".
    QTest::keyClicks(session.ActiveText(), QStringLiteral("typed "));
    return session.ActiveText()->Text();
}

}  // namespace

// Lets a std::function be stored in a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(Path)

class tst_UnsavedChanges : public QObject {
    Q_OBJECT

private slots:
    void titleMarksChangesAndUndoOrSaveClearsTheMark();
    void eachRouteAsksAndFollowsTheAnswer_data();
    void eachRouteAsksAndFollowsTheAnswer();
    void saveThatDoesNotHappenKeepsEverything_data();
    void saveThatDoesNotHappenKeepsEverything();
    void noChangesNoQuestion_data();
    void noChangesNoQuestion();
    void exitAsksForEachChangedDocumentAndCancelClosesNothing();
    void closeWithoutDocumentDoesNothing();

private:
    IsolatedSettingsStore store_;
};

void tst_UnsavedChanges::titleMarksChangesAndUndoOrSaveClearsTheMark() {
    FileSession session;
    // The caption holds a literal "[*]" so the title check below shows it is kept as written, not
    // taken as the place for the mark of unsaved changes.
    const QString path = session.Path("%dir%/a [*] b.rtf");
    openNewFile(session, path);
    frmDocument* document = session.window->ActiveForm();
    // Maximized, so the document's title appears in the main window's title, where the mark can be
    // read.
    document->showMaximized();
    QVERIFY(!document->isWindowModified());

    QTest::keyClicks(session.ActiveText(), QStringLiteral("x"));
    QVERIFY(document->isWindowModified());
    // A maximized document lends its title to the main window; the mark shows
    // there as "*" and the caption's own "[*]" as written.
    QTRY_COMPARE(session.window->windowHandle()->title(), QStringLiteral("Trawlex - [%1*]").arg(path));
    // The caption stays the file's name for Save and the Window menu.
    QCOMPARE(document->Caption(), path);
    QCOMPARE(Captions(*session.window), QStringList{path});

    // Undoing back to the text the file was opened with clears the mark; it is not just any edit
    // that sets it for good.
    session.ActiveText()->undo();
    QVERIFY(!document->isWindowModified());
    QTRY_COMPARE(session.window->windowHandle()->title(), QStringLiteral("Trawlex - [%1]").arg(path));

    QTest::keyClicks(session.ActiveText(), QStringLiteral("y"));
    // After Save the clean point moves to the saved text: typing "z" sets the mark and undoing it
    // clears it again.
    session.Choose(QStringLiteral("Save"));
    QVERIFY(!document->isWindowModified());
    QTest::keyClicks(session.ActiveText(), QStringLiteral("z"));
    QVERIFY(document->isWindowModified());
    session.ActiveText()->undo();
    QVERIFY2(!document->isWindowModified(), "undoing back to the saved text");
    // None of these steps asks anything, since no route that throws changes away is taken.
    QCOMPARE(questions(session).size(), 0);
}

void tst_UnsavedChanges::eachRouteAsksAndFollowsTheAnswer_data() {
    addRouteRows({QStringLiteral("Save"), QStringLiteral("Don't Save"), QStringLiteral("Cancel")});
}

void tst_UnsavedChanges::eachRouteAsksAndFollowsTheAnswer() {
    QFETCH(Path, take);
    QFETCH(bool, endsProgram);
    QFETCH(bool, opens);
    QFETCH(QString, answer);
    FileSession session;
    const QString path = session.Path("%dir%/letter.rtf");
    const QString other = session.Path("%dir%/other.txt");
    // Written first so the Open route has a real file to open once the question is answered.
    QVERIFY(WriteBytes(other, kOtherFile));
    const QString typed = openAndType(session, path);
    // One answer for the one question each route is expected to ask.
    session.messages.answers = {answer};

    take(session);
    settle();

    const QList<MessageBoxRequest> asked = questions(session);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].text, QStringLiteral("Save changes to %1?").arg(path));
    QCOMPARE(asked[0].icon, MessageIcon::Warning);
    QCOMPARE(asked[0].caption, QStringLiteral("Trawlex"));
    QCOMPARE(buttonTexts(asked[0]), (QStringList{"&Save", "Do&n't Save", "Cancel"}));
    QCOMPARE(asked[0].defaultButton, 0);
    QCOMPARE(asked[0].escapeButton, 2);
    // Exactly one request in all: no notice follows the question, such as a failed save.
    QCOMPARE(session.messages.requests.size(), 1);

    // Only Cancel keeps the document; Save and Don't Save both let the route go on.
    const bool kept = answer == QLatin1String("Cancel");
    if (answer == QLatin1String("Save"))
        QCOMPARE(RtfPlainText(path).replace(u'\n', QStringLiteral("\r\n")), typed);
    else
        QCOMPARE(ReadBytes(path), kOriginal);
    // The main window stays shown unless the route ends the program and the answer lets it.
    QCOMPARE(session.window->isVisible(), kept || !endsProgram);
    frmDocument* document = documentCaptioned(session, path);
    QCOMPARE(document != nullptr, kept);
    if (kept) {
        QCOMPARE(document->rtfText()->Text(), typed);
        QVERIFY(document->rtfText()->IsModified());
    } else if (opens) {
        QCOMPARE(session.ActiveCaption(), other);
        QCOMPARE(session.ActiveText()->Text(), QString::fromLatin1(kOtherFile));
        QVERIFY(!session.ActiveText()->IsModified());
    } else {
        // Every other route that went ahead leaves no document window.
        QCOMPARE(session.WindowCount(), 0);
    }
}

// Save was the answer, but the save did not happen: the write failed, or
// the untitled document's Save dialog was cancelled. Nothing closes and the
// changes stay.
void tst_UnsavedChanges::saveThatDoesNotHappenKeepsEverything_data() {
    QTest::addColumn<Path>("take");
    QTest::addColumn<bool>("endsProgram");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("messages");
    for (const Route& route : routes()) {
        const bool opens = QLatin1String(route.name) == QLatin1String("Open");
        QTest::addRow("%s, write fails", route.name)
            << route.take << route.endsProgram << opens << "%dir%/missing/letter.rtf" << 2;
        QTest::addRow("%s, Save dialog cancelled", route.name)
            << route.take << route.endsProgram << opens << "Document 1" << 1;
    }
}

void tst_UnsavedChanges::saveThatDoesNotHappenKeepsEverything() {
    QFETCH(Path, take);
    QFETCH(QString, caption);
    QFETCH(int, messages);
    FileSession session;
    QVERIFY(WriteBytes(session.Path("%dir%/other.txt"), kOtherFile));
    // The caption decides which failure the row meets: a path into a missing folder, or "Document
    // 1".
    session.window->ActiveForm()->SetCaption(session.Path(caption));
    QTest::keyClicks(session.ActiveText(), QStringLiteral("typed"));
    session.messages.answers = {QStringLiteral("Save")};

    take(session);
    settle();

    QCOMPARE(session.messages.requests.size(), messages);
    QCOMPARE(questions(session).size(), 1);
    if (messages == 2)
        QVERIFY(session.messages.requests[1].text.startsWith(QStringLiteral("Could not save")));
    QVERIFY(session.window->isVisible());
    QCOMPARE(Captions(*session.window), QStringList{session.Path(caption)});
    QCOMPARE(session.ActiveText()->Text(), QStringLiteral("typed"));
    QVERIFY(session.ActiveText()->IsModified());
    // Nothing was written: no letter.rtf and no missing folder appear next to other.txt.
    QCOMPARE(QDir(session.dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{"other.txt"});
}

// A document without changes goes without a question: one never typed in,
// one typed in and undone, one saved, and the scan's results window.
void tst_UnsavedChanges::noChangesNoQuestion_data() {
    QTest::addColumn<Path>("take");
    QTest::addColumn<bool>("endsProgram");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("state");
    for (const Route& route : routes()) {
        // 7 routes × 4 states gives 28 rows.
        for (const char* state : {"untouched", "undone", "saved", "scan results"}) {
            QTest::addRow("%s, %s", route.name, state)
                << route.take << route.endsProgram << (QLatin1String(route.name) == QLatin1String("Open"))
                << QString::fromLatin1(state);
        }
    }
}

void tst_UnsavedChanges::noChangesNoQuestion() {
    QFETCH(Path, take);
    QFETCH(bool, endsProgram);
    QFETCH(bool, opens);
    QFETCH(QString, state);
    FileSession session;
    QVERIFY(WriteBytes(session.Path("%dir%/other.txt"), kOtherFile));
    if (state == QLatin1String("scan results")) {
        // The scan makes a RESULTS.txt window; closing the first document leaves only that window,
        // which must count as unchanged.
        session.ActiveText()->SetText(QStringLiteral("write to a@example.com"));
        ScanForAddresses(*session.window);
        QCOMPARE(session.ActiveCaption(), QStringLiteral("RESULTS.txt"));
        // Only the results window is left to close.
        session.window->Documents().constFirst()->close();
        settle();
    } else if (state == QLatin1String("undone")) {
        QTest::keyClicks(session.ActiveText(), QStringLiteral("ab"));
        // Typing and then undoing gets back to the unchanged state.
        session.ActiveText()->undo();
    } else if (state == QLatin1String("saved")) {
        QTest::keyClicks(session.ActiveText(), QStringLiteral("ab"));
        // A file chosen ahead of time, so Save on the untitled document writes saved.rtf and
        // clears the changes.
        session.user.files = {session.Path("%dir%/saved.rtf")};
        session.Choose(QStringLiteral("Save"));
    }
    QCOMPARE(session.WindowCount(), 1);
    QVERIFY(!session.ActiveText()->IsModified());

    take(session);
    settle();

    QCOMPARE(session.messages.requests.size(), 0);
    QCOMPARE(session.window->isVisible(), !endsProgram);
    // Only Open leaves a window, holding other.txt's text; every other route closes the one
    // document.
    QCOMPARE(session.WindowCount(), opens ? 1 : 0);
    if (opens) QCOMPARE(session.ActiveText()->Text(), QString::fromLatin1(kOtherFile));
}

void tst_UnsavedChanges::exitAsksForEachChangedDocumentAndCancelClosesNothing() {
    FileSession session;
    const QString first = session.Path("%dir%/first.rtf");
    const QString third = session.Path("%dir%/third.rtf");
    const QString firstTyped = openAndType(session, first);
    // Two new documents, then third.rtf opened; the captions checked below show only "Document 2"
    // between the two files.
    MenuItem(*session.window, "mnuFileNew").trigger();
    MenuItem(*session.window, "mnuFileNew").trigger();
    openAndType(session, third);
    // Activating the first makes the questions start from it and follow the order of Documents().
    session.window->Documents().constFirst()->Activate();
    // Answers are used in order: Save for first.rtf, Cancel for third.rtf.
    session.messages.answers = {QStringLiteral("Save"), QStringLiteral("Cancel")};

    session.Choose(QStringLiteral("Exit"));
    settle();

    // Each changed document in turn, shown while it is asked about; the
    // unchanged one in between is not asked about.
    QList<MessageBoxRequest> asked = questions(session);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked[0].text, QStringLiteral("Save changes to %1?").arg(first));
    QCOMPARE(asked[1].text, QStringLiteral("Save changes to %1?").arg(third));
    // The document asked about is made active, so the last one asked, third.rtf, is left active.
    QCOMPARE(session.ActiveCaption(), third);
    // Cancel on the second: nothing closes, not even the first, whose save
    // stays done.
    QVERIFY(session.window->isVisible());
    QCOMPARE(Captions(*session.window), (QStringList{first, "Document 2", third}));
    QCOMPARE(RtfPlainText(first).replace(u'\n', QStringLiteral("\r\n")), firstTyped);
    QVERIFY(!documentCaptioned(session, first)->rtfText()->IsModified());
    QCOMPARE(ReadBytes(third), kOriginal);

    // Exit again: only the document still changed is asked about.
    session.messages.requests.clear();
    // Only third.rtf is still changed, so a single answer covers the second Exit.
    session.messages.answers = {QStringLiteral("Don't Save")};
    session.Choose(QStringLiteral("Exit"));
    settle();
    asked = questions(session);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].text, QStringLiteral("Save changes to %1?").arg(third));
    QVERIFY(!session.window->isVisible());
    QCOMPARE(session.WindowCount(), 0);
    QCOMPARE(ReadBytes(third), kOriginal);
}

void tst_UnsavedChanges::closeWithoutDocumentDoesNothing() {
    FileSession session;
    // With no document windows left, File > Close has nothing to act on.
    session.CloseAllDocuments();

    session.Choose(QStringLiteral("Close"));

    QCOMPARE(session.WindowCount(), 0);
    QVERIFY(session.window->isVisible());
    QCOMPARE(session.messages.requests.size(), 0);
    // No file dialog was shown either, and no question was asked.
    QCOMPARE(session.user.shows.size(), size_t(0));
}

QTEST_MAIN(tst_UnsavedChanges)
#include "tst_unsavedchanges.moc"
