#include "output/write_rollback.h"

#include "records/xml_node_ref.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

namespace output {

// A document's own copy, and each node of the document beside its copy, in document order
// (the document node first): the copy holds what each node was.
struct WriteRollback::DocumentCopy
{
    std::shared_ptr<pugi::xml_document> document;
    pugi::xml_document copy;
    std::vector<std::pair<pugi::xml_node, pugi::xml_node>> nodes;
};

namespace {

// Pairs each node under aKept with its copy under aCopy, which has the same tree.
void pairNodes(pugi::xml_node aKept, pugi::xml_node aCopy,
               std::vector<std::pair<pugi::xml_node, pugi::xml_node>> &aPairs)
{
    aPairs.emplace_back(aKept, aCopy);
    for (pugi::xml_node k = aKept.first_child(), c = aCopy.first_child(); k && c;
         k = k.next_sibling(), c = c.next_sibling())
        pairNodes(k, c, aPairs);
}

pugi::xml_node removedNodesHolder(pugi::xml_document &aDocument)
{
    for (pugi::xml_node child = aDocument.last_child(); child; child = child.previous_sibling())
        if (records::IsRemovedNodesHolder(child))
            return child;
    return aDocument.append_child(records::RemovedNodesHolderName);
}

bool topLevel(const pugi::xml_node &aNode)
{
    return aNode.type() == pugi::node_document || aNode.parent().type() == pugi::node_document;
}

void restoreAttributes(pugi::xml_node aKept, const pugi::xml_node aWas)
{
    // The same names in the same order: only values changed, and they are set in place.
    bool sameNames = true;
    pugi::xml_attribute k = aKept.first_attribute();
    pugi::xml_attribute w = aWas.first_attribute();
    for (; k && w; k = k.next_attribute(), w = w.next_attribute())
        if (std::strcmp(k.name(), w.name()) != 0) {
            sameNames = false;
            break;
        }
    if (sameNames && !k && !w) {
        for (k = aKept.first_attribute(), w = aWas.first_attribute(); k;
             k = k.next_attribute(), w = w.next_attribute())
            if (std::strcmp(k.value(), w.value()) != 0)
                k.set_value(w.value());
        return;
    }
    aKept.remove_attributes();
    for (w = aWas.first_attribute(); w; w = w.next_attribute())
        aKept.append_attribute(w.name()).set_value(w.value());
}

void restoreDocument(pugi::xml_document &aDocument,
                     const std::vector<std::pair<pugi::xml_node, pugi::xml_node>> &aNodes)
{
    pugi::xml_node holder = removedNodesHolder(aDocument);
    // Every node below the top level is taken out first, so that none is ever moved under
    // one of its own descendants when the tree is built again.
    for (const auto &[kept, was] : aNodes)
        if (!topLevel(kept))
            holder.append_move(kept);
    for (const auto &[kept, was] : aNodes) {
        pugi::xml_node node = kept;
        if (node.type() != pugi::node_document) {
            if (std::strcmp(node.name(), was.name()) != 0)
                node.set_name(was.name());
            if (std::strcmp(node.value(), was.value()) != 0)
                node.set_value(was.value());
            restoreAttributes(node, was);
        }
        if (node.type() != pugi::node_element || records::IsRemovedNodesHolder(node))
            continue;
        // What is still under the element was put there by the write.
        while (pugi::xml_node added = node.first_child())
            holder.append_move(added);
    }
    // Each original child is appended to its original parent, found through the copy; the
    // pairs are in document order, so a parent is in place before its children, and siblings
    // come in their order.
    std::vector<std::pair<const void *, pugi::xml_node>> keptOf;
    keptOf.reserve(aNodes.size());
    for (const auto &[kept, was] : aNodes)
        keptOf.emplace_back(was.internal_object(), kept);
    std::sort(keptOf.begin(), keptOf.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    const auto keptFor = [&](const pugi::xml_node &aWas) {
        const auto it = std::lower_bound(keptOf.begin(), keptOf.end(),
                                         static_cast<const void *>(aWas.internal_object()),
                                         [](const auto &a, const void *b) { return a.first < b; });
        return it != keptOf.end() && it->first == aWas.internal_object() ? it->second
                                                                         : pugi::xml_node();
    };
    for (const auto &[kept, was] : aNodes) {
        if (topLevel(kept))
            continue;
        pugi::xml_node parent = keptFor(was.parent());
        if (parent)
            parent.append_move(kept);
    }
}

void collectLines(const records::MrgLines &aLines, std::set<const void *> &aSeen,
                  std::vector<records::MrgLines> &aOut)
{
    if (aLines.empty() || !aSeen.insert(&aLines.rows()).second)
        return;
    aOut.push_back(aLines.share());
}

void collectSection(const records::TSectionData &aSection, std::set<const void *> &aSeen,
                    std::vector<records::MrgLines> &aOut)
{
    for (const records::MrgLines *lines :
         { &aSection.DataLeft, &aSection.DataRight, &aSection.DataBase, &aSection.DataResult })
        collectLines(*lines, aSeen, aOut);
    for (const records::TMrgArgumentLine &argument : aSection.Arguments)
        for (const records::MrgLines *lines :
             { &argument.DataLeft, &argument.DataRight, &argument.DataBase, &argument.DataResult })
            collectLines(*lines, aSeen, aOut);
    for (const records::TMrgMenuEntryProperty &property : aSection.MenuEntryProperties)
        for (const records::MrgLines *lines :
             { &property.DataLeft, &property.DataRight, &property.DataBase, &property.DataResult })
            collectLines(*lines, aSeen, aOut);
}

// Every line array of the merge, each once however many holders share it.
std::vector<records::MrgLines> everyLineArray(const merge::MergeState &aState)
{
    std::set<const void *> seen;
    std::vector<records::MrgLines> out;
    for (const records::TMrgFullData &entry : aState.MergeStore) {
        for (const records::TSectionData &section : entry.Sections)
            collectSection(section, seen, out);
        for (const std::vector<records::TSectionArr> *lists :
             { &entry.DS, &entry.Form, &entry.Menus, &entry.Comps })
            for (const records::TSectionArr &list : *lists)
                for (const records::TSectionData &section : list.Sections)
                    collectSection(section, seen, out);
    }
    for (const merge::SectionArrays &set : aState.WorkingSets)
        for (const records::MrgLines *lines : { &set.Left, &set.Right, &set.Base, &set.Result })
            collectLines(*lines, seen, out);
    collectLines(aState.TaskList, seen, out);
    return out;
}

} // namespace

WriteRollback::WriteRollback(const std::vector<std::shared_ptr<pugi::xml_document>> &aDocuments,
                             merge::MergeState &aState)
{
    for (const std::shared_ptr<pugi::xml_document> &document : aDocuments) {
        if (!document)
            continue;
        bool known = false;
        for (const auto &taken : m_documents)
            known = known || taken->document == document;
        if (known)
            continue;
        auto taken = std::make_unique<DocumentCopy>();
        taken->document = document;
        taken->copy.reset(*document);
        pairNodes(*document, taken->copy, taken->nodes);
        m_documents.push_back(std::move(taken));
    }
    for (records::MrgLines &lines : everyLineArray(aState)) {
        LineNodes held { lines, {} };
        held.nodes.reserve(lines.size());
        for (const records::TMrgCommon &line : lines)
            held.nodes.push_back(line.XMLNode);
        m_lines.push_back(std::move(held));
    }
}

WriteRollback::~WriteRollback() = default;

void WriteRollback::restore()
{
    for (const auto &taken : m_documents)
        restoreDocument(*taken->document, taken->nodes);
    for (LineNodes &held : m_lines) {
        std::vector<records::TMrgCommon> &rows = held.lines.rows();
        for (std::size_t i = 0; i < rows.size() && i < held.nodes.size(); ++i)
            rows[i].XMLNode = held.nodes[i];
    }
}

} // namespace output
