/*
 * Collects list definitions and override numbers while the reader walks the list tables, then
 * answers which level a paragraph's list and level numbers point to. Each Begin/End pair must
 * bracket its words: words that arrive outside an open list, level or override are dropped. A
 * level's text is gathered raw and parsed as a template only in EndLevel.
 */
#include "platform/rtf/RtfListTable.h"

#include <algorithm>
#include <optional>

void RtfListTable::BeginList() {
    list_ = List();
    inList_ = true;
}

void RtfListTable::EndList() {
    // A new id is stored only while fewer than kMaxLists are held. An id already held is replaced
    // even at the cap, so a later list with the same id wins.
    if (inList_ && (lists_.size() < kMaxLists || lists_.count(list_.id))) lists_[list_.id] = list_;
    inList_ = false;
}

void RtfListTable::BeginLevel() {
    level_ = ListLevel();
    level_.text.clear();
    levelText_.clear();
    firstByte_ = -1;
    firstByteAsText_ = 0;
    inLevel_ = true;
}

void RtfListTable::AppendLevelText(QStringView text) {
    // Once 256 characters are held, further text is dropped.
    if (inLevel_ && levelText_.size() < 256) levelText_ += text;
}

void RtfListTable::BeginLevelText(int firstByte, QStringView asText) {
    // Only an escaped byte at the very start of the text counts as the length.
    if (!inLevel_ || LevelTextStarted()) return;
    firstByte_ = firstByte;
    firstByteAsText_ = asText.size();
    levelText_ += asText;
}

void RtfListTable::EndLevel(SymbolFonts::Font font) {
    if (!inLevel_) return;
    inLevel_ = false;
    // The template: its length as a first character, then the label, then
    // a ';'. A length of 32 or more looks like a character: it is the
    // length where the ';' stands after that many.
    QString text = levelText_;
    std::optional<qsizetype> length;
    if (firstByte_ >= 0) {
        const QStringView rest = QStringView(levelText_).sliced(firstByteAsText_);
        // Example: a first byte of 2 followed by the rest "\x00.;" gives length 2, so left(2)
        // leaves the number place 0x00 and then '.'.
        if (firstByte_ < 0x20 || (rest.size() > firstByte_ && rest[firstByte_] == u';')) {
            length = firstByte_;
            text = rest.toString();
        }
    } else if (!text.isEmpty() && text[0].unicode() < 0x20) {
        length = text[0].unicode();
        text.remove(0, 1);
    }
    // The font comes after the label in the level: its characters are
    // mapped now. Numbers' places (below 0x20) stay.
    for (QChar& character : text) {
        const char16_t c = character.unicode();
        // Surrogate halves, and characters that map outside 16 bits, stay as read.
        if (c < 0x20 || QChar::isSurrogate(c)) continue;
        const char32_t mapped = SymbolFonts::MapCharacter(font, c);
        if (mapped <= 0xFFFF) character = QChar(static_cast<char16_t>(mapped));
    }
    // With no length, the label runs up to the first ';', or is the whole text if there is no ';'.
    level_.text = length ? text.left(*length) : text.section(u';', 0, 0);
    // Levels past ListLevel::kLevels are dropped, and a level read outside a list is not kept.
    if (inList_ && list_.levels.size() < static_cast<std::size_t>(ListLevel::kLevels))
        list_.levels.push_back(level_);
}

void RtfListTable::BeginOverride() {
    inOverride_ = true;
    overrideList_ = 0;
    overrideNumber_ = 0;
}

void RtfListTable::EndOverride() {
    // An override numbered 0 is not kept. Once kMaxLists numbers are held, no number is added or
    // replaced.
    if (inOverride_ && overrideNumber_ != 0 && numbers_.size() < kMaxLists)
        numbers_[overrideNumber_] = overrideList_;
    inOverride_ = false;
}

void RtfListTable::SetListId(int id) {
    if (inOverride_)
        overrideList_ = id;
    else if (inList_)
        list_.id = id;
}

void RtfListTable::SetOverrideNumber(int number) {
    if (inOverride_) overrideNumber_ = number;
}

const ListLevel* RtfListTable::Find(int number, int level) const {
    // The pointer points into lists_, so it stays valid only until that list's id is stored again.
    const auto override = numbers_.find(number);
    if (override == numbers_.end()) return nullptr;
    const auto list = lists_.find(override->second);
    if (list == lists_.end() || level < 0 || level >= static_cast<int>(list->second.levels.size()))
        return nullptr;
    return &list->second.levels[level];
}

void RtfListTable::ApplyLevelWord(const RtfKeyword& keyword, int value) {
    if (!inLevel_) return;
    using Id = RtfKeyword::Id;
    switch (keyword.id) {
        case Id::LevelNumberFormat: level_.numberFormat = std::clamp(value, 0, 255); break;
        case Id::LevelStartAt: level_.startAt = value; break;
        case Id::LevelFollow: level_.follow = std::clamp(value, 0, 2); break;
        case Id::LevelAlignment: level_.alignment = std::clamp(value, 0, 2); break;
        case Id::LeftIndent: level_.leftIndent = value; break;
        case Id::FirstIndent: level_.firstLineIndent = value; break;
        default: break;
    }
}
