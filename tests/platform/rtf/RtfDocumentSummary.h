/*
 * Renders a QTextDocument as lines of text so that tests can compare two documents by what they
 * hold. Of writes an optional document line, then Frame walks the root frame: tables go to Table
 * and CellProperties, nested frames recurse with deeper indent, and each block becomes Alignment
 * plus BlockProperties, a '|', and Runs. Runs asks Properties for each fragment's character
 * properties and Object for object characters, and Object calls OfContent to summarise RTF held
 * inside notes, comments, hidden text and section headers. Each instance holds a detail level and
 * the list numbering, so every public call builds a fresh one.
 */
#pragma once

#include "platform/rtf/DocumentProperties.h"
#include "platform/rtf/FieldChain.h"
#include "platform/rtf/InlineObjects.h"
#include "platform/rtf/ListLevel.h"
#include "platform/rtf/PictureFormat.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/TextProperty.h"
#include "platform/rtf/UnderlineKind.h"

#include <QCryptographicHash>
#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <cmath>

// A text rendering of what a document holds: each paragraph with its
// alignment and other properties ("center li720|..."), each run of text with
// its character properties ("[b i]text"), adjacent runs of equal properties
// joined, tables cell by cell, inline objects with what they hold, and the
// document's own properties; lines separated by newlines. Two documents that
// hold the same have equal summaries, whatever fragments Qt split them into.
class RtfDocumentSummary {
public:
    static QString Of(const QTextDocument& document) {
        QStringList lines;
        // An empty properties string leaves out the whole "document" line, so a document with no
        // page setup, info, default tab or facing flag starts straight with its first paragraph.
        const QString properties = Properties(DocumentProperties::Of(document));
        if (!properties.isEmpty()) lines << QStringLiteral("document ") + properties;
        // A new instance per call makes list numbers start at 1 for each summary, so equal
        // documents get equal numbers.
        RtfDocumentSummary summary(Detail::Full);
        summary.Frame(document.rootFrame()->begin(), QString(), lines);
        return lines.join(QLatin1Char('\n'));
    }

    // Paragraphs without alignment and runs with only bold, italic, underline
    // and strike-out: what documents from different producers share.
    static QString Styles(const QTextDocument& document) {
        QStringList lines;
        RtfDocumentSummary summary(Detail::Styles);
        // QTextDocument's block iteration also visits blocks inside table cells and frames, so
        // these come out as plain lines with no table or cell lines and no indent.
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            lines << summary.Runs(block);
        return lines.join(QLatin1Char('\n'));
    }

    // The text, paragraphs joined by '\n' and every other character as it is
    // (toPlainText turns line separators and no-break spaces into plain ones).
    static QString Text(const QTextDocument& document) {
        QStringList blocks;
        // block.text() keeps line separators and no-break spaces as their own characters, which is
        // the reason for not calling toPlainText.
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            blocks << block.text();
        return blocks.join(QLatin1Char('\n'));
    }

    // The summary of content kept as RTF (a note's text), on one line.
    static QString OfContent(const QByteArray& rtf) {
        // The RTF is read into a throwaway document with RtfReader::Insert at a cursor at its
        // start.
        QTextDocument document;
        QTextCursor cursor(&document);
        RtfReader::Insert(cursor, rtf);
        // Newlines become " / " so a nested summary fits in one line of the outer one; two plain
        // paragraphs "a" and "b" read "left|[]a / left|[]b".
        return Of(document).replace(QLatin1Char('\n'), QLatin1String(" / "));
    }

private:
    enum class Detail { Full, Styles };
    // The effective point size is compared with this, not with the document's default font, so a
    // run at 12 points names no size.
    static constexpr double kRtfDefaultPoints = 12;

    explicit RtfDocumentSummary(Detail detail) : detail_(detail) {}

    // Visits one frame's children in order; the recursion gives each nested frame two more spaces
    // of indent than its "frame" line.
    void Frame(QTextFrame::iterator it, const QString& indent, QStringList& lines) {
        for (; !it.atEnd(); ++it) {
            // QTextTable is itself a frame, so it has to be tested before the generic frame case
            // or tables would print as "frame".
            if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame())) {
                Table(*table, indent, lines);
            } else if (it.currentFrame()) {
                lines << indent + QStringLiteral("frame");
                Frame(it.currentFrame()->begin(), indent + QStringLiteral("  "), lines);
            } else {
                const QTextBlock block = it.currentBlock();
                // A block's line reads, for example, "center li720|[b]bold[] and plain": paragraph
                // properties before the '|', runs after.
                lines << indent + Alignment(block.blockFormat()) + BlockProperties(block) + QLatin1Char('|') +
                             Runs(block);
            }
        }
    }

    void Table(const QTextTable& table, const QString& indent, QStringList& lines) {
        const QTextTableFormat format = table.format();
        QString line = indent + QStringLiteral("table %1x%2").arg(table.rows()).arg(table.columns());
        if (format.headerRowCount() > 0) line += QStringLiteral(" header%1").arg(format.headerRowCount());
        // When both horizontal flags are set, center wins over right; left and justify add
        // nothing.
        if (format.alignment() & (Qt::AlignHCenter | Qt::AlignRight))
            line +=
                format.alignment() & Qt::AlignHCenter ? QStringLiteral(" center") : QStringLiteral(" right");
        QStringList widths;
        for (const QTextLength& width : format.columnWidthConstraints())
            widths << QString::number(std::lround(width.rawValue() * 15));
        if (!widths.isEmpty()) line += QStringLiteral(" widths ") + widths.join(QLatin1Char(','));
        lines << line;
        for (int row = 0; row < table.rows(); ++row) {
            for (int column = 0; column < table.columns(); ++column) {
                const QTextTableCell cell = table.cellAt(row, column);
                // cellAt returns the spanning cell for every position it covers, so only the
                // position of its first row and column prints it; a 2x2 merged cell appears once.
                if (cell.row() != row || cell.column() != column) continue;
                lines << indent + QStringLiteral("  cell %1,%2").arg(row).arg(column) + CellProperties(cell);
                // Cell contents sit four spaces deeper than the table line, two deeper than the
                // "cell" line.
                Frame(cell.begin(), indent + QStringLiteral("    "), lines);
            }
        }
    }

    static QString CellProperties(const QTextTableCell& cell) {
        const QTextTableCellFormat format = cell.format().toTableCellFormat();
        QString text;
        // Spans are printed only when larger than one, so ordinary cells carry no span text.
        if (cell.rowSpan() > 1 || cell.columnSpan() > 1)
            text += QStringLiteral(" span%1x%2").arg(cell.rowSpan()).arg(cell.columnSpan());
        if (format.hasProperty(QTextFormat::BackgroundBrush))
            text += QStringLiteral(" bg") + format.background().color().name();
        if (format.verticalAlignment() == QTextCharFormat::AlignMiddle) text += QStringLiteral(" middle");
        if (format.verticalAlignment() == QTextCharFormat::AlignBottom) text += QStringLiteral(" bottom");
        // The loop reads each side's style at property + 4 and brush at property + 8, which
        // follows Qt's layout of the TableCell border properties: four widths, then four styles,
        // then four brushes.
        static const std::pair<int, const char*> kSides[] = {{QTextFormat::TableCellTopBorder, "top"},
                                                             {QTextFormat::TableCellLeftBorder, "left"},
                                                             {QTextFormat::TableCellBottomBorder, "bottom"},
                                                             {QTextFormat::TableCellRightBorder, "right"}};
        for (const auto& [property, name] : kSides) {
            if (!format.hasProperty(property)) continue;
            // A top border of width 1, style 3 and black brush reads " top:15:3:#000000"; the
            // width goes through the same ×15 as Twips.
            text += QStringLiteral(" %1:%2:%3:%4")
                        .arg(QLatin1String(name))
                        .arg(std::lround(format.doubleProperty(property) * 15))
                        .arg(format.intProperty(property + 4))
                        .arg(format.brushProperty(property + 8).color().name());
        }
        // Only the left padding is printed, and only when the format sets it.
        if (format.hasProperty(QTextFormat::TableCellLeftPadding))
            text += QStringLiteral(" pad%1").arg(std::lround(format.leftPadding() * 15));
        // RowHeight is a custom int property, printed as stored without conversion.
        if (format.hasProperty(TextProperty::RowHeight))
            text += QStringLiteral(" height%1").arg(format.intProperty(TextProperty::RowHeight));
        return text;
    }

    static QString Alignment(const QTextBlockFormat& format) {
        // Vertical bits and AlignAbsolute are masked off, so AlignRight|AlignAbsolute still reads
        // "right", while AlignLeft, AlignLeading or no alignment all fall to "left".
        switch (format.alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute) {
            case Qt::AlignRight: return QStringLiteral("right");
            case Qt::AlignHCenter: return QStringLiteral("center");
            case Qt::AlignJustify: return QStringLiteral("justify");
            default: return QStringLiteral("left");
        }
    }

    // Lengths in twips, as RTF gives them.
    static QString Twips(double units) { return QString::number(std::lround(units * 15)); }

    // The properties come in a fixed order so that equal blocks give equal strings; the result is
    // empty or starts with a space so it can follow the alignment word directly.
    QString BlockProperties(const QTextBlock& block) {
        const QTextBlockFormat format = block.blockFormat();
        QStringList properties;
        // A length is skipped when it is absent or zero, so an explicit 0 reads the same as none.
        auto length = [&](const char* name, int property) {
            if (format.hasProperty(property) && format.doubleProperty(property) != 0)
                properties << QLatin1String(name) + Twips(format.doubleProperty(property));
        };
        length("li", QTextFormat::BlockLeftMargin);
        length("fi", QTextFormat::TextIndent);
        length("ri", QTextFormat::BlockRightMargin);
        length("sb", QTextFormat::BlockTopMargin);
        length("sa", QTextFormat::BlockBottomMargin);
        // The list indents are custom int properties and are printed raw, not through Twips.
        if (format.hasProperty(TextProperty::ListLeftIndent))
            properties << QStringLiteral("listli") +
                              QString::number(format.intProperty(TextProperty::ListLeftIndent));
        if (format.hasProperty(TextProperty::ListFirstLineIndent))
            properties << QStringLiteral("listfi") +
                              QString::number(format.intProperty(TextProperty::ListFirstLineIndent));
        // Prints the line height type's number and the height with two decimals, for example
        // "line1:150.00" for proportional 150.
        if (format.lineHeightType() != QTextBlockFormat::SingleHeight)
            properties << QStringLiteral("line%1:%2")
                              .arg(format.lineHeightType())
                              .arg(format.lineHeight(), 0, 'f', 2);
        // The leader string holds one character per tab by index; a shorter string or a null
        // character leaves that tab without a leader, so a left tab at 48 with leader '.' reads
        // "tab720:0.".
        const QString leaders = format.stringProperty(TextProperty::TabLeaders);
        const QList<QTextOption::Tab> tabs = format.tabPositions();
        for (qsizetype i = 0; i < tabs.size(); ++i) {
            QString tab = QStringLiteral("tab%1:%2").arg(Twips(tabs[i].position)).arg(tabs[i].type);
            if (i < leaders.size() && !leaders[i].isNull()) tab += leaders[i];
            properties << tab;
        }
        if (format.nonBreakableLines()) properties << QStringLiteral("keep");
        if (format.boolProperty(TextProperty::KeepWithNext)) properties << QStringLiteral("keepn");
        if (format.headingLevel() > 0) properties << QStringLiteral("heading%1").arg(format.headingLevel());
        if (format.layoutDirection() == Qt::RightToLeft) properties << QStringLiteral("rtl");
        if (format.hasProperty(QTextFormat::BackgroundBrush))
            properties << QStringLiteral("bg") + format.background().color().name();
        if (const QTextList* list = block.textList()) {
            const QTextListFormat listFormat = list->format();
            const ListLevel level = ListLevel::Of(listFormat);
            QString text = level.text;
            // Level numbers in the level text are stored as characters whose code is below
            // kLevels; they are shown as digits, so code 1 prints as '1'.
            for (QChar& c : text) {
                if (c.unicode() < ListLevel::kLevels) c = QChar(u'0' + c.unicode());
            }
            const QString look = QStringLiteral("%1:%2:nfc%3:'%4':start%5:%6,%7")
                                     .arg(listFormat.style())
                                     .arg(listFormat.indent())
                                     .arg(level.numberFormat)
                                     .arg(text)
                                     .arg(level.startAt)
                                     .arg(level.leftIndent)
                                     .arg(level.firstLineIndent);
            // Bullets show no numbers: lists of the same bullets are one list
            // to the eye, however many Qt keeps.
            const bool bullets =
                level.numberFormat == ListLevel::Bullet || level.numberFormat == ListLevel::NoNumber;
            // Numbered lists are keyed by their QTextList object, so two Qt lists get two numbers
            // even if they look alike; bullet lists are keyed by their look, so identical ones
            // share a number.
            const QString key = bullets ? look : QString::number(reinterpret_cast<quintptr>(list));
            // A key gets the next number on its first appearance: the first list seen is 1, the
            // second new key 2.
            if (!lists_.contains(key)) lists_.insert(key, static_cast<int>(lists_.size()) + 1);
            properties << QStringLiteral("list%1:").arg(lists_.value(key)) + look;
        }
        return properties.isEmpty() ? QString() : QLatin1Char(' ') + properties.join(QLatin1Char(' '));
    }

    // A "[...]" opens the first run and every change of printed properties, so fragments Qt split
    // apart but that print the same properties join into one run; an empty block yields an empty
    // string.
    QString Runs(const QTextBlock& block) {
        QString paragraph;
        QString lastProperties;
        bool firstRun = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const QString properties = Properties(*block.document(), format);
            if (firstRun || properties != lastProperties)
                paragraph += QLatin1Char('[') + properties + QLatin1Char(']');
            lastProperties = properties;
            firstRun = false;
            // Plain fragments add their text; a fragment of object characters adds Object's
            // description once for each character.
            if (format.objectType() == QTextFormat::NoObject) {
                paragraph += fragment.text();
                continue;
            }
            const QString object = Object(format);
            for (int i = 0; i < fragment.length(); ++i)
                paragraph += object;
        }
        return paragraph;
    }

    // The properties that differ from the document's defaults, so that plain
    // text reads "[]text" and bold Arial 16 point "[Arial 16pt b]text". Sizes
    // are those text shows: 12 points, RTF's size of text without one, is
    // not named.
    QString Properties(const QTextDocument& document, const QTextCharFormat& format) const {
        // Family and size are compared with the document's default font, so text in that family
        // shows no family name.
        const QFont& defaults = document.defaultFont();
        QStringList properties;
        const bool full = detail_ == Detail::Full;
        if (full) {
            const QStringList families = format.fontFamilies().toStringList();
            if (!families.isEmpty() && families.first() != defaults.family()) properties << families.first();
            // Without a size of its own a run takes the default font's size, so a document whose
            // default is 10 points shows "10pt" on unsized text.
            const double size = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                                               : defaults.pointSizeF();
            if (size != kRtfDefaultPoints) properties << QString::number(size) + QStringLiteral("pt");
        }
        // Any weight from DemiBold up counts as bold, so semi-bold text prints "b".
        if (format.fontWeight() >= QFont::DemiBold) properties << QStringLiteral("b");
        if (format.fontItalic()) properties << QStringLiteral("i");
        if (const UnderlineKind kind = Underline::Of(format); kind != UnderlineKind::None) {
            // The table is indexed by the UnderlineKind value, with the empty entry at None's
            // place, so its order has to follow that enum's.
            static const char* const kKinds[] = {"",
                                                 "u",
                                                 "udouble",
                                                 "uwords",
                                                 "udotted",
                                                 "udash",
                                                 "ulongdash",
                                                 "udashdot",
                                                 "udashdotdot",
                                                 "uwave",
                                                 "udoublewave",
                                                 "uheavywave",
                                                 "uthick",
                                                 "uthickdotted",
                                                 "uthickdash",
                                                 "uthicklongdash",
                                                 "uthickdashdot",
                                                 "uthickdashdotdot"};
            // In the Styles detail every underline kind prints as plain "u".
            properties << QLatin1String(full ? kKinds[static_cast<int>(kind)] : "u");
        }
        if (format.fontStrikeOut())
            properties << (full && format.boolProperty(TextProperty::DoubleStrikeOut) ? QStringLiteral("ss")
                                                                                      : QStringLiteral("s"));
        // The Styles detail ends here with bold, italic, underline and strike-out only.
        if (!full) return properties.join(QLatin1Char(' '));
        if (format.fontCapitalization() == QFont::AllUppercase) properties << QStringLiteral("caps");
        if (format.fontCapitalization() == QFont::SmallCaps) properties << QStringLiteral("scaps");
        if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            properties << QStringLiteral("super");
        if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
            properties << QStringLiteral("sub");
        // The baseline offset prints with one decimal and only when non-zero.
        if (format.hasProperty(QTextFormat::TextBaselineOffset) && format.baselineOffset() != 0)
            properties << QStringLiteral("offset%1").arg(format.baselineOffset(), 0, 'f', 1);
        if (format.hasProperty(QTextFormat::FontLetterSpacing) && format.fontLetterSpacing() != 0)
            properties << QStringLiteral("spacing") + Twips(format.fontLetterSpacing());
        if (format.hasProperty(QTextFormat::FontStretch) && format.fontStretch() != 100)
            properties << QStringLiteral("stretch%1").arg(format.fontStretch());
        if (format.hasProperty(QTextFormat::ForegroundBrush))
            properties << QStringLiteral("fg") + format.foreground().color().name();
        if (format.hasProperty(QTextFormat::BackgroundBrush))
            properties << QStringLiteral("bg") + format.background().color().name();
        // Each field in the format's field chain adds its trimmed instruction in chain order.
        for (const FieldRef& field : Fields::Of(format))
            properties << QStringLiteral("field(%1)").arg(field.instruction.trimmed());
        if (format.isAnchor()) properties << QStringLiteral("href=") + format.anchorHref();
        return properties.join(QLatin1Char(' '));
    }

    // Tries the payload kinds in a fixed order and returns the first that matches: picture, note,
    // comment, hidden text, section break, auto text, empty field, marks, page break, and finally
    // the bare object type.
    static QString Object(const QTextCharFormat& format) {
        const int type = format.objectType();
        // Any format with picture data prints here, as "picture" for image objects and
        // "placeholder" for other types; the first eight hex digits of the SHA-1 of the bytes tell
        // pictures apart without printing them.
        if (const std::optional<EmbeddedPicture> picture = PictureFormat::Of(format)) {
            return QStringLiteral("{%1 kind%2 %3x%4 goal%5x%6 scale%7,%8 bytes%9 %10}")
                .arg(type == QTextFormat::ImageObject ? QStringLiteral("picture")
                                                      : QStringLiteral("placeholder"))
                .arg(int(picture->kind))
                .arg(picture->sourceWidth)
                .arg(picture->sourceHeight)
                .arg(picture->goalWidth)
                .arg(picture->goalHeight)
                .arg(picture->scaleX)
                .arg(picture->scaleY)
                .arg(picture->data.size())
                .arg(QString::fromLatin1(
                    QCryptographicHash::hash(picture->data, QCryptographicHash::Sha1).toHex().left(8)));
        }
        // Note, comment and hidden-text contents are RTF, summarised on one line through
        // OfContent.
        if (auto note = InlineObject::PayloadOf<NoteObject>(format, InlineObject::Note))
            return QStringLiteral("{%1%2: %3}")
                .arg(note->endnote ? QStringLiteral("endnote") : QStringLiteral("footnote"))
                .arg(note->autoNumber ? QString() : QStringLiteral(" marked"))
                .arg(OfContent(note->content));
        if (auto comment = InlineObject::PayloadOf<CommentObject>(format, InlineObject::Comment))
            return QStringLiteral("{comment %1 %2 ref'%3' date'%4': %5}")
                .arg(comment->initials, comment->author, comment->reference, comment->date)
                .arg(OfContent(comment->content));
        if (auto hidden = InlineObject::PayloadOf<HiddenTextObject>(format, InlineObject::HiddenText))
            return QStringLiteral("{hidden: %1}").arg(OfContent(hidden->content));
        if (auto section = InlineObject::PayloadOf<SectionBreakObject>(format, InlineObject::SectionBreak))
            return QStringLiteral("{section %1}").arg(Page(section->next));
        if (auto text = InlineObject::PayloadOf<AutoTextObject>(format, InlineObject::AutoText))
            return QStringLiteral("{auto%1}").arg(int(text->kind));
        if (auto field = InlineObject::PayloadOf<EmptyFieldObject>(format, InlineObject::EmptyField))
            return QStringLiteral("{empty field %1}").arg(field->instruction.trimmed());
        static const std::pair<int, const char*> kMarks[] = {{InlineObject::BookmarkStart, "bookmark"},
                                                             {InlineObject::BookmarkEnd, "/bookmark"},
                                                             {InlineObject::CommentStart, "range"},
                                                             {InlineObject::CommentEnd, "/range"}};
        // The four mark types share one payload type, so the mark's type picks its name from the
        // table.
        for (const auto& [markType, name] : kMarks) {
            if (auto mark = InlineObject::PayloadOf<MarkObject>(format, markType))
                return QStringLiteral("{%1 %2}").arg(QLatin1String(name), mark->name);
        }
        if (type == InlineObject::PageBreak) return QStringLiteral("{page}");
        return QStringLiteral("{object %1}").arg(type);
    }

    static QString Page(const PageSetup& page) {
        // Page measurements print as stored, without any conversion.
        QString text = QStringLiteral("paper%1x%2 margins%3,%4,%5,%6 gutter%7 header%8 footer%9")
                           .arg(page.paperWidth)
                           .arg(page.paperHeight)
                           .arg(page.marginLeft)
                           .arg(page.marginRight)
                           .arg(page.marginTop)
                           .arg(page.marginBottom)
                           .arg(page.gutter)
                           .arg(page.headerDistance)
                           .arg(page.footerDistance);
        if (page.landscape) text += QStringLiteral(" landscape");
        if (page.titlePage) text += QStringLiteral(" titlepage");
        text += QStringLiteral(" start%1").arg(int(page.start));
        // Each header's content is summarised through OfContent, with its key's number in the
        // label.
        for (auto it = page.headers.cbegin(); it != page.headers.cend(); ++it)
            text += QStringLiteral(" header%1(%2)").arg(int(it.key())).arg(OfContent(it.value()));
        return text;
    }

    // The page setup comes first, then the info entries in their stored order, then the default
    // tab when non-zero, then the facing flag.
    static QString Properties(const DocumentProperties& properties) {
        QStringList parts;
        if (properties.page) parts << Page(*properties.page);
        for (const DocumentProperties::Info& entry : properties.info) {
            switch (entry.kind) {
                case DocumentProperties::Info::Kind::Text:
                    parts << entry.name + QLatin1Char('=') + entry.text;
                    break;
                case DocumentProperties::Info::Kind::Number:
                    parts << entry.name + QLatin1Char('=') + QString::number(entry.number);
                    break;
                case DocumentProperties::Info::Kind::Time: {
                    QStringList time;
                    // The time's parts are joined with dots, so parts 1, 2 and 3 read "1.2.3".
                    for (const int part : entry.time)
                        time << QString::number(part);
                    parts << entry.name + QLatin1Char('=') + time.join(QLatin1Char('.'));
                    break;
                }
            }
        }
        if (properties.defaultTab) parts << QStringLiteral("deftab%1").arg(properties.defaultTab);
        // What the file held and was not kept is not the document's.
        if (properties.facingPages) parts << QStringLiteral("facing");
        return parts.join(QLatin1Char(' '));
    }

    // Full or Styles, fixed at construction; it decides how much Properties prints.
    Detail detail_;
    // Keys are a list's look for bullet lists and its object address for numbered ones.
    QHash<QString, int> lists_;  // numbered in the order they first appear
};
