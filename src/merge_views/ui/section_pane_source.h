// The lines of one side of a merge section as a pane tree shows them: the columns of the
// section, the text of every cell, the colours by change side and conflict, the hatched filler
// lines and the bold header lines. The lines are read from the section's working set on every
// call, so a take that replaces the working arrays shows at the next repaint.
#pragma once

#include "platform/ui/tree_source.h"
#include "records/merge_records.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>

#include <functional>

#include <vector>

namespace merge_views::ui {

using records::TArgumentType;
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

// Pictures of the panes, by image index: a line with details (arguments, a data source's, form's
// or component's details) and a line whose details hold a conflict.
inline constexpr int DetailsImage = 38;
inline constexpr int DetailsConflictImage = 39;
QHash<int, QPixmap> PaneImages();

// How a section's pane trees are laid out.
struct SectionPaneLayout
{
    std::vector<platform::TreeColumn> columns; // none: the section has no panes here
    bool headerHidden = false;
    int mainColumn = 0;
    int indent = 0;
    int margin = 4;
};

// The layout of the section's pane trees; for the argument lists, of the argument type.
// aVersion14: the source branch was exported by platform version 14 or later.
SectionPaneLayout PaneLayoutOf(TSection aSection, TArgumentType aArguments = records::atNA,
                               bool aVersion14 = true);

// Whether the section has pane trees built by this layer.
bool HasSectionPanes(TSection aSection, TArgumentType aArguments = records::atNA);

// The width of the line-number column for the longest of a section's four arrays (its highest
// index): 0 (keep the width the layout gave) below 1,000, 40 up to 9,999, 50 from 10,000.
int LineNumberColumnWidth(int aHighestIndex);

// A side's (msLeft, msRight, msBase or msResult) array in the section's working set; null for
// a section without one or another side.
records::MrgLines *WorkingLines(TSection aSection, TMrgSide aSide);

struct PaneLook;

// How a row's merge colour is chosen where panes differ: the line's own colour kept on the
// ancestor and Result (data view), a take colouring a one-sided change in the Result, and
// filler lines coloured rather than left to the hatching.
struct MergeRowColourRules
{
    bool KeepLineColour = false;
    bool TakeColoursOneSidedChange = true;
    bool ColourBlankLines = false;
};

// The colour of a line shown on aSide at aRow, by its change, take and conflict marks; the
// other sides' lines (aSideLines) decide whether a Result line's take changed anything there.
// Invalid for none.
QColor MergeRowColour(const records::TMrgCommon &aLine, TMrgSide aSide, int aRow,
                      const std::function<const records::MrgLines *(TMrgSide)> &aSideLines,
                      const MergeRowColourRules &aRules);

// One pane: a side (msLeft, msRight, msBase or msResult) of a section's working set.
class SectionLinesSource : public platform::TreeSource
{
public:
    SectionLinesSource(TSection aSection, TMrgSide aSide, TArgumentType aArguments = records::atNA,
                       bool aVersion14 = true);

    TSection section() const { return m_section; }
    TMrgSide side() const { return m_side; }
    // The line behind a row; null beyond the array.
    const records::TMrgCommon *line(int aRow) const;

    // Finds the rows that wrap their text (the range's and SQL statement's multi-line rows);
    // run again whenever the working set is replaced.
    void prepareRows();
    // The font and the width that a wrapping row's text is measured in.
    void setWrapping(const QFont &aFont, int aWidth, int aDefaultHeight);
    // The height of a row: the largest its wrapped text needs on any of the four sides, at least
    // the default row height; 0 for a row that does not wrap.
    int wrappedRowHeight(int aRow) const;

    int rowCount() const override;
    int level(int aRow) const override;
    QString text(int aRow, int aColumn) const override;
    QColor background(int aRow, int aColumn) const override;
    QColor textColor(int aRow, int aColumn) const override;
    bool bold(int aRow, int aColumn) const override;
    bool blank(int aRow) const override;
    int imageIndex(int aRow, int aColumn) const override;
    bool variableRowHeights() const override;
    int rowHeight(int aRow) const override { return wrappedRowHeight(aRow); }

private:
    const records::MrgLines *lines() const;
    const records::MrgLines *sideLines(TMrgSide aSide) const;
    bool compItemHeader(int aRow) const;
    // Whether the pane shows the line as a filler.
    bool shownBlank(const records::TMrgCommon &aLine) const;
    // How many of the lines shown up to aRow, aRow included, aCounts counts.
    template<typename Counts> int shownUpTo(int aRow, Counts aCounts) const;
    // A Result cell that numbers the Result's own lines, where a side's number would be wrong
    // (null for the other cells).
    QString resultOwnText(int aRow, int aColumn, const records::TMrgCommon &aLine) const;
    // The number of a Result data-view variable in the Result's own order.
    int resultVariableNumber(int aRow) const;
    // The row's colour; invalid for none.
    QColor rowColour(int aRow, const records::TMrgCommon &aLine) const;

    TSection m_section;
    TMrgSide m_side;
    const PaneLook *m_look;
    std::vector<bool> m_wraps;
    QFont m_font;
    int m_wrapWidth = 0;
    int m_defaultHeight = 0;
};

} // namespace merge_views::ui
