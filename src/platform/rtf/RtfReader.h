#pragma once

#include "platform/rtf/CodePageDecoder.h"
#include "platform/rtf/DocumentProperties.h"
#include "platform/rtf/RtfCharFormats.h"
#include "platform/rtf/RtfColorTable.h"
#include "platform/rtf/RtfFields.h"
#include "platform/rtf/RtfFontTable.h"
#include "platform/rtf/RtfFontTableReader.h"
#include "platform/rtf/RtfGroupState.h"
#include "platform/rtf/RtfKeyword.h"
#include "platform/rtf/RtfListTable.h"
#include "platform/rtf/RtfPictureReader.h"
#include "platform/rtf/RtfPropertiesReader.h"
#include "platform/rtf/RtfTarget.h"
#include "platform/rtf/RtfTextFilter.h"
#include "platform/rtf/RtfTokenizer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTextCursor;

// Reads rich text format into a Qt text document: text and its formatting,
// paragraphs, lists, tables, pictures, links and fields, and, as inline
// objects, what the document has no place for (notes, comments, hidden
// text, bookmarks, page breaks). Builds nothing but text documents and
// images, so it runs on any thread.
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
    // code page. Inserted into an empty document, the RTF document's own
    // properties (pages, headers and footers, information) become the
    // document's.
    // `progress`, when given, is told now and then how many bytes of how
    // many have been read; returning false ends the reading there.
    using Progress = std::function<bool(qsizetype read, qsizetype total)>;
    static void Insert(QTextCursor& cursor, QByteArrayView rtf, const Progress& progress = {});
    static void Insert(QTextCursor& cursor, QStringView rtf, const Progress& progress = {});

    // Limits that keep hostile input in bounds.
    static constexpr int kMaxGroupDepth = 512;
    static constexpr int kMaxUnicodeSkip = 16;
    static constexpr std::size_t kMaxCollected = 4096;

private:
    // How bytes outside 7-bit ASCII that stand in the text are read.
    enum class RawText { CodePage, Utf8 };
    using Destination = RtfGroupState::Destination;
    using Closing = RtfGroupState::Closing;

    RtfReader(QTextCursor& cursor, RawText rawText);

    void Read(QByteArrayView rtf, const Progress& progress);
    void BeginGroup();
    void EndGroup();
    void SkipGroup();
    void Close(const RtfGroupState& closed);
    void FinishCollected();
    void HandleControlWord(const RtfKeyword& keyword, const RtfTokenizer::Token& token);
    void HandleDestination(const RtfKeyword& keyword, const RtfTokenizer::Token& token);
    void HandleAction(const RtfKeyword& keyword, const RtfTokenizer::Token& token);
    void HandleCharacterProperty(const RtfKeyword& keyword, const RtfTokenizer::Token& token);
    void HandleParagraphProperty(const RtfKeyword& keyword, const RtfTokenizer::Token& token);
    void HandleTableProperty(const RtfKeyword& keyword, const RtfTokenizer::Token& token);
    void HandleListProperty(const RtfKeyword& keyword, const RtfTokenizer::Token& token);
    void HandlePageProperty(const RtfKeyword& keyword, const RtfTokenizer::Token& token);
    void HandleDocumentProperty(const RtfKeyword& keyword, const RtfTokenizer::Token& token);
    void HandleControlSymbol(int symbol);
    void HandleText(QByteArrayView bytes);
    void HandleBytes(QByteArrayView bytes);
    void HandleHexByte(char byte);
    void HandleBinary(QByteArrayView bytes);
    void HandleTableText(QByteArrayView bytes);
    void FormatsChanged();
    void HandleUnicode(int value);
    void EmitCharacter(char32_t character);
    void EmitText(QStringView text);
    void EmitDocumentText(QStringView text);
    void AppendRun(QStringView text);
    void FlushLoneSurrogate();
    void InsertObject(const QTextCharFormat& format);
    void EndParagraph();
    void EndCell();
    void EndRow();
    void DecodePendingBytes();
    int SkipFallback(int count);
    qsizetype SkipFallbackIn(QByteArrayView text);

    // Targets: the document, and the notes, comments, hidden text and
    // headers read into documents of their own.
    RtfTarget& Target() { return *targets_.back(); }
    RtfDocumentBuilder& Builder() { return Target().builder; }
    void OpenTarget(RtfTarget::Kind kind);
    void FinishTarget(const RtfParagraphProperties* lastParagraph = nullptr);
    void SyncHidden();
    void InsertPendingMarks();
    // Before content: the table it is in, marks waiting for it, hidden text
    // opened or ended, and what stands at a paragraph's start.
    void PrepareContent();
    void PrepareParagraph(const RtfParagraphProperties& paragraph);
    bool InNoteOrComment() const;
    void InsertListLabel(const RtfParagraphProperties& paragraph);
    QTextCharFormat CurrentFormat();
    // The character properties of the text, as the current target keeps them.
    RtfCharacterProperties Shown() const;
    std::optional<RtfDocumentBuilder::ListItem> ListItemOf(const RtfParagraphProperties& paragraph) const;
    QTextBlockFormat BlockFormatOf(const RtfParagraphProperties& paragraph, bool listItem);
    void AddUnkept(UnkeptContent::Kind kind) { properties_.Properties().AddUnkept(kind); }

    // The code page of text in `font`, the document's when it gives none.
    int CodePageOf(const RtfFontTable::Font* font) const;
    SymbolFonts::Font CurrentSymbolFont() const;

    RtfGroupState& State() { return stack_.back(); }
    const RtfGroupState& State() const { return stack_.back(); }

    RawText rawText_;
    QTextCursor& cursor_;
    bool documentWasEmpty_;
    std::vector<RtfGroupState> stack_;
    int excessDepth_ = 0;   // groups opened beyond the depth cap
    int skippedDepth_ = 0;  // groups opened inside a skipped destination
    bool groupJustOpened_ = false;
    bool nextIsIgnorable_ = false;
    bool finished_ = false;
    int fallbackToSkip_ = 0;

    int documentCodePage_ = CodePageDecoder::kWindows1252;
    RtfFontTable fonts_;
    RtfColorTable colors_;
    CodePageDecoder decoder_;
    RtfFontTableReader fontTable_;
    RtfFields fields_;
    RtfCharFormats formats_;
    std::vector<std::unique_ptr<RtfTarget>> targets_;

    // Text bytes waiting to be decoded together (a double-byte character may
    // come as two \'hh escapes).
    QByteArray pendingBytes_;
    QString asciiText_;  // ASCII text on its way in, its room kept from piece to piece
    int pendingCodePage_ = 0;
    SymbolFonts::Font pendingSymbolFont_ = SymbolFonts::Font::None;
    RtfTextFilter filter_;

    std::optional<RtfCharacterProperties> formatKey_;  // of the text appended last
    std::optional<RtfParagraphProperties> blockFormatKey_;
    QTextBlockFormat blockFormat_;
    bool blockFormatIsListItem_ = false;

    // Destinations the reader collects into.
    RtfPictureReader picture_;
    RtfListTable lists_;
    RtfLegacyList legacyList_;
    QString collected_;
    RtfKeyword::Id collecting_ = RtfKeyword::Id::None;
    QString listLabel_;
    QString shapePropertyName_;
    int borderSide_ = -1;  // the cell border the border words describe; 4: a paragraph's
    // A note's or a comment's mark waiting for its note or comment, in the
    // format and the field it was met in.
    struct PendingMark {
        QTextCharFormat format;
        int field = -1;
    };
    std::optional<PendingMark> noteMark_;
    std::optional<PendingMark> commentMark_;
    CommentObject comment_;                        // the comment whose initials and author come before it
    std::optional<QTextCharFormat> sectionBreak_;  // the format of a break waiting for its paragraph
    RtfPropertiesReader properties_;
};
