#pragma once
// The texts of one property of one side's task-section line, as the line-detail strips show it:
// the text written into the side's strip and the value compared with the other sides.
//
// Every describer has one form: (side, property name, the side's item). The side is the one the
// item comes from (it resolves expression numbers, variable names, table and form names); program
// and task are the item's own. A property name that a describer does not know, or whose condition
// does not hold for the item, gives two empty texts. Labels pass through the phrase translation;
// separators are literal.
//
// The describers only read: nothing of the loaded sides is written while a text is made.

#include "model/sides.h"
#include "records/merge_records.h"
#include "records/operation_records.h"
#include "records/program_records.h"

#include <QString>

namespace text {

struct DetailPropertyTexts
{
    QString ToShow; // written into the side's strip
    QString ToCompare; // compared with the same property of the other sides

    bool operator==(const DetailPropertyTexts &) const = default;
};

// What the describers need to know of the run beyond the item: the platform version of the
// source branch decides the label of a data source's XML variable.
struct TLinePropertyTextOptions
{
    QString SourceVersion;
};
TLinePropertyTextOptions &LinePropertyTextOptions();
void ResetLinePropertyTextOptions();

// A logic unit header.
DetailPropertyTexts DescribeHeaderProperty(model::SideRef aSide, const QString &name,
                                           const records::TBreak_Level &item);

// Logic operations.
DetailPropertyTexts DescribeCallProperty(model::SideRef aSide, const QString &name,
                                         const records::TOperation_Call_Task &item);
DetailPropertyTexts DescribeUpdateProperty(model::SideRef aSide, const QString &name,
                                           const records::TOperation_Update &item);
DetailPropertyTexts DescribeVerifyProperty(model::SideRef aSide, const QString &name,
                                           const records::TOperation_Verify &item);
DetailPropertyTexts DescribeInvokeProperty(model::SideRef aSide, const QString &name,
                                           const records::TOperation_Invoke &item);
DetailPropertyTexts DescribeEvaluateProperty(model::SideRef aSide, const QString &name,
                                             const records::TOperation_Evaluate &item);
DetailPropertyTexts DescribeBlockProperty(model::SideRef aSide, const QString &name,
                                          const records::TOperation_Block &item);
DetailPropertyTexts DescribeRemarkProperty(model::SideRef aSide, const QString &name,
                                           const records::TOperation_Remark &item);
DetailPropertyTexts DescribeLinkProperty(model::SideRef aSide, const QString &name,
                                         const records::TOperation_Link &item);
DetailPropertyTexts DescribeOutputFormProperty(model::SideRef aSide, const QString &name,
                                               const records::TOperation_Output_Form &item);
DetailPropertyTexts DescribeInputFormProperty(model::SideRef aSide, const QString &name,
                                              const records::TOperation_Input_Form &item);
DetailPropertyTexts DescribeRaiseEventProperty(model::SideRef aSide, const QString &name,
                                               const records::TOperation_Raise_Event &item);
// The values but the "Type" come from the side's data-view table the line declares.
DetailPropertyTexts DescribeDeclareProperty(model::SideRef aSide, const QString &name,
                                            const records::TOperation_Declare &item);
// Exit and Browse lines have no properties of their own: always empty.
DetailPropertyTexts DescribeExitProperty(model::SideRef aSide, const QString &name,
                                         const records::TOperation_Exit &item);
DetailPropertyTexts DescribeBrowseProperty(model::SideRef aSide, const QString &name,
                                           const records::TOperation_Browse &item);

// The value of an operation's generic property as the details show it: the stored value, but
// for "Expanded", which holds the FlowISN of an expression, that expression's number. The
// value is made apart: the loaded property keeps what it holds. The property's operation gives
// the program and task the expression belongs to.
QString OperPropValueToShow(model::SideRef aSide, int aProgramID, int aTaskID,
                            const records::TOperProp &prop);

// Items of the other task sections.
DetailPropertyTexts DescribeTaskDataSourceProperty(model::SideRef aSide, const QString &name,
                                                   const records::TDBTable &item);
DetailPropertyTexts DescribeIODeviceProperty(model::SideRef aSide, const QString &name,
                                             const records::TIOFile &item);
DetailPropertyTexts DescribeEventProperty(model::SideRef aSide, const QString &name,
                                          const records::TEvent &item);
DetailPropertyTexts DescribeExpressionProperty(model::SideRef aSide, const QString &name,
                                               const records::TExpression &item);
DetailPropertyTexts DescribeSortProperty(model::SideRef aSide, const QString &name,
                                         const records::TSort_Variable &item);
// Lines of the sections that are built as merge lines (direct SQL, task properties, range).
DetailPropertyTexts DescribeSQLLineProperty(model::SideRef aSide, const QString &name,
                                            const records::TMrgCommon &item);
DetailPropertyTexts DescribeTaskPropLineProperty(model::SideRef aSide, const QString &name,
                                                 const records::TMrgCommon &item);
DetailPropertyTexts DescribeRangeLineProperty(model::SideRef aSide, const QString &name,
                                              const records::TMrgCommon &item);

} // namespace text
