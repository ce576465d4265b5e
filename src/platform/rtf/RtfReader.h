#pragma once

#include "platform/rtf/CodePageDecoder.h"
#include "platform/rtf/RtfColorTable.h"
#include "platform/rtf/RtfFontTable.h"
#include "platform/rtf/RtfGroupState.h"
#include "platform/rtf/RtfTokenizer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <QTextCharFormat>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QTextCursor;
class RtfDocumentBuilder;
struct RtfKeyword;

// Reads rich text format into a Qt text document.
class RtfReader {
public:
    // True when the content starts with the RTF signature "{\rtf", after
    // optional white space.
    static bool IsRtf(QByteArrayView bytes);
    static bool IsRtf(QStringView text);

    // Inserts the formatted content of an RTF document at the cursor,
    // replacing its selection. Malformed input never fails: whatever can be
    // read is inserted. A string is taken as RTF source code whose non-ASCII
    // characters stand for themselves; \'hh escapes still use the document's
    // code page.
    // `progress`, when given, is told now and then how many bytes of how
    // many have been read; returning false ends the reading there.
    using Progress = std::function<bool(qsizetype read, qsizetype total)>;
    static void Insert(QTextCursor& cursor, QByteArrayView rtf, const Progress& progress = {});
    static void Insert(QTextCursor& cursor, QStringView rtf, const Progress& progress = {});

    // Limits that keep hostile input in bounds.
    static constexpr int kMaxGroupDepth = 512;
    static constexpr int kMaxUnicodeSkip = 16;
    static constexpr int kMaxFontName = 256;
    static constexpr std::size_t kMaxCachedFormats = 4096;

private:
    // How bytes outside 7-bit ASCII that stand in the text are read.
    enum class RawText { CodePage, Utf8 };

    RtfReader(RtfDocumentBuilder& builder, RawText rawText);

    void Read(QByteArrayView rtf, const Progress& progress);
    void BeginGroup();
    void EndGroup();
    void HandleControlWord(const RtfKeyword& keyword, const RtfTokenizer::Token& token);
    void HandleProperty(const RtfKeyword& keyword, const RtfTokenizer::Token& token);
    void HandleControlSymbol(int symbol);
    void HandleText(QByteArrayView bytes);
    void HandleBytes(QByteArrayView bytes);
    void HandleHexByte(char byte);
    void AppendToFontName(char byte);
    void AppendToFontName(char16_t character);
    void DecodeFontName();
    void HandleTableText(QByteArrayView bytes);
    void HandleUnicode(int value);
    void EmitText(QStringView text);
    void EmitCharacter(char16_t character);
    void EndParagraph();
    void DecodePendingBytes();
    int SkipFallback(int count);
    const RtfFontTable::Font* Font(const RtfGroupState& state) const;
    int CurrentCodePage() const;
    QTextCharFormat CharFormat(const RtfGroupState& state) const;
    const QTextCharFormat& CachedCharFormat(const RtfGroupState& state);
    void ForgetFormats();

    RtfGroupState& State() { return stack_.back(); }

    RtfDocumentBuilder& builder_;
    RawText rawText_;
    std::vector<RtfGroupState> stack_;
    int excessDepth_ = 0;   // groups opened beyond the depth cap
    int skippedDepth_ = 0;  // groups opened inside a skipped destination
    bool nextIsIgnorable_ = false;
    bool finished_ = false;
    int fallbackToSkip_ = 0;

    int documentCodePage_ = CodePageDecoder::kWindows1252;
    int defaultFont_ = 0;
    RtfFontTable fonts_;
    RtfColorTable colors_;
    CodePageDecoder decoder_;

    // The font table entry and colour being read.
    int entryFont_ = 0;
    int entryCodePage_ = 0;
    QString entryName_;
    QByteArray entryNameBytes_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorHasComponents_ = false;

    // Text bytes waiting to be decoded together (a double-byte character may
    // come as two \'hh escapes).
    QByteArray pendingBytes_;
    int pendingCodePage_ = 0;

    std::map<RtfGroupState::CharacterKeyType, QTextCharFormat> formatCache_;
    std::optional<RtfGroupState::CharacterKeyType> formatKey_;  // of the text appended last
};
