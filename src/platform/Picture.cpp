/*
 * Loads pictures with light grey keyed out, and turns a pixmap into an icon holding a copy at each
 * whole scale up to kLargestScale.
 */
#include "platform/Picture.h"

#include <QBitmap>
#include <QColor>

QPixmap Picture::Load(const QString& path) {
    QPixmap picture(path);
    if (!picture.isNull())
        picture.setMask(picture.createMaskFromColor(QColor(192, 192, 192), Qt::MaskInColor));
    return picture;
}

QIcon Picture::Icon(const QString& path) { return Icon(Load(path)); }

QIcon Picture::Icon(const QPixmap& picture) {
    QIcon icon;
    if (picture.isNull()) return icon;
    for (int scale = 1; scale <= kLargestScale; ++scale) {
        // At scale 3 a 16 x 16 picture becomes 48 x 48 with a pixel ratio of 3, so it still covers
        // 16 x 16 logical pixels.
        QPixmap blownUp =
            picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        blownUp.setDevicePixelRatio(scale);
        icon.addPixmap(blownUp);
    }
    return icon;
}
