/*
 * Turns the models XML into rows for models, properties, sub-properties and triggers, and offers
 * follow-up lookups on the loaded models. ReadModelsXML opens a model row and passes the model's
 * children to ReadModelChildXML, which writes the property rows and calls the sub-property and
 * trigger readers where needed. The readers find the row in progress through the workspace
 * counters, so a counter may move on only when everything belonging to its row is done. Style
 * number and last source table are kept in the reading state and act on elements that come later.
 */
#include "model/model_reader.h"
#include "model/capacities.h"
#include "model/data_source_reader.h"
#include "model/loading/workspace.h"

#include "foundation/text_helpers.h"
#include "model/component_reader.h"
#include "model/interned_texts.h"
#include "model/loaded_lookups.h"
#include "model/reading_conventions.h"
#include "model/store.h"
#include "model/xml_read.h"

#include <cstring>

namespace model {

namespace {

using foundation::TPropertyClass;

// Properties that carry the source table read last.
bool takesSourceTable(const pugi::xml_node &aNode)
{
    return NameIsOneOf(aNode, { "_DisplayField", "_LinkField", "_Index" });
}

// The model being read, found afresh through the counter. Do not hold the reference across calls
// that may add model rows.
TModel &currentModel()
{
    LoadingWorkspace &state = loadingWorkspace();
    return rowAt(state.current.Models, state.counters.Models);
}

// The property being read. Until appendedPropertyRow moves the counter, repeated calls reach the
// same row, which lets the sub-property reader complete what ReadModelPropertyXML began.
TModel_Property &currentModelProperty()
{
    LoadingWorkspace &state = loadingWorkspace();
    return rowAt(state.current.Model_Properties, state.counters.Model_Properties);
}

// The display-style number of a style element's name; 0 for any other name.
int styleNumberOf(const pugi::xml_node &aNode)
{
    struct Entry
    {
        const char *name;
        int number;
    };
    static constexpr Entry styles[] = {
        { "Browser", 1 },         { "BrowserTable", 2 }, { "GuiDisplay", 3 },
        { "GuiDisplayTable", 4 }, { "GuiOutput", 5 },    { "GuiOutputTable", 6 },
        { "TextBased", 7 },       { "RichClient", 9 },   { "RichClientTable", 10 },
    };
    for (const Entry &style : styles) {
        if (NameIs(aNode, style.name))
            return style.number;
    }
    // 0 is free to mean "no style", as the table starts at 1.
    return 0;
}

// Closes the current property. One counter is its number within the model, the other its row
// across all models. Call it after the triggers and sub-properties are read, because they take the
// property number from here.
void appendedPropertyRow()
{
    FillCounters &n = loadingWorkspace().counters;
    ++n.modelPropertyNumber;
    ++n.Model_Properties;
}

} // namespace

void ReadModelsXML(const pugi::xml_node &aModels, LoadCourse aCourse)
{
    LoadingWorkspace &state = loadingWorkspace();
    FillCounters &n = state.counters;
    // Model rows start at 1 and property rows at 0. The counters for sub-properties and triggers
    // are not set here, so those rows go on from wherever the caller left them.
    n.Models = 1;
    n.Model_Properties = 0;
    // The style and source table carry from one model to the next, but never from an earlier
    // load into this one.
    state.reading.LastSourceTableObj = 0;
    state.reading.LastSourceTableComp = 0;
    state.reading.CurrentStyleNumber = 0;
    state.reading.CurrentPropertyType = 0;
    for (pugi::xml_node model : aModels.children()) {
        if (!IsElement(model))
            continue;
        if (aCourse == LoadCourse::Cancelled)
            break;
        TModel &row = currentModel();
        // Clears whatever the slot held before, so attributes missing from this model cannot show
        // old values.
        row = TModel {};
        row.ID = n.Models;
        row.Desc = AttrText(model, "name");
        row.Pub_name = AttrText(model, "Public");
        row.Folder = ReadFolderReference(model);
        row.v10_ID = AttrInt(model, "id");
        row.XMLNode = model;
        n.modelPropertyNumber = 1;
        for (pugi::xml_node child : model.children()) {
            if (IsElement(child))
                ReadModelChildXML(child);
        }
        // Moves on only after the children, which use the counter as their Model_ID. After the
        // loop it stands one past the last model: 4 when three were read.
        ++n.Models;
    }
}

// Sets the model's own fields from the child, then walks the child's elements as properties. Model
// and CellModel only fill fields of the model row: they get no property row and use up no property
// number.
void ReadModelChildXML(const pugi::xml_node &aChild)
{
    LoadingWorkspace &state = loadingWorkspace();
    if (NameIs(aChild, "PropertyList"))
        currentModel().MClass = AttrText(aChild, "model");
    else if (NameIs(aChild, "Comment"))
        currentModel().Comment = AddCommentRecord(AttrText(aChild, "val"));

    for (pugi::xml_node property : aChild.children()) {
        if (!IsElement(property))
            continue;
        if (NameIs(property, "Model")) {
            currentModel().Attribute = AttrText(property, "attr_obj");
        } else if (NameIs(property, "CellModel")) {
            TModel &model = currentModel();
            model.Cell_Model = AttrInt(property, "obj");
            // Stored as the lookup gives it, -1 for an unknown component included.
            model.Cell_Model_Magic_Component_ID
                = ResolveLoadedComponentID(AttrInt(property, "comp"), 0);
        } else if (NameIs(property, "SourceTable")) {
            ReadModelPropertyXML(property);
            // Later _DisplayField, _LinkField and _Index properties copy this table, so document
            // order decides which one they get.
            RememberSourceTable(property);
            appendedPropertyRow();
        } else if (NameIsOneOf(property,
                               { "SelectProgram", "HelpScreen", "Tooltip", "HelpPrompt",
                                 "PrgTskFrmNum" })) {
            // These properties get just their own row; element children, if present, are not read
            // as sub-properties.
            ReadModelPropertyXML(property);
            appendedPropertyRow();
        } else {
            // The style number is kept across properties and models: a property with
            // children that is no style element takes the style read last.
            if (const int style = styleNumberOf(property))
                state.reading.CurrentStyleNumber = style;
            // Has to come before the trigger and sub-property readers: it resets the row, and
            // would wipe the value and sub-model they put there.
            ReadModelPropertyXML(property);
            // Sub-property 0 marks a trigger that belongs to the property itself.
            if (NameIs(property, "RaiseEvent"))
                ReadModelTriggerXML(property, 0);
            if (FirstElementChild(property)) {
                // Sub-property numbers restart at 1 for each property that has element children.
                state.counters.modelSubPropertyNumber = 1;
                ReadModelSubPropertiesXML(property);
            }
            appendedPropertyRow();
        }
    }
}

void ReadModelPropertyXML(const pugi::xml_node &aProperty)
{
    LoadingWorkspace &state = loadingWorkspace();
    const QString name = NodeName(aProperty);
    QString value;
    if (NameIsOneOf(aProperty, { "TypeLibrary", "ObjectName" })) {
        value = AttrText(aProperty, "name");
    } else if (NameIs(aProperty, "Placement")) {
        value = GetRectAttributesText(aProperty);
    } else {
        // The first attribute with text wins: an empty val with obj "7" gives "7".
        for (const char *attr : { "val", "valUnicode", "obj" }) {
            value = AttrText(aProperty, attr);
            if (!value.isEmpty())
                break;
        }
    }
    // The default is looked up under the name as written in the XML, before _StoredData is renamed
    // below.
    if (value.isEmpty())
        value = GetDefaultNoValueForProperty(1, name);

    TModel_Property &row = currentModelProperty();
    row = TModel_Property {};
    row.Model_ID = state.counters.Models;
    row.Property_ID = state.counters.modelPropertyNumber;
    // The texts are set once, as kept: each setting looks its text up in the shared list.
    const bool asShown = state.load.rules.modelPropertiesAsShown;
    row.Name
        = asShown && name == QLatin1String("_StoredData") ? QStringLiteral("StoredData") : name;
    row.Value = asShown ? value.trimmed() : value;
    // Without a comp attribute nothing is resolved, and the field keeps the value of a fresh row.
    if (!AttrText(aProperty, "comp").isEmpty())
        row.Magic_Component_ID
            = TPropertyClass::NonNegative(ResolveLoadedComponentID(AttrInt(aProperty, "comp"), 0));
    if (takesSourceTable(aProperty)) {
        row.SourceTable = state.reading.LastSourceTableObj;
        row.SourceTable_MagicComponent = state.reading.LastSourceTableComp;
    }
}

// Reads the children of the property's first element child; further element children of the
// property are ignored. The property's row must already be written and the style number set.
void ReadModelSubPropertiesXML(const pugi::xml_node &aProperty)
{
    LoadingWorkspace &state = loadingWorkspace();
    FillCounters &n = state.counters;
    ReadingState &reading = state.reading;
    const pugi::xml_node first = FirstElementChild(aProperty);
    if (!first)
        return;
    const QString modelName = AttrText(first, "model");
    // Depends on the style as well as the model name, so the same name can yield another type
    // under another style.
    reading.CurrentPropertyType = GetPropertyTypeID(quint8(reading.CurrentStyleNumber), modelName);
    // Replaces the value ReadModelPropertyXML stored, default included, even when the model
    // attribute is empty.
    currentModelProperty().Value = modelName;

    for (pugi::xml_node sub : first.children()) {
        if (!IsElement(sub))
            continue;
        // The reference goes into the property's row; it gets no sub-property row and no number.
        if (NameIs(sub, "Model")) {
            TModel_Property &property = currentModelProperty();
            property.SubModel_ID = AttrInt(sub, "obj");
            property.SubModel_Magic_Component_ID
                = ResolveLoadedComponentID(AttrInt(sub, "comp"), 0);
            continue;
        }
        // With rows switched off, the numbers still count up, but triggers of nested RaiseEvent
        // elements are not read either.
        if (!state.load.rules.modelSubPropertyRows) {
            // The source table it names still serves the properties read after it.
            if (NameIs(sub, "SourceTable"))
                RememberSourceTable(sub);
            ++n.modelSubPropertyNumber;
            continue;
        }
        QString value;
        int componentID = 0;
        if (NameIsOneOf(sub, { "SelectProgram", "HelpScreen", "Tooltip", "HelpPrompt" })) {
            value = AttrText(sub, "obj");
            componentID = ResolveLoadedComponentID(AttrInt(sub, "comp"), 0);
        } else if (NameIs(sub, "Placement")) {
            value = GetRectAttributesText(sub);
        } else if (NameIs(sub, "SourceTable")) {
            value = GetXMLPropertyValue(sub, false);
            componentID = ResolveLoadedComponentID(AttrInt(sub, "comp"), 0);
            RememberSourceTable(sub);
        } else {
            value = GetXMLPropertyValue(sub, false);
        }

        TSubModel_Property &row = rowAt(state.current.SubModel_Properties, n.SubModel_Properties);
        row = TSubModel_Property {};
        row.Model_ID = n.Models;
        row.Property_ID = n.modelPropertyNumber;
        row.SubProperty_ID = n.modelSubPropertyNumber;
        row.Name = NodeName(sub);
        row.Value = value;
        row.Magic_Component_ID = TPropertyClass::NonNegative(componentID);
        // Despite its name this holds the style number; the element name is in Name.
        row.PropertyName = quint8(reading.CurrentStyleNumber);
        row.PropertyType = quint8(reading.CurrentPropertyType);
        if (takesSourceTable(sub)) {
            row.SourceTable = reading.LastSourceTableObj;
            row.SourceTable_MagicComponent = reading.LastSourceTableComp;
        }
        // Called before the number moves on, so the trigger carries the number of the sub-property
        // just written.
        if (NameIs(sub, "RaiseEvent") && FirstElementChild(sub))
            ReadModelTriggerXML(sub, n.modelSubPropertyNumber);
        ++n.modelSubPropertyNumber;
        ++n.SubModel_Properties;
    }
}

// Appends one trigger row for a RaiseEvent element, whatever children it has. The caller's
// property number must still be current.
void ReadModelTriggerXML(const pugi::xml_node &aRaiseEvent, int aSubPropertyID)
{
    LoadingWorkspace &state = loadingWorkspace();
    FillCounters &n = state.counters;
    QString triggerType;
    QString trigger;
    int componentID = 0;
    for (pugi::xml_node child : aRaiseEvent.children()) {
        if (!IsElement(child))
            continue;
        const QString value = FirstAttributeText(child);
        if (NameIs(child, "EventType")) {
            triggerType = value;
        } else if (NameIsOneOf(child, { "InternalEventID", "KeyCombinationID" })) {
            // Both kinds share one field, so the later element in the document wins.
            trigger = value;
        } else if (NameIs(child, "PublicObject")) {
            componentID
                = TPropertyClass::NonNegative(ResolveLoadedComponentID(AttrInt(child, "comp"), 1));
            // An object replaces the trigger only when it has text, while the component is taken
            // either way. A KeyCombinationID of 12 followed by a PublicObject with obj 5 ends as
            // "5".
            const QString object = AttrText(child, "obj");
            if (!object.isEmpty())
                trigger = object;
        }
    }
    TModel_Trigger &row = rowAt(state.current.Model_Triggers, n.Model_Triggers);
    row = TModel_Trigger {};
    row.Model_ID = n.Models;
    row.Property_ID = n.modelPropertyNumber;
    row.Trigger_Type = triggerType;
    row.Trigger = trigger;
    row.SubProperty_ID = aSubPropertyID > 0 ? aSubPropertyID : 0;
    row.Magic_Component_ID = componentID;
    ++n.Model_Triggers;
}

// Runs as a separate pass once the models are loaded, since a property may refer to a model that
// comes later in the XML. Run it once per load: a second pass would look up ids that are already
// resolved.
void ResolveModelPropertyReferences()
{
    for (TModel_Property &row : loadingWorkspace().current.Model_Properties) {
        // References whose component number is not 0, -1 for an unknown component included, keep
        // the id as written.
        if (row.SubModel_ID > 0 && row.SubModel_Magic_Component_ID == 0)
            row.SubModel_ID = ResolveLoadedModelID(row.SubModel_ID, 0);
    }
}

// Compares the whole text, so an attribute that TranslateModelClasses has turned into a display
// word such as "Edit" gives an empty picture.
QString GetDefaultPictureByAttribute(const QString &aAttribute)
{
    if (aAttribute == QLatin1String("FIELD_LOGICAL"))
        return QStringLiteral("5");
    if (aAttribute == QLatin1String("FIELD_DATE"))
        return QStringLiteral("##/##/####");
    if (aAttribute == QLatin1String("FIELD_TIME"))
        return QStringLiteral("HH:MM:SS");
    return QString();
}

QString GetLegacyModelDefaultPicture(int aModel)
{
    const std::vector<TModel> &models = loadingWorkspace().current.Models;
    // Row 0 is not a model, so with four rows the numbers 1 to 3 are accepted; others give an
    // empty picture.
    if (aModel < 1 || std::size_t(aModel) >= models.size())
        return QString();
    return GetDefaultPictureByAttribute(models[std::size_t(aModel)].Attribute);
}

} // namespace model
