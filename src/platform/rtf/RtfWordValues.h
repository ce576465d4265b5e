#pragma once

#include "platform/rtf/RtfTokenizer.h"

#include <algorithm>

// The values control words carry, kept within what documents use.
namespace RtfWordValues {

constexpr int kMaxHalfPoints = 3276;  // 1638 points, the largest size word processors offer
constexpr int kMaxTwips = 31680;      // 22 inches, the largest page word processors offer

// A toggle word is on without a parameter and with any parameter but 0.
inline bool Toggle(const RtfTokenizer::Token& token) { return !token.hasParameter || token.parameter != 0; }

// A font size in half points, 0 (the default) when out of range.
inline int HalfPoints(int value) { return value > 0 ? std::min(value, kMaxHalfPoints) : 0; }

inline int Twips(int value) { return std::clamp(value, -kMaxTwips, kMaxTwips); }

}  // namespace RtfWordValues
