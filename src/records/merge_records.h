#pragma once
// The merge line: one row of one side (Left source branch, Right target branch, Base ancestor,
// Result) of a merged section, with the take pointer of a Result line. After alignment row i of
// the four arrays of a section stands for the same item.

#include "records/array_handle.h"
#include "records/merge_sub_records.h"
#include "records/merge_vocabulary.h"

#include <atomic>
#include <utility>

namespace records {

// A part of a merge line that most lines leave empty. It takes no memory until it is first
// written (edit() or assignment); until then, and after clear(), it reads as a default record.
// Copies behave as deep copies, as for any other field of a line, but share the part until one of
// them writes it: a line is copied many times on its way (aligned, taken into the Result, saved),
// and most copies never change the part. Every write goes through edit() or assignment, which
// gives the line a part of its own first; a reference obtained from edit() or operator* is good
// until this line's part is next written or the line is copied.
template<typename T> class SubRecord
{
public:
    SubRecord() = default;
    SubRecord(const SubRecord &other) noexcept
        : m_block(other.m_block)
    {
        retain();
    }
    SubRecord(SubRecord &&other) noexcept
        : m_block(std::exchange(other.m_block, nullptr))
    { }
    ~SubRecord() { release(); }
    SubRecord &operator=(const SubRecord &other) noexcept
    {
        if (m_block != other.m_block) {
            other.retain();
            release();
            m_block = other.m_block;
        }
        return *this;
    }
    SubRecord &operator=(SubRecord &&other) noexcept
    {
        if (this != &other) {
            release();
            m_block = std::exchange(other.m_block, nullptr);
        }
        return *this;
    }
    SubRecord &operator=(const T &value)
    {
        if (m_block && m_block->owners.load(std::memory_order_acquire) == 1) {
            m_block->value = value;
        } else {
            Block *fresh = new Block { value };
            release();
            m_block = fresh;
        }
        return *this;
    }

    // Reading never allocates: an unwritten part reads as a default record.
    const T &operator*() const { return m_block ? m_block->value : kEmpty; }
    const T *operator->() const { return &**this; }

    // Writing allocates the part on first use, and gives a shared part to this line alone.
    T &edit()
    {
        if (!m_block) {
            m_block = new Block {};
        } else if (m_block->owners.load(std::memory_order_acquire) != 1) {
            Block *own = new Block { m_block->value };
            release();
            m_block = own;
        }
        return m_block->value;
    }

    bool isAllocated() const { return m_block != nullptr; }
    // Back to the default record, releasing the memory.
    void clear()
    {
        release();
        m_block = nullptr;
    }

private:
    struct Block
    {
        T value {};
        std::atomic<int> owners { 1 };
    };

    void retain() const
    {
        if (m_block)
            m_block->owners.fetch_add(1, std::memory_order_relaxed);
    }
    void release()
    {
        if (m_block && m_block->owners.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete m_block;
    }

    static inline const T kEmpty {};
    Block *m_block = nullptr;
};

// A row's state in one comparison against the ancestor.
struct TSideCompare
{
    QString vMode; // "A", "C", "D" or empty: the mark the comparison gave the row
    QString vMode_To_Base; // the mark toward the ancestor row
    bool BlankLine = false;
    int IndexToData = 0;
};

// Table-control keys of a form line: whether the form has a table control on some side and
// that control's ISN on each side.
struct TTableControl
{
    bool IsTableControl = false;
    int LeftFlowISN = 0;
    int RightFlowISN = 0;
    int BaseFlowISN = 0;
};

// The details of a connected conflict: the same item changed on both sides at different rows.
struct TConnectedConflict
{
    int ConnectedConflictID = 0; // 1, 2, 3 ... per section merge
    int ConnectedConflictLeftIdx = 0;
    int ConnectedConflictRightIdx = 0;
    int ConnectedConflictBaseIdx = 0;
    bool ResolvedConflict = false;
    bool AcceptedConflict = false;
};

struct TDuplicateItem
{
    int Idx1 = 0;
    int Idx2 = 0;
};

// One merge line of one side.
struct TMrgCommon
{
    int Seq = 0; // line number shown; real Result lines are numbered 1, 2, 3 ...
    int Level = 0; // task depth in sTasks; 0 for a logic-unit header, above 0 for its operations
    QString Display_Text;
    int Program_ID = 0;
    int Task_ID = 0;
    int DataSource_id = 0;
    QString DataSource_name;
    bool DataSource_IsXML = false;
    int ModelID = 0;
    int HelpID = 0;
    int RightID = 0;
    int MainMenuID = 0;
    int MenuEntryID = 0;
    int CRRID = 0;

    // One part per section kind; a line fills only the part of its section, except that Result
    // lines keep the ids of their row's three side lines in Task.
    SubRecord<TMrgTask> Task;
    SubRecord<TMrgTaskProp> TaskProp;
    SubRecord<TMrgDataView> DataView;
    SubRecord<TMrgDataView> Logic;
    SubRecord<TMrgEvent> Event;
    SubRecord<TMrgIODevice> IODevice;
    SubRecord<TMrgDBTable> DBTable;
    SubRecord<TMrgSort> Sort;
    SubRecord<TMrgSQL> SQL;
    SubRecord<TMrgExpr> Expr;
    SubRecord<TMrgRange> Range;
    SubRecord<TMrgForm> Form;
    SubRecord<TMrgFormItem> FormItem;
    SubRecord<TMrgFormItem_Selected> FormItem_Selected;
    SubRecord<TMrgFormProperty> FormProperty;
    SubRecord<TMrgFormTag> FormTag;
    SubRecord<TMrgArgument> Argument;
    TArgumentType ArgumentType = atNA; // the kind of the argument list of an argument line
    SubRecord<TMrgDataSources> DS;
    SubRecord<TMrgDataSourcesProperty> DSProperty;
    SubRecord<TMrgDataSourcesColumn> DSColumn;
    SubRecord<TMrgDataSourcesIndex> DSIndex;
    SubRecord<TMrgDataSourcesForeignKey> DSForeignKey;
    SubRecord<TCompItemRec> CompItem;
    SubRecord<TMrgModel> Model;
    SubRecord<TMrgHelp> Help;
    SubRecord<TMrgRight> Right;
    SubRecord<TMrgMenu> Menu;
    SubRecord<TMrgMenuProperty> MenuProperty;
    SubRecord<TMrgCRR> CRR;
    SubRecord<TMrgFolder> Folder;
    SubRecord<TMrgAlias> Alias;
    SubRecord<TDataRepositoryRelationship> Relationship; // the loaded record, copied whole
    SubRecord<TMrgProg> Prog;
    SubRecord<TMrgProjProps> ProjProps;

    TreeNodeRef NodePointer = nullptr; // set by the screens
    RgbColor LineBGColor = 0;
    bool BlankLine = false; // filler: no item on this side at this row
    int FlowISN = 0; // the item's identity, equal on all sides: the key for matching lines
    int MagicComponentID = 0; // second key of the alignment
    QString vMode_toShow;
    QString vMode;
    int IndexToData = 0; // the item's position in its slot's loaded data
    pugi::xml_node XMLNode;
    pugi::xml_node LogicUnit_inDst_XMLNode;
    // On Base lines the decision of the conflict marking; on Result lines the side taken.
    TChangeSide ChangeSide = csNone;
    // On Result lines the side taken; on Base lines the user's take.
    TMrgTakeLine TakeLine = tlNone;
    TSideCompare LeftSideCompare;
    TSideCompare RightSideCompare;
    TTableControl TableControl;
    int ProjectOfTakenLine_forResult = 0;
    QString LeftSideMode; // a form item's mark against Base on each side
    QString RightSideMode;
    // Seq of the Left, Right or Base line a form-item Result line was built from.
    int DataLeftID = 0;
    int DataRightID = 0;
    int DataBaseID = 0;
    bool ConnectedLine = false;
    bool SubConflictsResolved = false;
    bool Conflict = false;
    bool ResolvedConflict = false;
    bool ConnectedConflict = false;
    TConnectedConflict ConnectedConflictDtls;
    bool SubConnectedConflict = false;
    TSection ParentSection = sNA;
    TMrgSide ParentSide = msNone;
    int ParentIdx = 0;
    // The parent object is missing on this side: such a filler is not a deletion.
    bool ParentBlankLine = false;
    bool TaskMerged = false;
    bool TaskDeleted = false;
    pugi::xml_node NewDstNode; // element written for the line in the output
    bool TakeFullLine = false; // the output takes the line's element whole
    bool DataPreparedForView = false;
    bool HasMergedModels = false;
    int ChangeSectionID = 0;
    bool tmpProcessed = false;
    pugi::xml_node NewlyCreatedLogicUnitHeaderNode;
    int NoOfChangesInTask = 0;
    int NoOfConflictsInTasks = 0;
    int ChangesInDetails = 0;
    int ConflictsInDetails = 0;
    bool HasArguments = false;
    TArgStatus ArgumentsStatus = asNone;
    const void *ObjectP = nullptr; // model lines: the compared model record they come from
    bool PaddingLine = false; // data-source padding line; never numbered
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
