/*
 * Manages the array lengths of the shared loading workspace around each reading of a project.
 * Capacities are set first, a preparation routine then sizes its arrays and restarts their
 * counters, the readers add rows and advance those counters, and a cut routine finally shortens or
 * pads the arrays to what was counted. The array lists are expanded through short-lived macros, so
 * one list entry drives an array's capacity, preparation and cut alike. A cut relies on the
 * counters of the reading just done, so it must run before the next preparation restarts them. The
 * tables that number control kinds per display style are built here too.
 */
#include "model/capacities.h"

#include "foundation/control_type_names.h"

#include "model/loading/workspace.h"
#include "model/store.h"

#include <algorithm>
#include <string_view>

namespace model {

namespace {

// Every array that the readers fill moves with its side: each one of the loaded arrays' lists
// must be in MODEL_SIDE_ARRAYS too, or a load would fill rows that never reach a slot.
#define MODEL_SIDE_ARRAY_NAME(field, ...) std::string_view(#field),
constexpr std::string_view kSideArrayNames[] = { MODEL_SIDE_ARRAYS(MODEL_SIDE_ARRAY_NAME) };
#undef MODEL_SIDE_ARRAY_NAME

// Being consteval, the search runs only while compiling, so the check costs nothing at run time
// and a missing name stops the build.
consteval bool isSideArray(std::string_view name)
{
    for (std::string_view side : kSideArrayNames) {
        if (side == name)
            return true;
    }
    return false;
}

#define MODEL_CHECK_SIDE_ARRAY(field, ...)                                                         \
    static_assert(isSideArray(#field), #field " is not in MODEL_SIDE_ARRAYS");
MODEL_REPOSITORY_LOADED_ARRAYS(MODEL_CHECK_SIDE_ARRAY)
MODEL_PROGRAM_LOADED_ARRAYS(MODEL_CHECK_SIDE_ARRAY)
#undef MODEL_CHECK_SIDE_ARRAY

// The capacities of the arrays with rules of their own, from the start-up tables and for
// single-program loads.
constexpr int kStartProgramsCapacity = 1000;
constexpr int kStartTasksCapacity = 10000;
constexpr int kStartMenuLevelCapacity = 100;
constexpr int kProgramLoadProgramsCapacity = 1000;
constexpr int kProgramLoadTasksCapacity = 1000;
constexpr int kProgramLoadMenuLevelCapacity = 1000;

// Empties an array and gives back its memory.
template<typename T> void emptyRows(std::vector<T> &rows)
{
    // Swapping with a temporary frees the allocation, whereas clear() would drop the rows but keep
    // their memory.
    std::vector<T>().swap(rows);
}

// Prepares an array for a capacity without emptying it: rows beyond the capacity are cut,
// the rest kept, and room is reserved (never rows created).
template<typename T> void sizeToCapacity(std::vector<T> &rows, int capacity)
{
    // A negative capacity counts as 0 here; converted directly to size_t it would become a huge
    // number.
    const std::size_t cap = std::size_t(std::max(capacity, 0));
    if (rows.size() > cap)
        rows.resize(cap);
    // With a capacity of 1000, an array of 1200 rows is cut to 1000, while an empty one stays
    // empty and gets room for 256 rows.
    rows.reserve(std::min(cap, std::size_t(kReserveCeiling)));
}

// Cuts (or pads with blank rows) an array to a length.
template<typename T> void cutTo(std::vector<T> &rows, int length)
{
    rows.resize(std::size_t(std::max(length, 0)));
}

// Emptying has to come before sizing, because it would also throw away the room just reserved.
// Rows that are not emptied stay in place up to the capacity, and the readers write over them.
template<typename T> void prepareRows(std::vector<T> &rows, int capacity, EarlierRows earlier)
{
    if (earlier == EarlierRows::Emptied)
        emptyRows(rows);
    sizeToCapacity(rows, capacity);
}

// The rule says what the counter means. Under LastRow it is the index of the last row written, so
// 4 keeps the five rows 0 to 4 and -1 keeps none; otherwise it is a number of rows, and 4 keeps
// four.
template<typename T> void cutByRule(std::vector<T> &rows, int counter, CutRule rule)
{
    cutTo(rows, rule == CutRule::LastRow ? counter + 1 : counter);
}

// Prepares the listed repository arrays of one preparation; their fill counters start again
// at 0.
void prepareRepositoryArrays(ArrayPreparation preparation)
{
    LoadingWorkspace &state = loadingWorkspace();
    TComp_Data &cur = state.current;
    const DataCapacities &c = state.capacities;
    FillCounters &n = state.counters;
// Each list entry expands to its own test, so a call touches only the arrays of the given
// preparation. A counter that must start at something other than 0 has to be set after this
// routine.
#define MODEL_PREPARE_ONE(field, prep, rows, start, program, cut)                                  \
    if (ArrayPreparation::prep == preparation) {                                                   \
        prepareRows(cur.field, c.field, EarlierRows::rows);                                        \
        n.field = 0;                                                                               \
    }
    MODEL_REPOSITORY_LOADED_ARRAYS(MODEL_PREPARE_ONE)
#undef MODEL_PREPARE_ONE
}

// TypeIDs come from the position in the list, starting at 1, which leaves 0 free to mean not
// found. Inserting or reordering names therefore changes the IDs of the names after them.
TPropertyTypes propertyGroup(const char *name, std::initializer_list<const char *> typeNames)
{
    TPropertyTypes group;
    group.PropertyName = QString::fromLatin1(name);
    int typeID = 0;
    for (const char *typeName : typeNames)
        group.PropertyTypes.push_back({ ++typeID, QString::fromLatin1(typeName) });
    return group;
}

void buildPropertyTypes(std::vector<TPropertyTypes> &groups)
{
    // Six of the eight groups are filled below; the last two stay blank. The positions must agree
    // with the numbers returned by propertyGroupOfStyle.
    groups.assign(8, TPropertyTypes {});
    groups[0] = propertyGroup(
        "MODEL_BROWSER",
        { "FORM_BROWSER", "CTRL_BROWSER_EDIT", "CTRL_BROWSER_PUSH_BUTTON", "CTRL_BROWSER_RADIO",
          "CTRL_BROWSER_LISTBOX", "CTRL_BROWSER_COMBOBOX", "CTRL_BROWSER_CHECKBOX",
          "CTRL_BROWSER_IMAGE", "CTRL_BROWSER_HYPER_TEXT", "CTRL_BROWSER_TABLE",
          "CTRL_BROWSER_SUBFORM", "CTRL_BROWSER_IFRAME", "CTRL_BROWSER_OPAQUE" });
    // CTRL_GUI0_EDIT takes positions 2 and 3. A lookup stops at the first and gives 2, while the
    // second entry keeps CTRL_GUI0_PUSH_BUTTON at 4.
    groups[1] = propertyGroup(
        "MODEL_GUI_INT",
        { "FORM_GUI0", "CTRL_GUI0_EDIT", "CTRL_GUI0_EDIT", "CTRL_GUI0_PUSH_BUTTON",
          "CTRL_GUI0_RADIO", "CTRL_GUI0_TAB", "CTRL_GUI0_LISTBOX", "CTRL_GUI0_COMBOBOX",
          "CTRL_GUI0_CHECKBOX", "CTRL_GUI0_IMAGE", "CTRL_GUI0_RICH_EDIT", "CTRL_GUI0_STATIC",
          "CTRL_GUI0_LINE", "CTRL_GUI0_SLIDER", "CTRL_GUI0_TABLE", "CTRL_GUI0_COLUMN",
          "CTRL_GUI0_OLE2", "CTRL_GUI0_TREE", "CTRL_GUI0_ACTIVEX" });
    groups[2] = propertyGroup("MODEL_GUI_NI",
                              { "FORM_GUI1", "CTRL_GUI1_EDIT", "CTRL_GUI1_IMAGE",
                                "CTRL_GUI1_STATIC", "CTRL_GUI1_LINE", "CTRL_GUI1_RICH_EDIT",
                                "CTRL_GUI1_TABLE", "CTRL_GUI1_COLUMN" });
    groups[3] = propertyGroup(
        "MODEL_TEXTBASE", { "FORM_TEXT", "CTRL_TEXT_EDIT", "CTRL_TEXT_STATIC", "CTRL_TEXT_LINE" });
    groups[4] = propertyGroup(
        "MODEL_HTML",
        { "FORM_HTML", "CTRL_HTML_EDIT", "CTRL_HTML_STATIC", "CTRL_HTML_PUSH_BUTTON",
          "CTRL_HTML_CHECKBOX", "CTRL_HTML_RADIO", "CTRL_HTML_LISTBOX", "CTRL_HTML_COMBOBOX",
          "CTRL_HTML_LINE", "CTRL_HTML_TABLE", "CTRL_HTML_COLUMN", "CTRL_HTML_IMAGE",
          "CTRL_HTML_RICH_EDIT", "CTRL_HTML_HOTSPOT", "CTRL_HTML_STATIC_TABLE", "CTRL_HTML_JAVA",
          "CTRL_HTML_ACTIVEX", "CTRL_HTML_HTML", "CTRL_HTML_SOUND" });
    groups[5] = propertyGroup(
        "RichClient",
        { "FORM_RICH_CLIENT", "CTRL_RICH_CLIENT_EDIT", "CTRL_RICH_CLIENT_PUSH_BUTTON",
          "CTRL_RICH_CLIENT_RADIO", "CTRL_RICH_CLIENT_COMBOBOX", "CTRL_RICH_CLIENT_TAB",
          "CTRL_RICH_CLIENT_IMAGE", "CTRL_RICH_CLIENT_LISTBOX", "CTRL_RICH_CLIENT_BROWSER" });
}

// The property-type group of a display-style number; -1 for none.
int propertyGroupOfStyle(quint8 styleNumber)
{
    switch (styleNumber) {
    case 1:
    case 2:
        return 0;
    case 3:
    case 4:
        return 1;
    case 5:
    case 6:
        return 2;
    case 7:
        return 3;
    case 8:
        return 4;
    case 9:
    case 10:
        return 5;
    default:
        return -1;
    }
}

} // namespace

void InitGlobalTables(bool aKeepProgramCapacities)
{
    DataCapacities &c = loadingWorkspace().capacities;
    // The copy must be taken before the start values are written, since the program capacities to
    // be kept are restored from it afterwards.
    const DataCapacities before = c;
    // An array marked kNoStartCapacity keeps the capacity it already holds.
    const auto setStart = [](int &capacity, int start) {
        if (start != kNoStartCapacity)
            capacity = start;
    };
#define MODEL_START_CAPACITY(field, prep, rows, start, program, cut) setStart(c.field, start);
    MODEL_REPOSITORY_LOADED_ARRAYS(MODEL_START_CAPACITY)
    MODEL_PROGRAM_LOADED_ARRAYS(MODEL_START_CAPACITY)
#undef MODEL_START_CAPACITY
    c.Programs = kStartProgramsCapacity;
    c.Tasks = kStartTasksCapacity;
    c.Menu_Level_Stack = kStartMenuLevelCapacity;
    // Only the program side is restored; the repository arrays and the menu level stack keep the
    // start values just set.
    if (aKeepProgramCapacities) {
        c.Programs = before.Programs;
        c.Tasks = before.Tasks;
#define MODEL_KEEP_CAPACITY(field, ...) c.field = before.field;
        MODEL_PROGRAM_LOADED_ARRAYS(MODEL_KEEP_CAPACITY)
#undef MODEL_KEEP_CAPACITY
    }

    foundation::InitNamesTranslation();
    buildPropertyTypes(loadingWorkspace().propertyTypes);
}

int GetPropertyTypeID(quint8 styleNumber, const QString &typeName)
{
    const std::vector<TPropertyTypes> &groups = loadingWorkspace().propertyTypes;
    const int group = propertyGroupOfStyle(styleNumber);
    // The size test also covers a lookup made while the group list is still empty, which then
    // gives 0 like an unknown style.
    if (group < 0 || std::size_t(group) >= groups.size())
        return 0;
    for (const TPropertyType &type : groups[std::size_t(group)].PropertyTypes) {
        if (type.TypeName == typeName)
            return type.TypeID;
    }
    return 0;
}

// Must run before PresizeProgramArrays, which restarts the counters read here. Programs and tasks
// are assigned rather than raised, so their capacities can also go down.
void RaiseProgramCapacitiesToLoadedCounts()
{
    LoadingWorkspace &state = loadingWorkspace();
    DataCapacities &c = state.capacities;
    const ProgramFillCounters &n = state.counters.programs;
    // The next program's number is one past the last program read.
    const int programs = n.CurrentProgramID - 1;
    // Element 0 of Programs is unused, so programs numbered 1 to 5 need six elements: the next
    // number is 6, the count 5 and the capacity 6.
    if (programs > 0)
        c.Programs = programs + 1;
    if (n.CurrentTaskRow > 0)
        c.Tasks = n.CurrentTaskRow;
    // Events carry few arguments each; their capacity stays at its start.
    const int eventArguments = c.EventArguments;
// Taking the larger value never lowers a capacity: 5000 stays against a count of 1200, and a count
// of 7000 lifts it to 7000. Whatever this does to EventArguments is undone by the saved value
// below.
#define MODEL_RAISE_CAPACITY(field, ...) c.field = std::max(c.field, n.field);
    MODEL_PROGRAM_LOADED_ARRAYS(MODEL_RAISE_CAPACITY)
#undef MODEL_RAISE_CAPACITY
    c.EventArguments = eventArguments;
}

int NextProgramNumber()
{
    return loadingWorkspace().counters.programs.CurrentProgramID;
}

// Call this after PresizeProgramArrays, not before, because that routine replaces the whole set of
// program counters, this number included.
void SetNextProgramNumber(int aNumber)
{
    loadingWorkspace().counters.programs.CurrentProgramID = aNumber;
}

void SetProgramLoadCapacities()
{
    DataCapacities &c = loadingWorkspace().capacities;
// Unlike the start values, these are assigned without exception, so no earlier capacity of a
// listed array survives.
#define MODEL_PROGRAM_CAPACITY(field, prep, rows, start, program, cut) c.field = program;
    MODEL_REPOSITORY_LOADED_ARRAYS(MODEL_PROGRAM_CAPACITY)
    MODEL_PROGRAM_LOADED_ARRAYS(MODEL_PROGRAM_CAPACITY)
#undef MODEL_PROGRAM_CAPACITY
    c.Programs = kProgramLoadProgramsCapacity;
    c.Tasks = kProgramLoadTasksCapacity;
    c.Menu_Level_Stack = kProgramLoadMenuLevelCapacity;
}

// Rows past the counter are dropped. An array whose counter is larger than its length is padded
// with blank rows.
void CutRepositoryArrays(ArrayPreparation preparation)
{
    LoadingWorkspace &state = loadingWorkspace();
    TComp_Data &cur = state.current;
    const FillCounters &n = state.counters;
#define MODEL_CUT_ONE(field, prep, rows, start, program, cut)                                      \
    if (ArrayPreparation::prep == preparation)                                                     \
        cutByRule(cur.field, n.field, CutRule::cut);
    MODEL_REPOSITORY_LOADED_ARRAYS(MODEL_CUT_ONE)
#undef MODEL_CUT_ONE
}

void ResetComponentArrays()
{
    prepareRepositoryArrays(ArrayPreparation::Components);
    emptyRows(loadingWorkspace().current.Aliases);
}

void ResetModelArrays()
{
    prepareRepositoryArrays(ArrayPreparation::Models);
    FillCounters &n = loadingWorkspace().counters;
    // These two numbers are not tied to an array in the list, so the preparation above does not
    // restart them.
    n.modelPropertyNumber = n.modelSubPropertyNumber = 0;
}

void ResetTableArrays()
{
    // The key arrays keep the rows of an earlier load up to the capacity, overwritten by the
    // readers from row 0 on.
    prepareRepositoryArrays(ArrayPreparation::Tables);
    // The column reader counts from the last column written.
    loadingWorkspace().counters.Table_Fields = -1;
}

void ResetHelpArrays()
{
    prepareRepositoryArrays(ArrayPreparation::Helps);
    // Help screens are given a fixed number of rows rather than a capacity.
    constexpr int kHelpRows = 1000;
    LoadingWorkspace &state = loadingWorkspace();
    // Help rows of an earlier load stay in place, up to 1000 of them, until they are overwritten.
    sizeToCapacity(state.current.Help, kHelpRows);
    state.counters.Help = 0;
}

void ResetMenuArrays()
{
    prepareRepositoryArrays(ArrayPreparation::Menus);
    LoadingWorkspace &state = loadingWorkspace();
    FillCounters &n = state.counters;
    // The level stack lives among the counters rather than in the current data, so it is sized
    // here by hand. Old entries may remain in it; setting the level to 0 makes the reading start
    // from the bottom.
    sizeToCapacity(n.menuLevelStack, state.capacities.Menu_Level_Stack);
    n.menuLevel = 0;
}

void TrimMenuArrays()
{
    CutRepositoryArrays(ArrayPreparation::Menus);
}

void PresizeProgramArrays()
{
    LoadingWorkspace &state = loadingWorkspace();
    TComp_Data &cur = state.current;
    const DataCapacities &c = state.capacities;
    FillCounters &n = state.counters;

    // The loaders set the length of Programs themselves; Tasks is cut by its own counter.
    sizeToCapacity(cur.Programs, c.Programs);
    sizeToCapacity(cur.Tasks, c.Tasks);
#define MODEL_PREPARE_ONE(field, prep, rows, start, program, cut)                                  \
    prepareRows(cur.field, c.field, EarlierRows::rows);
    MODEL_PROGRAM_LOADED_ARRAYS(MODEL_PREPARE_ONE)
#undef MODEL_PREPARE_ONE

    // The program readers start again; the other readers' counters belong to their own
    // preparation routines.
    n.programs = ProgramFillCounters {};
    // The reading position goes back to its defaults together with the counters, so nothing from
    // the last program read carries over into the next reading.
    state.reading.program = ProgramReadingState {};
    cur.SelectVirtualTotal = 0;
    cur.SelectRealTotal = 0;

    cur.UpTasks_Set.reset();
}

void TrimProgramArrays()
{
    LoadingWorkspace &state = loadingWorkspace();
    TComp_Data &cur = state.current;
    const ProgramFillCounters &n = state.counters.programs;

    // CurrentTaskRow is treated as the index of the last task row: 12 leaves the thirteen rows 0
    // to 12. Programs is not cut here.
    cutTo(cur.Tasks, n.CurrentTaskRow + 1);
#define MODEL_CUT_ONE(field, prep, rows, start, program, cut)                                      \
    cutByRule(cur.field, n.field, CutRule::cut);
    MODEL_PROGRAM_LOADED_ARRAYS(MODEL_CUT_ONE)
#undef MODEL_CUT_ONE
}

} // namespace model
