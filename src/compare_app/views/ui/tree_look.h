// How the compare program's comparison trees look and what one press or scroll in them means:
// the five change colours and their built-in schemes, the style of the blank filler rows, the
// view switches the trees read; and the flags that order the events of one mouse press (the
// press, then the focus change, then the click), which each pair of trees keeps for itself. The
// main window owns one look, keeps its ribbon buttons in step with it and hands it to every
// view it makes.
#pragma once

#include "compare/compared_sides.h"
#include "compare_app/compare/project_sides.h"
#include "foundation/compare_options.h"
#include "records/record_enums.h"

#include <QColor>
#include <QString>

#include <functional>

namespace compare_app::views::ui {

// The views name a side by its pane; the window resolves a pane to its project.
using compare::kBothSides;
using compare::otherSide;
using compare::ProjectSide;
using compare::sideIndex;

using records::RgbColor;

// The colour of each change mark, as blue-green-red integers.
struct ChangeColors
{
    RgbColor AddedColor = 0xFFEDD1;
    RgbColor DeletedColor = 0xDDDDDD;
    RgbColor ChangedColor = 0xD1D1FF;
    RgbColor MovedColor = 0xC9E2C9;
    RgbColor MovedChangedColor = 0xA3C2FA;

    bool operator==(const ChangeColors &) const = default;

    // The same five settings as the comparisons and the custom colours window keep them.
    static ChangeColors of(const foundation::CompareOptions &aOptions);
    void storeIn(foundation::CompareOptions &aOptions) const;
};

// The built-in schemes 1, 2 and 3; any other number gives scheme 1.
ChangeColors ColorScheme(int aScheme);

// The colour setting of a mark ("A", "D", "C", "M", "MC", exact text); false for any other.
bool MarkColor(const ChangeColors &aColors, const QString &aMark, RgbColor &aColor);

// A blue-green-red integer as a colour.
QColor ColorOfStored(RgbColor aColor);

// Text colours that do not follow a scheme.
inline constexpr RgbColor NotApplicableTextColor = 0xA4A0A0;
inline constexpr RgbColor InnerDataSourceTextColor = 0x808080;
inline constexpr RgbColor NumberColumnColor = 0xF0F0F0;

struct TreeViewState
{
    ChangeColors colors;
    // Which built-in scheme button is down (0: the custom one).
    int colorScheme = 1;

    // The blank-row style: at most one of the three is down, all may be up.
    bool menubtnNoOppositeColor = false;
    bool menubtnOppositeVerticalLines = true;
    bool menubtnOppositeFullColor = false;

    // "Synchronize moves between projects": a press selects the facing row of the partner.
    bool cbSynchronizeMoves = true;
    bool SynchronizedScrolling = true;
    bool ShowChangesOnly = false;
    bool CommandLineDiffMode = false;
    bool ProgramsOnDemand = false;
    // "Compare within single project": both sides come from one project and are not aligned.
    bool rbCompareWithinSameProject = false;
    bool cbShowLastUpdateDateAndTime = false;
    // The projects shown were opened through their project file (the programs' pictures say so).
    bool ProjectFileImport = false;

    // The menus page was shown: its trees fold together from then on.
    bool MenusTabShown = false;

    // The two projects whose rows the views name and read, asked at each use: a load replaces
    // the record behind a side, so no view keeps one. The window sets it; unset, neither side
    // has rows.
    std::function<::compare::ComparedSides()> LoadedSides;
    ::compare::ComparedSides sides() const
    {
        return LoadedSides ? LoadedSides() : ::compare::ComparedSides {};
    }
    compare::ProjectSideRef side(compare::ProjectSide aSide) const
    {
        return compare::sideOf(sides(), aSide);
    }

    // Back to the defaults; the window's hook to its projects stays.
    void reset()
    {
        std::function<::compare::ComparedSides()> sides = std::move(LoadedSides);
        *this = TreeViewState {};
        LoadedSides = std::move(sides);
    }
    // Takes a built-in scheme's colours and presses its button.
    void applyColorScheme(int aScheme);
};

// The flags that order the events of one press, scroll or fold in the two trees of a pair (the
// press, then the focus change, then the click). Each pair keeps its own: a press in one pair
// leaves nothing behind that another pair would read.
struct TreePressFlags
{
    bool SkipNextTreeClick = false;
    bool IgnoreTreeFocusChange = false;
    bool RowUnderMouseResolved = false;
    bool PairFromSelections = false;
    // The last press on a programs tree while programs are read on selection held Ctrl: the
    // user picks one row per side; a plain press compares the row with its own partner.
    bool PairChosenFreely = false;
    bool TreeScrollSyncBusy = false;
    bool TreeExpandBusy = false;
};

// Which cells of a row the change colour paints: A, the row-number column of a blank row stays
// unpainted; B, every cell, also in a tree without columns; C, every cell of a header column.
enum class PaintThreshold { A, B, BNeverLowered, C };

// What one cell of a compared row looks like.
struct ComparedCellPaint
{
    bool painted = false; // false: the cell keeps the tree's own look (column colour)
    QColor fill; // invalid: no fill of its own
    bool hatched = false; // vertical stripes of hatchColor over the fill
    QColor hatchColor;
};

// The facts of one row that decide its cell colours.
struct ComparedRowFacts
{
    RgbColor lineColor = 0;
    QString mark; // vMode
    QString markToShow; // vMode_toShow
    bool blank = false;
    // For a blank row: the mark of the facing row when the pair takes it (empty otherwise).
    QString partnerMark;
};

// The paint of cell aColumn (-1 in a tree without columns) of a row under the state's colours
// and blank-row style.
ComparedCellPaint PaintComparedCell(const ComparedRowFacts &aRow, PaintThreshold aThreshold,
                                    int aColumn, const TreeViewState &aState);

} // namespace compare_app::views::ui
