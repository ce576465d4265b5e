/*
 * Prints from a copy and leaves the given document as it is: either a new document holding the
 * selection or a clone of the whole. The copy gets the inline object handlers and has its break
 * objects turned into page breaks. Its page size is taken from the printer layout that its page
 * set-up produced, and then it is printed.
 */
#include "platform/rtf/DocumentPrint.h"

#include "platform/rtf/DocumentProperties.h"
#include "platform/rtf/DocumentUnits.h"
#include "platform/rtf/InlineObjectHandlers.h"
#include "platform/rtf/InlineObjects.h"
#include "platform/rtf/PictureFormat.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <memory>
#include <vector>

namespace {

// There are 1440 twips to the inch and 72 points to the inch.
constexpr double kTwipsPerPoint = 20.0;

}  // namespace

void DocumentPrint::Print(const QTextDocument& document, const QTextCursor& selection,
                          QPagedPaintDevice& printer) {
    std::unique_ptr<QTextDocument> copy;
    if (selection.hasSelection()) {
        copy = std::make_unique<QTextDocument>();
        copy->setDefaultFont(document.defaultFont());
        QTextCursor(copy.get()).insertFragment(selection.selection());
        PictureFormat::ProvideImages(*copy);
        // A new document's root frame carries none of these properties, so the page set-up and the
        // rest are copied over from the original.
        DocumentProperties::Set(*copy, DocumentProperties::Of(document));
    } else {
        copy.reset(document.clone());
    }
    InlineObjectHandlers::Register(*copy);
    BreakPages(*copy);
    SetUpPages(*copy, printer);
    copy->print(&printer);
}

void DocumentPrint::SetUpPages(QTextDocument& copy, QPagedPaintDevice& printer) {
    const std::optional<PageSetup> page = DocumentProperties::Of(copy).page;
    if (!page) return;
    // Paper is given as it lies: wider than high in landscape.
    const double width = std::max(1, std::min(page->paperWidth, page->paperHeight)) / kTwipsPerPoint;
    const double height = std::max(1, std::max(page->paperWidth, page->paperHeight)) / kTwipsPerPoint;
    const bool landscape = page->landscape || page->paperWidth > page->paperHeight;
    // The gutter widens the left margin, and a negative margin counts as none.
    const QMarginsF margins(std::max(0, page->marginLeft + page->gutter) / kTwipsPerPoint,
                            std::max(0, page->marginTop) / kTwipsPerPoint,
                            std::max(0, page->marginRight) / kTwipsPerPoint,
                            std::max(0, page->marginBottom) / kTwipsPerPoint);
    const QPageLayout layout(QPageSize(QSizeF(width, height), QPageSize::Point),
                             landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                             QPageLayout::Point);
    // If the printer refuses the layout, the copy keeps its own page size.
    if (!printer.setPageLayout(layout)) return;
    // The document's pages are the printable area, which printing scales to
    // the printer's resolution.
    const QSizeF body = printer.pageLayout().paintRect(QPageLayout::Point).size() * kTwipsPerPoint;
    // The printer's margins already bound the printable area, so the copy adds none of its own.
    copy.setDocumentMargin(0);
    copy.setPageSize(QSizeF(DocumentUnits::FromTwips(body.width()), DocumentUnits::FromTwips(body.height())));
}

void DocumentPrint::BreakPages(QTextDocument& copy) {
    // A break object becomes a page break before the text that follows it.
    std::vector<int> breaks;
    for (QTextBlock block = copy.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const int type = it.fragment().charFormat().objectType();
            if (type != InlineObject::PageBreak && type != InlineObject::SectionBreak) continue;
            // A fragment holds adjacent characters of one format, so several break objects in a
            // row arrive as one fragment.
            for (int i = 0; i < it.fragment().length(); ++i)
                breaks.push_back(it.fragment().position() + i);
        }
    }
    // From the end, so that the positions before stay as they are.
    for (auto it = breaks.rbegin(); it != breaks.rend(); ++it) {
        QTextCursor cursor(&copy);
        cursor.setPosition(*it);
        cursor.deleteChar();
        // A break at a block's start marks that block. Elsewhere, the text after the break is
        // split off into a new block that carries the page break.
        if (!cursor.atBlockStart()) cursor.insertBlock();
        QTextBlockFormat format = cursor.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.setBlockFormat(format);
    }
}
