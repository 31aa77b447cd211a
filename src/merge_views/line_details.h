#pragma once
// What the line-detail strips under the merge panes show for the selected line of a task
// section: each side's line described property by property, the rows of the four sides matched
// by property, and the Left and Right texts marked where they differ from the ancestor's.
//
// Nothing here touches a widget: the result is the list of texts of each pane with the colour
// each is written in, which the strips' view writes as it is.

#include "records/detail_line_records.h"
#include "records/merge_records.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace merge_views {

using DetailLineProps = std::vector<records::TDetailLineProp>;

// The colour a text is written in: the pane's own, black (the same as the ancestor's) or red.
enum class DetailTextColour : quint8 { Own, Unchanged, Changed };

struct DetailText
{
    QString ToShow;
    DetailTextColour Colour = DetailTextColour::Own;

    bool operator==(const DetailText &) const = default;
};

// The texts of the four panes.
struct LineDetailTexts
{
    // Indexed by side: msLeft, msRight, msBase, msResult less one.
    std::array<std::vector<DetailText>, 4> Sides;

    std::vector<DetailText> &of(records::TMrgSide aSide)
    {
        return Sides.at(std::size_t(aSide) - 1);
    }
    const std::vector<DetailText> &of(records::TMrgSide aSide) const
    {
        return Sides.at(std::size_t(aSide) - 1);
    }
    bool empty() const;
};

// What a side's line of a task section points at: the operation kind (otNone for a logic unit
// header and in every section but the data view and the logic), the item's index in its slot's
// data and, for data-view and logic lines, the header's. -1 where there is none: a filler line,
// a position beyond the array, an empty logic line.
struct LineDetailIndexes
{
    records::TOperationType Kind = records::otNone;
    int ItemIndex = -1;
    int HeaderIndex = -1;

    // The index the side's item is read with: a logic unit header's in the data view and the
    // logic when the kind is otNone, else the item's.
    int index(records::TSection aSection) const;
};

LineDetailIndexes GetLineDetailIndexes(records::TSection aSection, const records::MrgLines &aLines,
                                       int aLineIndex);

// The property names listed for an item of the section and kind, in order; the header's list
// depends on its level and type, the I/O device's on its media. None where the item is missing.
QStringList GetDetailPropertyNames(int aSlot, records::TSection aSection,
                                   const LineDetailIndexes &aIndexes,
                                   const records::MrgLines &aSideLines, int aLineIndex);

// One side's described properties: a row per listed name (or a Select's own rows), then the
// operation's generic properties. aSideLines are the side's working lines of the section (the
// range, direct SQL and task-property lines are described from them). Empty when the side has
// no item.
DetailLineProps BuildDetailLineProps(int aSlot, records::TSection aSection,
                                     const LineDetailIndexes &aIndexes,
                                     const records::MrgLines &aSideLines, int aLineIndex);

// The compared value of the row that matches a key: by property name id when it is above 0,
// else by name when it is not empty, else the row at aPosition. Empty when no row matches.
QString FindDetailCompareValue(const DetailLineProps &aProps, int aPropertyNameID, int aPosition,
                               const QString &aName);

// One branch or ancestor side as the rows are matched: whether the line has an item at all, and
// its rows.
struct SideDetailProps
{
    bool Present = false;
    DetailLineProps Props;
};

// The texts of the four panes of a task-section line. A row position is left out when no side
// with an item has a non-empty compared value there. Each side's row is compared with the
// ancestor's row of the same property (same name id, or same name for rows listed by name): red
// where they differ, black where not; Left and Right are only coloured when both they and the
// ancestor have an item, and never when the whole task was added or deleted. The ancestor and
// the Result are written in the pane's own colour.
LineDetailTexts AlignTaskLineDetails(const SideDetailProps &aLeft, const SideDetailProps &aRight,
                                     const SideDetailProps &aBase, const DetailLineProps &aResult,
                                     bool aWholeTaskAddedOrDeleted);

// The four panes' texts for line aLineIndex of a task section, read from the section's working
// lines, the task list's row aTaskRow and the loaded sides. Empty for the sections without
// details (forms, project properties, repositories).
LineDetailTexts TaskLineDetails(int aTaskRow, records::TSection aSection, int aLineIndex);

// The project slot a Result line's item is read in: the source branch's for tlLeft, the target
// branch's for tlRight, the ancestor's otherwise.
int SlotOfTakenSide(records::TMrgTakeLine aTake);

// The task sections whose lines are described.
bool HasTaskLineDetails(records::TSection aSection);

} // namespace merge_views
