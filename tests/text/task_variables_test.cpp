// Task variables: letters and names by field id and by letters, the main-program redirect,
// changed names, component columns, sources, kinds and the SQL where text.

#include "model/project_store.h"
#include "record_fill.h"
#include "side_fixture.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"

using namespace text;

namespace text_test {
namespace {

// Program 1 is the main program with variables A (virtual "Company", field 5) and B (column
// "Id" of table 1). Program 7: task 0 declares C (column "Name", changed to "Client name") and
// D (parameter "Qty"); its subtask 1 declares E (a component's column) and F (virtual "Flag").
class TaskVariablesTest : public SideFixture
{
protected:
    // Fills two slots: 300 gets the project under test, 311 the component's project. The ids
    // differ on purpose between kinds (field id 5, ISN 51, letters 1 for the same variable), so a
    // lookup that compares the wrong one finds nothing or the wrong name.
    void fill()
    {
        addPrograms(7);
        // The subtask's platform id 7001 is far from its task number 1, so the two cannot be
        // mistaken for each other.
        addTask(7, 1, 0, 1, 7001);
        addTables({ QStringLiteral("Customers") });
        addColumn(1, 1, 11, QStringLiteral("Id"));
        addColumn(1, 2, 12, QStringLiteral("Name"));
        // Matches the two variables A and B added next to program 1; program 7 therefore starts at
        // letter number 3, which is C.
        current().MAIN_PRG_VARS = 2;

        // The select and its virtual field share both letters (1) and ISN (51), while the
        // virtual's own Field_ID is 1 and the select's field id is 5.
        addSelect(1, 0, 1, QLatin1Char('V'), 5, 51);
        addVirtual(1, 0, 1, 1, 51, QStringLiteral("Company"));
        // The returned reference points into the growing list of selects, so it is finished with
        // before the next addSelect, which may move the rows.
        TOperation_Select &b = addSelect(1, 0, 2, QLatin1Char('R'), 6, 11);
        b.Table_ID = 1;

        // ISN 12 together with Table_ID 1 leads to the column "Name". The changed name differs
        // from it, which shows whether a lookup took the select's own text or the column's.
        TOperation_Select &c = addSelect(7, 0, 3, QLatin1Char('R'), 1, 12);
        c.Table_ID = 1;
        c.Changed_Name = QStringLiteral("Client name");
        // Two different numbers, so that a mix-up of minimum and maximum would show.
        c.Range_Min = 8;
        c.Range_Max = 9;
        // D is marked as a parameter twice: by the character 'Y' on the select and by a bool on
        // its virtual field.
        TOperation_Select &d = addSelect(7, 0, 4, QLatin1Char('V'), 2, 72);
        d.IS_Prm = QLatin1Char('Y');
        addVirtual(7, 0, 1, 4, 72, QStringLiteral("Qty")).IS_Prm = true;
        // E has no Table_ID. Its ids form a chain instead: component 601, item 801, data source
        // 9101 and there the column with ISN 5, "Code".
        TOperation_Select &e = addSelect(7, 1, 5, QLatin1Char('R'), 3, 5);
        e.Magic_Component_v10_ID = 601;
        e.Magic_Component_ID = 1;
        e.Table_ISN = 801;
        addSelect(7, 1, 6, QLatin1Char('V'), 4, 73);
        addVirtual(7, 1, 1, 6, 73, QStringLiteral("Flag"));

        // Element 0 stays a blank filler, so that the index equals Component_ID 1.
        current().Magic_Components.resize(2);
        current().Magic_Components[1]
            = filled<records::TMagic_Component>([&](records::TMagic_Component &r) {
                  r.Component_ID = 1;
                  r.Component_Name = "Lib";
                  r.v10_ID = 601;
              });
        // Links the two projects: v10_ID 801 is the Table_ISN of select E, and Item_ISN_In_Project
        // 9101 is the platform id of the table in slot 311.
        current().Magic_Component_Items.push_back({ .Component_ID = 1,
                                                    .Item_Type = ciDataSource,
                                                    .Item_ID = 1,
                                                    .Item_Public_Name = "Stock",
                                                    .v10_ID = 801,
                                                    .Item_ISN_In_Project = 9101 });
        // The project has to be stored before the component's rows are added, because both are put
        // together in the same current data.
        storeInto(300);
        // The component project: data source 1 with platform id 9101 and column ISN 5.
        addTables({ QStringLiteral("Stock") });
        // addTables has just given this table the id 101; without the change to 9101 the component
        // item would point at no table.
        current().Tables[1].v10_ID = 9101;
        addColumn(1, 1, 5, QStringLiteral("Code"));
        storeInto(311);
    }
};

// Runs the name and letter lookups over one filled side. By field id the caller says where to
// look: 0 is the task itself, 1 its parent and kMainProgramTaskRef the main program. By letters
// the search climbs by itself from the task to its ancestors and the main program, but never down
// to a subtask.
TEST_F(TaskVariablesTest, LettersAndNames)
{
    fill();
    struct Case
    {
        const char *what;
        QString found;
        QString expected;
    };
    // The lookups run while this array is being built, so fill() must come first. Example: field 2
    // asked from subtask 1 with reference 1 is found in task 0 as letter number 4, which gives
    // "D".
    const Case cases[] = {
        { "letters of the main program's field 5 seen from program 7",
          GetFieldLetters(model::SideInSlot(300), 7, 0, 5, kMainProgramTaskRef), "A" },
        { "letters of the task's own field", GetFieldLetters(model::SideInSlot(300), 7, 1, 4, 0),
          "F" },
        { "letters of the parent's field", GetFieldLetters(model::SideInSlot(300), 7, 1, 2, 1),
          "D" },
        { "letters of a missing field", GetFieldLetters(model::SideInSlot(300), 7, 1, 99, 0), "" },
        { "changed name first", GetVariableName(model::SideInSlot(300), 7, 0, 1, 0),
          "Client name" },
        { "virtual's name", GetVariableName(model::SideInSlot(300), 7, 0, 2, 0), "Qty" },
        { "main program's variable",
          GetVariableName(model::SideInSlot(300), 7, 0, 5, kMainProgramTaskRef), "Company" },
        { "the main program's own variable through the main-program reference",
          GetVariableName(model::SideInSlot(300), 1, 0, 6, kMainProgramTaskRef), "Id" },
        { "parent's variable by the parent's platform id",
          GetVariableName(model::SideInSlot(300), 7, 1, 4, 7001), "Flag" },
        { "component column without component data",
          GetVariableName(model::SideInSlot(300), 7, 1, 3, 0), "" },
        { "by letters: never the changed name",
          GetVariableNameByLetters(model::SideInSlot(300), 7, 0, "C"), "Name" },
        { "by letters: an ancestor's variable",
          GetVariableNameByLetters(model::SideInSlot(300), 7, 1, "D"), "Qty" },
        { "by letters: a main-program variable",
          GetVariableNameByLetters(model::SideInSlot(300), 7, 1, "B"), "Id" },
        { "by letters: a child's variable is not seen",
          GetVariableNameByLetters(model::SideInSlot(300), 7, 0, "F"), "" },
        { "changed name by letters", GetVariableChangedName(model::SideInSlot(300), 7, 1, "C"),
          "Client name" },
        { "table of a column", GetVariableTableName(model::SideInSlot(300), 7, 1, "C"), "" },
    };
    // EXPECT_EQ does not stop the test, so one run lists every failing case by its description.
    for (const Case &c : cases)
        EXPECT_EQ(c.found, c.expected) << c.what;
}

// Slot 311 is filled from the start, yet E has no name until componentDataLoaded is set: the flag
// decides, not the presence of the data. The first check goes by letters, the second by field id
// 3, and both mean the same select.
TEST_F(TaskVariablesTest, ComponentColumnsNeedTheComponentData)
{
    fill();
    EXPECT_EQ(GetVariableNameByLetters(model::SideInSlot(300), 7, 1, "E"), QString());
    projectStore().componentDataLoaded = true;
    EXPECT_EQ(GetVariableName(model::SideInSlot(300), 7, 1, 3, 0), QStringLiteral("Code"));
}

TEST_F(TaskVariablesTest, SourcesKindsAndRanges)
{
    fill();
    // Asked from subtask 1, but the answer carries the place of declaration, task 0.
    const VariableColumnSource c = GetVariableColumnSource(model::SideInSlot(300), 7, 1, "C");
    EXPECT_EQ(c.kind, QLatin1Char('R'));
    EXPECT_EQ(c.tableID, 1);
    EXPECT_EQ(c.columnISN, 12);
    EXPECT_EQ(c.program, 7);
    EXPECT_EQ(c.task, 0);
    const VariableColumnSource main
        = GetAncestorVariableColumnSource(model::SideInSlot(300), 7, 1, "B");
    EXPECT_EQ(main.program, 1);
    EXPECT_EQ(main.columnISN, 11);
    // Blank letters give a result with a null kind, which is how a caller can tell that nothing
    // was found.
    EXPECT_TRUE(GetVariableColumnSource(model::SideInSlot(300), 7, 1, " ").kind.isNull());
    EXPECT_EQ(GetAncestorVariableColumnSource(model::SideInSlot(300), 7, 1, "E").componentID, 1);

    // Ranges belong to the declaring task alone. From subtask 1 the same letters give 0 and 0,
    // although the column source above was found through the parent.
    const RangeExpressions own = GetVariableRangeExpressions(model::SideInSlot(300), 7, 0, "C");
    EXPECT_EQ(own.rangeMax, 9);
    EXPECT_EQ(own.rangeMin, 8);
    const RangeExpressions none = GetVariableRangeExpressions(model::SideInSlot(300), 7, 1, "C");
    EXPECT_EQ(none.rangeMax, 0);
    EXPECT_EQ(none.rangeMin, 0);

    EXPECT_TRUE(IsVariableParameter(model::SideInSlot(300), 7, 0, "D"));
    EXPECT_FALSE(IsVariableParameter(model::SideInSlot(300), 7, 1, "F"));
    // Positions start at 1 and count within one task: the second select of task 0 is D with field
    // id 2. Task 0 has no third select, so the answer is 0 and does not run on into subtask 1.
    EXPECT_EQ(GetSelectV10FieldIDByPosition(model::SideInSlot(300), 7, 0, 2), 2);
    EXPECT_EQ(GetSelectV10FieldIDByPosition(model::SideInSlot(300), 7, 0, 3), 0);
}

// Each select is numbered among those of its own kind within the task. The kinds are interleaved
// here, so a plain position count would give other numbers: the row at index 3 is fourth in the
// task but second among the parameters.
TEST_F(SideFixture, KindOrdinalsCountColumnsParametersAndVirtualsApart)
{
    addPrograms(2);
    addSelect(2, 0, 1, QLatin1Char('R'), 1);
    addSelect(2, 0, 2, QLatin1Char('V'), 2).IS_Prm = QLatin1Char('Y');
    addSelect(2, 0, 3, QLatin1Char('R'), 3);
    addSelect(2, 0, 4, QLatin1Char('V'), 4).IS_Prm = QLatin1Char('Y');
    addSelect(2, 0, 5, QLatin1Char('V'), 5);
    addSelect(2, 0, 6, QLatin1Char('X'), 6);
    storeInto(300);
    const auto &selects = slot(300).Operations_Select;
    // The index starts at 0, while addSelect numbers operations from 1, so ordinal(3) asks for
    // Operation_ID 4.
    const auto ordinal = [&](std::size_t i) {
        return GetSelectKindOrdinal(model::SideInSlot(300), 2, 0, selects[i].Operation_ID,
                                    selects[i].Break_ID);
    };
    EXPECT_EQ(ordinal(3), 2); // the second parameter
    EXPECT_EQ(ordinal(2), 2); // the second column
    EXPECT_EQ(ordinal(4), 1); // the first virtual
    EXPECT_EQ(ordinal(5), 0); // another kind
    // No operation has the id 99; the answer is 0, as for a kind that is not counted.
    EXPECT_EQ(GetSelectKindOrdinal(model::SideInSlot(300), 2, 0, 99, 0), 0);
}

// The where text is joined from its stored rows, a piece of text followed by a variable. The last
// argument chooses how the variable is written: false gives parent and field id, "@:0.3", and true
// gives its letters, "@:A".
TEST_F(SideFixture, SQLWhereTexts)
{
    addPrograms(2);
    // Direction and expression are set on the program record, and the lookup for task 0 returns
    // them.
    current().Programs[2].Range_Dir = QLatin1Char('A');
    current().Programs[2].SqlWhereExpr = 4;
    // Field id 3 with letter number 1 is what lets the variable row below turn into "A".
    addSelect(2, 0, 1, QLatin1Char('V'), 3);
    TDBSQLWhere_Variables text;
    text.Program_ID = 2;
    text.Str = QStringLiteral("x = ");
    TDBSQLWhere_Variables variable;
    variable.Program_ID = 2;
    variable.Flags = 1;
    variable.v10_ParentID = 0;
    variable.v10_VariableID = 3;
    current().DBSQLWhere_Variables = { text, variable };
    storeInto(300);
    const SQLWhereTexts plain = GetSQLWhereTexts(model::SideInSlot(300), 2, 0, false);
    EXPECT_EQ(plain.whereText, QStringLiteral("x = @:0.3"));
    EXPECT_EQ(plain.rangeDirection, QLatin1Char('A'));
    EXPECT_EQ(plain.sqlWhereExpression, 4);
    EXPECT_EQ(GetSQLWhereTexts(model::SideInSlot(300), 2, 0, true).whereText,
              QStringLiteral("x = @:A"));
    // Program 2 has no task 5, so the text is empty.
    EXPECT_EQ(GetSQLWhereTexts(model::SideInSlot(300), 2, 5, true).whereText, QString());
}

} // namespace
} // namespace text_test
