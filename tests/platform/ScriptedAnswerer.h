#pragma once

#include "platform/CommonDialog.h"

#include <QPrinter>
#include <deque>
#include <functional>
#include <vector>

// Stands in for the user at the common dialog: answers each show from a
// script and records what the show was asked to display. A show with nothing
// left in its script is cancelled, so an unexpected show is seen in `shows`.
class ScriptedAnswerer final : public CommonDialog::Answerer {
public:
    enum class Kind { Open, Save, Printer };

    struct Show {
        Kind kind;
        QString title;
        bool cancelError;
        QString filter;
        int flags;
        QString fileName;                 // as the dialog held it before the show
        QPrinter::PrintRange printRange;  // preselected range (printer only)
    };

    // Installs a fresh answerer on `dialog`, which owns it.
    static ScriptedAnswerer& InstallOn(CommonDialog& dialog) {
        auto answerer = std::make_unique<ScriptedAnswerer>();
        ScriptedAnswerer& installed = *answerer;
        dialog.SetAnswerer(std::move(answerer));
        return installed;
    }

    // Answers of the file dialogs in turn: a path, or an empty string to
    // cancel.
    std::deque<QString> files;
    // Answers of the printer dialogs in turn: true for OK, false to cancel.
    std::deque<bool> printers;
    // Acts on the printer as the user would before OK (choose a range...).
    std::function<void(QPrinter&)> userAtPrinter;

    std::vector<Show> shows;

    QString AnswerFile(const CommonDialog& dialog, CommonDialog::FileDialogKind kind) override {
        Record(dialog, kind == CommonDialog::FileDialogKind::Open ? Kind::Open : Kind::Save,
               QPrinter::AllPages);
        if (files.empty()) return QString();
        QString answer = files.front();
        files.pop_front();
        return answer;
    }

    bool AnswerPrinter(const CommonDialog& dialog, QPrinter& printer) override {
        Record(dialog, Kind::Printer, printer.printRange());
        if (printers.empty()) return false;
        const bool ok = printers.front();
        printers.pop_front();
        if (ok && userAtPrinter) userAtPrinter(printer);
        return ok;
    }

private:
    void Record(const CommonDialog& dialog, Kind kind, QPrinter::PrintRange range) {
        shows.push_back({kind, dialog.DialogTitle(), dialog.CancelError(), dialog.Filter(), dialog.Flags(),
                         dialog.FileName(), range});
    }
};
