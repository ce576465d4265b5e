/*
 * Writes a QTextDocument's body as RTF into an RtfOutput, looking lists, colors and embedded
 * content up in the shared RtfWriterTables. Write either walks the frame tree (WriteChildren,
 * WriteTable, WriteRowDefinition) or, for text set into another paragraph, passes over its blocks
 * flat. Each paragraph goes through WriteParagraphStart and WriteRuns, each object through
 * WriteObject. Words for each format index are computed once and cached. The open fields, a run
 * group left open over a continued block and the paragraph's opening words are state shared
 * between these steps. Hidden text, notes, comments and headers get a fresh writer on the same
 * output.
 */
#include "platform/rtf/RtfBodyWriter.h"

#include "platform/rtf/ContinuationBlocks.h"
#include "platform/rtf/DocumentUnits.h"
#include "platform/rtf/InlineObjects.h"
#include "platform/rtf/ListLevel.h"
#include "platform/rtf/PictureFormat.h"
#include "platform/rtf/RtfFormatWords.h"
#include "platform/rtf/RtfOutput.h"
#include "platform/rtf/RtfRowDefinition.h"
#include "platform/rtf/RtfWriterTables.h"
#include "platform/rtf/TextProperty.h"

#include <QBuffer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <cmath>
#include <optional>
#include <utility>

namespace {

constexpr int kDefaultHalfPoints = 24;  // what \plain resets the size to

// The returned text opens a group; the caller writes the content and the closing brace.
const char* HeaderWord(PageSetup::Header header) {
    switch (header) {
        case PageSetup::Header::Header: return "{\\header ";
        case PageSetup::Header::HeaderLeft: return "{\\headerl ";
        case PageSetup::Header::HeaderRight: return "{\\headerr ";
        case PageSetup::Header::HeaderFirst: return "{\\headerf ";
        case PageSetup::Header::Footer: return "{\\footer ";
        case PageSetup::Header::FooterLeft: return "{\\footerl ";
        case PageSetup::Header::FooterRight: return "{\\footerr ";
        case PageSetup::Header::FooterFirst: return "{\\footerf ";
    }
    // Reached only for a value outside the enum's cases, which is then written as a plain header.
    return "{\\header ";
}

const char* AutoTextWord(AutoTextObject::Kind kind) {
    switch (kind) {
        case AutoTextObject::Kind::PageNumber: return "\\chpgn ";
        case AutoTextObject::Kind::NoteNumber: return "\\chftn ";
        case AutoTextObject::Kind::CommentMark: return "\\chatn ";
        case AutoTextObject::Kind::Date: return "\\chdate ";
        case AutoTextObject::Kind::LongDate: return "\\chdpl ";
        case AutoTextObject::Kind::ShortDate: return "\\chdpa ";
        case AutoTextObject::Kind::Time: return "\\chtime ";
    }
    // An unknown kind writes nothing, which leaves only the run's empty group.
    return "";
}

const char* NumberWord(int numberFormat) {
    switch (numberFormat) {
        case ListLevel::UpperRoman: return "\\pnucrm";
        case ListLevel::LowerRoman: return "\\pnlcrm";
        case ListLevel::UpperLetter: return "\\pnucltr";
        case ListLevel::LowerLetter: return "\\pnlcltr";
        // Arabic numbers for every other format, bullets and no-number levels included.
        default: return "\\pndec";
    }
}

const char* BorderStyleWord(QTextFrameFormat::BorderStyle style) {
    switch (style) {
        case QTextFrameFormat::BorderStyle_None: return "\\brdrnone";
        case QTextFrameFormat::BorderStyle_Double: return "\\brdrdb";
        case QTextFrameFormat::BorderStyle_Dotted: return "\\brdrdot";
        case QTextFrameFormat::BorderStyle_Dashed: return "\\brdrdash";
        // Solid for any style without a word of its own here, such as the groove and ridge styles.
        default: return "\\brdrs";
    }
}

// The list level a list's items are on.
int levelOf(const QTextList& list) {
    // A list's indent counts from 1 for the top level, so indent 1 gives level 0 and indent 3
    // gives level 2. An indent of 0 or less stays at 0, and one past the last level stays at
    // kLevels - 1.
    return std::clamp(list.format().indent() - 1, 0, ListLevel::kLevels - 1);
}

// The right edge of each column, in twips from the table's left.
std::vector<int> columnEdges(const QTextTable& table) {
    // A fixed width is converted to twips and a percentage is taken of kDefaultTableWidth; a
    // column without a constraint gets an equal share. Example: a zero left margin with two 50%
    // columns gives edges at half of kDefaultTableWidth and at all of it.
    const QList<QTextLength> widths = table.format().columnWidthConstraints();
    const int columns = table.columns();
    std::vector<int> edges;
    int edge = DocumentUnits::ToTwips(table.format().leftMargin());
    for (int column = 0; column < columns; ++column) {
        int width = RtfRowDefinition::kDefaultTableWidth / std::max(columns, 1);
        if (column < widths.size()) {
            const QTextLength& length = widths[column];
            if (length.type() == QTextLength::FixedLength) width = DocumentUnits::ToTwips(length.rawValue());
            if (length.type() == QTextLength::PercentageLength)
                width = static_cast<int>(RtfRowDefinition::kDefaultTableWidth * length.rawValue() / 100);
        }
        // At least one twip, so each edge lies right of the one before even for a zero or negative
        // width.
        edge += std::max(width, 1);
        edges.push_back(edge);
    }
    return edges;
}

}  // namespace

// The raw text lets WriteRuns slice each fragment's text by position. The format list is indexed
// by the charFormatIndex that FormatAt is given.
RtfBodyWriter::RtfBodyWriter(const QTextDocument& document, RtfWriterTables& tables, RtfOutput& out)
    : document_(document),
      tables_(tables),
      out_(out),
      defaultFont_(document.defaultFont()),
      text_(document.toRawText()),
      documentFormats_(document.allFormats()) {}

// RunsOnly writes the blocks as runs of the paragraph that holds them, with marks between them but
// none after the last. The other modes walk the frame tree, and only the mode decides whether the
// last paragraph gets a mark.
void RtfBodyWriter::Write(Marks marks, int runsBase, int runsDepth) {
    if (marks == Marks::RunsOnly) {
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
            // A block that the next one goes on in shares one RTF paragraph with it, so no mark
            // comes between them.
            const bool goesOn = ContinuationBlocks::Continues(block.next());
            WriteRuns(block, block.begin(), runsBase, false, goesOn);
            if (!block.next().isValid() || goesOn) continue;
            // A paragraph that ends here has the properties in effect at its
            // mark; the next one starts from none, as the text around it
            // keeps its own.
            out_ << "\\pard";
            // The runs' table depth keeps a mark written here inside the table cell the content
            // sits in.
            WriteTableDepth(runsDepth);
            WriteParagraphWords(block);
            out_ << "\\par\\pard";
            WriteTableDepth(runsDepth);
            out_ << ' ';
        }
    } else {
        const QTextBlock last = document_.lastBlock();
        // An empty last block (length 1 is its separator alone) after a paragraph that is not in a
        // table. Only then does Content mode write a mark after the last block.
        const bool endsEmpty =
            last.length() == 1 && last.previous().isValid() && !QTextCursor(last.previous()).currentTable();
        WriteChildren(document_.rootFrame()->begin(), 0,
                      marks == Marks::Every || (marks == Marks::Content && endsEmpty));
    }
    // Every field group this writer opened is closed before its output ends, so a nested writer
    // cannot leave the caller's groups unbalanced.
    CloseFields();
}

// Writes the blocks and frames of one frame at table depth depth. Tables go one level deeper;
// other frames are written inline at the same depth with a mark after their last block. lastMark
// says whether this frame's last paragraph ends with a mark.
void RtfBodyWriter::WriteChildren(QTextFrame::iterator it, int depth, bool lastMark) {
    bool first = true;
    bool sectionWritten = false;  // the paragraph before ended with the section break this one starts with
    bool continuing = false;      // the block before goes on in this one: the same paragraph
    int base = 0;                 // the font size the paragraph's runs are written against
    // The start of the next paragraph's fragments, found once for the
    // paragraph before and for the paragraph itself.
    std::optional<QTextBlock::iterator> nextBegin;
    for (; !it.atEnd(); ++it) {
        // The start found for this block while writing the one before. It is cleared at once, so
        // it cannot reach a block after a frame.
        const std::optional<QTextBlock::iterator> known = std::exchange(nextBegin, std::nullopt);
        if (QTextFrame* child = it.currentFrame()) {
            // A table or frame starts outside every field, and ends the run of paragraphs before
            // it.
            CloseFields();
            if (auto* table = qobject_cast<QTextTable*>(child))
                WriteTable(*table, depth + 1);
            else
                WriteChildren(child->begin(), depth, true);
            first = false;
            sectionWritten = false;
            continue;
        }
        const QTextBlock block = it.currentBlock();
        QTextFrame::iterator next = it;
        ++next;
        const bool last = next.atEnd();
        // Qt puts an empty paragraph before a table that starts a document
        // or a cell: it is not the document's.
        if (first && block.length() == 1 && !last &&
            (next.currentFrame() || std::exchange(skipFirstParagraph_, false))) {
            first = false;
            continue;
        }
        first = false;
        const bool goesOn =
            !last && !next.currentFrame() && ContinuationBlocks::Continues(next.currentBlock());
        // A paragraph ends with a mark unless the next block goes on in it, or it is the frame's
        // last and lastMark is false.
        const bool mark = !goesOn && (!last || lastMark);
        const QTextBlock::iterator begin = known ? *known : block.begin();
        // When the block before goes on in this one, only its runs are written, against the size
        // the paragraph started with. continuing then takes this block's own goesOn.
        if (std::exchange(continuing, goesOn))
            WriteRuns(block, begin, base, false, goesOn);
        else
            base = WriteBlock(block, begin, depth, sectionWritten, goesOn);
        // Looked up after the paragraph's own runs, which may add formats.
        if (!last && !next.currentFrame()) nextBegin = next.currentBlock().begin();
        // Only the first fragment matters: a section break is written before the next paragraph
        // starts.
        const RunFormat* nextFirstRun = nextBegin ? FirstRunAt(*nextBegin) : nullptr;
        // Section breaks are kept only outside tables (depth 0); inside a cell the next
        // paragraph's break is left to its runs.
        const bool sectionFollows =
            mark && depth == 0 && nextFirstRun && nextFirstRun->objectType == InlineObject::SectionBreak;
        if (sectionFollows) {
            // A break in an empty paragraph ends none: the paragraph is ended
            // first.
            if (block.length() == 1) {
                CloseFields();
                out_ << "\\par";
            }
            // The \sect ends this paragraph, so no \par follows. sectionWritten then tells
            // WriteRuns to skip that break in the next paragraph.
            WriteSectionBreak(nextBegin->fragment().charFormat(), *nextFirstRun);
        } else if (mark) {
            // Fields the next paragraph does not go on in end with this one,
            // before its mark: the next paragraph's words must not be theirs.
            if (next.atEnd() || next.currentFrame())
                CloseFields();
            else
                SyncFields(nextFirstRun ? nextFirstRun->fields : FieldChain());
            out_ << "\\par\n";
        }
        sectionWritten = sectionFollows;
    }
}

// An empty block has no fragment, so nullptr.
const RtfBodyWriter::RunFormat* RtfBodyWriter::FirstRunAt(const QTextBlock::iterator& begin) {
    if (begin.atEnd()) return nullptr;
    return &FormatAt(begin.fragment().charFormatIndex());
}

// Returns the paragraph's base size, which continued blocks write their runs against.
int RtfBodyWriter::WriteBlock(const QTextBlock& block, const QTextBlock::iterator& begin, int depth,
                              bool sectionWritten, bool goesOn) {
    const int base = WriteParagraphStart(block, depth);
    WriteRuns(block, begin, base, sectionWritten, goesOn);
    return base;
}

// Writes a paragraph's start: the label for readers without lists, then \pard\plain, the table
// depth, the old-style \pn group, the paragraph's words and its size. Everything from \pard on is
// stored in paragraphStart_, so CloseFields can repeat it after a field ends inside the paragraph.
// The \pntext label is before start and is never repeated.
int RtfBodyWriter::WriteParagraphStart(const QTextBlock& block, int depth) {
    const QTextList* list = block.textList();
    const ListLevel level = list ? ListLevel::Of(list->format()) : ListLevel();
    // A level with no number shows its text as a bullet does.
    const bool bullet = level.numberFormat == ListLevel::Bullet || level.numberFormat == ListLevel::NoNumber;
    if (list) {
        // The label, for readers that know no lists.
        out_ << "{\\pntext\\pard\\plain ";
        // A numbered item's label is the one Qt shows for it, such as "3."; a bullet's is the
        // level's own text.
        out_.Text(bullet ? level.text : list->itemText(block));
        out_ << "\\tab}";
    }
    const std::size_t start = out_.Size();
    out_ << "\\pard\\plain";
    WriteTableDepth(depth);
    depth_ = depth;
    const int depthOfLevel = list ? levelOf(*list) : 0;
    if (list) {
        // The list as readers before list tables knew lists.
        const QTextListFormat format = list->format();
        out_ << "{\\*\\pn";
        if (bullet) {
            out_ << "\\pnlvlblt";
        } else {
            // The top numbered level is the body level; deeper ones count from 2, so level index 2
            // writes \pnlvl3.
            if (depthOfLevel == 0)
                out_ << "\\pnlvlbody";
            else
                out_.Word("\\pnlvl", depthOfLevel + 1);
            out_ << NumberWord(level.numberFormat);
            out_.Word("\\pnstart", level.startAt);
        }
        out_ << "\\pnindent0{\\pntxtb ";
        out_.Text(bullet ? level.text : format.numberPrefix());
        out_ << '}';
        if (!bullet) {
            out_ << "{\\pntxta ";
            out_.Text(format.numberSuffix());
            out_ << '}';
        }
        out_ << '}';
    }
    WriteParagraphWords(block);
    // \plain resets the size to 24 half-points, so \fs is written only for another size: an
    // 11-point paragraph writes \fs22. Runs whose size equals this base then need no \fs of their
    // own.
    const int base = FormatAt(block.charFormatIndex()).halfPoints;
    if (base != kDefaultHalfPoints) out_.Word("\\fs", base);
    out_ << ' ';
    // The words since start are what a field's closing groups take with them.
    paragraphStart_ = out_.Since(start);
    return base;
}

// Writes the list and paragraph words of a block. The paragraph words are cached by block format
// index, and paragraphKnown_ marks computed entries, so a format whose words are empty is not
// computed again. Both vectors grow on demand to the largest index seen.
void RtfBodyWriter::WriteParagraphWords(const QTextBlock& block) {
    // The list before the paragraph's indents: they are the paragraph's own,
    // over the list's.
    if (const QTextList* list = block.textList()) {
        out_.Word("\\ls", tables_.ListNumber(list));
        out_.Word("\\ilvl", levelOf(*list));
    }
    const int index = block.blockFormatIndex();
    if (index >= static_cast<int>(paragraphWords_.size())) {
        paragraphWords_.resize(index + 1);
        paragraphKnown_.resize(index + 1);
    }
    if (!paragraphKnown_[index]) {
        paragraphWords_[index] = RtfFormatWords::Paragraph(block.blockFormat(), tables_);
        paragraphKnown_[index] = true;
    }
    out_ << paragraphWords_[index];
}

// Writes a block's fragments from it onward, at size base. A run group may stay open at the end of
// a block that goes on (goesOn); the next block's first fragment then continues that group if it
// has the same format, or closes it. sectionWritten skips a section break already written for this
// paragraph.
void RtfBodyWriter::WriteRuns(const QTextBlock& block, QTextBlock::iterator it, int base, bool sectionWritten,
                              bool goesOn) {
    // The fragments follow each other: their place in the document is
    // counted as they go (a fragment's own position is a walk of the
    // document's tree), and their text sliced from the document's.
    const qsizetype blockStart = block.position();
    qsizetype offset = blockStart;
    for (; !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int length = fragment.length();
        // This fragment's start is the offset before its length is added; the offset moves on to
        // the next fragment's start.
        const qsizetype start = std::exchange(offset, offset + length);
        const int index = fragment.charFormatIndex();
        const RunFormat& run = FormatAt(index);
        // A run the block before left open goes on here, or ends before
        // anything else.
        const int open = std::exchange(openRun_, -1);
        if (open >= 0 && open != index) out_ << '}';
        // A field that began in an earlier paragraph and ends here takes that
        // paragraph's properties with it: this paragraph's are given again.
        SyncFields(run.fields);
        // A run's size is written only where it differs from the paragraph's base.
        const bool sized = run.halfPoints != base;
        if (run.objectType != 0) {
            const QTextCharFormat format = fragment.charFormat();
            // An object fragment holds one character per object, and each is written on its own.
            for (int i = 0; i < length; ++i) {
                // Only the paragraph's own first character is the break that WriteChildren already
                // wrote with \sect.
                if (sectionWritten && i == 0 && start == blockStart &&
                    run.objectType == InlineObject::SectionBreak)
                    continue;
                WriteObject(format, run, sized, base);
            }
            continue;
        }
        const QStringView slice = QStringView(text_).sliced(start, length);
        // A run without properties of its own needs no group.
        const bool grouped = !run.font.isEmpty() || !run.words.isEmpty() || sized;
        // The same format as a group left open by the block before: the text joins that group
        // rather than opening another.
        if (grouped && open != index) OpenRun(run, sized);
        out_.Text(slice);
        if (!grouped) continue;
        auto following = it;
        // The last fragment of a block that goes on leaves its group open under its format index,
        // for the next block's first fragment.
        if (goesOn && (++following).atEnd())
            openRun_ = index;
        else
            out_ << '}';
    }
    // Closes a group the block before left open when this block has no fragment to close it and no
    // block follows in the same paragraph.
    if (!goesOn && std::exchange(openRun_, -1) >= 0) out_ << '}';
}

// Hidden text and section breaks write groups of their own. Every other object sits in a group
// with its run's formats, closed at the end.
void RtfBodyWriter::WriteObject(const QTextCharFormat& format, const RunFormat& run, bool sized, int base) {
    switch (run.objectType) {
        case InlineObject::HiddenText:
            // Hidden text writes its own formats, on the paragraph's.
            out_ << "{\\v ";
            // A nested writer in RunsOnly mode against base, so the hidden paragraphs stay in this
            // one and their sizes compare to its base.
            WriteContent(InlineObject::PayloadOf<HiddenTextObject>(format, run.objectType)->content,
                         Marks::RunsOnly, base);
            out_ << '}';
            return;
        case InlineObject::SectionBreak: WriteSectionBreak(format, run); return;
        default: break;
    }
    // Everything else stands in the text's own format.
    OpenRun(run, sized);
    switch (run.objectType) {
        case QTextFormat::ImageObject:
        case InlineObject::PicturePlaceholder: WritePicture(format); break;
        case InlineObject::BookmarkStart:
        case InlineObject::BookmarkEnd:
        case InlineObject::CommentStart:
        case InlineObject::CommentEnd: {
            static const char* const kWords[] = {"{\\*\\bkmkstart ", "{\\*\\bkmkend ", "{\\*\\atrfstart ",
                                                 "{\\*\\atrfend "};
            // Relies on BookmarkStart, BookmarkEnd, CommentStart and CommentEnd being consecutive
            // values in this order.
            out_ << kWords[run.objectType - InlineObject::BookmarkStart];
            out_.PlainText(InlineObject::PayloadOf<MarkObject>(format, run.objectType)->name);
            out_ << '}';
            break;
        }
        case InlineObject::PageBreak: out_ << "\\page "; break;
        case InlineObject::EmptyField:
            out_ << "{\\field{\\*\\fldinst ";
            out_.Text(InlineObject::PayloadOf<EmptyFieldObject>(format, run.objectType)->instruction);
            out_ << "}{\\fldrslt }}";
            break;
        case InlineObject::Note: {
            const NoteObject note = *InlineObject::PayloadOf<NoteObject>(format, run.objectType);
            // The automatic number mark comes before the note group. An endnote is a footnote
            // group with \ftnalt.
            if (note.autoNumber) out_ << "\\chftn";
            out_ << (note.endnote ? "{\\footnote\\ftnalt " : "{\\footnote ");
            // The note's text comes from its own RTF through a nested writer, with marks as in the
            // document's content.
            WriteContent(note.content, Marks::Content);
            out_ << '}';
            break;
        }
        case InlineObject::Comment: {
            const CommentObject comment = *InlineObject::PayloadOf<CommentObject>(format, run.objectType);
            out_ << "{\\*\\atnid ";
            out_.PlainText(comment.initials);
            out_ << "}{\\*\\atnauthor ";
            out_.PlainText(comment.author);
            // The mark that places the comment in the text, followed by the annotation group that
            // holds its reference, date and text.
            out_ << "}\\chatn{\\*\\annotation";
            if (!comment.reference.isEmpty()) {
                out_ << "{\\*\\atnref ";
                out_.PlainText(comment.reference);
                out_ << '}';
            }
            if (!comment.date.isEmpty()) {
                out_ << "{\\*\\atndate ";
                out_.PlainText(comment.date);
                out_ << '}';
            }
            WriteContent(comment.content, Marks::Content);
            out_ << '}';
            break;
        }
        case InlineObject::AutoText:
            out_ << AutoTextWord(InlineObject::PayloadOf<AutoTextObject>(format, run.objectType)->kind);
            break;
        default: break;
    }
    out_ << '}';
}

// Writes a section break in a group of its own, outside every field, and then the page setup of
// the section that follows.
void RtfBodyWriter::WriteSectionBreak(const QTextCharFormat& format, const RunFormat& run) {
    // The break in its own format; the section's words are not a run's.
    CloseFields();
    out_ << "{\\plain";
    // After \plain the size is compared to the reset size, not to the paragraph's base.
    WriteRunWords(run, run.halfPoints != kDefaultHalfPoints);
    out_ << "\\sect}";
    WritePageSetup(InlineObject::PayloadOf<SectionBreakObject>(format, InlineObject::SectionBreak)->next,
                   tables_, out_);
}

void RtfBodyWriter::OpenRun(const RunFormat& run, bool sized) {
    out_ << '{';
    WriteRunWords(run, sized);
}

// Writes the font, the size when sized is true, and the other character words of a run.
void RtfBodyWriter::WriteRunWords(const RunFormat& run, bool sized) {
    out_ << run.font;
    if (sized) out_.Word("\\fs", run.halfPoints);
    out_ << run.words;
    // The space ends the last word; without a word it would be text.
    if (sized || !run.font.isEmpty() || !run.words.isEmpty()) out_ << ' ';
}

// Writes a picture group. The bytes come from the format's EmbeddedPicture. Failing that, the
// document's image resource for the format's name is encoded as PNG, with its pixel size as the
// source size and the format's positive width and height as the goal size in twips.
void RtfBodyWriter::WritePicture(const QTextCharFormat& format) {
    std::optional<EmbeddedPicture> picture = PictureFormat::Of(format);
    if (!picture) {
        // An image the document holds without bytes of ours: as PNG.
        const QImage image =
            document_.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()))
                .value<QImage>();
        // No resource either: nothing is written inside the run's group.
        if (image.isNull()) return;
        picture.emplace();
        QBuffer buffer(&picture->data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        picture->sourceWidth = image.width();
        picture->sourceHeight = image.height();
        const QTextImageFormat imageFormat = format.toImageFormat();
        if (imageFormat.width() > 0) picture->goalWidth = DocumentUnits::ToTwips(imageFormat.width());
        if (imageFormat.height() > 0) picture->goalHeight = DocumentUnits::ToTwips(imageFormat.height());
    }
    out_ << "{\\pict";
    switch (picture->kind) {
        case EmbeddedPicture::Kind::Png: out_ << "\\pngblip"; break;
        case EmbeddedPicture::Kind::Jpeg: out_ << "\\jpegblip"; break;
        case EmbeddedPicture::Kind::Emf: out_ << "\\emfblip"; break;
        // A Windows metafile carries its mapping mode as the word's number.
        case EmbeddedPicture::Kind::Wmf: out_.Word("\\wmetafile", picture->metafileMapping); break;
        case EmbeddedPicture::Kind::Dib: out_ << "\\dibitmap0"; break;
        case EmbeddedPicture::Kind::DeviceBitmap: out_ << "\\wbitmap0"; break;
        case EmbeddedPicture::Kind::MacPict: out_ << "\\macpict"; break;
        case EmbeddedPicture::Kind::Os2Metafile: out_ << "\\pmmetafile0"; break;
    }
    // Writes a word only when its value differs from the one a reader assumes without it: 0 for
    // sizes and crops, 100 for scales.
    auto optional = [this](const char* word, int value, int unless) {
        if (value != unless) out_.Word(word, value);
    };
    optional("\\picw", picture->sourceWidth, 0);
    optional("\\pich", picture->sourceHeight, 0);
    optional("\\picwgoal", picture->goalWidth, 0);
    optional("\\pichgoal", picture->goalHeight, 0);
    optional("\\picscalex", picture->scaleX, 100);
    optional("\\picscaley", picture->scaleY, 100);
    optional("\\piccropl", picture->cropLeft, 0);
    optional("\\piccropr", picture->cropRight, 0);
    optional("\\piccropt", picture->cropTop, 0);
    optional("\\piccropb", picture->cropBottom, 0);
    // A device bitmap's bytes can be read only with its pixel depth, planes and row width.
    if (picture->kind == EmbeddedPicture::Kind::DeviceBitmap) {
        out_.Word("\\wbmbitspixel", picture->bitsPerPixel);
        out_.Word("\\wbmplanes", picture->planes);
        out_.Word("\\wbmwidthbytes", picture->bytesPerRow);
    }
    out_.HexData(picture->data);
    out_ << '}';
}

// A fresh writer on the document that tables_.Content makes of rtf, sharing the tables and output.
// Its fields, cached formats and open run are its own, and it gets this paragraph's table depth.
void RtfBodyWriter::WriteContent(const QByteArray& rtf, Marks marks, int runsBase) {
    RtfBodyWriter(tables_.Content(rtf), tables_, out_).Write(marks, runsBase, depth_);
}

// Depth 1 writes \intbl alone; depth 2 writes \intbl\itap2.
void RtfBodyWriter::WriteTableDepth(int depth) {
    if (depth > 0) out_ << "\\intbl";
    if (depth > 1) out_.Word("\\itap", depth);
}

// Writes a table at nesting depth depth, one row at a time. Top-level rows are defined before
// their cells; nested rows after them, in \nesttableprops. A cell spanning several columns is
// written once, and the loop skips the columns it covers.
void RtfBodyWriter::WriteTable(const QTextTable& table, int depth) {
    CloseFields();
    const std::vector<int> edges = columnEdges(table);
    for (int row = 0; row < table.rows(); ++row) {
        if (depth == 1) WriteRowDefinition(table, row, edges);
        for (int column = 0; column < table.columns();) {
            const QTextTableCell cell = table.cellAt(row, column);
            // Only the row where a cell starts holds its text. In later rows of a vertical merge,
            // the cell is an empty paragraph at the table's depth.
            if (cell.row() == row) {
                WriteChildren(cell.begin(), depth, false);
            } else {
                // The part of a cell above that reaches into this row.
                out_ << "\\pard\\plain";
                WriteTableDepth(depth);
                out_ << ' ';
            }
            // Fields may not reach past the cell's end.
            CloseFields();
            out_ << (depth == 1 ? "\\cell\n" : "\\nestcell\n");
            // Moves past the whole span: a cell at column 1 spanning 3 moves on to column 4. The
            // max with column + 1 makes every step move forward.
            column = std::max(column + 1, cell.column() + std::max(cell.columnSpan(), 1));
        }
        if (depth == 1) {
            out_ << "\\row\n";
        } else {
            // A nested row is defined after its cells, with a paragraph for
            // readers that know no nested tables.
            out_ << "{\\*\\nesttableprops";
            WriteRowDefinition(table, row, edges);
            out_ << "\\nestrow}{\\nonesttables\\par}\n";
        }
    }
}

// Writes \trowd and the row's words, then each cell's merge, alignment, border and shading words
// and its right edge.
void RtfBodyWriter::WriteRowDefinition(const QTextTable& table, int row, const std::vector<int>& edges) {
    const QTextTableFormat format = table.format();
    // The row's space beside the text and its height are on the cells that
    // start in it: a cell merged down from a row above has that row's.
    QTextTableCell owner = table.cellAt(row, 0);
    // The first cell that starts in this row. If every cell comes from a row above, the cell at
    // column 0 is used.
    for (int column = 1; column < table.columns() && owner.row() != row; ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        if (cell.row() == row) owner = cell;
    }
    const QTextTableCellFormat first = owner.format().toTableCellFormat();
    out_ << "\\trowd";
    if (first.hasProperty(QTextFormat::TableCellLeftPadding))
        out_.Word("\\trgaph", DocumentUnits::ToTwips(first.leftPadding()));
    if (format.leftMargin() != 0) out_.Word("\\trleft", DocumentUnits::ToTwips(format.leftMargin()));
    if (format.alignment() & Qt::AlignHCenter) out_ << "\\trqc";
    if (format.alignment() & Qt::AlignRight) out_ << "\\trqr";
    if (row < format.headerRowCount()) out_ << "\\trhdr";
    if (first.hasProperty(TextProperty::RowHeight))
        out_.Word("\\trrh", first.intProperty(TextProperty::RowHeight));
    for (int column = 0; column < table.columns();) {
        const QTextTableCell cell = table.cellAt(row, column);
        const int span = std::max(cell.columnSpan(), 1);
        const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
        // A vertical merge writes \clvmgf in the row it starts in and \clvmrg in each row it
        // reaches into.
        if (cell.rowSpan() > 1) out_ << (cell.row() == row ? "\\clvmgf" : "\\clvmrg");
        if (cellFormat.verticalAlignment() == QTextCharFormat::AlignMiddle) out_ << "\\clvertalc";
        if (cellFormat.verticalAlignment() == QTextCharFormat::AlignBottom) out_ << "\\clvertalb";
        struct Side {
            const char* word;
            int width, style, brush;
        };
        static const Side kSides[] = {
            {"\\clbrdrt", QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle,
             QTextFormat::TableCellTopBorderBrush},
            {"\\clbrdrl", QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle,
             QTextFormat::TableCellLeftBorderBrush},
            {"\\clbrdrb", QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
             QTextFormat::TableCellBottomBorderBrush},
            {"\\clbrdrr", QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
             QTextFormat::TableCellRightBorderBrush},
        };
        for (const Side& side : kSides) {
            // A side gets words only if the cell sets its width or its style.
            if (!cellFormat.hasProperty(side.width) && !cellFormat.hasProperty(side.style)) continue;
            const auto style = static_cast<QTextFrameFormat::BorderStyle>(cellFormat.intProperty(side.style));
            out_ << side.word << BorderStyleWord(style);
            out_.Word("\\brdrw",
                      std::clamp(DocumentUnits::ToTwips(cellFormat.doubleProperty(side.width)), 0, 255));
            if (cellFormat.hasProperty(side.brush))
                out_.Word("\\brdrcf", tables_.ColorIndex(cellFormat.brushProperty(side.brush).color().rgb()));
        }
        if (cellFormat.hasProperty(QTextFormat::BackgroundBrush))
            out_.Word("\\clcbpat", tables_.ColorIndex(cellFormat.background().color().rgb()));
        // The right edge of the last column the cell spans: a cell at column 0 spanning 2 ends at
        // edges[1]. The index is held to the last edge.
        out_.Word("\\cellx", edges[std::min<std::size_t>(column + span - 1, edges.size() - 1)]);
        column = std::max(column + 1, cell.column() + span);
    }
    out_ << '\n';
}

// Makes the open fields equal to fields. The longest common prefix stays open, everything after it
// in openFields_ is closed, and the rest of fields is opened. Example: open A, B and wanted A, C
// close B and open C. Each field is left open inside its result group.
void RtfBodyWriter::SyncFields(const FieldChain& fields) {
    qsizetype common = 0;
    while (common < openFields_.size() && common < fields.size() && openFields_[common] == fields[common])
        ++common;
    CloseFields(common);
    for (qsizetype i = common; i < fields.size(); ++i) {
        out_ << "{\\field{\\*\\fldinst ";
        out_.Text(fields[i].instruction);
        out_ << "}{\\fldrslt ";
        openFields_.append(fields[i]);
    }
}

void RtfBodyWriter::CloseFields(qsizetype keep) {
    // Nothing to close means no paragraph words are repeated.
    if (openFields_.size() <= keep) return;
    while (openFields_.size() > keep) {
        // Closes the result group and the field group.
        out_ << "}}";
        openFields_.removeLast();
    }
    // The paragraph's properties went with the fields' groups: they are
    // given again, outside every field still to open.
    out_ << paragraphStart_;
}

// Returns the cached words, size, object type and fields of a character format index, computing
// them on first use. The reference points into formats_, so it holds only until a call with a
// larger index grows the cache.
const RtfBodyWriter::RunFormat& RtfBodyWriter::FormatAt(int index) {
    if (index >= static_cast<int>(formats_.size())) {
        formats_.resize(index + 1);
        formatKnown_.resize(index + 1);
    }
    RunFormat& run = formats_[index];
    if (!formatKnown_[index]) {
        // value() gives an empty format for an index outside the document's list.
        const QTextCharFormat format = documentFormats_.value(index).toCharFormat();
        run.font = RtfFormatWords::Font(format, tables_);
        run.words = RtfFormatWords::Character(format, tables_);
        run.halfPoints = HalfPointsOf(format);
        const int type = format.objectType();
        // Only images and the program's inline objects count as objects; any other object type is
        // written as text.
        run.objectType = type == QTextFormat::ImageObject || InlineObject::IsInlineObject(type) ? type : 0;
        if (format.hasProperty(TextProperty::Fields)) {
            run.fields = Fields::Of(format);
        } else if (format.isAnchor() && !format.anchorHref().isEmpty()) {
            // A link of another origin becomes a link field.
            const QString href = format.anchorHref();
            run.fields = {
                FieldRef{static_cast<int>(qHash(href)), QStringLiteral("HYPERLINK \"%1\"").arg(href)}};
        }
        formatKnown_[index] = true;
    }
    return run;
}

// The size in half-points, from the format's own point size or else the document's default font. A
// 10.5-point size gives 21, and std::lround rounds 11.25 points (22.5) up to 23. A size of zero or
// less, as a pixel-sized default font reports, gives 24.
int RtfBodyWriter::HalfPointsOf(const QTextCharFormat& format) const {
    const double points =
        format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : defaultFont_.pointSizeF();
    return points > 0 ? static_cast<int>(std::lround(points * 2)) : kDefaultHalfPoints;
}

void RtfBodyWriter::WritePageSetup(const PageSetup& page, RtfWriterTables& tables, RtfOutput& out) {
    // \sectd resets the section's words to their defaults, which is why a new-page start needs no
    // word.
    out << "\\sectd";
    switch (page.start) {
        case PageSetup::Start::Continuous: out << "\\sbknone"; break;
        case PageSetup::Start::NewColumn: out << "\\sbkcol"; break;
        case PageSetup::Start::EvenPage: out << "\\sbkeven"; break;
        case PageSetup::Start::OddPage: out << "\\sbkodd"; break;
        case PageSetup::Start::NewPage: break;
    }
    out.Word("\\pgwsxn", page.paperWidth);
    out.Word("\\pghsxn", page.paperHeight);
    out.Word("\\marglsxn", page.marginLeft);
    out.Word("\\margrsxn", page.marginRight);
    out.Word("\\margtsxn", page.marginTop);
    out.Word("\\margbsxn", page.marginBottom);
    if (page.gutter != 0) out.Word("\\guttersxn", page.gutter);
    if (page.landscape) out << "\\lndscpsxn";
    out.Word("\\headery", page.headerDistance);
    out.Word("\\footery", page.footerDistance);
    if (page.titlePage) out << "\\titlepg";
    out << '\n';
    // Each header or footer is written from its own RTF by a fresh writer, inside the group
    // HeaderWord opens.
    for (auto it = page.headers.cbegin(); it != page.headers.cend(); ++it) {
        out << HeaderWord(it.key());
        RtfBodyWriter(tables.Content(it.value()), tables, out).Write(Marks::Content);
        out << "}\n";
    }
}
