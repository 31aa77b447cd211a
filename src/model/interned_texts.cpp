/*
 * Turns texts met during reading into numbers, and numbers back into texts for a loaded side. The
 * storing functions work on the lists of the loading workspace's current data, while the reading
 * ones take a side, which their slot overloads obtain through SideInSlot. Numbers come from a
 * list's size or a position in it, so entries must not be removed or reordered while numbers are
 * in use.
 */
#include "model/interned_texts.h"

#include "model/sides.h"

#include "model/loading/workspace.h"
#include "model/store.h"

namespace model {

int GetVirtualAttributeID(const QString &attributeName)
{
    std::vector<TVirtualAttributesList> &list
        = loadingWorkspace().current.gVirtualAttributesList.rows();
    for (const TVirtualAttributesList &entry : list) {
        if (entry.AttributeName == attributeName)
            return entry.AttributeID;
    }
    // With three names stored the next one gets id 4. The size is read before the append.
    list.push_back({ int(list.size()) + 1, attributeName });
    return list.back().AttributeID;
}

int GetVirtualFieldTypeID(const QString &fieldTypeName)
{
    std::vector<TVirtualFieldTypeList> &list
        = loadingWorkspace().current.gVirtualFieldTypeList.rows();
    for (const TVirtualFieldTypeList &entry : list) {
        if (entry.FieldTypeName == fieldTypeName)
            return entry.FieldTypeID;
    }
    list.push_back({ int(list.size()) + 1, fieldTypeName });
    return list.back().FieldTypeID;
}

int AddCommentRecord(const QString &comment)
{
    if (comment.isEmpty())
        return 0;
    std::vector<TCommentRecord> &list = loadingWorkspace().current.gCommentsList.rows();
    // The blank entry is added only with the first real comment, so a side without comments keeps
    // an empty list.
    if (list.empty())
        list.push_back({});
    list.push_back({ comment });
    return int(list.size()) - 1;
}

int GetBreakLevelID(const QString &breakLevel)
{
    std::vector<QString> &list = loadingWorkspace().current.gBreakLevelList.rows();
    // The position is the number here, and an empty text is stored like any other, so 0 is a real
    // level and not a sign for none.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == breakLevel)
            return int(i);
    }
    list.push_back(breakLevel);
    return int(list.size()) - 1;
}

QString GetVirtualAttributeName(int slot, int attributeID)
{
    return GetVirtualAttributeName(SideInSlot(slot), attributeID);
}

QString GetVirtualAttributeName(SideRef aSide, int attributeID)
{
    const TComp_Data *side = aSide.data;
    if (side == nullptr)
        return {};
    for (const TVirtualAttributesList &entry : side->gVirtualAttributesList) {
        if (entry.AttributeID == attributeID)
            return entry.AttributeName;
    }
    return {};
}

QString GetCommentText(int slot, int commentNumber)
{
    return GetCommentText(SideInSlot(slot), commentNumber);
}

QString GetCommentText(SideRef aSide, int commentNumber)
{
    const TComp_Data *side = aSide.data;
    // Number 0 fails the size test on an empty list and otherwise reads the blank entry; both give
    // an empty text.
    if (side == nullptr || commentNumber < 0
        || std::size_t(commentNumber) >= side->gCommentsList.size())
        return {};
    return side->gCommentsList[std::size_t(commentNumber)].Comment;
}

} // namespace model
