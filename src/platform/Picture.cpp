#include "platform/Picture.h"

#include <QBitmap>
#include <QColor>

QPixmap Picture::Load(const QString& path) {
    QPixmap picture(path);
    if (!picture.isNull())
        picture.setMask(picture.createMaskFromColor(QColor(192, 192, 192), Qt::MaskInColor));
    return picture;
}
