/*
 * Turns numbers, ISNs, v10_IDs, public names and variable letters into the names shown for one
 * side. Most routines fetch the side's slot, narrow the search to the index range of a program and
 * task where there is one, and take the first matching row; others hand the slot's side to the
 * lookup in ::text. Variable names combine these steps: find the task that owns the variable, find
 * its Select row, then name the virtual or column that row points to. FindVariableOwnerTask also
 * writes to the slot's UpTasks_Set, so it is more than a read.
 */
#include "compare_app/text/side_names.h"

#include "compare_app/model/project_store.h"
#include "compare_app/model/side_index_ranges.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/reading_lookups.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/text/repository_getters.h"
#include "model/project_store.h"
#include "text/expression_text.h"
#include "text/object_names.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"

namespace compare_app::text {

using ::model::IndexRange;
using ::model::TComp_Data;
using ::text::findFirst;
using ::text::findInRange;
using ::text::kMainProgramTaskRef;
using namespace records;

namespace {

// Not interchangeable with the empty text: several lookups below return empty when a key has no
// row and keep this text for a missing side or key.
const QString kUnknownText = QStringLiteral("Unknown");

// Null for a negative side, so a routine that supports the current data must branch on aSide < 0
// or use currentRows() before relying on this result.
const TComp_Data *storeSide(int aSide)
{
    return aSide < 0 ? nullptr : compare_app::model::compareStore().CompData.find(aSide);
}

// The current data is reached through ::model::sideData rather than through a slot of the compare
// store, which is why storeSide cannot supply it.
const TComp_Data &currentRows()
{
    return *::model::sideData(-1);
}

::model::SideRef sideRef(int aSide)
{
    return compare_app::model::CompareSide(aSide);
}

// The field of the first row that matches, or the fallback.
template<typename Row, typename Match, typename Field>
auto fieldOfFirst(const std::vector<Row> &aRows, Match aMatch, Field aField, QString aFallback)
{
    // The fallback applies only when no row matches. A matching row with an empty field returns
    // the empty text, and later rows are not tried.
    const int row = findFirst(aRows, aMatch);
    return row < 0 ? aFallback : QString(aField(aRows[std::size_t(row)]));
}

// The Desc of row N of a list whose row 0 is no object; "Unknown" outside it.
template<typename Row> QString descOfRow(const std::vector<Row> &aRows, int aNumber)
{
    // With three rows, numbers 1 and 2 are accepted, while 0, 3 and negative numbers give
    // "Unknown".
    if (aRows.empty() || aNumber <= 0 || std::size_t(aNumber) >= aRows.size())
        return kUnknownText;
    return aRows[std::size_t(aNumber)].Desc;
}

// A name by v10_ID: "Unknown" for key 0, no side or an empty list; aMissing when no row has it.
template<typename Row, typename Field>
QString nameByV10ID(const TComp_Data *aData, const std::vector<Row> TComp_Data::*aList, int aKey,
                    Field aField, const QString &aMissing)
{
    // Key 0 has to stop here, or it would match the first row whose v10_ID is 0.
    if (aData == nullptr || aKey == 0 || (aData->*aList).empty())
        return kUnknownText;
    return fieldOfFirst(
        aData->*aList, [&](const Row &r) { return r.v10_ID == aKey; }, aField, aMissing);
}

// Changes both arguments in the caller. Task 32768 of program 7 becomes task 0 of program 1, or of
// program 0 where the side has no main program; other tasks pass through unchanged.
void redirectMainProgram(int aSide, int &aProgram, int &aTask)
{
    if (aTask == kMainProgramTaskRef) {
        aProgram = MainProgramOf(aSide);
        aTask = 0;
    }
}

// While this holds, the program name lookups read the single-program lists and leave Programs
// aside.
bool programsFromLists()
{
    const compare_app::readers::ReadingLookupsState &lookups
        = compare_app::readers::readersState().lookups;
    return lookups.OnDemandNaming || lookups.CommandLineDiffMode;
}

// Only side 0 has the left list, so component slots share the right one with side 1.
const std::vector<TSinglePrg> &singlePrograms(int aSide)
{
    const auto &state = compare_app::readers::readersState().lookups;
    return aSide != 0 ? state.RightSinglePrograms : state.LeftSinglePrograms;
}

// Looks at row 1 only, the place the main program takes; the size test keeps that access inside
// the list.
bool hasMainProgram(const TComp_Data &aData)
{
    return aData.Programs.size() > 1 && aData.Programs[1].Main_Program;
}

// Tests the flag of the given program, whereas hasMainProgram asks about the side as a whole. The
// variable lookups need both answers to decide whether to redirect.
bool isMainProgram(const TComp_Data &aData, int aProgram)
{
    return aProgram > 0 && std::size_t(aProgram) < aData.Programs.size()
        && aData.Programs[std::size_t(aProgram)].Main_Program;
}

// The first Select of the program and task's range that matches.
template<typename Match>
const TOperation_Select *selectInRange(int aSide, int aProgram, int aTask, Match aMatch)
{
    const TComp_Data *data = storeSide(aSide);
    if (data == nullptr)
        return nullptr;
    // The range does the work of confining the search to the program and task: the conditions
    // passed in by the variable lookups compare only the variable or field key. The pointer
    // returned refers into Operations_Select and is valid only while that list stays unchanged.
    const int row = findInRange(
        data->Operations_Select,
        compare_app::model::GetOperationsSelectIndexRange_Comps(aSide, aProgram, aTask), aMatch);
    return row < 0 ? nullptr : &data->Operations_Select[std::size_t(row)];
}

// The letter range of a task as the side's index records it, or null.
const TNewTaskIndex *taskIndex(const TComp_Data &aData, int aProgram, int aTask)
{
    // Program and task numbers are positions in the index, so both are checked before use. Null
    // means that the index has no entry for the task.
    const auto &programs = aData.NewIndexes.rows();
    if (aProgram < 0 || std::size_t(aProgram) >= programs.size() || aTask < 0)
        return nullptr;
    const auto &tasks = programs[std::size_t(aProgram)].Tasks_Details;
    return std::size_t(aTask) < tasks.size() ? &tasks[std::size_t(aTask)] : nullptr;
}

// Both ends belong to the range. The comparison uses numbers because letter names of different
// lengths do not sort as text: "BA" would come before "Z".
bool lettersInTaskRange(const TNewTaskIndex &aIndex, int aNumber)
{
    return compare_app::model::VariableLettersToNumber(aIndex.Variable_AA_Start) <= aNumber
        && aNumber <= compare_app::model::VariableLettersToNumber(aIndex.Variable_AA_Stop);
}

// The column of a component's data source that a Select names, read in the component's slot;
// empty while the component projects are not loaded.
QString componentColumnName(int aSide, const TOperation_Select &aSelect, bool aTableFromItem)
{
    if (!::text::componentDataLoaded())
        return {};
    // The component's number on this side leads to its own slot: with the first component slot at
    // 10, component 2 is read from slot 12.
    const int component
        = ::text::FindComponentIndexByV10ID(sideRef(aSide), aSelect.Magic_Component_v10_ID);
    const int componentSlot = component + compare_app::model::kFirstComponentSlot;
    // The Select's Table_ISN identifies the item on this side, where the component's items are
    // listed. The lookups after this use the component's slot.
    const int item = compare_app::model::GetComponentItemID(aSide, component, QStringLiteral("T"),
                                                            aSelect.Table_ISN);
    // The item is treated as a v10_ID and turned into the component's table number; otherwise the
    // Select's Table_ID already is that number.
    const int table = aTableFromItem ? ::text::FindTableIndexByV10ID(sideRef(componentSlot), item)
                                     : aSelect.Table_ID;
    return GetTableFieldNameAndID(componentSlot, table, aSelect.Field_ISN);
}

} // namespace

int MainProgramOf(int aSide)
{
    // The leading :: matters here and in the calls below: inside compare_app a plain text:: means
    // compare_app::text, not the outer namespace that holds the shared lookup.
    return ::text::MainProgramOf(sideRef(aSide));
}

// ---- Repository names ---------------------------------------------------------------------------

QString GetTableNameByV10ID(int aSide, int aV10ID)
{
    return nameByV10ID(
        storeSide(aSide), &TComp_Data::Tables, aV10ID, [](const TTable &t) { return t.Desc; },
        QString());
}

QString GetModelName(int aSide, int aModel)
{
    if (aSide < 0)
        return ::text::GetModelName(::model::CurrentSide(), aModel);
    // aModel is a row position, so a list without that row gives "Unknown" rather than the Desc of
    // another model.
    const TComp_Data *data = storeSide(aSide);
    return data ? descOfRow(data->Models, aModel) : kUnknownText;
}

QString GetHelpName(int aSide, int aHelp)
{
    if (aSide < 0)
        return GetLegacyHelpName(aHelp);
    const TComp_Data *data = storeSide(aSide);
    return data ? descOfRow(data->Help, aHelp) : kUnknownText;
}

QString GetModelNameByV10ID(int aSide, int aV10ID)
{
    if (aSide < 0)
        return GetLegacyModelNameByV10ID(aV10ID);
    return nameByV10ID(
        storeSide(aSide), &TComp_Data::Models, aV10ID, [](const TModel &m) { return m.Desc; },
        kUnknownText);
}

QString GetLegacyModelNameByV10ID(int aV10ID)
{
    return nameByV10ID(
        &currentRows(), &TComp_Data::Models, aV10ID, [](const TModel &m) { return m.Desc; },
        kUnknownText);
}

QString GetHelpNameByV10ID(int aSide, int aV10ID)
{
    // There is no branch for negative sides as in GetModelNameByV10ID: storeSide gives null for
    // them and the answer is "Unknown".
    return nameByV10ID(
        storeSide(aSide), &TComp_Data::Help, aV10ID, [](const THelp &h) { return h.Desc; },
        kUnknownText);
}

QString GetRightNameByV10ID(int aSide, int aV10ID)
{
    return nameByV10ID(
        storeSide(aSide), &TComp_Data::Rights, aV10ID, [](const TRight &r) { return r.Name; },
        kUnknownText);
}

void GetObjectNameByPublicName(int aSide, int aKind, const QString &aPublicName, QString &aName)
{
    const TComp_Data *data = storeSide(aSide);
    if (data == nullptr)
        return;
    // Set before the searches, so an empty public name and an unlisted kind also leave a defined
    // text. Only a missing side returns with aName untouched.
    aName = kUnknownText;
    // An empty text would match the first object that has no public name and show an unrelated
    // name.
    if (aPublicName.isEmpty())
        return;
    switch (aKind) {
    case 2:
        aName = fieldOfFirst(
            data->Models, [&](const TModel &m) { return m.Pub_name == aPublicName; },
            [](const TModel &m) { return m.Desc; }, kUnknownText);
        break;
    case 3:
        aName = fieldOfFirst(
            data->Tables, [&](const TTable &t) { return t.Public_Name == aPublicName; },
            [](const TTable &t) { return t.Desc; }, kUnknownText);
        break;
    case 4:
        // Programs are searched in the headers, not in Programs, so those named without a place in
        // the programs list can be found too.
        aName = fieldOfFirst(
            data->ProgramHeaders,
            [&](const records::TProgramNameLookup &p) { return p.PublicName == aPublicName; },
            [](const records::TProgramNameLookup &p) { return p.ProgramName; }, kUnknownText);
        break;
    case 5:
        aName = fieldOfFirst(
            data->Help, [&](const THelp &h) { return h.Public_Name == aPublicName; },
            [](const THelp &h) { return h.Desc; }, kUnknownText);
        break;
    case 6:
        aName = fieldOfFirst(
            data->Rights, [&](const TRight &r) { return r.Public_Name == aPublicName; },
            [](const TRight &r) { return r.Name; }, kUnknownText);
        break;
    case 7:
        // Only the main program's own events are visible by public name.
        aName = fieldOfFirst(
            data->Events,
            [&](const TEvent &e) {
                return e.Program_ID == 1 && e.Task_ID == 0 && e.Public_Name == aPublicName;
            },
            [](const TEvent &e) { return e.Description; }, kUnknownText);
        break;
    default:
        break;
    }
}

QString GetProgramName(int aSide, int aProgram)
{
    // Each branch that finds nothing leaves this empty, and the last line turns empty into
    // "Unknown". A program whose stored name is empty therefore shows as "Unknown" too.
    QString name;
    // No program has the number 0: the program headers give that number to the programs they
    // name without a place in the programs list.
    if (aProgram <= 0) {
    } else if (aSide < 0) {
        name = ::text::GetLegacyProgramName(aProgram);
    } else if (const TComp_Data *data = storeSide(aSide)) {
        if (programsFromLists()) {
            name = fieldOfFirst(
                singlePrograms(aSide), [&](const TSinglePrg &p) { return p.ProgramID == aProgram; },
                [](const TSinglePrg &p) { return p.ProgramName; }, QString());
            // Tests the name, not the row: a program listed with an empty name is looked up in the
            // headers as well.
            if (name.isEmpty())
                name = fieldOfFirst(
                    data->ProgramHeaders,
                    [&](const TProgramNameLookup &h) { return h.ProgramID == aProgram; },
                    [](const TProgramNameLookup &h) { return h.ProgramName; }, QString());
        } else if (aProgram > 0 && std::size_t(aProgram) < data->Programs.size()) {
            // Programs is addressed by number here, and the headers are not consulted on this
            // path.
            name = data->Programs[std::size_t(aProgram)].Name;
        }
    }
    return name.isEmpty() ? kUnknownText : name;
}

QString GetCalledProgramName(int aSide, int aProgram, int aISN)
{
    // A positive number decides alone: if it has no name the result is "Unknown", and the ISN is
    // not tried as a second chance.
    if (aProgram > 0)
        return GetProgramName(aSide, aProgram);
    return GetProgramNameByISN(aSide, aISN);
}

QString GetProgramNameByISN(int aSide, int aISN)
{
    const TComp_Data *data = storeSide(aSide);
    if (data == nullptr)
        return kUnknownText;
    QString name;
    // The ISN is compared with a different field in each source: ISN in the single-program list,
    // v10_ID in Programs, ProgramISN in the headers.
    if (programsFromLists())
        name = fieldOfFirst(
            singlePrograms(aSide), [&](const TSinglePrg &p) { return p.ISN == aISN; },
            [](const TSinglePrg &p) { return p.ProgramName; }, QString());
    else if (aISN > 0)
        name = fieldOfFirst(
            data->Programs, [&](const TProgram &p) { return p.v10_ID == aISN; },
            [](const TProgram &p) { return p.Name; }, QString());
    // Unlike GetProgramName, this falls back to the headers in both modes, so a called program
    // absent from Programs can still be named.
    if (name.isEmpty())
        name = fieldOfFirst(
            data->ProgramHeaders, [&](const TProgramNameLookup &h) { return h.ProgramISN == aISN; },
            [](const TProgramNameLookup &h) { return h.ProgramName; }, QString());
    return name.isEmpty() ? kUnknownText : name;
}

// ---- Items of a program -------------------------------------------------------------------------

int GetTableFieldIDByISN(int aSide, int aTable, int aColumnISN)
{
    return ::text::GetTableFieldIDByISN(sideRef(aSide), aTable, aColumnISN);
}

QString GetTableFieldName(int aSide, int aTable, int aFieldID)
{
    return ::text::GetTableFieldName(sideRef(aSide), aTable, aFieldID);
}

QString GetTableFieldNameByISN(int aSide, int aTable, int aColumnISN)
{
    if (aSide < 0)
        return ::text::GetTableFieldNameByISN(::model::CurrentSide(), aTable, aColumnISN);
    // Every column of the side: a column ISN is looked for beyond the table's range too.
    const TComp_Data *data = storeSide(aSide);
    return data ? fieldOfFirst(
               data->Table_Fields,
               [&](const TTable_Field &f) { return f.Table_ID == aTable && f.ISN == aColumnISN; },
               [](const TTable_Field &f) { return f.Field_Name; }, QString())
                : QString();
}

QString GetTableFieldNameAndID(int aSide, int aTable, int aColumnISN, int *aFieldID)
{
    // The column is identified by its ISN, and aFieldID is passed through as it stands, null
    // included.
    return ::text::GetTableFieldNameAndIDByISN(sideRef(aSide), aTable, aColumnISN, aFieldID);
}

QString GetTableKeyName(int aSide, int aTable, int aKeyID)
{
    return ::text::GetTableKeyName(sideRef(aSide), aTable, aKeyID);
}

QString GetTableKeyNameByISN(int aSide, int aTable, int aKeyISN)
{
    return ::text::GetTableKeyNameByISN(sideRef(aSide), aTable, aKeyISN);
}

QString GetFormName(int aSide, int aProgram, int aTask, int aFormID)
{
    return ::text::GetFormName(sideRef(aSide), aProgram, aTask, aFormID);
}

QString GetFormPropertyValue(int aSide, int aProgram, int aTask, int aFormID, const QString &aCode)
{
    const TComp_Data *data = aSide < 0 ? &currentRows() : storeSide(aSide);
    QString value;
    if (data == nullptr)
        return value;
    // All forms are scanned without an index range, and the loop has no early exit because a later
    // match must be able to replace the value. Empty can mean no such form, an unlisted code or an
    // empty property; codes are compared with case.
    for (const TDisplay &d : data->Displays) {
        if (d.Program_ID != aProgram || d.Task_ID != aTask || d.Display_ID != aFormID)
            continue;
        // Every matching form writes the value, so the last one decides.
        if (aCode == QLatin1String("DCLASS"))
            value = QString::number(d.DClass);
        else if (aCode == QLatin1String("NAME"))
            value = d.Name;
        else if (aCode == QLatin1String("AREA"))
            value = QString(d.Area);
        else if (aCode == QLatin1String("MODEL"))
            value = d.Model;
        else if (aCode == QLatin1String("MODEL_ID"))
            value = QString::number(d.Model_ID);
        else if (aCode == QLatin1String("CHILD"))
            value = QString(d.Child);
        else if (aCode == QLatin1String("COMMENT"))
            value = compare_app::model::GetCommentText(aSide, d.Comment);
        else if (aCode == QLatin1String("FORM_UNITS"))
            value = QString::number(d.Form_Units);
        else if (aCode == QLatin1String("VERT_FACTOR"))
            value = QString::number(d.Vert_Factor);
        else if (aCode == QLatin1String("HOR_FACTOR"))
            value = QString::number(d.Hor_Factor);
    }
    return value;
}

QString GetIOFileName(int aSide, int aProgram, int aTask, int aIOFileID)
{
    return ::text::GetIOFileName(sideRef(aSide), aProgram, aTask, aIOFileID);
}

int GetTaskFormCountStart(int aSide, int aProgram, int aTask)
{
    return ::text::GetTaskFormCountStart(sideRef(aSide), aProgram, aTask);
}

QString GetExpressionText(int aSide, int aProgram, int aTask, int aExpressionID)
{
    // Numbers from 0 down mean no expression, so the shared lookup is not asked.
    if (aExpressionID <= 0)
        return {};
    return ::text::GetExpressionText(sideRef(aSide), aProgram, aTask, aExpressionID);
}

QString GetExpressionTextByFlowISN(int aSide, int aProgram, int aTask, bool aTranslate,
                                   int aFlowISN)
{
    // Leaves before aTranslate is looked at, so the flag has no effect on the current data.
    if (aSide < 0)
        return ::text::GetLegacyExpressionTextByFlowISN(aProgram, aTask, aFlowISN, false);
    const TComp_Data *data = storeSide(aSide);
    QString text;
    if (data != nullptr && aFlowISN > 0) {
        // The condition repeats program and task besides the range, so a row of another task
        // cannot answer even if it carries the same FlowISN.
        const int row = findInRange(
            data->Expressions,
            compare_app::model::GetExpressionsIndexRange_Comps(aSide, aProgram, aTask),
            [&](const TExpression &e) {
                return e.Program_ID == aProgram && e.Task_ID == aTask && e.FlowISN == aFlowISN;
            });
        if (row >= 0)
            text = data->Expressions[std::size_t(row)].Expression;
    }
    return aTranslate ? ::text::TranslateRightLiterals(text) : text;
}

QString GetVirtualName(int aSide, int aProgram, int aTask, bool aByISN, int aKey)
{
    const TComp_Data *data = storeSide(aSide);
    // The current data is asked with the key alone; aByISN plays no part on this path.
    if (aSide < 0)
        return ::text::GetVirtualName(::model::CurrentSide(), aProgram, aTask, aKey);
    if (data == nullptr || data->Virtuals.empty())
        return {};
    // Unique ISNs override the caller: with aByISN false, key 12 is still compared with ISN in
    // such a program, and with Field_ID elsewhere.
    const bool byISN = compare_app::readers::ProgramHasUniqueISN(aSide, aProgram) || aByISN;
    const int row = findInRange(
        data->Virtuals, compare_app::model::GetVirtualsIndexRange_Comps(aSide, aProgram, aTask),
        [&](const TVirtual_Field &v) {
            return v.Program_ID == aProgram && v.Task_ID == aTask
                && (byISN ? v.ISN : v.Field_ID) == aKey;
        });
    return row < 0 ? QString() : data->Virtuals[std::size_t(row)].Field_Name;
}

QString GetVirtualFieldNameByV10ID(int aSide, int aProgram, int aTask, int aV10ID)
{
    if (aSide < 0)
        return ::text::GetVirtualFieldNameByV10ID(::model::CurrentSide(), aProgram, aTask, aV10ID);
    const TComp_Data *data = storeSide(aSide);
    if (data == nullptr || data->Virtuals.empty())
        return {};
    // The condition checks only v10_eDevID, so the index range is what ties the result to the
    // program and task.
    const int row = findInRange(
        data->Virtuals, compare_app::model::GetVirtualsIndexRange_Comps(aSide, aProgram, aTask),
        [&](const TVirtual_Field &v) { return v.v10_eDevID == aV10ID; });
    return row < 0 ? QString() : data->Virtuals[std::size_t(row)].Field_Name;
}

QString GetEventName(int aSide, int aProgram, int aTask, int aKey)
{
    // Must come first: both the index range and the row condition below use the redirected program
    // and task.
    redirectMainProgram(aSide, aProgram, aTask);
    const bool current = aSide < 0;
    const TComp_Data *data = current ? &currentRows() : storeSide(aSide);
    if (data == nullptr)
        return {};
    const IndexRange range = current
        ? ::model::GetNewEventsIndexRange(aProgram, aTask)
        : compare_app::model::GetEventsIndexRange_Comps(aSide, aProgram, aTask);
    // The same aKey means Event_ID in the current data and v10_ID in a store slot, so callers must
    // pass the kind of key that suits the side. No match gives the empty text, not "Unknown".
    const int row = findInRange(data->Events, range, [&](const TEvent &e) {
        return e.Program_ID == aProgram && e.Task_ID == aTask
            && (current ? e.Event_ID : e.v10_ID) == aKey;
    });
    return row < 0 ? QString() : data->Events[std::size_t(row)].Description;
}

QString GetEventNameByV10ID(int aSide, int aProgram, int aTask, int aV10ID)
{
    const TComp_Data *data = storeSide(aSide);
    // Key 0 is refused because it would match events that have no v10_ID.
    if (data == nullptr || data->Events.empty() || aV10ID == 0)
        return kUnknownText;
    redirectMainProgram(aSide, aProgram, aTask);
    // Program and task are part of the condition because the whole-list search has no range to
    // confine it.
    const auto match = [&](const TEvent &e) {
        return e.Program_ID == aProgram && e.Task_ID == aTask && e.v10_ID == aV10ID;
    };
    // Component projects have no index: their events are searched whole.
    const int row = aSide <= 1
        ? findInRange(data->Events,
                      compare_app::model::GetEventsIndexRange_Comps(aSide, aProgram, aTask), match)
        : findFirst(data->Events, match);
    return row < 0 ? kUnknownText : data->Events[std::size_t(row)].Description;
}

QString GetComponentItemName(int aSide, int aComponent, const QString &aItemType, int aV10ID,
                             bool aByV10ID, bool aPublicOnly, int aItemID)
{
    const TComp_Data *data = storeSide(aSide);
    if (data == nullptr)
        return {};
    // The letter is needed besides the key, since items of different kinds are kept in one list.
    // Only one of aV10ID and aItemID is read, depending on aByV10ID.
    const int row = findFirst(data->Magic_Component_Items, [&](const TMagic_Component_Item &i) {
        return i.Component_ID == aComponent && i.Item_Type_Letter == aItemType
            && (aByV10ID ? i.v10_ID == aV10ID : i.Item_ID == aItemID);
    });
    if (row < 0)
        return {};
    const QString &publicName = data->Magic_Component_Items[std::size_t(row)].Item_Public_Name;
    if (aPublicOnly)
        return publicName;
    // The component key is the row of the side's components.
    const QString component
        = aComponent >= 0 && std::size_t(aComponent) < data->Magic_Components.size()
        ? data->Magic_Components[std::size_t(aComponent)].Component_Name
        : QString();
    // Component "Common" with item "Orders" gives "Common.Orders"; a component number outside the
    // list leaves the first part empty and gives ".Orders".
    return component + QLatin1Char('.') + publicName;
}

// ---- Variables ---------------------------------------------------------------------------------

int ResolveReferencedTaskID(int aSide, int aProgram, int aTask, int aReference)
{
    // Returned unresolved, so a caller has to redirect to the main program itself, as
    // GetVariableName does.
    if (aReference == kMainProgramTaskRef)
        return aReference;
    // The version decides what the number means: before 13.20, reference 2 is two levels up from
    // aTask, and from 13.20 on it is the task whose v10_ID is 2.
    if (!compare_app::readers::readersState().versions.flags.IsSource1320OrLater)
        return ::text::GetAncestorTaskID(sideRef(aSide), aProgram, aTask, aReference);
    // Reference 0 is not looked up as a v10_ID: it means the task itself in programs with unique
    // ISNs and the top task in others.
    if (aReference == 0)
        return compare_app::readers::ProgramHasUniqueISN(aSide, aProgram) ? aTask : 0;
    return ::text::GetTaskIDFromV10ID(sideRef(aSide), aProgram, aTask, aReference);
}

int FindVariableOwnerTask(int aSide, int aProgram, int aTask, const QString &aLetters)
{
    const TComp_Data *data = storeSide(aSide);
    if (data == nullptr)
        return -1;
    const int number = compare_app::model::VariableLettersToNumber(aLetters);
    if (aProgram == 1 && aTask == kMainProgramTaskRef)
        aTask = 0;
    // The task's own range is tried first, which settles local variables without touching the
    // shared ancestor marks.
    if (const TNewTaskIndex *own = taskIndex(*data, aProgram, aTask);
        own != nullptr && lettersInTaskRange(*own, number))
        return aTask;
    // The marks live in the side's slot, so a non-const pointer to the same slot is needed; the
    // loop below reads them back through data. Without the reset, ancestors marked by an earlier
    // call would still count. Each call overwrites the marks, so calls on one side must not
    // overlap.
    TComp_Data *writable = compare_app::model::compareStore().CompData.find(aSide);
    writable->UpTasks_Set.reset();
    compare_app::model::MarkUpTasks(aSide, aProgram, aTask);
    const auto &programs = data->NewIndexes.rows();
    if (aProgram < 0 || std::size_t(aProgram) >= programs.size())
        return -1;
    const auto &tasks = programs[std::size_t(aProgram)].Tasks_Details;
    // Tasks are tried in ascending number, not from the nearest ancestor upwards. The loop ends at
    // the smaller of the two sizes, so neither the index nor the marks are read past their end.
    for (std::size_t t = 0; t < tasks.size() && t < data->UpTasks_Set.size(); ++t) {
        if (data->UpTasks_Set.test(t) && lettersInTaskRange(tasks[t], number))
            return int(t);
    }
    return -1;
}

bool IsMainProgramVariableOfSide(int aSide, const QString &aLetters)
{
    const TComp_Data *data = aSide < 0 ? &currentRows() : storeSide(aSide);
    // Expects capital letters: "A" is code 65, so subtracting 64 counts from 1 and subtracting 65
    // counts from 0.
    const auto code = [&](int i) { return int(aLetters.at(i).unicode()); };
    int number = 0;
    switch (aLetters.size()) {
    case 1:
        number = code(0) - 64;
        break;
    case 2:
        // Only the last letter counts from 1, so numbering runs on without a gap: "Z" is 26, "BA"
        // is 26 + 1 = 27, "ZZ" is 650 + 26 = 676 and "BAA" is 677. A leading "A" adds nothing:
        // "AB" is 2, like "B".
        number = (code(0) - 65) * 26 + (code(1) - 64);
        break;
    case 3:
        number = (code(0) - 65) * 676 + (code(1) - 65) * 26 + (code(2) - 64);
        break;
    default:
        return true;
    }
    // With 30 main-program variables, "BD" (26 + 4 = 30) belongs to the main program and "BE" (31)
    // does not. A side without data also answers true.
    return data == nullptr || number <= data->MAIN_PRG_VARS;
}

QString GetVariableNameByLetters(int aSide, int aProgram, int aTask, const QString &aLetters)
{
    if (aSide < 0)
        return ::text::GetLegacyVariableNameByLetters(aProgram, aTask, aLetters);
    const TComp_Data *data = storeSide(aSide);
    if (data == nullptr)
        return {};
    // Main-program variables are looked up in task 0 of program 1. The call nests only once,
    // because program 1 then passes isMainProgram and the redirect is skipped.
    if (IsMainProgramVariableOfSide(aSide, aLetters) && !isMainProgram(*data, aProgram)
        && hasMainProgram(*data))
        return GetVariableNameByLetters(aSide, 1, 0, aLetters);
    const int number = compare_app::model::VariableLettersToNumber(aLetters);
    const int owner = FindVariableOwnerTask(aSide, aProgram, aTask, aLetters);
    if (owner < 0)
        return {};
    // Searches the owner's range rather than aTask's, since the variable may be declared in an
    // ancestor task.
    const TOperation_Select *s
        = selectInRange(aSide, aProgram, owner,
                        [&](const TOperation_Select &r) { return r.Variable_AA_ID == number; });
    if (s == nullptr)
        return {};
    // Select_MOD "V" marks a virtual, which is looked up by ISN in the Select's own task. Other
    // Selects name a column, either of the side's own table or of a component's.
    if (s->Select_MOD == QLatin1Char('V'))
        return GetVirtualName(aSide, aProgram, s->Task_ID, true, s->Field_ISN);
    if (s->Magic_Component_v10_ID <= 0)
        return GetTableFieldNameAndID(aSide, s->Table_ID, s->Field_ISN);
    // Newer sources name the component's data source by its item; older ones by its number.
    return componentColumnName(aSide, *s,
                               compare_app::readers::ProgramHasUniqueISN(aSide, aProgram));
}

QString GetVariableName(int aSide, int aProgram, int aTask, bool aByV10ID, int aKey,
                        int aTaskReference)
{
    const TComp_Data *data = storeSide(aSide);
    if (data == nullptr)
        return {};
    const int task = ResolveReferencedTaskID(aSide, aProgram, aTask, aTaskReference);
    // Passes reference 0 so that the nested call looks in the main program's top task and does not
    // redirect again. Where the side has no main program, the search goes on with the reference
    // unresolved.
    if (aTaskReference == kMainProgramTaskRef && !isMainProgram(*data, aProgram)
        && hasMainProgram(*data))
        return GetVariableName(aSide, 1, 0, aByV10ID, aKey, 0);
    const TOperation_Select *s
        = selectInRange(aSide, aProgram, task, [&](const TOperation_Select &r) {
              // aKey is compared with one field only; a key of the other kind could match an
              // unrelated row.
              return (aByV10ID ? r.v10_Field_ID : r.Field_ISN) == aKey;
          });
    if (s == nullptr)
        return {};
    // The name given in the Select wins over that of the column or virtual behind it.
    // GetVariableNameByLetters does not look at this field, so the two routines can name one
    // variable differently.
    if (!s->Changed_Name.isEmpty())
        return s->Changed_Name;
    if (s->Select_MOD == QLatin1Char('V'))
        return GetVirtualName(aSide, aProgram, task, aByV10ID, s->Field_ISN);
    if (s->Magic_Component_v10_ID <= 0) {
        // Table_ID 0 means that the Select carries no table number, so the number is found through
        // Table_ISN.
        const int table = s->Table_ID != 0
            ? s->Table_ID
            : ::text::FindTableIndexByV10ID(sideRef(aSide), s->Table_ISN);
        return GetTableFieldNameAndID(aSide, table, s->Field_ISN);
    }
    // The component's table is found through its item here whatever the program's ISNs are,
    // whereas the lookup by letters makes that depend on unique ISNs.
    return componentColumnName(aSide, *s, true);
}

} // namespace compare_app::text
