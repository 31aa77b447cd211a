#include "model/element_handles.h"

#include "model/loading/workspace.h"
#include "model/project_store.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace model {

namespace {

template<typename Row> std::size_t heldRowsOf(const std::vector<Row> &aRows)
{
    return aRows.size();
}

// The shared lookup lists hold names and numbers, no element handles: they count no rows.
template<typename Row> std::size_t heldRowsOf(const ArrayHandle<Row> &)
{
    return 0;
}

template<typename Row> void clearHandlesOfRow(Row &aRow);

template<typename List> void clearHandlesOfList(List &aList, std::size_t aFrom = 0)
{
    for (std::size_t i = aFrom; i < aList.size(); ++i)
        clearHandlesOfRow(aList[i]);
}

template<typename Row> void clearHandlesOfArray(std::vector<Row> &aRows, std::size_t aFrom)
{
    clearHandlesOfList(aRows, aFrom);
}

template<typename Row> void clearHandlesOfArray(ArrayHandle<Row> &, std::size_t) { }

// Every element handle a row may hold: its own element, the elements that close a block or a
// link, a Select's parameter attributes, and the handles of the argument, context-variable and
// recompile lists nested in it. A row type given a handle under another name is added here.
template<typename Row> void clearHandlesOfRow(Row &aRow)
{
    if constexpr (requires { aRow.XMLNode = pugi::xml_node(); })
        aRow.XMLNode = pugi::xml_node();
    if constexpr (requires { aRow.XMLNode_End_Block = pugi::xml_node(); })
        aRow.XMLNode_End_Block = pugi::xml_node();
    if constexpr (requires { aRow.XMLNode_EndLink = pugi::xml_node(); })
        aRow.XMLNode_EndLink = pugi::xml_node();
    if constexpr (requires { aRow.ConnectedParameterAttrNode = pugi::xml_node(); })
        aRow.ConnectedParameterAttrNode = pugi::xml_node();
    if constexpr (requires { aRow.Arguments.size(); })
        clearHandlesOfList(aRow.Arguments);
    if constexpr (requires { aRow.ContextVariables.size(); })
        clearHandlesOfList(aRow.ContextVariables);
    if constexpr (requires { aRow.INT_RCMP_INFO.size(); }) {
        clearHandlesOfList(aRow.INT_RCMP_INFO);
        clearHandlesOfList(aRow.INT_DSP_INFO);
        clearHandlesOfList(aRow.INT_DIT_INFO);
        clearHandlesOfList(aRow.INT_OLESUBFORM_INFO);
        clearHandlesOfList(aRow.INT_TABBING_ORDER_INFO);
    }
}

} // namespace

CurrentRowMarks MarkCurrentRows()
{
    const LoadingWorkspace &state = loadingWorkspace();
    const TComp_Data &data = state.current;
    const ProgramFillCounters &counters = state.counters.programs;
    CurrentRowMarks marks;
#define MODEL_MARK_END_OF(field, ...) marks.field = heldRowsOf(data.field);
    MODEL_SIDE_ARRAYS(MODEL_MARK_END_OF)
    MODEL_SUPERSET_SIDE_ARRAYS(MODEL_MARK_END_OF)
#undef MODEL_MARK_END_OF
    // A counter that holds the last row written marks that row: clearing it again is harmless.
    const auto markFromCounter = [](std::size_t &aMark, int aCounter) {
        aMark = std::min(aMark, std::size_t(std::max(aCounter, 0)));
    };
#define MODEL_MARK_FROM_COUNTER(field, ...) markFromCounter(marks.field, counters.field);
    MODEL_PROGRAM_LOADED_ARRAYS(MODEL_MARK_FROM_COUNTER)
#undef MODEL_MARK_FROM_COUNTER
    markFromCounter(marks.Tasks, counters.CurrentTaskRow);
    return marks;
}

void LetProgramDocumentGo(const std::shared_ptr<pugi::xml_document> &aDocument,
                          const CurrentRowMarks &aBefore)
{
    if (!aDocument)
        return;
    LoadingWorkspace &state = loadingWorkspace();
    TComp_Data &data = state.current;
#define MODEL_CLEAR_HANDLES_OF(field, ...) clearHandlesOfArray(data.field, aBefore.field);
    MODEL_SIDE_ARRAYS(MODEL_CLEAR_HANDLES_OF)
    MODEL_SUPERSET_SIDE_ARRAYS(MODEL_CLEAR_HANDLES_OF)
#undef MODEL_CLEAR_HANDLES_OF
    state.reading.program.ReturnValueAttributesNode = pugi::xml_node();
    // The parse registered it last but for what the reading parsed after it: looked for from
    // the end.
    std::vector<std::shared_ptr<pugi::xml_document>> &read = projectStore().readDocuments;
    const auto held = std::find(read.rbegin(), read.rend(), aDocument);
    if (held != read.rend())
        read.erase(std::next(held).base());
}

} // namespace model
