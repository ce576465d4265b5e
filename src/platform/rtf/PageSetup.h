#pragma once

#include <QByteArray>
#include <QMap>
#include <QMetaType>
#include <cstdint>

// The pages of a document or of one of its sections: paper, margins and
// orientation in twips, and the headers and footers printed on them, each
// kept as a document of its own in RTF.
struct PageSetup {
    enum class Header : std::uint8_t {
        Header,  // on every page, or on the odd ones with facing pages
        HeaderLeft,
        HeaderRight,
        HeaderFirst,
        Footer,
        FooterLeft,
        FooterRight,
        FooterFirst,
    };
    // Where a section that follows a section break starts.
    enum class Start : std::uint8_t { NewPage, Continuous, NewColumn, EvenPage, OddPage };

    // What a document that says nothing has: US Letter, portrait.
    int paperWidth = 12240;
    int paperHeight = 15840;
    int marginLeft = 1800;
    int marginRight = 1800;
    int marginTop = 1440;
    int marginBottom = 1440;
    int gutter = 0;
    bool landscape = false;
    int headerDistance = 720;  // from the top edge of the paper
    int footerDistance = 720;  // from the bottom edge
    bool titlePage = false;    // the first page has headers of its own
    Start start = Start::NewPage;
    QMap<Header, QByteArray> headers;

    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

Q_DECLARE_METATYPE(PageSetup)
