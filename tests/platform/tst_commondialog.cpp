/*
 * Tests CommonDialog, whose open, save and printer shows keep their title, filter, flags, file
 * name and printer from one show to the next. The first tests install a ScriptedAnswerer, which
 * answers each show from its files and printers lists and records in shows what every show was
 * given. The tests named real show the actual Qt dialogs and drive them with ModalUser, a timer
 * that finds each modal widget as it appears and runs the next scripted step on it. A widget that
 * no step takes ends up in unexpected, which each of those tests requires to be empty. A
 * QTemporaryDir holds the files they create and print to.
 */
#include "ScriptedAnswerer.h"
#include "platform/CommonDialog.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using Kind = ScriptedAnswerer::Kind;

namespace {

constexpr int kPrintAll = CommonDialog::cdlPDReturnDC | CommonDialog::cdlPDNoPageNums;
// kPrintSelection only adds the selection flag to kPrintAll, so a row can tell whether that one
// bit was kept or cleared.
constexpr int kPrintSelection = kPrintAll | CommonDialog::cdlPDSelection;

// Plays the user at the real modal dialogs: each step waits for the next
// modal widget of its type and acts on it. Any other modal widget that shows
// up (a question box, say) is recorded and rejected so the test cannot hang.
class ModalUser {
public:
    // Polling starts at construction, so the user must exist before the show call blocks in its
    // modal loop.
    ModalUser() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }

    // Steps run in the order added, one per modal widget; a widget of the wrong type is rejected,
    // and the step is kept for the next widget.
    template <typename Dialog>
    void Then(std::function<void(Dialog&)> act) {
        steps_.push_back([act](QWidget* modal) {
            // QPointer goes null if the dialog is deleted before the delayed act runs, and with
            // the dialog as the timer's context the call is dropped then as well.
            QPointer<Dialog> dialog = qobject_cast<Dialog*>(modal);
            // Acting later lets this poll return, so polling goes on while
            // the act waits in a modal loop of its own.
            if (dialog) QTimer::singleShot(0, dialog, [act, dialog] { act(*dialog); });
            // Only the type is checked here; the act itself runs after the poll returns.
            return dialog != nullptr;
        });
    }

    // Class names of the modal widgets no step took, and of those still open about a second after
    // their act, with " still open" appended.
    QStringList unexpected;

private:
    void Poll() {
        // A dialog may reuse the address of the one before it, so each
        // is marked once it has been handled.
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (modal->property(kHandled).toBool()) {
            // Acted on but still up a second later: it would wait forever.
            if (++pollsSinceHandled_ > 100) Reject(modal, QStringLiteral(" still open"));
            return;
        }
        // Marking comes before the step runs, so a step that fails is not retried on the same
        // widget.
        modal->setProperty(kHandled, true);
        pollsSinceHandled_ = 0;
        // Only the front step is tried; once it matches, the next modal widget goes to the step
        // after it.
        if (!steps_.empty() && steps_.front()(modal)) {
            steps_.pop_front();
            return;
        }
        Reject(modal, QString());
    }

    void Reject(QWidget* modal, const QString& note) {
        unexpected << QString::fromLatin1(modal->metaObject()->className()) + note;
        pollsSinceHandled_ = 0;
        // Widgets that are not QDialogs are recorded but left open.
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    }

    static constexpr const char* kHandled = "handledByModalUser";
    QTimer timer_;
    int pollsSinceHandled_ = 0;
    std::deque<std::function<bool(QWidget*)>> steps_;
};

void typeIntoFileDialog(QFileDialog& dialog, const QString& path) {
    // The name field's object name in Qt's widget file dialog; if it is not found, the test fails
    // here.
    auto* nameEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(nameEdit);
    // The dialog follows typing only in a focused name field, as a user's is.
    QApplication::setActiveWindow(&dialog);
    nameEdit->setFocus();
    QVERIFY(nameEdit->hasFocus());
    nameEdit->clear();
    QTest::keyClicks(nameEdit, path);
    // While the name completer's list is up, Enter goes to the list and only
    // closes it; a user presses Enter again.
    for (int tries = 0; tries < 3 && dialog.isVisible(); ++tries) {
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : nameEdit, Qt::Key_Return);
    }
}

}  // namespace

class tst_CommonDialog : public QObject {
    Q_OBJECT

private slots:
    void nameFiltersFromFilter_data();
    void nameFiltersFromFilter();
    void cancelledFileDialogEmptiesFileName_data();
    void cancelledFileDialogEmptiesFileName();
    void propertiesPersistFromShowToShow();
    void printerRangeFollowsFlags_data();
    void printerRangeFollowsFlags();
    void cancelledPrinterDialogKeepsFlags();
    void realFileDialogShowsPropertiesAndTakesTypedPath();
    void realSaveDialogOverwritesWithoutAsking();
    void realOpenDialogStartsOnTheFirstOfSeveralFilters();
    void realPrintDialogOffersWhatFlagsSay_data();
    void realPrintDialogOffersWhatFlagsSay();

private:
    // One temporary directory serves every test function and goes with the test object; the tests
    // that use it first check that it was made.
    QTemporaryDir dir_;
};

void tst_CommonDialog::nameFiltersFromFilter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("nameFilters");
    // Each description and pattern pair becomes one Qt name filter, with the patterns in brackets
    // after the description even when it already shows them.
    QTest::newRow("text files") << "Text Files (*.txt)|*.txt" << QStringList{"Text Files (*.txt) (*.txt)"};
    // "*.*" must also match names without a dot.
    QTest::newRow("all files") << "All Files (*.*)|*.*" << QStringList{"All Files (*.*) (*)"};
    // Patterns separated by ';' and spaces become one space-separated list, and "*.*" becomes "*".
    QTest::newRow("two pairs, glob list")
        << "Documents|*.rtf; *.txt|All|*.*" << QStringList{"Documents (*.rtf *.txt)", "All (*)"};
    // An empty filter gives no name filters at all.
    QTest::newRow("empty") << "" << QStringList{};
    // A last description with no pattern after it is dropped.
    QTest::newRow("description without pattern") << "Text|*.txt|Dangling" << QStringList{"Text (*.txt)"};
    // A pair whose pattern is blank after trimming gives no filter.
    QTest::newRow("empty pattern") << "Nothing| ; |Text|*.txt" << QStringList{"Text (*.txt)"};
}

void tst_CommonDialog::nameFiltersFromFilter() {
    QFETCH(QString, filter);
    QFETCH(QStringList, nameFilters);
    QCOMPARE(CommonDialog::NameFilters(filter), nameFilters);
}

void tst_CommonDialog::cancelledFileDialogEmptiesFileName_data() {
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("cancelError");
    QTest::newRow("open") << true << false;
    QTest::newRow("save") << false << false;
    QTest::newRow("open, cancel error") << true << true;
    QTest::newRow("save, cancel error") << false << true;
}

void tst_CommonDialog::cancelledFileDialogEmptiesFileName() {
    QFETCH(bool, open);
    QFETCH(bool, cancelError);
    CommonDialog dialog;
    ScriptedAnswerer& user = ScriptedAnswerer::InstallOn(dialog);
    // The empty second answer plays a cancel.
    user.files = {QStringLiteral("/tmp/chosen.txt"), QString()};
    // Open and save share the file name, so the same steps hold for both.
    const auto show = [&] { open ? dialog.ShowOpen() : dialog.ShowSave(); };

    // Cancel error is set before the first show too, so a file taken normally must raise nothing
    // either way.
    dialog.SetCancelError(cancelError);
    show();
    QCOMPARE(dialog.FileName(), QStringLiteral("/tmp/chosen.txt"));

    int number = 0;
    try {
        show();
    } catch (const CommonDialog::Cancelled& cancelled) {
        number = cancelled.Number();
    }
    // With cancel error off, nothing is thrown and number stays 0.
    QCOMPARE(number, cancelError ? 32755 : 0);
    // A cancel empties the name rather than keeping the last one chosen.
    QCOMPARE(dialog.FileName(), QString());
    QCOMPARE(user.shows.size(), size_t(2));
    // The second show was offered the name chosen in the first.
    QCOMPARE(user.shows[1].fileName, QStringLiteral("/tmp/chosen.txt"));
}

void tst_CommonDialog::propertiesPersistFromShowToShow() {
    CommonDialog dialog;
    ScriptedAnswerer& user = ScriptedAnswerer::InstallOn(dialog);
    user.files = {QStringLiteral("/tmp/a.txt"), QStringLiteral("/tmp/b.txt")};
    // The printer answer is used only by ShowPrinter, so the two file answers go to the two file
    // shows in order.
    user.printers = {true};
    dialog.SetDialogTitle(QStringLiteral("Open"));
    dialog.SetFilter(QStringLiteral("Text Files (*.txt)|*.txt"));
    dialog.ShowOpen();
    dialog.SetFlags(kPrintSelection);
    dialog.SetDialogTitle(QStringLiteral("Print"));
    dialog.ShowPrinter();
    // Save is shown with the title and flags set for the printer and the filter set for Open:
    // nothing is reset between shows of different kinds.
    dialog.ShowSave();

    QCOMPARE(user.shows.size(), size_t(3));
    const ScriptedAnswerer::Show& save = user.shows[2];
    QCOMPARE(save.kind, Kind::Save);
    QCOMPARE(save.title, QStringLiteral("Print"));
    QCOMPARE(save.filter, QStringLiteral("Text Files (*.txt)|*.txt"));
    QCOMPARE(save.flags, kPrintSelection);
    // The preset is the name the Open show returned; the Save show then takes the second file
    // answer.
    QCOMPARE(save.fileName, QStringLiteral("/tmp/a.txt"));
    QCOMPARE(dialog.FileName(), QStringLiteral("/tmp/b.txt"));
}

void tst_CommonDialog::printerRangeFollowsFlags_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("userChoosesRange");
    QTest::addColumn<int>("userRange");
    QTest::addColumn<int>("preselected");
    QTest::addColumn<int>("flagsAfter");
    // Columns: the flags before the show, whether the user changes the range, the range chosen,
    // the range the dialog opened with, and the flags after.
    QTest::newRow("all pages") << kPrintAll << false << 0 << int(QPrinter::AllPages) << kPrintAll;
    QTest::newRow("selection") << kPrintSelection << false << 0 << int(QPrinter::Selection)
                               << kPrintSelection;
    // The user's All Pages clears the selection flag, so kPrintSelection becomes kPrintAll.
    QTest::newRow("selection, user picks all")
        << kPrintSelection << true << int(QPrinter::AllPages) << int(QPrinter::Selection) << kPrintAll;
    // With no flags, All Pages is preselected, and choosing a page range sets cdlPDPageNums.
    QTest::newRow("initial flags, user picks pages")
        << 0 << true << int(QPrinter::PageRange) << int(QPrinter::AllPages) << CommonDialog::cdlPDPageNums;
    QTest::newRow("pages preselected") << CommonDialog::cdlPDPageNums << false << 0
                                       << int(QPrinter::PageRange) << CommonDialog::cdlPDPageNums;
    // With both page flags set, the dialog opens on All Pages and cdlPDPageNums is dropped
    // afterwards.
    QTest::newRow("no page numbers overrules pages")
        << (CommonDialog::cdlPDPageNums | CommonDialog::cdlPDNoPageNums) << false << 0
        << int(QPrinter::AllPages) << CommonDialog::cdlPDNoPageNums;
}

void tst_CommonDialog::printerRangeFollowsFlags() {
    QFETCH(int, flags);
    QFETCH(bool, userChoosesRange);
    QFETCH(int, userRange);
    QFETCH(int, preselected);
    QFETCH(int, flagsAfter);
    CommonDialog dialog;
    ScriptedAnswerer& user = ScriptedAnswerer::InstallOn(dialog);
    user.printers = {true};
    if (userChoosesRange)
        user.userAtPrinter = [&](QPrinter& printer) {
            printer.setPrintRange(QPrinter::PrintRange(userRange));
        };

    dialog.SetFlags(flags);
    dialog.ShowPrinter();

    QCOMPARE(user.shows.size(), size_t(1));
    // The recorded range is the one the printer held when the dialog was shown, before the user's
    // change.
    QCOMPARE(int(user.shows[0].printRange), preselected);
    QCOMPARE(dialog.Flags(), flagsAfter);
}

void tst_CommonDialog::cancelledPrinterDialogKeepsFlags() {
    CommonDialog dialog;
    ScriptedAnswerer& user = ScriptedAnswerer::InstallOn(dialog);
    // The printer comes from the dialog itself and is set up before any show.
    QPrinter* printer = dialog.hDC();
    printer->setCopyCount(3);
    // Both printer shows are answered with a cancel.
    user.printers = {false, false};
    // Had either show been accepted, this range would have cleared the selection flag.
    user.userAtPrinter = [](QPrinter& p) { p.setPrintRange(QPrinter::AllPages); };
    dialog.SetFlags(kPrintSelection);

    // Cancel error is still off, so this cancel returns without throwing.
    dialog.ShowPrinter();
    QCOMPARE(dialog.Flags(), kPrintSelection);

    dialog.SetCancelError(true);
    int number = 0;
    try {
        dialog.ShowPrinter();
    } catch (const CommonDialog::Cancelled& cancelled) {
        number = cancelled.Number();
    }
    QCOMPARE(number, CommonDialog::cdlCancel);
    QCOMPARE(dialog.Flags(), kPrintSelection);
    // One printer for the dialog's whole life, settings and all.
    QCOMPARE(dialog.hDC(), printer);
    QCOMPARE(dialog.hDC()->copyCount(), 3);
}

void tst_CommonDialog::realFileDialogShowsPropertiesAndTakesTypedPath() {
    QVERIFY(dir_.isValid());
    const QString first = dir_.filePath(QStringLiteral("first.txt"));
    const QString typed = dir_.filePath(QStringLiteral("later"));
    CommonDialog dialog;
    dialog.SetDialogTitle(QStringLiteral("Open"));
    dialog.SetFilter(QStringLiteral("Text Files (*.txt)|*.txt"));

    ModalUser user;
    QStringList shownFilters;
    QString titleShown;
    QStringList preset;
    // Three steps for three ShowOpen calls: type a path, then record what the second show presents
    // and type another, then cancel.
    user.Then<QFileDialog>([&](QFileDialog& d) { typeIntoFileDialog(d, first); });
    user.Then<QFileDialog>([&](QFileDialog& d) {
        titleShown = d.windowTitle();
        shownFilters = d.nameFilters();
        // The second show's selected files hold the path chosen in the first, as its preset.
        preset = d.selectedFiles();
        typeIntoFileDialog(d, typed);
    });
    user.Then<QFileDialog>([](QFileDialog& d) { d.reject(); });

    // Each ShowOpen blocks in its modal loop while the ModalUser timer acts on the dialog.
    dialog.ShowOpen();
    QCOMPARE(dialog.FileName(), first);
    dialog.ShowOpen();
    QCOMPARE(titleShown, QStringLiteral("Open"));
    QCOMPARE(shownFilters, QStringList{"Text Files (*.txt) (*.txt)"});
    QCOMPARE(preset, QStringList{first});
    // A name that does not exist is taken as it is typed, without extension.
    QCOMPARE(dialog.FileName(), typed);
    dialog.ShowOpen();
    // The third show is rejected, so the name empties.
    QCOMPARE(dialog.FileName(), QString());
    QCOMPARE(user.unexpected, QStringList());
}

void tst_CommonDialog::realSaveDialogOverwritesWithoutAsking() {
    QVERIFY(dir_.isValid());
    const QString existing = dir_.filePath(QStringLiteral("existing.txt"));
    // The file must exist, so that saving onto it is an overwrite.
    QVERIFY(WriteBytes(existing, QByteArray()));
    CommonDialog dialog;
    dialog.SetDialogTitle(QStringLiteral("Save As"));
    dialog.SetFilter(QStringLiteral("All Files (*.*)|*.*"));

    ModalUser user;
    // Only one step is scripted: a question about overwriting would be a second modal widget,
    // rejected by ModalUser and listed in unexpected.
    user.Then<QFileDialog>([&](QFileDialog& d) { typeIntoFileDialog(d, existing); });
    dialog.ShowSave();

    QCOMPARE(user.unexpected, QStringList());
    QCOMPARE(dialog.FileName(), existing);
}

// The Open command's filter: text files first and chosen, then RTF, then all.
void tst_CommonDialog::realOpenDialogStartsOnTheFirstOfSeveralFilters() {
    CommonDialog dialog;
    dialog.SetFilter(
        QStringLiteral("Text Files (*.txt)|*.txt|Rich Text Format (*.rtf)|*.rtf|All Files (*)|*"));

    ModalUser user;
    QStringList shownFilters;
    QString selectedFilter;
    user.Then<QFileDialog>([&](QFileDialog& d) {
        shownFilters = d.nameFilters();
        // Read before the reject, while the dialog still holds what the user sees.
        selectedFilter = d.selectedNameFilter();
        d.reject();
    });
    dialog.ShowOpen();

    QCOMPARE(shownFilters, (QStringList{"Text Files (*.txt) (*.txt)", "Rich Text Format (*.rtf) (*.rtf)",
                                        "All Files (*) (*)"}));
    // Shown without its details, as the user sees it.
    QCOMPARE(selectedFilter, QStringLiteral("Text Files (*.txt)"));
    QCOMPARE(user.unexpected, QStringList());
}

void tst_CommonDialog::realPrintDialogOffersWhatFlagsSay_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("pickAll");
    QTest::addColumn<bool>("pageRangeOffered");
    QTest::addColumn<bool>("selectionOffered");
    QTest::addColumn<int>("preselected");
    QTest::addColumn<int>("flagsAfter");
    // With no flags, page ranges are offered; kPrintAll holds cdlPDNoPageNums, which takes them
    // away.
    QTest::newRow("initial flags") << 0 << false << true << false << int(QPrinter::AllPages) << 0;
    QTest::newRow("all pages") << kPrintAll << false << false << false << int(QPrinter::AllPages)
                               << kPrintAll;
    QTest::newRow("selection") << kPrintSelection << false << false << true << int(QPrinter::Selection)
                               << kPrintSelection;
    QTest::newRow("selection, user picks all")
        << kPrintSelection << true << false << true << int(QPrinter::Selection) << kPrintAll;
}

void tst_CommonDialog::realPrintDialogOffersWhatFlagsSay() {
    QFETCH(int, flags);
    QFETCH(bool, pickAll);
    QFETCH(bool, pageRangeOffered);
    QFETCH(bool, selectionOffered);
    QFETCH(int, preselected);
    QFETCH(int, flagsAfter);
    CommonDialog dialog;
    dialog.SetDialogTitle(QStringLiteral("Print"));
    dialog.SetFlags(flags);
    // The printer writes a PDF named after the row into the temporary directory, so accepting the
    // dialog needs no real printer.
    dialog.hDC()->setOutputFileName(dir_.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag())));

    ModalUser user;
    QString title;
    bool pageRange = false;
    bool selection = false;
    int range = -1;
    user.Then<QPrintDialog>([&](QPrintDialog& d) {
        title = d.windowTitle();
        pageRange = d.testOption(QAbstractPrintDialog::PrintPageRange);
        selection = d.testOption(QAbstractPrintDialog::PrintSelection);
        range = d.printRange();
        // "printAll" is the object name of the All radio button in Qt's print dialog; clicking it
        // changes the range before the accept.
        if (pickAll) d.findChild<QRadioButton*>(QStringLiteral("printAll"))->click();
        d.accept();
    });
    dialog.ShowPrinter();

    QCOMPARE(user.unexpected, QStringList());
    QCOMPARE(title, QStringLiteral("Print"));
    QCOMPARE(pageRange, pageRangeOffered);
    QCOMPARE(selection, selectionOffered);
    QCOMPARE(range, preselected);
    // The flags after the show follow what the user left in the dialog, as with the scripted
    // printer.
    QCOMPARE(dialog.Flags(), flagsAfter);
}

QTEST_MAIN(tst_CommonDialog)
#include "tst_commondialog.moc"
