/*
 * Turns property names and stored values into the texts shown for them. Captions come from the
 * value-option table, then from the wording of platform constants, and last, on request, from the
 * phrase translation. For a value that is an id, the property name picks a reference kind, and the
 * kind decides which lookup names the object: one of five kinds through a shared table of
 * functions, the rest through a switch that reads the caller's context. The vocabulary tables are
 * shared state that is filled on first use here, and the variable lookups are hooks that may be
 * unset.
 */
#include "text/property_captions.h"

#include "foundation/control_type_names.h"
#include "foundation/event_names.h"
#include "foundation/property_value_options.h"
#include "foundation/translation.h"
#include "foundation/vocabulary_state.h"
#include "model/store.h"
#include "records/record_enums.h"
#include "text/object_names.h"
#include "text/property_texts.h"
#include "text/side_addressing.h"
#include "text/value_texts.h"

#include <QLatin1StringView>

namespace text {

namespace {

QString translatedIf(const QString &aText, bool aTranslate)
{
    return aTranslate ? foundation::TranslatePhrase(aText) : aText;
}

// The value's caption when the option lookup gave back the value itself: the platform's
// wording of a constant.
QString withConstantWording(const QString &aCaption, const QString &aValue)
{
    // Equal texts are the only sign that no option was found, so an option whose caption is
    // spelled like its value takes this path too.
    return aCaption == aValue ? TranslateMagicConstant(aValue) : aCaption;
}

// What the value of a reference property refers to; the table below holds the 32 properties
// whose value is the id of another object.
enum class ReferenceKind {
    DataSource,
    Program,
    Right,
    Help,
    Model,
    Column,
    Key,
    Variable,
    RaisedEvent,
    ReturnedContext,
    Menu,
    KeyCombination,
};

struct ReferenceProperty
{
    const char *name;
    ReferenceKind kind;
};

// Searched from the top with exact names, so each spelling needs a row of its own: "Right" and
// "Rights", "Index" and "_Index". IsReferencePropertyWithID and GetReferencedObjectName both read
// this table, so a new row changes both.
constexpr ReferenceProperty referenceKinds[] = {
    { "SourceTable", ReferenceKind::DataSource },
    { "JsonDefinition", ReferenceKind::DataSource },
    { "SelectProgram", ReferenceKind::Program },
    { "TaskNumber", ReferenceKind::Program },
    { "Program", ReferenceKind::Program },
    { "Rights", ReferenceKind::Right },
    { "Right", ReferenceKind::Right },
    { "ExecutionRight", ReferenceKind::Right },
    { "Execution right", ReferenceKind::Right },
    { "HelpScreen", ReferenceKind::Help },
    { "HelpPrompt", ReferenceKind::Help },
    { "Tooltip", ReferenceKind::Help },
    { "_Tooltip", ReferenceKind::Help },
    { "Help", ReferenceKind::Help },
    { "Prompt", ReferenceKind::Help },
    { "ZoomButtonTooltip", ReferenceKind::Help },
    { "Model", ReferenceKind::Model },
    { "Cell Model", ReferenceKind::Model },
    { "_DisplayField", ReferenceKind::Column },
    { "_LinkField", ReferenceKind::Column },
    { "_Index", ReferenceKind::Key },
    { "Index", ReferenceKind::Key },
    { "NodeId", ReferenceKind::Variable },
    { "ParentId", ReferenceKind::Variable },
    { "DescriptionVariable", ReferenceKind::Variable },
    { "RaiseEvent", ReferenceKind::RaisedEvent },
    { "Returned Context Id", ReferenceKind::ReturnedContext },
    { "_ContextMenu", ReferenceKind::Menu },
    { "ContextMenu", ReferenceKind::Menu },
    { "_PulldownMenu", ReferenceKind::Menu },
    { "PulldownMenu", ReferenceKind::Menu },
    { "Acc Key", ReferenceKind::KeyCombination },
};

// How the objects of a kind that a project or one of its components holds are named.
struct ObjectNaming
{
    ReferenceKind kind;
    // Read only when the component's project is not loaded and the name has to come from the
    // side's own list of component items.
    records::TCompItem itemKind;
    QString (*own)(model::SideRef aSide, int id); // number and name in the side itself
    QString (*ofComponent)(model::SideRef aSide, int component, int item, bool byComponentID);
};

// A kind listed here is fully handled by objectName and never reaches the switch in
// GetReferencedObjectName; a kind that needs a table, a task or an event kind belongs in that
// switch instead.
constexpr ObjectNaming objectNamings[] = {
    { ReferenceKind::DataSource, records::ciDataSource, &GetTableNumberAndName,
      &GetComponentTableName },
    { ReferenceKind::Program, records::ciProgram, &GetProgramNumberAndName,
      &GetComponentProgramName },
    { ReferenceKind::Right, records::ciRight, &GetRightNumberAndName, &GetComponentRightName },
    { ReferenceKind::Help, records::ciHelp, &GetHelpNumberAndName, &GetComponentHelpName },
    { ReferenceKind::Model, records::ciModel, &GetModelNumberAndName, &GetComponentModelName },
};

const ReferenceProperty *findReferenceProperty(const QString &aName)
{
    for (const ReferenceProperty &p : referenceKinds) {
        if (aName == QLatin1StringView(p.name))
            return &p;
    }
    return nullptr;
}

// The name of a component's item while its project is not loaded: the component's name, a
// full stop and the item's public name, from the side's own list of component items. Items are
// matched by their platform ids, as a merge run matches them.
QString componentItemName(model::SideRef aSide, int aComponent, records::TCompItem aKind, int aId)
{
    return GetComponentItemName(aSide, aComponent, aKind, aId, true, false, aId);
}

// Chooses among three sources: the side itself for a component of 0 or less, the component's own
// project when component data is loaded, and otherwise the side's list of component items. An aId
// of 7 with component 0 is thus object 7 of the side, with component 2 an object of that
// component.
QString objectName(model::SideRef aSide, const ObjectNaming &aNaming, int aId, int aComponent)
{
    if (aComponent <= 0)
        return aNaming.own(aSide, aId);
    if (componentDataLoaded())
        return aNaming.ofComponent(aSide, aComponent, aId, true);
    return componentItemName(aSide, aComponent, aNaming.itemKind, aId);
}

// The id alone does not identify an event: the same number is looked up among internal, system or
// user events depending on EventKind.
QString raisedEventName(model::SideRef aSide, int aId, const TReferenceContext &aContext)
{
    if (aContext.EventKind == QLatin1String("I"))
        return foundation::TranslateUIText(foundation::GetInternalEventName(aId));
    if (aContext.EventKind == QLatin1String("S"))
        return foundation::GetSystemEventName(aId);
    // Any other kind, the empty default of TReferenceContext included, gives an empty text.
    if (aContext.EventKind != QLatin1String("U"))
        return {};
    // A user event of the side itself is looked up under the main program, whichever program owns
    // the property; OwnerProgram is not read here.
    if (aContext.ObjectComponent <= 0)
        return GetEventNameByV10ID(aSide, MainProgramOf(aSide), 0, aId);
    if (componentDataLoaded())
        return GetComponentEventName(aSide, aContext.ObjectComponent, aId, true);
    return componentItemName(aSide, aContext.ObjectComponent, records::ciEvent, aId);
}

} // namespace

QString TranslateMagicConstant(const QString &aText)
{
    if (aText.isEmpty())
        return aText;
    // The names table is filled on first use, and its being empty is what shows that this has not
    // happened yet. The lookups below rely on it.
    if (foundation::Vocabulary().NamesTranslation.isEmpty())
        foundation::InitNamesTranslation();
    // Without a row the long lookup gives the text back unchanged.
    const QString longWording = foundation::TranslateMagicName(aText, 0);
    // An empty long wording therefore means that the row exists but has none, and only then is the
    // short wording asked for.
    return longWording.isEmpty() ? foundation::GetMagicNameShortTranslation(aText) : longWording;
}

QString GetPropertyDisplayName(const QString &aName, bool aTranslate)
{
    QString caption = foundation::LookupPropertyDisplayName(aName);
    if (caption.isEmpty())
        caption = aName;
    return translatedIf(caption, aTranslate);
}

QString GetPropertyValueDisplayText(const QString &aName, const QString &aValue, bool aTranslate)
{
    QString caption = foundation::LookupPropertyValueOptionText(aName, aValue);
    if (caption.isEmpty())
        caption = aValue;
    // The constant's wording must come before the phrase translation: a value translated first
    // would no longer equal aValue, and the constant would go unrecognised.
    return translatedIf(withConstantWording(caption, aValue), aTranslate);
}

QString GetPropertyOptionText(const QString &aName, const QString &aValue, bool aTranslate)
{
    if (foundation::Vocabulary().PropertyValueOptions.isEmpty())
        foundation::InitPropertyValueOptions();
    // Starting from the value makes an unknown property and an unknown option end alike, and
    // withConstantWording then tries the value as a constant.
    QString caption = aValue;
    for (const foundation::TPropertyValueOptions &row :
         foundation::Vocabulary().PropertyValueOptions) {
        if (row.XMLName != aName)
            continue;
        for (const foundation::TPropValueOption &option : row.ValueOptions) {
            if (option.Option == aValue) {
                // An option with an empty text gives an empty caption here, whereas
                // GetPropertyValueDisplayText falls back to the value when its lookup returns
                // nothing.
                caption = option.Value;
                break;
            }
        }
        break; // only the first row of the name counts
    }
    return translatedIf(withConstantWording(caption, aValue), aTranslate);
}

bool IsPropertyVisible(const QString &aName)
{
    Q_UNUSED(aName);
    return true;
}

bool IsReferencePropertyWithID(const QString &aName, const QString &aValue)
{
    if (findReferenceProperty(aName) == nullptr)
        return false;
    bool ok = false;
    const int id = aValue.toInt(&ok);
    // For "SourceTable", the values "12" and "0" pass, while "-1", an empty value and "abc" do
    // not.
    return ok && id != -1;
}

void GetReferencedObjectName(model::SideRef aSide, const QString &aName, const QString &aValue,
                             QString &aResult, const TReferenceContext &aContext, bool aTranslate)
{
    // The clearing comes before the name and value are read, so aResult must not be the same
    // string object as aName or aValue.
    aResult.clear();
    const ReferenceProperty *property = findReferenceProperty(aName);
    if (property == nullptr)
        return;
    // A tooltip may be given as text rather than as a help screen.
    if (aName == QLatin1String("Tooltip") && aContext.ValueType == 6) {
        // The text is shown as it was entered: returning here also skips the phrase translation at
        // the end. Only "Tooltip" has this exception; "_Tooltip" is always read as a help id.
        aResult = aValue;
        return;
    }
    // An id of -1 is not filtered out here; IsReferencePropertyWithID is the test for that.
    const int id = TextToIntOrZero(aValue);
    for (const ObjectNaming &naming : objectNamings) {
        if (naming.kind == property->kind) {
            // These kinds return without the phrase translation, so aTranslate has no effect on
            // them.
            aResult = objectName(aSide, naming, id, aContext.ObjectComponent);
            return;
        }
    }
    switch (property->kind) {
    case ReferenceKind::Column:
        // A column is looked up within its table, so TableID and TableComponent must be filled in;
        // ObjectComponent is not read. With component data not loaded there is no list to fall
        // back on, as there is for whole objects, and a general text stands in. Keys below follow
        // the same rule.
        if (aContext.TableComponent <= 0)
            aResult = GetTableFieldNumberAndName(aSide, aContext.TableID, id);
        else if (componentDataLoaded())
            aResult = GetComponentTableFieldName(aSide, aContext.TableComponent, aContext.TableID,
                                                 true, id);
        else
            aResult = InComponentText();
        break;
    case ReferenceKind::Key:
        if (aContext.TableComponent <= 0)
            aResult = GetTableKeyNumberAndName(aSide, aContext.TableID, id);
        else if (componentDataLoaded())
            aResult = GetComponentTableKeyName(aSide, aContext.TableComponent, aContext.TableID,
                                               true, id);
        else
            aResult = InComponentText();
        break;
    case ReferenceKind::Variable: {
        // A platform id given by the caller wins; 0 makes it be worked out from the owning program
        // and task.
        const int taskV10ID = aContext.TaskV10ID != 0
            ? aContext.TaskV10ID
            : GetTaskV10ID(aSide, aContext.OwnerProgram, aContext.OwnerTask);
        const auto &lookup = VariableAndExpressionLookups().VariableName;
        // Without an installed lookup the result stays empty.
        if (lookup)
            aResult = lookup(aSide, aContext.OwnerProgram, aContext.OwnerTask, id, taskV10ID);
        break;
    }
    case ReferenceKind::RaisedEvent:
        aResult = raisedEventName(aSide, id, aContext);
        break;
    case ReferenceKind::ReturnedContext:
        if (const auto &lookup = VariableAndExpressionLookups().SelectVariableLetters)
            aResult = lookup(aSide, MainProgramOf(aSide), 0, id);
        break;
    case ReferenceKind::Menu:
        aResult = GetMainMenuNumberAndName(aSide, id);
        break;
    case ReferenceKind::KeyCombination:
        aResult = foundation::GetSystemEventName(id);
        break;
    // The five kinds of objectNamings have returned before the switch, so only a kind newly added
    // to ReferenceKind without a case could arrive here, and it would give an empty text.
    default:
        break;
    }
    if (aTranslate)
        aResult = foundation::TranslatePhrase(aResult);
}

} // namespace text
