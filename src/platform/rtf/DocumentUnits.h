#pragma once

#include <cmath>

// Lengths in a text document (margins, indents, picture sizes) are pixels at
// 96 dots per inch, the resolution documents are laid out at on the screen;
// RTF measures in twips, 1440 to the inch. The scale is fixed so that
// documents can be built away from the screen, off the user-interface thread.
class DocumentUnits {
public:
    static constexpr double kTwipsPerUnit = 15.0;

    static constexpr double FromTwips(double twips) { return twips / kTwipsPerUnit; }
    static int ToTwips(double units) { return static_cast<int>(std::lround(units * kTwipsPerUnit)); }
};
