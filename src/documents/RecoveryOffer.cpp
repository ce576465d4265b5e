#include "documents/RecoveryOffer.h"

#include "AppInfo.h"
#include "documents/AbandonedWork.h"
#include "documents/RecoverySession.h"
#include "documents/Workspace.h"
#include "documents/frmDocument.h"
#include "platform/Failure.h"
#include "platform/MessageBox.h"
#include "platform/RichTextBox.h"

namespace {

enum class Answer { Restore, Discard, NotNow };

// The name the user knows the copy's document by.
QString nameOf(const AbandonedWork::Copy& copy) {
    return copy.caption.isEmpty() ? RecoveryOffer::tr("(untitled)") : copy.caption;
}

// Return restores; Escape leaves the copies for the next start.
Answer ask(const QList<AbandonedWork::Copy>& copies) {
    QStringList names;
    for (const AbandonedWork::Copy& copy : copies)
        names.append(nameOf(copy));
    const QString text =
        RecoveryOffer::tr("%1 did not end normally, and kept the unsaved changes of:\n\n%2\n\nRestore them?")
            .arg(QLatin1String(AppInfo::Title), names.join(QLatin1Char('\n')));
    const QList<MessageButton> buttons{{RecoveryOffer::tr("&Restore"), MessageButton::Role::Accept},
                                       {RecoveryOffer::tr("&Discard"), MessageButton::Role::Destructive},
                                       {RecoveryOffer::tr("&Not Now"), MessageButton::Role::Reject}};
    return static_cast<Answer>(MessageBox::Ask(text, MessageIcon::Warning, buttons, 0, 2));
}

// A new document window with the copy's text, named as the file it came
// from (an untitled one keeps its new number), changed since no file holds
// that text. Throws when no window can be made or the copy not read.
void restore(Workspace& workspace, const AbandonedWork::Copy& copy) {
    workspace.CreateDocumentWindow();
    frmDocument* document = workspace.ActiveForm();
    const QString number = document->Caption();
    try {
        document->rtfText()->LoadFile(copy.rtfPath);
    } catch (const std::exception&) {
        document->close();
        throw;
    }
    document->SetCaption(copy.caption);
    if (copy.caption.isEmpty() || document->IsUntitled()) document->SetCaption(number);
    document->rtfText()->SetModified(true);
}

}  // namespace

void RecoveryOffer::Offer(Workspace& workspace, RecoverySession& session) {
    AbandonedWork abandoned(session.Root());
    if (abandoned.Copies().isEmpty()) return;
    switch (ask(abandoned.Copies())) {
        case Answer::Restore: break;
        case Answer::Discard:
            for (const AbandonedWork::Copy& copy : abandoned.Copies())
                abandoned.Remove(copy);
            return;
        case Answer::NotNow: return;
    }
    QList<AbandonedWork::Copy> restored;
    // A copy that cannot be restored stays for a later start.
    for (const AbandonedWork::Copy& copy : abandoned.Copies()) {
        const auto explain = [&](const std::exception& error) {
            return tr("Could not restore %1: %2").arg(nameOf(copy), Failure::Reason(error));
        };
        if (Failure::Report([&] { restore(workspace, copy); }, explain, MessageIcon::None))
            restored.append(copy);
    }
    // The restored documents have copies of this program's own before the
    // abandoned ones go.
    session.WriteAllNow();
    for (const AbandonedWork::Copy& copy : restored)
        abandoned.Remove(copy);
}
