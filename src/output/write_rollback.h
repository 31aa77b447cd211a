// What a write of the merged source changes outside of itself, and putting it back.
//
// The writer edits the ancestor's kept document into the output and stamps counters into the
// branches' documents; it points ancestor lines at the elements it puts in. A write the last
// check refuses leaves the merge screens open, and a later "Merge" must start from the merge as
// the user left it, not from the refused output. The elements themselves must stay the same
// ones: every merge line and every recorded take holds handles to them.
#pragma once

#include "merge/merge_store.h"

#include <pugixml.hpp>

#include <memory>
#include <vector>

namespace output {

class WriteRollback
{
public:
    // Takes what the write may change: the documents' trees (node by node) and the element of
    // every merge line of aState.
    WriteRollback(const std::vector<std::shared_ptr<pugi::xml_document>> &aDocuments,
                  merge::MergeState &aState);
    WriteRollback(const WriteRollback &) = delete;
    WriteRollback &operator=(const WriteRollback &) = delete;
    ~WriteRollback();

    // Puts every document back as it was taken, with the same elements (what the write added
    // goes to the removed elements, where handles see it as removed), and every merge line's
    // element back.
    void restore();

private:
    struct DocumentCopy;
    struct LineNodes
    {
        records::MrgLines lines;
        std::vector<pugi::xml_node> nodes;
    };
    std::vector<std::unique_ptr<DocumentCopy>> m_documents;
    std::vector<LineNodes> m_lines;
};

} // namespace output
