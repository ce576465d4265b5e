#include "documents/EditCommands.h"

#include "documents/Workspace.h"
#include "platform/ChoiceDialog.h"
#include "platform/Failure.h"
#include "platform/RichTextBox.h"
#include "platform/RichTextMimeData.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

// The control moves the selection to and from the clipboard: Copy and Cut of
// nothing selected leave the clipboard as it was, and Paste of a clipboard
// with neither text nor RTF leaves the document as it was. With no document
// open they do nothing, and a step that fails is left out without a word.
namespace {

const QMimeData* clipboardData() { return QGuiApplication::clipboard()->mimeData(); }

}  // namespace

void EditCommands::Cut(Workspace& workspace) {
    Failure::Ignore([&] {
        if (RichTextBox* text = workspace.ActiveText()) text->cut();
    });
}

void EditCommands::Copy(Workspace& workspace) {
    Failure::Ignore([&] {
        if (RichTextBox* text = workspace.ActiveText()) text->copy();
    });
}

void EditCommands::Paste(Workspace& workspace) {
    Failure::Ignore([&] {
        if (RichTextBox* text = workspace.ActiveText()) text->paste();
    });
}

void EditCommands::PasteSpecial(Workspace& workspace) {
    Failure::Ignore([&] {
        RichTextBox* text = workspace.ActiveText();
        const QMimeData* data = clipboardData();
        if (!text || !data || !(data->hasText() || RichTextMimeData::HasRtf(*data))) return;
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
            text->paste();
        else if (const QMimeData* now = clipboardData())
            text->PastePlain(*now);
    });
}
