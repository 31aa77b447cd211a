// The three-way grid frame: one merge section in four panes (source branch, ancestor, target
// branch, Result) with their take buttons, the count of the section's conflicts above them and
// the strip that describes the selected line on every side below them. The relationships page
// of the main window shows the data repository's relationships in it.
#pragma once

#include "merge_views/ui/detail_section_panes.h"

#include "records/detail_line_records.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;

namespace merge_views::ui {

class DetailStrips;

// One described property of a side's line: what is shown and what is compared with the
// ancestor.
struct GridDetailEntry
{
    QString ToShow;
    QString ToCompare;
};

// The seven entries that describe a relationship line, its table names and fields read in
// project slot aSlot; none for a filler line.
std::vector<GridDetailEntry> RelationshipDetailEntries(const records::TMrgCommon &aLine, int aSlot);

// The described properties of a form item (control) line read in project slot aSlot: its
// property lines, each as display name and value text; none for a filler.
std::vector<records::TDetailLineProp> FormItemDetailEntries(const records::TMrgCommon &aLine,
                                                            int aSlot);

// The strip of four line-detail panes with the side names beside them, one label level with each
// pane: the details labels of aHeaders where the group has them, else labels of their own; both
// carry the run's side captions, as the file headers do.
QWidget *LabelledDetailStrips(DetailStrips *aStrips, QWidget *aParent,
                              FileHeaderGroup *aHeaders = nullptr);

class GridFrame : public QWidget
{
public:
    explicit GridFrame(QWidget *aParent = nullptr);
    ~GridFrame() override;

    // Binds the frame to a section once; a frame keeps its section. Only the relationships are
    // shown here.
    void initialize(TSection aSection);
    TSection section() const { return m_section; }
    // Shows the section's working set.
    void prepareData();
    // Shows the four arrays (the child controls of a table control), without take buttons.
    void prepareData(const records::MrgLines &aLeft, const records::MrgLines &aRight,
                     const records::MrgLines &aBase, const records::MrgLines &aResult);
    // The working set changed (a take): repaint, keeping the rows.
    void resetData();
    // Empties the panes and the strip (the loaded sources are gone).
    void clear();
    // Recounts the section's conflicts: hidden without any, else "Conflicts: 3" or
    // "Conflicts: 1 (3)".
    void refresh();

    DetailSectionPanes *panes() const { return m_panes; }
    QLabel *conflictsLabel() const { return m_conflicts; }
    DetailStrips *detailStrips() const { return m_strips; }
    void setResolutionScreens(merge::ResolutionScreens *aScreens);

    // Fills the strip for a row.
    void showRelationshipDetails(int aRow);
    void showFormItemDetails(int aRow);

    // Called once for each row the user (or the navigation) selects, after the strip describes
    // it, with the pane the selection started in.
    std::function<void(TMrgSide aSide, int aRow)> RowSelected;

private:
    TSection m_section = records::sNA;
    DetailSectionPanes *m_panes = nullptr;
    QLabel *m_conflicts = nullptr;
    DetailStrips *m_strips = nullptr;
    merge::ResolutionScreens *m_screens = nullptr;
    BoundLines m_bound;
};

// The window that shows the child controls of one table control in a grid frame; nothing can
// be taken there.
class ChildControlsWindow : public QDialog
{
public:
    explicit ChildControlsWindow(QWidget *aParent = nullptr);

    // Instead of waiting for the user, exec() hands the shown window to the hook (tests and
    // runs without a screen).
    using AnswerHook = std::function<int(ChildControlsWindow &aWindow)>;
    static void setAnswerHook(AnswerHook aHook);

    // Shows the controls' four aligned arrays, maximised and modal.
    int showControls(const records::MrgLines &aLeft, const records::MrgLines &aRight,
                     const records::MrgLines &aBase, const records::MrgLines &aResult);
    GridFrame *frame() const { return m_frame; }
    QPushButton *closeButton() const { return m_close; }

private:
    GridFrame *m_frame = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace merge_views::ui
