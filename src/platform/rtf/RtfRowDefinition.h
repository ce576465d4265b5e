#pragma once

#include "platform/rtf/RtfKeyword.h"
#include "platform/rtf/RtfTokenizer.h"

#include <Qt>
#include <array>
#include <vector>

// A border as RTF gives it. Style -1 is "not given".
struct RtfBorder {
    enum Style { NotGiven = -1, None = 0, Single, Double, Dotted, Dashed, Thick };
    int style = NotGiven;
    int width = 0;  // twips
    int color = 0;  // colour index, 0 the automatic colour
};

// One cell of a row definition: where it ends and how it looks.
struct RtfCellDefinition {
    int right = 0;  // \cellx: the cell's right edge in twips
    bool mergeFirst = false;
    bool merged = false;  // part of the cell before it
    bool verticalMergeFirst = false;
    bool verticalMerged = false;       // part of the cell above it
    std::array<RtfBorder, 4> borders;  // top, left, bottom, right
    int shading = 0;                   // colour index of the background, 0 for none
    Qt::Alignment verticalAlignment;
};

// A table row as \trowd to \cellx define it; a row's cells are counted by
// their \cellx.
struct RtfRowDefinition {
    static constexpr int kMaxCells = 256;
    // The width a table without widths of its own is given: a letter page's
    // text width, shared by the columns.
    static constexpr int kDefaultTableWidth = 9360;

    std::vector<RtfCellDefinition> cells;
    RtfCellDefinition next;  // the cell whose \cellx has not come yet
    int gap = -1;            // \trgaph: half the space between cells' text, -1 when not given
    int left = 0;            // \trleft
    int height = 0;          // \trrh: at least (positive) or exactly (negative)
    bool header = false;     // repeated at the top of every page
    Qt::Alignment alignment;
    bool used = false;  // a row has been formatted with it

    // A row or cell property's control word; \trowd starts anew.
    void Apply(const RtfKeyword& keyword, const RtfTokenizer::Token& token);
    // A border word (\brdrs, \brdrw...) for a side (0 top, 1 left, 2 bottom,
    // 3 right) of the cell being defined.
    void ApplyBorderWord(int side, const RtfKeyword& keyword, const RtfTokenizer::Token& token);
    // \cellx: the cell being defined is done.
    void AddCell();
};
