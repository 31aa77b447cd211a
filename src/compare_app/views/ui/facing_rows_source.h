// One side of two aligned lists of compared rows, as a tree reads it: each row is painted in the
// colour of its mark (or its own line colour), and a blank filler row takes the mark of the row
// facing it on the other side, so that the blank-row style shows what the other side holds
// there. The code view's sections and the arguments window read their lists this way; a
// subclass names its two lists and adds the texts.
#pragma once

#include "compare_app/views/ui/tree_look.h"
#include "platform/ui/tree_source.h"

#include <vector>

namespace compare_app::views::ui {

template<class Row> class FacingRowsSource : public platform::TreeSource
{
public:
    explicit FacingRowsSource(PaintThreshold aThreshold)
        : m_threshold(aThreshold)
    { }

    int rowCount() const override { return int(ownRows().size()); }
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

    // The paint of a cell under the trees' colours and blank-row style.
    ComparedCellPaint paintOf(int aRow, int aColumn) const
    {
        const Row *row = at(aRow);
        if (!row)
            return {};
        ComparedRowFacts facts;
        facts.lineColor = row->LineBGColor;
        facts.mark = row->vMode;
        facts.markToShow = row->vMode_toShow;
        facts.blank = row->BlankLine;
        const std::vector<Row> &partner = partnerRows();
        if (facts.blank && aRow < int(partner.size()))
            facts.partnerMark = partner[std::size_t(aRow)].vMode;
        return PaintComparedCell(facts, m_threshold, aColumn, treeViewState());
    }

protected:
    // The list this tree shows and the one facing it; read at every call, so that a list the
    // owner refills is seen at once.
    virtual const std::vector<Row> &ownRows() const = 0;
    virtual const std::vector<Row> &partnerRows() const = 0;

    const Row *at(int aRow) const
    {
        const std::vector<Row> &own = ownRows();
        return aRow >= 0 && aRow < int(own.size()) ? &own[std::size_t(aRow)] : nullptr;
    }

private:
    PaintThreshold m_threshold;
};

} // namespace compare_app::views::ui
