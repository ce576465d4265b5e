#include "platform/rtf/RtfReader.h"

#include "platform/rtf/DocumentText.h"
#include "platform/rtf/PictureFormat.h"
#include "platform/rtf/RtfParagraphFormat.h"
#include "platform/rtf/RtfWriter.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace {

using Id = RtfKeyword::Id;

constexpr QByteArrayView kSignature = "{\\rtf";
constexpr int kMaxHalfPoints = 3276;  // 1638 points, the largest size word processors offer
constexpr int kMaxTwips = 31680;      // 22 inches, the largest page word processors offer
constexpr int kMaxTabs = 64;
constexpr int kMaxInfoEntries = 64;
constexpr char16_t kReplacementCharacter = 0xFFFD;

template <typename Text>
bool StartsWithSignature(Text text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    if (text.size() - i < kSignature.size()) return false;
    for (qsizetype k = 0; k < kSignature.size(); ++k) {
        if (text[i + k] != kSignature[k]) return false;
    }
    return true;
}

// A font size in half points, 0 (the default) when out of range.
int HalfPoints(int value) { return value > 0 ? std::min(value, kMaxHalfPoints) : 0; }

int Twips(int value) { return std::clamp(value, -kMaxTwips, kMaxTwips); }

// A toggle word is on without a parameter and with any parameter but 0.
bool ToggleValue(const RtfTokenizer::Token& token) { return !token.hasParameter || token.parameter != 0; }

// Characters of document text that are not text as they stand: control
// characters, paragraph and frame marks, and halves of surrogate pairs.
bool NeedsCare(char16_t c) {
    if (c < 0x20) return c != u'\t';
    if (c < 0x2029) return false;
    return c == 0x2029 || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFDD0 || c == 0xFDD1;
}

}  // namespace

bool RtfReader::IsRtf(QByteArrayView bytes) { return StartsWithSignature(bytes); }

bool RtfReader::IsRtf(QStringView text) { return StartsWithSignature(text); }

void RtfReader::Insert(QTextCursor& cursor, QByteArrayView rtf) {
    RtfReader reader(cursor, RawText::CodePage);
    reader.Read(rtf);
}

void RtfReader::Insert(QTextCursor& cursor, QStringView rtf) {
    const QByteArray utf8 = rtf.toUtf8();
    RtfReader reader(cursor, RawText::Utf8);
    reader.Read(utf8);
}

RtfReader::RtfReader(QTextCursor& cursor, RawText rawText)
    : rawText_(rawText),
      cursor_(cursor),
      documentWasEmpty_(cursor.document() && cursor.document()->isEmpty()),
      formats_(fonts_, colors_, fields_) {
    stack_.reserve(64);
    targets_.push_back(std::make_unique<RtfTarget>(RtfTarget::Kind::Document, cursor, colors_, 0));
}

void RtfReader::Read(QByteArrayView rtf) {
    RtfTokenizer tokenizer(rtf);
    while (!finished_) {
        const RtfTokenizer::Token token = tokenizer.Next();
        if (token.type == RtfTokenizer::Type::End) break;
        // Nothing counts before the document group opens.
        if (stack_.empty() && token.type != RtfTokenizer::Type::GroupStart) continue;

        if (skippedDepth_ > 0 || (!stack_.empty() && State().destination == Destination::Skipped)) {
            // Inside a skipped destination only the braces matter.
            if (token.type == RtfTokenizer::Type::GroupStart) {
                ++skippedDepth_;
            } else if (token.type == RtfTokenizer::Type::GroupEnd) {
                if (skippedDepth_ > 0)
                    --skippedDepth_;
                else
                    EndGroup();
            }
            continue;
        }

        const bool ignorable = std::exchange(nextIsIgnorable_, false);
        const bool groupStart = std::exchange(groupJustOpened_, false);
        if (token.type != RtfTokenizer::Type::Text && token.type != RtfTokenizer::Type::HexByte)
            DecodePendingBytes();

        switch (token.type) {
            case RtfTokenizer::Type::GroupStart: BeginGroup(); break;
            case RtfTokenizer::Type::GroupEnd: EndGroup(); break;
            case RtfTokenizer::Type::ControlWord: {
                const RtfKeyword keyword = RtfKeyword::Find(token.bytes);
                // {\* before a word the reader does not handle as a
                // destination: the whole group is of no concern.
                if (ignorable && keyword.kind != RtfKeyword::Kind::Destination &&
                    keyword.kind != RtfKeyword::Kind::SkippedDestination) {
                    SkipGroup();
                    break;
                }
                HandleControlWord(keyword, token);
                break;
            }
            case RtfTokenizer::Type::ControlSymbol:
                // Only a \* that opens a group marks it ignorable.
                if (token.parameter == '*')
                    nextIsIgnorable_ = groupStart;
                else
                    HandleControlSymbol(token.parameter);
                break;
            case RtfTokenizer::Type::HexByte:
                if (SkipFallback(1) > 0) break;
                HandleHexByte(static_cast<char>(token.parameter));
                break;
            case RtfTokenizer::Type::Text: HandleText(token.bytes.sliced(SkipFallbackIn(token.bytes))); break;
            case RtfTokenizer::Type::Binary: HandleBinary(token.bytes); break;
            case RtfTokenizer::Type::End: break;
        }
    }
    DecodePendingBytes();
    while (targets_.size() > 1)
        FinishTarget();
    FlushLoneSurrogate();
    if (documentWasEmpty_ && !properties_.IsEmpty())
        DocumentProperties::Set(Builder().Document(), properties_);
    const RtfParagraphProperties last = stack_.empty() ? RtfParagraphProperties() : State().paragraph;
    const std::optional<RtfDocumentBuilder::ListItem> item = ListItemOf(last);
    Builder().Finish(BlockFormatOf(last, item.has_value()), item ? &*item : nullptr);
    cursor_ = Target().cursor;
}

void RtfReader::BeginGroup() {
    fallbackToSkip_ = 0;
    groupJustOpened_ = true;
    if (stack_.empty()) {
        stack_.emplace_back();
        return;
    }
    if (static_cast<int>(stack_.size()) >= kMaxGroupDepth) {
        // Depth is still counted, without a state of its own.
        ++excessDepth_;
        return;
    }
    stack_.push_back(State());
    State().closing = Closing::None;
}

void RtfReader::EndGroup() {
    fallbackToSkip_ = 0;
    if (excessDepth_ > 0) {
        --excessDepth_;
        return;
    }
    if (stack_.empty()) return;
    if (stack_.size() == 1) {
        // The document group is closed: anything after it is not RTF.
        finished_ = true;
        return;
    }
    if (stack_.back().closing == Closing::None) {
        stack_.pop_back();
    } else {
        const RtfGroupState closed = std::move(stack_.back());
        stack_.pop_back();
        Close(closed);
    }
    while (targets_.size() > 1 && Target().closingDepth > stack_.size())
        FinishTarget();
}

void RtfReader::SkipGroup() {
    if (excessDepth_ > 0) {
        // A group past the depth cap has no state to mark: it becomes a
        // skipped group, and text outside it stays.
        --excessDepth_;
        skippedDepth_ = 1;
        return;
    }
    State().destination = Destination::Skipped;
}

void RtfReader::Close(const RtfGroupState& closed) {
    switch (closed.closing) {
        case Closing::None: break;
        case Closing::Field: {
            const int field = closed.character.field;
            if (field >= 0 && !fieldsShown_[field] && State().destination == Destination::Text) {
                const EmptyFieldObject empty{fields_[field].back().instruction};
                InsertObject(InlineObject::Format(InlineObject::EmptyField, empty, CurrentFormat()));
            }
            break;
        }
        case Closing::Picture: {
            const EmbeddedPicture picture = picture_.Finish();
            const Destination parent = State().destination;
            if (picture.data.isEmpty() ||
                (parent != Destination::Text && parent != Destination::ShapePropertyValue))
                break;
            PrepareContent();
            Builder().InsertObject(PictureFormat::Make(Builder().Document(), picture, CurrentFormat()));
            MarkFieldShown(State().character.field);
            break;
        }
        case Closing::List: lists_.EndList(); break;
        case Closing::ListLevel: lists_.EndLevel(); break;
        case Closing::ListOverride: lists_.EndOverride(); break;
        case Closing::LegacyList: State().paragraph.legacy = legacyList_; break;
        case Closing::InfoText: infoEntry_.text = collected_.trimmed(); [[fallthrough]];
        case Closing::InfoTime:
            if (properties_.info.size() < kMaxInfoEntries) properties_.info.append(infoEntry_);
            break;
        case Closing::Collected: FinishCollected(); break;
        case Closing::ShapeText:
            // A text box's text stands as paragraphs of its own.
            if (State().destination == Destination::Shape && !Builder().ParagraphIsEmpty()) {
                FlushLoneSurrogate();
                const std::optional<RtfDocumentBuilder::ListItem> item = ListItemOf(closed.paragraph);
                Builder().EndParagraph(BlockFormatOf(closed.paragraph, item.has_value()),
                                       item ? &*item : nullptr);
            }
            break;
        case Closing::ShapeProperty: shapePropertyName_.clear(); break;
    }
}

void RtfReader::FinishCollected() {
    const QString text = collected_.trimmed();
    auto mark = [this, &text](int type) {
        if (State().destination == Destination::Text)
            InsertObject(InlineObject::Format(type, MarkObject{text}, CurrentFormat()));
    };
    switch (collecting_) {
        case Id::AnnotationInitials: comment_.initials = text; break;
        case Id::AnnotationAuthor: comment_.author = text; break;
        case Id::AnnotationReference:
            if (Target().kind == RtfTarget::Kind::Comment) Target().comment.reference = text;
            break;
        case Id::AnnotationDate:
            if (Target().kind == RtfTarget::Kind::Comment) Target().comment.date = text;
            break;
        case Id::AnnotationRangeStart: mark(InlineObject::CommentStart); break;
        case Id::AnnotationRangeEnd: mark(InlineObject::CommentEnd); break;
        case Id::BookmarkStart: mark(InlineObject::BookmarkStart); break;
        case Id::BookmarkEnd: mark(InlineObject::BookmarkEnd); break;
        case Id::ShapePropertyName: shapePropertyName_ = text; break;
        default: break;
    }
    collecting_ = Id::None;
}

void RtfReader::HandleControlWord(const RtfKeyword& keyword, const RtfTokenizer::Token& token) {
    // A control word can stand as a fallback character of \uN: then it is skipped.
    if (keyword.id != Id::Unicode && SkipFallback(1) > 0) return;
    const bool destination =
        keyword.kind == RtfKeyword::Kind::Destination || keyword.kind == RtfKeyword::Kind::SkippedDestination;
    if (destination && excessDepth_ > 0) {
        // Past the depth cap a destination has no state to go into: its text
        // stays in place if it is the document's, else the group is skipped.
        if (!keyword.showsText) SkipGroup();
        return;
    }
    // Of \upr's two forms only the Unicode one (\ud) is read.
    if (destination && State().destination == Destination::UnicodePair && keyword.id != Id::UnicodeForm) {
        SkipGroup();
        return;
    }
    switch (keyword.kind) {
        case RtfKeyword::Kind::Unknown: break;
        case RtfKeyword::Kind::Character: EmitCharacter(static_cast<char32_t>(keyword.value)); break;
        case RtfKeyword::Kind::SkippedDestination: State().destination = Destination::Skipped; break;
        case RtfKeyword::Kind::Destination: HandleDestination(keyword, token); break;
        case RtfKeyword::Kind::Action: HandleAction(keyword, token); break;
        case RtfKeyword::Kind::CharacterProperty: HandleCharacterProperty(keyword, token); break;
        case RtfKeyword::Kind::ParagraphProperty: HandleParagraphProperty(keyword, token); break;
        case RtfKeyword::Kind::TableProperty: HandleTableProperty(keyword, token); break;
        case RtfKeyword::Kind::ListProperty: HandleListProperty(keyword, token); break;
        case RtfKeyword::Kind::PageProperty: HandlePageProperty(keyword, token); break;
        case RtfKeyword::Kind::DocumentProperty: HandleDocumentProperty(keyword, token); break;
    }
}

void RtfReader::HandleDestination(const RtfKeyword& keyword, const RtfTokenizer::Token& token) {
    RtfGroupState& state = State();
    const bool inText = state.destination == Destination::Text;
    auto collect = [this, &state](Id id) {
        state.destination = Destination::Collected;
        state.closing = Closing::Collected;
        collecting_ = id;
        collected_.clear();
    };
    switch (keyword.id) {
        case Id::FontTable:
            state.destination = Destination::FontTable;
            entryName_.clear();
            entryNameBytes_.clear();
            break;
        case Id::ColorTable:
            state.destination = Destination::ColorTable;
            colorHasComponents_ = false;
            break;
        case Id::Object:
            // The object's picture (its result) is kept; the object is not.
            state.destination = Destination::Object;
            AddUnkept(UnkeptContent::Kind::EmbeddedObjects);
            break;
        case Id::ObjectResult:
            if (state.destination == Destination::Object) state.destination = Destination::Text;
            break;
        case Id::Field: {
            // A field inside anything but text (an instruction) is not read.
            if (!inText || fields_.size() >= kMaxFields) {
                if (!inText) state.destination = Destination::Skipped;
                break;
            }
            FieldChain chain = state.character.field >= 0 ? fields_[state.character.field] : FieldChain();
            chain.append(FieldRef{Fields::NewId(), QString()});
            fields_.push_back(chain);
            fieldParents_.push_back(state.character.field);
            fieldsShown_.push_back(false);
            state.character.field = static_cast<int>(fields_.size()) - 1;
            state.closing = Closing::Field;
            break;
        }
        case Id::FieldInstruction:
            state.destination = state.character.field >= 0 && state.closing == Closing::None
                                    ? Destination::FieldInstruction
                                    : Destination::Skipped;
            break;
        case Id::FieldResult:
            if (!inText) state.destination = Destination::Skipped;
            break;
        case Id::Picture:
            state.destination = Destination::Picture;
            state.closing = Closing::Picture;
            picture_.Begin();
            break;
        case Id::ShapePicture:
        case Id::NestedTableProperties: break;  // only holds what is read as it comes
        case Id::ListTable:
        case Id::ListOverrideTable: state.destination = Destination::ListTable; break;
        case Id::List:
            if (state.destination != Destination::ListTable) break;
            lists_.BeginList();
            state.closing = Closing::List;
            break;
        case Id::ListLevel:
            if (state.destination != Destination::ListTable) break;
            lists_.BeginLevel();
            state.closing = Closing::ListLevel;
            break;
        case Id::LevelText:
            state.destination =
                state.destination == Destination::ListTable ? Destination::LevelText : Destination::Skipped;
            break;
        case Id::LevelNumbers: state.destination = Destination::Skipped; break;
        case Id::ListOverride:
            if (state.destination != Destination::ListTable) break;
            lists_.BeginOverride();
            state.closing = Closing::ListOverride;
            break;
        case Id::ListLabel:
            state.destination = inText ? Destination::ListLabel : Destination::Skipped;
            listLabel_.clear();
            break;
        case Id::LegacyList:
            state.destination = Destination::LegacyList;
            state.closing = Closing::LegacyList;
            legacyList_ = RtfLegacyList();
            legacyList_.active = true;
            break;
        case Id::LegacyTextBefore:
        case Id::LegacyTextAfter:
            if (state.destination != Destination::LegacyList)
                state.destination = Destination::Skipped;
            else
                state.destination = keyword.id == Id::LegacyTextBefore ? Destination::LegacyTextBefore
                                                                       : Destination::LegacyTextAfter;
            break;
        case Id::Info: state.destination = Destination::Info; break;
        case Id::InfoText:
        case Id::InfoTime:
            if (state.destination != Destination::Info) {
                state.destination = Destination::Skipped;
                break;
            }
            infoEntry_ = DocumentProperties::Info();
            infoEntry_.kind = keyword.id == Id::InfoText ? DocumentProperties::Info::Kind::Text
                                                         : DocumentProperties::Info::Kind::Time;
            infoEntry_.name = QString::fromLatin1(token.bytes);
            collected_.clear();
            state.destination = keyword.id == Id::InfoText ? Destination::InfoText : Destination::InfoTime;
            state.closing = keyword.id == Id::InfoText ? Closing::InfoText : Closing::InfoTime;
            break;
        case Id::UnicodePair:
            state.unicodePairOuter = state.destination;
            state.destination = Destination::UnicodePair;
            break;
        case Id::UnicodeForm:
            if (state.destination == Destination::UnicodePair) state.destination = state.unicodePairOuter;
            break;
        case Id::Footnote:
            if (!inText) {
                state.destination = Destination::Skipped;
                break;
            }
            OpenTarget(RtfTarget::Kind::Note);
            Target().note.autoNumber = std::exchange(noteMarkPending_, false);
            break;
        case Id::Annotation:
            if (!inText) {
                state.destination = Destination::Skipped;
                break;
            }
            OpenTarget(RtfTarget::Kind::Comment);
            Target().comment = std::exchange(comment_, CommentObject());
            commentMarkPending_ = false;
            break;
        case Id::Header:
            // Headers and footers belong to the document's pages.
            if (!inText || targets_.size() > 1) {
                state.destination = Destination::Skipped;
                break;
            }
            OpenTarget(RtfTarget::Kind::Header);
            Target().header = static_cast<PageSetup::Header>(keyword.value);
            break;
        case Id::AnnotationInitials:
        case Id::AnnotationAuthor:
        case Id::AnnotationReference:
        case Id::AnnotationDate:
        case Id::AnnotationRangeStart:
        case Id::AnnotationRangeEnd:
        case Id::BookmarkStart:
        case Id::BookmarkEnd: collect(keyword.id); break;
        case Id::Shape:
        case Id::DrawingObject:
            // A shape's text and picture are kept, the shape is not.
            if (inText) AddUnkept(UnkeptContent::Kind::DrawingShapes);
            state.destination = inText ? Destination::Shape : Destination::Skipped;
            break;
        case Id::ShapeInstructions:
            if (state.destination != Destination::Shape) state.destination = Destination::Skipped;
            break;
        case Id::ShapeProperty:
            if (state.destination == Destination::Shape) state.closing = Closing::ShapeProperty;
            break;
        case Id::ShapePropertyName:
            if (state.destination == Destination::Shape)
                collect(keyword.id);
            else
                state.destination = Destination::Skipped;
            break;
        case Id::ShapePropertyValue:
            state.destination =
                state.destination == Destination::Shape && shapePropertyName_ == QLatin1String("pib")
                    ? Destination::ShapePropertyValue
                    : Destination::Skipped;
            break;
        case Id::ShapeText:
            if (state.destination != Destination::Shape) break;
            state.destination = Destination::Text;
            state.closing = Closing::ShapeText;
            if (!Builder().ParagraphIsEmpty()) EndParagraph();
            break;
        case Id::ShapeResult: state.destination = Destination::Skipped; break;
        case Id::IndexEntry:
            AddUnkept(UnkeptContent::Kind::IndexEntries);
            state.destination = Destination::Skipped;
            break;
        case Id::FormField:
            AddUnkept(UnkeptContent::Kind::FormFields);
            state.destination = Destination::Skipped;
            break;
        default: break;
    }
}

void RtfReader::HandleAction(const RtfKeyword& keyword, const RtfTokenizer::Token& token) {
    RtfGroupState& state = State();
    const bool inText = state.destination == Destination::Text;
    switch (keyword.id) {
        case Id::Par: EndParagraph(); break;
        case Id::Cell:
        case Id::NestedCell: EndCell(); break;
        case Id::Row:
        case Id::NestedRow: EndRow(); break;
        case Id::Page:
            if (inText)
                InsertObject(InlineObject::FormatWithoutPayload(InlineObject::PageBreak, CurrentFormat()));
            break;
        case Id::Section:
            if (!inText) break;
            EndParagraph();
            if (targets_.size() == 1) {
                // The break goes at the start of the next section's first
                // paragraph, with what that section's words give.
                nextSection_ = Section();
                sectionBreakPending_ = true;
                ++sections_;
            }
            break;
        case Id::Plain: state.ResetCharacter(); break;
        case Id::Pard:
            state.paragraph = RtfParagraphProperties();
            borderSide_ = -1;
            break;
        case Id::Unicode:
            if (token.hasParameter) HandleUnicode(token.parameter);
            break;
        case Id::UnicodeSkip: state.unicodeSkip = std::clamp(token.parameter, 0, kMaxUnicodeSkip); break;
        case Id::NoteMark:
            if (!inText) break;
            if (Target().kind == RtfTarget::Kind::Note)
                InsertObject(InlineObject::Format(InlineObject::AutoText,
                                                  AutoTextObject{AutoTextObject::Kind::NoteNumber},
                                                  CurrentFormat()));
            else
                noteMarkPending_ = true;
            break;
        case Id::Endnote:
            if (Target().kind == RtfTarget::Kind::Note) Target().note.endnote = true;
            break;
        case Id::CommentMark:
            if (!inText) break;
            if (Target().kind == RtfTarget::Kind::Comment)
                InsertObject(InlineObject::Format(InlineObject::AutoText,
                                                  AutoTextObject{AutoTextObject::Kind::CommentMark},
                                                  CurrentFormat()));
            else
                commentMarkPending_ = true;
            break;
        case Id::AutoText:
            if (inText)
                InsertObject(InlineObject::Format(
                    InlineObject::AutoText, AutoTextObject{static_cast<AutoTextObject::Kind>(keyword.value)},
                    CurrentFormat()));
            break;
        default: break;
    }
}

void RtfReader::HandleCharacterProperty(const RtfKeyword& keyword, const RtfTokenizer::Token& token) {
    RtfGroupState& state = State();
    RtfCharacterProperties& character = state.character;
    const int value = token.parameter;
    switch (keyword.id) {
        case Id::Bold: character.bold = ToggleValue(token); break;
        case Id::Italic: character.italic = ToggleValue(token); break;
        case Id::Underline:
            character.underline =
                ToggleValue(token) ? static_cast<UnderlineKind>(keyword.value) : UnderlineKind::None;
            break;
        case Id::UnderlineNone: character.underline = UnderlineKind::None; break;
        case Id::Strike: character.strike = ToggleValue(token); break;
        case Id::DoubleStrike: character.doubleStrike = ToggleValue(token); break;
        case Id::Caps: character.caps = ToggleValue(token); break;
        case Id::SmallCaps: character.smallCaps = ToggleValue(token); break;
        case Id::Hidden: character.hidden = ToggleValue(token); break;
        case Id::Superscript: character.script = ToggleValue(token) ? 1 : 0; break;
        case Id::Subscript: character.script = ToggleValue(token) ? -1 : 0; break;
        case Id::NoSuperSub: character.script = 0; break;
        case Id::Up: character.offset = token.hasParameter ? std::clamp(value, 0, kMaxHalfPoints) : 6; break;
        case Id::Down:
            character.offset = -(token.hasParameter ? std::clamp(value, 0, kMaxHalfPoints) : 6);
            break;
        case Id::Font:
            if (state.destination == Destination::FontTable) {
                entryFont_ = value;
                entryCodePage_ = 0;
                entryName_.clear();
                entryNameBytes_.clear();
            } else {
                character.font = value;
            }
            break;
        case Id::FontSize: character.fontSize = HalfPoints(value); break;
        case Id::Foreground: character.foreground = value; break;
        case Id::Background: character.background = value; break;
        case Id::LetterSpacing: character.letterSpacing = Twips(value); break;
        case Id::LetterSpacingQuarter: character.letterSpacing = Twips(value / 4 * 20 + value % 4 * 5); break;
        case Id::CharacterScale: character.scale = value > 0 ? std::min(value, 600) : 100; break;
        case Id::SingleByte: state.doubleByte = false; break;
        case Id::DoubleByte: state.doubleByte = true; break;
        // Associated properties of other kinds of text (right-to-left, high
        // ANSI) are not kept: the document has one set of properties.
        case Id::AssociatedBold:
            if (state.doubleByte) state.doubleByteBold = ToggleValue(token);
            break;
        case Id::AssociatedItalic:
            if (state.doubleByte) state.doubleByteItalic = ToggleValue(token);
            break;
        case Id::AssociatedFont:
            if (state.doubleByte) state.doubleByteFont = value;
            break;
        case Id::AssociatedFontSize:
            if (state.doubleByte) state.doubleByteFontSize = HalfPoints(value);
            break;
        case Id::Revision:
            if (ToggleValue(token) && state.destination == Destination::Text)
                AddUnkept(UnkeptContent::Kind::Revisions);
            break;
        default: break;
    }
}

void RtfReader::HandleParagraphProperty(const RtfKeyword& keyword, const RtfTokenizer::Token& token) {
    RtfGroupState& state = State();
    const int value = Twips(token.parameter);
    if (state.destination == Destination::ListTable) {
        // Inside the list tables, indents are a level's and \ls an
        // override's number.
        if (ListLevel* level = lists_.Level()) {
            if (keyword.id == Id::LeftIndent) level->leftIndent = value;
            if (keyword.id == Id::FirstIndent) level->firstLineIndent = value;
        }
        if (keyword.id == Id::ListOverrideNumber) lists_.SetOverrideNumber(token.parameter);
        return;
    }
    RtfParagraphProperties& paragraph = state.paragraph;
    switch (keyword.id) {
        case Id::AlignLeft: paragraph.alignment = Qt::AlignLeft; break;
        case Id::AlignRight: paragraph.alignment = Qt::AlignRight; break;
        case Id::AlignCenter: paragraph.alignment = Qt::AlignHCenter; break;
        case Id::AlignJustify: paragraph.alignment = Qt::AlignJustify; break;
        case Id::LeftIndent: paragraph.leftIndent = value; break;
        case Id::RightIndent: paragraph.rightIndent = value; break;
        case Id::FirstIndent: paragraph.firstIndent = value; break;
        case Id::SpaceBefore: paragraph.spaceBefore = std::max(value, 0); break;
        case Id::SpaceAfter: paragraph.spaceAfter = std::max(value, 0); break;
        case Id::LineSpacing: paragraph.lineSpacing = value; break;
        case Id::LineMultiple: paragraph.lineMultiple = token.parameter != 0; break;
        case Id::TabPosition:
        case Id::BarTab:
            if (paragraph.tabs.size() < kMaxTabs) {
                const RtfTab::Kind kind =
                    keyword.id == Id::BarTab ? RtfTab::Kind::Bar : paragraph.nextTabKind;
                paragraph.tabs.append(RtfTab{std::max(value, 0), kind, paragraph.nextTabLeader});
            }
            paragraph.nextTabKind = RtfTab::Kind::Left;
            paragraph.nextTabLeader = 0;
            break;
        case Id::TabKind: paragraph.nextTabKind = static_cast<RtfTab::Kind>(keyword.value); break;
        case Id::TabLeader: paragraph.nextTabLeader = static_cast<char16_t>(keyword.value); break;
        case Id::PageBreakBefore: paragraph.pageBreakBefore = ToggleValue(token); break;
        case Id::Keep: paragraph.keep = ToggleValue(token); break;
        case Id::KeepNext: paragraph.keepNext = ToggleValue(token); break;
        case Id::OutlineLevel:
            paragraph.outlineLevel = token.hasParameter && token.parameter < ListLevel::kLevels
                                         ? std::max(token.parameter, 0)
                                         : -1;
            break;
        case Id::RightToLeft: paragraph.rightToLeft = true; break;
        case Id::LeftToRight: paragraph.rightToLeft = false; break;
        case Id::InTable: paragraph.inTable = true; break;
        case Id::TableDepth:
            paragraph.tableDepth = std::clamp(token.parameter, 0, RtfTableBuilder::kMaxDepth);
            paragraph.inTable = paragraph.tableDepth > 0;
            break;
        case Id::ListOverrideNumber: paragraph.listOverride = std::max(token.parameter, 0); break;
        case Id::ListLevelNumber:
            paragraph.listLevel = std::clamp(token.parameter, 0, ListLevel::kLevels - 1);
            break;
        case Id::ParagraphShading: paragraph.shading = token.parameter; break;
        case Id::ParagraphBorder: borderSide_ = 4; break;
        case Id::BorderStyle:
        case Id::BorderWidth:
        case Id::BorderColor: {
            if (borderSide_ == 4 && keyword.id == Id::BorderStyle && keyword.value != RtfBorder::None &&
                state.destination == Destination::Text)
                AddUnkept(UnkeptContent::Kind::ParagraphBorders);
            if (borderSide_ < 0 || borderSide_ > 3) break;
            RtfBorder& border =
                Builder().Tables().Definition(std::max(paragraph.TableDepth(), 1)).next.borders[borderSide_];
            if (keyword.id == Id::BorderStyle) border.style = keyword.value;
            if (keyword.id == Id::BorderWidth) border.width = std::max(value, 0);
            if (keyword.id == Id::BorderColor) border.color = token.parameter;
            break;
        }
        case Id::PositionedFrame:
            if (state.destination == Destination::Text) AddUnkept(UnkeptContent::Kind::PositionedFrames);
            break;
        default: break;
    }
}

void RtfReader::HandleTableProperty(const RtfKeyword& keyword, const RtfTokenizer::Token& token) {
    RtfParagraphProperties& paragraph = State().paragraph;
    RtfRowDefinition& row = Builder().Tables().Definition(std::max(paragraph.TableDepth(), 1));
    const int value = Twips(token.parameter);
    switch (keyword.id) {
        case Id::RowDefaults:
            row = RtfRowDefinition();
            borderSide_ = -1;
            // The text after a row definition is the row's, even where no
            // \intbl says so.
            if (paragraph.TableDepth() == 0) paragraph.inTable = true;
            break;
        case Id::CellRight:
            row.next.right = value;
            row.AddCell();
            borderSide_ = -1;
            break;
        case Id::CellMergeFirst: row.next.mergeFirst = true; break;
        case Id::CellMerged: row.next.merged = true; break;
        case Id::CellVerticalMergeFirst: row.next.verticalMergeFirst = true; break;
        case Id::CellVerticalMerged: row.next.verticalMerged = true; break;
        case Id::CellBorder: borderSide_ = keyword.value; break;
        case Id::CellShading: row.next.shading = token.parameter; break;
        case Id::CellVerticalAlign: row.next.verticalAlignment = Qt::Alignment(keyword.value); break;
        case Id::RowGap: row.gap = std::max(value, 0); break;
        case Id::RowLeft: row.left = value; break;
        case Id::RowHeight: row.height = value; break;
        case Id::RowHeader: row.header = true; break;
        case Id::RowAlignment: row.alignment = Qt::Alignment(keyword.value); break;
        case Id::RowBorder: borderSide_ = 5; break;
        default: break;
    }
}

void RtfReader::HandleListProperty(const RtfKeyword& keyword, const RtfTokenizer::Token& token) {
    const int value = token.parameter;
    if (keyword.id == Id::ListId) {
        lists_.SetListId(value);
        return;
    }
    if (ListLevel* level = lists_.Level()) {
        switch (keyword.id) {
            case Id::LevelNumberFormat: level->numberFormat = std::clamp(value, 0, 255); break;
            case Id::LevelStartAt: level->startAt = value; break;
            case Id::LevelFollow: level->follow = std::clamp(value, 0, 2); break;
            case Id::LevelAlignment: level->alignment = std::clamp(value, 0, 2); break;
            default: break;
        }
        return;
    }
    if (State().destination != Destination::LegacyList) return;
    switch (keyword.id) {
        case Id::LegacyLevel: legacyList_.level = std::clamp(value, 1, ListLevel::kLevels); break;
        case Id::LegacyBullet:
            legacyList_.bullet = true;
            legacyList_.numberFormat = ListLevel::Bullet;
            break;
        case Id::LegacyBody: legacyList_.level = 0; break;
        case Id::LegacyContinue: legacyList_.continuation = true; break;
        case Id::LegacyNumberFormat: legacyList_.numberFormat = keyword.value; break;
        case Id::LegacyStart: legacyList_.start = value; break;
        case Id::LegacyFont: State().character.font = value; break;
        default: break;
    }
}

void RtfReader::HandlePageProperty(const RtfKeyword& keyword, const RtfTokenizer::Token& token) {
    if (State().destination != Destination::Text) return;
    const int value = Twips(token.parameter);
    if (keyword.id == Id::FacingPages) {
        properties_.facingPages = true;
        return;
    }
    if (keyword.id == Id::DefaultTab) {
        properties_.defaultTab = std::max(value, 0);
        return;
    }
    if (keyword.id == Id::Columns) {
        if (token.parameter > 1) AddUnkept(UnkeptContent::Kind::Columns);
        return;
    }
    if (keyword.id == Id::SectionDefaults) return;
    PageSetup& page = Section();
    switch (keyword.id) {
        case Id::PaperWidth: page.paperWidth = std::max(value, 1); break;
        case Id::PaperHeight: page.paperHeight = std::max(value, 1); break;
        case Id::MarginLeft: page.marginLeft = value; break;
        case Id::MarginRight: page.marginRight = value; break;
        case Id::MarginTop: page.marginTop = value; break;
        case Id::MarginBottom: page.marginBottom = value; break;
        case Id::Gutter: page.gutter = value; break;
        case Id::Landscape: page.landscape = true; break;
        case Id::HeaderDistance: page.headerDistance = value; break;
        case Id::FooterDistance: page.footerDistance = value; break;
        case Id::TitlePage: page.titlePage = true; break;
        case Id::SectionStart: page.start = static_cast<PageSetup::Start>(keyword.value); break;
        default: break;
    }
}

void RtfReader::HandleDocumentProperty(const RtfKeyword& keyword, const RtfTokenizer::Token& token) {
    const int value = token.parameter;
    const Destination destination = State().destination;
    switch (keyword.id) {
        case Id::Ansi: documentCodePage_ = CodePageDecoder::kWindows1252; break;
        case Id::Mac: documentCodePage_ = 10000; break;
        case Id::Pc: documentCodePage_ = 437; break;
        case Id::Pca: documentCodePage_ = 850; break;
        case Id::AnsiCodePage:
            if (value > 0) documentCodePage_ = value;
            break;
        case Id::DefaultFont:
            formats_.SetDefaultFont(value);
            formatKey_.reset();
            break;
        case Id::Charset: entryCodePage_ = CodePageDecoder::ForCharset(value); break;
        case Id::CodePage:
            if (value > 0) entryCodePage_ = value;
            break;
        case Id::Red:
            red_ = std::clamp(value, 0, 255);
            colorHasComponents_ = true;
            break;
        case Id::Green:
            green_ = std::clamp(value, 0, 255);
            colorHasComponents_ = true;
            break;
        case Id::Blue:
            blue_ = std::clamp(value, 0, 255);
            colorHasComponents_ = true;
            break;
        case Id::InfoNumber:
            if (destination == Destination::Info && properties_.info.size() < kMaxInfoEntries) {
                DocumentProperties::Info entry;
                entry.kind = DocumentProperties::Info::Kind::Number;
                entry.name = QString::fromLatin1(token.bytes);
                entry.number = value;
                properties_.info.append(entry);
            }
            break;
        case Id::TimeYear:
        case Id::TimeMonth:
        case Id::TimeDay:
        case Id::TimeHour:
        case Id::TimeMinute:
        case Id::TimeSecond:
            if (destination == Destination::InfoTime)
                infoEntry_.time[static_cast<int>(keyword.id) - static_cast<int>(Id::TimeYear)] = value;
            break;
        default:
            if (destination == Destination::Picture) picture_.Apply(keyword, value, token.hasParameter);
            break;
    }
}

void RtfReader::HandleControlSymbol(int symbol) {
    if (SkipFallback(1) > 0) return;
    switch (symbol) {
        case '~': EmitCharacter(0x00A0); break;  // non-breaking space
        case '-': EmitCharacter(0x00AD); break;  // optional hyphen
        case '_': EmitCharacter(0x2011); break;  // non-breaking hyphen
        default: break;
    }
}

void RtfReader::HandleText(QByteArrayView bytes) {
    // Raw UTF-8 from a string: ASCII still joins the pending code page bytes,
    // where it may complete a double-byte character.
    const Destination destination = State().destination;
    if (rawText_ == RawText::Utf8 && destination != Destination::FontTable &&
        destination != Destination::ColorTable && destination != Destination::Picture &&
        !CodePageDecoder::IsAscii(bytes)) {
        DecodePendingBytes();
        EmitText(QString::fromUtf8(bytes));
        return;
    }
    HandleBytes(bytes);
}

void RtfReader::HandleHexByte(char byte) {
    switch (State().destination) {
        // An escaped byte in a font name is part of the name, even a ';'.
        case Destination::FontTable: AppendToFontName(byte); break;
        case Destination::LevelText:
            // A level template's length and number places are bytes below
            // 0x20, not text.
            if (static_cast<unsigned char>(byte) < 0x20) {
                DecodePendingBytes();
                lists_.AppendLevelText(QString(QChar(static_cast<char16_t>(byte))));
                break;
            }
            HandleBytes(QByteArrayView(&byte, 1));
            break;
        case Destination::Picture: break;
        default: HandleBytes(QByteArrayView(&byte, 1)); break;
    }
}

void RtfReader::HandleBinary(QByteArrayView bytes) {
    if (SkipFallback(1) > 0) return;
    if (State().destination == Destination::Picture) picture_.AppendBinary(bytes);
}

void RtfReader::AppendToFontName(char byte) {
    if (entryName_.size() + entryNameBytes_.size() < kMaxFontName) entryNameBytes_.append(byte);
}

void RtfReader::AppendToFontName(char16_t character) {
    DecodeFontName();
    if (entryName_.size() < kMaxFontName) entryName_.append(QChar(character));
}

void RtfReader::DecodeFontName() {
    if (entryNameBytes_.isEmpty()) return;
    entryName_ += decoder_.Decode(entryCodePage_ ? entryCodePage_ : documentCodePage_, entryNameBytes_);
    entryNameBytes_.clear();
}

void RtfReader::HandleBytes(QByteArrayView bytes) {
    if (bytes.isEmpty()) return;
    switch (State().destination) {
        case Destination::FontTable:
        case Destination::ColorTable: HandleTableText(bytes); break;
        case Destination::Picture: picture_.AppendHex(bytes); break;
        case Destination::Text:
        case Destination::FieldInstruction:
        case Destination::LevelText:
        case Destination::ListLabel:
        case Destination::LegacyTextBefore:
        case Destination::LegacyTextAfter:
        case Destination::InfoText:
        case Destination::Collected: {
            const int codePage = CurrentCodePage();
            const SymbolFonts::Font symbol = CurrentSymbolFont();
            if (!pendingBytes_.isEmpty() && (pendingCodePage_ != codePage || pendingSymbolFont_ != symbol))
                DecodePendingBytes();
            pendingCodePage_ = codePage;
            pendingSymbolFont_ = symbol;
            pendingBytes_.append(bytes);
            break;
        }
        default: break;
    }
}

void RtfReader::HandleTableText(QByteArrayView bytes) {
    for (const char c : bytes) {
        if (State().destination == Destination::ColorTable) {
            if (c != ';') continue;
            colors_.Add(colorHasComponents_ ? QColor(red_, green_, blue_) : QColor());
            FormatsChanged();
            red_ = green_ = blue_ = 0;
            colorHasComponents_ = false;
        } else if (c == ';') {
            DecodeFontName();
            fonts_.Add(entryFont_, {entryName_.trimmed(), entryCodePage_});
            FormatsChanged();
            entryName_.clear();
        } else {
            AppendToFontName(c);
        }
    }
}

void RtfReader::FormatsChanged() {
    // The fonts or colours that formats are made of have changed.
    formats_.Forget();
    formatKey_.reset();
}

void RtfReader::HandleUnicode(int value) {
    fallbackToSkip_ = State().unicodeSkip;
    // The value is a signed 16-bit number: characters above 32767 are
    // written negative. Anything outside 16 bits is no character.
    if (value < 0) value += 65536;
    if (value < 0 || value > 0xFFFF) return;
    if (State().destination == Destination::FontTable) {
        AppendToFontName(static_cast<char16_t>(value));
        return;
    }
    EmitCharacter(SymbolFonts::MapCharacter(CurrentSymbolFont(), static_cast<char32_t>(value)));
}

int RtfReader::SkipFallback(int count) {
    const int skipped = std::min(count, fallbackToSkip_);
    fallbackToSkip_ -= skipped;
    return skipped;
}

qsizetype RtfReader::SkipFallbackIn(QByteArrayView text) {
    if (fallbackToSkip_ == 0) return 0;
    if (rawText_ == RawText::CodePage)
        return SkipFallback(static_cast<int>(std::min<qsizetype>(text.size(), INT_MAX)));
    // In raw UTF-8 a fallback character is a character, however many bytes.
    qsizetype i = 0;
    while (i < text.size() && fallbackToSkip_ > 0) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
        --fallbackToSkip_;
    }
    return i;
}

void RtfReader::EmitCharacter(char32_t character) {
    if (State().destination == Destination::FontTable) {
        if (character <= 0xFFFF) AppendToFontName(static_cast<char16_t>(character));
        return;
    }
    DecodePendingBytes();
    if (character <= 0xFFFF) {
        const char16_t c = static_cast<char16_t>(character);
        EmitText(QStringView(&c, 1));
    } else {
        EmitText(QString::fromUcs4(&character, 1));
    }
}

void RtfReader::EmitText(QStringView text) {
    auto collect = [&text](QString& into) {
        if (into.size() < static_cast<qsizetype>(kMaxCollected)) into += text;
    };
    switch (State().destination) {
        case Destination::Text: EmitDocumentText(text); break;
        case Destination::FieldInstruction: {
            const int field = State().character.field;
            if (field >= 0) collect(fields_[field].back().instruction);
            break;
        }
        case Destination::LevelText: lists_.AppendLevelText(text); break;
        case Destination::ListLabel: collect(listLabel_); break;
        case Destination::LegacyTextBefore: collect(legacyList_.before); break;
        case Destination::LegacyTextAfter: collect(legacyList_.after); break;
        case Destination::InfoText:
        case Destination::Collected: collect(collected_); break;
        default: break;
    }
}

void RtfReader::EmitDocumentText(QStringView text) {
    // Text goes on in runs; what needs care ends a run.
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!NeedsCare(c) && !loneHighSurrogate_) continue;
        AppendRun(text.sliced(runStart, i - runStart));
        runStart = i + 1;
        if (loneHighSurrogate_) {
            // The first half of a pair that came in text of its own.
            const char16_t high = std::exchange(loneHighSurrogate_, 0);
            if (QChar::isLowSurrogate(c)) {
                const char16_t pair[2] = {high, c};
                AppendRun(QStringView(pair, 2));
                continue;
            }
            AppendRun(QStringView(&kReplacementCharacter, 1));
            if (!NeedsCare(c)) {
                runStart = i;
                continue;
            }
        }
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
                AppendRun(text.sliced(i, 2));
                runStart = ++i + 1;
            } else if (i + 1 == text.size()) {
                loneHighSurrogate_ = c;  // its other half may come next
            } else {
                AppendRun(QStringView(&kReplacementCharacter, 1));
            }
            continue;
        }
        switch (c) {
            case u'\r':
            case u'\n':
            case 0x2029:
            case 0xFDD0:
            case 0xFDD1: EndParagraph(); break;
            case 0x0B: AppendRun(u"\u2028"); break;  // Word's line break
            case 0x1E: AppendRun(u"\u2011"); break;  // Word's non-breaking hyphen
            case 0x1F: AppendRun(u"\u00AD"); break;  // Word's optional hyphen
            default:
                // A low surrogate without its high half is no character;
                // other control characters are not text.
                if (QChar::isLowSurrogate(c)) AppendRun(QStringView(&kReplacementCharacter, 1));
                break;
        }
    }
    AppendRun(text.sliced(runStart));
}

void RtfReader::AppendRun(QStringView text) {
    if (text.isEmpty()) return;
    PrepareContent();
    const RtfCharacterProperties shown = State().Shown();
    if (shown != formatKey_) {
        formatKey_ = shown;
        Builder().SetCharFormat(formats_.Format(shown));
    }
    Builder().AppendText(text);
    MarkFieldShown(shown.field);
}

void RtfReader::FlushLoneSurrogate() {
    if (!loneHighSurrogate_) return;
    loneHighSurrogate_ = 0;
    AppendRun(QStringView(&kReplacementCharacter, 1));
}

void RtfReader::MarkFieldShown(int field) {
    while (field >= 0 && !fieldsShown_[field]) {
        fieldsShown_[field] = true;
        field = fieldParents_[field];
    }
}

void RtfReader::InsertObject(const QTextCharFormat& format) {
    FlushLoneSurrogate();
    PrepareContent();
    Builder().InsertObject(format);
    MarkFieldShown(State().character.field);
}

QTextCharFormat RtfReader::CurrentFormat() { return formats_.Format(State().Shown()); }

void RtfReader::PrepareContent() {
    SyncHidden();
    RtfDocumentBuilder& builder = Builder();
    const RtfParagraphProperties& paragraph = State().paragraph;
    builder.EnterTable(paragraph.TableDepth());
    if (!builder.ParagraphIsEmpty()) return;
    // What stands at the start of a paragraph, before its content.
    if (sectionBreakPending_ && targets_.size() == 1) {
        sectionBreakPending_ = false;
        builder.InsertObject(InlineObject::Format(InlineObject::SectionBreak,
                                                  SectionBreakObject{nextSection_}, CurrentFormat()));
    }
    if (paragraph.pageBreakBefore && builder.ParagraphIsEmpty())
        builder.InsertObject(InlineObject::FormatWithoutPayload(InlineObject::PageBreak, CurrentFormat()));
    if (!listLabel_.isEmpty()) {
        // A list paragraph's label for readers without lists: where the list
        // is shown, its own label is.
        const QString label = std::exchange(listLabel_, QString());
        if (!ListItemOf(paragraph)) {
            formatKey_ = State().Shown();
            builder.SetCharFormat(formats_.Format(*formatKey_));
            builder.AppendText(label);
        }
    }
}

void RtfReader::SyncHidden() {
    const bool hidden = State().character.hidden;
    if (hidden == (Target().kind == RtfTarget::Kind::HiddenText)) return;
    if (hidden)
        OpenTarget(RtfTarget::Kind::HiddenText);
    else
        FinishTarget();
}

void RtfReader::OpenTarget(RtfTarget::Kind kind) {
    FlushLoneSurrogate();
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    // Hidden text ends with what it is in; the others with their group.
    const std::size_t closingDepth =
        kind == RtfTarget::Kind::HiddenText ? Target().closingDepth : stack_.size();
    targets_.push_back(std::make_unique<RtfTarget>(kind, std::move(document), colors_, closingDepth));
    formatKey_.reset();
}

void RtfReader::FinishTarget() {
    FlushLoneSurrogate();
    const std::unique_ptr<RtfTarget> target = std::move(targets_.back());
    targets_.pop_back();
    formatKey_.reset();
    target->builder.Finish(QTextBlockFormat(), nullptr);
    const QTextDocument& document = *target->document;
    switch (target->kind) {
        case RtfTarget::Kind::Note: {
            NoteObject note = target->note;
            note.content = RtfWriter::Write(document);
            note.text = DocumentText::Of(document).trimmed();
            QTextCharFormat base = CurrentFormat();
            base.setToolTip(note.text);
            InsertObject(InlineObject::Format(InlineObject::Note, note, base));
            break;
        }
        case RtfTarget::Kind::Comment: {
            CommentObject comment = target->comment;
            comment.content = RtfWriter::Write(document);
            comment.text = DocumentText::Of(document).trimmed();
            QTextCharFormat base = CurrentFormat();
            base.setToolTip(comment.author.isEmpty() ? comment.text : comment.author + u'\n' + comment.text);
            InsertObject(InlineObject::Format(InlineObject::Comment, comment, base));
            break;
        }
        case RtfTarget::Kind::HiddenText:
            InsertObject(InlineObject::Format(InlineObject::HiddenText,
                                              HiddenTextObject{RtfWriter::Write(document)}, CurrentFormat()));
            break;
        case RtfTarget::Kind::Header: Section().headers[target->header] = RtfWriter::Write(document); break;
        case RtfTarget::Kind::Document: break;
    }
}

void RtfReader::EndParagraph() {
    if (State().destination != Destination::Text) return;
    DecodePendingBytes();
    FlushLoneSurrogate();
    PrepareContent();
    const RtfParagraphProperties& paragraph = State().paragraph;
    const std::optional<RtfDocumentBuilder::ListItem> item = ListItemOf(paragraph);
    if (!item) Builder().EndLegacyLists();
    Builder().EndParagraph(BlockFormatOf(paragraph, item.has_value()), item ? &*item : nullptr);
}

void RtfReader::EndCell() {
    if (State().destination != Destination::Text) return;
    DecodePendingBytes();
    FlushLoneSurrogate();
    // Tables are never hidden: hidden text in a cell ends with the cell.
    if (Target().kind == RtfTarget::Kind::HiddenText) FinishTarget();
    const RtfParagraphProperties& paragraph = State().paragraph;
    Builder().EnterTable(std::max(paragraph.TableDepth(), 1));
    const std::optional<RtfDocumentBuilder::ListItem> item = ListItemOf(paragraph);
    Builder().EndCell(BlockFormatOf(paragraph, item.has_value()), item ? &*item : nullptr);
}

void RtfReader::EndRow() {
    if (State().destination != Destination::Text) return;
    DecodePendingBytes();
    FlushLoneSurrogate();
    if (Target().kind == RtfTarget::Kind::HiddenText) FinishTarget();
    Builder().EnterTable(std::max(State().paragraph.TableDepth(), 1));
    Builder().EndRow();
}

std::optional<RtfDocumentBuilder::ListItem> RtfReader::ListItemOf(
    const RtfParagraphProperties& paragraph) const {
    if (paragraph.listOverride > 0) {
        const ListLevel* level = lists_.Find(paragraph.listOverride, paragraph.listLevel);
        if (level && !level->ShowsNothing())
            return RtfDocumentBuilder::ListItem{paragraph.listOverride, paragraph.listLevel,
                                                level->Format(paragraph.listLevel)};
    }
    const RtfLegacyList& legacy = paragraph.legacy;
    if (!legacy.active || legacy.continuation) return std::nullopt;
    const int depth = std::max(legacy.level, 1) - 1;
    ListLevel level;
    level.numberFormat = legacy.bullet ? ListLevel::Bullet : legacy.numberFormat;
    level.text = legacy.bullet ? (legacy.before.isEmpty() ? QStringLiteral("\u2022") : legacy.before)
                               : legacy.before + QChar(static_cast<char16_t>(depth)) + legacy.after;
    level.startAt = legacy.start;
    // Legacy lists are told apart by their level and kind.
    const int list = -1 - (depth * 2 + (legacy.bullet ? 1 : 0));
    return RtfDocumentBuilder::ListItem{list, depth, level.Format(depth)};
}

QTextBlockFormat RtfReader::BlockFormatOf(const RtfParagraphProperties& paragraph, bool listItem) {
    // Paragraph after paragraph has the same properties.
    if (blockFormatKey_ != paragraph || blockFormatIsListItem_ != listItem) {
        blockFormatKey_ = paragraph;
        blockFormatIsListItem_ = listItem;
        blockFormat_ = RtfParagraphFormat::Of(paragraph, colors_, listItem);
    }
    return blockFormat_;
}

PageSetup& RtfReader::Section() {
    if (sections_ > 1) return nextSection_;
    if (!properties_.page) properties_.page.emplace();
    return *properties_.page;
}

void RtfReader::DecodePendingBytes() {
    if (pendingBytes_.isEmpty()) return;
    const QString text = pendingSymbolFont_ != SymbolFonts::Font::None
                             ? SymbolFonts::Decode(pendingSymbolFont_, pendingBytes_)
                             : decoder_.Decode(pendingCodePage_, pendingBytes_);
    pendingBytes_.resize(0);
    EmitText(text);
}

int RtfReader::CurrentCodePage() const {
    const RtfFontTable::Font* font = formats_.Font(State().Shown());
    return font && font->codePage ? font->codePage : documentCodePage_;
}

SymbolFonts::Font RtfReader::CurrentSymbolFont() const {
    const RtfFontTable::Font* font = formats_.Font(State().Shown());
    return font ? font->symbol : SymbolFonts::Font::None;
}
