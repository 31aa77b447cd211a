// The change colours of a compared list as a tree reads them. Every list of compared rows the
// compare program shows (the repository trees, the code view's sections, the arguments and
// detail windows) paints a cell by its row's mark or line colour, and a blank filler row by the
// mark of the row facing it under the blank-row style; only where the facing mark comes from
// differs. A source says how one cell is painted, and this base answers the tree's fill and
// blank-row calls from it.
#pragma once

#include "compare_app/views/ui/tree_look.h"
#include "platform/ui/tree_source.h"

#include <utility>

namespace compare_app::views::ui {

class PaintedRowsSource : public platform::TreeSource
{
public:
    // The paint of a cell under the trees' colours and blank-row style.
    virtual ComparedCellPaint paintOf(int aRow, int aColumn) const = 0;

    QColor background(int aRow, int aColumn) const override
    {
        const ComparedCellPaint paint = paintOf(aRow, aColumn);
        return paint.painted ? paint.fill : QColor();
    }
    bool blank(int aRow) const override { return paintOf(aRow, 0).hatched; }
    QBrush blankBrush(int aRow) const override
    {
        const ComparedCellPaint paint = paintOf(aRow, 0);
        return paint.hatched ? QBrush(paint.hatchColor, Qt::VerPattern) : QBrush();
    }
};

template<class Row> records::RgbColor LineColorOfRow(const Row &aRow)
{
    if constexpr (requires { aRow.LineBGColor; })
        return aRow.LineBGColor;
    else
        return aRow.LineBgColor;
}

// The paint of a cell of a compared row (none without a row) under aLook's colours and blank-row
// style. aPartnerMark gives the mark of the facing row; it is asked only for a blank row.
template<class Row, class PartnerMark>
ComparedCellPaint PaintComparedRow(const Row *aRow, int aColumn, PaintThreshold aThreshold,
                                   const TreeViewState &aLook, PartnerMark &&aPartnerMark)
{
    if (!aRow)
        return {};
    ComparedRowFacts facts;
    facts.lineColor = LineColorOfRow(*aRow);
    facts.mark = aRow->vMode;
    facts.markToShow = aRow->vMode_toShow;
    facts.blank = aRow->BlankLine;
    if (facts.blank)
        facts.partnerMark = std::forward<PartnerMark>(aPartnerMark)();
    return PaintComparedCell(facts, aThreshold, aColumn, aLook);
}

} // namespace compare_app::views::ui
