// Rows that the logic-line and form readers append besides their own: the generic properties
// of a logic operation and the nodes of a tree control.
#pragma once

#include "model/comp_data.h"

#include <QString>

#include <vector>

namespace model {

// Appends the property (name, value) to an operation's list, unless it is one of the few
// names never kept or a Modifier/Direction property that the task type and logic-unit kind
// exclude. aCount is the number of rows written so far and grows with each row; the list
// grows 9 rows at a time.
void AddOperationProperty(TOperationType aKind, std::vector<TOperProp> &aList, int &aCount,
                          const QString &aValue, const QString &aName);

// The generic properties of one operation as its reader meets them: each child element the
// reader does not name is added; when the list goes out of scope it is cut to the rows
// written, and so is its memory (the blocks of nine rows it grew by would otherwise stay
// allocated for every operation of the program).
class OperationPropertyList
{
public:
    OperationPropertyList(TOperationType aKind, std::vector<TOperProp> &aList)
        : m_kind(aKind)
        , m_list(aList)
    { }
    ~OperationPropertyList();
    OperationPropertyList(const OperationPropertyList &) = delete;
    OperationPropertyList &operator=(const OperationPropertyList &) = delete;

    void add(const pugi::xml_node &aChild);

private:
    TOperationType m_kind;
    std::vector<TOperProp> &m_list;
    int m_count = 0;
};

// Whether the Modifier or Direction property (by interned id) is left out for a task type
// and a logic-unit kind.
bool IsModifierDirectionExcluded(const QString &aTaskType, const QString &aUnitKind,
                                 int aPropertyID);

// Appends a node of the tree control being read to the current Display_Items_Tree_Controls
// (row 0 stays blank) and returns its row.
int AddTreeControl(int aDisplayItemRow, const QString &aNodeID, const QString &aParentNodeID);

} // namespace model
