/*
 * Applies one page or section control word to a PageSetup. The parameter is first turned into a
 * value with Twips, and the keyword's id then picks the field that value goes into. Words it does
 * not know leave the setup as it was.
 */
#include "platform/rtf/RtfPageWords.h"

#include "platform/rtf/RtfWordValues.h"

using namespace RtfWordValues;
using Id = RtfKeyword::Id;

void RtfPageWords::Apply(PageSetup& page, const RtfKeyword& keyword, const RtfTokenizer::Token& token) {
    const int value = Twips(token.parameter);
    switch (keyword.id) {
        // Paper sizes are kept at 1 or more, so a zero or negative parameter gives 1. Margins and
        // distances take the value as it is, negatives included.
        case Id::PaperWidth: page.paperWidth = std::max(value, 1); break;
        case Id::PaperHeight: page.paperHeight = std::max(value, 1); break;
        case Id::MarginLeft: page.marginLeft = value; break;
        case Id::MarginRight: page.marginRight = value; break;
        case Id::MarginTop: page.marginTop = value; break;
        case Id::MarginBottom: page.marginBottom = value; break;
        case Id::Gutter: page.gutter = value; break;
        case Id::Landscape: page.landscape = true; break;
        case Id::HeaderDistance: page.headerDistance = value; break;
        case Id::FooterDistance: page.footerDistance = value; break;
        case Id::TitlePage: page.titlePage = true; break;
        case Id::SectionStart:
            // keyword.value is cast straight into the enum, so the keyword table's values must
            // follow the order of PageSetup::Start.
            page.start = static_cast<PageSetup::Start>(keyword.value);
            break;
            // A section's defaults: on a new page, portrait, one set of headers.
        case Id::SectionDefaults:
            // Sizes, margins and distances are left as they were; only these three fields go back
            // to their defaults.
            page.start = PageSetup::Start::NewPage;
            page.landscape = false;
            page.titlePage = false;
            break;
        default: break;
    }
}
