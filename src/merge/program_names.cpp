#include "merge/program_names.h"

#include "compare/task_logic_comparison.h"
#include "foundation/data_unit.h"
#include "foundation/default_property_names.h"
#include "foundation/file_utils.h"
#include "foundation/interned_names.h"
#include "foundation/messages.h"
#include "foundation/vocabulary_state.h"
#include "merge/merge_line_texts.h"
#include "merge/merge_store.h"
#include "model/program_lists.h"
#include "model/program_loader.h"
#include "model/project_file.h"
#include "model/repository_loader.h"
#include "model/source_document.h"
#include "model/store.h"
#include "records/compare_records.h"
#include "records/project_slots.h"
#include "text/referenced_programs.h"

#include <QDir>
#include <QFileInfo>

#include <pugixml.hpp>

namespace merge {

using namespace records;
using model::TComp_Data;

namespace {

ProgramNamesState gProgramNames;

// The slot's data; null beyond the store or for a negative slot.
TComp_Data *slotData(int aSlot)
{
    // Through the store's lookup, so that a comparison slot reads the side it faces.
    return aSlot < 0 ? nullptr : model::sideData(aSlot);
}

int wholeInt(const char *aText)
{
    bool ok = false;
    const int value = QString::fromUtf8(aText).trimmed().toInt(&ok);
    return ok ? value : 0;
}

QString attrText(const pugi::xml_node &aNode, const char *aName)
{
    return QString::fromUtf8(aNode.attribute(aName).value());
}

// A folder text as the settings and project files write it, with either separator.
QString portableFolder(const QString &aFolder)
{
    QString folder = aFolder.trimmed();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return folder;
}

// Loads the file into the document; a file that cannot be read or is not well-formed is
// reported, and the document keeps whatever the parser built.
void loadXMLFile(pugi::xml_document &aDocument, const QString &aFile)
{
    if (!model::ParseXMLFile(aFile, aDocument, pugi::parse_default, pugi::encoding_auto))
        foundation::ShowMessageOrConsole(model::XMLStructureInvalidText(aFile), true);
}

// The project folder of a slot's program names.
QString programNamesFolder(int aSlot)
{
    const ProgramNamesState &state = gProgramNames;
    switch (aSlot) {
    case records::kSourceBranchSlot:
        return portableFolder(state.SourceBranchProjectSourcePath);
    case records::kTargetBranchSlot:
    case records::kAncestorSlot:
        // The ancestor is named from the target branch's project.
        return portableFolder(state.TargetBranchProjectSourcePath);
    default: {
        const TComp_Data *side = slotData(aSlot);
        if (!side || side->ProjectFile.trimmed().isEmpty())
            return {};
        return QDir(portableFolder(side->ProjectFile)).filePath(QStringLiteral("Source"));
    }
    }
}

const TMagic_Component *componentByID(const TComp_Data &aSide, int aComponentID)
{
    for (const TMagic_Component &c : aSide.Magic_Components) {
        if (c.Component_ID == aComponentID)
            return &c;
    }
    return nullptr;
}

const TMagic_Component *componentByV10ID(const TComp_Data &aSide, int aV10ID)
{
    for (const TMagic_Component &c : aSide.Magic_Components) {
        if (c.v10_ID == aV10ID)
            return &c;
    }
    return nullptr;
}

void addKinds(int aSlot, int aID, bool aByComponentID, std::initializer_list<int> aKinds)
{
    if (aID <= 0)
        return;
    for (int kind : aKinds)
        AddComponentUsage(aSlot, aID, 0, aByComponentID, TRepository(kind));
}

} // namespace

void ProgramNamesState::reset()
{
    *this = ProgramNamesState {};
}

ProgramNamesState &programNamesState()
{
    return gProgramNames;
}

// ---- program names ------------------------------------------------------------------------

void LoadProgramHeaders(std::vector<TProgramHeaders> &aList, const QString &aFolder, int &aCount)
{
    aList.clear();
    aCount = 0;
    const QString file = foundation::FileInFolderAnyCase(portableFolder(aFolder),
                                                         QStringLiteral("ProgramHeaders.xml"));
    if (!QFileInfo(file).isFile())
        return;
    pugi::xml_document document;
    loadXMLFile(document, file);
    const pugi::xml_node headers = document.document_element().child("ProgramsRepositoryHeaders");
    if (!headers)
        return;
    for (pugi::xml_node child = headers.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const pugi::xml_node header = child.child("Header");
        TProgramHeaders entry;
        entry.ProgramID = int(aList.size()) + 1;
        entry.ProgramISN = wholeInt(header.attribute("id").value());
        entry.ProgramName = attrText(header, "Description");
        const QString taskType = attrText(header.child("TaskType"), "val");
        entry.TaskType = taskType.isEmpty() ? QLatin1Char(' ') : taskType.at(0);
        const pugi::xml_node modified = header.child("LastModified");
        entry.LastUpdate
            = attrText(modified, "date") + QLatin1Char(' ') + attrText(modified, "time");
        aList.push_back(entry);
    }
    aCount = int(aList.size());
}

void LoadProgramNames(int aSlot)
{
    TComp_Data *side = slotData(aSlot);
    if (!side)
        return;
    const QString folder = programNamesFolder(aSlot);
    std::vector<TProgramNameLookup> lookup;
    int programCount = 0;
    const QString progsFile = foundation::FileInFolderAnyCase(folder, QStringLiteral("Progs.xml"));
    if (!folder.isEmpty() && QFileInfo(progsFile).isFile()) {
        pugi::xml_document document;
        loadXMLFile(document, progsFile);
        const pugi::xml_node programs
            = document.document_element().child("ProgramsRepositoryOutLine").child("Programs");
        for (pugi::xml_node child = programs.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element)
                ++programCount;
        }
        // One entry more than the outline lists: entry 0 is never filled, and children whose id
        // is not positive leave the trailing entries empty.
        lookup.assign(std::size_t(programCount) + 1, TProgramNameLookup {});
        int k = 0;
        for (pugi::xml_node child = programs.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            const int id = wholeInt(child.attribute("id").value());
            if (id <= 0)
                continue;
            ++k;
            lookup[std::size_t(k)].ProgramISN = id;
            lookup[std::size_t(k)].ProgramID = k;
        }
    }

    int headerCount = 0;
    std::vector<TProgramHeaders> &headers = gProgramNames.ProgramHeadersList;
    LoadProgramHeaders(headers, folder, headerCount);
    const auto firstWithISN = [&lookup](int isn) -> TProgramNameLookup * {
        for (TProgramNameLookup &entry : lookup) {
            if (entry.ProgramISN == isn)
                return &entry;
        }
        return nullptr;
    };
    for (const TProgramHeaders &header : headers) {
        // A header without an id would land on entry 0 or on an empty trailing entry.
        if (header.ProgramISN <= 0)
            continue;
        if (TProgramNameLookup *entry = firstWithISN(header.ProgramISN)) {
            entry->ProgramName = header.ProgramName;
            entry->TaskType = header.TaskType;
            entry->LastUpdate = header.LastUpdate;
        }
    }
    side->ProgramHeaders = lookup;

    // Headers that are missing or out of step with the outline: the programs the side refers
    // to are named from their own files. Only what the headers left empty is filled, and only
    // with what was read, so a header's name, type or stamp is never wiped and a missing
    // program file leaves an entry as it was.
    if (headerCount != 0 && headerCount == programCount)
        return;
    const std::vector<TProgramNameLookup> referenced
        = text::CollectReferencedProgramISNs(model::SideInSlot(aSlot));
    for (const TProgramNameLookup &ref : referenced) {
        if (ref.ProgramISN <= 0)
            continue;
        const QString file = foundation::FileInFolderAnyCase(
            folder, QStringLiteral("Prg_%1.xml").arg(ref.ProgramISN));
        if (folder.isEmpty() || !QFileInfo(file).isFile())
            continue;
        QString name;
        int isn = 0;
        model::ReadProgramsDetailsFromXMLFile(file, name, isn);
        for (TProgramNameLookup &entry : side->ProgramHeaders) {
            if (entry.ProgramISN != ref.ProgramISN)
                continue;
            // The program file's header gives the name only: a task type or stamp that the
            // headers gave stays.
            if (entry.ProgramName.isEmpty() && !name.isEmpty())
                entry.ProgramName = name;
            break;
        }
    }
}

// ---- component usage ----------------------------------------------------------------------

int FindComponentUsage(int aSlot, int aComponentID)
{
    const std::vector<TComponentUsage> &usage = gProgramNames.ComponentUsage;
    for (std::size_t i = 0; i < usage.size(); ++i) {
        if (usage[i].ProjectID == aSlot && usage[i].CompID == aComponentID)
            return int(i);
    }
    return -1;
}

void AddComponentUsage(int aSlot, int aID, int aValue, bool aByComponentID, TRepository aKind)
{
    const TComp_Data *side = slotData(aSlot);
    int componentID = 0;
    int v10ID = 0;
    if (aByComponentID) {
        componentID = aID;
        const TMagic_Component *c = side ? componentByID(*side, aID) : nullptr;
        v10ID = c ? c->v10_ID : 0;
    } else {
        v10ID = aID;
        const TMagic_Component *c = side ? componentByV10ID(*side, aID) : nullptr;
        componentID = c ? c->Component_ID : 0;
    }
    int index = FindComponentUsage(aSlot, componentID);
    if (index < 0) {
        TComponentUsage entry;
        entry.ProjectID = aSlot;
        entry.CompID = componentID;
        entry.CompISN = v10ID;
        const TMagic_Component *c = side ? componentByV10ID(*side, v10ID) : nullptr;
        entry.CompName = c ? c->Component_Name : QString();
        gProgramNames.ComponentUsage.push_back(entry);
        index = int(gProgramNames.ComponentUsage.size()) - 1;
    }
    TComponentUsage &entry = gProgramNames.ComponentUsage[std::size_t(index)];
    switch (aKind) {
    case rpModels:
        entry.LoadModels = true;
        break;
    case rpDataSources:
        entry.LoadDataSources = true;
        break;
    case rpPrograms:
        entry.LoadPrograms = true;
        entry.ListOfUsedProgramsISNs.push_back(aValue);
        break;
    case rpHelps:
        entry.LoadHelps = true;
        break;
    case rpRights:
        entry.LoadRights = true;
        break;
    default:
        break;
    }
}

TRepository GetReferencedRepositoryOfProperty(const QString &aName)
{
    if (aName == QLatin1String("HelpScreen") || aName == QLatin1String("Tooltip")
        || aName == QLatin1String("HelpPrompt"))
        return rpHelps;
    if (aName == QLatin1String("SelectProgram"))
        return rpPrograms;
    if (aName == QLatin1String("SourceTable"))
        return rpDataSources;
    return rpNone;
}

TRepository GetReferencedRepositoryOfPropertyId(int aPropertyID)
{
    return GetReferencedRepositoryOfProperty(foundation::GetDisplayItemPropertyName(aPropertyID));
}

void CollectComponentUsage(int aSlot, bool aComponentsInput)
{
    const TComp_Data *side = slotData(aSlot);
    if (!side)
        return;
    const auto byName
        = [](const QString &name) { return int(GetReferencedRepositoryOfProperty(name)); };
    const auto byProperty = [](int id) { return int(GetReferencedRepositoryOfPropertyId(id)); };

    for (const TModel &m : side->Models)
        addKinds(aSlot, m.Cell_Model_Magic_Component_ID, true, { 1 });
    for (const TModel_Property &p : side->Model_Properties) {
        if (p.Magic_Component_ID <= 0 && p.SubModel_Magic_Component_ID <= 0)
            continue;
        const int kind = byName(p.Name);
        // The row's own component is registered even when only its sub-model names one.
        AddComponentUsage(aSlot, p.Magic_Component_ID, 0, true, TRepository(kind ? kind : 1));
    }
    for (const TSubModel_Property &p : side->SubModel_Properties)
        addKinds(aSlot, p.Magic_Component_ID, true, { byName(p.Name) });
    for (const TTable_Field &f : side->Table_Fields)
        addKinds(aSlot, f.Magic_Component_ID, true, { 1, 4, 3 });
    for (const TTable_Field_Property &p : side->Table_Fields_Props)
        addKinds(aSlot, p.Magic_Component_ID, true, { byName(p.Name) });
    for (const TProgram &p : side->Programs) {
        addKinds(aSlot, p.Main_Table_Magic_Component_ID, true, { 2 });
        addKinds(aSlot, p.Right_Query_Comp_ID, true, { 5 });
        addKinds(aSlot, p.Right_Modify_Comp_ID, true, { 5 });
        addKinds(aSlot, p.Right_Delete_Comp_ID, true, { 5 });
        addKinds(aSlot, p.Right_Execute_Comp_ID, true, { 5 });
    }
    for (const TTask &t : side->Tasks)
        addKinds(aSlot, t.Main_Table_Magic_Component_ID, true, { 2 });
    for (const TDBTable &t : side->DBTables)
        addKinds(aSlot, t.Magic_Component_ID, true, { 2 });
    for (const TOperation_Link &l : side->Operations_Link)
        addKinds(aSlot, l.Magic_Component_ID, false, { 2 });
    for (const TOperation_Call_Task &c : side->Operations_Call_Task)
        addKinds(aSlot, c.Magic_Component_ID, true, { 3 });
    for (const TOperation_Raise_Event &r : side->Operations_Raise_Event)
        addKinds(aSlot, r.Magic_Component_ID, true, { 3 });
    for (const TDisplay &d : side->Displays)
        addKinds(aSlot, d.Magic_Component_ID, true, { 1 });
    for (const TDisplay_Property &p : side->Display_Properties)
        addKinds(aSlot, p.Magic_Component_ID, true, { byProperty(p.PropertyNameID) });
    for (const TDisplay_Item &i : side->Display_Items)
        addKinds(aSlot, i.Magic_Component_ID, true, { 1, 4, 3, 2 });
    for (const TDisplay_Item_Property &p : side->Display_Item_Properties)
        addKinds(aSlot, p.Magic_Component_ID, true, { byProperty(p.PropertyNameID) });
    for (const TVirtual_Field &v : side->Virtuals)
        addKinds(aSlot, v.Magic_Component_ID, true, { 1, 4, 3, 2 });
    for (const TVirtual_Field_Property &p : side->Virtual_Props)
        addKinds(aSlot, p.Magic_Component_ID, true, { 1, 4, 3, 2 });
    for (const TVirtual_Field_Sub_Property &p : side->Virtual_SubProps)
        addKinds(aSlot, p.Magic_Component_ID, true, { 1, 4, 3, 2 });
    for (const THelp &h : side->Help)
        addKinds(aSlot, h.Magic_Component_ID, true, { 1 });
    for (const TMenu_Entry &e : side->Menu_Entries) {
        addKinds(aSlot, e.Prg_Magic_Component_ID, true, { 3 });
        addKinds(aSlot, e.Rights_Magic_Component_ID, true, { 5 });
        addKinds(aSlot, e.Help_Magic_Component_ID, true, { 4 });
        addKinds(aSlot, e.Prompt_Magic_Component_ID, true, { 4 });
    }
    if (aComponentsInput) {
        for (const TMagic_Component &c : side->Magic_Components)
            addKinds(aSlot, c.Component_ID, true, { 1, 2, 3, 4, 5 });
    }
}

// ---- component data -----------------------------------------------------------------------

QString ExpandLogicalNames(const QString &aText, const QStringList &aLogicalNames)
{
    QString result = aText;
    if (result.isEmpty() || !result.contains(QLatin1Char('%')) || aLogicalNames.isEmpty())
        return result;
    for (int pass = 0; pass < kMaxLogicalNamePasses && result.contains(QLatin1Char('%')); ++pass) {
        bool matched = false;
        for (const QString &line : aLogicalNames) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            const QString name = (eq < 0 ? line : line.left(eq)).trimmed();
            const QString value = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
            const QString token = QLatin1Char('%') + name + QLatin1Char('%');
            if (result.contains(token, Qt::CaseSensitive)) {
                result.replace(token, value, Qt::CaseSensitive);
                matched = true;
            }
        }
        if (!matched)
            break;
    }
    return result;
}

QString ExpandLogicalNames(const QString &aText)
{
    if (aText.isEmpty() || !aText.contains(QLatin1Char('%')))
        return aText;
    return ExpandLogicalNames(aText, model::MagicLogicalNameLines());
}

QString GetComponentSourceFolder(int aSlot, int aComponentV10ID)
{
    TComp_Data *side = slotData(aSlot);
    if (!side)
        return {};
    for (TMagic_Component &c : side->Magic_Components) {
        if (c.v10_ID != aComponentV10ID || c.ProjectFile.isEmpty())
            continue;
        if (c.ProjectFile_resolved.isEmpty())
            c.ProjectFile_resolved = ExpandLogicalNames(c.ProjectFile);
        const QString folder = QFileInfo(portableFolder(c.ProjectFile_resolved)).path();
        return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    }
    return {};
}

void LoadComponentsData()
{
    foundation::AddLoadingLog(QStringLiteral("LoadComponentsData"));
    // Entries are read by position: the loads below register nothing, but a copy keeps the
    // walk safe should they ever do.
    const std::vector<TComponentUsage> usage = gProgramNames.ComponentUsage;
    for (const TComponentUsage &entry : usage) {
        if (!entry.LoadModels && !entry.LoadDataSources && !entry.LoadPrograms && !entry.LoadHelps
            && !entry.LoadRights)
            continue;
        const QString folder = GetComponentSourceFolder(entry.ProjectID, entry.CompISN);
        if (folder.isEmpty())
            continue;
        const QDir source(QDir(folder).filePath(QStringLiteral("Source")));
        const auto sourceFile = [&source](const char *name) {
            return foundation::FileInFolderAnyCase(source.path(), QString::fromLatin1(name));
        };
        bool loaded = false;
        const auto load = [&](bool wanted, TRepository kind, const char *name) {
            if (wanted && model::LoadRepository(kind, entry.CompID, sourceFile(name)).loaded())
                loaded = true;
        };
        load(entry.LoadDataSources, rpDataSources, "DataSources.xml");
        load(entry.LoadHelps, rpHelps, "Helps.xml");
        load(entry.LoadModels, rpModels, "Models.xml");
        load(entry.LoadRights, rpRights, "Rights.xml");
        load(entry.LoadPrograms, rpProgs, "Progs.xml");
        model::LoadComponentMainProgram(entry.CompID, sourceFile("Prg_1.xml"));
        if (loaded) {
            model::projectStore().componentDataLoaded = true;
            const int slot = records::kFirstComponentSlot + entry.CompID;
            model::StoreParsedSourcesToSide(entry.CompName, folder, slot);
            // The store names only the slots it appends; a component slot carries its name.
            if (TComp_Data *side = slotData(slot))
                side->ProjectName = entry.CompName;
        }
    }
    foundation::AddLoadingLog(QStringLiteral("END LoadComponentsData"));
}

// ---- derived values -----------------------------------------------------------------------

void SetFormTableISNsAndHandlerParams()
{
    foundation::InitDefaultPropertyNames();
    const foundation::TDefaultModelIDs &names = foundation::Vocabulary().DefaultModelIDs;
    const auto isTableControl = [&names](int modelNameID) {
        return modelNameID != 0
            && (modelNameID == names.CTRL_GUI0_TABLE || modelNameID == names.CTRL_GUI1_TABLE
                || modelNameID == names.CTRL_RICH_CLIENT_TABLE
                || modelNameID == names.CTRL_WEB_CLIENT_TABLE);
    };
    for (int slot :
         { records::kSourceBranchSlot, records::kTargetBranchSlot, records::kAncestorSlot }) {
        TComp_Data *side = slotData(slot);
        if (!side)
            continue;
        for (TDisplay &form : side->Displays) {
            for (const TDisplay_Item &item : side->Display_Items) {
                if (item.Program_ID == form.Program_ID && item.Task_ID == form.Task_ID
                    && item.Display_ID == form.Display_ID && isTableControl(item.ModelNameID)) {
                    form.TableISN = item.v10_ID;
                    break;
                }
            }
        }
        for (TBreak_Level &unit : side->Break_Levels)
            unit.ParametersInfo = compare::GetHandlerParameterISNsText(
                model::SideInSlot(slot), unit.Program_ID, unit.Task_ID, unit.Break_Level_ID);
    }
}

// ---- the entry of a merge run -------------------------------------------------------------

void LoadProgramForMerge(int aRow, const ProgramLoadContext &aContext)
{
    static constexpr TSection kRepositorySections[]
        = { sModels, sDataSources, sHelps, sRights, sMenus, sCRR, sProgs, sProjProps };
    bool repositoryInput = false;
    for (TSection s : kRepositorySections)
        repositoryInput = repositoryInput || aContext.LoadedSection == s;

    bool fill = repositoryInput;
    MrgLines taskList = mergeState().TaskList;
    const bool rowInList = aRow >= 0 && std::size_t(aRow) < taskList.size();
    if (!repositoryInput)
        fill = aRow >= 0 && !(rowInList && taskList[std::size_t(aRow)].DataPreparedForView);
    if (fill) {
        FillMrgLineTexts(msLeft, records::kSourceBranchSlot, aContext.Screens);
        FillMrgLineTexts(msRight, records::kTargetBranchSlot, aContext.Screens);
        FillMrgLineTexts(msBase, records::kAncestorSlot, aContext.Screens);
        FillMrgLineTexts(msResult, records::kAncestorSlot, aContext.Screens);
        // The range texts convert FlowISNs in place: a row is filled once.
        if (!repositoryInput && rowInList)
            taskList[std::size_t(aRow)].DataPreparedForView = true;
    }

    if (model::projectStore().componentDataLoaded)
        return;
    for (int slot :
         { records::kSourceBranchSlot, records::kTargetBranchSlot, records::kAncestorSlot })
        CollectComponentUsage(slot, aContext.ComponentsInput);
    LoadComponentsData();
}

} // namespace merge
