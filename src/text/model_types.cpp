#include "text/model_types.h"

#include "foundation/control_type_names.h"
#include "foundation/interned_names.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "model/interned_texts.h"
#include "model/model_reader.h"
#include "model/store.h"
#include "records/project_slots.h"
#include "text/side_addressing.h"

#include <functional>

namespace text {

using namespace model;

namespace {

const QString kFieldStyle = QStringLiteral("_FieldStyle");
const QString kPicture = QStringLiteral("Picture");
const QString kBlob = QStringLiteral("Blob");
const QString kUnknown = QStringLiteral("Unknown");

} // namespace

std::pair<std::size_t, std::size_t> ModelPropertyRows(int slot, int model)
{
    const TComp_Data *side = sideOf(slot);
    if (!side)
        return { 0, 0 };
    const std::size_t count = side->Model_Properties.size();
    const std::vector<records::TNewIndex_Model> &index = side->NewIndexes_Models.rows();
    if (index.size() != side->Models.size())
        return { 0, count };
    if (model < 0 || std::size_t(model) >= index.size())
        return { 0, 0 };
    const records::TNewIndex_Model &m = index[std::size_t(model)];
    if (m.Model_Properties_Start < 0 || m.Model_Properties_Stop < m.Model_Properties_Start)
        return { 0, 0 };
    return { std::min(count, std::size_t(m.Model_Properties_Start)),
             std::min(count, std::size_t(m.Model_Properties_Stop) + 1) };
}

namespace {

const TModel *modelRow(int slot, int model)
{
    const TComp_Data *side = sideOf(slot);
    return side && model > 0 ? rowAt(side->Models, model) : nullptr;
}

// The first of the model's property rows that aMatch accepts (aMatch holds only for rows of
// that model), searched within the model's own rows: a search of every model's rows for each
// model grew with the square of the models.
template<typename Match>
int findModelProperty(const TComp_Data &aSide, int aSlot, int aModel, Match aMatch)
{
    const auto [first, stop] = ModelPropertyRows(aSlot, aModel);
    for (std::size_t i = first; i < stop; ++i) {
        if (aMatch(aSide.Model_Properties[i]))
            return int(i);
    }
    return -1;
}

// The first row of the data source's columns with the id that aMatch accepts (aMatch holds
// only for rows of that table and id). The column's own rows, from the first to the last of its
// id, are searched when they lie within the data source's rows: no row outside them has the id.
// Searching all of a data source's rows for each of its columns grew with the square of them.
template<typename Match>
int columnRow(const TComp_Data &side, int slot, int table, int fieldID, Match aMatch)
{
    const IndexRange rows = GetTableFieldsIndexRange_Comps(slot, table);
    const IndexRange own = GetTableFieldRowsIndexRange_Comps(slot, table, fieldID);
    const bool within = own.Start <= own.Stop && own.Start >= rows.Start && own.Stop <= rows.Stop;
    return findInRange(side.Table_Fields, within ? own : rows, aMatch);
}

const TTable_Field *column(int slot, int table, int fieldID)
{
    const TComp_Data *side = sideOf(slot);
    if (!side)
        return nullptr;
    const int row = columnRow(*side, slot, table, fieldID, [&](const TTable_Field &f) {
        return f.Table_ID == table && f.Field_ID == fieldID;
    });
    return row < 0 ? nullptr : &side->Table_Fields[std::size_t(row)];
}

const TVirtual_Field *virtualField(int slot, int program, int task, int fieldID)
{
    const TComp_Data *side = sideOf(slot);
    if (!side)
        return nullptr;
    const int row = findInRange(side->Virtuals, GetVirtualsIndexRange_Comps(slot, program, task),
                                [&](const TVirtual_Field &v) { return v.Field_ID == fieldID; });
    return row < 0 ? nullptr : &side->Virtuals[std::size_t(row)];
}

bool isFieldStyle(const TTable_Field_Property &p, int table, int fieldID)
{
    return p.Table_ID == table && p.Field_ID == fieldID && p.Name == kFieldStyle;
}

QString typeText(const QString &attribute, const std::function<QString()> &blobType)
{
    if (attribute == QLatin1String("FIELD_BLOB"))
        return blobType();
    return foundation::TranslateMagicName(attribute, 0);
}

} // namespace

QString GetBlobTypeName(int code)
{
    switch (code) {
    case 2:
        return QStringLiteral("ActiveX");
    case 3:
        return QStringLiteral("Ole");
    case 4:
        return QStringLiteral("Vector");
    case 5:
        return QStringLiteral(".NET");
    case 6:
        return QStringLiteral("JAVA");
    case 7:
        return QStringLiteral("JSON");
    default:
        return kBlob;
    }
}

QString GetModelBlobTypeName(int slot, int model)
{
    const TComp_Data *side = sideOf(slot);
    if (!side)
        return kBlob;
    const int row = findModelProperty(*side, slot, model, [&](const TModel_Property &p) {
        return p.Model_ID == model && p.Name == kFieldStyle;
    });
    return row < 0 ? kBlob
                   : GetBlobTypeName(foundation::WholeNumberOrZero(
                       side->Model_Properties[std::size_t(row)].Value));
}

QString GetVirtualFieldBlobTypeName(int slot, int program, int task, int fieldID)
{
    const TComp_Data *side = sideOf(slot);
    if (!side)
        return kBlob;
    const int row = findFirst(side->Virtual_Props, [&](const TVirtual_Field_Property &p) {
        return p.Program_ID == program && p.Task_ID == task && p.Field_ID == fieldID
            && foundation::GetDisplayItemPropertyName(p.PropertyNameID) == kFieldStyle;
    });
    return row < 0 ? kBlob
                   : GetBlobTypeName(
                       foundation::WholeNumberOrZero(side->Virtual_Props[std::size_t(row)].Value));
}

QString GetTableFieldBlobTypeName(int slot, int table, int fieldID)
{
    const TComp_Data *side = sideOf(slot);
    if (!side)
        return kBlob;
    const int row = findInRange(
        side->Table_Fields_Props, GetTableFieldsPropsIndexRange_Comps(slot, table, fieldID),
        [&](const TTable_Field_Property &p) { return isFieldStyle(p, table, fieldID); });
    return row < 0 ? kBlob
                   : GetBlobTypeName(foundation::WholeNumberOrZero(
                       side->Table_Fields_Props[std::size_t(row)].Value));
}

QString GetLegacyTableFieldBlobTypeName(int table, int fieldID)
{
    const TComp_Data &current = *sideOf(-1);
    const int row = findFirst(current.Table_Fields_Props, [&](const TTable_Field_Property &p) {
        return isFieldStyle(p, table, fieldID);
    });
    return row < 0 ? kBlob
                   : GetBlobTypeName(foundation::WholeNumberOrZero(
                       current.Table_Fields_Props[std::size_t(row)].Value));
}

QString GetModelTypeText(int slot, int model, const QString &attribute)
{
    return typeText(attribute, [&] { return GetModelBlobTypeName(slot, model); });
}

QString GetVirtualFieldTypeText(int slot, int program, int task, const QString &attribute,
                                int fieldID)
{
    return typeText(attribute,
                    [&] { return GetVirtualFieldBlobTypeName(slot, program, task, fieldID); });
}

QString GetTableFieldTypeText(int slot, int table, int fieldID, const QString &attribute)
{
    return typeText(attribute, [&] { return GetTableFieldBlobTypeName(slot, table, fieldID); });
}

QString GetLegacyTableFieldTypeText(int table, int fieldID, const QString &attribute)
{
    return typeText(attribute, [&] { return GetLegacyTableFieldBlobTypeName(table, fieldID); });
}

QString DecodeAttributeCode(const QString &code)
{
    static const std::pair<const char *, const char *> words[] = {
        { "85", "Unicode" }, { "65", "Alpha" }, { "78", "Numeric" }, { "66", "Boolean" },
        { "68", "Date" },    { "84", "Time" },  { "79", "Blob" },    { "76", "OLE" },
    };
    for (const auto &[c, word] : words) {
        if (code == QLatin1String(c))
            return foundation::TranslatePhrase(QString::fromLatin1(word));
    }
    return foundation::TranslatePhrase(QString());
}

QString DecodeAttributeLetter(const QString &letter)
{
    static const std::pair<const char *, const char *> words[] = {
        { "A", "Alpha" }, { "U", "Unicode" }, { "N", "Numeric" }, { "B", "Logical" },
        { "D", "Date" },  { "T", "Time" },    { "O", "Blob" },    { "V", "Vector" },
        { "E", ".NET" },  { "J", "JAVA" },    { "M", "JSON" },
    };
    for (const auto &[c, word] : words) {
        if (letter == QLatin1String(c))
            return foundation::TranslatePhrase(QString::fromLatin1(word));
    }
    return foundation::TranslatePhrase(QString());
}

QString GetModelDefaultPicture(int slot, int model)
{
    const TModel *m = modelRow(slot, model);
    return m ? GetDefaultPictureByAttribute(m->Attribute) : QString();
}

QString GetModelPropertyValue(int slot, int model, const QString &name)
{
    const TComp_Data *side = sideOf(slot);
    QString value;
    if (side) {
        const int row = findModelProperty(*side, slot, model, [&](const TModel_Property &p) {
            return p.Model_ID == model && p.Name == name;
        });
        if (row >= 0)
            value = side->Model_Properties[std::size_t(row)].Value;
    }
    if (value.isEmpty() && name == kPicture)
        value = GetModelDefaultPicture(slot, model);
    return value;
}

QString GetTableFieldPropertyValue(int slot, int table, int fieldID, const QString &name)
{
    const TComp_Data *side = sideOf(slot);
    if (!side)
        return {};
    const TTable_Field *f = column(slot, table, fieldID);
    QString value;
    if (name != kPicture) {
        const int row = findInRange(
            side->Table_Fields_Props, GetTableFieldsPropsIndexRange_Comps(slot, table, fieldID),
            [&](const TTable_Field_Property &p) {
                return p.Table_ID == table && p.Field_ID == fieldID && p.Name == name;
            });
        if (row >= 0)
            value = side->Table_Fields_Props[std::size_t(row)].Value;
    } else if (f) {
        value = f->Picture;
    }
    // A component's model lives in the component project: nothing of it is inherited here.
    if (f && f->Model > 0 && f->Magic_Component_ID > 0)
        return value;
    // A column names its model by the model's id attribute, which is not the model's place in
    // the list once a model was deleted: look the model up by that id.
    int model = 0;
    if (value.isEmpty() && GetTableFieldModelID(slot, table, fieldID, model))
        value = GetModelPropertyValue(slot, GetModelIDFromV10ID(slot, model), name);
    if (value.isEmpty() && name == kPicture)
        value = GetDefaultPictureByAttribute(GetTableFieldAttribute(slot, table, fieldID));
    return value;
}

QString GetVirtualFieldPropertyValue(int slot, int program, int task, const QString &name,
                                     int fieldID)
{
    const TComp_Data *side = sideOf(slot);
    if (!side)
        return {};
    QString value;
    if (name != kPicture) {
        findInRange(side->Virtual_Props, GetVirtualPropsIndexRange_Comps(slot, program, task),
                    [&](const TVirtual_Field_Property &p) {
                        if (p.Field_ID == fieldID
                            && foundation::GetDisplayItemPropertyName(p.PropertyNameID) == name)
                            value = p.Value; // the last such row decides
                        return false;
                    });
    } else if (const TVirtual_Field *v = virtualField(slot, program, task, fieldID)) {
        value = v->Picture;
    }
    int model = 0;
    if (value.isEmpty() && GetVirtualFieldModelID(slot, program, task, model, fieldID))
        value = GetModelPropertyValue(slot, GetModelIDFromV10ID(slot, model), name);
    return value;
}

QString GetVirtualFieldPicture(int slot, int program, int task, int fieldID)
{
    const TVirtual_Field *v = virtualField(slot, program, task, fieldID);
    const QString attribute = v ? GetVirtualAttributeName(slot, v->AttributeID) : QString();
    if (v && v->Model > 0 && v->Magic_Component_ID > 0)
        return {};
    QString picture = v && v->Model > 0
        ? GetModelPropertyValue(slot, GetModelIDFromV10ID(slot, v->Model), kPicture)
        : GetVirtualFieldPropertyValue(slot, program, task, kPicture, fieldID);
    if (picture.isEmpty())
        picture = GetDefaultPictureByAttribute(attribute);
    return picture;
}

QString GetVirtualFieldAttributeName(int slot, int program, int task, int fieldID)
{
    const TVirtual_Field *v = virtualField(slot, program, task, fieldID);
    return v ? GetVirtualAttributeName(slot, v->AttributeID) : QString();
}

QString GetTableFieldAttribute(int slot, int table, int fieldID)
{
    const TTable_Field *f = column(slot, table, fieldID);
    return f ? f->Attribute : QString();
}

int GetTableFieldModel(int slot, int table, int fieldID)
{
    const TTable_Field *f = column(slot, table, fieldID);
    return f ? f->Model : 0;
}

int GetTableFieldComponentID(int slot, int table, int fieldID)
{
    const TTable_Field *f = column(slot, table, fieldID);
    return f ? f->Magic_Component_ID : 0;
}

bool GetTableFieldModelID(int slot, int table, int fieldID, int &model)
{
    model = 0;
    const TComp_Data *side = sideOf(slot);
    if (!side)
        return false;
    const int row = columnRow(*side, slot, table, fieldID, [&](const TTable_Field &f) {
        return f.Table_ID == table && f.Field_ID == fieldID && f.Model > 0;
    });
    if (row < 0)
        return false;
    model = side->Table_Fields[std::size_t(row)].Model;
    return true;
}

bool GetVirtualFieldModelID(int slot, int program, int task, int &model, int fieldID)
{
    model = 0;
    const TComp_Data *side = sideOf(slot);
    if (!side)
        return false;
    const int row = findInRange(
        side->Virtuals, GetVirtualsIndexRange_Comps(slot, program, task),
        [&](const TVirtual_Field &v) { return v.Field_ID == fieldID && v.Model > 0; });
    if (row < 0)
        return false;
    model = side->Virtuals[std::size_t(row)].Model;
    return true;
}

QString GetModelClass(int slot, int model)
{
    const TModel *m = modelRow(slot, model);
    return m ? m->MClass : kUnknown;
}

QString GetModelAttribute(int slot, int model)
{
    const TModel *m = modelRow(slot, model);
    return m ? m->Attribute : kUnknown;
}

ModelTypeAndPicture GetModelTypeAndPicture(int slot, int modelV10ID)
{
    ModelTypeAndPicture out;
    out.modelID = FindModelIndexByV10ID(slot, modelV10ID);
    out.typeText = foundation::TranslatePhrase(foundation::TranslateMagicName(
        GetModelTypeText(slot, out.modelID, GetModelAttribute(slot, out.modelID)), 0));
    out.picture = GetModelPropertyValue(slot, out.modelID, kPicture);
    return out;
}

bool GetComponentModelTypeAndPicture(int slot, int componentReference, int modelReference,
                                     QString &picture, QString &typeText, int &number,
                                     bool byComponentID)
{
    if (!componentDataLoaded())
        return false;
    const int component
        = byComponentID ? componentReference : FindComponentIndexByV10ID(slot, componentReference);
    const int item = GetComponentItemID(slot, component, ciModel, modelReference);
    const ModelTypeAndPicture inComponent
        = GetModelTypeAndPicture(component + records::kFirstComponentSlot, item);
    picture = inComponent.picture;
    typeText = inComponent.typeText;
    number = inComponent.modelID + CountModels(slot);
    return true;
}

} // namespace text
