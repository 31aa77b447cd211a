#pragma once
// Small hand-made sides for the text lookups: rows are appended to the current data grouped by
// program and task as the readers append them, the index ranges are built, and the data is
// stored into a slot (or left as the current data to test the negative slot).

#include "foundation/version_rules.h"
#include "fresh_state.h"
#include "model/index_builders.h"
#include "model/store.h"

#include <gtest/gtest.h>

namespace text_test {

using namespace model;

class SideFixture : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        projectStore().Comp_Data.resize(320);
    }

    TComp_Data &current() { return (*sideData(-1)); }
    const TComp_Data &slot(int n) { return projectStore().Comp_Data.at(std::size_t(n)); }

    // Programs 1..count (program 1 flagged as the main program when asked).
    void addPrograms(int count, bool firstIsMain = true)
    {
        current().Programs.resize(std::size_t(count) + 1);
        for (int p = 1; p <= count; ++p) {
            current().Programs[std::size_t(p)].Program_ID = p;
            current().Programs[std::size_t(p)].Name = QStringLiteral("Program %1").arg(p);
        }
        current().Programs[1].Main_Program = firstIsMain;
    }

    TTask &addTask(int program, int task, int parent, int number, int v10 = 0)
    {
        TTask t;
        t.Program_ID = program;
        t.Task_ID = task;
        t.UpTask_ID = parent;
        t.Task_No = number;
        t.v10_ID = v10;
        t.Name = QStringLiteral("Task %1.%2").arg(program).arg(task);
        current().Tasks.push_back(t);
        return current().Tasks.back();
    }

    TOperation_Select &addSelect(int program, int task, int letters, QChar mod, int v10Field,
                                 int isn = 0)
    {
        TOperation_Select s;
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

    TVirtual_Field &addVirtual(int program, int task, int field, int letters, int isn,
                               const QString &name)
    {
        TVirtual_Field v;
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

    TExpression &addExpression(int program, int task, int id, const QString &text, int flowISN)
    {
        current().Expressions.push_back({ program, task, id, text, flowISN, {} });
        return current().Expressions.back();
    }

    // Tables 1..names.size() with their platform ids (100 + id).
    void addTables(const QStringList &names)
    {
        current().Tables.resize(std::size_t(names.size()) + 1);
        for (int i = 1; i <= names.size(); ++i) {
            TTable &t = current().Tables[std::size_t(i)];
            t.ID = i;
            t.Desc = names[i - 1];
            t.v10_ID = 100 + i;
        }
    }

    TTable_Field &addColumn(int table, int field, int isn, const QString &name)
    {
        TTable_Field f;
        f.Table_ID = table;
        f.Field_ID = field;
        f.ISN = isn;
        f.Field_Name = name;
        current().Table_Fields.push_back(f);
        return current().Table_Fields.back();
    }

    // Builds the index ranges and moves the current data into the slot.
    void storeInto(int n)
    {
        BuildNewIndexes();
        StoreParsedSourcesToSide(QStringLiteral("fixture"), QString(), n);
    }
    // Builds the index ranges and keeps the data as the current data.
    void keepAsCurrent() { BuildNewIndexes(); }
};

} // namespace text_test
