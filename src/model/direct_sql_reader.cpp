/*
 * Turns a task's direct SQL form and its where clause into rows of the current load data.
 * ReadTaskDirectSQLXML fills one statement row, sends the INARG and OUTARG groups through one
 * shared template, and lets a helper write the RETARG values into the statement row itself.
 * Program and task numbers come from the shared fill counters, so the task must already be the
 * current one. A row is written at the index its counter holds, and the counter moves on once the
 * row is filled.
 */
#include "model/direct_sql_reader.h"

#include "model/capacities.h"
#include "model/loading/workspace.h"
#include "model/task_context.h"
#include "model/xml_read.h"

#include <cstring>

namespace model {

namespace {

// The owner of an argument's variable: the current task's ISN unless "Parent" names one.
int argumentOwner(const pugi::xml_node &aArgument)
{
    const int parent = AttrInt(aArgument, "Parent");
    return parent > 0 ? ApplyParentRule(parent) : DefaultParentOwner();
}

// Numbering restarts at 1 in each Arguments element while aCounter runs on: two elements with two
// arguments each give Arg_ID 1, 2, 1, 2 in four consecutive rows.
template<typename Row>
void appendArguments(std::vector<Row> &aRows, int &aCounter, const pugi::xml_node &aGroup,
                     bool aKeepVariableText)
{
    const ProgramFillCounters &n = loadingWorkspace().counters.programs;
    for (pugi::xml_node arguments : aGroup.children("Arguments")) {
        int position = 0;
        for (pugi::xml_node argument : arguments.children("Argument")) {
            Row &row = rowAt(aRows, aCounter);
            row.Program_ID = n.CurrentProgramID;
            row.Task_ID = n.CurrentTaskID;
            row.XMLNode = argument;
            row.v10_ParentID = argumentOwner(argument);
            row.v10_VariableID = AttrInt(argument, "Variable");
            row.Arg_ID = ++position;
            if (aKeepVariableText)
                row.Arg_Var = AttrText(argument, "Variable");
            // With several Exp children the last one decides; with none the field is left as it
            // was.
            for (pugi::xml_node exp : argument.children("Exp"))
                row.Expression = TextToIntOrZero(FirstAttributeText(exp));
            ++aCounter;
        }
    }
}

// Return arguments make no rows of their own. A Parent of 0 or none leaves the owner alone, so the
// default that the caller sets beforehand stays in force.
void readReturnArguments(TDirect_SQL &aRow, const pugi::xml_node &aGroup)
{
    for (pugi::xml_node arguments : aGroup.children("Arguments")) {
        for (pugi::xml_node argument : arguments.children("Argument")) {
            const int parent = AttrInt(argument, "Parent");
            if (parent > 0)
                aRow.v10_ReturnParentID = ApplyParentRule(parent);
            aRow.v10_ReturnVariableID = AttrInt(argument, "Variable");
        }
    }
}

} // namespace

void ReadTaskDirectSQLXML(const pugi::xml_node &aSQLForm)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    TDirect_SQL &row = rowAt(state.current.Direct_SQLs, n.Direct_SQLs);
    row.Program_ID = n.CurrentProgramID;
    row.Task_ID = n.CurrentTaskID;
    row.Comment = AttrText(aSQLForm, "Comment");
    row.Database = AttrText(aSQLForm, "DB");
    row.Result_Database = AttrText(aSQLForm, "RESTAB");
    row.XMLNode = aSQLForm;
    row.v10_ReturnParentID = DefaultParentOwner();

    for (pugi::xml_node child : aSQLForm.children()) {
        if (NameIs(child, "SQL_STMT_U"))
            row.SQL_Statement = FirstAttributeText(child);
        else if (NameIs(child, "INARG"))
            appendArguments(state.current.SQL_Input_Arguments, n.SQL_Input_Arguments, child, false);
        else if (NameIs(child, "OUTARG"))
            appendArguments(state.current.SQL_Output_Arguments, n.SQL_Output_Arguments, child,
                            true);
        else if (NameIs(child, "RETARG"))
            readReturnArguments(row, child);
    }
    ++n.Direct_SQLs;
}

void ReadSQLWhereTokensXML(const pugi::xml_node &aSQLWhere)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    // The count runs on across tokens, and a row ends up with the count at its last element child:
    // tokens with three and then two element children get the IDs 3 and 5.
    int childCount = 0;
    for (pugi::xml_node token : aSQLWhere.children("TOKEN")) {
        TDBSQLWhere_Variables &row
            = rowAt(state.current.DBSQLWhere_Variables, n.DBSQLWhere_Variables);
        // Starts afresh for each token, so that one token's Parent does not carry over to the
        // next.
        int owner = DefaultParentOwner();
        for (pugi::xml_node child : token.children()) {
            if (child.type() != pugi::node_element)
                continue;
            ++childCount;
            row.Program_ID = n.CurrentProgramID;
            row.Task_ID = n.CurrentTaskID;
            row.ID = childCount;
            const int number = XMLPropertyNumber(child, false);
            if (NameIs(child, "Parent")) {
                owner = number;
                row.v10_ParentID = number;
            } else if (NameIs(child, "VAR_ISN")) {
                row.v10_VariableID = number;
            } else if (NameIs(child, "CODE")) {
                row.Code = number;
            } else if (NameIs(child, "SqlWhereFlags")) {
                row.Flags = number;
            } else if (NameIs(child, "STR_U")) {
                row.Str = GetXMLPropertyValue(child, false);
            }
        }
        // Resolved after the loop because Parent may stand anywhere among the children;
        // v10_ParentID keeps the number as written.
        row.Var_Definition_Task = ApplyParentRule(owner);
        ++n.DBSQLWhere_Variables;
    }
}

} // namespace model
