/*
 * Builds the character formats that show an embedded picture in a QTextDocument, and reads the
 * picture back out of them. Make decodes the picture. One that decodes becomes an image format
 * whose name keys an image resource added to the document. One that does not becomes a placeholder
 * object, with the shown size kept in the image width and height properties. Both formats carry
 * the EmbeddedPicture itself, which Of recovers. ProvideImages re-adds resources that a document's
 * image formats name but lacks.
 */
#include "platform/rtf/PictureFormat.h"

#include "platform/rtf/DocumentUnits.h"
#include "platform/rtf/InlineObjects.h"
#include "platform/rtf/PictureDecoder.h"
#include "platform/rtf/TextProperty.h"

#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>

namespace {

// The shown size in document units: the size the document gives, or else
// the image's own, within bounds a layout can take.
QSizeF shownSize(const EmbeddedPicture& picture, const QImage& image) {
    // QSizeF::isEmpty is true when either side is zero or less, so a picture with only one given
    // side falls back to the image's whole size.
    QSizeF size = picture.ShownTwips();
    // A null image has an empty size too, so an undecodable picture with no given size ends at the
    // fallback below.
    size = size.isEmpty() ? QSizeF(image.size()) : size / DocumentUnits::kTwipsPerUnit;
    if (size.isEmpty()) size = QSizeF(96, 96);  // an inch square
    // Each side is clamped on its own, so a picture of 0.2 by 50000 units is shown as 1 by
    // kMaxSide.
    return {std::clamp(size.width(), 1.0, PictureFormat::kMaxSide),
            std::clamp(size.height(), 1.0, PictureFormat::kMaxSide)};
}

}  // namespace

QTextCharFormat PictureFormat::Make(QTextDocument& document, const EmbeddedPicture& picture,
                                    const QTextCharFormat& base) {
    const QImage image = PictureDecoder::Decode(picture);
    const QSizeF size = shownSize(picture, image);
    // No image to add as a resource: the placeholder handler draws a box of the same shown size
    // instead.
    if (image.isNull()) {
        QTextCharFormat format = InlineObject::Format(InlineObject::PicturePlaceholder, picture, base);
        // These two properties are what PlaceholderObjectHandler::intrinsicSize reads back as the
        // object's size.
        format.setProperty(QTextFormat::ImageWidth, size.width());
        format.setProperty(QTextFormat::ImageHeight, size.height());
        return format;
    }
    // The picture's key is both the resource URL and the format's name, which is how the image is
    // found again at layout time and by ProvideImages.
    const QString name = picture.Key();
    document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    // The text's own format is merged first, so the object type, name and size set after it
    // override anything base carries.
    format.merge(base);
    format.setObjectType(QTextFormat::ImageObject);
    format.setName(name);
    format.setWidth(size.width());
    format.setHeight(size.height());
    // Kept so Of can return the original bytes, and saving can write them unchanged rather than
    // re-encoding the decoded image.
    format.setProperty(TextProperty::Picture, QVariant::fromValue(picture));
    return format;
}

std::optional<EmbeddedPicture> PictureFormat::Of(const QTextFormat& format) {
    const bool image = format.objectType() == QTextFormat::ImageObject;
    // An image format without this property is an image the document got elsewhere; it falls
    // through to the placeholder payload lookup.
    if (image && format.hasProperty(TextProperty::Picture))
        return format.property(TextProperty::Picture).value<EmbeddedPicture>();
    return InlineObject::PayloadOf<EmbeddedPicture>(format, InlineObject::PicturePlaceholder);
}

void PictureFormat::ProvideImages(QTextDocument& document) {
    for (const QTextFormat& format : document.allFormats()) {
        const std::optional<EmbeddedPicture> picture = Of(format);
        // Placeholders have a picture but no resource to provide, so only image formats go on.
        if (!picture || format.objectType() != QTextFormat::ImageObject) continue;
        const QUrl name(format.toImageFormat().name());
        // Only missing resources are decoded, so images already in the document are left as they
        // are.
        if (document.resource(QTextDocument::ImageResource, name).isNull())
            document.addResource(QTextDocument::ImageResource, name, PictureDecoder::Decode(*picture));
    }
}
