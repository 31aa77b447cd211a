/*
 * Creates comparison input in memory, without parsing source files. A SideBuilder writes rows into
 * the shared current data, reached as side -1, and its storeInto call indexes those rows and hands
 * them to a numbered slot. Builders hold no data of their own, so only one side can be under
 * construction at a time. FormFixture clears the global state around each test, and its sides()
 * helper runs two build functions one after the other to fill slots 0 and 1, the pair that a
 * comparison then reads.
 */
#pragma once
// Small hand-made sides holding the forms of program 1, task 1: rows are appended to the
// current data in reading order, the index ranges are built, and the data is moved into a
// slot, so each test shows exactly the forms, tags and controls it is about.

#include "compare/comparison_store.h"
#include "foundation/app_control.h"
#include "foundation/compare_options.h"
#include "foundation/interned_names.h"
#include "foundation/vocabulary_state.h"
#include "fresh_state.h"
#include "model/index_builders.h"
#include "model/project_store.h"
#include "model/store.h"

#include <gtest/gtest.h>

#include <functional>

namespace compare_test {

using namespace records;

inline constexpr int kProgram = 1;
inline constexpr int kTask = 1;

// One side being built in the current data.
class SideBuilder
{
public:
    SideBuilder()
    {
        // Programs is sized to 2 so that index 1 equals the Program_ID; element 0 stays a default
        // row.
        data().Programs.resize(2);
        data().Programs[1].Program_ID = kProgram;
        data().Programs[1].Name = QStringLiteral("Orders");
        TTask task;
        task.Program_ID = kProgram;
        task.Task_ID = kTask;
        task.Task_No = 1;
        task.Name = QStringLiteral("Main");
        // The task is appended, not replaced, so the current data must be empty when a builder is
        // created; a second builder before storeInto would leave two task rows.
        data().Tasks.push_back(task);
    }

    static model::TComp_Data &data() { return *model::sideData(-1); }

    TDisplay &form(int aDisplay, const char *aName, int aIsn)
    {
        TDisplay row;
        row.Program_ID = kProgram;
        row.Task_ID = kTask;
        row.Display_ID = aDisplay;
        row.Name = QString::fromUtf8(aName);
        row.Area = QLatin1Char('N');
        row.Model = QStringLiteral("FORM_GUI0");
        row.v10_ID = aIsn;
        data().Displays.push_back(row);
        // The reference points into the array, so finish with it before appending another form or
        // calling storeInto. The other row helpers work the same way.
        return data().Displays.back();
    }

    TDisplay_Property &formProperty(int aDisplay, const char *aName, const char *aValue,
                                    int aExpression = 0)
    {
        TDisplay_Property row;
        row.Program_ID = kProgram;
        row.Task_ID = kTask;
        row.Display_ID = aDisplay;
        // The name is turned into its interned id, so the same property name gives the same id on
        // both sides.
        row.PropertyNameID = foundation::GetDisplayItemPropertyID(QString::fromUtf8(aName));
        row.Value = QString::fromUtf8(aValue);
        row.Expression = aExpression;
        data().Display_Properties.push_back(row);
        return data().Display_Properties.back();
    }

    TTag &tag(int aDisplay, const char *aName, int aIsn, const char *aPicture = "")
    {
        TTag row;
        row.Program_ID = kProgram;
        row.Task_ID = kTask;
        row.Display_ID = aDisplay;
        // Tags are numbered through the whole side, not per form: after two tags on form 1, the
        // first tag of form 2 gets TagNo 3.
        row.TagNo = static_cast<int>(data().Tags_Table.size()) + 1;
        row.Tag_Name = QString::fromUtf8(aName);
        row.Tag_ISN = aIsn;
        row.Tag_Picture = QString::fromUtf8(aPicture);
        data().Tags_Table.push_back(row);
        return data().Tags_Table.back();
    }

    // A control whose position and size are its item id, so that equal ids give equal rows.
    TDisplay_Item &control(int aDisplay, int aItem, const char *aModel, int aIsn)
    {
        TDisplay_Item row;
        row.Program_ID = kProgram;
        row.Task_ID = kTask;
        row.Display_ID = aDisplay;
        row.Item_ID = aItem;
        row.ModelNameID = foundation::GetDisplayItemModelID(QString::fromUtf8(aModel));
        row.v10_ID = aIsn;
        row.Left = aItem;
        row.Top = aItem;
        row.Width = 10;
        row.Height = 2;
        data().Display_Items.push_back(row);
        return data().Display_Items.back();
    }

    TDisplay_Item_Property &controlProperty(int aDisplay, int aItem, const char *aName,
                                            const char *aValue, int aExpression = 0)
    {
        TDisplay_Item_Property row;
        row.Program_ID = kProgram;
        row.Task_ID = kTask;
        row.Display_ID = aDisplay;
        row.Item_ID = aItem;
        row.PropertyNameID = foundation::GetDisplayItemPropertyID(QString::fromUtf8(aName));
        row.Value = QString::fromUtf8(aValue);
        row.Expression = aExpression;
        data().Display_Item_Properties.push_back(row);
        return data().Display_Item_Properties.back();
    }

    TDisplay_Item_Trigger &trigger(int aDisplay, int aItem, QChar aType, const char *aTrigger)
    {
        TDisplay_Item_Trigger row;
        row.Program_ID = kProgram;
        row.Task_ID = kTask;
        row.Display_ID = aDisplay;
        row.Item_ID = aItem;
        row.Trigger_Type = aType;
        row.Trigger = QString::fromUtf8(aTrigger);
        data().Display_Item_Triggers.push_back(row);
        return data().Display_Item_Triggers.back();
    }

    void expression(int aID, int aFlowISN)
    {
        // The values are positional and must follow the member order of the expression row;
        // expression(3, 12) yields number 3, name "Expr3" and FlowISN 12.
        data().Expressions.push_back(
            { kProgram, kTask, aID, QStringLiteral("Expr%1").arg(aID), aFlowISN, {} });
    }

    // Builds the index ranges and moves the rows into the slot.
    void storeInto(int aSlot)
    {
        // Indexing comes first because it works on the current data, which the next call moves
        // away.
        model::BuildNewIndexes();
        model::StoreParsedSourcesToSide(QStringLiteral("Fixture"), QString(), aSlot);
    }
};

using Build = std::function<void(SideBuilder &)>;

class FormFixture : public ::testing::Test
{
protected:
    // A derived fixture that overrides this must call it before building anything, or its rows
    // would be wiped or land in old data.
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }

    static void resetAll()
    {
        ResetAllState();
        // The slots have to exist before storeInto can fill one, so the array is sized right after
        // the reset.
        model::projectStore().Comp_Data.resize(310);
    }

    // Slot 0 built by aLeft, slot 1 by aRight.
    static void sides(const Build &aLeft, const Build &aRight)
    {
        for (int s = 0; s < 2; ++s) {
            // A new builder is needed for each pass, since the program and task rows went into the
            // previous slot.
            SideBuilder side;
            (s == 0 ? aLeft : aRight)(side);
            side.storeInto(s);
        }
    }

    static compare::ComparisonStore &store() { return compare::comparisonStore(); }
    static const model::TComp_Data &slot(int aSlot) { return *model::sideData(aSlot); }

    foundation::CompareOptions options;
};

} // namespace compare_test
