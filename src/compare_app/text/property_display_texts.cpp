/*
 * Builds the texts shown for property rows and the names of the objects they refer to.
 * FillPropertyDisplayTexts walks the rows and writes into them: FormatPropertyValueText supplies a
 * general value text, using GetReferencedObjectName for references, and rules for single property
 * names then overwrite it. Objects of component projects are reached by translating their number
 * into the component's own project and reading that project's slot. All lookups go through the
 * compare store and the readers' state, so the sides, version flags and component data must be
 * loaded before the calls.
 */
#include "compare_app/text/property_display_texts.h"

#include "compare/form_item_texts.h"
#include "compare_app/model/project_store.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/reading_lookups.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/text/code_texts.h"
#include "compare_app/text/repository_getters.h"
#include "compare_app/text/resolved_references.h"
#include "compare_app/text/side_names.h"
#include "foundation/event_names.h"
#include "foundation/interned_names.h"
#include "foundation/translation.h"
#include "model/model_reader.h"
#include "text/form_texts.h"
#include "text/model_types.h"
#include "text/object_names.h"
#include "text/property_captions.h"
#include "text/property_value_texts.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"

namespace compare_app::text {

using records::TCompareProperty;

namespace {

::model::SideRef sideOfSlot(int aSide)
{
    return compare_app::model::CompareSide(aSide);
}

// The id of a component named by its Component_ID, or by its v10_ID.
int componentID(int aSide, int aComponent, bool aByComponentID)
{
    // Later steps need the Component_ID, so a v10_ID is searched for on the referring side first.
    return aByComponentID ? aComponent
                          : ::text::FindComponentIndexByV10ID(sideOfSlot(aSide), aComponent);
}

int componentSlot(int aComponent)
{
    // Component projects share the compare store with the compared sides, shifted by the first
    // component slot: with a first slot of 10, component 3 is read from slot 13.
    return aComponent + compare_app::model::kFirstComponentSlot;
}

// The component's name, "." and the name that aName gives for the item's number in the
// component project (its slot); the placeholder while the projects are not loaded.
template<typename Name>
QString componentQualified(int aSide, int aComponent, int aItem, bool aByComponentID,
                           const char *aKind, Name aName)
{
    // Tested before any lookup, because the names below are read from the component's slot, which
    // is filled only when component data is loaded.
    if (!::text::componentDataLoaded())
        return ComponentPlaceholderText();
    const int component = componentID(aSide, aComponent, aByComponentID);
    // Two numberings meet here: aItem is the number the referring project uses, item the one valid
    // inside the component's project. aName must be given the component's slot together with item,
    // since item means nothing on aSide.
    const int item = compare_app::model::GetComponentItemID(aSide, component,
                                                            QString::fromLatin1(aKind), aItem);
    return ::text::GetComponentName(sideOfSlot(aSide), component) + QLatin1Char('.')
        + aName(componentSlot(component), item);
}

bool isOneOf(const QString &aName, std::initializer_list<const char *> aNames)
{
    // The comparison is exact and case-sensitive, so "Execution right" and "ExecutionRight" have
    // to be listed separately.
    for (const char *n : aNames) {
        if (aName == QLatin1String(n))
            return true;
    }
    return false;
}

// Blanks around the number are accepted. Empty, non-numeric and overflowing texts all give 0,
// which callers treat as no reference: " 12 " gives 12, "12a" gives 0.
int toNumber(const QString &aText)
{
    bool ok = false;
    const int n = aText.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

QString ComponentPlaceholderText()
{
    return ::text::InComponentText();
}

// ---- Names of component objects -----------------------------------------------------------------

QString GetComponentTableName(int aSide, int aComponent, int aItem, bool aByComponentID)
{
    // The item number found for the component is still a v10_ID, so it is turned into the table's
    // index in the component's slot before the name is read. The help, model and right names below
    // follow the same two steps.
    return componentQualified(aSide, aComponent, aItem, aByComponentID, "T", [](int s, int item) {
        return ::text::GetTableName(sideOfSlot(s),
                                    ::text::FindTableIndexByV10ID(sideOfSlot(s), item));
    });
}

QString GetComponentTableFieldName(int aSide, int aComponent, int aItem, bool aByComponentID,
                                   int aColumnISN)
{
    // Captures aColumnISN by reference, which holds because componentQualified calls the lambda
    // before it returns.
    return componentQualified(aSide, aComponent, aItem, aByComponentID, "T", [&](int s, int item) {
        return GetTableFieldNameByISN(s, ::text::FindTableIndexByV10ID(sideOfSlot(s), item),
                                      aColumnISN);
    });
}

QString GetComponentTableKeyName(int aSide, int aComponent, int aItem, bool aByComponentID,
                                 int aKeyISN)
{
    if (!::text::componentDataLoaded())
        return ComponentPlaceholderText();
    // A key is shown by its own name: its data source's name stands beside it already.
    const int component = componentID(aSide, aComponent, aByComponentID);
    // The same translation as in componentQualified, repeated here because that helper would put
    // the component's name in front.
    const int item
        = compare_app::model::GetComponentItemID(aSide, component, QStringLiteral("T"), aItem);
    const int s = componentSlot(component);
    return GetTableKeyNameByISN(s, ::text::FindTableIndexByV10ID(sideOfSlot(s), item), aKeyISN);
}

QString GetComponentHelpName(int aSide, int aComponent, int aItem, bool aByComponentID)
{
    return componentQualified(aSide, aComponent, aItem, aByComponentID, "H", [](int s, int item) {
        return GetHelpName(s, ::text::FindHelpIndexByV10ID(sideOfSlot(s), item));
    });
}

QString GetComponentModelName(int aSide, int aComponent, int aItem, bool aByComponentID)
{
    return componentQualified(aSide, aComponent, aItem, aByComponentID, "M", [](int s, int item) {
        return GetModelName(s, ::text::GetModelIDFromV10ID(sideOfSlot(s), item));
    });
}

QString GetComponentRightName(int aSide, int aComponent, int aItem, bool aByComponentID)
{
    return componentQualified(aSide, aComponent, aItem, aByComponentID, "R", [](int s, int item) {
        return GetRightNameByID(s, ::text::FindRightIDByV10ID(sideOfSlot(s), item), 0);
    });
}

QString GetComponentEventName(int aSide, int aComponent, int aItem, bool aByComponentID)
{
    // Looks in program 1, task 0 of the component's slot, the top level of its main program, so
    // the item number is used without an index lookup.
    return componentQualified(aSide, aComponent, aItem, aByComponentID, "E",
                              [](int s, int item) { return GetEventNameByV10ID(s, 1, 0, item); });
}

QString GetComponentProgramName(int aSide, int aComponent, int aItem, bool aByComponentID)
{
    if (!::text::componentDataLoaded())
        return ComponentPlaceholderText();
    // A component's program is named by the public name the referring project knows it by.
    const int component = componentID(aSide, aComponent, aByComponentID);
    // Asked on the referring side with the untranslated aItem, unlike the other names, which are
    // read from the component's slot.
    return GetComponentItemName(aSide, component, QStringLiteral("P"), aItem, true, false, 0);
}

int GetProgramIDByISN(int aSide, int aISN)
{
    // A negative side is caught before the store is asked, and a side without data gives the same
    // 0 as an unknown ISN.
    const ::model::TComp_Data *data
        = aSide < 0 ? nullptr : compare_app::model::compareStore().CompData.find(aSide);
    if (data == nullptr)
        return 0;
    // The mode picks one list for good: an ISN missing from the headers gives 0 without a second
    // search in Programs.
    if (compare_app::readers::readersState().lookups.OnDemandNaming
        || compare_app::readers::readersState().lookups.CommandLineDiffMode) {
        for (const records::TProgramNameLookup &h : data->ProgramHeaders) {
            if (h.ProgramISN == aISN)
                return h.ProgramID;
        }
        return 0;
    }
    for (const records::TProgram &p : data->Programs) {
        if (p.v10_ID == aISN)
            return p.Program_ID;
    }
    return 0;
}

QString GetProgramNumberAndName(int aSide, int aISN)
{
    // An unknown ISN is not filtered out: the text then starts with 0 and the name is asked for
    // program 0.
    const int program = GetProgramIDByISN(aSide, aISN);
    return QString::number(program) + QStringLiteral("  ") + GetProgramName(aSide, program);
}

// ---- Property rows ----------------------------------------------------------------------------

void DecodeBorderStyleText(const QString &aName, const QString &aValue, int aControlTypeID,
                           QString &aText, bool aTranslate)
{
    if (aName == QLatin1String("BorderStyle")) {
        static const char *const checkBox[] = { "Thin", "Thick", "No Border" };
        static const char *const framed[] = { "2-D", "3-D Sunken", "No Border" };
        // Turns the values "1" to "3" into indexes 0 to 2 of the word lists. Any other value gives
        // -1, which leaves aText untouched further down.
        const int code = aValue == QLatin1String("1") ? 0
            : aValue == QLatin1String("2")            ? 1
            : aValue == QLatin1String("3")            ? 2
                                                      : -1;
        // Stays null for control types without words of their own, so their text is kept. The type
        // numbers are looked up by name and not written as constants.
        const char *const *words = nullptr;
        if (aControlTypeID
            == foundation::GetDisplayItemModelID(QStringLiteral("CTRL_GUI0_CHECKBOX")))
            words = checkBox;
        else if (aControlTypeID
                     == foundation::GetDisplayItemModelID(QStringLiteral("CTRL_GUI0_RADIO"))
                 || aControlTypeID
                     == foundation::GetDisplayItemModelID(QStringLiteral("CTRL_GUI0_RICH_EDIT")))
            words = framed;
        if (words != nullptr && code >= 0)
            aText = foundation::TranslatePhrase(QString::fromLatin1(words[code]));
    }
    // Runs for every property name, not just BorderStyle, so a text that came in unchanged is
    // translated here too.
    if (aTranslate)
        aText = foundation::TranslatePhrase(aText);
}

QString GetReferencedObjectName(int aSide, const QString &aName, const QString &aValue,
                                int aRepository, bool aTranslate, const ReferenceRow &aRow)
{
    // A value that is not a number becomes 0 and goes on as such; FormatPropertyValueText keeps
    // such rows away from this function.
    const int n = toNumber(aValue);
    const ::model::SideRef side = sideOfSlot(aSide);
    const int k = aRow.Component;
    // Zero and negative component numbers both mean an object of the project itself.
    const bool own = k <= 0;
    const bool loaded = ::text::componentDataLoaded();
    // Matters for programs only: from this source version on their references are ISNs, before it
    // they are program numbers.
    const bool since1310 = compare_app::readers::readersState().versions.flags.IsSource1310OrLater;

    // An object of the project, of a loaded component project, or of one not loaded.
    const auto pick = [&](auto aOwn, auto aLoaded, const char *aKind, bool aItemByV10ID = true) {
        if (own)
            return QString(aOwn());
        if (loaded)
            return QString(aLoaded());
        return GetComponentItemName(aSide, k, QString::fromLatin1(aKind), n, aItemByV10ID, false,
                                    n);
    };

    // The names are tested from top to bottom and the first match returns. Order therefore matters
    // for names that occur twice, such as Tooltip and RaiseEvent.
    if (isOneOf(aName, { "SourceTable", "JsonDefinition" }))
        return pick([&] { return ::text::GetTableNumberAndName(side, n); },
                    [&] { return GetComponentTableName(aSide, k, n, true); }, "T");
    if (isOneOf(aName, { "SelectProgram", "TaskNumber", "Program" }))
        return pick(
            [&] {
                return since1310 ? GetProgramNumberAndName(aSide, n) : GetProgramName(aSide, n);
            },
            [&] {
                // Older sources name the program by its number in the component's project.
                return since1310 ? GetComponentProgramName(aSide, k, n, true)
                                 : GetProgramName(k, n);
            },
            "P", since1310);
    // The rights of menu entries and programs, and the help screens of properties and menu
    // entries, are the references the passes after a load resolve into numbers; the others
    // keep the identifiers the sources name them by.
    if (isOneOf(aName, { "Rights", "ExecutionRight", "Execution right" }))
        return pick([&] { return GetRightNumberAndNameOfSide(aSide, n); },
                    [&] { return GetComponentRightName(aSide, k, n, true); }, "R");
    if (aName == QLatin1String("Right"))
        return pick([&] { return ::text::GetRightNumberAndName(side, n); },
                    [&] { return GetComponentRightName(aSide, k, n, true); }, "R");
    // Must stand before the list of help properties, which also holds Tooltip and would read the
    // menu text as a help number.
    if (aName == QLatin1String("Tooltip") && aRepository == prMenus)
        return aValue; // a menu entry's tooltip is its text
    if (isOneOf(aName, { "HelpScreen", "HelpPrompt", "Tooltip", "Help", "Prompt" }))
        return pick([&] { return GetHelpNumberAndNameOfSide(aSide, n); },
                    [&] { return GetComponentHelpName(aSide, k, n, true); }, "H");
    if (isOneOf(aName, { "_Tooltip", "ZoomButtonTooltip" }))
        return pick([&] { return ::text::GetHelpNumberAndName(side, n); },
                    [&] { return GetComponentHelpName(aSide, k, n, true); }, "H");
    if (isOneOf(aName, { "Model", "Cell Model" }))
        return pick([&] { return ::text::GetModelNumberAndName(side, n); },
                    [&] { return GetComponentModelName(aSide, k, n, true); }, "M");
    // Takes user events only; a RaiseEvent row with another source passes on to the second test
    // for that name below.
    if (aName == QLatin1String("RaiseEvent") && aRow.EventSource == QLatin1String("U"))
        return pick([&] { return GetMainProgramEventNameOfSide(aSide, n); },
                    [&] { return GetComponentEventName(aSide, k, n, true); }, "E");

    // Columns and keys follow the component of their data source, not the component of the row
    // itself, which is why the cases below do without pick.
    const bool tableOfComponent = aRow.TableComponent > 0;
    if (isOneOf(aName, { "_DisplayField", "_LinkField" })) {
        if (!tableOfComponent)
            return ::text::GetTableFieldNumberAndName(side, aRow.TableID, n);
        // Here n is the column's ISN, while the data source comes from the row's TableID.
        return loaded
            ? GetComponentTableFieldName(aSide, aRow.TableComponent, aRow.TableID, true, n)
            : ComponentPlaceholderText();
    }
    if (isOneOf(aName, { "_Index", "Index" })) {
        if (!tableOfComponent)
            return ::text::GetTableKeyNumberAndName(side, aRow.TableID, n);
        return loaded ? GetComponentTableKeyName(aSide, aRow.TableComponent, aRow.TableID, true, n)
                      : ComponentPlaceholderText();
    }
    if (isOneOf(aName, { "NodeId", "ParentId", "DescriptionVariable" })) {
        // A task ISN supplied by the caller saves the lookup; 0 means it has to be found from
        // program and task.
        const int taskV10ID = aRow.TaskV10ID != 0
            ? aRow.TaskV10ID
            : ::text::GetTaskV10ID(side, aRow.Program, aRow.Task);
        return GetVariableName(aSide, aRow.Program, aRow.Task, aTranslate, n, taskV10ID);
    }
    if (aName == QLatin1String("RaiseEvent")) {
        // User events have already returned above, so internal and system events are left; any
        // other source gives an empty text.
        if (aRow.EventSource == QLatin1String("I"))
            return foundation::TranslateUIText(foundation::GetInternalEventName(n));
        if (aRow.EventSource == QLatin1String("S"))
            return foundation::GetSystemEventName(n);
        return {};
    }
    // The variable is addressed from task 0 of the main program, whatever program the row belongs
    // to.
    if (aName == QLatin1String("Returned Context Id"))
        return ::text::GetSelectVariableLetters(side, MainProgramOf(aSide), 0, n);
    if (isOneOf(aName, { "_ContextMenu", "ContextMenu", "_PulldownMenu", "PulldownMenu" }))
        return ::text::GetMainMenuNumberAndName(side, n);
    if (aName == QLatin1String("DefaultValue"))
        return ::text::IsDateModel(side, n) ? ::text::MagicDateToText(n) : aValue;
    if (aName == QLatin1String("Acc Key"))
        return foundation::GetSystemEventName(n);
    // Reached by reference properties without a rule above. They are shown as ordinary values, but
    // only while the row has no text yet.
    if (aRow.CurrentText.isEmpty())
        return ::text::GetPropertyValueDisplayText(aName, aValue, aTranslate);
    return {};
}

QString FormatPropertyValueText(int aSide, const QString &aName, const QString &aValue,
                                int aRepository, bool aTranslate, const TCompareProperty &aRow)
{
    // Decides by name and value together, so a property can be a reference in one row and a plain
    // option in another.
    if (!::text::IsReferencePropertyWithID(aName, aValue))
        return ::text::GetPropertyValueDisplayText(aName, aValue, aTranslate);
    // Zero, negative and non-numeric values point to no object, so the value is shown as it is and
    // no lookup is made.
    if (toNumber(aRow.PropValue) <= 0)
        return aValue;
    ReferenceRow row;
    row.EventSource = aRow.Trigger_Type;
    row.TableComponent = aRow.SourceTable_MagicComponent;
    row.TableID = aRow.SourceTable;
    row.Component = aRow.MagicComponentID;
    // This is the text the row held before the call, as the caller assigns the new one only after
    // the return.
    row.CurrentText = aRow.PropValue_toShow;
    return GetReferencedObjectName(aSide, aName, aRow.PropValue, aRepository, aTranslate, row);
}

QString GetExpressionNumberTextByFlowISN(int aSide, int aProgram, int aTask, int aFlowISN)
{
    return ::text::GetExpressionNumberTextByFlowISN(sideOfSlot(aSide), aProgram, aTask, aFlowISN);
}

bool IsTimeModel(int aSide, int aV10ID)
{
    const ::model::SideRef side = sideOfSlot(aSide);
    // The side has to be tested before its data pointer is used in the loop.
    if (!side)
        return false;
    for (const records::TModel &m : side.data->Models) {
        // Identifier and attribute must match in the same model; a model with the right identifier
        // but another attribute does not end the search.
        if (m.v10_ID == aV10ID && m.Attribute == QLatin1String("FIELD_TIME"))
            return true;
    }
    return false;
}

int GetModelFormUnits(int aSide, int aModel)
{
    const QString units
        = ::text::GetModelPropertyValue(sideOfSlot(aSide), aModel, QStringLiteral("FormUnits"));
    // The blank test comes before the conversion because toNumber would turn a missing property
    // into 0 instead of the default 1.
    return units.trimmed().isEmpty() ? 1 : toNumber(units);
}

QString FormatValueByKind(int aKind, const QString &aValue, const QString &aPicture)
{
    // A date text needs no picture, so aPicture is used for times only. A value that is not a
    // number is formatted as 0 in both kinds.
    if (aKind == 1)
        return ::text::MagicDateToText(toNumber(aValue));
    if (aKind == 2)
        return ::text::MagicTimeToText(toNumber(aValue), aPicture);
    return aValue;
}

QString FormatValueByAttribute(const QString &aAttribute, const QString &aValue,
                               const QString &aPicture)
{
    // Translates the attribute into the kind numbers of FormatValueByKind; any other attribute
    // returns the value unformatted.
    if (aAttribute == QLatin1String("FIELD_DATE"))
        return FormatValueByKind(1, aValue, aPicture);
    if (aAttribute == QLatin1String("FIELD_TIME"))
        return FormatValueByKind(2, aValue, aPicture);
    return aValue;
}

QString FormatValueByAttributeAndPicture(const QString &aAttribute, const QString &aPicture,
                                         const QString &aValue)
{
    // The default picture is looked up only when aPicture is empty, so a picture set on the item
    // wins.
    return FormatValueByAttribute(
        aAttribute, aValue,
        aPicture.isEmpty() ? ::model::GetDefaultPictureByAttribute(aAttribute) : aPicture);
}

void FillPropertyDisplayTexts(int aSide, std::vector<TCompareProperty> &aRows, bool aTranslate,
                              int aRepository, int aModelV10ID)
{
    const ::model::SideRef side = sideOfSlot(aSide);
    for (TCompareProperty &row : aRows) {
        row.PropName_toShow = ::text::GetPropertyDisplayName(row.PropName, aTranslate);
        // Such rows keep their value text, and also their expression text, because everything
        // after the caption is skipped.
        if (row.SkipCoverting_PropValue_toShow)
            continue;
        // The general text comes first; the rules for single names below replace it, so they have
        // to stay after this call.
        row.PropValue_toShow = FormatPropertyValueText(aSide, row.PropName, row.PropValue,
                                                       aRepository, aTranslate, row);
        if (row.ExprISN > 0)
            row.Expression_toShow
                = GetExpressionNumberTextByFlowISN(aSide, row.ProgramID, row.TaskID, row.ExprISN);
        const QString &name = row.PropName;
        // A folder number means something only within its repository, so aRepository goes into the
        // lookup. Without a number above 0 the general text stays.
        if (name == QLatin1String("Folder") && toNumber(row.PropValue) > 0)
            row.PropValue_toShow
                = ::text::GetFolderName(side, aRepository, toNumber(row.PropValue));
        if (name == QLatin1String("DefaultValue")) {
            // The type of a default value is taken from the model first, then from the table
            // column, and without either the raw value is shown. Each branch starts again from
            // PropValue, so the general text from above is dropped.
            if (::text::IsDateModel(side, aModelV10ID)) {
                row.PropValue_toShow = FormatValueByKind(1, row.PropValue, QString());
            } else if (IsTimeModel(aSide, aModelV10ID)) {
                // The model's properties are read by model ID, not by v10_ID, so the identifier is
                // converted before its Picture is fetched.
                const int model = ::text::GetModelIDFromV10ID(side, aModelV10ID);
                row.PropValue_toShow = FormatValueByKind(
                    2, row.PropValue,
                    ::text::GetModelPropertyValue(side, model, QStringLiteral("Picture")));
            } else if (row.TableID > 0 && row.ColumnID > 0) {
                // The column's own attribute selects date, time or plain value, and its Picture
                // property shapes a time.
                const QString attribute
                    = ::text::GetTableFieldAttribute(side, row.TableID, row.ColumnID);
                row.PropValue_toShow = FormatValueByAttribute(
                    attribute, row.PropValue,
                    ::text::GetTableFieldPropertyValue(side, row.TableID, row.ColumnID,
                                                       QStringLiteral("Picture")));
            } else {
                row.PropValue_toShow = row.PropValue;
            }
        }
        // Type is decoded as a service type for component rows only; in other repositories a
        // property of that name keeps its general text.
        if (aRepository == prComponents && name == QLatin1String("Type"))
            row.PropValue_toShow = DecodeServiceType(row.PropValue);
        if (name == QLatin1String("Custom Properties")) {
            // The list is created anew for each row, so entries of one form cannot reach the next.
            // Display_ID selects the form within the row's program and task.
            std::vector<records::TCustomProperty> list;
            ::text::GetFormCustomProperties(side, row.ProgramID, row.TaskID, list, row.Display_ID);
            compare::BuildCustomPropertiesText(side, row.ProgramID, row.TaskID, list, true,
                                               row.PropValue_toShow);
        }
        if (name == QLatin1String("Context Variables")) {
            // Works like the custom properties above: collect the form's entries, then build the
            // text into the row's value.
            std::vector<records::TContextVariable> list;
            ::text::GetFormContextVariables(side, row.ProgramID, row.TaskID, list, row.Display_ID);
            compare::BuildContextVariablesText(side, row.ProgramID, row.TaskID, list, true,
                                               row.PropValue_toShow);
        }
    }
}

} // namespace compare_app::text
