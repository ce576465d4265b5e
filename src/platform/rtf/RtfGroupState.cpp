/*
 * Applies one character-formatting control word to the group's state. Each keyword id sets one
 * field of the character properties, or one field of the double-byte associated set that Shown
 * lays over them. Ids it does not handle change nothing, so callers may pass any keyword.
 */
#include "platform/rtf/RtfGroupState.h"

#include "platform/rtf/RtfWordValues.h"

using namespace RtfWordValues;
using Id = RtfKeyword::Id;

// The token's parameter is read once; words that take no number ignore it.
void RtfGroupState::ApplyCharacterWord(const RtfKeyword& keyword, const RtfTokenizer::Token& token) {
    const int value = token.parameter;
    switch (keyword.id) {
        case Id::Bold: character.bold = Toggle(token); break;
        case Id::Italic: character.italic = Toggle(token); break;
        // The underline kind comes from the keyword's value, and turning the word off gives no
        // underline.
        case Id::Underline:
            character.underline =
                Toggle(token) ? static_cast<UnderlineKind>(keyword.value) : UnderlineKind::None;
            break;
        case Id::UnderlineNone: character.underline = UnderlineKind::None; break;
        case Id::Strike: character.strike = Toggle(token); break;
        case Id::DoubleStrike: character.doubleStrike = Toggle(token); break;
        case Id::Caps: character.caps = Toggle(token); break;
        case Id::SmallCaps: character.smallCaps = Toggle(token); break;
        case Id::Hidden: character.hidden = Toggle(token); break;
        // Superscript and subscript share one field, so the later word wins, and turning either
        // off clears both.
        case Id::Superscript: character.script = Toggle(token) ? 1 : 0; break;
        case Id::Subscript: character.script = Toggle(token) ? -1 : 0; break;
        case Id::NoSuperSub: character.script = 0; break;
        // Raised and lowered text: 3 points when no amount is given.
        case Id::Up: character.offset = token.hasParameter ? std::clamp(value, 0, kMaxHalfPoints) : 6; break;
        // Lowered text keeps a negative offset: a parameter of 4 gives -4, and no parameter gives
        // -6.
        case Id::Down:
            character.offset = -(token.hasParameter ? std::clamp(value, 0, kMaxHalfPoints) : 6);
            break;
        case Id::Font: character.font = value; break;
        case Id::FontSize: character.fontSize = HalfPoints(value); break;
        case Id::Foreground: character.foreground = value; break;
        case Id::Background: character.background = value; break;
        case Id::LetterSpacing: character.letterSpacing = Twips(value); break;
        // A value of 7 quarter points gives 1*20 + 3*5 = 35 twips, which is 5 twips for each
        // quarter point.
        case Id::LetterSpacingQuarter: character.letterSpacing = Twips(value / 4 * 20 + value % 4 * 5); break;
        // A zero or negative scale means the normal 100 percent; larger values stop at 600.
        case Id::CharacterScale: character.scale = value > 0 ? std::min(value, 600) : 100; break;
        case Id::SingleByte: doubleByte = false; break;
        case Id::DoubleByte: doubleByte = true; break;
        // Associated properties of other kinds of text (right-to-left, high
        // ANSI) are not kept: the document has one set of properties.
        case Id::AssociatedBold:
            // Associated words count only inside double-byte text; elsewhere they are dropped.
            if (doubleByte) doubleByteBold = Toggle(token);
            break;
        case Id::AssociatedItalic:
            if (doubleByte) doubleByteItalic = Toggle(token);
            break;
        case Id::AssociatedFont:
            if (doubleByte) doubleByteFont = value;
            break;
        case Id::AssociatedFontSize:
            if (doubleByte) doubleByteFontSize = HalfPoints(value);
            break;
        default: break;
    }
}
