// Writes the description of the selected line into the four detail strips under the merge
// panes, and keeps the strips following the current row of a section's panes.
#pragma once

#include "merge_views/line_details.h"

#include <QObject>

#include <functional>

namespace merge_views::ui {

class DetailStrips;
class TakePanes;

// Appends each side's texts to its strip in their colours (the strips are not cleared first).
void WriteLineDetails(const LineDetailTexts &aTexts, DetailStrips &aStrips);

// The strips for line aLine of a task section of the task list's row aTaskRow: cleared, filled,
// fitted, and kept for the section so that coming back to its page shows them again. A section
// without details (forms, project properties) leaves the strips empty.
void ShowTaskLineDetails(int aTaskRow, records::TSection aSection, int aLine,
                         DetailStrips &aStrips);

// Repository items (models, helps, folders) on their screens' strips: cleared, filled, fitted.
void ShowRepositoryLineDetails(records::TSection aSection, int aLine, DetailStrips &aStrips);

// The one entry for a selected line of any section's panes: the repository sections' items or
// the task sections' lines (aTaskRow: the task list's row the panes show; unused for the
// repositories).
void ShowLineDetails(int aTaskRow, records::TSection aSection, int aLine, DetailStrips &aStrips);

// Follows the current row of a section's four panes: whenever it moves to another line, the
// strips describe that line. The task row is asked when a line is shown, as the panes do not
// tell which task they show. Lives as long as the panes; the strips must outlive it.
class LineDetailsFollower : public QObject
{
public:
    LineDetailsFollower(TakePanes *aPanes, DetailStrips *aStrips, std::function<int()> aTaskRow);

    // The line last described; -1 before any.
    int shownLine() const { return m_shown; }
    // Describes the line last described again: after a take, the Result strip shows the side
    // now taken.
    void refresh();
    // Forgets the line last described, so that the next current row is described even when it
    // is the same line of the same task (after a take changed what the Result shows).
    void forget() { m_shown = -1; }

private:
    void lineSelected(int aLine);

    TakePanes *m_panes;
    DetailStrips *m_strips;
    std::function<int()> m_taskRow;
    int m_shown = -1;
    int m_shownTask = -1;
};

} // namespace merge_views::ui
