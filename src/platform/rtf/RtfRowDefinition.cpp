/*
 * Applies row and cell control words to a row definition. Properties of the cell being defined
 * collect in `next` until \cellx gives its right edge, and AddCell then moves that cell into
 * `cells`. Row words set the row's own fields, and \trowd starts the definition anew.
 */
#include "platform/rtf/RtfRowDefinition.h"

#include "platform/rtf/RtfWordValues.h"

using namespace RtfWordValues;
using Id = RtfKeyword::Id;

void RtfRowDefinition::Apply(const RtfKeyword& keyword, const RtfTokenizer::Token& token) {
    const int value = Twips(token.parameter);
    // Any word applied makes this a definition no row has been formatted with yet.
    used = false;
    switch (keyword.id) {
        case Id::RowDefaults: *this = RtfRowDefinition(); break;
        case Id::CellRight:
            next.right = value;
            AddCell();
            break;
        case Id::CellMergeFirst: next.mergeFirst = true; break;
        case Id::CellMerged: next.merged = true; break;
        case Id::CellVerticalMergeFirst: next.verticalMergeFirst = true; break;
        case Id::CellVerticalMerged: next.verticalMerged = true; break;
        case Id::CellShading: next.shading = token.parameter; break;
        case Id::CellVerticalAlign: next.verticalAlignment = Qt::Alignment(keyword.value); break;
        // Clamped at 0 because -1 means "not given", so a negative \trgaph still counts as given.
        case Id::RowGap: gap = std::max(value, 0); break;
        case Id::RowLeft: left = value; break;
        case Id::RowHeight: height = value; break;
        case Id::RowHeader: header = true; break;
        case Id::RowAlignment: alignment = Qt::Alignment(keyword.value); break;
        default: break;
    }
}

void RtfRowDefinition::ApplyBorderWord(int side, const RtfKeyword& keyword,
                                       const RtfTokenizer::Token& token) {
    // Sides outside 0 to 3, such as 4 (a paragraph's border) or -1, change no cell.
    if (side < 0 || side > 3) return;
    RtfBorder& border = next.borders[side];
    switch (keyword.id) {
        case Id::BorderStyle: border.style = keyword.value; break;
        case Id::BorderWidth: border.width = std::max(Twips(token.parameter), 0); break;
        case Id::BorderColor: border.color = token.parameter; break;
        default: break;
    }
}

void RtfRowDefinition::AddCell() {
    // Past kMaxCells a cell is dropped, but `next` is still reset, so its properties never carry
    // over to a later cell.
    if (static_cast<int>(cells.size()) < kMaxCells) cells.push_back(next);
    next = RtfCellDefinition();
}
