// The lines of the sections shown outside the main window's pages: the relationships of a data
// repository, the properties, columns, indexes and foreign keys of one data source, and the
// properties, controls and tags of one form. A pane
// shows one side of the section's working set; its colours, filler hatching, columns and cell
// texts are those of the main panes. The child controls of a table control, shown only from bound
// arrays, have columns and texts of their own.
#pragma once

#include "merge_views/ui/section_pane_looks.h"
#include "merge_views/ui/section_pane_source.h"

#include <memory>

namespace merge_views::ui {

// Four aligned line arrays handed to a pane set instead of the section's working set (the child
// controls of one table control).
struct BoundLines
{
    records::MrgLines Left;
    records::MrgLines Right;
    records::MrgLines Base;
    records::MrgLines Result;

    const records::MrgLines &side(TMrgSide aSide) const;
};

// The detail sections this source shows: sRelationships, the four data-source sections and the
// three form sections.
bool HasDetailPanes(TSection aSection);
SectionPaneLayout DetailPaneLayoutOf(TSection aSection);

class DetailLinesSource : public platform::TreeSource
{
public:
    DetailLinesSource(TSection aSection, TMrgSide aSide);
    ~DetailLinesSource() override;

    TSection section() const { return m_section; }
    TMrgSide side() const { return m_side; }
    // Lines from the given arrays (not owned; null: the working set again).
    void bind(const BoundLines *aLines) { m_bound = aLines; }
    // A side that does not have the object at all shows no lines.
    void setAbsent(bool aAbsent) { m_absent = aAbsent; }
    // The line behind a row; null beyond the array and for an absent side.
    const records::TMrgCommon *line(int aRow) const;

    int rowCount() const override;
    QString text(int aRow, int aColumn) const override;
    QColor background(int aRow, int aColumn) const override;
    QColor textColor(int aRow, int aColumn) const override;
    bool blank(int aRow) const override;

private:
    const records::MrgLines *lines() const;
    // The colour of a row of bound arrays; invalid for none.
    QColor boundRowColour(int aRow, const records::TMrgCommon &aLine) const;

    TSection m_section;
    TMrgSide m_side;
    bool m_absent = false;
    const BoundLines *m_bound = nullptr;
    // The main panes' colours, which read the same working set.
    std::unique_ptr<SectionLinesSource> m_look;
};

} // namespace merge_views::ui
