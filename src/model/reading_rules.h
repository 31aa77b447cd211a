#pragma once
// Where the two programs read the same source element differently. The merge program reads by
// the defaults: it writes what it reads back into the user's file and resolves references as
// soon as a file is read. The compare program only shows and compares what it reads, keeps
// references as the file writes them until the whole side is read, and sets compareProgram()
// before it reads.

#include <pugixml.hpp>

namespace model {

struct TComp_Data;

struct ReadingRules
{
    // A component item row keeps its element, which the merged file is written from.
    bool componentItemNodes = true;
    // A model property "_StoredData" is kept under the name it is shown by, "StoredData", and
    // model property values lose their surrounding blanks, which no comparison should see.
    bool modelPropertiesAsShown = false;
    // A data object's schema, compound-view and meta-tree details are read.
    bool dataObjectSchemaDetails = true;
    // A column sub-property "Model" is kept as the sub-property's model number (Model_ID),
    // without a name or value, instead of by its name and value as any other sub-property.
    bool columnModelSubPropertyAsNumber = true;
    // An operation's "IsRoute" property is dropped and an empty "ExposedToRoute" kept as "N".
    bool routeOperationProperties = true;
    // Model and data-source references are resolved when their file has been read; otherwise
    // they stay as written for the passes run after the whole side.
    bool referencesResolvedAfterFile = true;
    // Called with the root of each repository file a loader reads, once the version flags
    // are set from it: the compare program keeps version flags of its own.
    void (*sourceRootRead)(const pugi::xml_node &aRoot) = nullptr;
    // Where the slot a side's repositories are read against lies, for the lookups that search
    // its stored rows: the merge program's store when not set. Null for a slot that is not.
    const TComp_Data *(*loadSlotData)(int aSlot) = nullptr;

    static ReadingRules mergeProgram() { return ReadingRules {}; }
    static ReadingRules compareProgram()
    {
        ReadingRules rules;
        rules.componentItemNodes = false;
        rules.modelPropertiesAsShown = true;
        rules.dataObjectSchemaDetails = false;
        rules.columnModelSubPropertyAsNumber = false;
        rules.routeOperationProperties = false;
        rules.referencesResolvedAfterFile = false;
        return rules;
    }
};

// The rules the readers follow now.
ReadingRules &CurrentReadingRules();

// Has the readers follow the given rules while it lives, and those before it after.
class ScopedReadingRules
{
public:
    explicit ScopedReadingRules(const ReadingRules &aRules);
    ~ScopedReadingRules();
    ScopedReadingRules(const ScopedReadingRules &) = delete;
    ScopedReadingRules &operator=(const ScopedReadingRules &) = delete;

private:
    ReadingRules m_previous;
};

} // namespace model
