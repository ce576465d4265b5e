#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The program's pictures are drawn on light grey (192, 192, 192), which is
// their transparent colour.
class Picture {
public:
    // The picture at `path` with its light grey made transparent; a null
    // pixmap when the file cannot be read.
    static QPixmap Load(const QString& path);
    // The same picture as an icon for screens of any whole scale factor: at
    // 2x every pixel is a 2 x 2 block, so pixel art stays crisp, never blurred.
    static QIcon Icon(const QString& path);
    // `picture` as such an icon, with its colours as they are.
    static QIcon Icon(const QPixmap& picture);

    // The largest scale factor drawn ahead; larger ones are scaled from it.
    static constexpr int kLargestScale = 4;
};
