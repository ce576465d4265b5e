/*
 * Builds a new high-resolution printer, copies the other printer's settings onto it one at a time,
 * and hands it to the caller to own.
 */
#include "platform/PrinterCopy.h"

#include <QPrinter>

std::unique_ptr<QPrinter> PrinterCopy::Of(const QPrinter& printer) {
    auto copy = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The kind of output first: it decides what the other settings apply to.
    copy->setOutputFormat(printer.outputFormat());
    // A printer name is copied only for native output; for any other format the new printer keeps
    // its own name.
    if (printer.outputFormat() == QPrinter::NativeFormat) copy->setPrinterName(printer.printerName());
    copy->setOutputFileName(printer.outputFileName());
    copy->setPrintProgram(printer.printProgram());
    copy->setResolution(printer.resolution());
    // The page layout carries page size, orientation and margins together in one call.
    copy->setPageLayout(printer.pageLayout());
    copy->setFullPage(printer.fullPage());
    copy->setPageOrder(printer.pageOrder());
    copy->setPrintRange(printer.printRange());
    copy->setPageRanges(printer.pageRanges());
    copy->setCopyCount(printer.copyCount());
    copy->setCollateCopies(printer.collateCopies());
    copy->setColorMode(printer.colorMode());
    copy->setDuplex(printer.duplex());
    copy->setPaperSource(printer.paperSource());
    copy->setFontEmbeddingEnabled(printer.fontEmbeddingEnabled());
    copy->setPdfVersion(printer.pdfVersion());
    copy->setDocName(printer.docName());
    copy->setCreator(printer.creator());
    return copy;
}
