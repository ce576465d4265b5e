#include "platform/rtf/RtfTableBuilder.h"

#include "platform/rtf/DocumentUnits.h"
#include "platform/rtf/RtfColorTable.h"
#include "platform/rtf/RtfWordValues.h"
#include "platform/rtf/TextProperty.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// A cell's content on its way to another cell, and the format of each of
// its paragraphs by the paragraph's place from the content's start. The
// formats go apart from the content: Qt gives a list item that comes in a
// fragment a new list of its own.
struct CellContent {
    QTextDocumentFragment content;
    std::vector<std::pair<int, QTextBlockFormat>> formats;
};

bool holdsNothing(const QTextTableCell& cell) { return cell.firstPosition() == cell.lastPosition(); }

// Takes a cell's content out, leaving one empty paragraph of no format.
CellContent takeContent(const QTextTableCell& cell) {
    CellContent taken;
    QTextDocument& document = *cell.firstCursorPosition().document();
    const int first = cell.firstPosition();
    const int end = cell.lastPosition();
    for (QTextBlock block = document.findBlock(first); block.isValid() && block.position() <= end;
         block = block.next()) {
        taken.formats.emplace_back(block.position() - first, block.blockFormat());
        QTextCursor(block).setBlockFormat(QTextBlockFormat());
    }
    QTextCursor content = cell.firstCursorPosition();
    content.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    if (content.hasSelection()) {
        taken.content = content.selection();
        content.removeSelectedText();
    }
    return taken;
}

// Puts content into a cell: into its paragraph when it holds nothing, into
// paragraphs after its own otherwise. An empty cell adds nothing to a cell
// that holds something.
void putContent(const QTextTableCell& cell, const CellContent& taken) {
    QTextCursor cursor = cell.lastCursorPosition();
    if (!holdsNothing(cell)) {
        if (taken.content.isEmpty()) return;
        cursor.insertBlock();
    }
    const int first = cursor.position();
    if (!taken.content.isEmpty()) cursor.insertFragment(taken.content);
    for (const auto& [offset, format] : taken.formats) {
        cursor.setPosition(first + offset);
        cursor.setBlockFormat(format);
    }
}

// Merges cells as QTextTable::mergeCells does, except that the content of
// each cell goes in paragraphs of its own with their formats. Qt runs a row's
// cells into one paragraph of the last one's format: the others are empty by
// then, and the first cell's last paragraph keeps its own format.
void mergeCells(QTextTable& table, int row, int column, int rows, int columns) {
    const QTextTableCell first = table.cellAt(row, column);
    for (int r = row; r < row + rows; ++r) {
        for (int c = column; c < column + columns; ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            if (cell.row() != r || cell.column() != c || (r == row && c == column)) continue;
            if (!holdsNothing(cell)) putContent(first, takeContent(cell));
        }
    }
    const QTextBlockFormat format = first.lastCursorPosition().blockFormat();
    table.mergeCells(row, column, rows, columns);
    QTextCursor cursor = table.cellAt(row, column).lastCursorPosition();
    if (cursor.blockFormat() != format) cursor.setBlockFormat(format);
}

QTextFrameFormat::BorderStyle qtBorderStyle(int style) {
    switch (style) {
        case RtfBorder::Double: return QTextFrameFormat::BorderStyle_Double;
        case RtfBorder::Dotted: return QTextFrameFormat::BorderStyle_Dotted;
        case RtfBorder::Dashed: return QTextFrameFormat::BorderStyle_Dashed;
        case RtfBorder::None: return QTextFrameFormat::BorderStyle_None;
        default: return QTextFrameFormat::BorderStyle_Solid;
    }
}

// The right edges of a row's cells, each past the one before. A cell
// merged into the one before it (\clmrg) makes that one wider where its
// edge is further: it has none of its own.
std::vector<int> cellEdges(const RtfRowDefinition& definition) {
    std::vector<int> edges;
    int last = definition.left;
    for (std::size_t i = 0; i < definition.cells.size(); ++i) {
        if (i > 0 && definition.cells[i].merged && !edges.empty()) {
            last = std::max(definition.cells[i].right, last);
            edges.back() = last;
        } else {
            last = std::max(definition.cells[i].right, last + 1);
            edges.push_back(last);
        }
    }
    return edges;
}

}  // namespace

RtfTableBuilder::RtfTableBuilder(QTextCursor& cursor, const RtfColorTable& colors)
    : cursor_(cursor), colors_(colors) {}

RtfRowDefinition& RtfTableBuilder::Definition(int depth) {
    return definitions_[std::clamp(depth, 1, kMaxDepth) - 1];
}

void RtfTableBuilder::EnterDepth(int depth, bool afterParagraphEnd) {
    depth = std::min(depth, kMaxDepth);
    while (Depth() > depth)
        CloseTable();
    if (Depth() < depth && afterParagraphEnd && cursor_.atBlockStart() && cursor_.atBlockEnd() &&
        !cursor_.atStart()) {
        // The table follows the paragraph before, in place of the empty one.
        cursor_.deletePreviousChar();
    }
    while (Depth() < depth)
        OpenTable(Depth() + 1);
}

void RtfTableBuilder::OpenTable(int depth) {
    if (!tables_.empty()) PrepareCell();
    const RtfRowDefinition& definition = Definition(depth);
    QTextTableFormat format;
    format.setBorder(0);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(0);
    if (definition.alignment) format.setAlignment(definition.alignment);
    if (definition.left > 0) format.setLeftMargin(DocumentUnits::FromTwips(definition.left));
    const int columns = std::clamp(static_cast<int>(cellEdges(definition).size()), 1, kMaxColumns);
    BuiltTable open;
    open.table = cursor_.insertTable(1, columns, format);
    GrowEdges(open, columns);
    tables_.push_back(open);
}

void RtfTableBuilder::CloseTable() {
    const int left = Definition(Depth()).left;
    const BuiltTable open = tables_.back();
    tables_.pop_back();
    if (!open.table) return;
    for (const VerticalMerge& merge : open.verticalMerges) {
        if (merge.rows > 1) mergeCells(*open.table, merge.row, merge.column, merge.rows, merge.columns);
    }
    QTextTableFormat format = open.table->format();
    // A row the table ends in without its end: the grid its cells went into
    // gives the widths, not those Qt copied for the columns it added.
    if (open.rowStarted) SetGridWidths(open, left, format);
    // A table whose rows gave no widths shares the default width.
    if (format.columnWidthConstraints().size() != open.table->columns()) {
        // Whole twips, as they are written.
        const int twips = RtfRowDefinition::kDefaultTableWidth / open.table->columns();
        const double width = DocumentUnits::FromTwips(twips);
        format.setColumnWidthConstraints(
            QList<QTextLength>(open.table->columns(), QTextLength(QTextLength::FixedLength, width)));
    }
    open.table->setFormat(format);
    // After a table there is always a paragraph, inside the cell the table
    // is nested in or in the document.
    cursor_ = open.table->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextBlock);
    if (!tables_.empty()) tables_.back().cellReady = true;
}

void RtfTableBuilder::PrepareCell() {
    if (tables_.empty()) return;
    BuiltTable& open = tables_.back();
    if (open.cellReady || !open.table) return;
    if (!open.rowStarted) StartRow(open, Definition(Depth()));
    int column;
    if (open.cell < static_cast<int>(open.columns.size())) {
        column = open.columns[open.cell];
    } else {
        // Beyond the cells the row defines: the next column along.
        column = open.columns.empty() ? open.cell
                                      : open.columns.back() + std::max(open.spans.back(), 1) +
                                            (open.cell - static_cast<int>(open.columns.size()));
    }
    column = std::min(column, kMaxColumns - 1);
    if (column >= Columns(open)) {
        // New columns add a cell to every row above, within the budget.
        const int added = column + 1 - Columns(open);
        if (added * open.row <= open.cellBudget) {
            open.cellBudget -= added * open.row;
            open.table->appendColumns(added);
            AppendedColumns(open, added);
        }
        column = std::min(column, Columns(open) - 1);
    }
    // At the end of what the cell holds: a cell merged into the one before
    // it adds to that one's content, in paragraphs of its own.
    const QTextTableCell cell = open.table->cellAt(open.row, column);
    cursor_ = cell.lastCursorPosition();
    const bool sharesColumn =
        open.cell > 0 && open.cell < static_cast<int>(open.spans.size()) && open.spans[open.cell] == 0;
    open.addedParagraph = sharesColumn && !holdsNothing(cell);
    if (open.addedParagraph) cursor_.insertBlock();
    open.cellReady = true;
}

void RtfTableBuilder::StartRow(BuiltTable& open, const RtfRowDefinition& definition) {
    if (open.row >= open.table->rows()) open.table->appendRows(1);
    open.columns.clear();
    open.spans.clear();
    // A definition already used is an earlier row's: a nested row's comes
    // after its cells.
    open.placedByDefinition = !definition.cells.empty() && !definition.used;
    if (open.placedByDefinition) {
        PlaceOnGrid(open, definition);
        MergeSpans(open);
    }
    open.rowStarted = true;
}

void RtfTableBuilder::PlaceOnGrid(BuiltTable& open, const RtfRowDefinition& definition) {
    const std::vector<int> edges = cellEdges(definition);
    if (open.definedColumns == 0) {
        // The first row defined makes the grid.
        const int columns = Columns(open);
        const std::size_t defined = std::min<std::size_t>(edges.size(), columns);
        open.edges.assign(edges.begin(), edges.begin() + static_cast<std::ptrdiff_t>(defined));
        open.definedColumns = defined;
        GrowEdges(open, columns);
    }
    int start = 0;
    std::size_t edge = 0;
    for (std::size_t i = 0; i < definition.cells.size() && edge < edges.size() && start < kMaxColumns; ++i) {
        if (i > 0 && definition.cells[i].merged) {
            // Merged into the cell before it (\clmrg): its content goes into
            // that one.
            open.columns.push_back(open.columns.back());
            open.spans.push_back(0);
            continue;
        }
        const int end = ColumnOfEdge(open, edges[edge++]);
        if (end < start) {
            // No column could be made for it: it shares the last one.
            open.columns.push_back(open.columns.back());
            open.spans.push_back(0);
            continue;
        }
        open.columns.push_back(start);
        open.spans.push_back(end - start + 1);
        start = end + 1;
    }
}

void RtfTableBuilder::DropEmptyMadeUpColumns(BuiltTable& open) {
    // Columns the cells went into before the definition came, which the
    // definition did not keep and nothing is in, go.
    QTextTable& table = *open.table;
    while (open.edges.size() > std::max<std::size_t>(open.definedColumns, 1)) {
        const int column = Columns(open) - 1;
        for (int row = 0; row < table.rows(); ++row) {
            const QTextTableCell cell = table.cellAt(row, column);
            if (cell.column() != column || cell.columnSpan() != 1 || !holdsNothing(cell)) return;
        }
        // Qt joins the last paragraph of the cell before each removed cell
        // with that cell's, in the removed cell's format: keep its own.
        std::vector<std::pair<QTextCursor, QTextBlockFormat>> kept;
        for (int row = 0; row < table.rows(); ++row) {
            const QTextCursor last = table.cellAt(row, column - 1).lastCursorPosition();
            kept.emplace_back(last, last.blockFormat());
        }
        table.removeColumns(column, 1);
        for (auto& [cursor, format] : kept)
            cursor.setBlockFormat(format);
        open.edges.pop_back();
        for (VerticalMerge& merge : open.verticalMerges) {
            if (merge.column == column) merge.rows = 0;
        }
        if (open.verticalMergeAt.size() > open.edges.size()) open.verticalMergeAt.resize(open.edges.size());
    }
}

void RtfTableBuilder::MergeSpans(BuiltTable& open) {
    for (std::size_t i = 0; i < open.columns.size(); ++i) {
        if (open.spans[i] > 1) mergeCells(*open.table, open.row, open.columns[i], 1, open.spans[i]);
    }
}

void RtfTableBuilder::MoveCellsToTheirColumns(BuiltTable& open, const std::vector<QTextCursor>& cells) {
    // The cells went in one to a column before their row's definition came
    // (a cursor each marks where); each moves to the column the definition
    // puts it in. All leave their columns before any arrive: a cell may
    // move into a column whose own cell has yet to leave it.
    QTextTable& table = *open.table;
    const std::size_t count = std::min(cells.size(), open.columns.size());
    std::vector<std::optional<CellContent>> moving(count);
    for (std::size_t cell = 0; cell < count; ++cell) {
        const QTextTableCell source = table.cellAt(cells[cell]);
        if (source.isValid() && source.column() != open.columns[cell]) moving[cell] = takeContent(source);
    }
    for (std::size_t cell = 0; cell < count; ++cell) {
        if (moving[cell]) putContent(table.cellAt(open.row, open.columns[cell]), *moving[cell]);
    }
}

void RtfTableBuilder::AppendedColumns(BuiltTable& open, int count) {
    const int first = Columns(open);
    GrowEdges(open, first + count);
    // The rows above get cells in the new columns: with what their rows gave
    // their cells (the space beside the text, the height), and nothing of
    // the cell Qt copied them from, which may be another row's.
    for (int row = 0; row < open.row; ++row) {
        const QTextTableCellFormat rowFormat = open.table->cellAt(row, 0).format().toTableCellFormat();
        for (int column = first; column < first + count; ++column) {
            QTextTableCell cell = open.table->cellAt(row, column);
            if (cell.row() != row || cell.column() != column) continue;
            QTextTableCellFormat format;
            for (const int property :
                 {int(QTextFormat::TableCellLeftPadding), int(QTextFormat::TableCellRightPadding),
                  int(TextProperty::RowHeight)}) {
                if (rowFormat.hasProperty(property))
                    format.setProperty(property, rowFormat.property(property));
            }
            cell.setFormat(format);
        }
    }
}

void RtfTableBuilder::GrowEdges(BuiltTable& open, int columns) {
    // Columns that no row defines yet come after the others, an inch wide,
    // until a row defines them. (The table's own count of columns costs a
    // walk over all its cells once it has changed: the edges count them.)
    // Past the largest edge a row can give, each is a twip past the one
    // before, as edges read there are: the table reads back as it was.
    open.edges.resize(std::max<std::size_t>(open.edges.size(), columns));
    for (std::size_t column = open.definedColumns; column < open.edges.size(); ++column) {
        const int before = column == 0 ? 0 : open.edges[column - 1];
        open.edges[column] =
            std::max(std::min(before + kUndefinedColumnWidth, RtfWordValues::kMaxTwips), before + 1);
    }
}

int RtfTableBuilder::ColumnOfEdge(BuiltTable& open, int edge) {
    // The grid column that ends at the edge, split off a wider one when no
    // column ends there yet. A new column adds a cell to every row above:
    // a few for each cell read keep hostile tables in bounds, and past them
    // the nearest column is it.
    QTextTable& table = *open.table;
    const int columns = Columns(open);
    const auto defined = open.edges.begin() + static_cast<std::ptrdiff_t>(open.definedColumns);
    const auto it = std::lower_bound(open.edges.begin(), defined, edge);
    const int index = static_cast<int>(it - open.edges.begin());
    if (it != defined && *it == edge) return index;
    if (it == defined) {
        // Past every defined edge: the first column with a made-up edge
        // (cells went in there before a definition came) takes it, or a new
        // column does.
        if (open.definedColumns == open.edges.size()) {
            if (columns >= kMaxColumns || open.row > open.cellBudget) return columns - 1;
            open.cellBudget -= open.row;
            table.appendColumns(1);
            AppendedColumns(open, 1);
        }
        ++open.definedColumns;
        open.edges[index] = edge;
        GrowEdges(open, Columns(open));
        return index;
    }
    if (columns >= kMaxColumns || open.row > open.cellBudget) return index;
    open.cellBudget -= open.row;
    // The column `index` becomes two: a new one after it takes the part past
    // the edge, and the cells of the rows above keep spanning both.
    table.insertColumns(index + 1, 1);
    open.edges.insert(open.edges.begin() + index, edge);
    // Merges down the columns after it go on in the columns they moved to.
    if (index + 1 < static_cast<int>(open.verticalMergeAt.size()))
        open.verticalMergeAt.insert(open.verticalMergeAt.begin() + index + 1, -1);
    for (VerticalMerge& merge : open.verticalMerges) {
        if (merge.column > index)
            ++merge.column;
        else if (merge.column + merge.columns > index)
            ++merge.columns;
    }
    ++open.definedColumns;
    for (int row = 0; row < open.row; ++row) {
        const QTextTableCell added = table.cellAt(row, index + 1);
        if (added.column() != index + 1) continue;  // inside a span, which grew
        const QTextTableCell before = table.cellAt(row, index);
        mergeCells(table, before.row(), before.column(), before.rowSpan(), before.columnSpan() + 1);
    }
    return index;
}

void RtfTableBuilder::EndCell() {
    if (tables_.empty()) return;
    BuiltTable& open = tables_.back();
    open.cellBudget += kCellsPerCell;
    if (!open.cellReady) PrepareCell();
    if (open.addedParagraph && cursor_.block().length() == 1 &&
        cursor_.position() == open.table->cellAt(cursor_).lastPosition()) {
        // A merged cell that added nothing leaves the cell as it was.
        const QTextBlockFormat before = cursor_.block().previous().blockFormat();
        cursor_.deletePreviousChar();
        cursor_.setBlockFormat(before);
    }
    open.addedParagraph = false;
    ++open.cell;
    open.cellReady = false;
}

void RtfTableBuilder::EndRow() {
    if (tables_.empty()) return;
    BuiltTable& open = tables_.back();
    if (!open.table) return;
    RtfRowDefinition& definition = Definition(Depth());
    if (!open.rowStarted) StartRow(open, definition);
    if (!open.placedByDefinition && !definition.cells.empty() && !definition.used) {
        std::vector<QTextCursor> cells;
        for (int cell = 0; cell < std::min(open.cell, Columns(open)); ++cell)
            cells.push_back(open.table->cellAt(open.row, cell).firstCursorPosition());
        PlaceOnGrid(open, definition);
        MoveCellsToTheirColumns(open, cells);
        DropEmptyMadeUpColumns(open);
        MergeSpans(open);
        open.placedByDefinition = true;
    }
    FormatRow(open, definition);
    definition.used = true;
    ++open.row;
    open.cell = 0;
    open.rowStarted = false;
    open.cellReady = false;
}

void RtfTableBuilder::FormatRow(BuiltTable& open, const RtfRowDefinition& definition) {
    QTextTable& table = *open.table;
    const int columns = Columns(open);
    if (open.verticalMergeAt.size() < static_cast<std::size_t>(columns))
        open.verticalMergeAt.resize(columns, -1);

    for (std::size_t i = 0; i < definition.cells.size(); ++i) {
        const RtfCellDefinition& cell = definition.cells[i];
        if (open.placedByDefinition && i < open.spans.size() && open.spans[i] == 0) continue;
        const int column = i < open.columns.size() ? open.columns[i] : static_cast<int>(i);
        if (column >= columns) break;
        const int span = open.placedByDefinition && i < open.spans.size() ? open.spans[i] : 1;
        // A cell merged into the one above it takes that one's format.
        if (MergeDown(open, cell, column, std::min(span, columns - column))) continue;

        const QTextTableCell tableCell = table.cellAt(open.row, column);
        QTextTableCellFormat format = tableCell.format().toTableCellFormat();
        for (int side = 0; side < 4; ++side) {
            const RtfBorder& border = cell.borders[side];
            if (border.style == RtfBorder::NotGiven) continue;
            const double width =
                border.style == RtfBorder::None ? 0 : DocumentUnits::FromTwips(std::max(border.width, 1));
            const QColor color = colors_.At(border.color);
            const QBrush brush(color.isValid() ? color : QColor(Qt::black));
            const QTextFrameFormat::BorderStyle style = qtBorderStyle(border.style);
            switch (side) {
                case 0:
                    format.setTopBorder(width);
                    format.setTopBorderStyle(style);
                    format.setTopBorderBrush(brush);
                    break;
                case 1:
                    format.setLeftBorder(width);
                    format.setLeftBorderStyle(style);
                    format.setLeftBorderBrush(brush);
                    break;
                case 2:
                    format.setBottomBorder(width);
                    format.setBottomBorderStyle(style);
                    format.setBottomBorderBrush(brush);
                    break;
                default:
                    format.setRightBorder(width);
                    format.setRightBorderStyle(style);
                    format.setRightBorderBrush(brush);
                    break;
            }
        }
        if (const QColor shading = colors_.At(cell.shading); cell.shading > 0 && shading.isValid())
            format.setBackground(shading);
        if (cell.verticalAlignment & Qt::AlignVCenter)
            format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        if (cell.verticalAlignment & Qt::AlignBottom)
            format.setVerticalAlignment(QTextCharFormat::AlignBottom);
        table.cellAt(open.row, column).setFormat(format);
    }
    // What the row gives goes for every cell that starts in it, those past
    // its definition too.
    for (int column = 0; column < columns; ++column) {
        QTextTableCell cell = table.cellAt(open.row, column);
        if (cell.row() != open.row || cell.column() != column) continue;
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        if (definition.gap >= 0) {
            format.setLeftPadding(DocumentUnits::FromTwips(definition.gap));
            format.setRightPadding(DocumentUnits::FromTwips(definition.gap));
        }
        if (definition.height != 0) format.setProperty(TextProperty::RowHeight, definition.height);
        cell.setFormat(format);
    }

    QTextTableFormat tableFormat = table.format();
    if (definition.header && open.headerRows == open.row) tableFormat.setHeaderRowCount(++open.headerRows);
    SetGridWidths(open, definition.left, tableFormat);
    table.setFormat(tableFormat);
}

bool RtfTableBuilder::MergeDown(BuiltTable& open, const RtfCellDefinition& cell, int column, int span) {
    // A merge goes on only from the row just above, where a cell began in
    // the same column and as wide; one of another width stays a cell of its
    // own and starts a merge of its own: its edge stays an edge. The columns
    // the cell covers beside its first have no merge going on past it.
    for (int covered = column + 1; covered < column + span; ++covered)
        open.verticalMergeAt[covered] = -1;
    int& at = open.verticalMergeAt[column];
    if (cell.verticalMerged && !cell.verticalMergeFirst && at >= 0) {
        VerticalMerge& merge = open.verticalMerges[at];
        if (merge.row + merge.rows == open.row && merge.columns == span) {
            ++merge.rows;
            return true;
        }
    }
    at = -1;
    if (cell.verticalMergeFirst || cell.verticalMerged) {
        at = static_cast<int>(open.verticalMerges.size());
        open.verticalMerges.push_back({open.row, column, 1, span});
    }
    return false;
}

void RtfTableBuilder::SetGridWidths(const BuiltTable& open, int left, QTextTableFormat& format) {
    const bool gridKnown = !open.edges.empty() && open.edges.front() > left &&
                           std::is_sorted(open.edges.begin(), open.edges.end(), std::less_equal<>());
    if (!gridKnown) return;
    QList<QTextLength> widths;
    for (const int edge : open.edges) {
        widths.append(
            QTextLength(QTextLength::FixedLength, DocumentUnits::FromTwips(std::max(edge - left, 1))));
        left = edge;
    }
    format.setColumnWidthConstraints(widths);
}
