// The one table of how each section's pane trees look: the header columns (captions, widths,
// minimum widths, alignments), the further settings of the tree, which columns the row's merge
// colour covers, and the text of every cell of a line.
#pragma once

#include "records/merge_records.h"

#include <QString>

#include <vector>

namespace merge_views::ui {

using records::TArgumentType;
using records::TMrgSide;
using records::TSection;

struct PaneColumnLook
{
    const char *caption;
    int width;
    int minWidth = 0;
    // 0: the tree's default (left, or right for a line-number column 0); else the alignment of
    // the cells, and of the caption unless captionLeft.
    Qt::Alignment alignment = {};
    bool captionLeft = false;
};

// What a cell text may depend on besides the line.
struct CellPlace
{
    TMrgSide side = records::msNone;
    int row = 0;
    int column = 0;
    bool result() const { return side == records::msResult; }
};

using CellText = QString (*)(const records::TMrgCommon &aLine, const CellPlace &aPlace);

struct PaneLook
{
    TSection section = records::sNA;
    std::vector<PaneColumnLook> columns;
    bool headerHidden = false;
    int mainColumn = 0;
    int indent = 0;
    int margin = 4;
    // Column 0 is painted white (the sections without a line-number column), else light grey.
    bool whiteFirstColumn = false;
    // Column 0 is right-aligned.
    bool rightAlignedFirstColumn = false;
    // The text of column 0 is dim grey.
    bool greyFirstColumnText = true;
    // The last column has no 200-pixel minimum.
    bool noLastColumnMinimum = false;
    // What every cell of a filler line shows.
    const char *blankText = " ";
    CellText text = nullptr;
};

// The look of a section's panes; for the argument lists, of the argument type. Null for a section
// (or an argument type) without columns: its trees are only cleared. aVersion14: the source
// branch was exported by platform version 14 or later (a column of the tables pane says so).
const PaneLook *PaneLookOf(TSection aSection, TArgumentType aArguments = records::atNA,
                           bool aVersion14 = true);

// Column-0 and painting rules that differ by section.
// The first column a row's merge colour covers in a pane of the side (-1: every column).
int FirstColouredColumn(TSection aSection, TMrgSide aSide, bool aBlankLine);

// The project slot whose names a side's lines are read with: the source branch for msLeft, the
// target branch for msRight, the ancestor for msBase. A Result line is read in the slot of the
// side it takes (the ancestor's when it takes none).
int SlotOfSide(TMrgSide aSide);
int SlotOfTake(records::TMrgTakeLine aTake);
// The slot a line shown on aSide is read with.
int SlotOfLine(TMrgSide aSide, const records::TMrgCommon &aLine);

// "1:N", "1:1", "N:N", "N:1" for the relationship types 1 to 4 (1 and 4 swapped when reversed);
// empty for any other type.
QString GetRelationshipCardinalityText(int aType, bool aReversed);

} // namespace merge_views::ui
