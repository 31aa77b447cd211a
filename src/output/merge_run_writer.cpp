/*
 * Gives the merge engine a function that maps a merge side to its kept input and finds the first
 * program task there.
 */
#include "output/merge_run_writer.h"

#include "model/project_store.h"
#include "output/xml_access.h"

namespace output {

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
        // Looked up at each call, not when the function is made, so it follows what the store
        // keeps at that moment.
        const auto &kept = model::projectStore().keptDocuments[std::size_t(side)].document;
        return kept ? GetFirstProgramTaskNode(kept->document_element()) : pugi::xml_node();
    };
}

} // namespace output
