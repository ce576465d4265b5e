/*
 * Converts twips to pixels through the primary screen's logical DPI, read on every call, with 96
 * used when there is no screen or no positive DPI.
 */
#include "platform/Twips.h"

#include "platform/Failure.h"

#include <QGuiApplication>
#include <QScreen>

#include <climits>
#include <cmath>
#include <stdexcept>

namespace {
constexpr double kTwipsPerInch = 1440.0;
constexpr double kFallbackDpi = 96.0;
}  // namespace

double Twips::PerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : kFallbackDpi;
    return kTwipsPerInch / (dpi > 0 ? dpi : kFallbackDpi);
}

double Twips::FromPixels(int pixels) { return pixels * PerPixel(); }

int Twips::ToPixels(double twips) {
    // At 96 DPI, 1440 twips divide by 15 to give 96 pixels, and 60 twips give 4.
    const double pixels = std::round(twips / PerPixel());
    if (!std::isfinite(pixels) || pixels < INT_MIN || pixels > INT_MAX)
        throw Failure::Known<std::out_of_range>(tr("%1 twips is beyond what a screen can show.").arg(twips));
    return static_cast<int>(pixels);
}
