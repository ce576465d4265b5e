#include "platform/rtf/PictureDecoder.h"

#include "platform/rtf/EmbeddedPicture.h"

#include <QtEndian>
#include <algorithm>

namespace {

constexpr int kFileHeaderSize = 14;  // "BM", file size, two reserved words, offset of the pixels
constexpr int kInfoHeaderSize = 40;  // the BITMAPINFOHEADER every DIB reader knows
constexpr int kBitfieldsCompression = 3;

// Callers check the size first. Not inlined: GCC, seeing constant offsets
// into a QByteArray that might be the shared empty one, warns of reads past
// it (-Warray-bounds) although the size check rules that out.
[[gnu::noinline]] quint32 readLittleEndian32(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

[[gnu::noinline]] quint16 readLittleEndian16(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

}  // namespace

QImage PictureDecoder::Decode(const EmbeddedPicture& picture) {
    QImage image;
    switch (picture.kind) {
        case EmbeddedPicture::Kind::Png:
        case EmbeddedPicture::Kind::Jpeg:
            // Some producers label one as the other: the bytes say which.
            image = QImage::fromData(picture.data);
            break;
        case EmbeddedPicture::Kind::Dib: image = DecodeDib(picture.data); break;
        case EmbeddedPicture::Kind::DeviceBitmap: image = DecodeDeviceBitmap(picture); break;
        default: return {};
    }
    return image.isNull() ? image : Crop(image, picture);
}

QImage PictureDecoder::DecodeDib(const QByteArray& dib) {
    // A DIB is a BMP file without its file header: put one in front.
    if (dib.size() < kInfoHeaderSize) return {};
    const quint32 headerSize = readLittleEndian32(dib, 0);
    if (headerSize < kInfoHeaderSize || headerSize > static_cast<quint32>(dib.size())) return {};
    const quint16 bitCount = readLittleEndian16(dib, 14);
    const quint32 compression = readLittleEndian32(dib, 16);
    quint32 colors = readLittleEndian32(dib, 32);
    if (colors == 0 && bitCount <= 8) colors = 1u << bitCount;
    if (colors > 256) return {};
    quint32 masks = headerSize == kInfoHeaderSize && compression == kBitfieldsCompression ? 12 : 0;
    const quint32 pixelOffset = kFileHeaderSize + headerSize + masks + colors * 4;

    QByteArray file(kFileHeaderSize, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(static_cast<quint32>(kFileHeaderSize + dib.size()), file.data() + 2);
    qToLittleEndian<quint32>(pixelOffset, file.data() + 10);
    file += dib;
    return QImage::fromData(file, "BMP");
}

QImage PictureDecoder::DecodeDeviceBitmap(const EmbeddedPicture& picture) {
    // Rows top down, each bytesPerRow long: one bit a pixel (set is white)
    // or 24 or 32 bits of blue, green and red.
    const int width = picture.sourceWidth;
    const int height = picture.sourceHeight;
    const int stride = picture.bytesPerRow;
    if (width <= 0 || height <= 0 || stride <= 0 || picture.planes != 1) return {};
    if (static_cast<qint64>(stride) * height > picture.data.size()) return {};
    QImage::Format format;
    switch (picture.bitsPerPixel) {
        case 1: format = QImage::Format_Mono; break;
        case 24: format = QImage::Format_BGR888; break;
        case 32: format = QImage::Format_RGB32; break;
        default: return {};
    }
    if (static_cast<qint64>(width) * picture.bitsPerPixel > static_cast<qint64>(stride) * 8) return {};
    QImage image(width, height, format);
    if (image.isNull()) return {};
    if (format == QImage::Format_Mono) image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const auto rowBytes = std::min<qsizetype>(stride, image.bytesPerLine());
    for (int y = 0; y < height; ++y)
        std::copy_n(picture.data.constData() + static_cast<qint64>(y) * stride, rowBytes, image.scanLine(y));
    return image;
}

QImage PictureDecoder::Crop(const QImage& image, const EmbeddedPicture& picture) {
    // Cropping is given in twips of the goal size; it cuts the same share
    // off the image.
    const QSizeF goal = picture.GoalTwips();
    if (goal.isEmpty() ||
        (picture.cropLeft == 0 && picture.cropRight == 0 && picture.cropTop == 0 && picture.cropBottom == 0))
        return image;
    const double left = image.width() * std::clamp(picture.cropLeft / goal.width(), 0.0, 1.0);
    const double right = image.width() * std::clamp(picture.cropRight / goal.width(), 0.0, 1.0);
    const double top = image.height() * std::clamp(picture.cropTop / goal.height(), 0.0, 1.0);
    const double bottom = image.height() * std::clamp(picture.cropBottom / goal.height(), 0.0, 1.0);
    const QRect kept(int(left), int(top), int(image.width() - left - right),
                     int(image.height() - top - bottom));
    return kept.isEmpty() ? image : image.copy(kept);
}
