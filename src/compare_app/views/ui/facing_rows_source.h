// One side of two aligned lists of compared rows, as a tree reads it: each row is painted in the
// colour of its mark (or its own line colour), and a blank filler row takes the mark of the row
// facing it on the other side, so that the blank-row style shows what the other side holds
// there. The code view's sections and the arguments window read their lists this way; a
// subclass names its two lists and adds the texts.
#pragma once

#include "compare_app/views/ui/painted_rows_source.h"

#include <vector>

namespace compare_app::views::ui {

template<class Row> class FacingRowsSource : public PaintedRowsSource
{
public:
    // aLook: the colours and blank-row style the rows are painted in; it outlives the source.
    FacingRowsSource(PaintThreshold aThreshold, const TreeViewState &aLook)
        : m_threshold(aThreshold)
        , m_look(aLook)
    { }

    int rowCount() const override { return int(ownRows().size()); }

    ComparedCellPaint paintOf(int aRow, int aColumn) const override
    {
        return PaintComparedRow(at(aRow), aColumn, m_threshold, m_look, [&] {
            const std::vector<Row> &partner = partnerRows();
            return aRow < int(partner.size()) ? partner[std::size_t(aRow)].vMode : QString();
        });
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
    const TreeViewState &m_look;
};

} // namespace compare_app::views::ui
