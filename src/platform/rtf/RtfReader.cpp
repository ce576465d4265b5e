#include "platform/rtf/RtfReader.h"

#include "platform/rtf/RtfDocumentBuilder.h"
#include "platform/rtf/RtfKeyword.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <algorithm>

namespace {

using Destination = RtfGroupState::Destination;
using Id = RtfKeyword::Id;

constexpr QByteArrayView kSignature = "{\\rtf";
constexpr int kMaxHalfPoints = 3276;  // 1638 points, the largest size word processors offer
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

// A font size in half points, 0 (the default) when out of range.
int HalfPoints(int value) { return value > 0 ? std::min(value, kMaxHalfPoints) : 0; }

// A toggle word is on without a parameter and with any parameter but 0.
bool toggleValue(const RtfTokenizer::Token& token) { return !token.hasParameter || token.parameter != 0; }

}  // namespace

bool RtfReader::IsRtf(QByteArrayView bytes) { return startsWithSignature(bytes); }

bool RtfReader::IsRtf(QStringView text) { return startsWithSignature(text); }

void RtfReader::Insert(QTextCursor& cursor, QByteArrayView rtf, const Progress& progress) {
    RtfDocumentBuilder builder(cursor);
    RtfReader reader(builder, RawText::CodePage);
    reader.Read(rtf, progress);
}

void RtfReader::Insert(QTextCursor& cursor, QStringView rtf, const Progress& progress) {
    const QByteArray utf8 = rtf.toUtf8();
    RtfDocumentBuilder builder(cursor);
    RtfReader reader(builder, RawText::Utf8);
    reader.Read(utf8, progress);
}

RtfReader::RtfReader(RtfDocumentBuilder& builder, RawText rawText) : builder_(builder), rawText_(rawText) {
    stack_.reserve(64);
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
        if (token.type != RtfTokenizer::Type::Text && token.type != RtfTokenizer::Type::HexByte)
            DecodePendingBytes();

        switch (token.type) {
            case RtfTokenizer::Type::GroupStart: BeginGroup(); break;
            case RtfTokenizer::Type::GroupEnd: EndGroup(); break;
            case RtfTokenizer::Type::ControlWord: {
                const RtfKeyword keyword = RtfKeyword::Find(token.bytes);
                if (ignorable && keyword.kind != RtfKeyword::Kind::Destination &&
                    keyword.kind != RtfKeyword::Kind::SkippedDestination) {
                    State().destination = Destination::Skipped;
                    break;
                }
                HandleControlWord(keyword, token);
                break;
            }
            case RtfTokenizer::Type::ControlSymbol: HandleControlSymbol(token.parameter); break;
            case RtfTokenizer::Type::HexByte:
                if (SkipFallback(1) > 0) break;
                HandleHexByte(static_cast<char>(token.parameter));
                break;
            case RtfTokenizer::Type::Text:
                HandleText(token.bytes.sliced(SkipFallback(static_cast<int>(token.bytes.size()))));
                break;
            case RtfTokenizer::Type::Binary: SkipFallback(1); break;
            case RtfTokenizer::Type::End: break;
        }
    }
    DecodePendingBytes();
    builder_.Finish(stack_.empty() ? Qt::Alignment() : State().alignment);
}

void RtfReader::BeginGroup() {
    fallbackToSkip_ = 0;
    if (stack_.empty()) {
        stack_.emplace_back();
        return;
    }
    if (static_cast<int>(stack_.size()) >= kMaxGroupDepth) {
        ++excessDepth_;
        return;
    }
    stack_.push_back(State());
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
    stack_.pop_back();
}

void RtfReader::HandleControlWord(const RtfKeyword& keyword, const RtfTokenizer::Token& token) {
    // A control word can stand as a fallback character of \uN: then it is skipped.
    if (keyword.id != Id::Unicode && SkipFallback(1) > 0) return;
    switch (keyword.kind) {
        case RtfKeyword::Kind::Unknown: break;
        case RtfKeyword::Kind::Character: EmitCharacter(keyword.character); break;
        case RtfKeyword::Kind::SkippedDestination: State().destination = Destination::Skipped; break;
        case RtfKeyword::Kind::Destination:
            switch (keyword.id) {
                case Id::FontTable:
                    State().destination = Destination::FontTable;
                    entryName_.clear();
                    entryNameBytes_.clear();
                    break;
                case Id::ColorTable:
                    State().destination = Destination::ColorTable;
                    colorHasComponents_ = false;
                    break;
                case Id::Object: State().destination = Destination::Object; break;
                case Id::ObjectResult:
                    if (State().destination == Destination::Object) State().destination = Destination::Text;
                    break;
                default: break;
            }
            break;
        case RtfKeyword::Kind::Property: HandleProperty(keyword, token); break;
    }
}

void RtfReader::HandleProperty(const RtfKeyword& keyword, const RtfTokenizer::Token& token) {
    RtfGroupState& state = State();
    const int value = token.parameter;
    switch (keyword.id) {
        case Id::Par: EndParagraph(); break;
        case Id::Plain: state.ResetCharacter(); break;
        case Id::Pard: state.alignment = {}; break;
        case Id::Bold: state.bold = toggleValue(token); break;
        case Id::Italic: state.italic = toggleValue(token); break;
        case Id::Underline: state.underline = toggleValue(token); break;
        case Id::UnderlineNone: state.underline = false; break;
        case Id::Strike: state.strike = toggleValue(token); break;
        case Id::Font:
            if (state.destination == Destination::FontTable) {
                entryFont_ = value;
                entryCodePage_ = 0;
                entryName_.clear();
                entryNameBytes_.clear();
            } else {
                state.font = value;
            }
            break;
        case Id::FontSize: state.fontSize = HalfPoints(value); break;
        case Id::SingleByte: state.doubleByte = false; break;
        case Id::DoubleByte: state.doubleByte = true; break;
        // Associated properties of other kinds of text (right-to-left, high
        // ANSI) are not kept: the document has one set of properties.
        case Id::AssociatedBold:
            if (state.doubleByte) state.doubleByteBold = toggleValue(token);
            break;
        case Id::AssociatedItalic:
            if (state.doubleByte) state.doubleByteItalic = toggleValue(token);
            break;
        case Id::AssociatedFont:
            if (state.doubleByte) state.doubleByteFont = value;
            break;
        case Id::AssociatedFontSize:
            if (state.doubleByte) state.doubleByteFontSize = HalfPoints(value);
            break;
        case Id::Foreground: state.foreground = value; break;
        case Id::Background: state.background = value; break;
        case Id::AlignLeft: state.alignment = Qt::AlignLeft; break;
        case Id::AlignRight: state.alignment = Qt::AlignRight; break;
        case Id::AlignCenter: state.alignment = Qt::AlignHCenter; break;
        case Id::AlignJustify: state.alignment = Qt::AlignJustify; break;
        case Id::Unicode:
            if (token.hasParameter) HandleUnicode(value);
            break;
        case Id::UnicodeSkip: state.unicodeSkip = std::clamp(value, 0, kMaxUnicodeSkip); break;
        case Id::Ansi: documentCodePage_ = CodePageDecoder::kWindows1252; break;
        case Id::Mac: documentCodePage_ = 10000; break;
        case Id::Pc: documentCodePage_ = 437; break;
        case Id::Pca: documentCodePage_ = 850; break;
        case Id::AnsiCodePage:
            if (value > 0) documentCodePage_ = value;
            break;
        case Id::DefaultFont:
            defaultFont_ = value;
            ForgetFormats();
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
        default: break;
    }
}

void RtfReader::HandleControlSymbol(int symbol) {
    if (SkipFallback(1) > 0) return;
    switch (symbol) {
        case '*': nextIsIgnorable_ = true; break;
        case '~': EmitCharacter(0x00A0); break;  // non-breaking space
        case '-': EmitCharacter(0x00AD); break;  // optional hyphen
        case '_': EmitCharacter(0x2011); break;  // non-breaking hyphen
        default: break;
    }
}

void RtfReader::HandleText(QByteArrayView bytes) {
    // Raw UTF-8 from a string: ASCII still joins the pending code page bytes,
    // where it may complete a double-byte character.
    if (rawText_ == RawText::Utf8 && State().destination == Destination::Text &&
        !CodePageDecoder::IsAscii(bytes)) {
        DecodePendingBytes();
        EmitText(QString::fromUtf8(bytes));
        return;
    }
    HandleBytes(bytes);
}

void RtfReader::HandleHexByte(char byte) {
    // An escaped byte in a font name is part of the name, even a ';'.
    if (State().destination == Destination::FontTable)
        AppendToFontName(byte);
    else
        HandleBytes(QByteArrayView(&byte, 1));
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
        case Destination::Text: {
            const int codePage = CurrentCodePage();
            if (!pendingBytes_.isEmpty() && pendingCodePage_ != codePage) DecodePendingBytes();
            pendingCodePage_ = codePage;
            pendingBytes_.append(bytes);
            break;
        }
        case Destination::FontTable:
        case Destination::ColorTable: HandleTableText(bytes); break;
        case Destination::Skipped:
        case Destination::Object: break;
    }
}

void RtfReader::HandleTableText(QByteArrayView bytes) {
    for (const char c : bytes) {
        if (State().destination == Destination::ColorTable) {
            if (c != ';') continue;
            colors_.Add(colorHasComponents_ ? QColor(red_, green_, blue_) : QColor());
            ForgetFormats();
            red_ = green_ = blue_ = 0;
            colorHasComponents_ = false;
        } else if (c == ';') {
            DecodeFontName();
            fonts_.Add(entryFont_, {entryName_.trimmed(), entryCodePage_});
            ForgetFormats();
            entryName_.clear();
        } else {
            AppendToFontName(c);
        }
    }
}

void RtfReader::HandleUnicode(int value) {
    fallbackToSkip_ = State().unicodeSkip;
    // The value is a signed 16-bit number: characters above 32767 are
    // written negative. Anything outside 16 bits is no character.
    if (value < 0) value += 65536;
    if (value < 0 || value > 0xFFFF) return;
    EmitCharacter(static_cast<char16_t>(value));
}

int RtfReader::SkipFallback(int count) {
    const int skipped = std::min(count, fallbackToSkip_);
    fallbackToSkip_ -= skipped;
    return skipped;
}

void RtfReader::EmitCharacter(char16_t character) {
    if (State().destination == Destination::FontTable) AppendToFontName(character);
    if (State().destination != Destination::Text) return;
    DecodePendingBytes();
    switch (character) {
        case u'\r':
        case u'\n':
        case 0x2029: EndParagraph(); return;
        default: break;
    }
    // The two halves of a character beyond 16 bits come one \uN each and
    // meet again in the pending text.
    EmitText(QStringView(&character, 1));
}

void RtfReader::EmitText(QStringView text) {
    const RtfGroupState shown = State().Shown();
    const RtfGroupState::CharacterKeyType key = shown.CharacterKey();
    if (key != formatKey_) {
        formatKey_ = key;
        builder_.SetCharFormat(CachedCharFormat(shown));
    }
    builder_.AppendText(text);
}

void RtfReader::EndParagraph() {
    if (State().destination != Destination::Text) return;
    DecodePendingBytes();
    builder_.EndParagraph(State().alignment);
}

void RtfReader::DecodePendingBytes() {
    if (pendingBytes_.isEmpty()) return;
    const QString text = decoder_.Decode(pendingCodePage_, pendingBytes_);
    pendingBytes_.resize(0);
    EmitText(text);
}

const RtfFontTable::Font* RtfReader::Font(const RtfGroupState& state) const {
    // A font the table does not have falls back to the default font.
    const RtfFontTable::Font* font = state.font < 0 ? nullptr : fonts_.Find(state.font);
    return font ? font : fonts_.Find(defaultFont_);
}

int RtfReader::CurrentCodePage() const {
    const RtfGroupState& state = stack_.back();
    const RtfFontTable::Font* font = Font(state.Shown());
    return font && font->codePage ? font->codePage : documentCodePage_;
}

void RtfReader::ForgetFormats() {
    // The fonts or colours that formats are made of have changed.
    formatCache_.clear();
    formatKey_.reset();
}

const QTextCharFormat& RtfReader::CachedCharFormat(const RtfGroupState& state) {
    // Documents switch between a few formats many times.
    if (formatCache_.size() >= kMaxCachedFormats) formatCache_.clear();
    auto [it, added] = formatCache_.try_emplace(state.CharacterKey());
    if (added) it->second = CharFormat(state);
    return it->second;
}

QTextCharFormat RtfReader::CharFormat(const RtfGroupState& state) const {
    QTextCharFormat format;
    const RtfFontTable::Font* font = Font(state);
    if (font && !font->family.isEmpty()) format.setFontFamilies({font->family});
    if (state.fontSize > 0) format.setFontPointSize(state.fontSize / 2.0);
    if (state.bold) format.setFontWeight(QFont::Bold);
    if (state.italic) format.setFontItalic(true);
    if (state.underline) format.setFontUnderline(true);
    if (state.strike) format.setFontStrikeOut(true);
    if (const QColor color = colors_.At(state.foreground); color.isValid()) format.setForeground(color);
    if (const QColor color = colors_.At(state.background); color.isValid()) format.setBackground(color);
    return format;
}
