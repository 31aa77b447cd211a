#pragma once
// What the blocks of the logic-line comparison share: the item of one property (what
// the pane shows and what is compared), the writer of the two panes, the call's frame, and the
// item formatters of conditions, expressions and argument counts. Internal to the comparison.

#include "compare_app/compare/logic_line_details.h"
#include "compare_app/compare/project_sides.h"
#include "model/comp_data.h"
#include "model/sides.h"

#include <QString>
#include <QStringList>

namespace compare_app::compare::logic_lines {

// One compared property of one side: its display text and, where the display is not fit for
// comparison, the value compared instead.
struct Item
{
    QString Show;
    QString Compare;
};
inline Item shown(const QString &aText)
{
    return Item { aText, aText };
}

inline const QString kGap = QStringLiteral("    ");

// Writes the items of a call into the two panes; a writer without panes writes nothing.
class PaneWriter
{
public:
    explicit PaneWriter(DetailLinePanes *aPanes)
        : panes_(aPanes)
    { }

    bool writing() const { return panes_ != nullptr; }
    void clear(ProjectSide aSide);
    void clearBoth()
    {
        clear(ProjectSide::Left);
        clear(ProjectSide::Right);
    }
    void colour(bool aRed)
    {
        if (panes_ != nullptr)
            SetDetailPaneDiffColor(*panes_, aRed);
    }
    // Appends the text in the current colour, followed by the gap unless told otherwise.
    void put(ProjectSide aSide, const QString &aText, bool aGap = true);
    // Both sides' texts, red when they differ.
    void pair(const QString &aLeft, const QString &aRight, bool aDiffers, bool aGap = true);
    void pair(const Item &aLeft, const Item &aRight, bool aGap = true)
    {
        pair(aLeft.Show, aRight.Show, aLeft.Compare != aRight.Compare, aGap);
    }
    // Both sides' texts, red when the texts differ.
    void pairByText(const QString &aLeft, const QString &aRight, bool aGap = true)
    {
        pair(aLeft, aRight, aLeft != aRight, aGap);
    }
    // Two facing items written as the detail line pair: nothing when both texts are empty,
    // red with aColour when the two compare values differ.
    void linePair(const QString &aLeft, const QString &aRight, bool aColour,
                  const QString &aLeftValue, const QString &aRightValue)
    {
        if (panes_ != nullptr)
            WriteDetailLinePair(*panes_, aColour, aRight, aLeft, aRightValue, aLeftValue);
    }

private:
    DetailLinePanes *panes_;
};

// The frame of one call, handed to every block.
struct Frame
{
    const LogicLineRequest &Request;
    const LogicLineSwitches &Switches;
    const LogicLineSectionLists &Lists;
    PaneWriter &Writer;
    // The two projects whose rows the request's indexes name.
    ::compare::ComparedSides Sides;
    bool CompareOnly = false;
    bool Equal = false;

    bool display() const { return !CompareOnly && Writer.writing(); }
    ProjectSideRef side(ProjectSide aSide) const { return sideOf(Sides, aSide); }
    records::TOperationType kind(ProjectSide aSide) const
    {
        return aSide == ProjectSide::Left ? Request.LeftKind : Request.RightKind;
    }
    int index(ProjectSide aSide) const
    {
        return aSide == ProjectSide::Left ? Request.LeftIndex : Request.RightIndex;
    }
    const QString &section(ProjectSide aSide) const
    {
        return aSide == ProjectSide::Left ? Request.LeftSection : Request.RightSection;
    }
    // Sets the equal flag from two keys.
    void decide(const QStringList &aLeft, const QStringList &aRight)
    {
        Equal = aLeft.join(QString()) == aRight.join(QString());
    }
};

// Row aIndex of an array of the side's data; null outside it.
using CompData = ::model::TComp_Data;

template<class Row>
const Row *rowOf(::model::SideRef aSide, std::vector<Row> CompData::*aArray, int aIndex)
{
    const ::model::TComp_Data *data = aSide.data;
    if (data == nullptr || aIndex < 0 || aIndex >= static_cast<int>((data->*aArray).size()))
        return nullptr;
    return &(data->*aArray)[static_cast<std::size_t>(aIndex)];
}

QString tr(const char *aCaption);
QString num(qint64 aValue);

// The owner of a formatted value: its side, program and task.
struct Owner
{
    ProjectSideRef Side;
    int Program = 0;
    int Task = 0;
};

Item FormatConditionItem(const Frame &aFrame, const Owner &aOwner, int aCondition);
Item FormatExpressionItem(const Frame &aFrame, const Owner &aOwner, int aReference,
                          const QString &aCaption, bool aWithText);
Item FormatYesNoOrExpressionItem(const Frame &aFrame, const Owner &aOwner, const QString &aValue,
                                 const QString &aCaption);
Item FormatArgumentCountItem(records::TOperationType aKind, const Owner &aOwner, int aOperationID,
                             int aBreakID);
// An expression's text with its literals translated and its variable letters named.
QString ExpressionTextWithNames(const Owner &aOwner, int aExpression);
// The v10 field id of the task's n-th variable (1 the first); 0 when there is none.
int VariableV10FieldIDByNumber(::model::SideRef aSide, int aProgram, int aTask, int aNumber);
// Whether the text is a whole number.
bool IsIntegerText(const QString &aText);

// The blocks, each for its kinds or sections: one-sided listings, keys and paired display.
void CompareCallLines(Frame &aFrame);
void CompareInvokeLines(Frame &aFrame);
void CompareRaiseEventLines(Frame &aFrame);
void CompareUpdateLines(Frame &aFrame);
void CompareEvaluateLines(Frame &aFrame);
void CompareBlockLines(Frame &aFrame);
void CompareEndBlockLines(Frame &aFrame);
void CompareRemarkLines(Frame &aFrame);
void CompareVerifyLines(Frame &aFrame);
void CompareFormLines(Frame &aFrame, records::TOperationType aKind);
void CompareDeclareLines(Frame &aFrame);
void CompareLinkLines(Frame &aFrame);
void CompareSelectLines(Frame &aFrame);
void CompareSectionItems(Frame &aFrame, const QString &aSection);

// The section words in the order the frame visits them.
const QStringList &SectionWords();

} // namespace compare_app::compare::logic_lines
