// Recovery copies on real main windows: a copy of each document with unsaved
// changes in the user's state folder, gone once the changes are saved, undone,
// let go or closed; and at the next start, the copies of a program that did
// not end normally offered back, never those of a program still running.

#include "FileSession.h"

#include "documents/AbandonedWork.h"
#include "documents/RecoveryOffer.h"
#include "documents/RecoverySession.h"

#include <QDirIterator>

#include <chrono>
#include <limits>

using namespace std::chrono_literals;

namespace {

const QByteArray kOriginal = "{\\rtf1\\ansi original}";

// A state folder of the test's own, in place before any main window exists.
class StateFolder {
public:
    StateFolder() { qputenv("XDG_STATE_HOME", dir_.path().toLocal8Bit()); }
    QString Root() const { return dir_.filePath(QStringLiteral("Trawlex/recovery")); }

private:
    QTemporaryDir dir_;
};

struct StoredCopy {
    QString text;
    QString caption;
    bool operator==(const StoredCopy&) const = default;
};

// Every copy under the folder, with its caption, by path.
QMap<QString, StoredCopy> copiesUnder(const QString& folder) {
    QMap<QString, StoredCopy> copies;
    QDirIterator files(folder, {QStringLiteral("*.rtf")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString caption = QString::fromUtf8(ReadBytes(path.chopped(4) + QStringLiteral(".caption")));
        copies.insert(path, {RtfPlainText(path), caption});
    }
    return copies;
}

QList<StoredCopy> storedCopies(const QString& folder) { return copiesUnder(folder).values(); }

// The window's documents' texts, as the RTF of a copy gives them back.
QString plain(const RichTextBox& text) { return text.document()->toPlainText(); }

// Types into the active document and waits until its copy is on disk.
void typeAndKeep(FileSession& session, const QString& typed) {
    QTest::keyClicks(session.ActiveText(), typed);
    session.window->Recovery().WriteAllNow();
}

QStringList questions(const FileSession& session) {
    QStringList asked;
    for (const MessageBoxRequest& request : session.messages.requests) {
        if (!request.buttons.isEmpty()) asked.append(request.text);
    }
    return asked;
}

// A program that ends without removing its copies: one titled document and
// one untitled, both with unsaved changes, then gone without closing them.
void leaveCopiesBehind(const QString& titledPath) {
    FileSession program;
    QVERIFY(WriteBytes(titledPath, kOriginal));
    program.user.files = {titledPath};
    program.Choose(QStringLiteral("Open"));
    typeAndKeep(program, QStringLiteral("titled "));
    MenuItem(*program.window, "mnuFileNew").trigger();
    typeAndKeep(program, QStringLiteral("untitled"));
}

// The copies of a program that ended without removing them, in a state
// folder of the test's own: a titled document's and an untitled one's.
struct LeftBehind {
    LeftBehind() {
        leaveCopiesBehind(titled);
        copies = copiesUnder(state.Root());
    }

    StateFolder state;
    const QTemporaryDir files;
    const QString titled = files.filePath(QStringLiteral("letter.rtf"));
    QMap<QString, StoredCopy> copies;
};

}  // namespace

class tst_Recovery : public QObject {
    Q_OBJECT

private slots:
    void stateFolderFollowsXdgStateHome_data();
    void stateFolderFollowsXdgStateHome();
    void copyFollowsUnsavedChanges();
    void copyWaitsUntilTheDelayAfterTheLastChange();
    void normalEndLeavesNothing();
    void restoreBringsCopiesBackAsChangedDocuments();
    void copyThatCannotBeRestoredIsNamedAndStays();
    void discardOrNotNow_data();
    void discardOrNotNow();
    void copiesOfARunningProgramAreNeverOffered();
    void abandonedWorkIsClaimedByOneProgramOnly();
    void unusableStateFolderKeepsNoCopies();

private:
    IsolatedSettingsStore store_;
};

void tst_Recovery::stateFolderFollowsXdgStateHome_data() {
    QTest::addColumn<QByteArray>("stateHome");
    QTest::addColumn<QString>("root");
    QTest::newRow("set") << QByteArray("/somewhere/state") << "/somewhere/state/Trawlex/recovery";
    QTest::newRow("unset") << QByteArray() << QDir::homePath() + "/.local/state/Trawlex/recovery";
    QTest::newRow("relative") << QByteArray("state") << QDir::homePath() + "/.local/state/Trawlex/recovery";
}

void tst_Recovery::stateFolderFollowsXdgStateHome() {
    QFETCH(QByteArray, stateHome);
    QFETCH(QString, root);
    const QByteArray previous = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", stateHome);
    const QString found = RecoverySession::DefaultRoot();
    qputenv("XDG_STATE_HOME", previous);
    QCOMPARE(found, root);
}

void tst_Recovery::copyFollowsUnsavedChanges() {
    StateFolder state;
    FileSession session;
    RecoverySession& recovery = session.window->Recovery();
    QCOMPARE(recovery.Root(), state.Root());
    recovery.SetDelay(1ms);
    const QString path = session.Path("%dir%/letter.rtf");
    QVERIFY(WriteBytes(path, kOriginal));
    session.user.files = {path};
    session.Choose(QStringLiteral("Open"));
    MenuItem(*session.window, "mnuFileNew").trigger();
    session.window->Documents().constFirst()->Activate();

    // A few moments after the change, without being asked.
    QTest::keyClicks(session.ActiveText(), QStringLiteral("typed "));
    QTRY_VERIFY(!copiesUnder(recovery.Folder()).isEmpty());
    recovery.WaitForWrites();
    QCOMPARE(storedCopies(recovery.Folder()), (QList<StoredCopy>{{"typed original", path}}));
    // Only the user can read them, and nothing is written beside the file.
    QCOMPARE(QFileInfo(state.Root()).permissions() & 0x0077, QFileDevice::Permissions());
    QCOMPARE(QFileInfo(recovery.Folder()).permissions() & 0x0077, QFileDevice::Permissions());
    QCOMPARE(QDir(session.dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"letter.rtf"});

    // Saved: gone. Changed again: back. Undone to the saved text: gone.
    session.Choose(QStringLiteral("Save"));
    recovery.WaitForWrites();
    QCOMPARE(storedCopies(recovery.Folder()), QList<StoredCopy>());
    typeAndKeep(session, QStringLiteral("more "));
    QCOMPARE(storedCopies(recovery.Folder()), (QList<StoredCopy>{{plain(*session.ActiveText()), path}}));
    session.ActiveText()->undo();
    recovery.WaitForWrites();
    QCOMPARE(storedCopies(recovery.Folder()), QList<StoredCopy>());

    // A new caption (a Save As that failed) is kept with the text.
    typeAndKeep(session, QStringLiteral("again "));
    const QString elsewhere = session.Path("%dir%/missing/letter.rtf");
    session.user.files = {elsewhere};
    session.Choose(QStringLiteral("Save As"));
    recovery.WriteAllNow();
    QCOMPARE(storedCopies(recovery.Folder()), (QList<StoredCopy>{{plain(*session.ActiveText()), elsewhere}}));

    // Let go: gone with the window.
    session.messages.answers = {QStringLiteral("Don't Save")};
    session.Choose(QStringLiteral("Close"));
    recovery.WaitForWrites();
    QCOMPARE(storedCopies(recovery.Folder()), QList<StoredCopy>());
    QCOMPARE(session.WindowCount(), 1);
}

void tst_Recovery::copyWaitsUntilTheDelayAfterTheLastChange() {
    StateFolder state;
    FileSession session;
    RecoverySession& recovery = session.window->Recovery();
    recovery.SetDelay(1h);

    QTest::keyClicks(session.ActiveText(), QStringLiteral("typed"));
    QTest::qWait(50);
    recovery.WaitForWrites();
    QCOMPARE(storedCopies(state.Root()), QList<StoredCopy>());

    recovery.WriteAllNow();
    QCOMPARE(storedCopies(state.Root()), (QList<StoredCopy>{{"typed", "Document 1"}}));
}

void tst_Recovery::normalEndLeavesNothing() {
    StateFolder state;
    {
        FileSession session;
        typeAndKeep(session, QStringLiteral("typed"));
        QCOMPARE(storedCopies(state.Root()).size(), 1);
        session.messages.answers = {QStringLiteral("Don't Save")};
        session.Choose(QStringLiteral("Exit"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCOMPARE(QDir(state.Root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void tst_Recovery::restoreBringsCopiesBackAsChangedDocuments() {
    const LeftBehind left;
    const QString& titled = left.titled;
    QCOMPARE(left.copies.size(), 2);

    FileSession session;
    session.messages.answers = {QStringLiteral("Restore")};
    RecoveryOffer::Offer(*session.window, session.window->Recovery());

    QCOMPARE(session.messages.requests.size(), 1);
    const MessageBoxRequest& question = session.messages.requests[0];
    QCOMPARE(question.text, QStringLiteral("Trawlex did not end normally, and kept the unsaved changes of:"
                                           "\n\n%1\nDocument 2\n\nRestore them?")
                                .arg(titled));
    QCOMPARE(question.buttons.size(), 3);
    QCOMPARE(question.buttons[0].text, QStringLiteral("&Restore"));
    QCOMPARE(question.buttons[1].text, QStringLiteral("&Discard"));
    QCOMPARE(question.buttons[2].text, QStringLiteral("&Not Now"));
    QCOMPARE(question.defaultButton, 0);
    QCOMPARE(question.escapeButton, 2);

    // Named as the file it came from; the untitled one takes a new number.
    QCOMPARE(Captions(*session.window), (QStringList{"Document 1", titled, "Document 3"}));
    const QList<frmDocument*> documents = session.window->Documents();
    QCOMPARE(plain(*documents[1]->rtfText()), QStringLiteral("titled original"));
    QCOMPARE(plain(*documents[2]->rtfText()), QStringLiteral("untitled"));
    QVERIFY(!documents[0]->rtfText()->IsModified());
    QVERIFY(documents[1]->rtfText()->IsModified());
    QVERIFY(documents[2]->rtfText()->IsModified());
    QVERIFY(documents[1]->isWindowModified());
    // The file itself is as it was; the copies are now this program's own.
    QCOMPARE(ReadBytes(titled), kOriginal);
    const QMap<QString, StoredCopy> now = copiesUnder(left.state.Root());
    QCOMPARE(now.size(), 2);
    for (const QString& path : now.keys())
        QVERIFY2(path.startsWith(session.window->Recovery().Folder()), qPrintable(path));
    QCOMPARE(now.values(), (QList<StoredCopy>{{"titled original", titled}, {"untitled", "Document 3"}}));

    // Nothing is offered twice.
    session.messages.requests.clear();
    RecoveryOffer::Offer(*session.window, session.window->Recovery());
    QCOMPARE(session.messages.requests.size(), 0);
}

void tst_Recovery::copyThatCannotBeRestoredIsNamedAndStays() {
    const LeftBehind left;

    FileSession session;
    FrameTestAccess::PresetDocumentCount(*session.window, std::numeric_limits<qint32>::max());
    session.messages.answers = {QStringLiteral("Restore")};
    RecoveryOffer::Offer(*session.window, session.window->Recovery());

    QCOMPARE(session.messages.requests.size(), 3);
    QStringList failures;
    for (const MessageBoxRequest& request : session.messages.requests.mid(1)) {
        failures.append(request.text);
        QCOMPARE(request.icon, MessageIcon::None);
    }
    QCOMPARE(failures,
             (QStringList{QStringLiteral("Could not restore %1: %2").arg(left.titled, NoMoreWindowNumbers()),
                          QStringLiteral("Could not restore Document 2: %1").arg(NoMoreWindowNumbers())}));
    QCOMPARE(Captions(*session.window), QStringList{QStringLiteral("Document 1")});
    QCOMPARE(copiesUnder(left.state.Root()), left.copies);
}

void tst_Recovery::discardOrNotNow_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("kept");
    QTest::newRow("Discard") << "Discard" << false;
    QTest::newRow("Not Now") << "Not Now" << true;
    QTest::newRow("Escape") << "" << true;
}

void tst_Recovery::discardOrNotNow() {
    QFETCH(QString, answer);
    QFETCH(bool, kept);
    const LeftBehind left;

    FileSession session;
    if (!answer.isEmpty()) session.messages.answers = {answer};
    RecoveryOffer::Offer(*session.window, session.window->Recovery());

    QCOMPARE(questions(session).size(), 1);
    QCOMPARE(Captions(*session.window), QStringList{"Document 1"});
    const QMap<QString, StoredCopy> none;
    QCOMPARE(copiesUnder(left.state.Root()), kept ? left.copies : none);
    // Kept for the next start, which offers them again.
    session.messages.requests.clear();
    RecoveryOffer::Offer(*session.window, session.window->Recovery());
    QCOMPARE(questions(session).size(), kept ? 1 : 0);
}

// Two programs at once: each keeps its own copies, and neither offers the
// other's while it runs.
void tst_Recovery::copiesOfARunningProgramAreNeverOffered() {
    StateFolder state;
    FileSession running;
    typeAndKeep(running, QStringLiteral("still being written"));
    const QMap<QString, StoredCopy> before = copiesUnder(state.Root());
    QCOMPARE(before.size(), 1);

    FileSession starting;
    RecoveryOffer::Offer(*starting.window, starting.window->Recovery());

    QCOMPARE(starting.messages.requests.size(), 0);
    QCOMPARE(Captions(*starting.window), QStringList{"Document 1"});
    QCOMPARE(copiesUnder(state.Root()), before);
}

// Two programs starting at the same time: only one of them claims the copies
// of the one that is gone; once it lets them go, the next start finds them.
void tst_Recovery::abandonedWorkIsClaimedByOneProgramOnly() {
    StateFolder state;
    const QTemporaryDir files;
    leaveCopiesBehind(files.filePath(QStringLiteral("letter.rtf")));
    {
        const AbandonedWork first(state.Root());
        const AbandonedWork second(state.Root());
        QCOMPARE(first.Copies().size(), 2);
        QCOMPARE(second.Copies().size(), 0);
    }
    AbandonedWork later(state.Root());
    QCOMPARE(later.Copies().size(), 2);
    QCOMPARE(later.Copies()[0].caption, files.filePath(QStringLiteral("letter.rtf")));
    QCOMPARE(later.Copies()[1].caption, QStringLiteral("Document 2"));
}

// A state folder that cannot be made (a file stands in its way): no copy is
// kept, nothing is offered, and the documents work as ever.
void tst_Recovery::unusableStateFolderKeepsNoCopies() {
    const QTemporaryDir dir;
    const QString blocked = dir.filePath(QStringLiteral("state"));
    QVERIFY(WriteBytes(blocked, "a file, not a folder"));
    const QByteArray previous = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", blocked.toLocal8Bit());
    {
        FileSession session;
        typeAndKeep(session, QStringLiteral("typed"));
        RecoveryOffer::Offer(*session.window, session.window->Recovery());
        QCOMPARE(session.messages.requests.size(), 0);
        QCOMPARE(plain(*session.ActiveText()), QStringLiteral("typed"));
    }
    qputenv("XDG_STATE_HOME", previous);
    QCOMPARE(ReadBytes(blocked), QByteArray("a file, not a folder"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"state"});
}

QTEST_MAIN(tst_Recovery)
#include "tst_recovery.moc"
