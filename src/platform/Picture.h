#pragma once

#include <QPixmap>
#include <QString>

// The program's pictures are drawn on light grey (192, 192, 192), which is
// their transparent colour.
class Picture {
public:
    // The picture at `path` with its light grey made transparent; a null
    // pixmap when the file cannot be read.
    static QPixmap Load(const QString& path);
};
