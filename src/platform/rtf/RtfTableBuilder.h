#pragma once

#include "platform/rtf/RtfRowDefinition.h"

#include <QPointer>
#include <QTextCursor>
#include <array>
#include <vector>

class QTextTable;
class QTextTableFormat;
class RtfColorTable;

// Builds the tables of an RTF document at a cursor, row by row as RTF gives
// them. A row's cells are placed on a grid made of the right edges of every
// row's cells, so that a cell wider than those above or below spans their
// columns; merged cells are merged. Nested tables open in the cell the
// cursor is in.
class RtfTableBuilder {
public:
    static constexpr int kMaxDepth = 16;
    static constexpr int kMaxColumns = 64;  // Word's own limit is 63
    static constexpr int kUndefinedColumnWidth = 1440;
    static constexpr int kCellsPerCell = 4;

    RtfTableBuilder(QTextCursor& cursor, const RtfColorTable& colors);

    int Depth() const { return static_cast<int>(tables_.size()); }
    // The definition of the row being read at a depth, 1 for the outermost
    // table; depths beyond the cap share the deepest.
    RtfRowDefinition& Definition(int depth);
    // Opens tables at the cursor down to `depth`, or closes them up to it and
    // puts the cursor after the table it leaves. `afterParagraphEnd` says the
    // cursor is in an empty paragraph that a paragraph end just started: a
    // table opened there takes its place.
    void EnterDepth(int depth, bool afterParagraphEnd);
    // Puts the cursor into the cell that content goes to next.
    void PrepareCell();
    bool InCell() const { return !tables_.empty() && tables_.back().cellReady; }
    void EndCell();
    void EndRow();

private:
    struct VerticalMerge {
        int row = 0;
        int column = 0;
        int rows = 1;  // 0 when its column went
        int columns = 1;
    };
    struct BuiltTable {
        QPointer<QTextTable> table;
        int row = 0;
        int cell = 0;  // the cell of the row that content goes to next
        bool rowStarted = false;
        bool cellReady = false;
        bool addedParagraph = false;  // for a cell merged into one that held something
        bool placedByDefinition = false;
        std::vector<int> edges;          // the right edges of the grid's columns
        std::size_t definedColumns = 0;  // the first ones, whose edges rows defined
        int cellBudget = 256;            // cells new columns may still add to the rows above
        std::vector<int> columns;        // the grid column each cell of the row starts at
        std::vector<int> spans;          // and how many it spans
        int headerRows = 0;
        // Cells merged down (\clvmrg) merge when the table closes: Qt 6.4
        // puts the cells of new columns in the wrong places beside a cell
        // that spans rows.
        std::vector<VerticalMerge> verticalMerges;
        std::vector<int> verticalMergeAt;  // by grid column: the merge going on there, -1 none
    };

    void OpenTable(int depth);
    void CloseTable();
    void StartRow(BuiltTable& open, const RtfRowDefinition& definition);
    void PlaceOnGrid(BuiltTable& open, const RtfRowDefinition& definition);
    static void MergeSpans(BuiltTable& open);
    static void DropEmptyMadeUpColumns(BuiltTable& open);
    static void MoveCellsToTheirColumns(BuiltTable& open, const std::vector<QTextCursor>& cells);
    int ColumnOfEdge(BuiltTable& open, int edge);
    static void GrowEdges(BuiltTable& open, int columns);
    static void AppendedColumns(BuiltTable& open, int count);
    // The table's columns: one for each edge.
    static int Columns(const BuiltTable& open) { return static_cast<int>(open.edges.size()); }

    void FormatRow(BuiltTable& open, const RtfRowDefinition& definition);
    // Whether a cell of the row starting at `column` and `span` columns wide
    // continues the merge down going on there, or else starts one when it is
    // marked merged.
    static bool MergeDown(BuiltTable& open, const RtfCellDefinition& cell, int column, int span);
    // The widths of the grid's columns, from a table's left edge at `left`,
    // when its edges give them.
    static void SetGridWidths(const BuiltTable& open, int left, QTextTableFormat& format);

    QTextCursor& cursor_;
    const RtfColorTable& colors_;
    std::vector<BuiltTable> tables_;
    std::array<RtfRowDefinition, kMaxDepth> definitions_;
};
