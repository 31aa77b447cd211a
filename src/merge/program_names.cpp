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
#include "text/program_name_lookups.h"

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

// A folder text as the settings and project files write it, with either separator.
QString portableFolder(const QString &aFolder)
{
    QString folder = aFolder.trimmed();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return folder;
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

// The slot's side for the shared usage collection; no rows for a negative slot.
model::SideRef slotSide(int aSlot)
{
    return aSlot < 0 ? model::SideRef {} : model::SideInSlot(aSlot);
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

void LoadProgramNames(int aSlot)
{
    TComp_Data *side = slotData(aSlot);
    if (!side)
        return;
    side->ProgramHeaders = text::ReadProgramNameLookups(
        model::SideInSlot(aSlot), programNamesFolder(aSlot), gProgramNames.ProgramHeadersList);
}

// ---- component usage ----------------------------------------------------------------------

int FindComponentUsage(int aSlot, int aComponentID)
{
    return text::FindComponentUsage(gProgramNames.ComponentUsage, aSlot, aComponentID);
}

void AddComponentUsage(int aSlot, int aID, int aValue, bool aByComponentID, TRepository aKind)
{
    text::AddComponentUsage(gProgramNames.ComponentUsage, slotSide(aSlot), aSlot, aID, aValue,
                            aByComponentID, aKind);
}

void CollectComponentUsage(int aSlot, bool aComponentsInput)
{
    text::CollectComponentUsage(gProgramNames.ComponentUsage, slotSide(aSlot), aSlot,
                                aComponentsInput);
}

// ---- component data -----------------------------------------------------------------------

QString GetComponentSourceFolder(int aSlot, int aComponentV10ID)
{
    TComp_Data *side = slotData(aSlot);
    return side ? model::ComponentSourceFolder(*side, aComponentV10ID) : QString();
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
        const bool loaded = model::LoadComponentRepositories(entry, folder);
        model::LoadComponentMainProgram(entry.CompID,
                                        model::ComponentSourceFile(folder, "Prg_1.xml"));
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
        // A handler's parameters are not put into its header: the header is the key the three
        // sides' units are matched by, and a handler whose parameters either branch changed
        // would no longer match its own ancestor, so its whole unit left the Result. The
        // parameters are lines of the unit and merge one by one.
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
