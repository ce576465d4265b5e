/*
 * Maps RTF control words to what the reader does with them, through one fixed lookup table built
 * on first use. Find looks up the bare word, since the keys are written without backslash or
 * number. It returns a copy of the matching entry, or a default keyword of kind Unknown when the
 * word is not in the table. Several words share one id: every paragraph-ending word gives Id::Par,
 * and every underline variant gives Id::Underline.
 */
#include "platform/rtf/RtfKeyword.h"

#include <string_view>
#include <unordered_map>

namespace {

using Kind = RtfKeyword::Kind;
using Id = RtfKeyword::Id;

// A word that stands for one character keeps its UTF-16 unit in value, and its id stays None.
RtfKeyword Character(char16_t c) { return {Kind::Character, Id::None, c}; }
// Destinations and properties carry only their id; value and showsText stay 0 and false.
RtfKeyword Destination(Id id) { return {Kind::Destination, id, 0}; }
RtfKeyword Property(Id id) { return {Kind::Property, id, 0}; }
// One shared entry serves every destination whose whole group is ignored. It has no id, so callers
// can tell these destinations apart only by kind.
const RtfKeyword kSkipped{Kind::SkippedDestination, Id::None, 0};

// The table is built once, on the first call, and the language makes that initialisation happen
// only once even when threads race. The string_view keys point at string literals, so they stay
// valid for the program's life.
const std::unordered_map<std::string_view, RtfKeyword>& keywordTable() {
    // Lookups are exact and case-sensitive. Table cells come out as tab characters, and rows,
    // pages and sections come out as paragraph ends, so a table reads as tab-separated lines.
    // \line becomes U+2028, which RtfOutput::Text writes back as \line. Header, footer, note,
    // comment, bookmark and list-table groups are skipped with their contents. \loch and \hich
    // both leave double-byte text.
    static const std::unordered_map<std::string_view, RtfKeyword> table{
        // Characters.
        {"tab", Character(u'\t')},
        {"line", Character(0x2028)},
        {"cell", Character(u'\t')},
        {"nestcell", Character(u'\t')},
        {"emdash", Character(0x2014)},
        {"endash", Character(0x2013)},
        {"emspace", Character(0x2003)},
        {"enspace", Character(0x2002)},
        {"qmspace", Character(0x2005)},
        {"bullet", Character(0x2022)},
        {"lquote", Character(0x2018)},
        {"rquote", Character(0x2019)},
        {"ldblquote", Character(0x201C)},
        {"rdblquote", Character(0x201D)},
        {"zwj", Character(0x200D)},
        {"zwnj", Character(0x200C)},
        {"ltrmark", Character(0x200E)},
        {"rtlmark", Character(0x200F)},
        {"zwbo", Character(0x200B)},
        {"zwnbo", Character(0xFEFF)},
        // Paragraph ends: tables and pages are read as their text.
        {"par", Property(Id::Par)},
        {"row", Property(Id::Par)},
        {"nestrow", Property(Id::Par)},
        {"page", Property(Id::Par)},
        {"sect", Property(Id::Par)},
        // Destinations with content the reader uses.
        {"fonttbl", Destination(Id::FontTable)},
        {"colortbl", Destination(Id::ColorTable)},
        {"object", Destination(Id::Object)},
        {"result", Destination(Id::ObjectResult)},
        // Destinations whose content is not text of the document.
        {"stylesheet", kSkipped},
        {"info", kSkipped},
        {"pict", kSkipped},
        {"fldinst", kSkipped},
        {"objdata", kSkipped},
        {"objclass", kSkipped},
        {"objname", kSkipped},
        {"nonshppict", kSkipped},
        {"shpinst", kSkipped},
        {"header", kSkipped},
        {"headerl", kSkipped},
        {"headerr", kSkipped},
        {"headerf", kSkipped},
        {"footer", kSkipped},
        {"footerl", kSkipped},
        {"footerr", kSkipped},
        {"footerf", kSkipped},
        {"footnote", kSkipped},
        {"annotation", kSkipped},
        {"atnid", kSkipped},
        {"atnauthor", kSkipped},
        {"xe", kSkipped},
        {"tc", kSkipped},
        {"txe", kSkipped},
        {"rxe", kSkipped},
        {"filetbl", kSkipped},
        {"revtbl", kSkipped},
        {"listtable", kSkipped},
        {"listoverridetable", kSkipped},
        {"rsidtbl", kSkipped},
        {"generator", kSkipped},
        {"themedata", kSkipped},
        {"colorschememapping", kSkipped},
        {"latentstyles", kSkipped},
        {"datastore", kSkipped},
        {"xmlnstbl", kSkipped},
        {"pgdsctbl", kSkipped},
        {"private", kSkipped},
        {"bkmkstart", kSkipped},
        {"bkmkend", kSkipped},
        {"template", kSkipped},
        {"docvar", kSkipped},
        {"pn", kSkipped},
        {"pntext", kSkipped},
        {"pntxta", kSkipped},
        {"pntxtb", kSkipped},
        {"falt", kSkipped},
        {"panose", kSkipped},
        {"fname", kSkipped},
        {"macpict", kSkipped},
        {"wmetafile", kSkipped},
        {"blipuid", kSkipped},
        // Character properties.
        {"plain", Property(Id::Plain)},
        {"b", Property(Id::Bold)},
        {"i", Property(Id::Italic)},
        {"ul", Property(Id::Underline)},
        {"uld", Property(Id::Underline)},
        {"uldb", Property(Id::Underline)},
        {"uldash", Property(Id::Underline)},
        {"uldashd", Property(Id::Underline)},
        {"uldashdd", Property(Id::Underline)},
        {"ulth", Property(Id::Underline)},
        {"ulw", Property(Id::Underline)},
        {"ulwave", Property(Id::Underline)},
        {"ulnone", Property(Id::UnderlineNone)},
        {"strike", Property(Id::Strike)},
        {"striked", Property(Id::Strike)},
        {"f", Property(Id::Font)},
        {"fs", Property(Id::FontSize)},
        {"cf", Property(Id::Foreground)},
        {"highlight", Property(Id::Background)},
        {"cb", Property(Id::Background)},
        {"chcbpat", Property(Id::Background)},
        {"u", Property(Id::Unicode)},
        {"uc", Property(Id::UnicodeSkip)},
        {"loch", Property(Id::SingleByte)},
        {"hich", Property(Id::SingleByte)},
        {"dbch", Property(Id::DoubleByte)},
        {"ab", Property(Id::AssociatedBold)},
        {"ai", Property(Id::AssociatedItalic)},
        {"af", Property(Id::AssociatedFont)},
        {"afs", Property(Id::AssociatedFontSize)},
        // Paragraph properties.
        {"pard", Property(Id::Pard)},
        {"ql", Property(Id::AlignLeft)},
        {"qr", Property(Id::AlignRight)},
        {"qc", Property(Id::AlignCenter)},
        {"qj", Property(Id::AlignJustify)},
        // Document and table properties.
        {"ansi", Property(Id::Ansi)},
        {"mac", Property(Id::Mac)},
        {"pc", Property(Id::Pc)},
        {"pca", Property(Id::Pca)},
        {"ansicpg", Property(Id::AnsiCodePage)},
        {"deff", Property(Id::DefaultFont)},
        {"fcharset", Property(Id::Charset)},
        {"cpg", Property(Id::CodePage)},
        {"red", Property(Id::Red)},
        {"green", Property(Id::Green)},
        {"blue", Property(Id::Blue)},
    };
    return table;
}

}  // namespace

// Each call returns its own copy of the entry, so callers may change it without touching the
// table.
RtfKeyword RtfKeyword::Find(QByteArrayView word) {
    const auto& table = keywordTable();
    // The view is used only for this lookup, so the word is not copied; it must hold just the
    // name, as the keys do.
    const auto it = table.find(std::string_view(word.data(), static_cast<size_t>(word.size())));
    // A word not in the table gives the default keyword: Kind::Unknown, Id::None, value 0.
    return it == table.end() ? RtfKeyword{} : it->second;
}
