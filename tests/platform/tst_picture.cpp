// The program's pixel-art pictures: light grey is transparent, and on a screen
// of a whole scale factor every pixel becomes a square block, never a blur.

#include "platform/ImageList.h"
#include "platform/Picture.h"
#include "support/TestFiles.h"

#include <QColor>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Four colours side by side, light grey among them, over a row of black and
// white, so that any blending of neighbours shows.
constexpr char kPicture[] = R"(/* XPM */
static const char *picture[] = {
"4 2 4 1",
". c #C0C0C0",
"# c #000000",
"w c #FFFFFF",
"B c #0000FF",
"#.wB",
"w#w#"
};
)";

}  // namespace

class PictureTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(WriteBytes(path(), kPicture));
    }

    void wholeScalesBlowEveryPixelUpToABlock_data() {
        QTest::addColumn<int>("scale");
        for (int scale = 1; scale <= Picture::kLargestScale; ++scale)
            QTest::addRow("%dx", scale) << scale;
    }

    void wholeScalesBlowEveryPixelUpToABlock() {
        QFETCH(int, scale);
        const QImage drawn(path());
        const QPixmap shown = Picture::Icon(path()).pixmap(drawn.size(), scale);
        QCOMPARE(shown.devicePixelRatio(), double(scale));
        expectBlownUp(drawn, shown.toImage(), scale, GreyIs::Transparent);
    }

    // Pictures that paint with light grey are given as pixmaps.
    void pixmapKeepsItsLightGrey() {
        const QImage drawn(path());
        const QIcon icon = Picture::Icon(QPixmap(path()));
        expectBlownUp(drawn, icon.pixmap(drawn.size(), 3).toImage(), 3, GreyIs::Opaque);
    }

    // The toolbar takes its pictures from the image list.
    void imageListPicturesAreCrispAtTwice() {
        ImageList list;
        list.Add(QStringLiteral("Scan"), path());
        const QImage drawn(path());
        expectBlownUp(drawn, list.Image(QStringLiteral("Scan")).pixmap(drawn.size(), 2).toImage(), 2,
                      GreyIs::Transparent);
    }

    void unreadablePictureGivesNullIcon() {
        QVERIFY(Picture::Icon(dir_.filePath(QStringLiteral("missing.xpm"))).isNull());
    }

private:
    QString path() const { return dir_.filePath(QStringLiteral("picture.xpm")); }

    enum class GreyIs { Transparent, Opaque };

    // Each pixel of `shown` is the pixel of `drawn` it covers.
    static void expectBlownUp(const QImage& drawn, const QImage& shown, int scale, GreyIs grey) {
        QCOMPARE(shown.size(), drawn.size() * scale);
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor source = drawn.pixelColor(x / scale, y / scale);
                const QColor pixel = shown.pixelColor(x, y);
                const QString where = QStringLiteral("at %1,%2").arg(x).arg(y);
                if (grey == GreyIs::Transparent && source == QColor(192, 192, 192)) {
                    QVERIFY2(pixel.alpha() == 0, qPrintable(where));
                } else {
                    QVERIFY2(pixel.alpha() == 255, qPrintable(where));
                    QVERIFY2(pixel.rgb() == source.rgb(), qPrintable(where));
                }
            }
        }
    }

    QTemporaryDir dir_;
};

QTEST_MAIN(PictureTest)
#include "tst_picture.moc"
