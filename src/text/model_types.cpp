/*
 * Finds the type text, the picture and the named properties of models, data-source columns and
 * virtual fields by searching the rows of one side. Most searches narrow the rows by an index
 * range and then test each row. Property values fall back in steps, from the object's own value to
 * that of its model, and pictures may end at the default of an attribute. Columns and virtual
 * fields refer to a model by its id attribute, which has to be turned into a place in the model
 * list before the model is read.
 */
#include "text/model_types.h"

#include "foundation/control_type_names.h"
#include "foundation/interned_names.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "model/interned_texts.h"
#include "model/model_reader.h"
#include "model/store.h"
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

std::pair<std::size_t, std::size_t> ModelPropertyRows(model::SideRef aSide, int model)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return { 0, 0 };
    const std::size_t count = side->Model_Properties.size();
    const std::vector<records::TNewIndex_Model> &index = side->NewIndexes_Models.rows();
    // The index is used only when it has exactly one row for each model. Otherwise all property
    // rows are returned, which is why the callers' matches must test the model id themselves.
    if (index.size() != side->Models.size())
        return { 0, count };
    if (model < 0 || std::size_t(model) >= index.size())
        return { 0, 0 };
    const records::TNewIndex_Model &m = index[std::size_t(model)];
    // A model whose range is negative or reversed has no property rows, so the caller's loop does
    // not run.
    if (m.Model_Properties_Start < 0 || m.Model_Properties_Stop < m.Model_Properties_Start)
        return { 0, 0 };
    // The index stores the last row itself, while the result ends one past it: start 4 and stop 6
    // give [4, 7). Both ends are limited to the number of rows, so with only 6 rows the result is
    // [4, 6).
    return { std::min(count, std::size_t(m.Model_Properties_Start)),
             std::min(count, std::size_t(m.Model_Properties_Stop) + 1) };
}

namespace {

const TModel *modelRow(model::SideRef aSide, int model)
{
    const TComp_Data *side = sideOf(aSide);
    // Model numbers begin at 1 here; 0 and negative numbers give null before the list is read.
    return side && model > 0 ? rowAt(side->Models, model) : nullptr;
}

// The first of the model's property rows that aMatch accepts (aMatch holds only for rows of
// that model), searched within the model's own rows: a search of every model's rows for each
// model grew with the square of the models.
template<typename Match>
int findModelProperty(const TComp_Data &aData, model::SideRef aSide, int aModel, Match aMatch)
{
    const auto [first, stop] = ModelPropertyRows(aSide, aModel);
    // The first match decides, so a later row with the same property name is ignored.
    for (std::size_t i = first; i < stop; ++i) {
        if (aMatch(aData.Model_Properties[i]))
            return int(i);
    }
    return -1;
}

// The first row of the data source's columns with the id that aMatch accepts (aMatch holds
// only for rows of that table and id). The column's own rows, from the first to the last of its
// id, are searched when they lie within the data source's rows: no row outside them has the id.
// Searching all of a data source's rows for each of its columns grew with the square of them.
template<typename Match>
int columnRow(const TComp_Data &side, model::SideRef aSide, int table, int fieldID, Match aMatch)
{
    const IndexRange rows = GetTableFieldsIndexRange_Comps(aSide, table);
    const IndexRange own = GetTableFieldRowsIndexRange_Comps(aSide, table, fieldID);
    // With the data source at rows 10 to 20, an own range of 12 to 13 is searched alone. An empty
    // one (start after stop) or one that reaches outside, such as 19 to 22, is not used, and all
    // rows from 10 to 20 are searched.
    const bool within = own.Start <= own.Stop && own.Start >= rows.Start && own.Stop <= rows.Stop;
    return findInRange(side.Table_Fields, within ? own : rows, aMatch);
}

const TTable_Field *column(model::SideRef aSide, int table, int fieldID)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return nullptr;
    const int row = columnRow(*side, aSide, table, fieldID, [&](const TTable_Field &f) {
        return f.Table_ID == table && f.Field_ID == fieldID;
    });
    // The pointer leads into the side's own list, so it may be used only as long as that list is
    // unchanged.
    return row < 0 ? nullptr : &side->Table_Fields[std::size_t(row)];
}

const TVirtual_Field *virtualField(model::SideRef aSide, int program, int task, int fieldID)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return nullptr;
    // Only the field id is tested; that the row belongs to the program and task rests on the range
    // alone.
    const int row = findInRange(side->Virtuals, GetVirtualsIndexRange_Comps(aSide, program, task),
                                [&](const TVirtual_Field &v) { return v.Field_ID == fieldID; });
    return row < 0 ? nullptr : &side->Virtuals[std::size_t(row)];
}

bool isFieldStyle(const TTable_Field_Property &p, int table, int fieldID)
{
    return p.Table_ID == table && p.Field_ID == fieldID && p.Name == kFieldStyle;
}

// The blob lookup is passed as a function so that the property search runs only for "FIELD_BLOB".
// The attributes of other types are translated without it.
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

QString GetModelBlobTypeName(model::SideRef aSide, int model)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return kBlob;
    const int row = findModelProperty(*side, aSide, model, [&](const TModel_Property &p) {
        return p.Model_ID == model && p.Name == kFieldStyle;
    });
    // A stored "5" becomes code 5 and so ".NET"; a model without the property is a plain "Blob".
    return row < 0 ? kBlob
                   : GetBlobTypeName(foundation::WholeNumberOrZero(
                       side->Model_Properties[std::size_t(row)].Value));
}

QString GetVirtualFieldBlobTypeName(model::SideRef aSide, int program, int task, int fieldID)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return kBlob;
    // Searches the virtual properties of the whole side and takes the first match, whereas
    // GetVirtualFieldPropertyValue stays in the task's range and takes the last. The ids are
    // compared first, so the property name is looked up only for rows of this field.
    const int row = findFirst(side->Virtual_Props, [&](const TVirtual_Field_Property &p) {
        return p.Program_ID == program && p.Task_ID == task && p.Field_ID == fieldID
            && foundation::GetDisplayItemPropertyName(p.PropertyNameID) == kFieldStyle;
    });
    return row < 0 ? kBlob
                   : GetBlobTypeName(
                       foundation::WholeNumberOrZero(side->Virtual_Props[std::size_t(row)].Value));
}

QString GetTableFieldBlobTypeName(model::SideRef aSide, int table, int fieldID)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return kBlob;
    const int row = findInRange(
        side->Table_Fields_Props, GetTableFieldsPropsIndexRange_Comps(aSide, table, fieldID),
        [&](const TTable_Field_Property &p) { return isFieldStyle(p, table, fieldID); });
    return row < 0 ? kBlob
                   : GetBlobTypeName(foundation::WholeNumberOrZero(
                       side->Table_Fields_Props[std::size_t(row)].Value));
}

QString GetModelTypeText(model::SideRef aSide, int model, const QString &attribute)
{
    return typeText(attribute, [&] { return GetModelBlobTypeName(aSide, model); });
}

QString GetVirtualFieldTypeText(model::SideRef aSide, int program, int task,
                                const QString &attribute, int fieldID)
{
    return typeText(attribute,
                    [&] { return GetVirtualFieldBlobTypeName(aSide, program, task, fieldID); });
}

QString GetTableFieldTypeText(model::SideRef aSide, int table, int fieldID,
                              const QString &attribute)
{
    return typeText(attribute, [&] { return GetTableFieldBlobTypeName(aSide, table, fieldID); });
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
    // "B" is "Logical" here, but DecodeAttributeCode has the word "Boolean", and "V", "E", "J" and
    // "M" have no counterpart there. Merging the two tables would change shown texts.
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

QString GetModelDefaultPicture(model::SideRef aSide, int model)
{
    const TModel *m = modelRow(aSide, model);
    return m ? GetDefaultPictureByAttribute(m->Attribute) : QString();
}

QString GetModelPropertyValue(model::SideRef aSide, int model, const QString &name)
{
    const TComp_Data *side = sideOf(aSide);
    QString value;
    if (side) {
        const int row = findModelProperty(*side, aSide, model, [&](const TModel_Property &p) {
            return p.Model_ID == model && p.Name == name;
        });
        if (row >= 0)
            value = side->Model_Properties[std::size_t(row)].Value;
    }
    // Also applies when the property row exists but is empty. Other properties have no default and
    // stay empty.
    if (value.isEmpty() && name == kPicture)
        value = GetModelDefaultPicture(aSide, model);
    return value;
}

QString GetTableFieldPropertyValue(model::SideRef aSide, int table, int fieldID,
                                   const QString &name)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return {};
    const TTable_Field *f = column(aSide, table, fieldID);
    QString value;
    // A column's picture is a member of its own row; the other properties are rows of
    // Table_Fields_Props. Asking for "Picture" therefore never reads the property rows.
    if (name != kPicture) {
        const int row = findInRange(
            side->Table_Fields_Props, GetTableFieldsPropsIndexRange_Comps(aSide, table, fieldID),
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
    // An own value that is present but empty counts as missing, so the model is asked then too. If
    // the model with id attribute 12 stands at place 9, the call fills in 12 and the property is
    // read from model 9.
    if (value.isEmpty() && GetTableFieldModelID(aSide, table, fieldID, model))
        value = GetModelPropertyValue(aSide, GetModelIDFromV10ID(aSide, model), name);
    // For a picture the model has already tried the default of its own attribute, so the column's
    // attribute decides only when there is no model or the model gave nothing.
    if (value.isEmpty() && name == kPicture)
        value = GetDefaultPictureByAttribute(GetTableFieldAttribute(aSide, table, fieldID));
    return value;
}

QString GetVirtualFieldPropertyValue(model::SideRef aSide, int program, int task,
                                     const QString &name, int fieldID)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return {};
    QString value;
    if (name != kPicture) {
        // findInRange serves as a loop here: the lambda accepts no row, so the whole range is
        // visited and the returned row has no meaning. If the last matching row is empty, it
        // clears an earlier value and the model is asked.
        findInRange(side->Virtual_Props, GetVirtualPropsIndexRange_Comps(aSide, program, task),
                    [&](const TVirtual_Field_Property &p) {
                        if (p.Field_ID == fieldID
                            && foundation::GetDisplayItemPropertyName(p.PropertyNameID) == name)
                            value = p.Value; // the last such row decides
                        return false;
                    });
    } else if (const TVirtual_Field *v = virtualField(aSide, program, task, fieldID)) {
        value = v->Picture;
    }
    int model = 0;
    // No attribute default follows, unlike for a column: a field without a picture and without a
    // model gives an empty text here. GetVirtualFieldPicture adds that default.
    if (value.isEmpty() && GetVirtualFieldModelID(aSide, program, task, model, fieldID))
        value = GetModelPropertyValue(aSide, GetModelIDFromV10ID(aSide, model), name);
    return value;
}

QString GetVirtualFieldPicture(model::SideRef aSide, int program, int task, int fieldID)
{
    const TVirtual_Field *v = virtualField(aSide, program, task, fieldID);
    const QString attribute = v ? GetVirtualAttributeName(aSide, v->AttributeID) : QString();
    // Tested before any picture is read, so a field that uses a component's model gets an empty
    // text and not the default of its attribute.
    if (v && v->Model > 0 && v->Magic_Component_ID > 0)
        return {};
    QString picture = v && v->Model > 0
        ? GetModelPropertyValue(aSide, GetModelIDFromV10ID(aSide, v->Model), kPicture)
        : GetVirtualFieldPropertyValue(aSide, program, task, kPicture, fieldID);
    // Also reached when the field was not found; the attribute is then empty as well.
    if (picture.isEmpty())
        picture = GetDefaultPictureByAttribute(attribute);
    return picture;
}

QString GetVirtualFieldAttributeName(model::SideRef aSide, int program, int task, int fieldID)
{
    const TVirtual_Field *v = virtualField(aSide, program, task, fieldID);
    return v ? GetVirtualAttributeName(aSide, v->AttributeID) : QString();
}

QString GetTableFieldAttribute(model::SideRef aSide, int table, int fieldID)
{
    const TTable_Field *f = column(aSide, table, fieldID);
    return f ? f->Attribute.text() : QString();
}

int GetTableFieldModel(model::SideRef aSide, int table, int fieldID)
{
    const TTable_Field *f = column(aSide, table, fieldID);
    // A column that was not found reads the same as one whose model is 0.
    return f ? f->Model : 0;
}

int GetTableFieldComponentID(model::SideRef aSide, int table, int fieldID)
{
    const TTable_Field *f = column(aSide, table, fieldID);
    return f ? f->Magic_Component_ID : 0;
}

bool GetTableFieldModelID(model::SideRef aSide, int table, int fieldID, int &model)
{
    // Set before the first return, so that a failed call never leaves the caller's old number in
    // place.
    model = 0;
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return false;
    // Rows without a model are passed over. If a column has two rows with the models 0 and 5, this
    // finds 5, while GetTableFieldModel reads the first row and gives 0.
    const int row = columnRow(*side, aSide, table, fieldID, [&](const TTable_Field &f) {
        return f.Table_ID == table && f.Field_ID == fieldID && f.Model > 0;
    });
    if (row < 0)
        return false;
    model = side->Table_Fields[std::size_t(row)].Model;
    return true;
}

bool GetVirtualFieldModelID(model::SideRef aSide, int program, int task, int &model, int fieldID)
{
    model = 0;
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return false;
    // As for columns, a row without a model does not end the search. The number handed out is the
    // model's id attribute, which callers convert with GetModelIDFromV10ID.
    const int row = findInRange(
        side->Virtuals, GetVirtualsIndexRange_Comps(aSide, program, task),
        [&](const TVirtual_Field &v) { return v.Field_ID == fieldID && v.Model > 0; });
    if (row < 0)
        return false;
    model = side->Virtuals[std::size_t(row)].Model;
    return true;
}

QString GetModelClass(model::SideRef aSide, int model)
{
    const TModel *m = modelRow(aSide, model);
    return m ? m->MClass : kUnknown;
}

QString GetModelAttribute(model::SideRef aSide, int model)
{
    const TModel *m = modelRow(aSide, model);
    // "Unknown" is not "FIELD_BLOB", so a type text made from it skips the blob search and goes
    // straight to the name translation.
    return m ? m->Attribute : kUnknown;
}

ModelTypeAndPicture GetModelTypeAndPicture(model::SideRef aSide, int modelV10ID)
{
    ModelTypeAndPicture out;
    // Has to come first: the type and the picture below are read by the place in the model list,
    // not by the id attribute passed in.
    out.modelID = FindModelIndexByV10ID(aSide, modelV10ID);
    // GetModelTypeText has already put an ordinary attribute through TranslateMagicName, but a
    // blob sub-type such as ".NET" passes through it only here.
    out.typeText = foundation::TranslatePhrase(foundation::TranslateMagicName(
        GetModelTypeText(aSide, out.modelID, GetModelAttribute(aSide, out.modelID)), 0));
    out.picture = GetModelPropertyValue(aSide, out.modelID, kPicture);
    return out;
}

bool GetComponentModelTypeAndPicture(model::SideRef aSide, int componentReference,
                                     int modelReference, QString &picture, QString &typeText,
                                     int &number, bool byComponentID)
{
    if (!componentDataLoaded())
        return false;
    // The reference is either the component's index already or an id attribute that must first be
    // searched for; byComponentID tells which.
    const int component
        = byComponentID ? componentReference : FindComponentIndexByV10ID(aSide, componentReference);
    // The component's item id is used as a model's id attribute within the component's side, where
    // GetModelTypeAndPicture turns it into a place in that side's list.
    const int item = GetComponentItemID(aSide, component, ciModel, modelReference);
    const ModelTypeAndPicture inComponent
        = GetModelTypeAndPicture(aSide.component(component), item);
    picture = inComponent.picture;
    typeText = inComponent.typeText;
    // Keeps component models apart from the side's own: with 20 own models, model 3 of the
    // component gets number 23.
    number = inComponent.modelID + CountModels(aSide);
    return true;
}

} // namespace text
