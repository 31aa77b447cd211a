// The window in which the details of one data source are merged: its properties, columns,
// indexes and foreign keys, each in four panes (source branch, ancestor, target branch, Result)
// with take buttons, stacked one under the other and scrolled together; a strip describing the
// selected line on every side; the count of the data source's conflicts; "Save" and "Cancel".
//
// Every take goes into the merge store at once. "Cancel" puts the data source's entries of the
// store back as they were when the window opened, so that a choice the user cancelled is never
// written; "Save" keeps them and the opener then marks the data source's row.
#pragma once

#include "merge_views/ui/stacked_detail_window.h"
#include "records/merge_store_records.h"

#include <functional>
#include <vector>

namespace merge_views::ui {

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

class DataSourceDetailsWindow : public StackedDetailWindow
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
    int dataSourceRow() const { return storeRow(); }

    void showLineDetails(TSection aSection, int aRow) override;

protected:
    std::function<int()> answerHookCall() override;
    records::TSectionData *storedSection(TSection aSection) const override;
    void saveTakeRecords() override;
    void restoreTakeRecords() override;

private:
    void prepareDisplayTexts();

    std::vector<records::TMrgDataSourcesDetailsPointer> m_savedTakeRecords;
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
