/*
 * A plain-text save asks only when SaveLosesContent says the file would drop something.
 */
#include "documents/PlainTextSaveQuestion.h"

#include "platform/MessageBox.h"
#include "platform/RichTextBox.h"

#include <QFileInfo>

bool PlainTextSaveQuestion::Confirm(const RichTextBox& text, const QString& path) {
    if (!text.SaveLosesContent(path)) return true;
    enum { kSaveAsPlainText, kCancel };
    // Both default and escape are kCancel, so Return, Escape or closing the box writes nothing;
    // only the first button saves.
    const int answer = MessageBox::Ask(
        tr("%1 is a plain text file, which cannot keep the formatting, pictures or characters the document "
           "now has.\n\nSave it as plain text anyway? To keep everything, choose Cancel, then Save As with "
           "a name ending in .rtf.")
            .arg(QFileInfo(path).fileName()),
        MessageIcon::Warning,
        {{tr("Save as &Plain Text"), MessageButton::Role::Destructive},
         {tr("Cancel"), MessageButton::Role::Reject}},
        kCancel, kCancel);
    return answer == kSaveAsPlainText;
}
