#pragma once

#include <QString>
#include <optional>

// Single-precision numbers as the decimal text in which settings keep them:
// "1000", "-120", "1234.5".
class SingleText {
public:
    // The shortest text that reads back as the same number.
    static QString Format(float value);
    // The number a whole text spells (surrounding blanks allowed), or nothing
    // for text that is not a number or not a finite single-precision one.
    static std::optional<float> Parse(const QString& text);
};
