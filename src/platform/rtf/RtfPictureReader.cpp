/*
 * Builds one EmbeddedPicture across a \pict group, from Begin to Finish. Control words set the
 * picture's kind and dimensions, while hexadecimal text and binary runs add to its data. Finish
 * hands the picture over and leaves an empty one in its place.
 */
#include "platform/rtf/RtfPictureReader.h"

#include <utility>

namespace {

// Returns -1 for any character that is not a hexadecimal digit; AppendHex skips those.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void RtfPictureReader::Begin() {
    picture_ = EmbeddedPicture();
    // Clears a half byte left from an earlier picture, so it cannot pair with this picture's first
    // digit.
    highNibble_ = -1;
    reading_ = true;
}

void RtfPictureReader::Apply(const RtfKeyword& keyword, int value, bool hasParameter) {
    using Id = RtfKeyword::Id;
    switch (keyword.id) {
        case Id::PictureKind:
            picture_.kind = static_cast<EmbeddedPicture::Kind>(keyword.value);
            // Only a WMF picture with a parameter takes that parameter as its metafile mapping.
            // The kind itself is cast from keyword.value, so it must follow the order of
            // EmbeddedPicture::Kind.
            if (picture_.kind == EmbeddedPicture::Kind::Wmf && hasParameter) picture_.metafileMapping = value;
            break;
        case Id::PictureWidth: picture_.sourceWidth = value; break;
        case Id::PictureHeight: picture_.sourceHeight = value; break;
        case Id::PictureGoalWidth: picture_.goalWidth = value; break;
        case Id::PictureGoalHeight: picture_.goalHeight = value; break;
        case Id::PictureScaleX: picture_.scaleX = value; break;
        case Id::PictureScaleY: picture_.scaleY = value; break;
        case Id::PictureCropLeft: picture_.cropLeft = value; break;
        case Id::PictureCropRight: picture_.cropRight = value; break;
        case Id::PictureCropTop: picture_.cropTop = value; break;
        case Id::PictureCropBottom: picture_.cropBottom = value; break;
        case Id::PictureBitsPerPixel: picture_.bitsPerPixel = value; break;
        case Id::PicturePlanes: picture_.planes = value; break;
        case Id::PictureBytesPerRow: picture_.bytesPerRow = value; break;
        default: break;
    }
}

void RtfPictureReader::AppendHex(QByteArrayView text) {
    // Anything but hexadecimal digits (line breaks, spaces) is not data.
    for (const char c : text) {
        const int value = hexValue(c);
        if (value < 0) continue;
        // The first digit of a pair waits in highNibble_, which persists across calls: "4" in one
        // run and "1" in the next still give the byte 0x41.
        if (highNibble_ < 0) {
            highNibble_ = value;
        } else {
            picture_.data.append(static_cast<char>(highNibble_ << 4 | value));
            highNibble_ = -1;
        }
    }
}

void RtfPictureReader::AppendBinary(QByteArrayView bytes) { picture_.data.append(bytes); }

EmbeddedPicture RtfPictureReader::Finish() {
    reading_ = false;
    // A trailing lone digit left in highNibble_ is never written into the data.
    return std::exchange(picture_, EmbeddedPicture());
}
