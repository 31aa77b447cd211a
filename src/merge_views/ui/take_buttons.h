// The take buttons beside a section's panes: which rows carry buttons (changes and conflicts of
// the Result lines), what each button shows and says, and which side a click on it takes.
#pragma once

#include "platform/ui/tree_source.h"
#include "records/merge_records.h"

#include <QHash>
#include <QPixmap>

#include <functional>
#include <vector>

namespace platform {
class VirtualTree;
} // namespace platform

namespace merge_views::ui {

using records::TMrgSide;
using records::TMrgTakeLine;
using records::TSection;

// Pictures of the buttons, by image index.
inline constexpr int TakeLeftImage = 61;
inline constexpr int TakeRightImage = 62;
inline constexpr int TakeBaseImage = 63;
QHash<int, QPixmap> TakeButtonImages();

// The width of a take-button column.
inline constexpr int TakeButtonColumnWidth = 18;
// Sets up the tree of take buttons beside a pane: one column, three beside the Result pane, no
// scroll bars of its own. aHeaderShown: an empty header keeps the button rows level with the
// pane rows below the pane's header.
void PrepareTakeButtonsTree(platform::VirtualTree *aTree, bool aResult, bool aHeaderShown);

// Text colour of the connected-conflict numbers.
inline constexpr records::RgbColor ConnectedConflictNumberColour = 0x000000FF;

// One row of a take-button tree; the row's position is the line's index in the section.
struct TakeButtonRow
{
    records::TChangeSide ChangeSide = records::csNone;
    bool Conflict = false;
    bool Change = false;
    bool ConnectedConflict = false;
    records::TConnectedConflict ConnectedConflictDtls;
    bool ConnectedLine = false;
    bool SubConnectedConflict = false;
};

// The rows of a section from its Result lines, plus one empty row at the end. A resolved
// conflict keeps its conflict buttons, so that the choice can be changed again.
std::vector<TakeButtonRow> BuildTakeButtonRows(TSection aSection, const records::MrgLines &aResult);

// The side a click takes: in a side tree (msLeft, msRight, msBase; one column) the tree's own
// side, in the Result tree (three columns: Left, Base, Right) the column's side. tlNone where
// there is no button, and for the half of a connected conflict that the row does not hold.
TMrgTakeLine TakeOfClick(const TakeButtonRow &aRow, int aRowIndex, TMrgSide aTree, int aColumn);

// One take-button tree over the section's rows.
class TakeButtonsSource : public platform::TreeSource
{
public:
    // aRows is not owned and must outlive the source.
    TakeButtonsSource(TSection aSection, TMrgSide aTree, const std::vector<TakeButtonRow> *aRows);

    TMrgSide tree() const { return m_tree; }
    const TakeButtonRow *row(int aRow) const;

    int rowCount() const override;
    QString text(int aRow, int aColumn) const override;
    QColor textColor(int aRow, int aColumn) const override;
    int imageIndex(int aRow, int aColumn) const override;
    QString hint(int aRow, int aColumn) const override;
    bool button(int aRow, int aColumn) const override;

    // Rows as high as the pane's rows beside them, where the pane's rows differ in height.
    void setRowHeights(std::function<int(int aRow)> aHeights) { m_heights = std::move(aHeights); }
    bool variableRowHeights() const override { return bool(m_heights); }
    int rowHeight(int aRow) const override { return m_heights ? m_heights(aRow) : 0; }

private:
    TSection m_section;
    TMrgSide m_tree;
    const std::vector<TakeButtonRow> *m_rows;
    std::function<int(int)> m_heights;
};

} // namespace merge_views::ui
