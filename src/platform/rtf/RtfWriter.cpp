/*
 * Writes a Qt text document, or a cursor's selection, as RTF. Both paths end in the private Write.
 * It first collects fonts, colors and lists into the tables, so the header can list them before
 * the body refers to them. It then writes the document properties, only for a whole document, and
 * the body, and closes the one outer group. A selection is first copied into a document of its
 * own.
 */
#include "platform/rtf/RtfWriter.h"

#include "platform/rtf/DocumentProperties.h"
#include "platform/rtf/RtfBodyWriter.h"
#include "platform/rtf/RtfOutput.h"
#include "platform/rtf/RtfWriterTables.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

QByteArray RtfWriter::Write(const QTextDocument& document) { return Write(document, true, false); }

QByteArray RtfWriter::WriteSelection(const QTextCursor& cursor) {
    const QTextDocument* document = cursor.document();
    // A cursor without a document has nothing to write, so the result is empty.
    if (!document) return {};
    // The selection as a document of its own: Qt cuts tables and lists the
    // way the selection takes them in.
    QTextDocument selection;
    selection.setDefaultFont(document->defaultFont());
    if (cursor.hasSelection()) QTextCursor(&selection).insertFragment(cursor.selection());
    // Qt puts an empty paragraph before a selection that starts with a list
    // item; a selection that starts with an empty paragraph has one of its
    // own.
    const QTextBlock first = document->findBlock(cursor.selectionStart());
    // The selection begins at the start of a block holding only its paragraph mark (length 1), so
    // an empty first paragraph in the copy belongs to it.
    const bool startsEmpty = first.position() == cursor.selectionStart() && first.length() == 1;
    // An empty first paragraph that is no list item, followed by a list item, is the one Qt added,
    // so it is skipped when writing.
    const bool extraParagraph = !startsEmpty && selection.begin().length() == 1 &&
                                selection.blockCount() > 1 && !selection.begin().textList() &&
                                selection.begin().next().textList();
    return Write(selection, false, extraParagraph);
}

QByteArray RtfWriter::Write(const QTextDocument& document, bool whole, bool skipFirstParagraph) {
    RtfWriterTables tables(document.defaultFont());
    // Collect must come before the Write calls below, since the font, color and list tables are
    // built from it.
    tables.Collect(document);
    RtfOutput out;
    // Room that is not written to costs nothing: enough for formatted text.
    out.Reserve(static_cast<std::size_t>(document.characterCount()) * 3 + 1024);
    out << "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n";
    tables.WriteFonts(out);
    tables.WriteColors(out);
    tables.WriteLists(out);
    if (whole) WriteProperties(DocumentProperties::Of(document), tables, out);
    RtfBodyWriter body(document, tables, out);
    if (skipFirstParagraph) body.SkipFirstParagraph();
    // A whole document marks every paragraph, while a selection leaves its last paragraph without
    // a mark.
    body.Write(whole ? RtfBodyWriter::Marks::Every : RtfBodyWriter::Marks::AllButLast);
    out << '}';
    return out.Take();
}

void RtfWriter::WriteProperties(const DocumentProperties& properties, RtfWriterTables& tables,
                                RtfOutput& out) {
    if (!properties.info.isEmpty()) {
        out << "{\\info";
        for (const DocumentProperties::Info& entry : properties.info) {
            const QByteArray name = entry.name.toLatin1();
            switch (entry.kind) {
                case DocumentProperties::Info::Kind::Text:
                    out << "{\\" << name << ' ';
                    out.Text(entry.text);
                    out << '}';
                    break;
                case DocumentProperties::Info::Kind::Time: {
                    out << "{\\" << name;
                    // Each value of entry.time is written with the word at its index: year first,
                    // then month, day, hour, minute and second.
                    static const char* const kParts[] = {"\\yr", "\\mo", "\\dy", "\\hr", "\\min", "\\sec"};
                    for (std::size_t i = 0; i < entry.time.size(); ++i)
                        out.Word(kParts[i], entry.time[i]);
                    out << '}';
                    break;
                }
                case DocumentProperties::Info::Kind::Number:
                    // A number entry is a bare control word with its value, not a group.
                    out << '\\' << name;
                    out.Number(entry.number);
                    break;
            }
        }
        out << "}\n";
    }
    if (properties.defaultTab > 0) out.Word("\\deftab", properties.defaultTab);
    if (properties.facingPages) out << "\\facingp";
    if (const std::optional<PageSetup>& page = properties.page) {
        out.Word("\\paperw", page->paperWidth);
        out.Word("\\paperh", page->paperHeight);
        out.Word("\\margl", page->marginLeft);
        out.Word("\\margr", page->marginRight);
        out.Word("\\margt", page->marginTop);
        out.Word("\\margb", page->marginBottom);
        if (page->gutter != 0) out.Word("\\gutter", page->gutter);
        if (page->landscape) out << "\\landscape";
        out << '\n';
        RtfBodyWriter::WritePageSetup(*page, tables, out);
    } else if (properties.defaultTab > 0 || properties.facingPages) {
        out << '\n';
    }
}
