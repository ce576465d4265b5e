#pragma once

#include <QTextCharFormat>
#include <cstdint>

// The kinds of underline documents use. Qt draws some of them as they are;
// the others it draws as the nearest style it has, and the text keeps the
// kind itself (TextProperty::UnderlineKind) to write it back.
enum class UnderlineKind : std::uint8_t {
    None,
    Single,
    Double,
    Words,  // under words, not the spaces between them
    Dotted,
    Dash,
    LongDash,
    DashDot,
    DashDotDot,
    Wave,
    DoubleWave,
    HeavyWave,
    Thick,
    ThickDotted,
    ThickDash,
    ThickLongDash,
    ThickDashDot,
    ThickDashDotDot,
};

namespace Underline {

// The style Qt draws a kind with.
QTextCharFormat::UnderlineStyle QtStyle(UnderlineKind kind);
// Sets the underline of a format, keeping the kind where Qt's style is not it.
void Apply(QTextCharFormat& format, UnderlineKind kind);
// The underline a format shows.
UnderlineKind Of(const QTextCharFormat& format);

}  // namespace Underline
