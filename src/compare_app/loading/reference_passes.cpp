/*
 * Turns the references a load has read as source identifiers into the form the rest of the program
 * compares: row numbers, column or expression ISNs, and variable letter names. Most passes index
 * one list of the current data by identifier and then rewrite the referring rows in place; a
 * reference with no match becomes 0 or an empty text. Version flags decide which passes run and
 * whether a variable is named by identifier or by position. Many passes overwrite the field they
 * read, so a second run would take a resolved number for an identifier: a load runs them once, in
 * the order RunPostLoadReferencePasses gives. A program read alone goes through the same passes
 * with lists borrowed from its side's slot, and repository triggers can be resolved later in a
 * stored side.
 */
#include "compare_app/loading/reference_passes.h"

#include "compare_app/model/project_store.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/reading_lookups.h"
#include "compare_app/readers/source_versions.h"
#include "foundation/interned_names.h"
#include "foundation/variable_letters.h"
#include "model/index_accessors.h"
#include "model/model_reader.h"
#include "model/store.h"
#include "text/side_addressing.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace compare_app::loading {

namespace {

using namespace records;

// A defining task of 32768 stands for the main program: program 1, task 0.
constexpr int kMainProgramDefinition = 0x8000;

::model::TComp_Data &current()
{
    // Side -1 is the current data, which a load fills before it becomes side 0 or 1. The passes
    // work on it in place, so what they rewrite is what later joins the slot.
    return *::model::sideData(-1);
}

// The rows of a list that belong to the main program's top task, in their order, from the slot
// standing in for it; none when there is no such slot.
using CurrentData = ::model::TComp_Data;
// The list is given as a pointer to member, so one filter serves variables, events and forms. The
// pointers returned lead into the slot's own vector and hold only while that list is neither
// resized nor replaced.
template<typename Row>
std::vector<const Row *> mainProgramRows(const ReferencePassSource &aSource,
                                         std::vector<Row> CurrentData::*aList)
{
    std::vector<const Row *> rows;
    if (aSource.MainProgram == nullptr)
        return rows;
    for (const Row &row : aSource.MainProgram->*aList) {
        if (row.Program_ID == 1 && row.Task_ID == 0)
            rows.push_back(&row);
    }
    return rows;
}

// A number written in a text; 0 for a text that is not one.
int numberIn(const QString &aText)
{
    // "12" gives 12; an empty text, "12a" or a number too large for an int gives 0. Callers treat
    // 0 as no reference, so a bad text and a missing reference end the same way.
    bool ok = false;
    const int value = aText.toInt(&ok);
    return ok ? value : 0;
}

// Rewrites the number in a text through a lookup.
template<typename Lookup> void resolveText(QString &aText, Lookup &&aLookup)
{
    // A lookup that finds nothing leaves the text "0", not an empty text, and a text that was no
    // number is passed on as 0. Callers that must keep such a text as it stands test numberIn
    // first.
    aText = QString::number(aLookup(numberIn(aText)));
}

// The first value each key maps to: lookups answer with the first row that matches, as a walk
// from the start of the array would.
template<typename Key> class FirstMatch
{
public:
    // emplace leaves an existing key alone, which is what makes the first row win: after add(5, 1)
    // and add(5, 9), find(5) gives 1. Rows must therefore be added in list order.
    void add(const Key &aKey, int aValue) { m_values.emplace(aKey, aValue); }
    int find(const Key &aKey) const
    {
        // A miss gives 0, the value the rows use for no reference, so an unmatched identifier is
        // cleared and cannot be mistaken later for a row number.
        const auto found = m_values.find(aKey);
        return found == m_values.end() ? 0 : found->second;
    }

private:
    std::map<Key, int> m_values;
};

using Key1 = int;
using Key2 = std::pair<int, int>;
using Key3 = std::tuple<int, int, int>;

// The number of a component's item of one kind (by its letter) by the item's identifier. Where
// a component lists one identifier twice, the items read with the project answer with the last
// (a later item of the component replaces the earlier), a stored side's with the first.
class ComponentItems
{
public:
    // aFromSlot: the items are a stored side's (a program read alone is resolved).
    ComponentItems(const ::model::TComp_Data &aData, bool aFromSlot)
    {
        // The letter is part of the key because one component may use the same identifier for,
        // say, a table and a program.
        for (const TMagic_Component_Item &item : aData.Magic_Component_Items) {
            const auto key = std::tuple(item.Component_ID, item.Item_Type_Letter, item.v10_ID);
            // If a component lists identifier 7 first as item 2 and later as item 5, a stored side
            // answers 2 and freshly read items answer 5.
            if (aFromSlot)
                m_items.emplace(key, item.Item_ID);
            else
                m_items.insert_or_assign(key, item.Item_ID);
        }
    }
    int find(int aComponent, const char *aLetter, int aKey) const
    {
        // Component 0 is the project itself, which has no component items, and key 0 is no
        // reference; both answer 0 without a search.
        if (aComponent <= 0 || aKey == 0)
            return 0;
        const auto found = m_items.find(std::tuple(aComponent, QString::fromLatin1(aLetter), aKey));
        return found == m_items.end() ? 0 : found->second;
    }

private:
    std::map<std::tuple<int, QString, int>, int> m_items;
};

bool isSource1320OrLater()
{
    // The flag is read from the shared reader state at the moment of the call. The passes must run
    // while it still describes the source that filled the current data, or they take the wrong
    // branch without notice.
    return compare_app::readers::readersState().versions.flags.IsSource1320OrLater;
}

bool isSource1310OrLater()
{
    return compare_app::readers::readersState().versions.flags.IsSource1310OrLater;
}

// The main program's top task. A program file compared alone is read as program 1 whichever
// program it is: unless it is the main program itself, the main program was not read and its
// variables are not found (no task 0 of program 0 is ever read).
Key2 mainProgramTask()
{
    const std::vector<TProgram> &programs = current().Programs;
    // Row 0 of Programs holds no program, so the list needs at least two rows before program 1 can
    // be looked at.
    const bool read = programs.size() > 1 && programs[1].Main_Program;
    // Both conditions are needed for { 0, 0 }. In a whole load the answer stays { 1, 0 } even when
    // row 1 is not marked as the main program, and lookups there find whatever program 1 holds.
    if (!read && compare_app::readers::readersState().lookups.CommandLineDiffMode)
        return { 0, 0 };
    return { 1, 0 };
}

// The program and task a defining-task field names.
Key2 definingTask(int aProgram, int aDefinition)
{
    // For a line of program 12, a definition of 3 gives { 12, 3 } and 32768 gives the main
    // program's task. The field is taken as a task number here; definingTaskOf is the variant that
    // reads it as levels or as an identifier.
    return aDefinition == kMainProgramDefinition ? mainProgramTask()
                                                 : Key2 { aProgram, aDefinition };
}

// The variables of the current data's tasks, each task's Select lines in their order, searched
// within the task's range of the index: by the identifier a line keeps (v10_Field_ID) or by the
// variable's position in its task. Needs the index ranges.
class TaskVariables
{
public:
    TaskVariables(const ::model::TComp_Data &aData, const ReferencePassSource &aSource)
        : m_selects(aData.Operations_Select)
        , m_mainSelects(mainProgramRows(aSource, &CurrentData::Operations_Select))
    { }
    // The letter name of the task's variable with that identifier; empty when it has none.
    QString lettersOf(Key2 aTask, int aIdentifier) const
    {
        // The test ignores the position, so where two lines of a task keep the same identifier the
        // earlier one answers.
        const TOperation_Select *row = find(
            aTask, [&](const TOperation_Select &s, int) { return s.v10_Field_ID == aIdentifier; });
        return row ? letters(row->Variable_AA_ID) : QString();
    }
    // The letter name of the task's n-th variable (from 1); empty when it has fewer.
    QString lettersAt(Key2 aTask, int aNumber) const
    {
        const TOperation_Select *row = at(aTask, aNumber);
        return row ? letters(row->Variable_AA_ID) : QString();
    }
    // The identifier of the task's n-th variable; 0 when it has fewer.
    int identifierAt(Key2 aTask, int aNumber) const
    {
        const TOperation_Select *row = at(aTask, aNumber);
        return row ? row->v10_Field_ID : 0;
    }

private:
    static QString letters(int aNumber)
    {
        // A Select line without a positive variable number has no letter name; it gives an empty
        // text, the same answer as a variable that was not found.
        return aNumber > 0 ? foundation::GetVariableLetters(aNumber) : QString();
    }
    const TOperation_Select *at(Key2 aTask, int aNumber) const
    {
        // Positions count from 1, so 0 or less can match no row and the walk is spared.
        if (aNumber <= 0)
            return nullptr;
        return find(aTask,
                    [&](const TOperation_Select &, int aPosition) { return aPosition == aNumber; });
    }
    // The first of the task's rows, in order, that the test accepts; the test is given the
    // row's position among the task's rows (from 1).
    template<typename Test> const TOperation_Select *find(Key2 aTask, Test &&aTest) const
    {
        // The index ranges describe the current data, so rows borrowed from a slot cannot be
        // reached through them and are walked directly. When nothing was borrowed, the main
        // program goes through the index like other tasks.
        if (aTask == Key2 { 1, 0 } && !m_mainSelects.empty()) {
            int position = 0;
            for (const TOperation_Select *row : m_mainSelects) {
                if (aTest(*row, ++position))
                    return row;
            }
            return nullptr;
        }
        const ::model::IndexRange range
            = ::model::GetNewOperationsSelectIndexRange(aTask.first, aTask.second);
        // A negative start or a stop before the start marks a task without Select lines. The test
        // must come before the conversion to an unsigned index, where -1 would become a huge
        // number.
        if (range.Start < 0 || range.Stop < range.Start)
            return nullptr;
        // Stop is the last row of the range, hence the + 1. The limit to the list's size keeps a
        // range that reaches past the end inside the vector: with Stop 9 and 8 rows, the walk ends
        // after row 7.
        const std::size_t stop = std::min(std::size_t(range.Stop) + 1, m_selects.size());
        int position = 0;
        for (std::size_t i = std::size_t(range.Start); i < stop; ++i) {
            const TOperation_Select &row = m_selects[i];
            // Rows of another task inside the range are passed over without being counted. If rows
            // 10 to 14 are the range and row 12 belongs elsewhere, row 14 is the task's fourth
            // variable, not its fifth.
            if (row.Program_ID != aTask.first || row.Task_ID != aTask.second)
                continue;
            if (aTest(row, ++position))
                return &row;
        }
        return nullptr;
    }

    const std::vector<TOperation_Select> &m_selects;
    const std::vector<const TOperation_Select *> m_mainSelects;
};

// The task that defines a variable a line of task aTask refers to, as the line writes it: the
// main program for 32768; before 13.20 a count of levels up from the line's task; from 13.20 on
// the task's identifier, 0 standing for the line's own task where the program names its
// objects by unique ISNs and for the program's top task otherwise. Needs the index ranges.
Key2 definingTaskOf(int aProgram, int aTask, int aReference)
{
    // This must be tested first: in the branches below, 32768 would be read as a number of levels
    // or as a task identifier.
    if (aReference == kMainProgramDefinition)
        return mainProgramTask();
    const ::model::SideRef rows = compare_app::model::CompareSide(-1);
    // Older sources count upwards, so the answer depends on the line's own task: the same
    // reference written in two tasks at different depths can name two different tasks.
    if (!isSource1320OrLater())
        return { aProgram, ::text::GetAncestorTaskID(rows, aProgram, aTask, aReference) };
    if (aReference == 0) {
        const std::vector<TProgram> &programs = current().Programs;
        // The program number is used as an index into Programs, so it is checked at both ends. A
        // number outside the list counts as having no unique ISNs, and a reference of 0 then means
        // task 0.
        const bool unique = aProgram > 0 && std::size_t(aProgram) < programs.size()
            && programs[std::size_t(aProgram)].HasUniqueISN;
        return { aProgram, unique ? aTask : 0 };
    }
    return { aProgram, ::text::GetTaskIDFromV10ID(rows, aProgram, aTask, aReference) };
}

bool isHelpProperty(const QString &aName)
{
    // These are the property names whose value is a help identifier. Rows that store the name as a
    // number are turned into the name first, so the comparison stays in this one place.
    return aName == QLatin1String("HelpScreen") || aName == QLatin1String("Tooltip")
        || aName == QLatin1String("HelpPrompt");
}

} // namespace

// Replaces help identifiers by help numbers in sources before 13.20. Rows that carry a component
// are mostly passed over, because their identifier belongs to the component's items and is looked
// up in ResolveComponentReferences. A reference to a help screen that does not exist becomes 0.
void ResolveHelpReferences()
{
    if (isSource1320OrLater())
        return;
    ::model::TComp_Data &d = current();
    FirstMatch<Key1> helps;
    // The walk starts at 1, so row 0 of the list is not offered as a help screen and its
    // identifier can answer no lookup.
    for (std::size_t i = 1; i < d.Help.size(); ++i)
        helps.add(d.Help[i].v10_ID, d.Help[i].Help_ID);
    const auto help = [&](int aKey) { return aKey == 0 ? 0 : helps.find(aKey); };
    const auto resolve = [&](QString &aValue) {
        // A value below 1 or one that is no number is left exactly as read. Without this test an
        // empty help property would turn into "0" and show up as a difference from an empty one.
        if (numberIn(aValue) >= 1)
            resolveText(aValue, help);
    };
    for (TModel_Property &row : d.Model_Properties) {
        if (isHelpProperty(row.Name) && row.Magic_Component_ID == 0) {
            QString value = row.Value;
            resolve(value);
            row.Value = value;
        }
    }
    for (TSubModel_Property &row : d.SubModel_Properties) {
        if (isHelpProperty(row.Name) && row.Magic_Component_ID == 0)
            resolve(row.Value);
    }
    // A column property names its help screen in the project even where it carries a component.
    for (TTable_Field_Property &row : d.Table_Fields_Props) {
        if (isHelpProperty(row.Name)) {
            QString value = row.Value;
            resolve(value);
            row.Value = value;
        }
    }
    for (TTable_Field_Sub_Property &row : d.Table_Fields_Sub_Props) {
        if (isHelpProperty(row.Name) && row.Magic_Component_ID == 0)
            resolve(row.Value);
    }
    for (TVirtual_Field_Property &row : d.Virtual_Props) {
        if (row.Magic_Component_ID_For_Property == 0
            && isHelpProperty(foundation::GetDisplayItemPropertyName(row.PropertyNameID))) {
            QString value = row.Value;
            resolve(value);
            row.Value = value;
        }
    }
    for (TVirtual_Field_Sub_Property &row : d.Virtual_SubProps) {
        if (row.Magic_Component_ID == 0
            && isHelpProperty(foundation::GetDisplayItemPropertyName(row.PropertyNameID)))
            resolve(row.Value);
    }
    for (TDisplay_Item_Property &row : d.Display_Item_Properties) {
        if (row.Magic_Component_ID == 0
            && isHelpProperty(foundation::GetDisplayItemPropertyName(row.PropertyNameID))) {
            QString value = row.Value;
            resolve(value);
            row.Value = value;
        }
    }
    // A form has a help screen but no tooltip or prompt of its own.
    for (TDisplay_Property &row : d.Display_Properties) {
        if (row.Magic_Component_ID == 0
            && foundation::GetDisplayItemPropertyName(row.PropertyNameID)
                == QLatin1String("HelpScreen"))
            resolve(row.Value);
    }
    // A menu entry keeps Help and Prompt as plain numbers, each with a component field of its own,
    // so one of the two may be resolved here while the other waits for the component pass.
    for (TMenu_Entry &row : d.Menu_Entries) {
        if (row.Help > 0 && row.Help_Magic_Component_ID == 0)
            row.Help = help(row.Help);
    }
    for (TMenu_Entry &row : d.Menu_Entries) {
        if (row.Prompt > 0 && row.Prompt_Magic_Component_ID == 0)
            row.Prompt = help(row.Prompt);
    }
}

// Replaces task identifiers by task numbers in calls, call arguments and subforms, before 13.20.
// The key includes the program, so the same identifier in two programs cannot be confused:
// identifier 6 of program 3 is searched among the tasks of program 3 alone.
void ResolveCallTaskReferences()
{
    if (isSource1320OrLater())
        return;
    ::model::TComp_Data &d = current();
    FirstMatch<Key2> tasks;
    for (const TTask &task : d.Tasks)
        tasks.add({ task.Program_ID, task.v10_ID }, task.Task_No);
    for (TOperation_Call_Task &row : d.Operations_Call_Task) {
        // Mode T marks a call to a task of the same program. Other modes keep their Call_Object,
        // since its number is not a task identifier and could match one by chance.
        if (row.Mode == QLatin1Char('T') && row.Call_Object > 0)
            row.Call_Object = tasks.find({ row.Program_ID, row.Call_Object });
    }
    // An argument carries its own copy of the called task's identifier. It has to be converted
    // together with the call line, or the two would no longer name the same task.
    for (TOperation_Call_Task_Argument &row : d.Operations_Call_Task_Arguments) {
        if (row.Mode == QLatin1Char('T') && row.Task_No > 0)
            row.Task_No = tasks.find({ row.Program_ID, row.Task_No });
    }
    // A subform of type T shows a task of its own program. Type F uses the same field for a form,
    // which ResolveIOFileFormReferences resolves under a different version limit.
    for (TDisplay_Item &row : d.Display_Items) {
        if (row.SubForm_Type == QLatin1Char('T') && row.PrgTask_Num > 0)
            row.PrgTask_Num = tasks.find({ row.Program_ID, row.PrgTask_Num });
    }
}

namespace {

// Whether a repository row's trigger names a user event of the main program (the project's own,
// not a component's) by an identifier still to be resolved.
bool namesMainProgramEvent(const QString &aType, int aEvent, int aComponent)
{
    return aType == QLatin1String("U") && aEvent > 0 && aComponent == 0;
}

// Looks through the same three lists with the same test as resolveRepositoryTriggers. A list added
// to one must be added to the other, or a side could report no open triggers while some remain.
bool repositoryRowsNameMainProgramEvents(const ::model::TComp_Data &aData)
{
    const auto names = [](const auto &aRows, auto &&aTest) {
        return std::any_of(aRows.begin(), aRows.end(), aTest);
    };
    return names(aData.Model_Triggers,
                 [](const TModel_Trigger &r) {
                     return namesMainProgramEvent(r.Trigger_Type, numberIn(r.Trigger),
                                                  r.Magic_Component_ID);
                 })
        || names(aData.Table_Field_Sub_Property_Triggers,
                 [](const TTable_Field_Sub_Property_Trigger &r) {
                     return namesMainProgramEvent(r.Trigger_Type, numberIn(r.Trigger),
                                                  r.Magic_Component_ID);
                 })
        || names(aData.Menu_Event_Triggers, [](const TMenu_Event_Trigger &r) {
               return namesMainProgramEvent(r.Event_Type, r.User_Event, r.Magic_Component_ID);
           });
}

// The triggers of models, column properties and menu entries that name a user event of the main
// program take the event's number; aMainProgramEvent gives it for an identifier (0 when none).
template<typename Lookup>
void resolveRepositoryTriggers(::model::TComp_Data &aData, Lookup &&aMainProgramEvent)
{
    // Models and column properties keep the event as text and menu entries as a number; the lambda
    // covers the text form, so that the lookup itself deals in numbers alone.
    const auto resolveTrigger = [&](QString &aTrigger) {
        resolveText(aTrigger, [&](int aKey) { return aMainProgramEvent(aKey); });
    };
    for (TModel_Trigger &row : aData.Model_Triggers) {
        if (namesMainProgramEvent(row.Trigger_Type, numberIn(row.Trigger), row.Magic_Component_ID))
            resolveTrigger(row.Trigger);
    }
    for (TTable_Field_Sub_Property_Trigger &row : aData.Table_Field_Sub_Property_Triggers) {
        if (namesMainProgramEvent(row.Trigger_Type, numberIn(row.Trigger), row.Magic_Component_ID))
            resolveTrigger(row.Trigger);
    }
    for (TMenu_Event_Trigger &row : aData.Menu_Event_Triggers) {
        if (namesMainProgramEvent(row.Event_Type, row.User_Event, row.Magic_Component_ID))
            row.User_Event = aMainProgramEvent(row.User_Event);
    }
}

} // namespace

// Replaces user event identifiers by event numbers before 13.20, for triggers and event handlers
// of the project itself. Rows with a component are left to ResolveComponentReferences.
void ResolveModelTriggerReferences(const ReferencePassSource &aSource)
{
    if (isSource1320OrLater())
        return;
    ::model::TComp_Data &d = current();
    FirstMatch<Key3> events;
    for (const TEvent &event : d.Events)
        events.add({ event.Program_ID, event.Task_ID, event.v10_ID }, event.Event_ID);
    for (const TEvent *event : mainProgramRows(aSource, &CurrentData::Events))
        events.add({ 1, 0, event->v10_ID }, event->Event_ID);
    const auto event = [&](Key2 aTask, int aKey) {
        return aKey == 0 ? 0 : events.find({ aTask.first, aTask.second, aKey });
    };
    // Repository rows have no field for a defining task, so their events are looked up in program
    // 1, task 0.
    resolveRepositoryTriggers(d, [&](int aKey) { return event({ 1, 0 }, aKey); });
    for (TVirtual_Trigger &row : d.Virtual_Triggers) {
        if (row.Trigger_Type == QLatin1String("U") && numberIn(row.Trigger) > 0
            && row.Magic_Component_ID == 0) {
            // The trigger says which task defines the event. In program 12, event 4 with
            // definition 32768 is searched in the main program, and with definition 2 in task 2 of
            // program 12.
            const Key2 task = definingTask(row.Program_ID, row.Trigger_User_Event_Definition_Task);
            resolveText(row.Trigger, [&](int aKey) { return event(task, aKey); });
        }
    }
    for (TEvent_Handler &row : d.Event_Handlers) {
        if (row.Event_Type == QLatin1Char('U') && row.User_Event > 0 && row.Magic_Component_ID == 0)
            row.User_Event = event(definingTask(row.Program_ID, row.User_Event_Definition_Task),
                                   row.User_Event);
    }
}

// Replaces form identifiers by form numbers in the page headers and footers of I/O files and in
// subforms. The limit is 13.10 here, not 13.20 as for tasks and events, so a 13.10 source skips
// this pass but still goes through those.
void ResolveIOFileFormReferences(const ReferencePassSource &aSource)
{
    if (isSource1310OrLater())
        return;
    ::model::TComp_Data &d = current();
    FirstMatch<Key3> forms;
    for (const TDisplay &form : d.Displays)
        forms.add({ form.Program_ID, form.Task_ID, form.v10_ID }, form.Display_ID);
    for (const TDisplay *form : mainProgramRows(aSource, &CurrentData::Displays))
        forms.add({ 1, 0, form->v10_ID }, form->Display_ID);
    // A form number that does not fit the field's 16 bits is no form.
    const auto form = [&](Key2 aTask, int aKey) {
        const int number = forms.find({ aTask.first, aTask.second, aKey });
        // 65535 still passes and 65536 gives 0, the same answer as a form that was not found.
        return number < 0 || number > 65535 ? 0 : number;
    };
    // Header and footer name their defining tasks separately, so one may come from the main
    // program and the other from the line's own program.
    for (TIOFile &row : d.IOFiles) {
        if (row.PageHeaderForm > 0)
            row.PageHeaderForm = form(
                definingTask(row.Program_ID, row.PageHeaderFormDefinitionTask), row.PageHeaderForm);
        if (row.PageFooterForm > 0)
            row.PageFooterForm = form(
                definingTask(row.Program_ID, row.PageFooterFormDefinitionTask), row.PageFooterForm);
    }
    // This subform reference has no defining task: the form is searched in the item's own program
    // and task.
    for (TDisplay_Item &row : d.Display_Items) {
        if (row.SubForm_Type == QLatin1Char('F') && row.PrgTask_Num > 0)
            row.PrgTask_Num = forms.find({ row.Program_ID, row.Task_ID, row.PrgTask_Num });
    }
}

// Writes the letter name of each referenced variable beside the identifier it was read with. It
// runs for sources of all versions; the version decides how the reference is read. A reference
// that names no variable in its task leaves an empty name, while a row without a reference keeps
// what it had.
void ResolveVariableReferences(const ReferencePassSource &aSource)
{
    ::model::TComp_Data &d = current();
    const TaskVariables variables(d, aSource);
    const bool byIdentifier = isSource1310OrLater();
    // A variable of the task that defines it, found by its identifier.
    const auto ruleP = [&](int aProgram, int aTask, int aDefinition, int aIdentifier) {
        return variables.lettersOf(definingTaskOf(aProgram, aTask, aDefinition), aIdentifier);
    };
    // The same, except that older sources name a variable of the line's own task by its
    // position in the task.
    const auto ruleC = [&](int aProgram, int aTask, int aDefinition, int aIdentifier) {
        // The defining task is worked out first and compared with the line's task, because
        // position applies solely to the line's own variables. Before 13.10 a value of 3 is the
        // third variable if the definition leads back to the same task, but the variable with
        // identifier 3 if it leads to another one.
        const Key2 task = definingTaskOf(aProgram, aTask, aDefinition);
        if (task == Key2 { aProgram, aTask } && !byIdentifier)
            return variables.lettersAt(task, aIdentifier);
        return variables.lettersOf(task, aIdentifier);
    };
    // A variable of the line's own task.
    const auto ruleS = [&](int aProgram, int aTask, int aValue) {
        return byIdentifier ? variables.lettersOf({ aProgram, aTask }, aValue)
                            : variables.lettersAt({ aProgram, aTask }, aValue);
    };
    // A reference kept in a text: an empty text or one that is no number names no variable.
    const auto inText = [](const QString &aText) { return aText.isEmpty() ? 0 : numberIn(aText); };

    // Arg_Var holds the reference as a number on entry and the letters on exit. Letters are no
    // number, so a name already resolved is left alone.
    for (TSQL_Output_Argument &row : d.SQL_Output_Arguments) {
        if (const int value = inText(row.Arg_Var); value > 0)
            row.Arg_Var = ruleS(row.Program_ID, row.Task_ID, value);
    }
    // Here the reference has fields of its own, so Arg_Var is written while the identifier and the
    // defining task stay available.
    for (TSQL_Input_Argument &row : d.SQL_Input_Arguments) {
        if (row.v10_VariableID > 0)
            row.Arg_Var = ruleC(row.Program_ID, row.Task_ID, row.v10_ParentID, row.v10_VariableID);
    }
    for (TDirect_SQL &row : d.Direct_SQLs) {
        if (row.v10_ReturnVariableID > 0)
            row.Return_Code = ruleC(row.Program_ID, row.Task_ID, row.v10_ReturnParentID,
                                    row.v10_ReturnVariableID);
    }
    for (TIOFile &row : d.IOFiles) {
        if (row.v10_VariableID > 0)
            row.Field = ruleP(row.Program_ID, row.Task_ID, row.v10_ParentID, row.v10_VariableID);
    }
    for (TBreak_Level &row : d.Break_Levels) {
        if (const int value = inText(row.reference); value > 0)
            row.reference = ruleS(row.Program_ID, row.Task_ID, value);
    }
    // This runs after the loop above on purpose: where a row has both a numeric text and a
    // FieldID, the variable of FieldID is the one that remains.
    for (TBreak_Level &row : d.Break_Levels) {
        if (row.FieldID > 0)
            row.reference = ruleS(row.Program_ID, row.Task_ID, row.FieldID);
    }
    for (TOperation_Update &row : d.Operations_Update) {
        if (row.v10_VariableID > 0)
            row.Field = ruleP(row.Program_ID, row.Task_ID, row.v10_ParentID, row.v10_VariableID);
    }
    // A call line can name five variables: return value, remote return code, reason code, message
    // and returned context. Each has its own identifier and defining task, and an identifier of 0
    // leaves that one field as read without affecting the others.
    for (TOperation_Call_Task &row : d.Operations_Call_Task) {
        if (row.v10_ReturnVariableID > 0)
            row.Return = ruleP(row.Program_ID, row.Task_ID, row.v10_ReturnParentID,
                               row.v10_ReturnVariableID);
    }
    for (TOperation_Call_Task &row : d.Operations_Call_Task) {
        if (row.v10_Remote_RetCode_ID > 0)
            row.Remote_RetCode = ruleP(row.Program_ID, row.Task_ID, row.v10_Remote_RetCode_ParentID,
                                       row.v10_Remote_RetCode_ID);
    }
    for (TOperation_Call_Task &row : d.Operations_Call_Task) {
        if (row.v10_Remote_Reason_Code_Id > 0)
            row.Remote_Reason_Code
                = ruleP(row.Program_ID, row.Task_ID, row.v10_Remote_Reason_Code_ParentID,
                        row.v10_Remote_Reason_Code_Id);
    }
    for (TOperation_Call_Task &row : d.Operations_Call_Task) {
        if (row.v10_Remote_Message_ID > 0)
            row.Remote_Message_ID
                = ruleP(row.Program_ID, row.Task_ID, row.v10_Remote_Message_ParentID,
                        row.v10_Remote_Message_ID);
    }
    for (TOperation_Call_Task &row : d.Operations_Call_Task) {
        if (row.ReturnedContext_v10_ID > 0)
            row.ReturnedContextID
                = ruleP(row.Program_ID, row.Task_ID, row.ReturnedContext_v10_ParentID,
                        row.ReturnedContext_v10_ID);
    }
    for (TOperation_Raise_Event_Argument &row : d.Operations_Raise_Event_Args) {
        if (row.v10_VariableID <= 0)
            continue;
        // The letters must be found before v10_VariableID is changed below, since ruleC needs the
        // position. Example: position 2 first gives the second variable's letters, and then the
        // field takes that variable's identifier, say 57; in the other order ruleC would look for
        // a 57th variable.
        row.Arg_Var = ruleC(row.Program_ID, row.Task_ID, row.v10_ParentID, row.v10_VariableID);
        // Older sources name a variable of the line's own task by its position: the line takes
        // the variable's identifier, as newer sources write it.
        if (!byIdentifier && row.v10_ParentID == 0)
            row.v10_VariableID
                = variables.identifierAt({ row.Program_ID, row.Task_ID }, row.v10_VariableID);
    }
    for (TOperation_Evaluate &row : d.Operations_Evaluate) {
        if (row.v10_ReturnVariableID > 0)
            row.Return = ruleP(row.Program_ID, row.Task_ID, row.v10_ReturnParentID,
                               row.v10_ReturnVariableID);
    }
    for (TOperation_Link &row : d.Operations_Link) {
        if (row.v10_ReturnVariableID > 0)
            row.Return_Value = ruleP(row.Program_ID, row.Task_ID, row.v10_ReturnParentID,
                                     row.v10_ReturnVariableID);
    }
    for (TTag &row : d.Tags_Table) {
        if (row.v10_VariableID > 0)
            row.Field_Name
                = ruleP(row.Program_ID, row.Task_ID, row.v10_ParentID, row.v10_VariableID);
    }
    for (TSubFormArgument &row : d.Display_SubForms_Args) {
        if (row.v10_VariableID > 0)
            row.Arg_Var = ruleP(row.Program_ID, row.Task_ID, row.v10_ParentID, row.v10_VariableID);
    }
    for (TOperation_Invoke &row : d.Operations_Invoke) {
        if (row.v10_ResultVariableID > 0)
            row.Result = ruleP(row.Program_ID, row.Task_ID, row.v10_ResultParentID,
                               row.v10_ResultVariableID);
    }
    for (TOperation_Invoke &row : d.Operations_Invoke) {
        if (row.v10_FaultVariableID > 0)
            row.Fault = ruleP(row.Program_ID, row.Task_ID, row.v10_FaultParentID,
                              row.v10_FaultVariableID);
    }
    for (TOperation_Invoke &row : d.Operations_Invoke) {
        if (row.v10_ReturnCodeVariableID > 0)
            row.ReturnCode = ruleP(row.Program_ID, row.Task_ID, row.v10_ReturnCodeParentID,
                                   row.v10_ReturnCodeVariableID);
    }
    // Among the variables of an invoke line, the return value is the one that goes through ruleC,
    // so older sources may write it by position. The other five are looked up by identifier in
    // sources of all versions.
    for (TOperation_Invoke &row : d.Operations_Invoke) {
        if (row.v10_ReturnValueVariableID > 0)
            row.ReturnValue = ruleC(row.Program_ID, row.Task_ID, row.v10_ReturnValueParentID,
                                    row.v10_ReturnValueVariableID);
    }
    for (TOperation_Invoke &row : d.Operations_Invoke) {
        if (row.v10_ObjectVariableID > 0)
            row.Object_AA = ruleP(row.Program_ID, row.Task_ID, row.v10_ObjectParentID,
                                  row.v10_ObjectVariableID);
    }
    for (TOperation_Invoke &row : d.Operations_Invoke) {
        if (row.v10_HeadersVariableID > 0)
            row.Headers = ruleP(row.Program_ID, row.Task_ID, row.v10_HeadersParentID,
                                row.v10_HeadersVariableID);
    }
    for (TOperation_Invoke_Argument &row : d.Operations_Invoke_Arguments) {
        if (row.v10_VariableID <= 0)
            continue;
        // An invoke argument stores its variable as a number, so the letters are converted back.
        // This again has to happen before the position is replaced by the identifier.
        row.Arg_Var_AA_ID = foundation::VariableLettersToNumber(
            ruleC(row.Program_ID, row.Task_ID, row.v10_ParentID, row.v10_VariableID));
        if (!byIdentifier && row.v10_ParentID == 0)
            row.v10_VariableID
                = variables.identifierAt({ row.Program_ID, row.Task_ID }, row.v10_VariableID);
    }
    for (TOperation_Verify &row : d.Operations_Verify) {
        if (row.v10_ReturnVariableID > 0)
            row.ReturnValue = ruleP(row.Program_ID, row.Task_ID, row.v10_ReturnParentID,
                                    row.v10_ReturnVariableID);
    }
    for (TDBTable &row : d.DBTables) {
        if (row.XMLVar_eDevID > 0)
            row.XMLVar_AA
                = ruleP(row.Program_ID, row.Task_ID, row.XMLVar_Parent, row.XMLVar_eDevID);
    }
    // A range names a variable of its own task by its identifier, whatever the version.
    for (TRange_Field &row : d.Range_Fields) {
        if (row.Variable_ID > 0)
            row.Variable_AA = variables.lettersOf({ row.Program_ID, row.Task_ID }, row.Variable_ID);
    }
    // A program row has no task of its own, so its headers variable is looked up as if written in
    // the program's top task, task 0.
    for (TProgram &row : d.Programs) {
        if (row.Headers_VariableISN > 0)
            row.Headers = ruleP(row.Program_ID, 0, row.Headers_ParentISN, row.Headers_VariableISN);
    }
    // The same reference at task level, starting from the task itself, so that older sources count
    // their levels up from there.
    for (TTask &row : d.Tasks) {
        if (row.Headers_VariableISN > 0)
            row.Headers = ruleP(row.Program_ID, row.Task_ID, row.Headers_ParentISN,
                                row.Headers_VariableISN);
    }
}

// Replaces table identifiers by table numbers in source tables and data relationships, for sources
// of all versions. For sources before 13.20 it also turns the column numbers of key segments into
// ISNs.
void ResolveTableReferences(const ReferencePassSource &aSource)
{
    ::model::TComp_Data &d = current();
    FirstMatch<Key1> tables;
    for (const TTable &table : d.Tables)
        tables.add(table.v10_ID, table.ID);
    const ComponentItems items(d, aSource.ComponentItemsFromSlot);
    const auto table = [&](int aKey, int aComponent) {
        // Key 0 is answered before the tables are searched, because a table row whose own
        // identifier is 0 would otherwise match it.
        if (aKey == 0)
            return 0;
        return aComponent == 0 ? tables.find(aKey) : items.find(aComponent, "T", aKey);
    };
    // Source tables that belong to a component are passed over here, and
    // ResolveComponentReferences looks them up in sources before 13.20.
    for (TSource_Table &row : d.Source_Tables) {
        if (row.ST_Table_ID > 0 && row.ST_Magic_Component_ID == 0)
            row.ST_Table_ID = table(row.ST_Table_ID, 0);
    }
    const auto relationship = [&](auto &row) {
        // An ID already set is kept; one of 0 is filled from the ISN, through the project's tables
        // or through the component's items. Both ends are treated separately, so a relationship
        // may join a project table to a component's table.
        if (row.SourceTable_ID == 0)
            row.SourceTable_ID = table(row.SourceTable_ISN, row.SourceTable_CompID);
        if (row.ReferencesTable_ID == 0)
            row.ReferencesTable_ID = table(row.ReferencesTable_ISN, row.ReferencesTable_CompID);
    };
    for (auto &row : d.DataRelationships)
        relationship(row);
    for (auto &row : d.DataRelationshipFields)
        relationship(row);

    // Before 13.20 a key segment names its column by its number in the table.
    if (isSource1320OrLater())
        return;
    // This lookup runs the other way round from the rest: from the number to the identifier. If
    // column 3 of table 8 has ISN 41, a segment with Column 3 ends with 41. The table is part of
    // the key because column numbers start again in another table.
    FirstMatch<Key2> columns;
    for (const TTable_Field &field : d.Table_Fields)
        columns.add({ field.Table_ID, field.Field_ID }, field.ISN);
    for (TTable_Foreign_Key_Segment &row : d.Table_Foreign_Key_Segments) {
        if (row.Column > 0)
            row.Column = columns.find({ row.Table_ID, row.Column });
    }
    for (TTable_Key_Segment &row : d.Table_Key_Segments) {
        if (row.Column > 0)
            row.Column = columns.find({ row.Table_ID, row.Column });
    }
}

// Resolves the references that lead into a component, before 13.20. It takes rows whose component
// number is above 0, while the other passes mostly take those where it is 0. An identifier the
// component does not list becomes 0.
void ResolveComponentReferences(const ReferencePassSource &aSource)
{
    if (isSource1320OrLater())
        return;
    ::model::TComp_Data &d = current();
    const ComponentItems items(d, aSource.ComponentItemsFromSlot);
    const auto resolveValue = [&](QString &aValue, int aComponent, const char *aLetter) {
        // The letter selects the kind of item searched: M for models, T for tables, P for
        // programs, E for events and H for help screens.
        resolveText(aValue, [&](int aKey) { return items.find(aComponent, aLetter, aKey); });
    };
    // Through a text of its own: some rows keep their value by number in a shared list.
    const auto resolveAll = [&](auto &aRows, const char *aLetter) {
        for (auto &row : aRows) {
            // The test is on the component alone, so in these lists a row with a component gets a
            // number even if its value was empty or no number: it then ends as "0".
            if (row.Magic_Component_ID > 0) {
                QString value = row.Value;
                resolveValue(value, row.Magic_Component_ID, aLetter);
                row.Value = value;
            }
        }
    };
    resolveAll(d.Model_Properties, "M");
    resolveAll(d.SubModel_Properties, "M");
    for (TModel_Trigger &row : d.Model_Triggers) {
        if (row.Magic_Component_ID > 0)
            resolveValue(row.Trigger, row.Magic_Component_ID, "M");
    }
    resolveAll(d.Table_Fields_Props, "T");
    resolveAll(d.Table_Fields_Sub_Props, "T");
    for (TTable_Field_Sub_Property_Trigger &row : d.Table_Field_Sub_Property_Triggers) {
        if (row.Magic_Component_ID > 0)
            resolveValue(row.Trigger, row.Magic_Component_ID, "T");
    }
    resolveAll(d.Virtual_Props, "P");
    resolveAll(d.Virtual_SubProps, "P");
    for (TVirtual_Trigger &row : d.Virtual_Triggers) {
        // Triggers of other types are left out here, because their text does not name a user event
        // and would be overwritten with "0".
        if (row.Trigger_Type == QLatin1String("U") && numberIn(row.Trigger) > 0
            && row.Magic_Component_ID > 0)
            resolveValue(row.Trigger, row.Magic_Component_ID, "P");
    }
    for (TOperation_Call_Task &row : d.Operations_Call_Task) {
        if (row.Magic_Component_ID > 0)
            row.Call_Object = items.find(row.Magic_Component_ID, "P", row.Call_Object);
    }
    for (TOperation_Raise_Event &row : d.Operations_Raise_Event) {
        if (row.User_Event > 0 && row.Magic_Component_ID > 0)
            row.User_Event = items.find(row.Magic_Component_ID, "E", row.User_Event);
    }
    for (TEvent_Handler &row : d.Event_Handlers) {
        if (row.User_Event > 0 && row.Magic_Component_ID > 0)
            row.User_Event = items.find(row.Magic_Component_ID, "E", row.User_Event);
    }
    for (TDisplay_Property &row : d.Display_Properties) {
        // Display properties of various kinds share this list. SelectProgram is the one whose
        // value is a program of the component, so the others must not be searched under P.
        if (row.Magic_Component_ID > 0
            && foundation::GetDisplayItemPropertyName(row.PropertyNameID)
                == QLatin1String("SelectProgram"))
            resolveValue(row.Value, row.Magic_Component_ID, "P");
    }
    for (TDisplay_Item &row : d.Display_Items) {
        // The component tested is the one kept for PrgTask_Num, not the display item's own
        // Magic_Component_ID; the two can differ.
        if (row.PrgTask_Num_Magic_Component_ID > 0)
            row.PrgTask_Num = items.find(row.PrgTask_Num_Magic_Component_ID, "P", row.PrgTask_Num);
    }
    resolveAll(d.Display_Item_Properties, "P");
    // Help and prompt are both help screens and share the letter H, but each is searched in the
    // component its own field names.
    for (TMenu_Entry &row : d.Menu_Entries) {
        if (row.Help_Magic_Component_ID > 0)
            row.Help = items.find(row.Help_Magic_Component_ID, "H", row.Help);
    }
    for (TMenu_Entry &row : d.Menu_Entries) {
        if (row.Prompt_Magic_Component_ID > 0)
            row.Prompt = items.find(row.Prompt_Magic_Component_ID, "H", row.Prompt);
    }
    for (TMenu_Event_Trigger &row : d.Menu_Event_Triggers) {
        if (row.User_Event > 0 && row.Magic_Component_ID > 0)
            row.User_Event = items.find(row.Magic_Component_ID, "E", row.User_Event);
    }
    for (TSource_Table &row : d.Source_Tables) {
        if (row.ST_Magic_Component_ID > 0)
            row.ST_Table_ID = items.find(row.ST_Magic_Component_ID, "T", row.ST_Table_ID);
    }
}

// Replaces right identifiers by right numbers in programs and menu entries, before 13.10. Rights
// that come from a component are left as read, and one the project does not list becomes 0.
void ResolveProgramRightReferences()
{
    if (isSource1310OrLater())
        return;
    ::model::TComp_Data &d = current();
    FirstMatch<Key1> rights;
    for (const TRight &right : d.Rights)
        rights.add(right.v10_ID, right.Right_ID);
    for (TProgram &row : d.Programs) {
        if (row.Right_Execute > 0 && row.Right_Execute_Comp_ID == 0)
            row.Right_Execute = rights.find(row.Right_Execute);
    }
    for (TMenu_Entry &row : d.Menu_Entries) {
        if (row.Rights > 0 && row.Rights_Magic_Component_ID == 0)
            row.Rights = rights.find(row.Rights);
    }
}

// Replaces the parent identifier of a control by the parent's item number. There is no version
// test, so this runs for sources of all versions, and a second run would search for an item number
// among the identifiers.
void ResolveDisplayItemReferences()
{
    std::vector<TDisplay_Item> &items = current().Display_Items;
    // The controls of one task stand together: each task's block is searched for the parent
    // within the same form, by the identifiers as read (a parent converted before its children
    // keeps its identifier).
    std::size_t start = 0;
    while (start < items.size()) {
        std::size_t stop = start;
        // The block grows while program and task stay the same. With rows 0 to 3 in task 1 and
        // rows 4 to 6 in task 2, the blocks are 0 to 4 and 4 to 7, the end not included. It holds
        // at least the row at start, so the outer loop moves on.
        while (stop < items.size() && items[stop].Program_ID == items[start].Program_ID
               && items[stop].Task_ID == items[start].Task_ID)
            ++stop;
        // The index is built for one block and dropped, and the form is part of its key, so a
        // control cannot get a parent from another form or task.
        FirstMatch<Key2> parents;
        for (std::size_t i = start; i < stop; ++i)
            parents.add({ items[i].Display_ID, items[i].v10_ID }, items[i].Item_ID);
        for (std::size_t i = start; i < stop; ++i) {
            if (items[i].ISN_Father > 0)
                items[i].ISN_Father = parents.find({ items[i].Display_ID, items[i].ISN_Father });
        }
        start = stop;
    }
}

// Before 13.10 an argument names an expression by its number in the task. This replaces the number
// by the expression's FlowISN, so expression 2 with FlowISN 35 is kept as 35. A number without an
// expression becomes 0, and an Expression of 0 is not touched.
void ResolveExpressionReferences()
{
    if (isSource1310OrLater())
        return;
    ::model::TComp_Data &d = current();
    FirstMatch<Key3> expressions;
    for (const TExpression &expression : d.Expressions)
        expressions.add({ expression.Program_ID, expression.Task_ID, expression.Exp_ID },
                        expression.FlowISN);
    const auto resolveAll = [&](auto &aRows) {
        for (auto &row : aRows) {
            if (row.Expression > 0)
                row.Expression = expressions.find({ row.Program_ID, row.Task_ID, row.Expression });
        }
    };
    // These four lists carry Program_ID, Task_ID and Expression under the same names, which the
    // shared lambda relies on.
    resolveAll(d.Operations_Call_Task_Arguments);
    resolveAll(d.Operations_Raise_Event_Args);
    resolveAll(d.Operations_Invoke_Arguments);
    resolveAll(d.DBTables);
}

// Gives a column without a picture the default one for its attribute. A picture of blanks counts
// as none; a picture that is present is not changed.
void FillDefaultFieldPictures()
{
    for (TTable_Field &row : current().Table_Fields) {
        if (row.Picture.text().trimmed().isEmpty())
            row.Picture = ::model::GetDefaultPictureByAttribute(row.Attribute);
    }
}

// Fills the variable letters for the variables used in SQL where clauses. They are looked up by
// identifier in sources of all versions, without the position rule, but definingTaskOf still reads
// the defining task by version. The index ranges must be in place.
void ResolveSQLWhereVariableReferences(const ReferencePassSource &aSource)
{
    ::model::TComp_Data &d = current();
    const TaskVariables variables(d, aSource);
    for (TDBSQLWhere_Variables &row : d.DBSQLWhere_Variables) {
        if (row.v10_VariableID > 0)
            row.Variable_AA = variables.lettersOf(
                definingTaskOf(row.Program_ID, row.Task_ID, row.Var_Definition_Task),
                row.v10_VariableID);
    }
}

// The overloads without a source are for data that brings its own main program and component
// items, so nothing is taken from a stored side.
void ResolveModelTriggerReferences()
{
    ResolveModelTriggerReferences(ReferencePassSource {});
}

void ResolveIOFileFormReferences()
{
    ResolveIOFileFormReferences(ReferencePassSource {});
}

void ResolveVariableReferences()
{
    ResolveVariableReferences(ReferencePassSource {});
}

void ResolveTableReferences()
{
    ResolveTableReferences(ReferencePassSource {});
}

void ResolveComponentReferences()
{
    ResolveComponentReferences(ReferencePassSource {});
}

void ResolveSQLWhereVariableReferences()
{
    ResolveSQLWhereVariableReferences(ReferencePassSource {});
}

// The fixed sequence after a load. The index ranges of the current data must be built first, since
// the variable passes search through them. The component tests in the passes are == 0 and > 0, so
// a row with a negative component matches neither and keeps its raw identifier.
void RunPostLoadReferencePasses(const ReferencePassSource &aSource)
{
    ResolveHelpReferences();
    ResolveCallTaskReferences();
    ResolveModelTriggerReferences(aSource);
    ResolveIOFileFormReferences(aSource);
    ResolveVariableReferences(aSource);
    ResolveTableReferences(aSource);
    ResolveComponentReferences(aSource);
    ResolveProgramRightReferences();
    ResolveDisplayItemReferences();
    ResolveExpressionReferences();
    FillDefaultFieldPictures();
    ResolveSQLWhereVariableReferences(aSource);
}

// The passes that have work to do when a load brings repositories but no programs. The project's
// own event triggers stay unresolved, because their events belong to the main program.
// SideNamesMainProgramEvents tells whether there are such triggers, and
// ResolveRepositoryTriggersOfSide resolves them once the events are in the slot.
void RunRepositoryReferencePasses()
{
    ResolveHelpReferences();
    ResolveTableReferences();
    ResolveComponentReferences();
    ResolveProgramRightReferences();
    FillDefaultFieldPictures();
}

// False for an empty slot as well as for a side without such triggers. Once resolved the triggers
// still hold positive numbers, so the answer does not show whether the resolving has been done.
bool SideNamesMainProgramEvents(int aSide)
{
    const ::model::TComp_Data *slot = compare_app::model::compareStore().CompData.find(aSide);
    return slot != nullptr && repositoryRowsNameMainProgramEvents(*slot);
}

void ResolveRepositoryTriggersOfSide(int aSide)
{
    // The side's other references took their form when it was loaded; the triggers follow it,
    // whatever a source read since has switched on.
    if (!compare_app::readers::SideReferenceFormsOf(aSide).EventsByNumber)
        return;
    ::model::TComp_Data *slot = compare_app::model::compareStore().CompData.replaceable(aSide);
    // A side that is not loaded has nothing to resolve.
    if (slot == nullptr)
        return;
    FirstMatch<Key1> events;
    // The events are taken from the slot itself, not from the current data, which may hold another
    // source by now. Unknown events give 0, and since the identifiers are overwritten this may run
    // once per side.
    for (const TEvent &event : slot->Events) {
        if (event.Program_ID == 1 && event.Task_ID == 0)
            events.add(event.v10_ID, event.Event_ID);
    }
    resolveRepositoryTriggers(*slot, [&](int aKey) { return aKey == 0 ? 0 : events.find(aKey); });
}

// Resolves the references of a program read alone, as a whole load of its side would. The lists
// the passes search are replaced by copies from the slot, the repository lists they rewrite are
// emptied, and the current data's own lists come back afterwards. Without a loaded side nothing is
// done and the references stay as read.
void RunProgramReferencePasses(int aSide)
{
    using Data = ::model::TComp_Data;
    const Data *slot = compare_app::model::compareStore().CompData.find(aSide);
    if (slot == nullptr)
        return;
    Data &d = current();
    // What the current data holds of the lists the passes look in or rewrite is set aside and
    // put back at the end, whatever the passes did to the stand-ins.
    Data aside;
    const auto exchange = [&] {
        const auto swapList = [&](auto aMember) { std::swap(d.*aMember, aside.*aMember); };
        swapList(&Data::Help);
        swapList(&Data::Tables);
        swapList(&Data::Rights);
        swapList(&Data::Magic_Component_Items);
        // The repository rows the passes rewrite: the side's were resolved when it was loaded.
        swapList(&Data::Model_Properties);
        swapList(&Data::SubModel_Properties);
        swapList(&Data::Model_Triggers);
        swapList(&Data::Table_Fields);
        swapList(&Data::Table_Fields_Props);
        swapList(&Data::Table_Fields_Sub_Props);
        swapList(&Data::Table_Field_Sub_Property_Triggers);
        swapList(&Data::Table_Key_Segments);
        swapList(&Data::Table_Foreign_Key_Segments);
        swapList(&Data::DataRelationships);
        swapList(&Data::DataRelationshipFields);
        swapList(&Data::Menu_Entries);
        swapList(&Data::Menu_Event_Triggers);
    };
    // Between this call and the second one there must be no early return, or the current data
    // would keep the side's lists in place of its own.
    exchange();
    // The lists looked in are the side's own, not what the reading left: the components read
    // for a program are the left project's, whichever side it belongs to.
    d.Help = slot->Help;
    // These are copies, so the slot's lists stay as they are whatever the passes do. Table_Fields
    // is left empty, as the column and picture steps have nothing to do for a single program.
    d.Tables = slot->Tables;
    d.Rights = slot->Rights;
    d.Magic_Component_Items = slot->Magic_Component_Items;
    // A program other than the main program refers to the main program's objects in the slot.
    const bool mainProgramRead
        = std::any_of(d.Programs.begin(), d.Programs.end(),
                      [](const TProgram &aProgram) { return aProgram.Program_ID == 1; });
    // If program 12 was read, program 1 is absent and the slot supplies the main program's
    // variables, events and forms. If program 1 itself was read, its new rows are used and not the
    // older ones in the slot. The second value makes the first of several equal component items
    // answer.
    RunPostLoadReferencePasses({ mainProgramRead ? nullptr : slot, true });
    exchange();
}

// Brings component numbers to one convention: 0 for the project itself and 1 upwards for
// components. With aShiftUserEvents, user event rows count components from 0 and mark the project
// by a negative number, so -1 becomes 0, 0 becomes 1 and 2 becomes 3. A second run with the shift
// would move the numbers again.
void NormalizeComponentReferences(bool aShiftUserEvents)
{
    ::model::TComp_Data &d = current();
    const auto shift = [](int &aComponent) {
        // Negative numbers are not raised, since -1 would become 0 only by luck and -2 would stay
        // negative; the step below brings them to 0 together.
        if (aComponent >= 0)
            ++aComponent;
    };
    // The conditions keep the shift to rows that really name a user event. A row without one would
    // otherwise go from component 0 to 1 and appear to refer to a component.
    if (aShiftUserEvents) {
        for (TModel_Trigger &row : d.Model_Triggers) {
            if (row.Model_ID > 0 && row.Trigger_Type == QLatin1String("U"))
                shift(row.Magic_Component_ID);
        }
        for (TTable_Field_Sub_Property_Trigger &row : d.Table_Field_Sub_Property_Triggers) {
            if (row.Table_ID > 0)
                shift(row.Magic_Component_ID);
        }
        for (TOperation_Raise_Event &row : d.Operations_Raise_Event) {
            if (row.User_Event > 0)
                shift(row.Magic_Component_ID);
        }
        for (TVirtual_Trigger &row : d.Virtual_Triggers) {
            if (row.Trigger_Type == QLatin1String("U") && numberIn(row.Trigger) > 0)
                shift(row.Magic_Component_ID);
        }
        for (TEvent_Handler &row : d.Event_Handlers) {
            if (row.User_Event > 0)
                shift(row.Magic_Component_ID);
        }
        for (TDisplay_Item_Trigger &row : d.Display_Item_Triggers) {
            if (row.Trigger_Type == QLatin1String("U") && numberIn(row.Trigger) > 0)
                shift(row.Magic_Component_ID);
        }
        for (TMenu_Event_Trigger &row : d.Menu_Event_Triggers) {
            if (row.User_Event > 0)
                shift(row.Magic_Component_ID);
        }
    }

    // This must follow the shift. If -1 were set to 0 first, the shift would raise it to 1, and an
    // event of the project would become one of the first component.
    const auto notNegative = [](int &aComponent) {
        if (aComponent < 0)
            aComponent = 0;
    };
    // Serves the lists whose rows call the field Magic_Component_ID. Rows that use another name,
    // or have more than one such field, are handled in loops of their own below.
    const auto component = [&](auto &aRows) {
        for (auto &row : aRows)
            notNegative(row.Magic_Component_ID);
    };
    component(d.Model_Triggers);
    component(d.Table_Field_Sub_Property_Triggers);
    component(d.Operations_Raise_Event);
    component(d.Virtual_Triggers);
    component(d.Event_Handlers);
    component(d.Display_Item_Triggers);
    component(d.Menu_Event_Triggers);
    for (TModel &row : d.Models)
        notNegative(row.Cell_Model_Magic_Component_ID);
    // A model property refers to a component twice, for its value and for its submodel, and both
    // numbers are corrected.
    for (TModel_Property &row : d.Model_Properties) {
        notNegative(row.Magic_Component_ID);
        notNegative(row.SubModel_Magic_Component_ID);
    }
    component(d.SubModel_Properties);
    component(d.Help);
    component(d.Table_Fields);
    component(d.Table_Fields_Props);
    component(d.Table_Fields_Sub_Props);
    component(d.Table_Foreign_Keys);
    component(d.DBTables);
    component(d.Virtuals);
    component(d.Virtual_Props);
    component(d.Virtual_SubProps);
    component(d.Operations_Select);
    component(d.Operations_Link);
    component(d.Operations_Call_Task);
    component(d.Displays);
    component(d.Display_Properties);
    component(d.Display_Item_Properties);
    for (TProgram &row : d.Programs)
        notNegative(row.Main_Table_Magic_Component_ID);
    for (TTask &row : d.Tasks)
        notNegative(row.Main_Table_Magic_Component_ID);
    for (TDisplay_Item &row : d.Display_Items) {
        notNegative(row.Magic_Component_ID);
        notNegative(row.PrgTask_Num_Magic_Component_ID);
    }
    // The program, help and prompt of a menu entry may come from three different components, so
    // three fields are corrected. The rights component is not among them.
    for (TMenu_Entry &row : d.Menu_Entries) {
        notNegative(row.Prg_Magic_Component_ID);
        notNegative(row.Help_Magic_Component_ID);
        notNegative(row.Prompt_Magic_Component_ID);
    }
}

void NormalizeReaderComponentReferences()
{
    // Without the shift this just sets negative component numbers to 0, so it can be repeated
    // without further change.
    NormalizeComponentReferences(false);
}

} // namespace compare_app::loading
