#include "foundation/interned_names.h"

#include "foundation/vocabulary_state.h"

namespace foundation {

namespace {

// The lists are short (the names a form or control can carry), so a scan per name is cheap and
// keeps the first-match rule plain.
template<typename Row, typename IdField, typename NameField>
qint32 internName(QList<Row> &aList, IdField aId, NameField aName, const QString &aText)
{
    for (const Row &row : aList) {
        if (row.*aName == aText)
            return row.*aId;
    }
    Row row;
    row.*aId = qint32(aList.size() + 1);
    row.*aName = aText;
    aList.append(row);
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
    return internName(Vocabulary().DisplayItemPropertyList, &TDisplayItemPropertyList::PropertyID,
                      &TDisplayItemPropertyList::PropertyName, aName);
}

QString GetDisplayItemPropertyName(qint32 aID)
{
    return nameOfId(Vocabulary().DisplayItemPropertyList, &TDisplayItemPropertyList::PropertyID,
                    &TDisplayItemPropertyList::PropertyName, aID);
}

qint32 GetDisplayItemModelID(const QString &aName)
{
    return internName(Vocabulary().DisplayItemModelNameList,
                      &TDisplayItemModelNameList::ModelNameID,
                      &TDisplayItemModelNameList::ModelName, aName);
}

QString GetDisplayItemModelName(qint32 aID)
{
    return nameOfId(Vocabulary().DisplayItemModelNameList, &TDisplayItemModelNameList::ModelNameID,
                    &TDisplayItemModelNameList::ModelName, aID);
}

void ClearVocabularyForNewImport()
{
    VocabularyState &v = Vocabulary();
    v.DisplayItemPropertyList.clear();
    v.DisplayItemModelNameList.clear();
    v.DefaultPropertiesReady = false;
    v.ProperNames.clear();
}

} // namespace foundation
