#include "scan/ScanForAddresses.h"

#include "documents/Workspace.h"
#include "documents/frmDocument.h"
#include "platform/MessageBox.h"
#include "platform/RichTextBox.h"
#include "scan/AddressExtractor.h"
#include "scan/AddressScan.h"

#include <QCoreApplication>

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("ScanForAddresses", text); }

void reportTooLong(Workspace& workspace, qsizetype length) {
    workspace.SetStatusText(Tr("Scan failed - document too long"));
    MessageBox::Show(Tr("This document is too long to scan for addresses.\n\n"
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
        MessageBox::Information(Tr("Please open a text file before scanning."));
        return;
    }

    // Text() is a copy of the document's content: the source document is
    // never written to.
    AddressScan::Result result;
    try {
        result = AddressScan::Run(text, [&](AddressScan::Stage stage) {
            if (stage == AddressScan::Stage::Counting) {
                workspace.SetStatusText(Tr("Checking for possible e-mail addresses"));
                return;
            }
            workspace.SetStatusText(Tr("Finished checking for possible e-mail addresses"));
            workspace.SetStatusText(Tr("Compiling list of e-mail addresses"));
        });
    } catch (const AddressExtractor::OverflowError&) {
        reportTooLong(workspace, text.size());
        return;
    }
    if (result.count == 0) {
        workspace.SetStatusText(Tr("Scan Complete"));
        MessageBox::Information(Tr("There were no e-mail addresses found in the document"));
        return;
    }

    workspace.CreateDocumentWindow();
    frmDocument* results = workspace.ActiveForm();
    results->SetCaption(QStringLiteral("RESULTS.txt"));
    results->ActiveControl()->SetText(result.addresses);
    workspace.SetStatusText(Tr("Finished - %1 addresses found").arg(result.count));
}
