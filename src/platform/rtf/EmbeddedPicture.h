#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QSizeF>
#include <cstdint>

// A picture as a document holds it: the bytes in the form they came in,
// with the sizes and scaling the document gives it. Saving writes the bytes
// back as they are, whether or not the program could show them.
struct EmbeddedPicture {
    enum class Kind : std::uint8_t {
        Png,
        Jpeg,
        Emf,           // enhanced metafile
        Wmf,           // Windows metafile
        Dib,           // device-independent bitmap, without its file header
        DeviceBitmap,  // device-dependent bitmap: raw rows of pixels
        MacPict,
        Os2Metafile,
    };

    Kind kind = Kind::Png;
    QByteArray data;
    // The picture's own size: pixels for bitmaps, hundredths of a millimetre
    // for metafiles.
    int sourceWidth = 0;
    int sourceHeight = 0;
    // The size it is shown at in twips before scaling, 0 when not given.
    int goalWidth = 0;
    int goalHeight = 0;
    int scaleX = 100;  // percent
    int scaleY = 100;
    // Twips cut off each side of the goal size.
    int cropLeft = 0;
    int cropRight = 0;
    int cropTop = 0;
    int cropBottom = 0;
    int metafileMapping = 8;  // a Windows metafile's mapping mode
    // A device-dependent bitmap's layout.
    int bitsPerPixel = 0;
    int planes = 1;
    int bytesPerRow = 0;

    friend bool operator==(const EmbeddedPicture&, const EmbeddedPicture&) = default;

    bool IsMetafile() const;
    // The size in twips before cropping and scaling, or an empty size when
    // neither a goal nor a source size is known.
    QSizeF GoalTwips() const;
    // The shown size in twips (cropping and scaling applied), or an empty
    // size when neither a goal nor a source size is known.
    QSizeF ShownTwips() const;
    // A name for the picture's bytes and cropping, the same for the same.
    QString Key() const;
};

Q_DECLARE_METATYPE(EmbeddedPicture)
