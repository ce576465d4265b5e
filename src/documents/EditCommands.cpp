#include "documents/EditCommands.h"

#include "documents/IgnoringFailure.h"
#include "documents/Workspace.h"
#include "documents/frmDocument.h"
#include "platform/ChoiceDialog.h"
#include "platform/RichTextBox.h"
#include "platform/RichTextMimeData.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

#include <stdexcept>

// The control moves the selection to and from the clipboard: Copy and Cut of
// nothing selected leave the clipboard as it was, and Paste of a clipboard
// with neither text nor RTF leaves the document as it was. A step that fails
// is left out without a word and the command goes on.
namespace {

QString tr(const char* text) { return QCoreApplication::translate("EditCommands", text); }

// The active document's control, asked for afresh at every step; a step on
// no document fails.
RichTextBox& activeText(Workspace& workspace) {
    frmDocument* document = workspace.ActiveForm();
    if (!document) throw std::runtime_error("No active document");
    return *document->rtfText();
}

const QMimeData* clipboardData() { return QGuiApplication::clipboard()->mimeData(); }

}  // namespace

void EditCommands::Cut(Workspace& workspace) {
    IgnoringFailure([&] { activeText(workspace).cut(); });
}

void EditCommands::Copy(Workspace& workspace) {
    IgnoringFailure([&] { activeText(workspace).copy(); });
}

void EditCommands::Paste(Workspace& workspace) {
    IgnoringFailure([&] { activeText(workspace).paste(); });
}

void EditCommands::PasteSpecial(Workspace& workspace) {
    IgnoringFailure([&] {
        RichTextBox& text = activeText(workspace);
        const QMimeData* data = clipboardData();
        if (!data || !(data->hasText() || RichTextMimeData::HasRtf(*data))) return;
        const QString formatted = tr("Formatted Text (RTF)");
        const QString plain = tr("Unformatted Text");
        QStringList options;
        if (RichTextMimeData::IsFormatted(*data)) options << formatted;
        options << plain;
        const int choice =
            ChoiceDialog::Choose({tr("Paste Special"), tr("Paste the clipboard as:"), options});
        if (choice < 0) return;
        // The clipboard is read again: it may have changed while the user chose.
        if (options[choice] == formatted)
            text.paste();
        else if (const QMimeData* now = clipboardData())
            text.PastePlain(*now);
    });
}
