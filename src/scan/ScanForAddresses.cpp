/*
 * Runs File > Scan For Addresses on the active document's text. AddressScan::Run drives the work,
 * and its stage callback sets the status text. An overflow shows a warning with the length, and a
 * zero "@" count ends with an information box. Otherwise a new document window is created, and the
 * form ActiveForm then returns is captioned RESULTS.txt and given the list.
 */
#include "scan/ScanForAddresses.h"

#include "documents/Workspace.h"
#include "documents/frmDocument.h"
#include "platform/MessageBox.h"
#include "platform/RichTextBox.h"
#include "scan/AddressExtractor.h"
#include "scan/AddressScan.h"

#include <QCoreApplication>

namespace {

// The command's texts, translated in the context named after it.
struct Scan {
    // Gives tr() the ScanForAddresses translation context.
    Q_DECLARE_TR_FUNCTIONS(ScanForAddresses)
};

void reportTooLong(Workspace& workspace, qsizetype length) {
    workspace.SetStatusText(Scan::tr("Scan failed - document too long"));
    MessageBox::Show(Scan::tr("This document is too long to scan for addresses.\n\n"
                              "It has %L1 characters; documents of up to %L2 characters "
                              "can be scanned.")
                         .arg(length)
                         .arg(AddressExtractor::kAlwaysScannableLength),
                     MessageIcon::Warning);
}

}  // namespace

void ScanForAddresses(Workspace& workspace) {
    // With no document open there is no text either: the same message applies.
    const RichTextBox* source = workspace.ActiveText();
    const QString text = source ? source->Text() : QString();
    // An empty document gets the same message as having none open.
    if (text.isEmpty()) {
        MessageBox::Information(Scan::tr("Please open a text file before scanning."));
        return;
    }

    // Text() is a copy of the document's content: the source document is
    // never written to.
    AddressScan::Result result;
    try {
        result = AddressScan::Run(text, [&](AddressScan::Stage stage) {
            if (stage == AddressScan::Stage::Counting) {
                workspace.SetStatusText(Scan::tr("Checking for possible e-mail addresses"));
                return;
            }
            // At the Compiling stage both texts are set in turn, the compiling one last.
            workspace.SetStatusText(Scan::tr("Finished checking for possible e-mail addresses"));
            workspace.SetStatusText(Scan::tr("Compiling list of e-mail addresses"));
        });
    } catch (const AddressExtractor::OverflowError&) {
        // The length reported is text.size() in UTF-16 code units.
        reportTooLong(workspace, text.size());
        return;
    }
    // A zero count means Run never compiled, so there is nothing to show.
    if (result.count == 0) {
        workspace.SetStatusText(Scan::tr("Scan Complete"));
        MessageBox::Information(Scan::tr("There were no e-mail addresses found in the document"));
        return;
    }

    // The results form is whatever ActiveForm returns right after this call.
    workspace.CreateDocumentWindow();
    frmDocument* results = workspace.ActiveForm();
    results->SetCaption(QStringLiteral("RESULTS.txt"));
    results->ActiveControl()->SetText(result.addresses);
    // %1 is the "@" count from the counting stage, not the number of listed candidates: three "@"
    // signs with one accepted candidate still report 3.
    workspace.SetStatusText(Scan::tr("Finished - %1 addresses found").arg(result.count));
}
