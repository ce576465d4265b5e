/*
 * Maps underline kinds to Qt's underline styles and back. Apply and Of keep a format's kind in the
 * extra property only where the style alone would read back as another kind.
 */
#include "platform/rtf/UnderlineKind.h"

#include "platform/rtf/TextProperty.h"

QTextCharFormat::UnderlineStyle Underline::QtStyle(UnderlineKind kind) {
    switch (kind) {
        case UnderlineKind::None: return QTextCharFormat::NoUnderline;
        case UnderlineKind::Dotted:
        case UnderlineKind::ThickDotted: return QTextCharFormat::DotLine;
        case UnderlineKind::Dash:
        case UnderlineKind::LongDash:
        case UnderlineKind::ThickDash:
        case UnderlineKind::ThickLongDash: return QTextCharFormat::DashUnderline;
        case UnderlineKind::DashDot:
        case UnderlineKind::ThickDashDot: return QTextCharFormat::DashDotLine;
        case UnderlineKind::DashDotDot:
        case UnderlineKind::ThickDashDotDot: return QTextCharFormat::DashDotDotLine;
        case UnderlineKind::Wave:
        case UnderlineKind::DoubleWave:
        case UnderlineKind::HeavyWave: return QTextCharFormat::WaveUnderline;
        // Single, Double, Words and Thick are all drawn as a single line.
        default: return QTextCharFormat::SingleUnderline;
    }
}

namespace {

// The kind Qt's style stands for when the format keeps no kind of its own.
UnderlineKind kindOfStyle(QTextCharFormat::UnderlineStyle style) {
    switch (style) {
        case QTextCharFormat::NoUnderline: return UnderlineKind::None;
        case QTextCharFormat::DotLine: return UnderlineKind::Dotted;
        case QTextCharFormat::DashUnderline: return UnderlineKind::Dash;
        case QTextCharFormat::DashDotLine: return UnderlineKind::DashDot;
        case QTextCharFormat::DashDotDotLine: return UnderlineKind::DashDotDot;
        case QTextCharFormat::WaveUnderline:
        // A spell-check underline is read as a wave.
        case QTextCharFormat::SpellCheckUnderline: return UnderlineKind::Wave;
        default: return UnderlineKind::Single;
    }
}

}  // namespace

void Underline::Apply(QTextCharFormat& format, UnderlineKind kind) {
    const QTextCharFormat::UnderlineStyle style = QtStyle(kind);
    format.setUnderlineStyle(style);
    // Example: Thick is drawn as SingleUnderline, which reads back as Single, so the property
    // keeps Thick. Dash reads back as Dash, so the property is cleared and no stale kind remains.
    if (kindOfStyle(style) != kind)
        format.setProperty(TextProperty::UnderlineKind, static_cast<int>(kind));
    else
        format.clearProperty(TextProperty::UnderlineKind);
}

UnderlineKind Underline::Of(const QTextCharFormat& format) {
    const QTextCharFormat::UnderlineStyle style = format.underlineStyle();
    // No underline wins over any kind the property keeps.
    if (style == QTextCharFormat::NoUnderline) return UnderlineKind::None;
    if (format.hasProperty(TextProperty::UnderlineKind))
        return static_cast<UnderlineKind>(format.intProperty(TextProperty::UnderlineKind));
    return kindOfStyle(style);
}
