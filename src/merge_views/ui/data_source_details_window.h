// The window in which the details of one data source are merged: its properties, columns,
// indexes and foreign keys, each in four panes (source branch, ancestor, target branch, Result)
// with take buttons, stacked one under the other and scrolled together; a strip describing the
// selected line on every side; the count of the data source's conflicts; "Save" and "Cancel".
//
// Every take goes into the merge store at once. "Cancel" puts the data source's entries of the
// store back as they were when the window opened, so that a choice the user cancelled is never
// written; "Save" keeps them and the opener then marks the data source's row.
#pragma once

#include "merge_views/ui/detail_section_panes.h"
#include "records/merge_store_records.h"

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;

namespace merge_views::ui {

class DetailStrips;

// The modal result of "Save".
inline constexpr int DataSourceDetailsSaved = 83;

// One item of the line-details strip of a data-source detail line.
struct DataSourceDetailItem
{
    QString ToShow;
    QString ToCompare;
    bool IndexSegment = false;
    bool IndexSegmentsHeader = false;
    bool IndexSegmentID = false;
    bool IndexSegmentLastValue = false;
};

// The items that describe a line of one of the four detail sections, read with the names of
// project slot aSlot; none for a filler line.
std::vector<DataSourceDetailItem>
DataSourceDetailItems(TSection aSection, const records::TMrgCommon &aLine, int aSlot);

class DataSourceDetailsWindow : public QDialog
{
public:
    explicit DataSourceDetailsWindow(QWidget *aParent = nullptr);
    ~DataSourceDetailsWindow() override;

    // Instead of waiting for the user, exec() hands the shown window to the hook and returns
    // what it answers (tests and runs without a screen). The hook may click and take.
    using AnswerHook = std::function<int(DataSourceDetailsWindow &aWindow)>;
    static void setAnswerHook(AnswerHook aHook);

    // Loads the details of the data-source row from the store and shows them.
    void load(int aDataSourceRow);
    int dataSourceRow() const { return m_row; }
    int exec() override;

    DetailSectionPanes *panes(TSection aSection) const;
    // Whether the section's group is shown (it is when any of its sides has lines).
    bool groupShown(TSection aSection) const;
    QLabel *conflictsLabel() const { return m_conflicts; }
    DetailStrips *detailStrips() const { return m_strips; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    void setResolutionScreens(merge::ResolutionScreens *aScreens);

    // Fills the strip for a row of a section.
    void showLineDetails(TSection aSection, int aRow);
    // Recounts the conflicts of the four sections: "Conflicts: 3", or "Conflicts: 1 (3)".
    void updateConflictsLabel();

    // Vertical scroll step of a wheel notch.
    static constexpr int WheelStep = 70;

    // Empties the working sets of the four detail sections.
    static void ClearDataSourceDetailsData();

    // Cancel, Escape and the window's frame: the store is put back as it was at the opening.
    void reject() override;
    // Every way the window closes: the main window's sets of sections with conflicts and with
    // changes are those of before the opening again.
    void done(int aResult) override;

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;
    // The panes measure their rows once they are shown.
    void showEvent(QShowEvent *aEvent) override;

private:
    struct SavedSection
    {
        bool present = false;
        records::TSectionData data;
    };
    void prepareDisplayTexts();
    void saveStoreEntries();
    void restoreStoreEntries();
    void cancelWindow();
    void stack();

    int m_row = -1;
    std::array<DetailSectionPanes *, 4> m_panes {};
    std::array<QWidget *, 4> m_groups {};
    QScrollArea *m_scroll = nullptr;
    QLabel *m_conflicts = nullptr;
    DetailStrips *m_strips = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    // What Cancel puts back.
    std::array<SavedSection, 4> m_saved;
    std::vector<records::TMrgDataSourcesDetailsPointer> m_savedTakeRecords;
    bool m_savedChangedByUser = false;
    bool m_sectionSetsKept = false;
};

// What the opener did with a data-source row.
enum class DataSourceDetailsOutcome {
    NoDataSource, // no side has a data source in the row
    XmlDataSource, // an XML data source is merged whole: the window is not opened
    Cancelled,
    Resolved, // saved with every conflict taken: the row is marked resolved
    Open, // saved with a conflict left: the row is marked as an open conflict
};

// Opens the window for a row of the data sources (as a double click on it does) and applies
// its answer to the row. aShowMessage gets the message for an XML data source.
DataSourceDetailsOutcome
OpenDataSourceDetails(int aRow, DataSourceDetailsWindow &aWindow,
                      merge::ResolutionScreens &aScreens,
                      const std::function<void(const QString &)> &aShowMessage = {});

} // namespace merge_views::ui
