#pragma once

#include "platform/rtf/ListLevel.h"
#include "platform/rtf/RtfKeyword.h"
#include "platform/rtf/SymbolFonts.h"

#include <QString>
#include <map>
#include <vector>

// The lists an RTF document defines (\listtable) and the numbers paragraphs
// refer to them by (\listoverridetable), read as the reader meets them.
class RtfListTable {
public:
    static constexpr std::size_t kMaxLists = 1024;

    void BeginList();
    void EndList();
    void BeginLevel();
    // A word that describes the level being read (its numbers, its indents).
    void ApplyLevelWord(const RtfKeyword& keyword, int value);
    void AppendLevelText(QStringView text);
    // The level's text starts with an escaped byte: the length of its
    // template, or, where the text turns out to be no template, the
    // character `asText`.
    void BeginLevelText(int firstByte, QStringView asText);
    bool LevelTextStarted() const { return !levelText_.isEmpty() || firstByte_ >= 0; }
    // The level is done; its label's characters are in `font`, a symbol
    // font whose characters are mapped, or none.
    void EndLevel(SymbolFonts::Font font);
    void BeginOverride();
    void EndOverride();
    // \listid: of the list being read, or of the list an override refers to.
    void SetListId(int id);
    // \ls in an override: the number paragraphs use.
    void SetOverrideNumber(int number);
    bool InOverride() const { return inOverride_; }

    // The level of the list that paragraphs number `number` use, or null.
    const ListLevel* Find(int number, int level) const;

private:
    struct List {
        int id = 0;
        std::vector<ListLevel> levels;
    };

    std::map<int, List> lists_;   // by \listid
    std::map<int, int> numbers_;  // the \listid of each \ls
    List list_;
    bool inList_ = false;
    ListLevel level_;
    QString levelText_;
    int firstByte_ = -1;             // the escaped byte the level's text starts with
    qsizetype firstByteAsText_ = 0;  // the characters it stands for in levelText_
    bool inLevel_ = false;
    bool inOverride_ = false;
    int overrideList_ = 0;
    int overrideNumber_ = 0;
};
