#include "output/merge_run_writer.h"

#include "merge/merge_store.h"
#include "model/project_store.h"
#include "output/xml_access.h"

namespace output {

TMergedFileKind MergedFileKindOfRun()
{
    const merge::TInputKindFlags &loaded = merge::mergeState().Run.Loaded;
    TMergedFileKindFlags flags;
    flags.Models = loaded.ModelsFileLoaded;
    flags.DataSources = loaded.DataSourcesFileLoaded;
    flags.Helps = loaded.HelpsFileLoaded;
    flags.Rights = loaded.RightsFileLoaded;
    flags.Menus = loaded.MenusFileLoaded;
    flags.Components = loaded.ComponentsFileLoaded;
    flags.ProgramsList = loaded.ProgramsListFileLoaded;
    flags.ProjectProperties = loaded.ProjectPropertiesFileLoaded;
    flags.ProgramFile = loaded.ProgramFileLoaded;
    return MergedFileKindOf(flags);
}

merge::FirstTaskNodeFn FirstTaskNodeOfKeptInputs()
{
    return [](records::TMrgSide aSide) {
        model::SourceSide side;
        switch (aSide) {
        case records::msLeft:
            side = model::SourceSide::Source;
            break;
        case records::msRight:
            side = model::SourceSide::Target;
            break;
        case records::msBase:
            side = model::SourceSide::Ancestor;
            break;
        default:
            return pugi::xml_node();
        }
        const auto &kept = model::projectStore().keptDocuments[std::size_t(side)].document;
        return kept ? GetFirstProgramTaskNode(kept->document_element()) : pugi::xml_node();
    };
}

std::function<bool()> BindMergedOutputWriter(TMergedWriteRequest aRequest,
                                             const TProgramFileServices *aProgramFile)
{
    if (aRequest.Kind == TMergedFileKind::None)
        aRequest.Kind = MergedFileKindOfRun();
    if (aRequest.Kind == TMergedFileKind::ProgramFile)
        SetProgramFileWriter(aRequest, aProgramFile ? *aProgramFile : TProgramFileServices {});
    return [request = std::move(aRequest)] { return SaveMergedXMLToFile(request); };
}

} // namespace output
