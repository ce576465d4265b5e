#pragma once

#include <QCoreApplication>

// Converts between twips (1/1440 inch) and screen pixels at the screen's
// logical resolution: 15 twips per pixel at 96 dots per inch.
class Twips {
    Q_DECLARE_TR_FUNCTIONS(Twips)

public:
    static double PerPixel();
    static double FromPixels(int pixels);
    // Rounds to the nearest pixel. Throws std::out_of_range for a value that
    // is not finite or whose pixel count does not fit in an int.
    static int ToPixels(double twips);
};
