#pragma once

#include "platform/rtf/EmbeddedPicture.h"
#include "platform/rtf/RtfKeyword.h"

#include <QByteArrayView>

// Reads one \pict destination: its kind and sizes from the control words,
// its bytes from the hexadecimal text or a \bin run.
class RtfPictureReader {
public:
    void Begin();
    void Apply(const RtfKeyword& keyword, int value, bool hasParameter);
    void AppendHex(QByteArrayView text);
    void AppendBinary(QByteArrayView bytes);
    const EmbeddedPicture& Picture() const { return picture_; }
    bool Reading() const { return reading_; }
    EmbeddedPicture Finish();

private:
    EmbeddedPicture picture_;
    int highNibble_ = -1;
    bool reading_ = false;
};
