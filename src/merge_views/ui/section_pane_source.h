// The lines of one side of a merge section as a pane tree shows them: the columns of the
// section, the text of every cell, the colours by change side and conflict, the hatched filler
// lines and the bold header lines. The lines are read from the section's working set on every
// call, so a take that replaces the working arrays shows at the next repaint.
#pragma once

#include "platform/ui/tree_source.h"
#include "records/merge_records.h"

#include <QColor>

#include <vector>

namespace merge_views::ui {

using records::TMrgSide;
using records::TSection;

// Fixed colours of the merge panes.
inline constexpr records::RgbColor SourceSideColour = 0x00FCE8CA;
inline constexpr records::RgbColor TargetSideColour = 0x00E5F2DA;
inline constexpr records::RgbColor ConflictColour = 0x00EBEBFF;
inline constexpr records::RgbColor BlankLineColour = 0x00FFFFFF;
inline constexpr records::RgbColor LinkedConflictColour = 0x00F9F9FF;
inline constexpr records::RgbColor LineNumberTextColour = 0x00696969;
inline constexpr records::RgbColor LineNumberColumnColour = 0x00F0F0F0;

// How a section's pane trees are laid out.
struct SectionPaneLayout
{
    std::vector<platform::TreeColumn> columns; // none: the section has no panes here
    bool headerHidden = false;
    int mainColumn = 0;
    int indent = 0;
    int margin = 4;
};

// The layout of the section's pane trees. The repository sections read their "#" column
// right-aligned; the sections whose first column is a line number have it painted light grey.
SectionPaneLayout PaneLayoutOf(TSection aSection);

// Whether the section has pane trees built by this layer.
bool HasSectionPanes(TSection aSection);

// One pane: a side (msLeft, msRight, msBase or msResult) of a section's working set.
class SectionLinesSource : public platform::TreeSource
{
public:
    SectionLinesSource(TSection aSection, TMrgSide aSide);

    TSection section() const { return m_section; }
    TMrgSide side() const { return m_side; }
    // The line behind a row; null beyond the array.
    const records::TMrgCommon *line(int aRow) const;

    int rowCount() const override;
    int level(int aRow) const override;
    QString text(int aRow, int aColumn) const override;
    QColor background(int aRow, int aColumn) const override;
    QColor textColor(int aRow, int aColumn) const override;
    bool bold(int aRow, int aColumn) const override;
    bool blank(int aRow) const override;

private:
    const records::MrgLines *lines() const;
    const records::MrgLines *sideLines(TMrgSide aSide) const;
    // The first column painted in the row's colour (-1: every column).
    int firstPaintedColumn(const records::TMrgCommon &aLine) const;
    // The row's colour; invalid for none.
    QColor rowColour(int aRow, const records::TMrgCommon &aLine) const;

    TSection m_section;
    TMrgSide m_side;
};

} // namespace merge_views::ui
