#include "platform/rtf/RtfReader.h"

#include "platform/rtf/PictureFormat.h"
#include "platform/rtf/RtfPageWords.h"
#include "platform/rtf/RtfParagraphFormat.h"
#include "platform/rtf/RtfWordValues.h"
#include "platform/rtf/RtfWriter.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace {

using Id = RtfKeyword::Id;

constexpr QByteArrayView kSignature = "{\\rtf";
// The border words after \brdrt and the like describe a paragraph's
// borders, after \trbrdrt and the like the row's: neither is kept.
constexpr int kParagraphBorder = 4;
constexpr int kRowBorder = 5;
constexpr unsigned kTokensPerProgress = 4096;

template <typename Text>
bool startsWithSignature(Text text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    if (text.size() - i < kSignature.size()) return false;
    for (qsizetype k = 0; k < kSignature.size(); ++k) {
        if (text[i + k] != kSignature[k]) return false;
    }
    return true;
}

}  // namespace

bool RtfReader::IsRtf(QByteArrayView bytes) { return startsWithSignature(bytes); }

bool RtfReader::IsRtf(QStringView text) { return startsWithSignature(text); }

void RtfReader::Insert(QTextCursor& cursor, QByteArrayView rtf, const Progress& progress) {
    RtfReader reader(cursor, RawText::CodePage);
    reader.Read(rtf, progress);
}

void RtfReader::Insert(QTextCursor& cursor, QStringView rtf, const Progress& progress) {
    const QByteArray utf8 = rtf.toUtf8();
    RtfReader reader(cursor, RawText::Utf8);
    reader.Read(utf8, progress);
}

RtfReader::RtfReader(QTextCursor& cursor, RawText rawText)
    : rawText_(rawText),
      cursor_(cursor),
      documentWasEmpty_(cursor.document() && cursor.document()->isEmpty()),
      fontTable_(fonts_, decoder_),
      formats_(fonts_, colors_, fields_.Chains()) {
    stack_.reserve(64);
    targets_.push_back(std::make_unique<RtfTarget>(RtfTarget::Kind::Document, cursor, colors_, 0));
}

void RtfReader::Read(QByteArrayView rtf, const Progress& progress) {
    RtfTokenizer tokenizer(rtf);
    unsigned tokens = 0;
    while (!finished_) {
        if (progress && ++tokens % kTokensPerProgress == 0 &&
            !progress(rtf.size() - tokenizer.Remaining(), rtf.size()))
            break;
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
    FlushLoneSurrogate();
    // Hidden text still open ends with the document, and nothing hides
    // after it: what its object is put into must not open it again.
    if (!stack_.empty()) State().character.hidden = false;
    while (targets_.size() > 1)
        FinishTarget();
    if ((noteMark_ || commentMark_) && !stack_.empty()) PrepareContent();
    DocumentProperties::Receive(Builder().Document(), properties_.Properties(), documentWasEmpty_);
    const RtfParagraphProperties last = stack_.empty() ? RtfParagraphProperties() : State().paragraph;
    const std::optional<RtfDocumentBuilder::ListItem> item = ListItemOf(last);
    if (last.TableDepth() == 0) Builder().EnterTable(0);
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
    // A target that ends with the group ends its last paragraph with the
    // group's paragraph properties.
    std::optional<RtfParagraphProperties> last;
    if (targets_.size() > 1 && Target().closingDepth >= stack_.size()) last = stack_.back().paragraph;
    if (stack_.back().closing == Closing::None) {
        stack_.pop_back();
    } else {
        const RtfGroupState closed = std::move(stack_.back());
        stack_.pop_back();
        Close(closed);
    }
    while (targets_.size() > 1 && Target().closingDepth > stack_.size())
        FinishTarget(last ? &*last : nullptr);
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
            // A mark no note followed inside the field is part of its result.
            if ((noteMark_ || commentMark_) && State().destination == Destination::Text) PrepareContent();
            if (field >= 0 && !fields_.Shown(field) && State().destination == Destination::Text) {
                const EmptyFieldObject empty{fields_.Instruction(field)};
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
            fields_.MarkShown(State().character.field);
            break;
        }
        case Closing::List: lists_.EndList(); break;
        case Closing::ListLevel: {
            const RtfFontTable::Font* font = formats_.Font(closed.Shown());
            lists_.EndLevel(font ? font->symbol : SymbolFonts::Font::None);
            break;
        }
        case Closing::ListOverride: lists_.EndOverride(); break;
        case Closing::LegacyList: State().paragraph.legacy = legacyList_; break;
        case Closing::InfoText: properties_.EndInfo(collected_.trimmed()); break;
        case Closing::InfoTime: properties_.EndInfo(QString()); break;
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
            fontTable_.BeginEntry(0);
            break;
        case Id::ColorTable: state.destination = Destination::ColorTable; break;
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
            if (!inText) {
                state.destination = Destination::Skipped;
                break;
            }
            const int field = fields_.Begin(state.character.field);
            if (field < 0) break;
            state.character.field = field;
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
            properties_.BeginInfo(keyword.id == Id::InfoText ? DocumentProperties::Info::Kind::Text
                                                             : DocumentProperties::Info::Kind::Time,
                                  QString::fromLatin1(token.bytes));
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
        case Id::Footnote: {
            if (!inText) {
                state.destination = Destination::Skipped;
                break;
            }
            // A note in a note or a comment is read as that one's own text:
            // notes do not nest.
            if (InNoteOrComment()) break;
            const bool autoNumber = std::exchange(noteMark_, std::nullopt).has_value();
            // The note stands where it begins: what comes before it there
            // (a list label, a section break) is not the note's.
            PrepareContent();
            OpenTarget(RtfTarget::Kind::Note);
            state.EnterOwnText();
            Target().note.autoNumber = autoNumber;
            break;
        }
        case Id::Annotation:
            if (!inText) {
                state.destination = Destination::Skipped;
                break;
            }
            if (InNoteOrComment()) break;
            commentMark_.reset();
            PrepareContent();
            OpenTarget(RtfTarget::Kind::Comment);
            state.EnterOwnText();
            Target().comment = std::exchange(comment_, CommentObject());
            break;
        case Id::Header:
            // Headers and footers belong to the document's pages.
            if (!inText || targets_.size() > 1) {
                state.destination = Destination::Skipped;
                break;
            }
            OpenTarget(RtfTarget::Kind::Header);
            state.EnterOwnText();
            Target().header = static_cast<PageSetup::Header>(keyword.value);
            Target().labelAround = std::exchange(listLabel_, QString());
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
            // A section break ends the paragraph it is in; one that follows a
            // paragraph end ends that paragraph, as producers write it. A
            // paragraph that holds only the break before is a paragraph.
            if (!Builder().ParagraphIsEmpty() || (sectionBreak_ && targets_.size() == 1)) EndParagraph();
            if (targets_.size() == 1) {
                // The break goes at the start of the next section's first
                // paragraph, with what that section's words give, in the
                // format the break stood in (never in a field: it is no
                // field's result).
                properties_.BreakSection();
                RtfCharacterProperties shown = Shown();
                shown.field = -1;
                sectionBreak_ = formats_.Format(shown);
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
            // A mark that no note took stays before the next one; a mark
            // belongs to the hidden text it is in.
            if (noteMark_) PrepareContent();
            SyncHidden();
            noteMark_ = PendingMark{CurrentFormat(), state.character.field};
            break;
        case Id::Endnote:
            if (Target().kind == RtfTarget::Kind::Note) Target().note.endnote = true;
            break;
        case Id::CommentMark:
            if (!inText) break;
            if (commentMark_) PrepareContent();
            SyncHidden();
            commentMark_ = PendingMark{CurrentFormat(), state.character.field};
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
    if (keyword.id == Id::Font && state.destination == Destination::FontTable) {
        // A font table entry begins.
        fontTable_.BeginEntry(token.parameter);
        return;
    }
    if (keyword.id == Id::Revision && RtfWordValues::Toggle(token) && state.destination == Destination::Text)
        AddUnkept(UnkeptContent::Kind::Revisions);
    state.ApplyCharacterWord(keyword, token);
}

void RtfReader::HandleParagraphProperty(const RtfKeyword& keyword, const RtfTokenizer::Token& token) {
    RtfGroupState& state = State();
    if (state.destination == Destination::ListTable) {
        // Inside the list tables, indents are a level's and \ls an
        // override's number.
        lists_.ApplyLevelWord(keyword, RtfWordValues::Twips(token.parameter));
        if (keyword.id == Id::ListOverrideNumber) lists_.SetOverrideNumber(token.parameter);
        return;
    }
    const bool inText = state.destination == Destination::Text;
    switch (keyword.id) {
        case Id::ParagraphBorder: borderSide_ = kParagraphBorder; break;
        case Id::BorderStyle:
        case Id::BorderWidth:
        case Id::BorderColor:
            if (borderSide_ == kParagraphBorder && keyword.id == Id::BorderStyle &&
                keyword.value != RtfBorder::None && inText)
                AddUnkept(UnkeptContent::Kind::ParagraphBorders);
            Builder()
                .Tables()
                .Definition(std::max(state.paragraph.TableDepth(), 1))
                .ApplyBorderWord(borderSide_, keyword, token);
            break;
        case Id::PositionedFrame:
            if (inText) AddUnkept(UnkeptContent::Kind::PositionedFrames);
            break;
        default: state.paragraph.Apply(keyword, token); break;
    }
}

void RtfReader::HandleTableProperty(const RtfKeyword& keyword, const RtfTokenizer::Token& token) {
    RtfParagraphProperties& paragraph = State().paragraph;
    switch (keyword.id) {
        case Id::CellBorder: borderSide_ = keyword.value; return;
        case Id::RowBorder: borderSide_ = kRowBorder; return;
        case Id::RowDefaults:
        case Id::CellRight: borderSide_ = -1; break;
        default: break;
    }
    Builder().Tables().Definition(std::max(paragraph.TableDepth(), 1)).Apply(keyword, token);
    // The text after a row definition is the row's, even where no \intbl
    // says so.
    if (keyword.id == Id::RowDefaults && paragraph.TableDepth() == 0) paragraph.inTable = true;
}

void RtfReader::HandleListProperty(const RtfKeyword& keyword, const RtfTokenizer::Token& token) {
    const int value = token.parameter;
    switch (State().destination) {
        case Destination::ListTable:
            if (keyword.id == Id::ListId)
                lists_.SetListId(value);
            else
                lists_.ApplyLevelWord(keyword, value);
            break;
        case Destination::LegacyList:
            // The label's font, for its text.
            if (keyword.id == Id::LegacyFont)
                State().character.font = value;
            else
                legacyList_.Apply(keyword, value);
            break;
        default: break;
    }
}

void RtfReader::HandlePageProperty(const RtfKeyword& keyword, const RtfTokenizer::Token& token) {
    if (State().destination != Destination::Text) return;
    switch (keyword.id) {
        case Id::FacingPages: properties_.Properties().facingPages = true; break;
        case Id::DefaultTab:
            properties_.Properties().defaultTab = std::max(RtfWordValues::Twips(token.parameter), 0);
            break;
        case Id::Columns:
            if (token.parameter > 1) AddUnkept(UnkeptContent::Kind::Columns);
            break;
        default: RtfPageWords::Apply(properties_.Section(), keyword, token); break;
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
        case Id::Charset: fontTable_.SetCharset(value); break;
        case Id::CodePage: fontTable_.SetCodePage(value); break;
        case Id::Red:
        case Id::Green:
        case Id::Blue:
            colors_.SetComponent(static_cast<int>(keyword.id) - static_cast<int>(Id::Red), value);
            break;
        case Id::InfoNumber:
            if (destination == Destination::Info)
                properties_.AddInfoNumber(QString::fromLatin1(token.bytes), value);
            break;
        case Id::TimeYear:
        case Id::TimeMonth:
        case Id::TimeDay:
        case Id::TimeHour:
        case Id::TimeMinute:
        case Id::TimeSecond:
            if (destination == Destination::InfoTime)
                properties_.SetInfoTime(static_cast<int>(keyword.id) - static_cast<int>(Id::TimeYear), value);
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
        case Destination::FontTable: fontTable_.AppendByte(byte); break;
        case Destination::LevelText:
            if (!lists_.LevelTextStarted() && pendingBytes_.isEmpty()) {
                lists_.BeginLevelText(static_cast<unsigned char>(byte),
                                      static_cast<unsigned char>(byte) < 0x20
                                          ? QString(QChar(static_cast<char16_t>(byte)))
                                          : decoder_.Decode(CodePageOf(formats_.Font(State().Shown())),
                                                            QByteArrayView(&byte, 1)));
                break;
            }
            // A level template's number places are bytes below 0x20, not
            // text.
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
            // One look-up of the font gives both.
            const RtfFontTable::Font* font = formats_.Font(State().Shown());
            const int codePage = CodePageOf(font);
            const SymbolFonts::Font symbol = font ? font->symbol : SymbolFonts::Font::None;
            if (!pendingBytes_.isEmpty() && (pendingCodePage_ != codePage || pendingSymbolFont_ != symbol))
                DecodePendingBytes();
            // ASCII after nothing pending completes no character and reads
            // the same in every code page: it goes on at once.
            if (pendingBytes_.isEmpty() && symbol == SymbolFonts::Font::None &&
                CodePageDecoder::IsAscii(bytes)) {
                asciiText_.resize(0);
                asciiText_.append(QLatin1StringView(bytes));
                EmitText(asciiText_);
                break;
            }
            pendingCodePage_ = codePage;
            pendingSymbolFont_ = symbol;
            pendingBytes_.append(bytes);
            break;
        }
        default: break;
    }
}

void RtfReader::HandleTableText(QByteArrayView bytes) {
    const bool added = State().destination == Destination::ColorTable
                           ? colors_.AppendText(bytes)
                           : fontTable_.AppendText(bytes, documentCodePage_);
    if (added) FormatsChanged();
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
        fontTable_.AppendCharacter(static_cast<char16_t>(value), documentCodePage_);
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
        if (character <= 0xFFFF)
            fontTable_.AppendCharacter(static_cast<char16_t>(character), documentCodePage_);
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
        case Destination::FieldInstruction:
            if (State().character.field >= 0) fields_.AppendInstruction(State().character.field, text);
            break;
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
    filter_.Filter(
        text, [this](QStringView run) { AppendRun(run); }, [this] { EndParagraph(); });
}

void RtfReader::AppendRun(QStringView text) {
    if (text.isEmpty()) return;
    PrepareContent();
    const RtfCharacterProperties shown = Shown();
    if (shown != formatKey_) {
        formatKey_ = shown;
        Builder().SetCharFormat(formats_.Format(shown));
    }
    Builder().AppendText(text);
    fields_.MarkShown(shown.field);
}

void RtfReader::FlushLoneSurrogate() {
    filter_.Flush([this](QStringView run) { AppendRun(run); });
}

void RtfReader::InsertObject(const QTextCharFormat& format) {
    FlushLoneSurrogate();
    PrepareContent();
    Builder().InsertObject(format);
    fields_.MarkShown(State().character.field);
}

QTextCharFormat RtfReader::CurrentFormat() { return formats_.Format(Shown()); }

RtfCharacterProperties RtfReader::Shown() const {
    // Hidden text rides in the fields it stands in, as one object: its own
    // content belongs to none.
    RtfCharacterProperties shown = State().Shown();
    if (targets_.back()->kind == RtfTarget::Kind::HiddenText) shown.field = -1;
    return shown;
}

void RtfReader::PrepareContent() {
    // Tables are never hidden: the table is entered before hidden text
    // opens, so that hidden text in a cell stands in that cell, and hidden
    // text's own content holds none.
    const RtfParagraphProperties& paragraph = State().paragraph;
    if (Target().kind != RtfTarget::Kind::HiddenText) Builder().EnterTable(paragraph.TableDepth());
    // Marks stand in the target they were met in, before hidden text opens
    // or after it ends, and after what starts their paragraph.
    if (noteMark_ || commentMark_) {
        PrepareParagraph(paragraph);
        InsertPendingMarks();
    }
    SyncHidden();
    PrepareParagraph(paragraph);
}

void RtfReader::PrepareParagraph(const RtfParagraphProperties& paragraph) {
    RtfDocumentBuilder& builder = Builder();
    if (Target().kind != RtfTarget::Kind::HiddenText) builder.EnterTable(paragraph.TableDepth());
    if (!builder.ParagraphIsEmpty()) return;
    // What stands at the start of a paragraph, before its content.
    if (sectionBreak_ && targets_.size() == 1) {
        builder.InsertObject(InlineObject::Format(InlineObject::SectionBreak,
                                                  SectionBreakObject{properties_.NextSection()},
                                                  *std::exchange(sectionBreak_, std::nullopt)));
    }
    if (paragraph.pageBreakBefore && builder.ParagraphIsEmpty())
        builder.InsertObject(InlineObject::FormatWithoutPayload(InlineObject::PageBreak, CurrentFormat()));
    InsertListLabel(paragraph);
}

void RtfReader::InsertListLabel(const RtfParagraphProperties& paragraph) {
    // A list paragraph's label for readers without lists: where the list is
    // shown, its own label is.
    const QString label = std::exchange(listLabel_, QString());
    if (label.isEmpty() || ListItemOf(paragraph)) return;
    formatKey_ = Shown();
    Builder().SetCharFormat(formats_.Format(*formatKey_));
    // The label is text like any other: no control characters, no lone
    // surrogate halves, and on the paragraph's one line.
    RtfTextFilter labelFilter;
    const auto append = [this](QStringView run) { Builder().AppendText(run); };
    labelFilter.Filter(label, append, [] {});
    labelFilter.Flush(append);
}

void RtfReader::InsertPendingMarks() {
    if (!noteMark_ && !commentMark_) return;
    // A note's or a comment's mark that no note or comment followed stands
    // for its number (in a note's own text, or in content read on its own).
    if (const std::optional<PendingMark> mark = std::exchange(noteMark_, std::nullopt)) {
        Builder().InsertObject(InlineObject::Format(
            InlineObject::AutoText, AutoTextObject{AutoTextObject::Kind::NoteNumber}, mark->format));
        fields_.MarkShown(mark->field);
    }
    if (const std::optional<PendingMark> mark = std::exchange(commentMark_, std::nullopt)) {
        Builder().InsertObject(InlineObject::Format(
            InlineObject::AutoText, AutoTextObject{AutoTextObject::Kind::CommentMark}, mark->format));
        fields_.MarkShown(mark->field);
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

bool RtfReader::InNoteOrComment() const {
    return std::any_of(targets_.begin(), targets_.end(), [](const std::unique_ptr<RtfTarget>& target) {
        return target->kind == RtfTarget::Kind::Note || target->kind == RtfTarget::Kind::Comment;
    });
}

void RtfReader::OpenTarget(RtfTarget::Kind kind) {
    FlushLoneSurrogate();
    // Marks no note or comment took stay before the target.
    if (noteMark_ || commentMark_) PrepareContent();
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    // Hidden text ends with what it is in; the others with their group.
    const std::size_t closingDepth =
        kind == RtfTarget::Kind::HiddenText ? Target().closingDepth : stack_.size();
    targets_.push_back(std::make_unique<RtfTarget>(kind, std::move(document), colors_, closingDepth));
    formatKey_.reset();
}

void RtfReader::FinishTarget(const RtfParagraphProperties* lastParagraph) {
    // A lone surrogate half still waiting goes in first; the text it
    // becomes may end hidden text already ended in the state, which may be
    // this very target.
    const RtfTarget* finishing = targets_.back().get();
    FlushLoneSurrogate();
    if (targets_.back().get() != finishing) return;
    // Marks met in the target and taken by no note stand at its end.
    if (noteMark_ || commentMark_) InsertPendingMarks();
    // A label met in a note, a comment or a header is its last paragraph's,
    // when no paragraph took it.
    if (finishing->kind != RtfTarget::Kind::HiddenText && !listLabel_.isEmpty()) {
        if (Builder().ParagraphIsEmpty()) InsertListLabel(lastParagraph ? *lastParagraph : State().paragraph);
        listLabel_.clear();
    }
    if (finishing->kind == RtfTarget::Kind::Header) listLabel_ = finishing->labelAround;
    const std::unique_ptr<RtfTarget> target = std::move(targets_.back());
    targets_.pop_back();
    formatKey_.reset();
    const std::optional<RtfDocumentBuilder::ListItem> item =
        lastParagraph ? ListItemOf(*lastParagraph) : std::nullopt;
    // A last paragraph out of the tables leaves them, though nothing came
    // after them.
    if (lastParagraph && lastParagraph->TableDepth() == 0) target->builder.EnterTable(0);
    // A paragraph end that ends hidden text is a paragraph end in what
    // stands around it.
    target->builder.Finish(
        lastParagraph ? BlockFormatOf(*lastParagraph, item.has_value()) : QTextBlockFormat(),
        item ? &*item : nullptr,
        target->kind == RtfTarget::Kind::HiddenText ? RtfDocumentBuilder::LastMark::StartsAnEmptyOne
                                                    : RtfDocumentBuilder::LastMark::EndsTheLast);
    if (target->kind == RtfTarget::Kind::Header) {
        properties_.Section().headers[target->header] = target->Content();
    } else if (target->kind == RtfTarget::Kind::HiddenText) {
        // Hidden text that holds nothing is none.
        if (target->builder.Document().isEmpty()) return;
        // Hidden text ends where it stands (at a cell's end too, still
        // hidden): what its object goes into must not open it again. Ended
        // with the group of what holds it, it stands in that group's last
        // paragraph, not in the paragraph around the group.
        PrepareParagraph(lastParagraph ? *lastParagraph : State().paragraph);
        Builder().InsertObject(target->ObjectFormat(CurrentFormat()));
        fields_.MarkShown(State().character.field);
    } else {
        // A note or a comment stands where it began, in hidden text or out of
        // it as the text was there: the text after its group may differ.
        Builder().InsertObject(target->ObjectFormat(CurrentFormat()));
        fields_.MarkShown(State().character.field);
    }
}

void RtfReader::EndParagraph() {
    if (State().destination != Destination::Text) return;
    DecodePendingBytes();
    FlushLoneSurrogate();
    PrepareContent();
    // A label belongs to the paragraph it is in.
    listLabel_.clear();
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
    InsertPendingMarks();
    if (Builder().ParagraphIsEmpty()) InsertListLabel(paragraph);
    listLabel_.clear();
    const std::optional<RtfDocumentBuilder::ListItem> item = ListItemOf(paragraph);
    Builder().EndCell(BlockFormatOf(paragraph, item.has_value()), item ? &*item : nullptr);
}

void RtfReader::EndRow() {
    if (State().destination != Destination::Text) return;
    DecodePendingBytes();
    FlushLoneSurrogate();
    if (Target().kind == RtfTarget::Kind::HiddenText) FinishTarget();
    Builder().EnterTable(std::max(State().paragraph.TableDepth(), 1));
    InsertPendingMarks();
    listLabel_.clear();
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

void RtfReader::DecodePendingBytes() {
    if (pendingBytes_.isEmpty()) return;
    const QString text = pendingSymbolFont_ != SymbolFonts::Font::None
                             ? SymbolFonts::Decode(pendingSymbolFont_, pendingBytes_)
                             : decoder_.Decode(pendingCodePage_, pendingBytes_);
    pendingBytes_.resize(0);
    EmitText(text);
}

int RtfReader::CodePageOf(const RtfFontTable::Font* font) const {
    return font && font->codePage ? font->codePage : documentCodePage_;
}

SymbolFonts::Font RtfReader::CurrentSymbolFont() const {
    const RtfFontTable::Font* font = formats_.Font(State().Shown());
    return font ? font->symbol : SymbolFonts::Font::None;
}
