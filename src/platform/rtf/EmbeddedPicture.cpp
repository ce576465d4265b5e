/*
 * Works out a picture's sizes in twips and a key for its bytes and cropping. GoalTwips takes the
 * given goal size or converts the source size by kind, and ShownTwips cuts the crops off that and
 * applies the percent scales.
 */
#include "platform/rtf/EmbeddedPicture.h"

#include <QCryptographicHash>
#include <QString>

namespace {

constexpr double kTwipsPerPixel = 15.0;              // at 96 dots per inch
constexpr double kTwipsPerHimetric = 1440.0 / 2540;  // a hundredth of a millimetre

}  // namespace

bool EmbeddedPicture::IsMetafile() const {
    return kind == Kind::Emf || kind == Kind::Wmf || kind == Kind::MacPict || kind == Kind::Os2Metafile;
}

QSizeF EmbeddedPicture::GoalTwips() const {
    const double perSourceUnit = IsMetafile() ? kTwipsPerHimetric : kTwipsPerPixel;
    // A 200 by 100 pixel PNG with no goal size gives 3000 by 1500 twips.
    const double width = goalWidth > 0 ? goalWidth : sourceWidth * perSourceUnit;
    const double height = goalHeight > 0 ? goalHeight : sourceHeight * perSourceUnit;
    if (width <= 0 || height <= 0) return {};
    return {width, height};
}

QSizeF EmbeddedPicture::ShownTwips() const {
    const QSizeF goal = GoalTwips();
    if (goal.isEmpty()) return {};
    return {(goal.width() - cropLeft - cropRight) * scaleX / 100.0,
            (goal.height() - cropTop - cropBottom) * scaleY / 100.0};
}

QString EmbeddedPicture::Key() const {
    // Scale and goal size play no part, so only the bytes and the four crops tell keys apart.
    const QByteArray hash = QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex();
    return QStringLiteral("picture:%1/%2,%3,%4,%5")
        .arg(QString::fromLatin1(hash))
        .arg(cropLeft)
        .arg(cropRight)
        .arg(cropTop)
        .arg(cropBottom);
}
