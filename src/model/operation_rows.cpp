/*
 * Filters and appends two kinds of rows that other readers meet while a program is read. A
 * property passes a filter by name and then one by task type and logic-unit kind before it takes
 * the next place in the operation's list, whose spare rows are cut when the collecting object goes
 * out of scope. Tree nodes go to the current data instead. Both paths take their context from the
 * loading workspace, so the reading state and the program counters must be set before a row is
 * added.
 */
#include "model/operation_rows.h"
#include "model/loading/workspace.h"

#include "foundation/interned_names.h"
#include "foundation/vocabulary_state.h"
#include "model/store.h"
#include "model/xml_read.h"

#include <QStringList>

namespace model {

namespace {

bool oneOf(const QString &aText, std::initializer_list<const char *> aList)
{
    for (const char *item : aList) {
        if (aText == QLatin1String(item))
            return true;
    }
    return false;
}

} // namespace

bool IsModifierDirectionExcluded(const QString &aTaskType, const QString &aUnitKind,
                                 int aPropertyID)
{
    const foundation::TDefaultProperties &d = foundation::Vocabulary().DefaultProperties;
    const QString &t = aTaskType;
    const QString &k = aUnitKind;
    // For "O" with "CP" the Modifier is left out, while the Direction below is kept. A task type
    // other than the five named here excludes nothing.
    if (aPropertyID == d.ModifierID) {
        return (t == QLatin1String("O") && !oneOf(k, { "HU", "CV", "M" }))
            || (t == QLatin1String("B") && k != QLatin1String("HU"))
            || (t == QLatin1String("R") && k != QLatin1String("HU"))
            || (t == QLatin1String("C") && !oneOf(k, { "HU", "CV" })) || t == QLatin1String("W");
    }
    if (aPropertyID == d.DirectionID) {
        return (t == QLatin1String("O") && !oneOf(k, { "HU", "CV", "CP", "CS", "M" }))
            || t == QLatin1String("B") || t == QLatin1String("R")
            || (t == QLatin1String("C") && !oneOf(k, { "HU", "CV", "CP", "CS" }))
            || t == QLatin1String("W");
    }
    return false;
}

void AddOperationProperty(TOperationType aKind, std::vector<TOperProp> &aList, int &aCount,
                          const QString &aValue, const QString &aName)
{
    const bool routeRules = loadingWorkspace().load.rules.routeOperationProperties;
    if (oneOf(aName, { "Expanded", "_Expanded", "DitIndexForToolkit", "_DitIndexForToolkit" })
        || (routeRules && aName == QLatin1String("IsRoute"))
        || (aKind == otCallTask && aName == QLatin1String("Event")))
        return;
    const int id = foundation::GetDisplayItemPropertyID(aName);
    const ProgramReadingState &reading = loadingWorkspace().reading.program;
    if (IsModifierDirectionExcluded(reading.CurrentTaskTypeText, reading.CurrentLogicUnitKind, id))
        return;
    // With no row written the list grows to 9; the tenth row, at aCount 9, finds 9 > 8 and grows
    // it to 18. The reference to the row is taken only afterwards, because a resize may move the
    // rows.
    if (aList.empty() || aCount > int(aList.size()) - 1)
        aList.resize(aList.size() + 9);

    TOperProp &row = aList[std::size_t(aCount)];
    row.PropertyNameID = id;
    row.PropertyValue = aValue;
    if (routeRules && aName == QLatin1String("ExposedToRoute") && aValue.isEmpty())
        row.PropertyValue = QStringLiteral("N");
    ++aCount;
}

OperationPropertyList::~OperationPropertyList()
{
    // m_count starts at 0, so the list must come in empty: rows already in it would be overwritten
    // or cut here.
    m_list.resize(std::size_t(m_count));
    m_list.shrink_to_fit();
}

void OperationPropertyList::add(const pugi::xml_node &aChild)
{
    AddOperationProperty(m_kind, m_list, m_count, propertyValue(aChild), NodeName(aChild));
}

int AddTreeControl(int aDisplayItemRow, const QString &aNodeID, const QString &aParentNodeID)
{
    std::vector<TTreeControl> &rows = loadingWorkspace().current.Display_Items_Tree_Controls.rows();
    // The blank row 0 makes the first node row 1, so a returned row is never 0.
    if (rows.empty())
        rows.resize(1);
    const ProgramReadingState &reading = loadingWorkspace().reading.program;
    const ProgramFillCounters &counters = loadingWorkspace().counters.programs;
    TTreeControl row;
    row.Program_ID = counters.CurrentProgramID;
    row.Task_ID = counters.CurrentTaskID;
    row.Display_ID = reading.formNumber;
    row.Item_ID = reading.controlNumber;
    row.Node_ID = aNodeID;
    row.Node_Parent_ID = aParentNodeID;
    row.Index_to_Display_Item = aDisplayItemRow;
    rows.push_back(row);
    return int(rows.size()) - 1;
}

} // namespace model
