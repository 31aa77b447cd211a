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
    // A model's sub-properties and their event triggers get rows of their own. Only the detail
    // panes read those rows (the comparison of two models reads their properties): a run that
    // never shows a window leaves them out, and with them the largest array a Models.xml fills.
    bool modelSubPropertyRows = true;
    // A column sub-property "Model" is kept as the sub-property's model number (Model_ID),
    // without a name or value, instead of by its name and value as any other sub-property.
    bool columnModelSubPropertyAsNumber = true;
    // An operation's "IsRoute" property is dropped and an empty "ExposedToRoute" kept as "N".
    bool routeOperationProperties = true;
    // A project load turns each model's class constant into the words of its class and
    // attribute (TranslateModelClasses). Otherwise the class stays the constant as stored, which
    // the compare program looks up in the platform's name table whenever it shows a model: a
    // class already turned into words is found there no more, and shows no texts.
    bool modelClassesAsWords = true;
    // A project load reads the folder list in the data sources' header, as it reads the other
    // repositories' lists; the merge program's load leaves it unread. Without it the data
    // sources' folder numbers name no folder.
    bool projectReadsDataSourceFolders = false;
    // Model and data-source references are resolved when their file has been read; otherwise
    // they stay as written for the passes run after the whole side.
    bool referencesResolvedAfterFile = true;
    // A parent reference (the task that defines a variable, an event or a form) is turned into
    // that task while the file is read, the task being read standing in where none is written.
    // Otherwise it is stored as written, 0 where none is written, for the passes run after the
    // whole side; an Evaluate line's return variable alone still defaults to the task.
    bool parentsResolvedWhileReading = true;
    // A program header keeps what the merged file is written from (the program's ISN_2, the
    // return value's parameter attributes), a subtask's "Interactive" is read as a program's
    // is, and the execute right's component is kept as written. Otherwise the program header
    // reads neither, a subtask has no "Interactive", and the component is the loaded one's
    // number (-1 when it is not among the components read).
    bool programHeaderForWriting = true;
    // An I/O device's PDF passwords and permissions are read, and its copies expression is
    // taken from "IXPCOPIES" instead of "IXCOPIES".
    bool ioDevicePdfSettings = false;
    // Whether the program file being read numbers its variables (aVariables) or its data-view
    // tables by unique ISNs: the merge program's source-version flags when not set.
    bool (*uniqueISNsInProgramFile)(bool aVariables) = nullptr;
    // A subtask's "HeadersVariable" and "HeadersVariableParent" are read as a program's are;
    // otherwise only the program's own are, and a subtask's row keeps none.
    bool headersVariableOnTasks = true;
    // A variable's trigger row carries the numbers of the property and sub-property it belongs
    // to (Property_ID, SubProperty_ID).
    bool variableTriggerPropertyNumbers = false;
    // A variable property's "Model" child is appended as a sub-property with its model number
    // (Model_ID); otherwise it is no sub-property, and gives the property its sub-model
    // (SubModel_ID) and component.
    bool variableModelAsSubProperty = true;
    // A Raise Event line's event is kept as written, its id and defining task in Event_v10_ID
    // and EventParent_v10_ID, for the passes run after the whole side; otherwise it is the
    // line's User_Event with its task resolved.
    bool raisedEventAsWritten = false;
    // Whether the arguments of a line or control take their running number as FlowISN rather
    // than their "id": the merge program's source-version flags (13 and 14) when not set.
    bool (*argumentsNumberedInOrder)() = nullptr;
    // An Invoke line reads its web-service elements ("OperationName_LT", "WSDL_URL",
    // "ReturnValue") and leaves "Modifier" and "Direction" to its property list.
    bool invokeWebServiceElements = false;
    // The arguments of a subform control are kept apart from the control, as rows of
    // Display_SubForms_Args; otherwise in the control's own argument list.
    bool subformArgumentsApart = false;
    // Called with the root of each program file a loader reads, before its programs are read:
    // the compare program takes the version of each program file as that file's own.
    void (*programRootRead)(const pugi::xml_node &aRoot) = nullptr;
    // A program file's parsed document is handed back with the load's result, for a caller
    // that keeps it while rows point into it; the merge program keeps its inputs' documents
    // by side instead, and lets a supporting file's go as soon as it is read.
    bool programDocumentsHandedBack = false;
    // Called with the root of each repository file a loader reads, once the version flags
    // are set from it: the compare program keeps version flags of its own.
    void (*sourceRootRead)(const pugi::xml_node &aRoot) = nullptr;
    // Where the slot a side's repositories are read against lies, for the lookups that search
    // its stored rows: the merge program's store when not set. Null for a slot that is not.
    const TComp_Data *(*loadSlotData)(int aSlot) = nullptr;

    static ReadingRules compareProgram()
    {
        ReadingRules rules;
        rules.componentItemNodes = false;
        rules.modelPropertiesAsShown = true;
        rules.dataObjectSchemaDetails = false;
        rules.columnModelSubPropertyAsNumber = false;
        rules.routeOperationProperties = false;
        rules.referencesResolvedAfterFile = false;
        rules.modelClassesAsWords = false;
        rules.projectReadsDataSourceFolders = true;
        rules.parentsResolvedWhileReading = false;
        rules.programHeaderForWriting = false;
        rules.ioDevicePdfSettings = true;
        rules.headersVariableOnTasks = false;
        rules.variableTriggerPropertyNumbers = true;
        rules.variableModelAsSubProperty = false;
        rules.raisedEventAsWritten = true;
        rules.invokeWebServiceElements = true;
        rules.subformArgumentsApart = true;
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
