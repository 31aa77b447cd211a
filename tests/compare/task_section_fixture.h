#pragma once
// Small hand-made project sides for the task section fills and comparisons: rows are appended
// to the current data grouped by program and task as the readers append them, the index ranges
// are built, and the data is moved into a slot.

#include "compare/comparison_store.h"
#include "foundation/compare_options.h"
#include "fresh_state.h"
#include "model/index_builders.h"
#include "model/project_store.h"
#include "model/store.h"

#include <gtest/gtest.h>

namespace task_section_test {

using namespace compare;

class TaskSectionFixture : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        model::projectStore().Comp_Data.resize(320);
    }

    model::TComp_Data &current() { return *model::sideData(-1); }
    model::TComp_Data &slot(int n) { return *model::sideData(n); }
    ComparisonStore &store() { return comparisonStore(); }

    // Programs 1..count; program 1 is the main program when asked.
    void addPrograms(int count, bool firstIsMain = false)
    {
        current().Programs.resize(std::size_t(count) + 1);
        for (int p = 1; p <= count; ++p) {
            current().Programs[std::size_t(p)].Program_ID = p;
            current().Programs[std::size_t(p)].Name = QStringLiteral("Program %1").arg(p);
        }
        current().Programs[1].Main_Program = firstIsMain;
    }

    records::TTask &addTask(int program, int task, int parent = 0)
    {
        records::TTask t;
        t.Program_ID = program;
        t.Task_ID = task;
        t.UpTask_ID = parent;
        t.Task_No = task;
        t.Name = QStringLiteral("Task %1.%2").arg(program).arg(task);
        current().Tasks.push_back(t);
        return current().Tasks.back();
    }

    records::TExpression &addExpression(int program, int task, int id, const QString &text,
                                        int flowISN)
    {
        current().Expressions.push_back({ program, task, id, text, flowISN, {} });
        return current().Expressions.back();
    }

    records::TOperation_Select &addSelect(int program, int task, int letters, int v10Field, int isn,
                                          QChar mod = QLatin1Char('V'))
    {
        records::TOperation_Select s;
        s.Program_ID = program;
        s.Task_ID = task;
        s.Variable_AA_ID = letters;
        s.Select_MOD = mod;
        s.IS_Prm = QLatin1Char('N');
        s.v10_Field_ID = v10Field;
        s.Field_ISN = isn;
        s.Operation_ID = int(current().Operations_Select.size()) + 1;
        current().Operations_Select.push_back(s);
        return current().Operations_Select.back();
    }

    records::TVirtual_Field &addVirtual(int program, int task, int field, int letters, int isn,
                                        const QString &name)
    {
        records::TVirtual_Field v;
        v.Program_ID = program;
        v.Task_ID = task;
        v.Field_ID = field;
        v.Field_AA_ID = letters;
        v.ISN = isn;
        v.v10_eDevID = isn;
        v.Field_Name = name;
        current().Virtuals.push_back(v);
        return current().Virtuals.back();
    }

    // Builds the index ranges and moves the current data into the slot.
    void storeInto(int n)
    {
        model::BuildNewIndexes();
        model::StoreParsedSourcesToSide(QStringLiteral("fixture"), QString(), n);
    }

    foundation::CompareOptions options;
};

} // namespace task_section_test
