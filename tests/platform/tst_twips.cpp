// Twips against screen pixels at the screen's logical resolution.

#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <limits>
#include <stdexcept>

class TwipsTest : public QObject {
    Q_OBJECT

private slots:
    // 1440 twips per inch divided by 96 logical dpi gives 15 twips per pixel. The screen is
    // checked first so that another dpi fails here, at its cause, rather than in the tests that
    // assume 15.
    void fifteenTwipsPerPixelAt96Dpi() {
        QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96.0);
        QCOMPARE(Twips::PerPixel(), 15.0);
    }

    // Pixels are twips over 15, rounded half away from zero. For example, 1000/15 = 66.67 gives
    // 67, ±7.5/15 = ±0.5 gives ±1, and 7.4/15 = 0.49 gives 0.
    void convertsBothWays_data() {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("zero") << 0.0 << 0;
        QTest::newRow("one inch") << 1440.0 << 96;
        QTest::newRow("negative") << -120.0 << -8;
        QTest::newRow("rounds down below half") << 1000.0 << 67;
        QTest::newRow("rounds up from half") << 7.5 << 1;
        QTest::newRow("rounds negative half away") << -7.5 << -1;
        QTest::newRow("just under half a pixel") << 7.4 << 0;
    }

    void convertsBothWays() {
        QFETCH(double, twips);
        QFETCH(int, pixels);
        QCOMPARE(Twips::ToPixels(twips), pixels);
    }

    // FromPixels multiplies by 15, so 67 gives 1005, and each count from -5000 to 5000 must come
    // back unchanged.
    void everyPixelSurvivesTheRoundTrip() {
        for (int pixels = -5000; pixels <= 5000; ++pixels)
            QCOMPARE(Twips::ToPixels(Twips::FromPixels(pixels)), pixels);
        QCOMPARE(Twips::FromPixels(67), 1005.0);
    }

    // ToPixels throws out_of_range for non-finite input and for any count past int. (INT_MAX + 1)
    // * 15 is exactly one pixel too many.
    void refusesWhatNoPixelCountHolds_data() {
        QTest::addColumn<double>("twips");
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
        QTest::newRow("minus infinite") << -std::numeric_limits<double>::infinity();
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("too large") << 1e30;
        QTest::newRow("too small") << -1e30;
        QTest::newRow("just past int") << (double(std::numeric_limits<int>::max()) + 1) * 15;
    }

    void refusesWhatNoPixelCountHolds() {
        QFETCH(double, twips);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, Twips::ToPixels(twips));
    }

    // INT_MAX * 15 converts to exactly INT_MAX, so the upper bound is inclusive.
    void theLargestPixelCountIsStillConverted() {
        const double twips = double(std::numeric_limits<int>::max()) * 15;
        QCOMPARE(Twips::ToPixels(twips), std::numeric_limits<int>::max());
    }
};

QTEST_MAIN(TwipsTest)
#include "tst_twips.moc"
