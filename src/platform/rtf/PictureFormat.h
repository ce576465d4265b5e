#pragma once

#include "platform/rtf/EmbeddedPicture.h"

#include <QTextCharFormat>
#include <optional>

class QTextDocument;

// Pictures in a text document. A picture that decodes is a Qt image whose
// image is a resource of the document; one that does not (a metafile) is a
// placeholder object of the size the picture would have. Either format keeps
// the picture's bytes, which is all saving needs.
class PictureFormat {
public:
    // The format that shows `picture` in `document`, on top of the text's own
    // format `base`. Adds the image to the document's resources.
    static QTextCharFormat Make(QTextDocument& document, const EmbeddedPicture& picture,
                                const QTextCharFormat& base = {});
    // The picture of an image or placeholder format, or nothing for any
    // other format or an image of no bytes of ours.
    static std::optional<EmbeddedPicture> Of(const QTextFormat& format);
    // Gives the document the images that its pictures name and it does not
    // have, as after a fragment of another document was put into it.
    static void ProvideImages(QTextDocument& document);

    // Shown sizes stay within this many document units each way.
    static constexpr double kMaxSide = 10000;
};
