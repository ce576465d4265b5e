// Turns one of the program's pixel-art pictures into the files an icon theme
// wants, without blurring a pixel:
//
//   trawlex_icon_export PICTURE.xpm SCALE OUTPUT.png
//       every pixel becomes a SCALE x SCALE block;
//   trawlex_icon_export PICTURE.xpm OUTPUT.svg
//       every run of equal pixels in a row becomes one square-edged rectangle,
//       so the picture stays crisp at any size.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTextStream>

#include <cstdio>

namespace {

int fail(const char* message) {
    std::fprintf(stderr, "trawlex_icon_export: %s\n", message);
    return 1;
}

bool writeSvg(const QImage& picture, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QTextStream svg(&file);
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << picture.width() << "\" height=\""
        << picture.height() << "\" viewBox=\"0 0 " << picture.width() << ' ' << picture.height()
        << "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width();) {
            const QRgb colour = picture.pixel(x, y);
            int end = x + 1;
            while (end < picture.width() && picture.pixel(end, y) == colour)
                ++end;
            if (qAlpha(colour) != 0)
                svg << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x
                    << "\" height=\"1\" fill=\"" << QColor(colour).name() << "\"/>\n";
            x = end;
        }
    }
    svg << "</svg>\n";
    svg.flush();
    return file.error() == QFileDevice::NoError;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3 && argc != 4)
        return fail("usage: trawlex_icon_export PICTURE SCALE OUTPUT.png | PICTURE OUTPUT.svg");
    const QImage picture = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (picture.isNull()) return fail("the picture cannot be read");
    if (argc == 3)
        return writeSvg(picture, QString::fromLocal8Bit(argv[2])) ? 0 : fail("the SVG cannot be written");

    bool isNumber = false;
    const int scale = QString::fromLocal8Bit(argv[2]).toInt(&isNumber);
    if (!isNumber || scale < 1 || scale > 16) return fail("SCALE must be a whole number from 1 to 16");
    const QImage scaled =
        picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return scaled.save(QString::fromLocal8Bit(argv[3]), "PNG") ? 0 : fail("the PNG cannot be written");
}
