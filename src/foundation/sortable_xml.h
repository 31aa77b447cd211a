// Reorders the child nodes of an XML node by sequence numbers given to some of them: children
// with a sequence come first in ascending order, the others after them.
#pragma once

#include <QList>
#include <QString>

#include <pugixml.hpp>

namespace foundation {

struct TSortableItem
{
    int fSortSequence = 0;
    pugi::xml_node XMLNode;
};

class TSortableXML
{
public:
    // Takes every child node of the parent (of any kind), in document order, with sequence 0.
    void AssignData(pugi::xml_node aParentXMLNode);
    // The first child whose attribute aAttrName is aValue in decimal gets the sequence aSeq.
    void SetSequenceByAttribute(const QString &aAttrName, int aValue, int aSeq);
    // Moves the children, in sequence order, to the end of the parent. Children of equal
    // sequence keep their document order.
    void ReorderAndReplaceOriginal();

    const QList<TSortableItem> &items() const { return fData; }

private:
    QList<TSortableItem> fData;
    pugi::xml_node fParentNode;
};

} // namespace foundation
