#pragma once

#include <QImage>

struct EmbeddedPicture;

// Turns a picture's bytes into an image: PNG, JPEG and bitmaps. Metafiles
// give a null image, as does anything that does not decode. Safe off the
// user-interface thread.
class PictureDecoder {
public:
    static QImage Decode(const EmbeddedPicture& picture);

private:
    static QImage DecodeDib(const QByteArray& dib);
    static QImage DecodeDeviceBitmap(const EmbeddedPicture& picture);
    static QImage Crop(const QImage& image, const EmbeddedPicture& picture);
};
