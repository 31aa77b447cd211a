/*
 * Turns a selected line into coloured texts in the detail strips of the four sides. The section
 * decides whether repository or task texts are fetched; either way the strips are cleared, filled
 * and fitted, in that order. LineDetailsFollower drives this from the selection models of the
 * panes and remembers the line and task row described last, so a move that reaches it from several
 * panes writes the strips once.
 */
#include "merge_views/ui/line_details_view.h"

#include "merge_views/repository_line_details.h"
#include "merge_views/ui/detail_strip.h"
#include "merge_views/ui/take_panes.h"
#include "platform/ui/virtual_tree.h"

#include <QItemSelectionModel>

namespace merge_views::ui {

using namespace records;

namespace {

QColor colourOf(DetailTextColour aColour)
{
    switch (aColour) {
    case DetailTextColour::Changed:
        return kDetailChangedColour;
    case DetailTextColour::Unchanged:
        return kDetailUnchangedColour;
    default:
        return QColor();
    }
}

} // namespace

void WriteLineDetails(const LineDetailTexts &aTexts, DetailStrips &aStrips)
{
    for (TMrgSide side : { msLeft, msBase, msRight, msResult }) {
        DetailStrip *strip = aStrips.strip(side);
        if (!strip)
            continue;
        for (const DetailText &t : aTexts.of(side))
            strip->appendProperty(t.ToShow, colourOf(t.Colour));
    }
}

void ShowTaskLineDetails(int aTaskRow, TSection aSection, int aLine, DetailStrips &aStrips)
{
    // WriteLineDetails only appends, so without this the texts of the previous line would stay in
    // the strips.
    aStrips.ClearLineDetails();
    WriteLineDetails(TaskLineDetails(aTaskRow, aSection, aLine), aStrips);
    aStrips.FitDetailPanesWidth();
    // Comes last, when the strips hold the new, fitted texts. The repository path keeps nothing
    // for its section.
    aStrips.SaveSectionLineDetails(aSection);
}

void ShowRepositoryLineDetails(TSection aSection, int aLine, DetailStrips &aStrips)
{
    aStrips.ClearLineDetails();
    WriteLineDetails(RepositoryLineDetails(aSection, aLine), aStrips);
    aStrips.FitDetailPanesWidth();
}

namespace {

bool isRepositorySection(TSection aSection)
{
    return aSection == sModels || aSection == sHelps || aSection == sFolders;
}

} // namespace

void ShowLineDetails(int aTaskRow, TSection aSection, int aLine, DetailStrips &aStrips)
{
    if (isRepositorySection(aSection))
        ShowRepositoryLineDetails(aSection, aLine, aStrips);
    else
        ShowTaskLineDetails(aTaskRow, aSection, aLine, aStrips);
}

LineDetailsFollower::LineDetailsFollower(TakePanes *aPanes, DetailStrips *aStrips,
                                         std::function<int()> aTaskRow)
    : QObject(aPanes)
    , m_panes(aPanes)
    , m_strips(aStrips)
    , m_taskRow(std::move(aTaskRow))
{
    // The four panes move their current rows together: the first to move describes the line,
    // the others find it shown already.
    for (TMrgSide side : { msLeft, msRight, msBase, msResult }) {
        platform::VirtualTree *tree = aPanes->paneTree(side);
        if (!tree || !tree->selectionModel())
            continue;
        connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, tree](const QModelIndex &aCurrent) {
                    // With no current row, as after a model reset, the strips keep the texts of
                    // the last line.
                    if (!aCurrent.isValid())
                        return;
                    // A failure while describing leaves the strips as far as they got; the
                    // move itself goes on.
                    try {
                        lineSelected(tree->rowHandle(aCurrent));
                    } catch (...) { }
                });
    }
}

void LineDetailsFollower::refresh()
{
    // Copied first because forget() sets m_shown to -1. If no line was described yet, the copy is
    // -1 too and lineSelected returns at once.
    const int line = m_shown;
    forget();
    lineSelected(line);
}

void LineDetailsFollower::lineSelected(int aLine)
{
    if (aLine < 0 || !m_strips)
        return;
    const TSection section = m_panes->section();
    // Repository items belong to no task, so their task row is a fixed 0 and the callback is not
    // asked.
    const int taskRow = isRepositorySection(section) || !m_taskRow ? 0 : m_taskRow();
    // The other panes' moves to the same line (and the same task) find it shown.
    if (aLine == m_shown && taskRow == m_shownTask)
        return;
    // Set before the strips are written, so the line counts as shown even if describing it throws;
    // forget() or refresh() lifts that.
    m_shown = aLine;
    m_shownTask = taskRow;
    ShowLineDetails(taskRow, section, aLine, *m_strips);
}

} // namespace merge_views::ui
