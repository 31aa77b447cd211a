#include "text/property_captions.h"

#include "foundation/control_type_names.h"
#include "foundation/property_value_options.h"
#include "foundation/translation.h"
#include "foundation/vocabulary_state.h"

#include <QLatin1StringView>

namespace text {

namespace {

// The properties whose value is the id of another object.
constexpr const char *referenceProperties[] = {
    "SourceTable",
    "SelectProgram",
    "Rights",
    "Right",
    "HelpScreen",
    "HelpPrompt",
    "Tooltip",
    "_Tooltip",
    "Help",
    "Prompt",
    "Cell Model",
    "_DisplayField",
    "_LinkField",
    "_Index",
    "Index",
    "RaiseEvent",
    "Returned Context Id",
    "Model",
    "_ContextMenu",
    "ContextMenu",
    "_PulldownMenu",
    "PulldownMenu",
    "TaskNumber",
    "Execution right",
    "ExecutionRight",
    "Program",
    "Acc Key",
    "ZoomButtonTooltip",
    "JsonDefinition",
    "NodeId",
    "ParentId",
    "DescriptionVariable",
};

bool isReferenceProperty(const QString &aName)
{
    for (const char *name : referenceProperties) {
        if (aName == QLatin1StringView(name))
            return true;
    }
    return false;
}

QString translatedIf(const QString &aText, bool aTranslate)
{
    return aTranslate ? foundation::TranslatePhrase(aText) : aText;
}

// The value's caption when the option lookup gave back the value itself: the platform's
// wording of a constant.
QString withConstantWording(const QString &aCaption, const QString &aValue)
{
    return aCaption == aValue ? TranslateMagicConstant(aValue) : aCaption;
}

} // namespace

QString TranslateMagicConstant(const QString &aText)
{
    if (aText.isEmpty())
        return aText;
    if (foundation::Vocabulary().NamesTranslation.isEmpty())
        foundation::InitNamesTranslation();
    // Without a row the long lookup gives the text back unchanged.
    const QString longWording = foundation::TranslateMagicName(aText, 0);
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
    return translatedIf(withConstantWording(caption, aValue), aTranslate);
}

QString GetPropertyOptionText(const QString &aName, const QString &aValue, bool aTranslate)
{
    if (foundation::Vocabulary().PropertyValueOptions.isEmpty())
        foundation::InitPropertyValueOptions();
    QString caption = aValue;
    for (const foundation::TPropertyValueOptions &row :
         foundation::Vocabulary().PropertyValueOptions) {
        if (row.XMLName != aName)
            continue;
        for (const foundation::TPropValueOption &option : row.ValueOptions) {
            if (option.Option == aValue) {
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
    if (!isReferenceProperty(aName))
        return false;
    bool ok = false;
    const int id = aValue.toInt(&ok);
    return ok && id != -1;
}

} // namespace text
