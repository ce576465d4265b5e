// Open, Save, Save As, Close and Exit on a real main window: captions, the
// files they read and write, cancels, no document, and load or write
// failures. What they do with unsaved changes is in tst_unsavedchanges.

#include "../platform/LargeRtf.h"
#include "FileSession.h"
#include "support/FilePermissions.h"
#include "support/FileSizeLimit.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace {

// The Save dialog's filter for an untitled document, written as description|pattern pairs joined
// by "|".
const QString kTextFilter = QStringLiteral("Text Files (*.txt)|*.txt");
// The Open dialog offers three pairs: text, RTF and any file.
const QString kOpenFilter =
    QStringLiteral("Text Files (*.txt)|*.txt|Rich Text Format (*.rtf)|*.rtf|All Files (*)|*");
// Save As always offers every file, whatever the document's current name.
const QString kAllFilter = QStringLiteral("All Files (*.*)|*.*");
const QString kTyped = QStringLiteral("typed text");
// The file holds "\n" breaks, while Text() reports them as "\r\n", hence the two forms.
const QByteArray kPlainFile = "loaded\nfrom plain text";
const QString kPlainFileText = QStringLiteral("loaded\r\nfrom plain text");

// Sets up the active document: its caption (none closes every window) and
// its text.
void prepareDocument(FileSession& session, const QString& caption) {
    // An empty caption stands for "no document window".
    if (caption.isEmpty()) {
        session.CloseAllDocuments();
        return;
    }
    // The caption doubles as the document's file name: a path is saved there without a dialog, and
    // a name starting with "Document" counts as untitled.
    session.window->ActiveForm()->SetCaption(caption);
    session.ActiveText()->SetText(kTyped);
}

// Opens the file in the active window as File > Open does (so the dialog
// offers its name again), makes the window untitled when asked, and types
// into it; gives the window's caption.
QString openAndType(FileSession& session, const QString& path, bool untitled) {
    // The dialog's first answer is this path; openAndType does not check that the open succeeded.
    session.user.files = {path};
    session.Choose(QStringLiteral("Open"));
    // Renaming to "Document 1" after the open makes the next Save ask for a name although the
    // file's name is known to the dialog.
    if (untitled) session.window->ActiveForm()->SetCaption(QStringLiteral("Document 1"));
    // keyClicks types at the caret, which is at the start after an open, so "existing" becomes
    // "typed existing"; typing also marks the document modified, which later checks rely on.
    QTest::keyClicks(session.ActiveText(), QStringLiteral("typed "));
    return session.ActiveCaption();
}

// Opens "notes.txt", a plain-text file holding "plain\n", with the cursor at
// its end; the next file dialog gives `savedAs`. False when the file cannot
// be written.
bool openPlainNotes(FileSession& session, const QString& savedAs) {
    // Returns false instead of failing here, so the calling test's QVERIFY fails and reports it.
    const QString notes = session.Path("%dir%/notes.txt");
    if (!WriteBytes(notes, "plain\n")) return false;
    // Two answers are queued in order: the first for this Open, the second for whichever save
    // dialog comes next.
    session.user.files = {notes, session.Path(savedAs)};
    session.Choose(QStringLiteral("Open"));
    // Moving to the end makes text inserted later follow "plain\n", so a plain-text save gives
    // "plain\nbold".
    session.ActiveText()->moveCursor(QTextCursor::End);
    return true;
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
    void saveWritesPlainTextBackAndRtfOtherwise();
    void plainTextSaveAsksBeforeLosingFormatting_data();
    void plainTextSaveAsksBeforeLosingFormatting();
    void eachFileFormatAsksOnlyAboutWhatItLoses_data();
    void eachFileFormatAsksOnlyAboutWhatItLoses();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void withoutDocument();
    void failureIsReported_data();
    void failureIsReported();
    void failureFromToolbarIsReported_data();
    void failureFromToolbarIsReported();
    void openNamesTheWindowItLoadedInto();
    void secondOpenWhileAFileOpensIsRefused();
    void closingTheProgramWhileAFileOpens();
    void savingOverAnExistingFileAsksFirst_data();
    void savingOverAnExistingFileAsksFirst();
    void savingWhatTheFileCannotKeepAsksFirst_data();
    void savingWhatTheFileCannotKeepAsksFirst();
    void closeClosesTheActiveDocument();
    void exitWithoutChangesClosesEverythingWithoutAsking();

private:
    IsolatedSettingsStore store_;
    // The current directory is process-wide, and captionsAndFiles moves it into a scratch folder
    // that goes away with its session, so cleanup puts it back.
    QString previousDirectory_;
};

// A read-only folder must refuse a save also when the tests run as root.
void tst_FileCommands::initTestCase() { QVERIFY(HoldToFilePermissions()); }

// Taken before each row so that cleanup can restore it even when the row fails.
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

    // Save of an untitled window asks with the text filter, writes where it is told and keeps the
    // caption "Document 1".
    QTest::newRow("Document N, Save") << "Document 1"
                                      << "Save"
                                      << "%dir%/saved.txt"
                                      << "Document 1"
                                      << "Save" << kTextFilter << "%dir%/saved.txt" << false << 1;
    // Save As renames the window to the chosen path and writes RTF there.
    QTest::newRow("Document N, Save As") << "Document 1"
                                         << "Save As"
                                         << "%dir%/saved.rtf"
                                         << "%dir%/saved.rtf"
                                         << "Save As" << kAllFilter << "%dir%/saved.rtf" << false << 1;
    // Save of a titled window writes to the caption's path without a dialog.
    QTest::newRow("path, Save") << "%dir%/kept.txt"
                                << "Save"
                                << ""
                                << "%dir%/kept.txt"
                                << ""
                                << ""
                                << "%dir%/kept.txt" << false << 1;
    // A ".doc" name is still written as RTF; RtfPlainText only reads RTF.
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
    // Lowercase "document" is not the marker, so this is a titled window saved under its caption
    // in the current directory.
    QTest::newRow("document 9, Save") << "document 9"
                                      << "Save"
                                      << ""
                                      << "document 9"
                                      << ""
                                      << ""
                                      << "%dir%/document 9" << false << 1;
    // Shorter than the eight-character marker, so titled as well.
    QTest::newRow("Docume, Save") << "Docume"
                                  << "Save"
                                  << ""
                                  << "Docume"
                                  << ""
                                  << ""
                                  << "%dir%/Docume" << false << 1;
    // Open loads into the active untitled window and takes the file's path as its caption, without
    // a new window.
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
    // Open with no window makes one; DocumentCount reaches 2 while one window is open, so it is
    // not the count of open windows.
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
    // This file is written before each row; it is the one file counted as read at the end.
    QVERIFY(WriteBytes(session.Path("%dir%/plain.txt"), kPlainFile));
    // Relative captions such as "RESULTS.txt" must resolve inside the scratch folder; cleanup
    // undoes this.
    QVERIFY(QDir::setCurrent(session.dir.path()));
    prepareDocument(session, session.Path(caption));
    // Rows with no dialog queue Path(""), an empty answer that is never taken.
    session.user.files = {session.Path(answer)};

    session.Choose(command);

    QCOMPARE(session.messages.requests.size(), 0);
    QCOMPARE(session.WindowCount(), 1);
    QCOMPARE(session.window->DocumentCount(), documentCount);
    QCOMPARE(session.ActiveCaption(), session.Path(captionAfter));
    if (dialogTitle.isEmpty()) {
        // Rows with an empty dialogTitle expect that no dialog was shown at all.
        QCOMPARE(session.user.shows.size(), size_t(0));
    } else {
        QCOMPARE(session.ShownTitles(), QStringList{dialogTitle});
        QCOMPARE(session.user.shows[0].filter, dialogFilter);
        QCOMPARE(session.user.shows[0].cancelError, false);
    }
    // RtfPlainText is empty for a file that is not RTF, so this also proves the file was written
    // as RTF.
    if (!written.isEmpty()) QCOMPARE(RtfPlainText(session.Path(written)), kTyped);
    if (loaded) QCOMPARE(session.ActiveText()->Text(), kPlainFileText);
    // Nothing else is written: the scratch folder holds the read file and
    // at most the one written.
    const QStringList files = QDir(session.dir.path()).entryList(QDir::Files);
    // The read file plus the written one when there is one; a backup or temporary file left behind
    // would make this fail.
    QCOMPARE(files.size(), 1 + (written.isEmpty() ? 0 : 1));
}

void tst_FileCommands::untitledSaveAsksEveryTime() {
    FileSession session;
    // Two New commands after the starting window make the third, "Document 3", active.
    MenuItem(*session.window, "mnuFileNew").trigger();
    MenuItem(*session.window, "mnuFileNew").trigger();
    QCOMPARE(session.ActiveCaption(), QStringLiteral("Document 3"));
    const QString first = session.Path("%dir%/first.txt");
    const QString second = session.Path("%dir%/second.txt");
    session.user.files = {first, second};

    // Each Save takes the next queued name: "one" goes to first.txt and "two" to second.txt.
    session.ActiveText()->SetText(QStringLiteral("one"));
    session.Choose(QStringLiteral("Save"));
    session.ActiveText()->SetText(QStringLiteral("two"));
    session.Choose(QStringLiteral("Save"));

    QCOMPARE(session.ShownTitles(), (QStringList{"Save", "Save"}));
    // The second dialog opens on the name chosen in the first.
    QCOMPARE(session.user.shows[1].fileName, first);
    // Saving an untitled window leaves it untitled, which is why the second Save asks again.
    QCOMPARE(session.ActiveCaption(), QStringLiteral("Document 3"));
    QCOMPARE(RtfPlainText(first), QStringLiteral("one"));
    QCOMPARE(RtfPlainText(second), QStringLiteral("two"));
}

// A document opened from plain text is saved back as plain text, in its
// encoding and with its line breaks; any other document is saved as RTF
// whatever its name.
void tst_FileCommands::saveWritesPlainTextBackAndRtfOtherwise() {
    FileSession session;
    const QString plain = session.Path("%dir%/notes.txt");
    // The file holds a non-ASCII byte and "\r\n" breaks, so a save that re-encodes the text or
    // changes its breaks would alter its bytes.
    QVERIFY(WriteBytes(plain, "caf\xE9\r\nfrom plain text"));
    session.user.files = {plain};
    session.Choose(QStringLiteral("Open"));
    QCOMPARE(session.ActiveCaption(), plain);

    QTextCursor cursor = session.ActiveText()->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral(" and more\r\nlines"));
    session.Choose(QStringLiteral("Save"));
    // Only the inserted text is added; the original bytes, encoding and breaks are kept.
    QCOMPARE(ReadBytes(plain), QByteArray("caf\xE9\r\nfrom plain text and more\r\nlines"));

    // A new document given a ".txt" name is still written as RTF.
    MenuItem(*session.window, "mnuFileNew").trigger();
    const QString untitled = session.Path("%dir%/untitled.txt");
    session.user.files = {untitled};
    session.ActiveText()->SetText(QStringLiteral("new"));
    session.Choose(QStringLiteral("Save"));
    QCOMPARE(RtfPlainText(untitled), QStringLiteral("new"));

    // Only the Open and the untitled Save ask; the Save of notes.txt writes back without a dialog.
    QCOMPARE(session.user.shows.size(), size_t(2));
    QCOMPARE(session.messages.requests.size(), 0);
}

// Formatting a plain-text file cannot hold makes Save and Save As ask first;
// Cancel writes nothing (and Save As keeps the caption), while a name ending
// in ".rtf" keeps everything without a question.
void tst_FileCommands::plainTextSaveAsksBeforeLosingFormatting_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("savedAs");
    QTest::addColumn<QString>("answer");  // empty: no question expected
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QByteArray>("written");  // empty: nothing written
    // Saved as plain text, the bold word stays as its text alone.
    QTest::newRow("Save, plain text") << "Save"
                                      << "%dir%/notes.txt"
                                      << "Save as Plain Text"
                                      << "%dir%/notes.txt" << QByteArray("plain\nbold");
    // Cancel leaves notes.txt holding "plain\n", as checked below.
    QTest::newRow("Save, cancel") << "Save"
                                  << "%dir%/notes.txt"
                                  << "Cancel"
                                  << "%dir%/notes.txt" << QByteArray();
    QTest::newRow("Save As text, plain text") << "Save As"
                                              << "%dir%/copy.txt"
                                              << "Save as Plain Text"
                                              << "%dir%/copy.txt" << QByteArray("plain\nbold");
    // Cancelled Save As writes no copy and keeps the old caption.
    QTest::newRow("Save As text, cancel") << "Save As"
                                          << "%dir%/copy.txt"
                                          << "Cancel"
                                          << "%dir%/notes.txt" << QByteArray();
    // An ".rtf" name can hold the bold, so no question is asked and RTF is written.
    QTest::newRow("Save As rtf") << "Save As"
                                 << "%dir%/copy.rtf"
                                 << ""
                                 << "%dir%/copy.rtf" << QByteArray("{\\rtf");
}

void tst_FileCommands::plainTextSaveAsksBeforeLosingFormatting() {
    QFETCH(QString, command);
    QFETCH(QString, savedAs);
    QFETCH(QString, answer);
    QFETCH(QString, caption);
    QFETCH(QByteArray, written);
    FileSession session;
    QVERIFY(openPlainNotes(session, savedAs));
    // openPlainNotes left the caret at the end, so the bold word follows "plain\n".
    QTextCursor cursor = session.ActiveText()->textCursor();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("bold"), bold);
    // Answers are queued only for rows that expect a question; an unexpected box shows up in the
    // count of requests below.
    if (!answer.isEmpty()) session.messages.answers = {answer};

    session.Choose(command);

    QCOMPARE(session.messages.requests.size(), answer.isEmpty() ? 0 : 1);
    if (!answer.isEmpty()) {
        // The question names the target file, and Escape picks the second button.
        QVERIFY(session.messages.requests[0].text.contains(QFileInfo(savedAs).fileName()));
        QCOMPARE(session.messages.requests[0].escapeButton, 1);
    }
    QCOMPARE(session.ActiveCaption(), session.Path(caption));
    const QByteArray saved = ReadBytes(session.Path(savedAs));
    // After a cancel the opened file keeps its bytes for Save, while Save As has written no copy
    // at all.
    if (written.isEmpty())
        QCOMPARE(saved, command == "Save" ? QByteArray("plain\n") : QByteArray());
    else
        QVERIFY2(saved.startsWith(written), saved.constData());
}

// A plain-text file that gained content RTF cannot keep either asks about
// plain text (saved as plain text) or about what RTF loses (saved as RTF),
// never both.
void tst_FileCommands::eachFileFormatAsksOnlyAboutWhatItLoses_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("savedAs");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("question");  // a part of the question's text
    QTest::addColumn<bool>("rtf");          // the file written is RTF
    QTest::newRow("Save as plain text") << "Save"
                                        << "%dir%/notes.txt"
                                        << "Save as Plain Text"
                                        << "is a plain text file" << false;
    // Saving as RTF keeps the formatting, but asks about the paragraph border lines that RTF
    // cannot keep.
    QTest::newRow("Save As RTF") << "Save As"
                                 << "%dir%/copy.rtf"
                                 << "Save Anyway"
                                 << "holds content that saving cannot keep: lines around paragraphs" << true;
}

void tst_FileCommands::eachFileFormatAsksOnlyAboutWhatItLoses() {
    QFETCH(QString, command);
    QFETCH(QString, savedAs);
    QFETCH(QString, answer);
    QFETCH(QString, question);
    QFETCH(bool, rtf);
    FileSession session;
    QVERIFY(openPlainNotes(session, savedAs));
    // Inserts a paragraph with a bottom border at the end of the plain text.
    session.ActiveText()->SetSelRTF(QStringLiteral("{\\rtf1\\pard\\brdrb\\brdrs bordered\\par}"));
    session.messages.answers = {answer};

    session.Choose(command);

    // One question only, never both.
    QCOMPARE(session.messages.requests.size(), 1);
    QVERIFY2(session.messages.requests[0].text.contains(question),
             qPrintable(session.messages.requests[0].text));
    const QByteArray saved = ReadBytes(session.Path(savedAs));
    // The bordered text is kept in either format.
    QVERIFY2(saved.contains("bordered"), saved.constData());
    QCOMPARE(saved.startsWith("{\\rtf"), rtf);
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
    // Rows without their own comment cancel the dialog of the command itself.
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

// Each row first runs a Save As that succeeds, so the dialog holds an old name when the command
// under test cancels.
void tst_FileCommands::cancelChangesNothing() {
    QFETCH(QString, caption);
    QFETCH(QString, command);
    QFETCH(QString, captionAfter);
    QFETCH(int, documentCount);
    FileSession session;
    // An earlier dialog leaves its name behind; a cancel must not reuse it.
    const QString earlier = session.Path("%dir%/earlier.rtf");
    session.ActiveText()->SetText(QStringLiteral("earlier text"));
    // The first answer goes to that Save As, and the null second one makes the command's dialog
    // cancel.
    session.user.files = {earlier, QString()};
    session.Choose(QStringLiteral("Save As"));
    // The earlier save must really have written something for the byte check below to mean
    // anything.
    const QByteArray earlierBytes = ReadBytes(earlier);
    QVERIFY(!earlierBytes.isEmpty());
    // Runs after the earlier save, so the row's caption replaces the earlier.rtf caption, and an
    // empty one closes that window too.
    prepareDocument(session, session.Path(caption));

    session.Choose(command);

    // Both commands showed a dialog, and the second opened on the earlier file's name.
    QCOMPARE(session.user.shows.size(), size_t(2));
    QCOMPARE(session.user.shows[1].fileName, earlier);
    QCOMPARE(session.ActiveCaption(), session.Path(captionAfter));
    // The window made for a cancelled Open has no text; every other row keeps the typed text.
    QCOMPARE(session.ActiveText()->Text(), caption.isEmpty() ? QString() : kTyped);
    QCOMPARE(session.window->DocumentCount(), documentCount);
    QCOMPARE(ReadBytes(earlier), earlierBytes);
    QCOMPARE(QDir(session.dir.path()).entryList(QDir::Files), QStringList{"earlier.rtf"});
    // The dialog's file name is empty after the cancel, so the old name cannot leak into a later
    // command.
    QCOMPARE(session.window->dlgCommonDialog().FileName(), QString());
    QCOMPARE(session.messages.requests.size(), 0);
}

void tst_FileCommands::withoutDocument() {
    FileSession session;
    session.CloseAllDocuments();
    // A file answer and a printer answer are queued, so any dialog these commands showed would get
    // an answer; none may be shown.
    session.user.files = {session.Path("%dir%/never.txt")};
    session.user.printers = {true};

    session.window->mnuFileSave_Click();
    session.window->mnuFileSaveAs_Click();
    session.window->mnuFilePrint_Click();
    QCOMPARE(session.user.shows.size(), size_t(0));

    // Page Setup needs no document.
    session.window->mnuFilePageSetup_Click();
    QCOMPARE(session.ShownTitles(), QStringList{"Page Setup"});
    // Unlike the file dialogs, Page Setup is shown with cancelError set.
    QCOMPARE(session.user.shows[0].cancelError, true);
    // Page Setup does not open a document window.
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

    // A failed Open leaves the window's caption as it was.
    QTest::newRow("open missing file") << "Document 1"
                                       << "Open"
                                       << "%dir%/missing.txt"
                                       << "%dir%/missing.txt"
                                       << "Document 1" << false;
    // Opening a folder fails like a missing file.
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
    // A failed untitled Save keeps "Document 1", unlike Save As, which names the window before
    // writing.
    QTest::newRow("save untitled in missing folder") << "Document 1"
                                                     << "Save"
                                                     << "%dir%/missing/new.txt"
                                                     << "%dir%/missing/new.txt"
                                                     << "Document 1" << false;
    // A titled Save shows no dialog; the failure comes from the folder made read-only below.
    QTest::newRow("save in read-only folder") << "%dir%/read-only/existing.rtf"
                                              << "Save"
                                              << ""
                                              << "%dir%/read-only/existing.rtf"
                                              << "%dir%/read-only/existing.rtf" << false;
    // Only this row writes over an existing file, with the file size limited during the command.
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
    // Builds the places each row fails on: a folder, a read-only folder holding a file, and an
    // existing RTF file.
    QVERIFY(QDir(session.dir.path()).mkpath(QStringLiteral("folder")));
    QVERIFY(QDir(session.dir.path()).mkpath(QStringLiteral("read-only")));
    QVERIFY(WriteBytes(session.Path("%dir%/existing.rtf"), existingBytes));
    QVERIFY(WriteBytes(session.Path("%dir%/read-only/existing.rtf"), existingBytes));
    // Owner read and execute only: the file inside can be read but the folder takes no new or
    // replaced files.
    QVERIFY(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    prepareDocument(session, session.Path(caption));
    session.user.files = {session.Path(answer)};
    // Saving over an existing file is asked about first; the user replaces it.
    const bool replaces = QFileInfo(session.Path(answer)).isFile() && command != QLatin1String("Open");
    // Rows that ask nothing leave this answer unused.
    session.messages.answers = {QStringLiteral("Replace")};

    {
        // The limit exists only inside this block, so later writes such as the Save As below are
        // not limited.
        const std::unique_ptr<FileSizeLimit> limit = diskFull ? std::make_unique<FileSizeLimit>(8) : nullptr;
        session.Choose(command);
    }
    // Gives the owner write again so that the scratch folder and its contents can be removed
    // afterwards.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // The replace question comes before the failure, so the failure is always the last box.
    QCOMPARE(session.messages.requests.size(), replaces ? 2 : 1);
    const MessageBoxRequest& message = session.messages.requests.constLast();
    // Every failure text starts with the verb and the quoted full path, then gives a reason.
    const QString prefix =
        QStringLiteral("Could not %1 \"%2\": ")
            .arg(command == QLatin1String("Open") ? "open" : "save", session.Path(failedPath));
    // The text must go on past the prefix, so a reason is given.
    QVERIFY2(message.text.startsWith(prefix) && message.text.size() > prefix.size(),
             qPrintable(message.text));
    QCOMPARE(message.icon, MessageIcon::None);
    QCOMPARE(message.caption, QStringLiteral("Trawlex"));
    QCOMPARE(session.ActiveCaption(), session.Path(captionAfter));
    // No failure loses the typed text or touches either existing file, and no missing folder is
    // made on the way.
    QCOMPARE(session.ActiveText()->Text(), kTyped);
    QCOMPARE(ReadBytes(session.Path("%dir%/existing.rtf")), existingBytes);
    QCOMPARE(ReadBytes(session.Path("%dir%/read-only/existing.rtf")), existingBytes);
    QVERIFY(QFileInfo(session.Path("%dir%/folder")).isDir());
    QVERIFY(!QFileInfo::exists(session.Path("%dir%/missing")));
    // The program carries on: the same window saves elsewhere at once.
    const QString elsewhere = session.Path("%dir%/elsewhere.rtf");
    session.user.files = {elsewhere};
    // The same window can save again after a failure, here under a new name.
    session.Choose(QStringLiteral("Save As"));
    QCOMPARE(RtfPlainText(elsewhere), kTyped);
}

void tst_FileCommands::failureFromToolbarIsReported_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("answer");
    // Both rows fail on a path under "%dir%/missing": a missing file to open, or a titled save
    // into a missing folder.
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

    // The toolbar is reached by its button key, not through a menu item.
    session.window->tbToolBar_ButtonClick(key);

    QCOMPARE(session.messages.requests.size(), 1);
    QVERIFY2(session.messages.requests[0].text.contains(session.Path("%dir%/missing")),
             qPrintable(session.messages.requests[0].text));
    // The caption stays as it was after either failure.
    QCOMPARE(session.ActiveCaption(), session.Path(caption));
}

// Windows come and go while a file opens: the file and its name go to the
// window it was chosen for, not to whichever window is active by then.
void tst_FileCommands::openNamesTheWindowItLoadedInto() {
    FileSession session;
    const QString large = session.Path("%dir%/large.rtf");
    // A large RTF file keeps the load going long enough that queued events run during it.
    QVERIFY(WriteBytes(large, LargeRtf()));
    session.user.files = {large};
    // A zero timer fires at the next pass of the event loop, which comes during the load and opens
    // a new window before it finishes.
    QTimer::singleShot(0, session.window.get(),
                       [&session] { MenuItem(*session.window, "mnuFileNew").trigger(); });
    session.Choose(QStringLiteral("Open"));
    // The loaded file's path goes to the first window, the one chosen for it; the window opened
    // meanwhile stays "Document 2".
    QCOMPARE(Captions(*session.window), (QStringList{large, "Document 2"}));
    QCOMPARE(session.ActiveCaption(), QStringLiteral("Document 2"));
    // The window that became active meanwhile is left empty.
    QCOMPARE(session.ActiveText()->Text(), QString());
    QCOMPARE(session.messages.requests.size(), 0);
}

// Files open one at a time: an Open while one is still opening says so and
// asks for no file.
void tst_FileCommands::secondOpenWhileAFileOpensIsRefused() {
    FileSession session;
    const QString large = session.Path("%dir%/large.rtf");
    QVERIFY(WriteBytes(large, LargeRtf()));
    // The second name is queued only so that a wrongly shown second dialog would get an answer.
    session.user.files = {large, session.Path("%dir%/second.rtf")};
    // The nested Open runs during the first load, from a new active window.
    QTimer::singleShot(0, session.window.get(), [&session] {
        MenuItem(*session.window, "mnuFileNew").trigger();
        session.Choose(QStringLiteral("Open"));
    });
    session.Choose(QStringLiteral("Open"));
    // Only the first Open showed a file dialog.
    QCOMPARE(session.ShownTitles(), QStringList{"Open"});
    QCOMPARE(session.messages.requests.size(), 1);
    QVERIFY(
        session.messages.requests[0].text.startsWith(QStringLiteral("Another file is still being opened.")));
    // The refused Open leaves both windows as the single-open case leaves them.
    QCOMPARE(Captions(*session.window), (QStringList{large, "Document 2"}));
}

// The program closes while a file opens (its window deletes itself on
// close, as the real one does): the load ends, nothing touches the gone
// windows, and no thread is left running.
void tst_FileCommands::closingTheProgramWhileAFileOpens() {
    FileSession session;
    const QString large = session.Path("%dir%/large.rtf");
    QVERIFY(WriteBytes(large, LargeRtf()));
    session.user.files = {large};
    // Counts this process's threads from the Linux /proc entries, so a worker thread still running
    // after the close would change the count.
    const uint threads = QDir(QStringLiteral("/proc/self/task")).count();
    // Released from the unique_ptr because the window deletes itself on close; the QPointer turns
    // null once it is deleted.
    const QPointer<frmMain> window(session.window.release());
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The close is queued to run during the load.
    QTimer::singleShot(0, window, [window] { window->close(); });
    // Goes through the menu item directly, since `session` no longer holds the window.
    MenuItem(*window, "mnuFileOpen").trigger();
    // Runs the pending deleteLater calls so that the window really is gone before it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
    QCOMPARE(QDir(QStringLiteral("/proc/self/task")).count(), threads);
    // No RichTextBox anywhere is still loading.
    QVERIFY(!RichTextBox::IsAnyLoading());
    QCOMPARE(session.messages.requests.size(), 0);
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
    // A titled Save writes to its own file with no question, so no answer is queued.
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
    // The text is "typed existing" after this, and the caption is the file's path or "Document 1".
    const QString caption = openAndType(session, existing, untitled);
    // Every save dialog answers the file that already exists.
    session.user.files = {existing};
    session.messages.answers = {answer};

    session.Choose(command);

    const bool asked = !answer.isEmpty();
    QCOMPARE(session.messages.requests.size(), asked ? 1 : 0);
    if (asked) {
        const MessageBoxRequest& question = session.messages.requests[0];
        // The question gives the full path of the existing file.
        QCOMPARE(question.text,
                 QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(existing));
        QCOMPARE(question.icon, MessageIcon::Warning);
        QCOMPARE(question.buttons.size(), 2);
        QCOMPARE(question.buttons[0].text, QStringLiteral("&Replace"));
        QCOMPARE(question.buttons[1].text, QStringLiteral("Cancel"));
        // Return and Escape both keep the file.
        QCOMPARE(question.defaultButton, 1);
        QCOMPARE(question.escapeButton, 1);
        // The dialog opened on the existing file's name.
        QCOMPARE(session.user.shows.back().fileName, existing);
    }
    // An empty answer (titled Save) counts as written.
    const bool written = answer != QLatin1String("Cancel");
    if (written)
        QCOMPARE(RtfPlainText(existing), QStringLiteral("typed existing"));
    else
        QCOMPARE(ReadBytes(existing), existingBytes);
    // A write clears the modified flag; Cancel leaves it set.
    QCOMPARE(session.ActiveText()->IsModified(), !written);
    // Only a written Save As renames the window; an untitled Save keeps "Document 1".
    QCOMPARE(session.ActiveCaption(), command == QLatin1String("Save As") && written ? existing : caption);
    // No backup or temporary file remains beside the one file.
    QCOMPARE(QDir(session.dir.path()).entryList(QDir::Files), QStringList{"existing.rtf"});
}

// A document holding content its file cannot keep is saved only when the
// user says so: Cancel (Escape's and Return's answer) writes nothing and
// leaves the caption, Save Anyway writes what can be kept.
void tst_FileCommands::savingWhatTheFileCannotKeepAsksFirst_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("untitled");
    QTest::addColumn<QString>("answer");
    QTest::newRow("Save, Save Anyway") << "Save" << false << "Save Anyway";
    QTest::newRow("Save, Cancel") << "Save" << false << "Cancel";
    QTest::newRow("Save untitled, Save Anyway") << "Save" << true << "Save Anyway";
    QTest::newRow("Save untitled, Cancel") << "Save" << true << "Cancel";
    QTest::newRow("Save As, Save Anyway") << "Save As" << false << "Save Anyway";
    QTest::newRow("Save As, Cancel") << "Save As" << false << "Cancel";
}

void tst_FileCommands::savingWhatTheFileCannotKeepAsksFirst() {
    QFETCH(QString, command);
    QFETCH(bool, untitled);
    QFETCH(QString, answer);
    FileSession session;
    const QString opened = session.Path("%dir%/bordered.rtf");
    // A paragraph with a bottom border, then a tracked change; these are the two things the
    // question names.
    const QByteArray openedBytes = "{\\rtf1\\pard\\brdrb\\brdrs bordered\\par\\pard{\\revised changed}\\par}";
    QVERIFY(WriteBytes(opened, openedBytes));
    const QString caption = openAndType(session, opened, untitled);
    // Only Save of the titled window writes back to the opened file without a dialog; every other
    // row writes to copy.rtf.
    const bool toOpened = command == QLatin1String("Save") && !untitled;
    const QString target = toOpened ? opened : session.Path("%dir%/copy.rtf");
    session.user.files = {target};
    session.messages.answers = {answer};

    session.Choose(command);

    QCOMPARE(session.messages.requests.size(), 1);
    const MessageBoxRequest& question = session.messages.requests[0];
    // The question names the window's caption before the save, the path or "Document 1", not the
    // target file.
    QCOMPARE(question.text,
             QStringLiteral("%1 holds content that saving cannot keep: lines around paragraphs, "
                            "tracked changes (the text is kept as it shows).\nSave anyway?")
                 .arg(caption));
    QCOMPARE(question.icon, MessageIcon::Warning);
    QCOMPARE(question.buttons.size(), 2);
    QCOMPARE(question.buttons[0].text, QStringLiteral("&Save Anyway"));
    QCOMPARE(question.buttons[1].text, QStringLiteral("Cancel"));
    QCOMPARE(question.defaultButton, 1);
    QCOMPARE(question.escapeButton, 1);
    const bool written = answer == QLatin1String("Save Anyway");
    if (written)
        QCOMPARE(RtfPlainText(target), QStringLiteral("typed bordered\nchanged"));
    else if (toOpened)
        QCOMPARE(ReadBytes(opened), openedBytes);
    else
        QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(session.ActiveText()->IsModified(), !written);
    QCOMPARE(session.ActiveCaption(), command == QLatin1String("Save As") && written ? target : caption);
}

// File > Close closes the active document, and only that one.
void tst_FileCommands::closeClosesTheActiveDocument() {
    FileSession session;
    session.ActiveText()->SetText(kTyped);
    // New makes "Document 2" active, so Close takes that one and leaves the typed document.
    MenuItem(*session.window, "mnuFileNew").trigger();

    session.Choose(QStringLiteral("Close"));
    // Closed windows are deleted later; running those deletions first lets Captions see only the
    // windows that remain.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(Captions(*session.window), QStringList{"Document 1"});
    QCOMPARE(session.window->ActiveForm()->rtfText()->Text(), kTyped);
    QCOMPARE(session.messages.requests.size(), 0);
    QCOMPARE(session.user.shows.size(), size_t(0));
}

void tst_FileCommands::exitWithoutChangesClosesEverythingWithoutAsking() {
    // Cleared first, so the placement keys checked at the end can only come from this Exit.
    store_.Clear();
    FileSession session;
    // Both documents get text through SetText; the test expects Exit to ask nothing, so this text
    // does not count as an unsaved change.
    session.ActiveText()->SetText(kTyped);
    MenuItem(*session.window, "mnuFileNew").trigger();
    session.ActiveText()->SetText(kTyped);

    session.Choose(QStringLiteral("Exit"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The main window is hidden, all document windows are gone, and nothing is asked or written.
    QVERIFY(!session.window->isVisible());
    QCOMPARE(session.WindowCount(), 0);
    QCOMPARE(session.messages.requests.size(), 0);
    QCOMPARE(session.user.shows.size(), size_t(0));
    QCOMPARE(QDir(session.dir.path()).entryList(QDir::Files), QStringList());
    // The placement is saved as on a close from the title bar.
    for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
        QVERIFY2(store_.Value(QLatin1String(key)) != QLatin1String("<missing>"), key);
}

// QTEST_MAIN supplies main() and the application object; the .moc include provides the meta-object
// code for this file's Q_OBJECT class.
QTEST_MAIN(tst_FileCommands)
#include "tst_filecommands.moc"
