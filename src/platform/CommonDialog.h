#pragma once

#include "platform/Failure.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

class QPrinter;
class QWidget;

// The main window's one file and printer dialog. Its properties keep their
// values from one show to the next: each command sets only what it needs and
// finds everything else as the previous command or the user left it.
//
// The file dialogs read DialogTitle, Filter and FileName and honour no bit of
// Flags: after a Print it holds printer bits that mean nothing to a file
// dialog. They always take any typed name as it is (no overwrite question, no
// existence check, no added extension) and never change the current
// directory. Only the printer dialog reads Flags, and it writes them back.
class CommonDialog {
    Q_DECLARE_TR_FUNCTIONS(CommonDialog)

public:
    // Flags of the printer dialog.
    static constexpr int cdlPDAllPages = 0x0;
    static constexpr int cdlPDSelection = 0x1;
    static constexpr int cdlPDPageNums = 0x2;
    static constexpr int cdlPDNoPageNums = 0x8;
    static constexpr int cdlPDReturnDC = 0x100;

    // The error number of a cancelled show when CancelError is set.
    static constexpr int cdlCancel = 32755;

    // What a show method throws for a cancel when CancelError is set.
    class Cancelled : public Failure::Known<std::runtime_error> {
    public:
        Cancelled();
        int Number() const { return cdlCancel; }
    };

    enum class FileDialogKind { Open, Save };

    // Stands in for the user. The real one shows Qt's dialogs; tests install
    // a scripted one so that no modal loop runs.
    class Answerer {
    public:
        virtual ~Answerer() = default;
        // A file dialog titled, filtered and preset from `dialog`: the chosen
        // path, or an empty string for a cancel.
        virtual QString AnswerFile(const CommonDialog& dialog, FileDialogKind kind) = 0;
        // The printer dialog for `printer`, whose print range already shows
        // the range that `dialog`'s Flags preselect. The answer may change the
        // printer as a user would; false is a cancel.
        virtual bool AnswerPrinter(const CommonDialog& dialog, QPrinter& printer) = 0;
    };

    // `owner` is the window the real dialogs are modal to.
    explicit CommonDialog(QWidget* owner = nullptr);
    ~CommonDialog();
    CommonDialog(const CommonDialog&) = delete;
    CommonDialog& operator=(const CommonDialog&) = delete;

    QString DialogTitle() const { return dialogTitle_; }
    void SetDialogTitle(const QString& title) { dialogTitle_ = title; }
    bool CancelError() const { return cancelError_; }
    void SetCancelError(bool raise) { cancelError_ = raise; }
    // Pairs of description and pattern, all separated by "|"; a pattern may
    // list several globs separated by ";".
    QString Filter() const { return filter_; }
    void SetFilter(const QString& filter) { filter_ = filter; }
    int Flags() const { return flags_; }
    void SetFlags(int flags) { flags_ = flags; }
    // The path chosen in the last file dialog; empty after a cancel.
    QString FileName() const { return fileName_; }

    // The printer every print goes to. It persists, so a choice made in one
    // printer dialog carries into the next.
    QPrinter* hDC();

    // Each show is modal. A cancel empties FileName (file dialogs) and, when
    // CancelError is set, throws Cancelled.
    void ShowOpen();
    void ShowSave();
    // Preselects the print range from Flags and offers a page range unless
    // cdlPDNoPageNums is set. On OK, Flags reports the range the user chose.
    void ShowPrinter();

    // Installs the answerer of every later show; nullptr restores the real
    // dialogs.
    void SetAnswerer(std::unique_ptr<Answerer> answerer);

    // Qt name filters for a Filter value, one per description and pattern.
    static QStringList NameFilters(const QString& filter);

private:
    void ShowFile(FileDialogKind kind);

    QWidget* owner_;
    QString dialogTitle_;
    bool cancelError_ = false;
    QString filter_;
    int flags_ = 0;
    QString fileName_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<Answerer> answerer_;
};
