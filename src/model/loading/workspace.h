#pragma once
// The loading workspace: the current data that the source readers fill, with everything the
// readers and loaders keep while they read (fill counters, reading positions, capacities,
// property types and the load flags). Only the model's readers and loaders include it; the
// layers above reach a loaded side through model/project_store.h.

#include "model/comp_data.h"
#include "model/loading/fill_counters.h"
#include "model/loading/program_reading_state.h"
#include "model/reading_rules.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace foundation {
class TMagicINI;
}

namespace model {

struct LoadState
{
    // The slot whose stored data references may use while the current data is filled;
    // negative means none. Keeps its last value between loads.
    int loadSlot = -1;
    // On while a project's repositories are read after its help screens.
    bool repositoryContext = false;
    // Integers in the file being read that do not fit in 32 bits (read as 0), as written; the
    // loader reports them in the loading log once the file is read.
    QStringList numbersOutOfRange;
    // The version text of the source file opened last.
    QString sourceVersionText;
    // The source folder of the project file read last (its folder + SourceDirectory).
    QString ProjectSourceFolder;
    // On once the ancestor's programs are loaded: references in the sources are then ids.
    bool referencesAreIds = false;
    // The reader of the platform's Magic.ini, created on first use and kept for the run.
    std::shared_ptr<foundation::TMagicINI> MagicINI;
    // How the readers read where the two programs differ; the merge program's unless the
    // compare program set its own for the files it reads.
    ReadingRules rules;
};

// Position of the data-source reader within the data source being read; the numbers start
// again at each DataObject element.
struct DataSourceReadingState
{
    int columnNumber = 1;
    int propertyNumber = 0;
    int subPropertyNumber = 0;
    int indexNumber = 1;
    int foreignKeyNumber = 1;
    int segmentNumber = 0;
    int indexISN = 0;
    bool indexIsUnique = false; // the index's Mode read so far is "S"
    int foreignKeyISN = 0;
    QString pictureSeen; // the column's non-empty "Picture" value
    QString physicalPicture; // "PIC_U" of the column's "_FieldPhysical"
};

// Values that one reader leaves for the next while a file is read.
struct ReadingState
{
    // The obj value and component number (0 when negative) of the SourceTable property read
    // last; stored into the _DisplayField, _LinkField and _Index property rows after it.
    int LastSourceTableObj = 0;
    int LastSourceTableComp = 0;
    // Number of the display-style element read last (Browser 1 ... RichClientTable 10).
    int CurrentStyleNumber = 0;
    // The property type found for the current style and model name.
    int CurrentPropertyType = 0;
    // The number of the next window property of the help screen being read.
    int helpPropertyNumber = 0;
    DataSourceReadingState dataSource;
    // The program and task being read from a program file.
    ProgramReadingState program;
};

// Texts of one or two ASCII characters (flags, letters, small numbers), which most kept values
// are: each is made once and shared by every row that keeps it, instead of a copy per row.
struct ShortTexts
{
    // By first character, then second character (0 for a one-character text). A row is made
    // when its first character is first asked for: a small file uses a few of the 128.
    std::vector<std::vector<QString>> texts;
};

// Texts made once and shared by every row that keeps them: a text asked for again is the one
// made the first time, however many other texts were asked for in between. A table that would
// only remember the last text at each place made a text again whenever two met there, and a
// data-sources file of a few thousand distinct values then kept a copy for most of its rows.
struct SharedTexts
{
    struct Slot
    {
        QString text; // null for an empty slot
        std::uint32_t hash = 0;
    };
    // Empty until the first text is asked for; then a power of two, at most half full. Slots
    // made all at once cost a small load a page fault per 4 KB of them.
    std::vector<Slot> entries;
    std::size_t count = 0;
};

// Element names as text, for the readers that keep a property's name: a project repeats a few
// hundred names hundreds of thousands of times.
using NameTexts = SharedTexts;

// Values (model names, sizes, pictures, column names, comments): a data-sources file repeats a
// few thousand of them in most of its columns, and each copy cost a row more than its own bytes.
using ValueTexts = SharedTexts;

struct LoadingWorkspace
{
    // The current data: the arrays the readers append to, with the scalar values of the
    // project being read (ProjectName is the current project name).
    TComp_Data current;
    LoadState load;
    ReadingState reading;
    DataCapacities capacities;
    FillCounters counters;
    std::vector<TPropertyTypes> propertyTypes;
    ShortTexts shortTexts;
    NameTexts nameTexts;
    ValueTexts valueTexts;

    void reset();
    // Lets the shared name and value texts go: the rows that keep them hold them on, and a
    // table kept past the load would hold its slots, and texts of rows let go, through the
    // merge.
    void releaseSharedTexts();
};

// The process's one workspace.
LoadingWorkspace &loadingWorkspace();

} // namespace model
