/*
 * Keeps the state of a file and printer dialog from one show to the next, and hands each show to
 * an Answerer. By default the Answerer opens Qt's own dialogs; a scripted one can be installed
 * instead. Show methods pass the stored properties to the Answerer, then write back either
 * FileName or the chosen print range as Flags. The QPrinter is made on first use and reused, so
 * every printer dialog edits the same object.
 */
#include "platform/CommonDialog.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// Qt's own print dialog offers these; the flags take some away or add some.
QAbstractPrintDialog::PrintDialogOptions printDialogOptions(int flags) {
    // Starts from Qt's file, range, collate and page-size options; cdlPDNoPageNums removes the
    // page range and cdlPDSelection adds the selection choice.
    QAbstractPrintDialog::PrintDialogOptions options =
        QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
        QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize;
    if (flags & CommonDialog::cdlPDNoPageNums) options &= ~QAbstractPrintDialog::PrintPageRange;
    if (flags & CommonDialog::cdlPDSelection) options |= QAbstractPrintDialog::PrintSelection;
    return options;
}

// Selection wins over page numbers, and cdlPDNoPageNums cancels cdlPDPageNums: flags 0x3 preselect
// Selection, while 0xA preselects all pages.
QPrinter::PrintRange preselectedRange(int flags) {
    if (flags & CommonDialog::cdlPDSelection) return QPrinter::Selection;
    if ((flags & CommonDialog::cdlPDPageNums) && !(flags & CommonDialog::cdlPDNoPageNums))
        return QPrinter::PageRange;
    return QPrinter::AllPages;
}

// Maps the chosen range back to one flag; a current-page choice reports as all pages, since
// cdlPDAllPages is zero.
int rangeFlags(QPrinter::PrintRange range) {
    switch (range) {
        case QPrinter::Selection: return CommonDialog::cdlPDSelection;
        case QPrinter::PageRange: return CommonDialog::cdlPDPageNums;
        case QPrinter::AllPages:
        case QPrinter::CurrentPage: break;
    }
    return CommonDialog::cdlPDAllPages;
}

// The user, through Qt's dialogs. The file dialog is Qt's own rather than the
// desktop's so that it looks and behaves the same everywhere: no question
// before overwriting, no existence check, no default extension.
class QtDialogs final : public CommonDialog::Answerer {
public:
    explicit QtDialogs(QWidget* owner) : owner_(owner) {}

    QString AnswerFile(const CommonDialog& dialog, CommonDialog::FileDialogKind kind) override {
        QFileDialog fileDialog(owner_);
        fileDialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite |
                              QFileDialog::HideNameFilterDetails);
        fileDialog.setAcceptMode(kind == CommonDialog::FileDialogKind::Open ? QFileDialog::AcceptOpen
                                                                            : QFileDialog::AcceptSave);
        fileDialog.setFileMode(QFileDialog::AnyFile);
        if (!dialog.DialogTitle().isEmpty()) fileDialog.setWindowTitle(dialog.DialogTitle());
        const QStringList filters = CommonDialog::NameFilters(dialog.Filter());
        if (!filters.isEmpty()) fileDialog.setNameFilters(filters);
        if (!dialog.FileName().isEmpty()) fileDialog.selectFile(dialog.FileName());
        // Accepting with nothing selected counts as a cancel, the same as closing the dialog.
        if (fileDialog.exec() != QDialog::Accepted || fileDialog.selectedFiles().isEmpty()) return QString();
        return fileDialog.selectedFiles().constFirst();
    }

    bool AnswerPrinter(const CommonDialog& dialog, QPrinter& printer) override {
        QPrintDialog printDialog(&printer, owner_);
        printDialog.setOptions(printDialogOptions(dialog.Flags()));
        if (!dialog.DialogTitle().isEmpty()) printDialog.setWindowTitle(dialog.DialogTitle());
        return printDialog.exec() == QDialog::Accepted;
    }

private:
    QWidget* owner_;
};

}  // namespace

CommonDialog::Cancelled::Cancelled() : Known(tr("The dialog was cancelled.")) {}

// owner_ is kept so that SetAnswerer(nullptr) can build the real dialogs again for the same
// window.
CommonDialog::CommonDialog(QWidget* owner) : owner_(owner), answerer_(std::make_unique<QtDialogs>(owner)) {}

CommonDialog::~CommonDialog() = default;

QPrinter* CommonDialog::hDC() {
    // Made on first use: finding the system's printers can take a moment.
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return printer_.get();
}

void CommonDialog::ShowOpen() { ShowFile(FileDialogKind::Open); }

void CommonDialog::ShowSave() { ShowFile(FileDialogKind::Save); }

void CommonDialog::ShowFile(FileDialogKind kind) {
    fileName_ = answerer_->AnswerFile(*this, kind);
    // FileName is overwritten before the throw, so a cancel empties it whether or not CancelError
    // is set.
    if (fileName_.isEmpty() && cancelError_) throw Cancelled();
}

void CommonDialog::ShowPrinter() {
    QPrinter& printer = *hDC();
    // The preselected range is written into the persistent printer before the dialog shows, and it
    // stays there even if the user cancels.
    printer.setPrintRange(preselectedRange(flags_));
    if (!answerer_->AnswerPrinter(*this, printer)) {
        if (cancelError_) throw Cancelled();
        return;
    }
    // Only the selection and page-number bits are replaced and all other bits survive: flags 0x101
    // with all pages chosen become 0x100.
    flags_ = (flags_ & ~(cdlPDSelection | cdlPDPageNums)) | rangeFlags(printer.printRange());
}

void CommonDialog::SetAnswerer(std::unique_ptr<Answerer> answerer) {
    answerer_ = answerer ? std::move(answerer) : std::make_unique<QtDialogs>(owner_);
}

QStringList CommonDialog::NameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Walks the description-pattern pairs, and a trailing description without a pattern is
    // dropped: "Text|*.txt; *.log|All|*.*" gives "Text (*.txt *.log)" and "All (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList globs;
        for (const QString& glob : parts[i + 1].split(QLatin1Char(';'))) {
            // "*.*" means every file, also those without a dot.
            const QString trimmed = glob.trimmed();
            if (!trimmed.isEmpty())
                globs << (trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
        }
        // A pattern made only of empty globs gives no filter for its description.
        if (!globs.isEmpty())
            filters << parts[i] + QStringLiteral(" (") + globs.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}
