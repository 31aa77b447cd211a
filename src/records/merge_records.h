#pragma once
// The merge line: one row of one side (Left source branch, Right target branch, Base ancestor,
// Result) of a merged section, with the take pointer of a Result line. After alignment row i of
// the four arrays of a section stands for the same item.

#include "records/array_handle.h"
#include "records/line_mark.h"
#include "records/line_parts.h"
#include "records/merge_sub_records.h"
#include "records/merge_vocabulary.h"

#include <type_traits>

namespace records {

// A row's state in one comparison against the ancestor.
struct TSideCompare
{
    LineMark vMode; // "A", "C", "D" or empty: the mark the comparison gave the row
    LineMark vMode_To_Base; // the mark toward the ancestor row
    bool BlankLine = false;
    int IndexToData = 0;
};

struct TDuplicateItem
{
    int Idx1 = 0;
    int Idx2 = 0;
};

// One merge line of one side. The fields are ordered by size, to leave no padding: a large
// merge holds millions of lines (a program sixteen times the corpus' largest, 43,000 in its
// store at 144 bytes each).
struct TMrgCommon
{
    QString Display_Text;
    pugi::xml_node XMLNode;
    TreeNodeRef NodePointer = nullptr; // set by the screens
    const void *ObjectP = nullptr; // model lines: the compared model record they come from

    int Seq = 0; // line number shown; real Result lines are numbered 1, 2, 3 ...
    int Level = 0; // task depth in sTasks; 0 for a logic-unit header, above 0 for its operations
    int Program_ID = 0;
    int Task_ID = 0;
    int DataSource_id = 0;
    RgbColor LineBGColor = 0;
    int FlowISN = 0; // the item's identity, equal on all sides: the key for matching lines
    int MagicComponentID = 0; // second key of the alignment
    int IndexToData = 0; // the item's position in its slot's loaded data
    int ChangeSectionID = 0;
    TSideCompare LeftSideCompare;
    TSideCompare RightSideCompare;

    TArgumentType ArgumentType = atNA; // the kind of the argument list of an argument line
    // On Base lines the decision of the conflict marking; on Result lines the side taken.
    TChangeSide ChangeSide = csNone;
    // On Result lines the side taken; on Base lines the user's take.
    TMrgTakeLine TakeLine = tlNone;
    TSection ParentSection = sNA;
    TMrgSide ParentSide = msNone;
    TArgStatus ArgumentsStatus = asNone;
    bool DataSource_IsXML = false;
    bool BlankLine = false; // filler: no item on this side at this row
    bool ConnectedLine = false;
    bool SubConflictsResolved = false;
    bool Conflict = false;
    bool ResolvedConflict = false;
    bool ConnectedConflict = false;
    bool SubConnectedConflict = false;
    // The parent object is missing on this side: such a filler is not a deletion.
    bool ParentBlankLine = false;
    bool TaskMerged = false;
    bool TaskDeleted = false;
    bool TakeFullLine = false; // the output takes the line's element whole
    bool DataPreparedForView = false;
    bool HasMergedModels = false;
    bool tmpProcessed = false;
    bool HasArguments = false;
    bool PaddingLine = false; // data-source padding line; never numbered
    LineMark vMode_toShow;
    LineMark vMode;
    LineMark LeftSideMode; // a form item's mark against Base on each side
    LineMark RightSideMode;

    // One part per section kind; a line fills only the part of its section, except that Result
    // lines keep the ids of their row's three side lines in TaskSides. Relationship is the loaded
    // record, copied whole. Extras holds the fields few lines set, whatever their section.
    LinePart<LinePartKind::Task> Task() { return LinePart<LinePartKind::Task>(m_parts); }
    ConstLinePart<LinePartKind::Task> Task() const
    {
        return ConstLinePart<LinePartKind::Task>(m_parts);
    }
    LinePart<LinePartKind::TaskProp> TaskProp()
    {
        return LinePart<LinePartKind::TaskProp>(m_parts);
    }
    ConstLinePart<LinePartKind::TaskProp> TaskProp() const
    {
        return ConstLinePart<LinePartKind::TaskProp>(m_parts);
    }
    LinePart<LinePartKind::DataView> DataView()
    {
        return LinePart<LinePartKind::DataView>(m_parts);
    }
    ConstLinePart<LinePartKind::DataView> DataView() const
    {
        return ConstLinePart<LinePartKind::DataView>(m_parts);
    }
    LinePart<LinePartKind::Logic> Logic() { return LinePart<LinePartKind::Logic>(m_parts); }
    ConstLinePart<LinePartKind::Logic> Logic() const
    {
        return ConstLinePart<LinePartKind::Logic>(m_parts);
    }
    LinePart<LinePartKind::Event> Event() { return LinePart<LinePartKind::Event>(m_parts); }
    ConstLinePart<LinePartKind::Event> Event() const
    {
        return ConstLinePart<LinePartKind::Event>(m_parts);
    }
    LinePart<LinePartKind::IODevice> IODevice()
    {
        return LinePart<LinePartKind::IODevice>(m_parts);
    }
    ConstLinePart<LinePartKind::IODevice> IODevice() const
    {
        return ConstLinePart<LinePartKind::IODevice>(m_parts);
    }
    LinePart<LinePartKind::DBTable> DBTable() { return LinePart<LinePartKind::DBTable>(m_parts); }
    ConstLinePart<LinePartKind::DBTable> DBTable() const
    {
        return ConstLinePart<LinePartKind::DBTable>(m_parts);
    }
    LinePart<LinePartKind::Sort> Sort() { return LinePart<LinePartKind::Sort>(m_parts); }
    ConstLinePart<LinePartKind::Sort> Sort() const
    {
        return ConstLinePart<LinePartKind::Sort>(m_parts);
    }
    LinePart<LinePartKind::SQL> SQL() { return LinePart<LinePartKind::SQL>(m_parts); }
    ConstLinePart<LinePartKind::SQL> SQL() const
    {
        return ConstLinePart<LinePartKind::SQL>(m_parts);
    }
    LinePart<LinePartKind::Expr> Expr() { return LinePart<LinePartKind::Expr>(m_parts); }
    ConstLinePart<LinePartKind::Expr> Expr() const
    {
        return ConstLinePart<LinePartKind::Expr>(m_parts);
    }
    LinePart<LinePartKind::Range> Range() { return LinePart<LinePartKind::Range>(m_parts); }
    ConstLinePart<LinePartKind::Range> Range() const
    {
        return ConstLinePart<LinePartKind::Range>(m_parts);
    }
    LinePart<LinePartKind::Form> Form() { return LinePart<LinePartKind::Form>(m_parts); }
    ConstLinePart<LinePartKind::Form> Form() const
    {
        return ConstLinePart<LinePartKind::Form>(m_parts);
    }
    LinePart<LinePartKind::FormItem> FormItem()
    {
        return LinePart<LinePartKind::FormItem>(m_parts);
    }
    ConstLinePart<LinePartKind::FormItem> FormItem() const
    {
        return ConstLinePart<LinePartKind::FormItem>(m_parts);
    }
    LinePart<LinePartKind::FormItem_Selected> FormItem_Selected()
    {
        return LinePart<LinePartKind::FormItem_Selected>(m_parts);
    }
    ConstLinePart<LinePartKind::FormItem_Selected> FormItem_Selected() const
    {
        return ConstLinePart<LinePartKind::FormItem_Selected>(m_parts);
    }
    LinePart<LinePartKind::FormProperty> FormProperty()
    {
        return LinePart<LinePartKind::FormProperty>(m_parts);
    }
    ConstLinePart<LinePartKind::FormProperty> FormProperty() const
    {
        return ConstLinePart<LinePartKind::FormProperty>(m_parts);
    }
    LinePart<LinePartKind::FormTag> FormTag() { return LinePart<LinePartKind::FormTag>(m_parts); }
    ConstLinePart<LinePartKind::FormTag> FormTag() const
    {
        return ConstLinePart<LinePartKind::FormTag>(m_parts);
    }
    LinePart<LinePartKind::Argument> Argument()
    {
        return LinePart<LinePartKind::Argument>(m_parts);
    }
    ConstLinePart<LinePartKind::Argument> Argument() const
    {
        return ConstLinePart<LinePartKind::Argument>(m_parts);
    }
    LinePart<LinePartKind::DS> DS() { return LinePart<LinePartKind::DS>(m_parts); }
    ConstLinePart<LinePartKind::DS> DS() const { return ConstLinePart<LinePartKind::DS>(m_parts); }
    LinePart<LinePartKind::DSProperty> DSProperty()
    {
        return LinePart<LinePartKind::DSProperty>(m_parts);
    }
    ConstLinePart<LinePartKind::DSProperty> DSProperty() const
    {
        return ConstLinePart<LinePartKind::DSProperty>(m_parts);
    }
    LinePart<LinePartKind::DSColumn> DSColumn()
    {
        return LinePart<LinePartKind::DSColumn>(m_parts);
    }
    ConstLinePart<LinePartKind::DSColumn> DSColumn() const
    {
        return ConstLinePart<LinePartKind::DSColumn>(m_parts);
    }
    LinePart<LinePartKind::DSIndex> DSIndex() { return LinePart<LinePartKind::DSIndex>(m_parts); }
    ConstLinePart<LinePartKind::DSIndex> DSIndex() const
    {
        return ConstLinePart<LinePartKind::DSIndex>(m_parts);
    }
    LinePart<LinePartKind::DSForeignKey> DSForeignKey()
    {
        return LinePart<LinePartKind::DSForeignKey>(m_parts);
    }
    ConstLinePart<LinePartKind::DSForeignKey> DSForeignKey() const
    {
        return ConstLinePart<LinePartKind::DSForeignKey>(m_parts);
    }
    LinePart<LinePartKind::CompItem> CompItem()
    {
        return LinePart<LinePartKind::CompItem>(m_parts);
    }
    ConstLinePart<LinePartKind::CompItem> CompItem() const
    {
        return ConstLinePart<LinePartKind::CompItem>(m_parts);
    }
    LinePart<LinePartKind::Model> Model() { return LinePart<LinePartKind::Model>(m_parts); }
    ConstLinePart<LinePartKind::Model> Model() const
    {
        return ConstLinePart<LinePartKind::Model>(m_parts);
    }
    LinePart<LinePartKind::Help> Help() { return LinePart<LinePartKind::Help>(m_parts); }
    ConstLinePart<LinePartKind::Help> Help() const
    {
        return ConstLinePart<LinePartKind::Help>(m_parts);
    }
    LinePart<LinePartKind::Right> Right() { return LinePart<LinePartKind::Right>(m_parts); }
    ConstLinePart<LinePartKind::Right> Right() const
    {
        return ConstLinePart<LinePartKind::Right>(m_parts);
    }
    LinePart<LinePartKind::Menu> Menu() { return LinePart<LinePartKind::Menu>(m_parts); }
    ConstLinePart<LinePartKind::Menu> Menu() const
    {
        return ConstLinePart<LinePartKind::Menu>(m_parts);
    }
    LinePart<LinePartKind::MenuProperty> MenuProperty()
    {
        return LinePart<LinePartKind::MenuProperty>(m_parts);
    }
    ConstLinePart<LinePartKind::MenuProperty> MenuProperty() const
    {
        return ConstLinePart<LinePartKind::MenuProperty>(m_parts);
    }
    LinePart<LinePartKind::CRR> CRR() { return LinePart<LinePartKind::CRR>(m_parts); }
    ConstLinePart<LinePartKind::CRR> CRR() const
    {
        return ConstLinePart<LinePartKind::CRR>(m_parts);
    }
    LinePart<LinePartKind::Folder> Folder() { return LinePart<LinePartKind::Folder>(m_parts); }
    ConstLinePart<LinePartKind::Folder> Folder() const
    {
        return ConstLinePart<LinePartKind::Folder>(m_parts);
    }
    LinePart<LinePartKind::Alias> Alias() { return LinePart<LinePartKind::Alias>(m_parts); }
    ConstLinePart<LinePartKind::Alias> Alias() const
    {
        return ConstLinePart<LinePartKind::Alias>(m_parts);
    }
    LinePart<LinePartKind::Relationship> Relationship()
    {
        return LinePart<LinePartKind::Relationship>(m_parts);
    }
    ConstLinePart<LinePartKind::Relationship> Relationship() const
    {
        return ConstLinePart<LinePartKind::Relationship>(m_parts);
    }
    LinePart<LinePartKind::Prog> Prog() { return LinePart<LinePartKind::Prog>(m_parts); }
    ConstLinePart<LinePartKind::Prog> Prog() const
    {
        return ConstLinePart<LinePartKind::Prog>(m_parts);
    }
    // A Result line's task, element and blank mark on each side.
    LinePart<LinePartKind::TaskSides> TaskSides()
    {
        return LinePart<LinePartKind::TaskSides>(m_parts);
    }
    ConstLinePart<LinePartKind::TaskSides> TaskSides() const
    {
        return ConstLinePart<LinePartKind::TaskSides>(m_parts);
    }
    // The fields few lines set (see TMrgLineExtras).
    LinePart<LinePartKind::Extras> Extras() { return LinePart<LinePartKind::Extras>(m_parts); }
    ConstLinePart<LinePartKind::Extras> Extras() const
    {
        return ConstLinePart<LinePartKind::Extras>(m_parts);
    }
    // Writes one of those fields. A value the line already reads changes nothing: a default
    // value on a line that has none of them makes none, and a record shared with other lines
    // is not copied for it.
    template<typename T>
    void setExtra(T TMrgLineExtras::*aField, const std::type_identity_t<T> &aValue)
    {
        if ((*Extras()).*aField == aValue)
            return;
        Extras().edit().*aField = aValue;
    }
    LinePart<LinePartKind::ProjProps> ProjProps()
    {
        return LinePart<LinePartKind::ProjProps>(m_parts);
    }
    ConstLinePart<LinePartKind::ProjProps> ProjProps() const
    {
        return ConstLinePart<LinePartKind::ProjProps>(m_parts);
    }

    // The parts this line holds (shared with its copies until one of them writes a part).
    const LineParts &parts() const { return m_parts; }
    // Empties the part of a kind (it reads as a default record again).
    void clearPart(LinePartKind aKind) { m_parts.clear(aKind); }
    // Holds aOther's part records wherever they equal this line's (see LineParts).
    void shareEqualParts(const TMrgCommon &aOther) { m_parts.shareEqualParts(aOther.m_parts); }

private:
    LineParts m_parts;
};

// The take pointer of one Result line.
struct TMrgPointer
{
    TMrgTakeLine TakeLine = tlNone;
    bool TakeLine_Force = false;
    int IndexToArray = 0; // the taken line's item in its slot's data
    bool Processed = false; // set by the writer once it applied the line
};

// Line arrays are shared on assignment: holders of one MrgLines see one array, so a line
// marked through any holder is marked for all. clone() makes the independent copy that a
// saved row keeps.
using MrgLines = ArrayHandle<TMrgCommon>;
using MrgPointers = ArrayHandle<TMrgPointer>;

} // namespace records
