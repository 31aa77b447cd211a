/*
 * Holds the children of one XML node in a list beside a number for each, sorts that list and then
 * moves the nodes themselves. AssignData comes first, the numbering next and the reordering last,
 * since the tree stays untouched until then.
 */
#include "foundation/sortable_xml.h"

#include <algorithm>

namespace foundation {

namespace {

// Sequence 0 means "no place given" and sorts after every given place.
bool sequenceBefore(const TSortableItem &a, const TSortableItem &b)
{
    // Two items without a place must compare as equal here, or the tests for 0 below would break
    // the strict ordering that the sort needs. Sequences 0, 2, 0, 1 end as 1, 2, 0, 0.
    if (a.fSortSequence == b.fSortSequence)
        return false;
    if (a.fSortSequence == 0)
        return false;
    if (b.fSortSequence == 0)
        return true;
    return a.fSortSequence < b.fSortSequence;
}

} // namespace

void TSortableXML::AssignData(pugi::xml_node aParentXMLNode)
{
    fParentNode = aParentXMLNode;
    fData.clear();
    for (pugi::xml_node child = aParentXMLNode.first_child(); child; child = child.next_sibling())
        fData.append({ 0, child });
}

void TSortableXML::SetSequenceByAttribute(const QString &aAttrName, int aValue, int aSeq)
{
    const QByteArray name = aAttrName.toUtf8();
    const QByteArray value = QByteArray::number(aValue);
    for (TSortableItem &item : fData) {
        const pugi::xml_attribute attr = item.XMLNode.attribute(name.constData());
        // The comparison is of text, so a stored "07" does not match 7.
        if (attr && value == attr.value()) {
            item.fSortSequence = aSeq;
            return;
        }
    }
}

void TSortableXML::ReorderAndReplaceOriginal()
{
    std::stable_sort(fData.begin(), fData.end(), sequenceBefore);
    if (!fParentNode)
        return;
    // Each move puts the node last, so moving all of them in list order leaves the parent in that
    // order.
    for (const TSortableItem &item : std::as_const(fData))
        fParentNode.append_move(item.XMLNode);
}

} // namespace foundation
