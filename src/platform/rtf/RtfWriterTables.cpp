/*
 * Gathers the font, colour and list tables an RTF file begins with, and writes them. Collect walks
 * every format of a document, adding font families and brush colours. Each payload of a note,
 * comment, hidden text or section break, and each page header, is read once through Content into a
 * document this object owns, and that document is collected in turn, so text written from it finds
 * its entries too. Lists are numbered after the formats, by walking the blocks. Collecting must
 * come before the Write methods and the index lookups, which only read the tables.
 */
#include "platform/rtf/RtfWriterTables.h"

#include "platform/rtf/DocumentProperties.h"
#include "platform/rtf/InlineObjects.h"
#include "platform/rtf/RtfOutput.h"
#include "platform/rtf/RtfReader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace {

// Contents nest (a note in hidden text in a note...) only as deep as the
// reader's groups do; deeper ones are written without their own tables.
constexpr int kMaxContentDepth = 64;

// Prefers the first entry of the family list over the single family property; an empty result
// means the format names no family, and Collect then adds no font.
QString familyOf(const QTextFormat& format) {
    const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
    return families.isEmpty() ? format.stringProperty(QTextFormat::FontFamily) : families.first();
}

// The contents an object's payload or a document's pages hold.
QList<QByteArray> contentsOf(const QTextFormat& format) {
    // Each object kind gives one payload; a section break gives the headers of the section after
    // it, which may be none.
    if (auto note = InlineObject::PayloadOf<NoteObject>(format, InlineObject::Note)) return {note->content};
    if (auto comment = InlineObject::PayloadOf<CommentObject>(format, InlineObject::Comment))
        return {comment->content};
    if (auto hidden = InlineObject::PayloadOf<HiddenTextObject>(format, InlineObject::HiddenText))
        return {hidden->content};
    if (auto section = InlineObject::PayloadOf<SectionBreakObject>(format, InlineObject::SectionBreak))
        return section->next.headers.values();
    return {};
}

}  // namespace

// Index 0 is the default family, so FontIndex can answer 0 for a format without one; AddFont never
// inserts that family a second time.
RtfWriterTables::RtfWriterTables(const QFont& defaultFont) {
    fonts_.append(defaultFont.family());
    fontIndex_.insert(fonts_.first(), 0);
}

void RtfWriterTables::Collect(const QTextDocument& document) {
    bool hasLists = false;
    // Foreground colours come from character formats only, background colours from every format,
    // and border colours from table cells.
    for (const QTextFormat& format : document.allFormats()) {
        if (format.isListFormat()) hasLists = true;
        if (format.isCharFormat()) {
            const QString family = familyOf(format);
            if (!family.isEmpty()) AddFont(family);
            AddColor(format, QTextFormat::ForegroundBrush);
        }
        AddColor(format, QTextFormat::BackgroundBrush);
        if (format.isTableCellFormat()) {
            for (const int brush :
                 {QTextFormat::TableCellTopBorderBrush, QTextFormat::TableCellLeftBorderBrush,
                  QTextFormat::TableCellBottomBorderBrush, QTextFormat::TableCellRightBorderBrush})
                AddColor(format, brush);
        }
        CollectContent(format);
    }
    // Page headers are documents of their own; collecting them here lets their text find its
    // fonts, colours and lists.
    if (const std::optional<PageSetup> page = DocumentProperties::Of(document).page) {
        for (const QByteArray& header : page->headers)
            Collect(Content(header));
    }
    // The block walk is skipped for a document with no list format.
    if (!hasLists) return;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextList* list = block.textList();
        // A list is numbered once, on its first block.
        if (!list || listNumbers_.contains(list)) continue;
        listNumbers_.insert(list, AddList(*list));
    }
}

int RtfWriterTables::AddList(const QTextList& list) {
    const ListLevel level = ListLevel::Of(list.format());
    const int indent = list.format().indent();
    // Bullets show no numbers: Qt lists of the same bullets at the same
    // level are one list of the document (the reader splits long ones).
    const bool bullets = level.numberFormat == ListLevel::Bullet || level.numberFormat == ListLevel::NoNumber;
    if (bullets) {
        for (const int number : bulletLists_) {
            // Numbers start at 1, so number 1 is lists_[0]. Example: two Qt bullet lists with
            // equal levels and an indent of 1 both get \ls 1, and only the first enters lists_.
            const auto& [first, firstLevel] = lists_[number - 1];
            if (firstLevel == level && first->format().indent() == indent) return number;
        }
    }
    // The returned number is the new size, so \ls and \listid numbers run 1, 2, 3 in the order
    // lists are first met.
    lists_.emplace_back(&list, level);
    const int number = static_cast<int>(lists_.size());
    if (bullets) bulletLists_.push_back(number);
    return number;
}

void RtfWriterTables::CollectContent(const QTextFormat& format) {
    // Past the limit a format's payloads are not read, so their fonts, colours and lists are not
    // collected.
    if (depth_ >= kMaxContentDepth) return;
    for (const QByteArray& content : contentsOf(format)) {
        ++depth_;
        Collect(Content(content));
        --depth_;
    }
}

const QTextDocument& RtfWriterTables::Content(const QByteArray& rtf) {
    // Keyed by the payload bytes, so equal payloads share one document. The map owns the
    // documents, so the QTextList pointers collected from them stay valid while these tables live.
    std::unique_ptr<QTextDocument>& document = contents_[rtf];
    if (!document) {
        document = std::make_unique<QTextDocument>();
        // Reading a payload is no edit to undo, so no undo history is kept.
        document->setUndoRedoEnabled(false);
        QTextCursor cursor(document.get());
        RtfReader::Insert(cursor, rtf);
    }
    return *document;
}

void RtfWriterTables::AddFont(const QString& family) {
    if (fontIndex_.contains(family)) return;
    fontIndex_.insert(family, static_cast<int>(fonts_.size()));
    fonts_.append(family);
}

void RtfWriterTables::AddColor(const QTextFormat& format, int property) {
    if (!format.hasProperty(property)) return;
    const QBrush brush = format.brushProperty(property);
    if (brush.style() == Qt::NoBrush) return;
    // The alpha is masked off, so colours that differ only in transparency share one entry;
    // ColorIndex masks the same way before its lookup.
    const QRgb color = brush.color().rgb() & RGB_MASK;
    if (colorIndex_.contains(color)) return;
    colors_.append(color);
    // Entries are numbered from 1: index 0 is the automatic colour, the empty first entry that
    // WriteColors writes.
    colorIndex_.insert(color, static_cast<int>(colors_.size()));
}

int RtfWriterTables::FontIndex(const QString& family) const {
    // An uncollected family also gets 0, as QHash::value returns a default-constructed int.
    return family.isEmpty() ? 0 : fontIndex_.value(family);
}

int RtfWriterTables::ColorIndex(QRgb color) const { return colorIndex_.value(color & RGB_MASK); }

int RtfWriterTables::ListNumber(const QTextList* list) const { return listNumbers_.value(list); }

void RtfWriterTables::WriteFonts(RtfOutput& out) const {
    out << "{\\fonttbl";
    for (qsizetype i = 0; i < fonts_.size(); ++i) {
        out.Word("{\\f", static_cast<int>(i));
        out << "\\fnil\\fcharset0 ";
        out.PlainText(fonts_[i], true);
        out << ";}";
    }
    out << "}\n";
}

void RtfWriterTables::WriteColors(RtfOutput& out) const {
    // The ';' right after the control word is the empty automatic entry, index 0.
    out << "{\\colortbl;";
    for (const QRgb color : colors_) {
        out.Word("\\red", qRed(color));
        out.Word("\\green", qGreen(color));
        out.Word("\\blue", qBlue(color));
        out << ';';
    }
    out << "}\n";
}

void RtfWriterTables::WriteLists(RtfOutput& out) const {
    if (lists_.empty()) return;
    // One list for each Qt list; its level is the Qt list's, the other
    // levels number simply, for a reader that moves items between levels.
    out << "{\\*\\listtable";
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        const ListLevel& own = lists_[i].second;
        // Qt indents start at 1 and RTF levels at 0; an indent of 1 gives level 0, and larger
        // indents are held to the last level.
        const int ownLevel = std::clamp(lists_[i].first->format().indent() - 1, 0, ListLevel::kLevels - 1);
        out.Word("\n{\\list\\listtemplateid", static_cast<int>(i + 1));
        for (int level = 0; level < ListLevel::kLevels; ++level) {
            ListLevel written = own;
            if (level != ownLevel) {
                // Each other level numbers by a default ListLevel; its text is a placeholder
                // character whose code is the level, followed by '.'.
                written = ListLevel();
                written.text = QString(QChar(static_cast<char16_t>(level))) + u'.';
            }
            // Other levels step by 720 twips: level 2 gets \li2160, with a hanging first line of
            // 360.
            const int left = level == ownLevel ? written.leftIndent : 720 * (level + 1);
            const int first = level == ownLevel ? written.firstLineIndent : -360;
            out.Word("{\\listlevel\\levelnfc", written.numberFormat);
            out.Word("\\levelnfcn", written.numberFormat);
            out.Word("\\leveljc", written.alignment);
            out.Word("\\leveljcn", written.alignment);
            out.Word("\\levelfollow", written.follow);
            out.Word("\\levelstartat", written.startAt);
            // The length is written as a single byte, so the text is cut to 255 characters.
            const QString text = written.text.left(255);
            out << "{\\leveltext";
            out.HexByte(static_cast<int>(text.size()));
            QByteArray numbers;
            for (qsizetype k = 0; k < text.size(); ++k) {
                // A character below kLevels stands for a level's number and is written as a raw
                // byte, with its 1-based position going into \levelnumbers. Example: the
                // placeholder and then '.' write a length of 02, the placeholder byte and '.', and
                // \levelnumbers holds 01.
                if (text[k].unicode() < ListLevel::kLevels) {
                    out.HexByte(text[k].unicode());
                    numbers += static_cast<char>(k + 1);
                } else {
                    out.PlainText(QStringView(text).sliced(k, 1), true);
                }
            }
            out << ";}{\\levelnumbers";
            for (const char position : numbers)
                out.HexByte(static_cast<unsigned char>(position));
            out << ";}";
            out.Word("\\fi", first);
            out.Word("\\li", left);
            out << '}';
        }
        out.Word("\\listid", static_cast<int>(i + 1));
        out << '}';
    }
    out << "}\n{\\*\\listoverridetable";
    // Each \ls n overrides nothing and points at \listid n, so the numbers ListNumber gives are
    // the list ids.
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        out.Word("{\\listoverride\\listid", static_cast<int>(i + 1));
        out.Word("\\listoverridecount0\\ls", static_cast<int>(i + 1));
        out << '}';
    }
    out << "}\n";
}
