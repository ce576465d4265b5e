/*
 * Converts floats to settings text and back with std::to_chars and std::from_chars, which ignore
 * the locale.
 */
#include "platform/SingleText.h"

#include <array>
#include <charconv>
#include <cmath>

QString SingleText::Format(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

std::optional<float> SingleText::Parse(const QString& text) {
    const QByteArray bytes = text.trimmed().toLatin1();
    const char* first = bytes.constData();
    const char* last = first + bytes.size();
    float value = 0;
    const auto result = std::from_chars(first, last, value);
    // Rejects partial reads such as "12x", text out of float range, and "inf" or "nan", which
    // from_chars accepts.
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) return std::nullopt;
    return value;
}
