#pragma once

#include "platform/rtf/FieldChain.h"
#include "platform/rtf/RtfCharacterProperties.h"
#include "platform/rtf/RtfColorTable.h"
#include "platform/rtf/RtfFontTable.h"

#include <QTextCharFormat>
#include <map>
#include <optional>
#include <vector>

// The Qt character formats of RTF character properties, each worked out once:
// documents switch between a few formats many times.
class RtfCharFormats {
public:
    static constexpr std::size_t kMaxCachedFormats = 4096;
    static constexpr double kDefaultPointSize = 12;  // RTF's size of text without \fs

    // The tables and the fields that properties refer to, by reference: they
    // grow while the document is read.
    RtfCharFormats(const RtfFontTable& fonts, const RtfColorTable& colors,
                   const std::vector<FieldChain>& fields);

    const QTextCharFormat& Format(const RtfCharacterProperties& properties);
    // The font the properties name, or the default font.
    const RtfFontTable::Font* Font(const RtfCharacterProperties& properties) const;
    void SetDefaultFont(int number);
    // Fonts or colours have changed.
    void Forget() {
        cache_.clear();
        lastFontNumber_.reset();
    }

private:
    QTextCharFormat Build(const RtfCharacterProperties& properties) const;

    const RtfFontTable& fonts_;
    const RtfColorTable& colors_;
    const std::vector<FieldChain>& fields_;
    int defaultFont_ = 0;
    std::map<RtfCharacterProperties, QTextCharFormat> cache_;
    // The font looked up last: text asks for the same font again and again.
    mutable std::optional<int> lastFontNumber_;
    mutable const RtfFontTable::Font* lastFont_ = nullptr;
};
