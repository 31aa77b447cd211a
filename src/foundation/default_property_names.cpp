/*
 * Fills the shared vocabulary with the element names of the default properties and with the
 * numeric ids of property and model names. Tables of pointers to members link each name to the
 * field that receives its value, so InitDefaultPropertyNames needs only four short loops. Those
 * loops run once per vocabulary state, guarded by DefaultPropertiesReady, and their order matters
 * because the property ids are looked up from texts stored just before. The finished property
 * record is then passed to TPropertyClass::Initialize.
 */
#include "foundation/default_property_names.h"
#include "foundation/text_helpers.h"

#include "foundation/interned_names.h"
#include "foundation/vocabulary_state.h"

namespace foundation {

namespace {

// Ties an element name to two fields of TDefaultProperties: the one that stores the text and the
// one that stores its id. The pointers to members name a field without an object, so they are
// applied to the vocabulary's record only when the loops run.
struct DefaultPropertyRow
{
    const char16_t *ElementName;
    QString TDefaultProperties::*Text;
    qint32 TDefaultProperties::*ID;
};

// Most properties are written under their own field name; four under another element name.
// clang-format off
#define PROP(field) { u"" #field, &TDefaultProperties::field, &TDefaultProperties::field##ID }
// Both macros build the id field by pasting ID onto the field name, so PROP(Width) expands to
// u"Width", the field Width and the field WidthID. Each property added to the table therefore
// needs both fields in TDefaultProperties. With PROP_AS only the text differs: PROP_AS(DBType,
// u"Type") stores "Type" in DBType, and its id in DBTypeID is the id of "Type".
#define PROP_AS(field, element) \
    { element, &TDefaultProperties::field, &TDefaultProperties::field##ID }
// clang-format on

// In declared order: the ids are interned in this order.
constexpr DefaultPropertyRow kDefaultPropertyRows[] = {
    PROP(_FieldStyle),
    PROP(_Whole),
    PROP(AllowParking),
    PROP(AlternatingBgColor),
    PROP(Attribute),
    PROP(Border),
    PROP(BorderColor),
    PROP(BorderFocusColor),
    PROP(Browser),
    PROP(BrowserTable),
    PROP(ButtonStyle),
    PROP_AS(ButtonTooltip, u"ZoomButtonTooltip"),
    PROP(ChoiceColumns),
    PROP(Color),
    PROP(ColumnTitle),
    PROP(ControlLayer),
    PROP(ControlName),
    PROP(DatabaseDefault),
    PROP(DatabaseInformation),
    PROP(DataviewcontrolFields),
    PROP_AS(DBColumnName, u"DbColumnName"),
    PROP(DefaultImageFile),
    PROP(DefaultValue),
    PROP(Direction),
    PROP(DisabledColor),
    PROP(DisplayField),
    PROP(DisplayList),
    PROP(DisplayName),
    PROP(DividerColor),
    PROP(EnableRTF),
    PROP(ExpansionWindow),
    PROP(FileName),
    PROP(FocusColor),
    PROP(Font),
    PROP(Format),
    PROP(FormName),
    PROP(FormUnits),
    PROP(FrozenColumnsDividerColor),
    PROP(GradientColor),
    PROP(GuiDisplay),
    PROP(GuiDisplayTable),
    PROP(GuiOutput),
    PROP(GuiOutputTable),
    PROP(Height),
    PROP(HelpPrompt),
    PROP(HelpScreen),
    PROP(HintColor),
    PROP(HorizontalAlignment),
    PROP(HorizontalFactor),
    PROP(HotTrackColor),
    PROP(HoveringColor),
    PROP(ImageListFileName),
    PROP(InactiveRowHighlightColor),
    PROP(ItemsList),
    PROP_AS(JSONDefinition, u"JsonDefinition"),
    PROP(Left),
    PROP(LineWidth),
    PROP(LinkedField),
    PROP(Modifiable),
    PROP(Modifier),
    PROP(ModifyInQuery),
    PROP(MustInput),
    PROP(PartOfDatetime),
    PROP(Picture),
    PROP(RaiseEvent),
    PROP(Range),
    PROP(RichClient),
    PROP(RichClientTable),
    PROP(RowHighlightColor),
    PROP(SelectedTabColor),
    PROP(SelectProgram),
    PROP(SetTableColorBy),
    PROP(SourceTable),
    PROP(StaticType),
    PROP(TaskNumber),
    PROP(Text),
    PROP(TextBased),
    PROP(TitleBar),
    PROP(TitleBarColor),
    PROP(TitleColor),
    PROP(TitleHeight),
    PROP(Tooltip),
    PROP(Top),
    PROP_AS(DBType, u"Type"),
    PROP(UserType),
    PROP(VerticalAlignment),
    PROP(VerticalFactor),
    PROP(VisitedColor),
    PROP(Wallpaper),
    PROP(WebClient),
    PROP(WebClientTable),
    PROP(Width),
    PROP(WindowType),
    PROP(ZoomButtonColor),
    PROP(ZoomButtonImageFile),
};

#undef PROP
#undef PROP_AS

// Form model ids are stored in 16-bit fields, unlike the 32-bit ids of control models. A pointer
// to member has an exact type, so the two kinds need separate row types and tables.
struct FormModelRow
{
    const char16_t *Name;
    quint16 TDefaultModelIDs::*ID;
};

// The control counterpart of FormModelRow. The MODEL macro fits both, since it only writes a name
// and a member pointer, and a field of the wrong width fails to compile.
struct ControlModelRow
{
    const char16_t *Name;
    qint32 TDefaultModelIDs::*ID;
};

// clang-format off
#define MODEL(field) { u"" #field, &TDefaultModelIDs::field }
// clang-format on

constexpr FormModelRow kFormModelRows[] = {
    MODEL(FORM_GUI0),          MODEL(FORM_GUI1),        MODEL(FORM_BROWSER),
    MODEL(FORM_FRAMESET),      MODEL(FORM_RICH_CLIENT), MODEL(FORM_RC_FRAMESET),
    MODEL(FORM_GUI0_FRAMESET), MODEL(FORM_TEXT),        MODEL(FORM_MERGE),
    MODEL(FORM_WEB_CLIENT),
};

// The name looked up is the field's own name, so renaming a field in TDefaultModelIDs would also
// change the text that gets an id. The ids are requested from top to bottom, after those of the
// form models.
constexpr ControlModelRow kControlModelRows[] = {
    MODEL(CTRL_GUI0_EDIT),
    MODEL(CTRL_GUI1_EDIT),
    MODEL(CTRL_GUI0_TREE),
    MODEL(CTRL_RICH_CLIENT_TREE),
    MODEL(CTRL_GUI0_SUBFORM),
    MODEL(CTRL_GUI0_SLIDER),
    MODEL(CTRL_GUI0_IMAGE),
    MODEL(CTRL_GUI0_OLE2),
    MODEL(CTRL_GUI0_RICH_EDIT),
    MODEL(CTRL_RICH_CLIENT_RICH_EDIT),
    MODEL(CTRL_RICH_CLIENT_RICH_TEXT),
    MODEL(CTRL_GUI0_STATIC),
    MODEL(CTRL_GUI1_STATIC),
    MODEL(CTRL_TEXT_STATIC),
    MODEL(CTRL_HTML_STATIC),
    MODEL(CTRL_GUI0_DOTNET),
    MODEL(CTRL_GUI0_TAB),
    MODEL(CTRL_RICH_CLIENT_TAB),
    MODEL(CTRL_GUI0_COLUMN),
    MODEL(CTRL_GUI1_COLUMN),
    MODEL(CTRL_HTML_COLUMN),
    MODEL(CTRL_RICH_CLIENT_COLUMN),
    MODEL(CTRL_GUI0_LINE),
    MODEL(CTRL_GUI1_LINE),
    MODEL(CTRL_RICH_CLIENT_LABEL),
    MODEL(CTRL_RICH_CLIENT_EDIT),
    MODEL(CTRL_RICH_CLIENT_GROUP),
    MODEL(CTRL_RICH_CLIENT_IMAGE),
    MODEL(CTRL_RICH_CLIENT_DOTNET),
    MODEL(CTRL_BROWSER_CHECKBOX),
    MODEL(CTRL_GUI0_CHECKBOX),
    MODEL(CTRL_HTML_CHECKBOX),
    MODEL(CTRL_RICH_CLIENT_CHECKBOX),
    MODEL(CTRL_BROWSER_RADIO),
    MODEL(CTRL_GUI0_RADIO),
    MODEL(CTRL_HTML_RADIO),
    MODEL(CTRL_RICH_CLIENT_RADIO),
    MODEL(CTRL_BROWSER_PUSH_BUTTON),
    MODEL(CTRL_GUI0_PUSH_BUTTON),
    MODEL(CTRL_HTML_PUSH_BUTTON),
    MODEL(CTRL_RICH_CLIENT_PUSH_BUTTON),
    MODEL(CTRL_BROWSER_TABLE),
    MODEL(CTRL_GUI0_TABLE),
    MODEL(CTRL_GUI1_TABLE),
    MODEL(CTRL_HTML_TABLE),
    MODEL(CTRL_HTML_STATIC_TABLE),
    MODEL(CTRL_RICH_CLIENT_TABLE),
    MODEL(CTRL_BROWSER_LISTBOX),
    MODEL(CTRL_GUI0_LISTBOX),
    MODEL(CTRL_HTML_LISTBOX),
    MODEL(CTRL_RICH_CLIENT_LISTBOX),
    MODEL(CTRL_HTML_COMBOBOX),
    MODEL(CTRL_RICH_CLIENT_COMBOBOX),
    MODEL(CTRL_GUI0_COMBOBOX),
    MODEL(CTRL_BROWSER_COMBOBOX),
    MODEL(GROUP),
    MODEL(CTRL_GUI0_FRAME),
    MODEL(CTRL_FRAMESET_FRAME),
    MODEL(CTRL_RC_FRAME),
    MODEL(CTRL_RICH_CLIENT_SUBFORM),
    MODEL(CTRL_WEB_CLIENT_BUTTON),
    MODEL(CTRL_WEB_CLIENT_CHECKBOX),
    MODEL(CTRL_WEB_CLIENT_COLUMN),
    MODEL(CTRL_WEB_CLIENT_COMBOBOX),
    MODEL(CTRL_WEB_CLIENT_EDIT),
    MODEL(CTRL_WEB_CLIENT_GROUP),
    MODEL(CTRL_WEB_CLIENT_IMAGE),
    MODEL(CTRL_WEB_CLIENT_LABEL),
    MODEL(CTRL_WEB_CLIENT_LISTBOX),
    MODEL(CTRL_WEB_CLIENT_RADIO),
    MODEL(CTRL_WEB_CLIENT_SUBFORM),
    MODEL(CTRL_WEB_CLIENT_TAB),
    MODEL(CTRL_WEB_CLIENT_TABLE),
};

#undef MODEL

} // namespace

void InitDefaultPropertyNames()
{
    // Taken once as a reference, so all the writes below go to the shared state itself.
    VocabularyState &v = Vocabulary();
    // Repeated calls end here, which keeps the stored texts and ids as they are and doesn't run
    // TPropertyClass::Initialize again.
    if (v.DefaultPropertiesReady)
        return;
    // All texts are stored before any id is requested, because the next loop reads them back from
    // the record.
    for (const DefaultPropertyRow &row : kDefaultPropertyRows)
        v.DefaultProperties.*row.Text = QString::fromUtf16(row.ElementName);
    // The id belongs to the element name and not to the field name, so JSONDefinitionID is the id
    // of "JsonDefinition".
    for (const DefaultPropertyRow &row : kDefaultPropertyRows)
        v.DefaultProperties.*row.ID = GetDisplayItemPropertyID(v.DefaultProperties.*row.Text);
    // The cast keeps only the low 16 bits, so form model ids have to stay within 65535 to remain
    // distinct.
    for (const FormModelRow &row : kFormModelRows)
        v.DefaultModelIDs.*row.ID = quint16(GetDisplayItemModelID(QString::fromUtf16(row.Name)));
    // Control ids are stored at full width and need no cast.
    for (const ControlModelRow &row : kControlModelRows)
        v.DefaultModelIDs.*row.ID = GetDisplayItemModelID(QString::fromUtf16(row.Name));
    // Set before the last step, so a call of this function from within Initialize would return at
    // once and not start over.
    v.DefaultPropertiesReady = true;
    // Has to come after the loops, since it receives the record with its texts and ids filled in.
    TPropertyClass::Initialize(v.DefaultProperties);
}

} // namespace foundation
