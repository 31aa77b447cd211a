// Handles to elements of a parsed source that outlive edits of the document.
//
// Merge lines keep the element they were read from while the merged-source writer deletes and
// replaces elements of the same document. A plain pugi node would then point at freed memory.
// Elements are therefore never freed while the document lives: RemoveXmlNode moves them under
// one hidden element of the document (the removed-nodes holder, never written out), and a
// handle tells whether its element still belongs to the document's tree. Using a handle after
// its element was removed gives a null node, which every pugi operation treats as "nothing".
#pragma once

#include <pugixml.hpp>

#include <cstring>

namespace records {

// Name of the document-level element that holds removed elements. No XML element can carry
// this name, so it never collides with a source's own elements.
inline constexpr const char *RemovedNodesHolderName = "#removed";

// True for the hidden holder of removed elements.
inline bool IsRemovedNodesHolder(const pugi::xml_node &aNode)
{
    return aNode.type() == pugi::node_element && aNode.parent().type() == pugi::node_document
        && std::strcmp(aNode.name(), RemovedNodesHolderName) == 0;
}

// True when the node lies under the holder of removed elements (it was removed, or it is a
// descendant of a removed element). A null node is not removed.
inline bool IsXmlNodeRemoved(const pugi::xml_node &aNode)
{
    for (pugi::xml_node n = aNode; n; n = n.parent()) {
        if (IsRemovedNodesHolder(n))
            return true;
    }
    return false;
}

// Takes the node out of its parent without freeing it: handles to it (and to its descendants)
// then see it as removed. A null node, the document itself and a node already removed are
// left alone, and so are the document's top-level nodes (its declaration and root element),
// which the holder must never precede. Returns whether the node was removed by this call.
inline bool RemoveXmlNode(const pugi::xml_node &aNode)
{
    if (!aNode || !aNode.parent() || aNode.parent().type() == pugi::node_document
        || IsXmlNodeRemoved(aNode))
        return false;
    pugi::xml_node document = aNode.root();
    pugi::xml_node holder;
    for (pugi::xml_node child = document.last_child(); child; child = child.previous_sibling()) {
        if (IsRemovedNodesHolder(child)) {
            holder = child;
            break;
        }
    }
    if (!holder)
        holder = document.append_child(RemovedNodesHolderName);
    return bool(holder.append_move(aNode));
}

// A node handle that detects removal. Copies are cheap (one pointer).
class XmlNodeRef
{
public:
    XmlNodeRef() = default;
    XmlNodeRef(const pugi::xml_node &aNode)
        : m_node(aNode)
    { }

    // The node, or a null node when it was removed from its document.
    pugi::xml_node node() const { return IsXmlNodeRemoved(m_node) ? pugi::xml_node() : m_node; }
    // The node as it was stored, removed or not; for comparisons of identity only.
    const pugi::xml_node &stored() const { return m_node; }
    bool isRemoved() const { return IsXmlNodeRemoved(m_node); }
    // True when the handle holds a node that is still part of its document.
    explicit operator bool() const { return m_node && !isRemoved(); }
    bool operator==(const XmlNodeRef &aOther) const { return m_node == aOther.m_node; }

private:
    pugi::xml_node m_node;
};

} // namespace records
