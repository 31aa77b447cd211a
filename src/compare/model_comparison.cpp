#include "compare/model_comparison.h"

#include "compare/help_menu_comparison.h"
#include "compare/item_equality.h"
#include "foundation/control_type_names.h"
#include "foundation/translation.h"
#include "model/interned_texts.h"
#include "model/project_store.h"
#include "text/model_types.h"
#include "text/property_captions.h"
#include "text/side_addressing.h"
#include "text/value_texts.h"

#include <utility>

namespace compare {

namespace {

// The class and attribute texts that the model list shows.
QString classText(const TModel &aModel)
{
    return foundation::TranslatePhrase(foundation::TranslateMagicName(aModel.MClass, 1));
}

QString attributeText(const model::SideRef &aSide, const TModel &aModel)
{
    if (aModel.Attribute == QLatin1String("FIELD_BLOB"))
        return foundation::TranslatePhrase(
            text::GetModelTypeText(aSide, aModel.ID, aModel.Attribute));
    return foundation::TranslatePhrase(foundation::TranslateMagicName(aModel.MClass, 2));
}

// What the comparison of two models' properties reads of a row, without the rest of a
// TCompareProperty: most of a model's comparison was making and freeing those large rows.
struct ModelPropertyValue
{
    QString PropName;
    QString PropValue;
    QString PropValueForCompare;
    bool ComparePropValueForCompare = false;
    int SourceTable = 0;
    int SourceTable_MagicComponent = 0;
};

template<class Row> Row propertyRow(const QString &aName, const QString &aValue)
{
    Row row;
    row.PropName = aName;
    row.PropValue = aValue;
    return row;
}

// A property whose value is the index of a program or a help is compared by that item's ISN.
template<class Row> void setValueForCompare(const model::SideRef &aSide, Row &aRow)
{
    if (aRow.PropName == QLatin1String("SelectProgram")) {
        const int index = text::TextToIntOrZero(aRow.PropValue);
        aRow.PropValueForCompare = QString::number(text::GetProgramV10ID(aSide, index));
        aRow.ComparePropValueForCompare = true;
    } else if (aRow.PropName == QLatin1String("HelpScreen")
               || aRow.PropName == QLatin1String("Tooltip")
               || aRow.PropName == QLatin1String("HelpPrompt")) {
        const int index = text::TextToIntOrZero(aRow.PropValue);
        aRow.PropValueForCompare = QString::number(text::GetHelpV10ID(aSide, index));
        aRow.ComparePropValueForCompare = true;
    }
}

void setDisplayTexts(std::vector<TCompareProperty> &aRows)
{
    for (TCompareProperty &row : aRows) {
        if (!row.PropName.isEmpty()) {
            const QString shown = text::TranslateMagicConstant(row.PropName);
            row.PropName_toShow = shown.isEmpty() ? row.PropName : shown;
        }
        if (!row.PropValue.isEmpty()) {
            const QString shown = text::TranslateMagicConstant(row.PropValue);
            row.PropValue_toShow = shown.isEmpty() ? row.PropValue : shown;
        }
    }
}

} // namespace

std::vector<TCompareModel> FillModels(const model::SideRef &aSide)
{
    std::vector<TCompareModel> lines;
    if (const model::TComp_Data *data = aSide.data) {
        // A line per model, made at its size: grown by doubling, the lists of both sides held
        // nearly twice their lines through the comparison.
        if (data->Models.size() > 1)
            lines.reserve(data->Models.size() - 1);
        for (std::size_t i = 1; i < data->Models.size(); ++i) {
            const TModel &m = data->Models[i];
            TCompareModel line;
            line.Level = 0;
            line.ID = m.ID;
            line.Name = m.Desc;
            line.MClass = classText(m);
            line.Attribute = attributeText(aSide, m);
            line.Picture = text::GetModelPropertyValue(aSide, m.ID, QStringLiteral("Picture"));
            if (line.Picture.isEmpty())
                line.Picture = text::GetModelDefaultPicture(aSide, m.ID);
            line.FolderISN = text::TextToIntOrZero(m.Folder);
            line.Folder = m.Folder;
            line.Public_Name = m.Pub_name;
            line.Comment = model::GetCommentText(aSide, m.Comment);
            line.FlowISN = m.v10_ID;
            line.IndexToData = static_cast<int>(i);
            line.XMLNode = m.XMLNode;
            line.ObjectP = &m;
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

namespace {

// The property rows of a model without their display texts: what a comparison reads of them
// (names, values and the values compared in their stead), not what a pane shows.
template<class Row> std::vector<Row> modelPropertyValues(const model::SideRef &aSide, int aModelID)
{
    std::vector<Row> rows;
    const model::TComp_Data *data = aSide.data;
    if (data != nullptr && aModelID > 0) {
        // The model's own row holds it, as the reader numbers models by their rows; the rows
        // are searched for the id only where that row holds another.
        const TModel *model = nullptr;
        if (static_cast<std::size_t>(aModelID) < data->Models.size()
            && data->Models[static_cast<std::size_t>(aModelID)].ID == aModelID) {
            model = &data->Models[static_cast<std::size_t>(aModelID)];
        } else {
            for (const TModel &m : data->Models) {
                if (m.ID == aModelID) {
                    model = &m;
                    break;
                }
            }
        }
        if (model != nullptr) {
            const TModel &m = *model;
            rows.push_back(propertyRow<Row>(QStringLiteral("Class"), classText(m)));
            rows.push_back(propertyRow<Row>(QStringLiteral("Attribute"), attributeText(aSide, m)));
            if (!m.Folder.trimmed().isEmpty())
                rows.push_back(propertyRow<Row>(QStringLiteral("Folder"), m.Folder));
            if (!m.Pub_name.trimmed().isEmpty())
                rows.push_back(propertyRow<Row>(QStringLiteral("Public name"), m.Pub_name));
        }
        // The model's own property rows where the side's model index has them, instead of every
        // model's rows for each model.
        const auto [first, stop] = text::ModelPropertyRows(aSide, aModelID);
        for (std::size_t i = first; i < stop; ++i) {
            const TModel_Property &p = data->Model_Properties[i];
            if (p.Model_ID != aModelID || p.Value.text().trimmed().isEmpty())
                continue;
            Row row = propertyRow<Row>(p.Name, p.Value);
            row.SourceTable = p.SourceTable;
            row.SourceTable_MagicComponent = p.SourceTable_MagicComponent;
            setValueForCompare(aSide, row);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

} // namespace

std::vector<TCompareProperty> FillModelProperties(const model::SideRef &aSide, int aModelID)
{
    std::vector<TCompareProperty> rows = modelPropertyValues<TCompareProperty>(aSide, aModelID);
    setDisplayTexts(rows);
    return rows;
}

ComparedRows<TCompareModel> CompareModels(std::vector<TCompareModel> aLeft,
                                          std::vector<TCompareModel> aRight,
                                          const foundation::CompareOptions &aOptions,
                                          ComparedSides aSides)
{
    KeyedComparison<TCompareModel> how;
    const bool byIsn = aOptions.cbCompareWithISN;
    how.key = [byIsn](const TCompareModel &m) { return byIsn ? IsnKey(m.FlowISN) : m.Name; };
    how.itemsEqual = [&aOptions, aSides](const TCompareModel &l, const TCompareModel &r) {
        return AreSectionItemsEqual(aOptions, aSides, otNone, otNone, kModelsSection,
                                    kModelsSection, kNoLogicLineColumns, kNoLogicLineColumns,
                                    l.IndexToData, r.IndexToData, 0, 0);
    };
    // Only whether the properties differ is asked, and their comparison reads no display text:
    // the translation of every name and value was most of a model's comparison.
    how.nestedDiffer = [&aOptions, aSides](TCompareModel &l, TCompareModel &r) {
        return ModelPropertiesDiffer(modelPropertyValues<ModelPropertyValue>(aSides.left, l.ID),
                                     modelPropertyValues<ModelPropertyValue>(aSides.right, r.ID),
                                     aOptions);
    };
    how.blankRowsTakeMark = true;
    return CompareKeyedRows(std::move(aLeft), std::move(aRight), how, aOptions, false);
}

} // namespace compare
