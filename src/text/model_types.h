#pragma once
// Types, pictures and named properties of models, data-source columns and virtual fields.
// A column or virtual field without its own value takes its model's; a model without a
// picture takes the default picture of its attribute. Blobs show their sub-type (".NET",
// "JSON" ...) from the "_FieldStyle" property.

#include <QString>

#include <cstddef>
#include <utility>

namespace text {

// 2 "ActiveX", 3 "Ole", 4 "Vector", 5 ".NET", 6 "JAVA", 7 "JSON", any other "Blob".
QString GetBlobTypeName(int code);
QString GetModelBlobTypeName(int slot, int model);
QString GetVirtualFieldBlobTypeName(int slot, int program, int task, int fieldID);
QString GetTableFieldBlobTypeName(int slot, int table, int fieldID);
QString GetLegacyTableFieldBlobTypeName(int table, int fieldID);

// The long name of the attribute, or for "FIELD_BLOB" the blob sub-type of the object.
QString GetModelTypeText(int slot, int model, const QString &attribute);
QString GetVirtualFieldTypeText(int slot, int program, int task, const QString &attribute,
                                int fieldID);
QString GetTableFieldTypeText(int slot, int table, int fieldID, const QString &attribute);
QString GetLegacyTableFieldTypeText(int table, int fieldID, const QString &attribute);

// Attribute codes and letters as words ("85" Unicode, "A" Alpha ...); empty when unknown.
QString DecodeAttributeCode(const QString &code);
QString DecodeAttributeLetter(const QString &letter);

QString GetModelDefaultPicture(int slot, int model);
// A named property of a model, a column or a virtual field, with its fall-backs.
QString GetModelPropertyValue(int slot, int model, const QString &name);
// The rows of the side's Model_Properties that hold the model's properties, [first, stop): the
// model's range of the side's model index (the reader writes each model's properties in one
// run, the models in the order of their ids), or every row where the side's models were not
// indexed.
std::pair<std::size_t, std::size_t> ModelPropertyRows(int slot, int model);
QString GetTableFieldPropertyValue(int slot, int table, int fieldID, const QString &name);
QString GetVirtualFieldPropertyValue(int slot, int program, int task, const QString &name,
                                     int fieldID);
QString GetVirtualFieldPicture(int slot, int program, int task, int fieldID);
QString GetVirtualFieldAttributeName(int slot, int program, int task, int fieldID);

QString GetTableFieldAttribute(int slot, int table, int fieldID);
int GetTableFieldModel(int slot, int table, int fieldID);
int GetTableFieldComponentID(int slot, int table, int fieldID);
// The model of the first matching column (virtual field) that has one; 0 and false otherwise.
bool GetTableFieldModelID(int slot, int table, int fieldID, int &model);
bool GetVirtualFieldModelID(int slot, int program, int task, int &model, int fieldID);

// "Unknown" for model 0 or one outside the list.
QString GetModelClass(int slot, int model);
QString GetModelAttribute(int slot, int model);

struct ModelTypeAndPicture
{
    int modelID = 0;
    QString picture;
    QString typeText;
};
ModelTypeAndPicture GetModelTypeAndPicture(int slot, int modelV10ID);
// A component's model read in the component's slot; number counts after the side's own
// models. False, outputs untouched, while no component project is loaded.
bool GetComponentModelTypeAndPicture(int slot, int componentReference, int modelReference,
                                     QString &picture, QString &typeText, int &number,
                                     bool byComponentID);

} // namespace text
