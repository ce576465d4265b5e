#include "scan/ScanForAddresses.h"

#include "documents/Workspace.h"
#include "documents/frmDocument.h"
#include "platform/MessageBox.h"
#include "platform/RichTextBox.h"
#include "scan/AddressExtractor.h"

#include <string>

namespace {

void reportTooLong(Workspace& workspace, qsizetype length) {
    workspace.SetStatusText(QStringLiteral("Scan failed - document too long"));
    MessageBox::Show(QStringLiteral("This document is too long to scan for addresses.\n\n"
                                    "It has %L1 characters; documents of up to %L2 characters "
                                    "can be scanned.")
                         .arg(length)
                         .arg(AddressExtractor::kAlwaysScannableLength),
                     MessageIcon::Warning);
}

}  // namespace

void ScanForAddresses(Workspace& workspace) {
    // With no document open there is no text either: the same message applies.
    const frmDocument* source = workspace.ActiveForm();
    const QString text = source ? source->ActiveControl()->Text() : QString();
    if (text.isEmpty()) {
        MessageBox::Information(QStringLiteral("Please open a text file before scanning."));
        return;
    }

    // The scan works on a copy; the source document is never written to.
    const std::u16string copy = text.toStdU16String();
    std::int16_t count = 0;
    std::u16string addresses;
    workspace.SetStatusText(QStringLiteral("Checking for possible e-mail addresses"));
    try {
        count = AddressExtractor::CountAtSigns(copy);
        if (count == 0) {
            workspace.SetStatusText(QStringLiteral("Scan Complete"));
            MessageBox::Information(QStringLiteral("There were no e-mail addresses found in the document"));
            return;
        }
        workspace.SetStatusText(QStringLiteral("Finished checking for possible e-mail addresses"));
        workspace.SetStatusText(QStringLiteral("Compiling list of e-mail addresses"));
        addresses = AddressExtractor::CompileAddressList(copy, count);
    } catch (const AddressExtractor::OverflowError&) {
        reportTooLong(workspace, text.size());
        return;
    }

    workspace.CreateDocumentWindow();
    frmDocument* results = workspace.ActiveForm();
    results->SetCaption(QStringLiteral("RESULTS.txt"));
    results->ActiveControl()->SetText(QString::fromStdU16String(addresses));
    workspace.SetStatusText(QStringLiteral("Finished - %1 addresses found").arg(count));
}
