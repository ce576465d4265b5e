// Open, Save, Save As, Close and Exit on a real main window: captions, the
// files they read and write, cancels, no document, and load or write
// failures. What they do with unsaved changes is in tst_unsavedchanges.

#include "FileSession.h"
#include "support/FilePermissions.h"
#include "support/FileSizeLimit.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kTextFilter = QStringLiteral("Text Files (*.txt)|*.txt");
const QString kOpenFilter =
    QStringLiteral("Text Files (*.txt)|*.txt|Rich Text Format (*.rtf)|*.rtf|All Files (*)|*");
const QString kAllFilter = QStringLiteral("All Files (*.*)|*.*");
const QString kTyped = QStringLiteral("typed text");
const QByteArray kPlainFile = "loaded\nfrom plain text";
const QString kPlainFileText = QStringLiteral("loaded\r\nfrom plain text");

// Sets up the active document: its caption (none closes every window) and
// its text.
void prepareDocument(FileSession& session, const QString& caption) {
    if (caption.isEmpty()) {
        session.CloseAllDocuments();
        return;
    }
    session.window->ActiveForm()->SetCaption(caption);
    session.ActiveText()->SetText(kTyped);
}

}  // namespace

class tst_FileCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void captionsAndFiles_data();
    void captionsAndFiles();
    void untitledSaveAsksEveryTime();
    void saveWritesRtfWhateverTheNameOrSource();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void withoutDocument();
    void failureIsReported_data();
    void failureIsReported();
    void failureFromToolbarIsReported_data();
    void failureFromToolbarIsReported();
    void savingOverAnExistingFileAsksFirst_data();
    void savingOverAnExistingFileAsksFirst();
    void closeClosesTheActiveDocument();
    void exitWithoutChangesClosesEverythingWithoutAsking();

private:
    IsolatedSettingsStore store_;
    QString previousDirectory_;
};

// A read-only folder must refuse a save also when the tests run as root.
void tst_FileCommands::initTestCase() { QVERIFY(HoldToFilePermissions()); }

void tst_FileCommands::init() { previousDirectory_ = QDir::currentPath(); }

void tst_FileCommands::cleanup() { QDir::setCurrent(previousDirectory_); }

void tst_FileCommands::captionsAndFiles_data() {
    QTest::addColumn<QString>("caption");  // empty: no document window
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("captionAfter");
    QTest::addColumn<QString>("dialogTitle");  // empty: no dialog
    QTest::addColumn<QString>("dialogFilter");
    QTest::addColumn<QString>("written");  // the file that holds the typed text
    QTest::addColumn<bool>("loaded");      // the window shows the plain file
    QTest::addColumn<int>("documentCount");

    QTest::newRow("Document N, Save") << "Document 1"
                                      << "Save"
                                      << "%dir%/saved.txt"
                                      << "Document 1"
                                      << "Save" << kTextFilter << "%dir%/saved.txt" << false << 1;
    QTest::newRow("Document N, Save As") << "Document 1"
                                         << "Save As"
                                         << "%dir%/saved.rtf"
                                         << "%dir%/saved.rtf"
                                         << "Save As" << kAllFilter << "%dir%/saved.rtf" << false << 1;
    QTest::newRow("path, Save") << "%dir%/kept.txt"
                                << "Save"
                                << ""
                                << "%dir%/kept.txt"
                                << ""
                                << ""
                                << "%dir%/kept.txt" << false << 1;
    QTest::newRow("path, Save As") << "%dir%/kept.txt"
                                   << "Save As"
                                   << "%dir%/other.doc"
                                   << "%dir%/other.doc"
                                   << "Save As" << kAllFilter << "%dir%/other.doc" << false << 1;
    // A relative caption resolves against the current directory.
    QTest::newRow("RESULTS.txt, Save") << "RESULTS.txt"
                                       << "Save"
                                       << ""
                                       << "RESULTS.txt"
                                       << ""
                                       << ""
                                       << "%dir%/RESULTS.txt" << false << 1;
    // Only the exact first eight characters "Document" mark a window untitled.
    QTest::newRow("Documents.rtf, Save") << "Documents.rtf"
                                         << "Save"
                                         << "%dir%/chosen.txt"
                                         << "Documents.rtf"
                                         << "Save" << kTextFilter << "%dir%/chosen.txt" << false << 1;
    QTest::newRow("document 9, Save") << "document 9"
                                      << "Save"
                                      << ""
                                      << "document 9"
                                      << ""
                                      << ""
                                      << "%dir%/document 9" << false << 1;
    QTest::newRow("Docume, Save") << "Docume"
                                  << "Save"
                                  << ""
                                  << "Docume"
                                  << ""
                                  << ""
                                  << "%dir%/Docume" << false << 1;
    QTest::newRow("Document N, Open") << "Document 1"
                                      << "Open"
                                      << "%dir%/plain.txt"
                                      << "%dir%/plain.txt"
                                      << "Open" << kOpenFilter << "" << true << 1;
    QTest::newRow("path, Open") << "%dir%/kept.txt"
                                << "Open"
                                << "%dir%/plain.txt"
                                << "%dir%/plain.txt"
                                << "Open" << kOpenFilter << "" << true << 1;
    QTest::newRow("no window, Open") << ""
                                     << "Open"
                                     << "%dir%/plain.txt"
                                     << "%dir%/plain.txt"
                                     << "Open" << kOpenFilter << "" << true << 2;
}

void tst_FileCommands::captionsAndFiles() {
    QFETCH(QString, caption);
    QFETCH(QString, command);
    QFETCH(QString, answer);
    QFETCH(QString, captionAfter);
    QFETCH(QString, dialogTitle);
    QFETCH(QString, dialogFilter);
    QFETCH(QString, written);
    QFETCH(bool, loaded);
    QFETCH(int, documentCount);
    FileSession session;
    QVERIFY(WriteBytes(session.Path("%dir%/plain.txt"), kPlainFile));
    QVERIFY(QDir::setCurrent(session.dir.path()));
    prepareDocument(session, session.Path(caption));
    session.user.files = {session.Path(answer)};

    session.Choose(command);

    QCOMPARE(session.messages.requests.size(), 0);
    QCOMPARE(session.WindowCount(), 1);
    QCOMPARE(session.window->DocumentCount(), documentCount);
    QCOMPARE(session.ActiveCaption(), session.Path(captionAfter));
    if (dialogTitle.isEmpty()) {
        QCOMPARE(session.user.shows.size(), size_t(0));
    } else {
        QCOMPARE(session.ShownTitles(), QStringList{dialogTitle});
        QCOMPARE(session.user.shows[0].filter, dialogFilter);
        QCOMPARE(session.user.shows[0].cancelError, false);
    }
    if (!written.isEmpty()) QCOMPARE(RtfPlainText(session.Path(written)), kTyped);
    if (loaded) QCOMPARE(session.ActiveText()->Text(), kPlainFileText);
    // Nothing else is written: the scratch folder holds the read file and
    // at most the one written.
    const QStringList files = QDir(session.dir.path()).entryList(QDir::Files);
    QCOMPARE(files.size(), 1 + (written.isEmpty() ? 0 : 1));
}

void tst_FileCommands::untitledSaveAsksEveryTime() {
    FileSession session;
    MenuItem(*session.window, "mnuFileNew").trigger();
    MenuItem(*session.window, "mnuFileNew").trigger();
    QCOMPARE(session.ActiveCaption(), QStringLiteral("Document 3"));
    const QString first = session.Path("%dir%/first.txt");
    const QString second = session.Path("%dir%/second.txt");
    session.user.files = {first, second};

    session.ActiveText()->SetText(QStringLiteral("one"));
    session.Choose(QStringLiteral("Save"));
    session.ActiveText()->SetText(QStringLiteral("two"));
    session.Choose(QStringLiteral("Save"));

    QCOMPARE(session.ShownTitles(), (QStringList{"Save", "Save"}));
    // The second dialog opens on the name chosen in the first.
    QCOMPARE(session.user.shows[1].fileName, first);
    QCOMPARE(session.ActiveCaption(), QStringLiteral("Document 3"));
    QCOMPARE(RtfPlainText(first), QStringLiteral("one"));
    QCOMPARE(RtfPlainText(second), QStringLiteral("two"));
}

void tst_FileCommands::saveWritesRtfWhateverTheNameOrSource() {
    FileSession session;
    const QString plain = session.Path("%dir%/notes.txt");
    QVERIFY(WriteBytes(plain, kPlainFile));
    session.user.files = {plain};
    session.Choose(QStringLiteral("Open"));
    QCOMPARE(session.ActiveCaption(), plain);

    QTextCursor cursor = session.ActiveText()->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral(" and more"));
    session.Choose(QStringLiteral("Save"));

    QCOMPARE(session.user.shows.size(), size_t(1));
    QVERIFY(ReadBytes(plain).startsWith("{\\rtf"));
    QCOMPARE(RtfPlainText(plain), QStringLiteral("loaded\nfrom plain text and more"));
    QCOMPARE(session.messages.requests.size(), 0);
}

void tst_FileCommands::cancelChangesNothing_data() {
    QTest::addColumn<QString>("caption");  // empty: no document window
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("captionAfter");
    QTest::addColumn<int>("documentCount");
    QTest::newRow("Open") << "%dir%/kept.txt"
                          << "Open"
                          << "%dir%/kept.txt" << 1;
    // The window made for the file stays, empty.
    QTest::newRow("Open without window") << ""
                                         << "Open"
                                         << "Document 2" << 2;
    QTest::newRow("Save untitled") << "Document 1"
                                   << "Save"
                                   << "Document 1" << 1;
    QTest::newRow("Save As untitled") << "Document 1"
                                      << "Save As"
                                      << "Document 1" << 1;
    QTest::newRow("Save As titled") << "%dir%/kept.txt"
                                    << "Save As"
                                    << "%dir%/kept.txt" << 1;
}

void tst_FileCommands::cancelChangesNothing() {
    QFETCH(QString, caption);
    QFETCH(QString, command);
    QFETCH(QString, captionAfter);
    QFETCH(int, documentCount);
    FileSession session;
    // An earlier dialog leaves its name behind; a cancel must not reuse it.
    const QString earlier = session.Path("%dir%/earlier.rtf");
    session.ActiveText()->SetText(QStringLiteral("earlier text"));
    session.user.files = {earlier, QString()};
    session.Choose(QStringLiteral("Save As"));
    const QByteArray earlierBytes = ReadBytes(earlier);
    QVERIFY(!earlierBytes.isEmpty());
    prepareDocument(session, session.Path(caption));

    session.Choose(command);

    QCOMPARE(session.user.shows.size(), size_t(2));
    QCOMPARE(session.user.shows[1].fileName, earlier);
    QCOMPARE(session.ActiveCaption(), session.Path(captionAfter));
    QCOMPARE(session.ActiveText()->Text(), caption.isEmpty() ? QString() : kTyped);
    QCOMPARE(session.window->DocumentCount(), documentCount);
    QCOMPARE(ReadBytes(earlier), earlierBytes);
    QCOMPARE(QDir(session.dir.path()).entryList(QDir::Files), QStringList{"earlier.rtf"});
    QCOMPARE(session.window->dlgCommonDialog().FileName(), QString());
    QCOMPARE(session.messages.requests.size(), 0);
}

void tst_FileCommands::withoutDocument() {
    FileSession session;
    session.CloseAllDocuments();
    session.user.files = {session.Path("%dir%/never.txt")};
    session.user.printers = {true};

    session.window->mnuFileSave_Click();
    session.window->mnuFileSaveAs_Click();
    session.window->mnuFilePrint_Click();
    QCOMPARE(session.user.shows.size(), size_t(0));

    // Page Setup needs no document.
    session.window->mnuFilePageSetup_Click();
    QCOMPARE(session.ShownTitles(), QStringList{"Page Setup"});
    QCOMPARE(session.user.shows[0].cancelError, true);
    QCOMPARE(session.WindowCount(), 0);
    QCOMPARE(QDir(session.dir.path()).entryList(QDir::Files), QStringList());
    QCOMPARE(session.messages.requests.size(), 0);
}

void tst_FileCommands::failureIsReported_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("failedPath");
    QTest::addColumn<QString>("captionAfter");
    QTest::addColumn<bool>("diskFull");

    QTest::newRow("open missing file") << "Document 1"
                                       << "Open"
                                       << "%dir%/missing.txt"
                                       << "%dir%/missing.txt"
                                       << "Document 1" << false;
    QTest::newRow("open folder") << "%dir%/existing.rtf"
                                 << "Open"
                                 << "%dir%/folder"
                                 << "%dir%/folder"
                                 << "%dir%/existing.rtf" << false;
    // Save As names the window before it writes.
    QTest::newRow("save as in missing folder") << "Document 1"
                                               << "Save As"
                                               << "%dir%/missing/new.rtf"
                                               << "%dir%/missing/new.rtf"
                                               << "%dir%/missing/new.rtf" << false;
    QTest::newRow("save as onto folder") << "Document 1"
                                         << "Save As"
                                         << "%dir%/folder"
                                         << "%dir%/folder"
                                         << "%dir%/folder" << false;
    QTest::newRow("save untitled in missing folder") << "Document 1"
                                                     << "Save"
                                                     << "%dir%/missing/new.txt"
                                                     << "%dir%/missing/new.txt"
                                                     << "Document 1" << false;
    QTest::newRow("save in read-only folder") << "%dir%/read-only/existing.rtf"
                                              << "Save"
                                              << ""
                                              << "%dir%/read-only/existing.rtf"
                                              << "%dir%/read-only/existing.rtf" << false;
    QTest::newRow("save as over existing file, disk full") << "Document 1"
                                                           << "Save As"
                                                           << "%dir%/existing.rtf"
                                                           << "%dir%/existing.rtf"
                                                           << "%dir%/existing.rtf" << true;
}

void tst_FileCommands::failureIsReported() {
    QFETCH(QString, caption);
    QFETCH(QString, command);
    QFETCH(QString, answer);
    QFETCH(QString, failedPath);
    QFETCH(QString, captionAfter);
    QFETCH(bool, diskFull);
    FileSession session;
    const QByteArray existingBytes = "{\\rtf1 existing, not to be touched}";
    const QString readOnly = session.Path("%dir%/read-only");
    QVERIFY(QDir(session.dir.path()).mkpath(QStringLiteral("folder")));
    QVERIFY(QDir(session.dir.path()).mkpath(QStringLiteral("read-only")));
    QVERIFY(WriteBytes(session.Path("%dir%/existing.rtf"), existingBytes));
    QVERIFY(WriteBytes(session.Path("%dir%/read-only/existing.rtf"), existingBytes));
    QVERIFY(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    prepareDocument(session, session.Path(caption));
    session.user.files = {session.Path(answer)};
    // Saving over an existing file is asked about first; the user replaces it.
    const bool replaces = QFileInfo(session.Path(answer)).isFile() && command != QLatin1String("Open");
    session.messages.answers = {QStringLiteral("Replace")};

    {
        const std::unique_ptr<FileSizeLimit> limit = diskFull ? std::make_unique<FileSizeLimit>(8) : nullptr;
        session.Choose(command);
    }
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QCOMPARE(session.messages.requests.size(), replaces ? 2 : 1);
    const MessageBoxRequest& message = session.messages.requests.constLast();
    const QString prefix =
        QStringLiteral("Could not %1 \"%2\": ")
            .arg(command == QLatin1String("Open") ? "open" : "save", session.Path(failedPath));
    QVERIFY2(message.text.startsWith(prefix) && message.text.size() > prefix.size(),
             qPrintable(message.text));
    QCOMPARE(message.icon, MessageIcon::None);
    QCOMPARE(message.caption, QStringLiteral("Trawlex"));
    QCOMPARE(session.ActiveCaption(), session.Path(captionAfter));
    QCOMPARE(session.ActiveText()->Text(), kTyped);
    QCOMPARE(ReadBytes(session.Path("%dir%/existing.rtf")), existingBytes);
    QCOMPARE(ReadBytes(session.Path("%dir%/read-only/existing.rtf")), existingBytes);
    QVERIFY(QFileInfo(session.Path("%dir%/folder")).isDir());
    QVERIFY(!QFileInfo::exists(session.Path("%dir%/missing")));
    // The program carries on: the same window saves elsewhere at once.
    const QString elsewhere = session.Path("%dir%/elsewhere.rtf");
    session.user.files = {elsewhere};
    session.Choose(QStringLiteral("Save As"));
    QCOMPARE(RtfPlainText(elsewhere), kTyped);
}

void tst_FileCommands::failureFromToolbarIsReported_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("answer");
    QTest::newRow("Open") << "Open"
                          << "Document 1"
                          << "%dir%/missing.txt";
    QTest::newRow("Save") << "Save"
                          << "%dir%/missing/kept.txt"
                          << "";
}

void tst_FileCommands::failureFromToolbarIsReported() {
    QFETCH(QString, key);
    QFETCH(QString, caption);
    QFETCH(QString, answer);
    FileSession session;
    prepareDocument(session, session.Path(caption));
    session.user.files = {session.Path(answer)};

    session.window->tbToolBar_ButtonClick(key);

    QCOMPARE(session.messages.requests.size(), 1);
    QVERIFY2(session.messages.requests[0].text.contains(session.Path("%dir%/missing")),
             qPrintable(session.messages.requests[0].text));
    QCOMPARE(session.ActiveCaption(), session.Path(caption));
}

// Save As, and Save of an untitled document, ask before they replace an
// existing file; Cancel (Escape's answer) leaves it byte for byte. Save of
// a titled document writes to its own file without asking.
void tst_FileCommands::savingOverAnExistingFileAsksFirst_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("untitled");
    QTest::addColumn<QString>("answer");  // empty: no question expected
    QTest::newRow("Save As, Replace") << "Save As" << false << "Replace";
    QTest::newRow("Save As, Cancel") << "Save As" << false << "Cancel";
    QTest::newRow("Save As untitled, Cancel") << "Save As" << true << "Cancel";
    QTest::newRow("Save untitled, Replace") << "Save" << true << "Replace";
    QTest::newRow("Save untitled, Cancel") << "Save" << true << "Cancel";
    QTest::newRow("Save titled") << "Save" << false << "";
}

void tst_FileCommands::savingOverAnExistingFileAsksFirst() {
    QFETCH(QString, command);
    QFETCH(bool, untitled);
    QFETCH(QString, answer);
    FileSession session;
    const QString existing = session.Path("%dir%/existing.rtf");
    const QByteArray existingBytes = "{\\rtf1 existing}";
    QVERIFY(WriteBytes(existing, existingBytes));
    // The file was opened, so the dialog offers its name again.
    session.user.files = {existing};
    session.Choose(QStringLiteral("Open"));
    if (untitled) session.window->ActiveForm()->SetCaption(QStringLiteral("Document 1"));
    QTest::keyClicks(session.ActiveText(), QStringLiteral("typed "));
    const QString caption = session.ActiveCaption();
    session.user.files = {existing};
    session.messages.answers = {answer};

    session.Choose(command);

    const bool asked = !answer.isEmpty();
    QCOMPARE(session.messages.requests.size(), asked ? 1 : 0);
    if (asked) {
        const MessageBoxRequest& question = session.messages.requests[0];
        QCOMPARE(question.text,
                 QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(existing));
        QCOMPARE(question.icon, MessageIcon::Warning);
        QCOMPARE(question.buttons.size(), 2);
        QCOMPARE(question.buttons[0].text, QStringLiteral("&Replace"));
        QCOMPARE(question.buttons[1].text, QStringLiteral("Cancel"));
        // Return and Escape both keep the file.
        QCOMPARE(question.defaultButton, 1);
        QCOMPARE(question.escapeButton, 1);
        QCOMPARE(session.user.shows.back().fileName, existing);
    }
    const bool written = answer != QLatin1String("Cancel");
    if (written)
        QCOMPARE(RtfPlainText(existing), QStringLiteral("typed existing"));
    else
        QCOMPARE(ReadBytes(existing), existingBytes);
    QCOMPARE(session.ActiveText()->IsModified(), !written);
    QCOMPARE(session.ActiveCaption(), command == QLatin1String("Save As") && written ? existing : caption);
    QCOMPARE(QDir(session.dir.path()).entryList(QDir::Files), QStringList{"existing.rtf"});
}

// File > Close closes the active document, and only that one.
void tst_FileCommands::closeClosesTheActiveDocument() {
    FileSession session;
    session.ActiveText()->SetText(kTyped);
    MenuItem(*session.window, "mnuFileNew").trigger();

    session.Choose(QStringLiteral("Close"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(Captions(*session.window), QStringList{"Document 1"});
    QCOMPARE(session.window->ActiveForm()->rtfText()->Text(), kTyped);
    QCOMPARE(session.messages.requests.size(), 0);
    QCOMPARE(session.user.shows.size(), size_t(0));
}

void tst_FileCommands::exitWithoutChangesClosesEverythingWithoutAsking() {
    store_.Clear();
    FileSession session;
    session.ActiveText()->SetText(kTyped);
    MenuItem(*session.window, "mnuFileNew").trigger();
    session.ActiveText()->SetText(kTyped);

    session.Choose(QStringLiteral("Exit"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(!session.window->isVisible());
    QCOMPARE(session.WindowCount(), 0);
    QCOMPARE(session.messages.requests.size(), 0);
    QCOMPARE(session.user.shows.size(), size_t(0));
    QCOMPARE(QDir(session.dir.path()).entryList(QDir::Files), QStringList());
    // The placement is saved as on a close from the title bar.
    for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
        QVERIFY2(store_.Value(QLatin1String(key)) != QLatin1String("<missing>"), key);
}

QTEST_MAIN(tst_FileCommands)
#include "tst_filecommands.moc"
