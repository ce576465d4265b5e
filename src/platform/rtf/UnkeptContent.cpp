/*
 * Lists what saving a document as RTF would lose. Of starts from the kinds the reader recorded in
 * the document's properties. It then adds pictures without bytes, Qt properties that RTF has no
 * form for, and frames that are not tables, each only if not yet present, and sorts the result in
 * enum order. Name gives each kind its translated text.
 */
#include "platform/rtf/UnkeptContent.h"

#include "platform/rtf/DocumentProperties.h"
#include "platform/rtf/PictureFormat.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <algorithm>

namespace {

// Properties Qt's formats can have that an RTF file cannot hold. The program
// itself never sets them; a document that has them got them from elsewhere.
constexpr int kUnwrittenProperties[] = {
    QTextFormat::FontOverline, QTextFormat::TextOutline, QTextFormat::FontWordSpacing,
    QTextFormat::BlockMarker,  QTextFormat::BlockIndent, QTextFormat::BlockTrailingHorizontalRulerWidth,
};

bool hasUnwrittenProperty(const QTextFormat& format) {
    return std::any_of(std::begin(kUnwrittenProperties), std::end(kUnwrittenProperties),
                       [&format](int property) { return format.hasProperty(property); });
}

// A picture whose bytes the document does not have and whose image it
// cannot give either.
bool isUnsavedPicture(const QTextDocument& document, const QTextFormat& format) {
    // A picture with a PictureFormat keeps its bytes; one without is unsaved only when the
    // document has no image resource under its name either.
    if (format.objectType() != QTextFormat::ImageObject || PictureFormat::Of(format)) return false;
    const QUrl name(format.toImageFormat().name());
    return document.resource(QTextDocument::ImageResource, name).isNull();
}

// Frames other than tables: boxes of text Qt places apart.
bool hasFramesBesideTables(const QTextFrame& frame) {
    for (const QTextFrame* child : frame.childFrames()) {
        // A table nested in a table is kept; any other frame, however deep, counts.
        if (!qobject_cast<const QTextTable*>(child) || hasFramesBesideTables(*child)) return true;
    }
    return false;
}

}  // namespace

QList<UnkeptContent::Kind> UnkeptContent::Of(const QTextDocument& document) {
    QList<Kind> kinds = DocumentProperties::Of(document).unkept;
    auto add = [&kinds](Kind kind) {
        if (!kinds.contains(kind)) kinds.append(kind);
    };
    for (const QTextFormat& format : document.allFormats()) {
        if (isUnsavedPicture(document, format)) add(Kind::UnsavedPictures);
        if (hasUnwrittenProperty(format)) add(Kind::OtherFormatting);
    }
    if (hasFramesBesideTables(*document.rootFrame())) add(Kind::OtherFormatting);
    // Sorting by enum value puts the kinds in declaration order, whatever order they were found
    // in.
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

QString UnkeptContent::Name(Kind kind) {
    switch (kind) {
        case Kind::DrawingShapes: return tr("drawing shapes and text boxes (their text is kept)");
        case Kind::EmbeddedObjects: return tr("objects of other programs (their pictures are kept)");
        case Kind::ParagraphBorders: return tr("lines around paragraphs");
        case Kind::PositionedFrames: return tr("paragraphs placed apart on the page");
        case Kind::Columns: return tr("text in columns");
        case Kind::IndexEntries: return tr("index entries");
        case Kind::FormFields: return tr("form field settings");
        case Kind::Revisions: return tr("tracked changes (the text is kept as it shows)");
        case Kind::UnsavedPictures: return tr("pictures without their image data");
        case Kind::OtherFormatting: return tr("formatting that RTF cannot hold");
    }
    // Reached only for a value outside the enumerators, which gets an empty name.
    return {};
}
