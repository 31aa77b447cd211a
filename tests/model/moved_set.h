/*
 * Describes each listed array of a side by its name, a way to ask its size and a way to add a
 * blank row, so that a test can treat arrays of different row types alike. The macro builds one
 * such entry from a field name, movedArrays() collects the entries, and fillEveryMovedArray() goes
 * through them to put a row in each. A test can then store, copy or clear the side and compare
 * sizes entry by entry. An array added to TComp_Data is covered only once it has a line in the
 * list.
 */
#pragma once
// The arrays that storing, copying and clearing a side handle, listed here independently of
// the store so that a field the store forgets shows up as a failing row.

#include "model/comp_data.h"

#include <QString>
#include <functional>
#include <vector>

namespace model_test {

// An entry is tied to no particular side: both functions take the side as an argument, so the same
// entry can measure the source and the copy. The macro fills the members by position, so their
// order must not change without it.
struct MovedArray
{
    // Points at a string literal, which outlives every copy of the entry.
    const char *name;
    std::function<std::size_t(const model::TComp_Data &)> size;
    std::function<void(model::TComp_Data &)> addRow;
};

// Adds a default-made row whatever the array's type is, which needs a row type that can be made
// without arguments.
template<typename A> void appendBlankRow(A &rows)
{
    // Some arrays are wrapped and reach their container through rows(). The check is done at
    // compile time and the branch not taken is never instantiated, so a plain vector need not have
    // rows(). For a wrapped array, rows() must give the container itself, since a row added to a
    // copy would be lost.
    if constexpr (requires { rows.rows(); })
        rows.rows().emplace_back();
    else
        rows.emplace_back();
}

// One field name gives all three members, so the printed name cannot drift from the array it
// measures. MOVED_ARRAY(Tasks) gives the name "Tasks", the size of d.Tasks and a call that appends
// to d.Tasks. A name that is not a field of TComp_Data does not compile.
#define MOVED_ARRAY(field)                                                                         \
    MovedArray                                                                                     \
    {                                                                                              \
#field,                                                                                    \
            [](const model::TComp_Data                                                             \
                   &d) { return d.field.size(); },                                                 \
                                                [](model::TComp_Data                               \
                                                   & d) { appendBlankRow(d.field); }               \
    }

// Builds a new list on each call, so a caller may keep or change its own. Being inline, it can be
// defined in a header that several test sources include.
inline std::vector<MovedArray> movedArrays()
{
    // The names follow the fields letter for letter, PrograM_Rights included. The order does not
    // affect filling, as each entry touches its own array.
    return {
        MOVED_ARRAY(Models),
        MOVED_ARRAY(Model_Properties),
        MOVED_ARRAY(SubModel_Properties),
        MOVED_ARRAY(Model_Triggers),
        MOVED_ARRAY(Help),
        MOVED_ARRAY(Help_Properties),
        MOVED_ARRAY(Tables),
        MOVED_ARRAY(Table_Fields),
        MOVED_ARRAY(Table_Fields_Props),
        MOVED_ARRAY(Table_Fields_Sub_Props),
        MOVED_ARRAY(Table_Field_Sub_Property_Triggers),
        MOVED_ARRAY(Table_Keys),
        MOVED_ARRAY(Table_Key_Segments),
        MOVED_ARRAY(Table_Foreign_Keys),
        MOVED_ARRAY(Table_Foreign_Key_Segments),
        MOVED_ARRAY(DataRelationships),
        MOVED_ARRAY(DataRelationshipFields),
        MOVED_ARRAY(Programs),
        MOVED_ARRAY(Tasks),
        MOVED_ARRAY(Expressions),
        MOVED_ARRAY(Sort_Variables),
        MOVED_ARRAY(DBTables),
        MOVED_ARRAY(IOFiles),
        MOVED_ARRAY(Virtuals),
        MOVED_ARRAY(Virtual_Props),
        MOVED_ARRAY(Virtual_SubProps),
        MOVED_ARRAY(Virtual_Triggers),
        MOVED_ARRAY(Break_Levels),
        MOVED_ARRAY(Event_Handlers),
        MOVED_ARRAY(Operations_Raise_Event),
        MOVED_ARRAY(Operations_Raise_Event_Args),
        MOVED_ARRAY(Events),
        MOVED_ARRAY(EventArguments),
        MOVED_ARRAY(Main_Menus),
        MOVED_ARRAY(Menu_Entries),
        MOVED_ARRAY(Menu_Arguments),
        MOVED_ARRAY(Menu_Event_Triggers),
        MOVED_ARRAY(Menu_Tools),
        MOVED_ARRAY(Handler_Flows),
        MOVED_ARRAY(Operations_Select),
        MOVED_ARRAY(Operations_Update),
        MOVED_ARRAY(Operations_Remark),
        MOVED_ARRAY(Operations_Verify),
        MOVED_ARRAY(Operations_Evaluate),
        MOVED_ARRAY(Operations_Exit),
        MOVED_ARRAY(Operations_Block),
        MOVED_ARRAY(Operations_Link),
        MOVED_ARRAY(Operations_Call_Task),
        MOVED_ARRAY(Operations_Call_Task_Arguments),
        MOVED_ARRAY(Operations_Output_Form),
        MOVED_ARRAY(Operations_Input_Form),
        MOVED_ARRAY(Operations_Browse),
        MOVED_ARRAY(Operations_Invoke),
        MOVED_ARRAY(Operations_Invoke_Arguments),
        MOVED_ARRAY(Displays),
        MOVED_ARRAY(Display_Properties),
        MOVED_ARRAY(Display_Items),
        MOVED_ARRAY(Display_Item_Properties),
        MOVED_ARRAY(Display_Item_Sub_Properties),
        MOVED_ARRAY(Display_Item_Triggers),
        MOVED_ARRAY(Tags_Table),
        MOVED_ARRAY(Direct_SQLs),
        MOVED_ARRAY(SQL_Input_Arguments),
        MOVED_ARRAY(SQL_Output_Arguments),
        MOVED_ARRAY(DBSQLWhere_Variables),
        MOVED_ARRAY(Magic_Components),
        MOVED_ARRAY(Magic_Component_Items),
        MOVED_ARRAY(Select_Programs),
        MOVED_ARRAY(Source_Tables),
        MOVED_ARRAY(Source_Table_Ranges),
        MOVED_ARRAY(Source_Table_Range_Fields),
        MOVED_ARRAY(SubTasks),
        MOVED_ARRAY(Rights),
        MOVED_ARRAY(Menu_Rights),
        MOVED_ARRAY(Model_Rights),
        MOVED_ARRAY(Table_Rights),
        MOVED_ARRAY(PrograM_Rights),
        MOVED_ARRAY(Help_Rights),
        MOVED_ARRAY(Component_Rights),
        MOVED_ARRAY(Operations_Declare),
        MOVED_ARRAY(Operations_Reference),
        MOVED_ARRAY(ProgIDX_Values),
        MOVED_ARRAY(Range_Fields),
        MOVED_ARRAY(Display_Items_Tree_Controls),
        MOVED_ARRAY(gVirtualAttributesList),
        MOVED_ARRAY(gVirtualFieldTypeList),
        MOVED_ARRAY(gCommentsList),
        MOVED_ARRAY(gChangedNamesList),
        MOVED_ARRAY(gBreakLevelList),
        MOVED_ARRAY(Progs),
        MOVED_ARRAY(ProjectProperties),
        MOVED_ARRAY(Aliases),
        MOVED_ARRAY(gFolders_Models),
        MOVED_ARRAY(gFolders_Tables),
        MOVED_ARRAY(gFolders_Programs),
        MOVED_ARRAY(gFolders_Helps),
        MOVED_ARRAY(gFolders_Rights),
        MOVED_ARRAY(gFolders_CRRs),
        MOVED_ARRAY(gFolders_Progs),
        MOVED_ARRAY(gFolders),
    };
}

#undef MOVED_ARRAY

// One blank row in every array of the moved set.
inline void fillEveryMovedArray(model::TComp_Data &side)
{
    // Rows are appended, not replaced, so an array ends with one row only if it began empty, and a
    // second call makes it two. The temporary list stays alive until the loop ends.
    for (const MovedArray &array : movedArrays())
        array.addRow(side);
}

} // namespace model_test
