#include "output/merge_run_writer.h"

#include "model/project_store.h"
#include "output/xml_access.h"

namespace output {

TMergedFileKind MergedFileKindOfRun(const merge::TInputKindFlags &loaded)
{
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

TMergedWriteRequest CompleteRunWriteRequest(TMergedWriteRequest aRequest,
                                            const merge::TInputKindFlags &aLoaded,
                                            const TProgramFileServices *aProgramFile)
{
    if (aRequest.Kind == TMergedFileKind::None)
        aRequest.Kind = MergedFileKindOfRun(aLoaded);
    if (aRequest.Kind == TMergedFileKind::ProgramFile)
        SetProgramFileWriter(aRequest, aProgramFile ? *aProgramFile : TProgramFileServices {});
    return aRequest;
}

} // namespace output
