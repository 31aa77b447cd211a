#include "foundation/interned_names.h"

#include "foundation/vocabulary_state.h"

namespace foundation {

namespace {

// The first row with the name wins, as a scan from the top would find it. The index answers
// for names met before; a hit is checked against its row, and a name the index does not hold
// is looked for by the scan, so a list changed behind the index is still read right.
template<typename Row, typename IdField, typename NameField>
qint32 internName(QList<Row> &aList, InternIndex &aIndex, IdField aId, NameField aName,
                  const QString &aText)
{
    if (aIndex.rows != aList.size()) {
        aIndex.ids.clear();
        for (const Row &row : aList) {
            if (!aIndex.ids.contains(row.*aName))
                aIndex.ids.insert(row.*aName, row.*aId);
        }
        aIndex.rows = aList.size();
    }
    const auto hit = aIndex.ids.constFind(aText);
    if (hit != aIndex.ids.cend()) {
        const qint32 id = hit.value();
        if (id >= 1 && id <= aList.size() && aList.at(id - 1).*aId == id
            && aList.at(id - 1).*aName == aText)
            return id;
    }
    for (const Row &row : aList) {
        if (row.*aName == aText) {
            aIndex.ids.insert(aText, row.*aId);
            return row.*aId;
        }
    }
    Row row;
    row.*aId = qint32(aList.size() + 1);
    row.*aName = aText;
    aList.append(row);
    aIndex.ids.insert(aText, row.*aId);
    aIndex.rows = aList.size();
    return row.*aId;
}

template<typename Row, typename IdField, typename NameField>
QString nameOfId(const QList<Row> &aList, IdField aId, NameField aName, qint32 aID)
{
    for (const Row &row : aList) {
        if (row.*aId == aID)
            return row.*aName;
    }
    return QString();
}

} // namespace

qint32 GetDisplayItemPropertyID(const QString &aName)
{
    VocabularyState &v = Vocabulary();
    return internName(v.DisplayItemPropertyList, v.DisplayItemPropertyIndex,
                      &TDisplayItemPropertyList::PropertyID,
                      &TDisplayItemPropertyList::PropertyName, aName);
}

QString GetDisplayItemPropertyName(qint32 aID)
{
    return nameOfId(Vocabulary().DisplayItemPropertyList, &TDisplayItemPropertyList::PropertyID,
                    &TDisplayItemPropertyList::PropertyName, aID);
}

qint32 GetDisplayItemModelID(const QString &aName)
{
    VocabularyState &v = Vocabulary();
    return internName(v.DisplayItemModelNameList, v.DisplayItemModelNameIndex,
                      &TDisplayItemModelNameList::ModelNameID,
                      &TDisplayItemModelNameList::ModelName, aName);
}

QString GetDisplayItemModelName(qint32 aID)
{
    return nameOfId(Vocabulary().DisplayItemModelNameList, &TDisplayItemModelNameList::ModelNameID,
                    &TDisplayItemModelNameList::ModelName, aID);
}

} // namespace foundation
