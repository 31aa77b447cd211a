// A task's logic as display lines: collect the units and their operations kind by kind, put
// each unit's operations in the order of their ids, split off the data view, then fill the
// columns of each list through the one-line renderers.

#include "compare/task_logic_text.h"
#include "foundation/text_helpers.h"

#include "compare/decimal_text.h"
#include "foundation/event_names.h"
#include "foundation/translation.h"
#include "foundation/variable_letters.h"
#include "model/index_accessors.h"
#include "model/project_store.h"
#include "text/form_texts.h"
#include "text/object_names.h"
#include "text/property_texts.h"
#include "text/side_addressing.h"
#include "text/value_texts.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <numeric>
#include <set>
#include <span>
#include <utility>

namespace compare {

using foundation::TranslatePhrase;
using model::IndexRange;
using model::TComp_Data;
using text::LogicLineTexts;
using namespace records;

namespace {

const QString kBlank = QStringLiteral(" ");

// The unit code: the Level letter, then the type letter when the unit has one.
QString unitCode(const TBreak_Level &aUnit)
{
    QString code = foundation::CharText(aUnit.Level);
    if (!aUnit.Typ.isNull() && aUnit.Typ != QLatin1Char(' '))
        code += aUnit.Typ;
    return code;
}

// Collects the lines of one task of one side.
class Collector
{
public:
    Collector(const model::SideRef &aSide, int aProgram, int aTask)
        : m_ref(aSide)
        , m_program(aProgram)
        , m_task(aTask)
        , m_side(*aSide.data)
    {
        lines.reserve(100);
    }

    void collect()
    {
        const IndexRange units = model::GetBreakLevelsIndexRange_Comps(m_ref, m_program, m_task);
        for (int d = std::max(0, units.Start);
             d <= units.Stop && d < static_cast<int>(m_side.Break_Levels.size()); ++d) {
            const TBreak_Level &unit = m_side.Break_Levels[std::size_t(d)];
            if (unit.Program_ID != m_program || unit.Task_ID != m_task)
                continue;
            addHeader(d, unit);
            addOperations(unit);
        }
    }

    std::vector<TCodeView_Logic> lines;

private:
    // Each kind's rows of the task's range that belong to the unit, in array order.
    template<typename Op, typename Add>
    void forUnitRows(const std::vector<Op> &aRows, IndexRange aRange, const TBreak_Level &aUnit,
                     Add aAdd)
    {
        const int last = std::min<int>(aRange.Stop, static_cast<int>(aRows.size()) - 1);
        for (int i = std::max(0, aRange.Start); i <= last; ++i) {
            const Op &op = aRows[std::size_t(i)];
            if (op.Program_ID == aUnit.Program_ID && op.Task_ID == aUnit.Task_ID
                && op.Break_ID == aUnit.Break_Level_ID)
                aAdd(op, i);
        }
    }

    void addHeader(int aIndex, const TBreak_Level &aUnit)
    {
        TCodeView_Logic line;
        line.Level = 0;
        line.Program_ID = aUnit.Program_ID;
        line.Task_ID = aUnit.Task_ID;
        line.Break_Level_index = aIndex;
        line.Break_Level = unitCode(aUnit);
        line.Break_Level_ID = aUnit.Break_Level_ID;
        line.TXT = aUnit.TXT;
        line.FieldID = aUnit.FieldID;
        line.OpType = otNone;
        text::HandlerLineTexts h;
        text::FormatHandlerLine(m_ref, aIndex, h);
        line.Display_text
            = QStringList { h.Kind, h.Detail, h.Subject, h.Scope, h.Prop, h.Enabled }.join(
                QLatin1Char(' '));
        line.DisabledOperation = aUnit.Disabled == 1;
        // The first line of the whole collection always carries ISN 1.
        line.FlowISN = lines.empty() ? 1 : aUnit.FlowISN;
        line.XMLNode = aUnit.XMLNode;
        if (aUnit.Typ == QLatin1Char('U'))
            text::FindEventHandler(m_ref, aUnit.Program_ID, aUnit.Task_ID, line.EventHandler,
                                   aUnit.Break_Level_ID);
        line.Comment = aUnit.Comment;
        line.ParametersInfo = aUnit.ParametersInfo;
        add(std::move(line));
    }

    TCodeView_Logic operationLine(const TBreak_Level &aUnit, TOperationType aKind, int aOperationID,
                                  int aIndex, int aFlowISN, const pugi::xml_node &aNode)
    {
        TCodeView_Logic line;
        line.Level = 1;
        line.Program_ID = aUnit.Program_ID;
        line.Task_ID = aUnit.Task_ID;
        line.Break_Level_index = 0;
        line.Break_Level = unitCode(aUnit);
        line.Break_Level_ID = aUnit.Break_Level_ID;
        line.Operation_ID = aOperationID;
        line.OpType = aKind;
        line.Operation_Index = aIndex;
        line.FlowISN = aFlowISN;
        line.XMLNode = aNode;
        if (aOperationID > 0)
            text::GetOperationName(aKind, line.Display_text);
        return line;
    }

    // An operation whose Disabled flag is shown.
    template<typename Op>
    TCodeView_Logic plainLine(const TBreak_Level &aUnit, TOperationType aKind, const Op &aOp,
                              int aIndex)
    {
        TCodeView_Logic line
            = operationLine(aUnit, aKind, aOp.Operation_ID, aIndex, aOp.FlowISN, aOp.XMLNode);
        line.DisabledOperation = aOp.Disabled == 1;
        return line;
    }

    void addOperations(const TBreak_Level &u)
    {
        const model::SideRef s = m_ref;
        const int p = m_program, t = m_task;
        forUnitRows(
            m_side.Operations_Update, model::GetOperationsUpdateIndexRange_Comps(s, p, t), u,
            [&](const TOperation_Update &op, int i) { add(plainLine(u, otUpdate, op, i)); });
        forUnitRows(m_side.Operations_Select, model::GetOperationsSelectIndexRange_Comps(s, p, t),
                    u, [&](const TOperation_Select &op, int i) {
                        TCodeView_Logic line = operationLine(u, otSelect, op.Operation_ID, i,
                                                             op.FlowISN, op.XMLNode);
                        line.FieldID = op.v10_Field_ID;
                        line.isVirtualAParameter = op.IS_Prm == QLatin1Char('Y');
                        line.Select_Mode = op.Select_MOD;
                        line.FieldISN = op.Field_ISN;
                        line.TableISN = op.Table_ISN;
                        line.TableComponentID = op.Magic_Component_v10_ID;
                        add(std::move(line));
                    });
        forUnitRows(
            m_side.Operations_Remark, model::GetOperationsRemarkIndexRange_Comps(s, p, t), u,
            [&](const TOperation_Remark &op, int i) { add(plainLine(u, otRemark, op, i)); });
        forUnitRows(m_side.Operations_Call_Task,
                    model::GetOperationsCallTaskIndexRange_Comps(s, p, t), u,
                    [&](const TOperation_Call_Task &op, int i) {
                        TCodeView_Logic line = plainLine(u, otCallTask, op, i);
                        line.HasArguments = op.HasArguments;
                        add(std::move(line));
                    });
        forUnitRows(m_side.Operations_Invoke, model::GetOperationsInvokeIndexRange_Comps(s, p, t),
                    u, [&](const TOperation_Invoke &op, int i) {
                        TCodeView_Logic line = plainLine(u, otInvoke, op, i);
                        line.HasArguments = op.HasArguments;
                        add(std::move(line));
                    });
        forUnitRows(m_side.Operations_Exit, model::GetOperationsExitIndexRange_Comps(s, p, t), u,
                    [&](const TOperation_Exit &op, int i) { add(plainLine(u, otExit, op, i)); });
        forUnitRows(m_side.Operations_Raise_Event,
                    model::GetOperationsRaiseEventIndexRange_Comps(s, p, t), u,
                    [&](const TOperation_Raise_Event &op, int i) {
                        TCodeView_Logic line = plainLine(u, otRaiseEvent, op, i);
                        line.HasArguments = op.HasArguments;
                        add(std::move(line));
                    });
        forUnitRows(m_side.Operations_Output_Form,
                    model::GetOperationsOutputFormIndexRange_Comps(s, p, t), u,
                    [&](const TOperation_Output_Form &op, int i) {
                        add(plainLine(u, otOutputForm, op, i));
                    });
        forUnitRows(
            m_side.Operations_Input_Form, model::GetOperationsInputFormIndexRange_Comps(s, p, t), u,
            [&](const TOperation_Input_Form &op, int i) { add(plainLine(u, otInputForm, op, i)); });
        forUnitRows(
            m_side.Operations_Evaluate, model::GetOperationsEvaluateIndexRange_Comps(s, p, t), u,
            [&](const TOperation_Evaluate &op, int i) { add(plainLine(u, otEvaluate, op, i)); });
        forUnitRows(
            m_side.Operations_Verify, model::GetOperationsVerifyIndexRange_Comps(s, p, t), u,
            [&](const TOperation_Verify &op, int i) { add(plainLine(u, otVerify, op, i)); });
        forUnitRows(m_side.Operations_Link, model::GetOperationsLinkIndexRange_Comps(s, p, t), u,
                    [&](const TOperation_Link &op, int i) { addLink(u, op, i); });
        forUnitRows(m_side.Operations_Block, model::GetOperationsBlockIndexRange_Comps(s, p, t), u,
                    [&](const TOperation_Block &op, int i) { addBlock(u, op, i); });
        forUnitRows(m_side.Operations_Declare, model::GetOperationsDeclareIndexRange_Comps(s, p, t),
                    u, [&](const TOperation_Declare &op, int i) {
                        TCodeView_Logic line = operationLine(u, otDeclare, op.Operation_ID, i,
                                                             op.FlowISN, op.XMLNode);
                        line.TableComponentID = op.Magic_Component_ID;
                        add(std::move(line));
                    });
        forUnitRows(m_side.Operations_Reference,
                    model::GetOperationsReferenceIndexRange_Comps(s, p, t), u,
                    [&](const TOperation_Reference &op, int i) {
                        add(operationLine(u, otReference, op.Operation_ID, i, op.FlowISN, {}));
                    });
    }

    // A Link line and, right after it, its End Link line.
    void addLink(const TBreak_Level &aUnit, const TOperation_Link &aOp, int aIndex)
    {
        TCodeView_Logic line
            = operationLine(aUnit, otLink, aOp.Operation_ID, aIndex, aOp.FlowISN, aOp.XMLNode);
        line.TableISN = aOp.Table_v10ID;
        line.TableComponentID = aOp.Magic_Component_ID;
        line.Key_ISN = aOp.Key_ISN;
        add(std::move(line));
        const int endID
            = aOp.End_Link_Operation_ID >= 1 ? aOp.End_Link_Operation_ID : aOp.Operation_ID + 1;
        add(operationLine(aUnit, otEndLink, endID, aIndex, aOp.End_Link_FlowISN,
                          aOp.XMLNode_EndLink));
    }

    // A Block line and, for an "If" or a "While", its End Block line, unless the end id is the
    // Block's own or a line of the unit already carries it (a second Block naming the same end).
    void addBlock(const TBreak_Level &aUnit, const TOperation_Block &aOp, int aIndex)
    {
        add(plainLine(aUnit, otBlock, aOp, aIndex));
        if (aOp.Mode != QLatin1Char('I') && aOp.Mode != QLatin1Char('L'))
            return;
        if (aOp.End_Block_Operation_ID == aOp.Operation_ID
            || m_collected.contains(idKey(aUnit.Break_Level_ID, aOp.End_Block_Operation_ID)))
            return;
        TCodeView_Logic end = operationLine(aUnit, otEndBlock, aOp.End_Block_Operation_ID, aIndex,
                                            aOp.End_Block_FlowISN, aOp.XMLNode_End_Block);
        end.DisabledOperation = aOp.Disabled_End_Block == 1;
        add(std::move(end));
    }

    static quint64 idKey(int aBreakLevelID, int aOperationID)
    {
        return (quint64(quint32(aBreakLevelID)) << 32) | quint32(aOperationID);
    }

    void add(TCodeView_Logic &&aLine)
    {
        // All lines share program and task: unit and operation ids identify a line.
        m_collected.insert(idKey(aLine.Break_Level_ID, aLine.Operation_ID));
        lines.push_back(std::move(aLine));
    }

    model::SideRef m_ref;
    int m_program;
    int m_task;
    const TComp_Data &m_side;
    QSet<quint64> m_collected;
};

// Puts each unit's operations in the order of their ids. The swaps happen only between lines
// of one unit id, so each unit keeps its positions and is sorted in place: the first line of
// the smallest id moves forward, the line it replaces takes its place. Lines of equal ids end
// in the order these swaps give (not necessarily their collected order), so where a unit has
// equal ids the swaps are made as such, with the smallest remaining line of a unit taken from an
// ordered set rather than searched for among all the lines after it. Where its ids are all
// distinct the swaps can only end in id order, and each line is moved once to its place: the
// collector gathers a unit's lines kind by kind, so most units arrive out of order, and a line
// is a large record to swap again and again.
void orderByOperationID(std::vector<TCodeView_Logic> &aLines)
{
    // The positions of the lines of each unit, a unit after the other, each unit's in order.
    std::vector<std::size_t> positions(aLines.size());
    std::iota(positions.begin(), positions.end(), std::size_t(0));
    std::stable_sort(positions.begin(), positions.end(), [&](std::size_t x, std::size_t y) {
        return aLines[x].Break_Level_ID < aLines[y].Break_Level_ID;
    });
    std::vector<std::pair<int, std::size_t>> byId;
    std::vector<TCodeView_Logic> moved;
    for (auto first = positions.begin(); first != positions.end();) {
        const int unit = aLines[*first].Break_Level_ID;
        const auto last = std::find_if(first, positions.end(), [&](std::size_t x) {
            return aLines[x].Break_Level_ID != unit;
        });
        const std::span<const std::size_t> group(first, last);
        first = last;
        byId.clear();
        for (std::size_t a = 0; a < group.size(); ++a)
            byId.emplace_back(aLines[group[a]].Operation_ID, a);
        if (std::is_sorted(byId.begin(), byId.end()))
            continue;
        std::sort(byId.begin(), byId.end());
        const bool idsDistinct
            = std::adjacent_find(byId.begin(), byId.end(),
                                 [](const auto &x, const auto &y) { return x.first == y.first; })
            == byId.end();
        if (idsDistinct) {
            moved.clear();
            moved.reserve(group.size());
            for (const auto &[id, from] : byId)
                moved.push_back(std::move(aLines[group[from]]));
            for (std::size_t a = 0; a < group.size(); ++a)
                aLines[group[a]] = std::move(moved[a]);
            continue;
        }
        // (id, place in the group) of the lines not yet in their final place; the first of the
        // smallest id is the one the search would find.
        std::set<std::pair<int, std::size_t>> remaining;
        for (std::size_t a = 0; a < group.size(); ++a)
            remaining.emplace(aLines[group[a]].Operation_ID, a);
        for (std::size_t a = 0; a < group.size(); ++a) {
            const std::size_t b = remaining.begin()->second;
            remaining.erase(remaining.begin());
            if (b == a)
                continue;
            const int displaced = aLines[group[a]].Operation_ID;
            remaining.erase({ displaced, a });
            remaining.emplace(displaced, b);
            std::swap(aLines[group[b]], aLines[group[a]]);
        }
    }
}

bool isHeader(const TCodeView_Logic &aLine)
{
    return aLine.OpType == otNone;
}

void assignDataViewLevels(std::vector<TCodeView_Logic> &aLines)
{
    int depth = 0;
    for (TCodeView_Logic &line : aLines) {
        if (line.OpType == otEndLink)
            --depth;
        line.Level = depth;
        if (line.OpType == otLink)
            ++depth;
    }
}

// The columns a logic line's texts are placed in: Column3 to Column10.
constexpr std::size_t kPlacedColumns = 8;

class ColumnFiller
{
public:
    ColumnFiller(const model::SideRef &aSide, const foundation::CompareOptions &aOptions,
                 ComponentCallNumber aCallNumber, DataViewLinkColumns aLinkColumns,
                 ComponentMainSource aMainSource)
        : m_side(aSide)
        , m_options(aOptions)
        , m_callNumber(aCallNumber)
        , m_linkColumns(aLinkColumns)
        , m_mainSource(aMainSource)
    { }

    void fillDataView(std::vector<TCodeView_Logic> &aLines)
    {
        int number = 0;
        int parameters = 0;
        int virtuals = 0;
        const TComp_Data *side = m_side.data;
        for (TCodeView_Logic &line : aLines) {
            ++number;
            const QString numberText = DecimalText(number);
            TLogicLineColumn &c = line.Columns;
            if (isHeader(line)) {
                fillMainSource(line);
                c.Column1 = numberText;
                continue;
            }
            LogicLineTexts p;
            switch (line.OpType) {
            case otSelect: {
                text::FormatSelectLine(m_side, line.Operation_Index, p, line.VariableType);
                FillEmptyLogicColumns(p);
                const TOperation_Select *op
                    = side ? text::rowAt(side->Operations_Select, line.Operation_Index) : nullptr;
                if (op && op->Select_MOD == QLatin1Char('V')) {
                    p.t(2) = QString::number(op->IS_Prm == QLatin1Char('Y') ? ++parameters
                                                                            : ++virtuals);
                } else if (op && op->Select_MOD == QLatin1Char('R')
                           && op->Magic_Component_v10_ID > 0) {
                    p.t(2).clear();
                    p.t(3) = text::InComponentText();
                }
                c.Column1 = numberText;
                c.Column2 = QLatin1Char('[')
                    + foundation::GetVariableLetters(op ? op->Variable_AA_ID : 0)
                    + QLatin1Char(']');
                c.Column3 = p.t(1);
                c.Column4 = p.t(2);
                c.Column5 = p.t(3);
                c.Column6 = p.t(4);
                c.Column7 = p.t(5);
                c.Column8 = p.t(6);
                c.Column9 = p.t(7);
                c.Column10 = p.t(8);
                c.Column11 = p.t(9);
                c.Column12 = p.t(10);
                c.Column13 = p.t(11);
                break;
            }
            case otLink: {
                text::FormatLinkLine(m_side, line.Operation_Index, p);
                FillEmptyLogicColumns(p);
                const TOperation_Link *op
                    = side ? text::rowAt(side->Operations_Link, line.Operation_Index) : nullptr;
                if (op && op->Magic_Component_v10_ID > 0 && !m_options.cbLoadSupportingFiles) {
                    p.t(2).clear();
                    p.t(3) = text::InComponentText();
                }
                c.Column1 = numberText;
                c.Column2 = p.t(1);
                c.Column4 = p.t(2);
                c.Column5 = p.t(3);
                if (m_linkColumns == DataViewLinkColumns::IndexWithItsNumber) {
                    // "Index: 2" in one column, then the direction; the condition stands
                    // where the compared lines show conditions.
                    c.Column7 = p.t(4);
                    if (!p.t(5).trimmed().isEmpty())
                        c.Column7 += QStringLiteral("  ") + p.t(5);
                    c.Column8 = p.t(6);
                    c.Column10 = p.t(7);
                    break;
                }
                // The link's index, laid out as on the main source line: the word, then the
                // number.
                c.Column7 = p.t(4);
                c.Column8 = p.t(5);
                c.Column9 = p.t(6);
                break;
            }
            case otEndLink:
                c.Column1 = numberText;
                c.Column2 = TranslatePhrase(QStringLiteral("End Link"));
                break;
            case otRemark:
                text::FormatRemarkLine(m_side, line.Operation_Index, p, m_options);
                c.Column1 = numberText;
                c.Column2 = kBlank;
                c.Column4 = p.t(1);
                break;
            case otDeclare: {
                text::FormatDeclareLine(m_side, line.Operation_Index, p);
                FillEmptyLogicColumns(p);
                const TOperation_Declare *op
                    = side ? text::rowAt(side->Operations_Declare, line.Operation_Index) : nullptr;
                if (op && op->Magic_Component_v10_ID > 0 && !m_options.cbLoadSupportingFiles) {
                    p.t(2).clear();
                    p.t(3) = text::InComponentText();
                }
                c.Column1 = numberText;
                c.Column2 = p.t(1);
                c.Column4 = p.t(2);
                c.Column5 = p.t(3);
                break;
            }
            default:
                break;
            }
        }
    }

    void fillLogic(std::vector<TCodeView_Logic> &aLines)
    {
        int number = 0;
        int selects = 0;
        const TComp_Data *side = m_side.data;
        for (TCodeView_Logic &line : aLines) {
            ++number;
            const QString numberText = DecimalText(number);
            TLogicLineColumn &c = line.Columns;
            if (isHeader(line)) {
                fillUnitHeader(line, numberText);
                continue;
            }
            LogicLineTexts p;
            const int i = line.Operation_Index;
            auto place = [&](std::initializer_list<QString> aColumns) {
                QString *targets[] = { &c.Column3, &c.Column4, &c.Column5, &c.Column6,
                                       &c.Column7, &c.Column8, &c.Column9, &c.Column10 };
                std::size_t k = 0;
                for (const QString &value : aColumns)
                    *targets[k++] = value;
                shareRepeatedColumns(line.OpType, targets);
            };
            switch (line.OpType) {
            case otSelect:
                text::FormatSelectLine(m_side, i, p, line.VariableType);
                FillEmptyLogicColumns(p);
                place({ p.t(1), DecimalText(++selects), p.t(3), p.t(4), p.t(5), p.t(6),
                        p.t(9) + p.t(10), p.t(11) });
                break;
            case otReference:
                text::FormatReferenceLine(m_side, i, p);
                FillEmptyLogicColumns(p);
                place({ TranslatePhrase(QStringLiteral("Reference")), p.t(1), p.t(2), p.t(3),
                        p.t(4), p.t(5) });
                break;
            case otBlock:
                text::FormatBlockLine(m_side, i, p);
                FillEmptyLogicColumns(p);
                place({ p.t(1), p.t(2), p.t(3) });
                break;
            case otEndBlock:
                place({ TranslatePhrase(QStringLiteral("End Block")) });
                break;
            case otUpdate:
                text::FormatUpdateLine(m_side, i, p);
                FillEmptyLogicColumns(p);
                place({ p.t(1), p.t(2), p.t(3), p.t(4), p.t(5), QString(), p.t(9), p.t(10) });
                break;
            case otVerify:
                text::FormatVerifyLine(m_side, i, p);
                FillEmptyLogicColumns(p);
                place({ p.t(1), p.t(2), p.t(3), p.t(4), p.t(5), p.t(6), p.t(8), p.t(9) });
                break;
            case otLink:
                text::FormatLinkLine(m_side, i, p);
                FillEmptyLogicColumns(p);
                place({ p.t(1), p.t(2), p.t(3), p.t(4), p.t(5), p.t(6), p.t(7) });
                break;
            case otEndLink:
                place({ TranslatePhrase(QStringLiteral("End Link")) });
                break;
            case otRemark:
                text::FormatRemarkLine(m_side, i, p, m_options);
                place({ QString(), QString(), p.t(1) });
                break;
            case otCallTask: {
                text::FormatCallLine(m_side, i, p);
                FillEmptyLogicColumns(p);
                const TOperation_Call_Task *op
                    = side ? text::rowAt(side->Operations_Call_Task, i) : nullptr;
                if (op && op->Magic_Component_v10_ID > 0) {
                    if (!m_options.cbLoadSupportingFiles) {
                        p.t(2).clear();
                        p.t(3) = text::InComponentText();
                    } else if (m_callNumber == ComponentCallNumber::Hidden) {
                        p.t(2).clear();
                    }
                }
                place({ p.t(1), p.t(2), p.t(3).trimmed(), p.t(4).trimmed(), p.t(5), p.t(7), p.t(8),
                        p.t(9) });
                break;
            }
            case otInvoke:
                text::FormatInvokeLine(m_side, i, p, line.OpInvokeType);
                FillEmptyLogicColumns(p);
                place({ p.t(1), p.t(2), p.t(3), p.t(4), p.t(5), p.t(6), p.t(7), p.t(8) });
                break;
            case otEvaluate:
                text::FormatEvaluateLine(m_side, i, p);
                FillEmptyLogicColumns(p);
                place({ p.t(1), p.t(2), p.t(3), p.t(4), p.t(5), QString(), p.t(6), p.t(7) });
                break;
            case otOutputForm:
                text::FormatOutputFormLine(m_side, i, p);
                FillEmptyLogicColumns(p);
                place({ p.t(1), p.t(2), p.t(3), p.t(4), p.t(5), QString(), p.t(7), p.t(8) });
                break;
            case otInputForm:
                text::FormatInputFormLine(m_side, i, p);
                FillEmptyLogicColumns(p);
                place({ p.t(1), p.t(2), p.t(3), p.t(4), p.t(5), QString(), p.t(7), p.t(8) });
                break;
            case otRaiseEvent:
                text::FormatRaiseEventLine(m_side, i, p);
                FillEmptyLogicColumns(p);
                place({ p.t(1), p.t(2), QString(), p.t(3), p.t(4), p.t(5), p.t(7), p.t(8) });
                break;
            case otDeclare:
                text::FormatDeclareLine(m_side, i, p);
                FillEmptyLogicColumns(p);
                place({ p.t(1), QString(), p.t(2), p.t(3), p.t(4) });
                break;
            default:
                // An Exit (or a kind without a renderer) keeps empty columns, its number
                // included, though it uses up its number.
                continue;
            }
            c.Column1 = numberText;
            c.Column2 = kBlank;
        }
    }

private:
    // Lines of one kind repeat most of their column texts (the kind's label, the condition,
    // the mode); each line's texts are made anew, so a text equal to the one the same column
    // of the last line of that kind holds takes that one's data instead. The lines stay with
    // the merge of the task, and a big task has tens of thousands of columns.
    void shareRepeatedColumns(TOperationType aKind, QString *const (&aColumns)[kPlacedColumns])
    {
        if (std::size_t(aKind) >= m_lastColumns.size())
            return;
        std::array<QString, kPlacedColumns> &last = m_lastColumns[std::size_t(aKind)];
        for (std::size_t k = 0; k < kPlacedColumns; ++k) {
            QString &column = *aColumns[k];
            if (column.isEmpty() || column.isSharedWith(last[k]))
                continue;
            if (column == last[k])
                column = last[k];
            else
                last[k] = column;
        }
    }

    // The first line of the data view names the task's main source, or its SQL statement.
    void fillMainSource(TCodeView_Logic &aLine)
    {
        TLogicLineColumn &c = aLine.Columns;
        const int p = aLine.Program_ID, t = aLine.Task_ID;
        if (text::IsSQLTask(m_side, p, t)) {
            c.Column2 = TranslatePhrase(QStringLiteral("Direct SQL"));
            c.Column3.clear();
            c.Column4 = text::GetDirectSQLText(m_side, p, t);
            return;
        }
        c.Column2 = TranslatePhrase(QStringLiteral("Main Source"));
        const int tableID = text::GetMainTableID(m_side, p, t);
        aLine.TableISN = text::GetTableV10ID(m_side, tableID);
        aLine.TableComponentID = text::GetMainTableComponentID(m_side, p, t);
        aLine.Key_ISN = text::GetMainKeyISN(m_side, p, t);
        QString name;
        QString number;
        int index = 0;
        if (aLine.TableComponentID == 0) {
            name = text::GetMainTableName(m_side, p, t);
            number = QString::number(tableID);
            index = text::GetMainKeyIndex(m_side, p, t);
        } else if (m_mainSource == ComponentMainSource::NamedByComponent) {
            name = componentMainSourceName(p, t, tableID);
            if (m_options.cbLoadSupportingFiles)
                index = text::GetMainKeyISN(m_side, p, t);
        } else if (m_options.cbLoadSupportingFiles) {
            name = text::GetMainTableName(m_side, p, t);
            index = text::GetMainKeyISN(m_side, p, t);
        } else {
            name = text::InComponentText();
        }
        c.Column3.clear();
        c.Column4 = number;
        c.Column5 = name;
        c.Column6.clear();
        c.Column7 = TranslatePhrase(QStringLiteral("Index")) + QLatin1Char(':');
        c.Column8 = QString::number(index);
    }

    // The side holds no data source of a component: the component project's own one names it
    // while those projects are loaded, else the side's list of the component's items; with no
    // repository read at all only "in Comp" can be said. The task's changed name for its source
    // is its own and stands in every case.
    QString componentMainSourceName(int aProgram, int aTask, int aTableID) const
    {
        const QString changed = text::GetMainTableChangedName(m_side, aProgram, aTask);
        if (!changed.isEmpty())
            return changed;
        if (!m_options.cbLoadSupportingFiles)
            return text::InComponentText();
        const int component = text::GetMainTableComponentID(m_side, aProgram, aTask);
        if (text::componentDataLoaded())
            return text::GetComponentTableName(m_side, text::GetComponentV10ID(m_side, component),
                                               text::GetMainTableV10ID(m_side, aProgram, aTask),
                                               false);
        return text::GetComponentItemName(m_side, component, records::ciDataSource, 0, false, false,
                                          aTableID);
    }

    void fillUnitHeader(TCodeView_Logic &aLine, const QString &aNumber)
    {
        aLine.LogicUnitHeader = true;
        text::HandlerLineTexts h;
        text::FormatHandlerLine(m_side, aLine.Break_Level_index, h);
        if (h.Kind.isEmpty())
            h.Kind = kBlank;
        TLogicLineColumn &c = aLine.Columns;
        const QChar level = aLine.Break_Level.isEmpty() ? QChar() : aLine.Break_Level.at(0);
        c.Column1 = aNumber;
        c.Column2 = h.Kind + QLatin1Char(' ') + h.Detail;
        if (level == QLatin1Char('K'))
            c.Column3 = h.Subject;
        else
            c.Column5 = h.Subject;
        c.Column6 = h.ErrorStrategy;
        if (level != QLatin1Char('K')) {
            c.Column7 = h.Scope.trimmed().isEmpty() ? kBlank : h.Scope;
            if (!h.Enabled.isEmpty())
                c.Column9 = QStringLiteral("Cnd: ") + h.Enabled;
        }
        if (level == QLatin1Char('F')) {
            c.Column6 = h.Scope;
            c.Column7.clear();
            c.Column8 = h.Enabled;
            c.Column9.clear();
        }
    }

    model::SideRef m_side;
    const foundation::CompareOptions &m_options;
    ComponentCallNumber m_callNumber;
    DataViewLinkColumns m_linkColumns;
    ComponentMainSource m_mainSource;
    // The placed columns of the last logic line of each kind (see shareRepeatedColumns).
    std::array<std::array<QString, kPlacedColumns>, otReference + 1> m_lastColumns;
};

} // namespace

void FillEmptyLogicColumns(LogicLineTexts &aPieces)
{
    // Whitespace as trimmed() sees it, asked of the characters: most pieces are filled, and a
    // trimmed copy of each would be made only to be thrown away.
    const auto blank = [](const QString &aText) {
        return std::all_of(aText.cbegin(), aText.cend(), [](QChar c) { return c.isSpace(); });
    };
    for (QString &piece : aPieces.texts) {
        if (blank(piece))
            piece = kBlank;
    }
}

TaskLogicLines CollectTaskLogicLines(const model::SideRef &aSide, int aProgramID, int aTaskID,
                                     const foundation::CompareOptions &aOptions,
                                     ComponentCallNumber aCallNumber,
                                     DataViewLinkColumns aLinkColumns,
                                     ComponentMainSource aMainSource)
{
    TaskLogicLines result;
    if (!aSide)
        return result;
    Collector collector(aSide, aProgramID, aTaskID);
    collector.collect();
    std::vector<TCodeView_Logic> lines = std::move(collector.lines);
    orderByOperationID(lines);
    // Each list is given its size first: a line is a large record, and growing a list moves
    // every line it holds again.
    const auto dataViewLines = std::count_if(lines.begin(), lines.end(), [](const auto &aLine) {
        return aLine.Break_Level == QLatin1String("RM");
    });
    result.DataView.reserve(std::size_t(dataViewLines));
    result.Logic.reserve(lines.size() - std::size_t(dataViewLines));
    for (TCodeView_Logic &line : lines) {
        if (line.Break_Level == QLatin1String("RM"))
            result.DataView.push_back(std::move(line));
        else
            result.Logic.push_back(std::move(line));
    }
    assignDataViewLevels(result.DataView);
    ColumnFiller filler(aSide, aOptions, aCallNumber, aLinkColumns, aMainSource);
    filler.fillDataView(result.DataView);
    filler.fillLogic(result.Logic);
    return result;
}

std::vector<TCompareTask> CompareTaskListRows(const std::vector<TProgram_Array> &from,
                                              const model::SideRef &aSide)
{
    std::vector<TCompareTask> rows;
    rows.reserve(from.size());
    for (const TProgram_Array &row : from) {
        TCompareTask task;
        task.Level = row.Level;
        task.ProgramID = row.Program_ID;
        task.TaskID = row.Task_ID;
        if (row.Task_ID != 0)
            task.TaskMagicID = text::GetTaskNumberText(aSide, row.Program_ID, row.Task_ID);
        task.TaskName = row.Display_Text;
        task.TaskType = row.TaskType;
        task.LineBGColor = row.LineBgColor;
        task.FlowISN = row.FlowISN;
        task.vMode = row.vMode;
        task.vMode_toShow = row.vMode_toShow;
        task.BlankLine = row.BlankLine;
        task.XMLNode = row.XMLNode;
        rows.push_back(std::move(task));
    }
    return rows;
}

QString GetEventDescription(const model::SideRef &aSide, int aProgramID, int aTaskID, QChar aKind,
                            int aNumber)
{
    switch (aKind.unicode()) {
    case 'I':
        return foundation::TranslateUIText(foundation::GetInternalEventName(aNumber));
    case 'S':
        return foundation::GetSystemEventName(aNumber);
    case 'U':
        return text::GetEventName(aSide, aProgramID, aTaskID, aNumber);
    default:
        return {};
    }
}

} // namespace compare
