// The row types of the vocabulary tables: event names, control-type names, default property
// names, interned display names, proper names and property value options. The tables' own
// headers declare how they are built and searched; the vocabulary state holds them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace foundation {

// ---- control type names ----------------------------------------------------------------

struct TNamesTranslation
{
    // The constant and its texts are held as plain strings; the type itself does not enforce that
    // the key is unique or filled.
    QString MagicStr; // the platform constant (the key)
    QString LongTranslation; // the group text
    QString ShortTranslation; // the display text of the kind
    QString ClassName; // answered for selector 1; the group text
    QString Attribute; // answered for selector 2; the display text

    // Spreads three texts over five fields: New("K", "L", "S") puts "L" in LongTranslation and
    // ClassName, and "S" in ShortTranslation and Attribute. The braces fill the fields by position
    // and all five are strings, so reordering the fields would mix up the texts without a compile
    // error.
    static TNamesTranslation New(const QString &aMagicStr, const QString &aLong,
                                 const QString &aShort)
    {
        return { aMagicStr, aLong, aShort, aLong, aShort };
    }
};

// ---- default property names ------------------------------------------------------------

// For each property P: the element name under which the platform writes it, and P + "ID", the
// interned id of that name.
struct TDefaultProperties
{
    // The names come first and their ids follow in a second block in the same order. A new
    // property needs an entry in both blocks; keeping the order equal lets the two be compared
    // side by side. Names start out empty and have to be filled along with their ids, as nothing
    // in the type links the two.
    QString _FieldStyle;
    QString _Whole;
    QString AllowParking;
    QString AlternatingBgColor;
    QString Attribute;
    QString Border;
    QString BorderColor;
    QString BorderFocusColor;
    // Five names have a companion ending in Table: Browser, GuiDisplay, GuiOutput, RichClient and
    // WebClient. Each companion is a property of its own with its own id, so a test for the plain
    // name does not cover it.
    QString Browser;
    QString BrowserTable;
    QString ButtonStyle;
    QString ButtonTooltip;
    QString ChoiceColumns;
    QString Color;
    QString ColumnTitle;
    QString ControlLayer;
    QString ControlName;
    QString DatabaseDefault;
    QString DatabaseInformation;
    QString DataviewcontrolFields;
    QString DBColumnName;
    QString DefaultImageFile;
    QString DefaultValue;
    QString Direction;
    QString DisabledColor;
    QString DisplayField;
    QString DisplayList;
    QString DisplayName;
    QString DividerColor;
    QString EnableRTF;
    QString ExpansionWindow;
    QString FileName;
    QString FocusColor;
    QString Font;
    QString Format;
    QString FormName;
    QString FormUnits;
    QString FrozenColumnsDividerColor;
    QString GradientColor;
    QString GuiDisplay;
    QString GuiDisplayTable;
    QString GuiOutput;
    QString GuiOutputTable;
    QString Height;
    QString HelpPrompt;
    QString HelpScreen;
    QString HintColor;
    QString HorizontalAlignment;
    QString HorizontalFactor;
    QString HotTrackColor;
    QString HoveringColor;
    QString ImageListFileName;
    QString InactiveRowHighlightColor;
    QString ItemsList;
    QString JSONDefinition;
    QString Left;
    QString LineWidth;
    QString LinkedField;
    QString Modifiable;
    QString Modifier;
    QString ModifyInQuery;
    QString MustInput;
    QString PartOfDatetime;
    QString Picture;
    QString RaiseEvent;
    QString Range;
    QString RichClient;
    QString RichClientTable;
    QString RowHighlightColor;
    QString SelectedTabColor;
    QString SelectProgram;
    QString SetTableColorBy;
    QString SourceTable;
    QString StaticType;
    QString TaskNumber;
    QString Text;
    QString TextBased;
    QString TitleBar;
    QString TitleBarColor;
    QString TitleColor;
    QString TitleHeight;
    QString Tooltip;
    QString Top;
    // Stands outside the alphabetical order of its neighbours; DBTypeID keeps the same place in
    // the id block.
    QString DBType;
    QString UserType;
    QString VerticalAlignment;
    QString VerticalFactor;
    QString VisitedColor;
    QString Wallpaper;
    QString WebClient;
    QString WebClientTable;
    QString Width;
    QString WindowType;
    QString ZoomButtonColor;
    QString ZoomButtonImageFile;
    // An id is 0 until the table is filled. The type cannot tell an unset id from a stored 0, so
    // comparing against these fields before then would match any id that is still 0.
    qint32 _FieldStyleID = 0;
    qint32 _WholeID = 0;
    qint32 AllowParkingID = 0;
    qint32 AlternatingBgColorID = 0;
    qint32 AttributeID = 0;
    qint32 BorderID = 0;
    qint32 BorderColorID = 0;
    qint32 BorderFocusColorID = 0;
    qint32 BrowserID = 0;
    qint32 BrowserTableID = 0;
    qint32 ButtonStyleID = 0;
    qint32 ButtonTooltipID = 0;
    qint32 ChoiceColumnsID = 0;
    qint32 ColorID = 0;
    qint32 ColumnTitleID = 0;
    qint32 ControlLayerID = 0;
    qint32 ControlNameID = 0;
    qint32 DatabaseDefaultID = 0;
    qint32 DatabaseInformationID = 0;
    qint32 DataviewcontrolFieldsID = 0;
    qint32 DBColumnNameID = 0;
    qint32 DefaultImageFileID = 0;
    qint32 DefaultValueID = 0;
    qint32 DirectionID = 0;
    qint32 DisabledColorID = 0;
    qint32 DisplayFieldID = 0;
    qint32 DisplayListID = 0;
    qint32 DisplayNameID = 0;
    qint32 DividerColorID = 0;
    qint32 EnableRTFID = 0;
    qint32 ExpansionWindowID = 0;
    qint32 FileNameID = 0;
    qint32 FocusColorID = 0;
    qint32 FontID = 0;
    qint32 FormatID = 0;
    qint32 FormNameID = 0;
    qint32 FormUnitsID = 0;
    qint32 FrozenColumnsDividerColorID = 0;
    qint32 GradientColorID = 0;
    qint32 GuiDisplayID = 0;
    qint32 GuiDisplayTableID = 0;
    qint32 GuiOutputID = 0;
    qint32 GuiOutputTableID = 0;
    qint32 HeightID = 0;
    qint32 HelpPromptID = 0;
    qint32 HelpScreenID = 0;
    qint32 HintColorID = 0;
    qint32 HorizontalAlignmentID = 0;
    qint32 HorizontalFactorID = 0;
    qint32 HotTrackColorID = 0;
    qint32 HoveringColorID = 0;
    qint32 ImageListFileNameID = 0;
    qint32 InactiveRowHighlightColorID = 0;
    qint32 ItemsListID = 0;
    qint32 JSONDefinitionID = 0;
    qint32 LeftID = 0;
    qint32 LineWidthID = 0;
    qint32 LinkedFieldID = 0;
    qint32 ModifiableID = 0;
    qint32 ModifierID = 0;
    qint32 ModifyInQueryID = 0;
    qint32 MustInputID = 0;
    qint32 PartOfDatetimeID = 0;
    qint32 PictureID = 0;
    qint32 RaiseEventID = 0;
    qint32 RangeID = 0;
    qint32 RichClientID = 0;
    qint32 RichClientTableID = 0;
    qint32 RowHighlightColorID = 0;
    qint32 SelectedTabColorID = 0;
    qint32 SelectProgramID = 0;
    qint32 SetTableColorByID = 0;
    qint32 SourceTableID = 0;
    qint32 StaticTypeID = 0;
    qint32 TaskNumberID = 0;
    qint32 TextID = 0;
    qint32 TextBasedID = 0;
    qint32 TitleBarID = 0;
    qint32 TitleBarColorID = 0;
    qint32 TitleColorID = 0;
    qint32 TitleHeightID = 0;
    qint32 TooltipID = 0;
    qint32 TopID = 0;
    qint32 DBTypeID = 0;
    qint32 UserTypeID = 0;
    qint32 VerticalAlignmentID = 0;
    qint32 VerticalFactorID = 0;
    qint32 VisitedColorID = 0;
    qint32 WallpaperID = 0;
    qint32 WebClientID = 0;
    qint32 WebClientTableID = 0;
    qint32 WidthID = 0;
    qint32 WindowTypeID = 0;
    qint32 ZoomButtonColorID = 0;
    qint32 ZoomButtonImageFileID = 0;
};

// One field per model name, holding the interned id of that name; the form ids are 16-bit.
struct TDefaultModelIDs
{
    // Unlike the property record, this one keeps ids without their names. An interned id stored in
    // a 16-bit field has to stay at or below 65535: 65537 would come back as 1 and no longer equal
    // the id of its name.
    quint16 FORM_GUI0 = 0;
    quint16 FORM_GUI1 = 0;
    quint16 FORM_BROWSER = 0;
    quint16 FORM_FRAMESET = 0;
    quint16 FORM_RICH_CLIENT = 0;
    quint16 FORM_RC_FRAMESET = 0;
    quint16 FORM_GUI0_FRAMESET = 0;
    quint16 FORM_TEXT = 0;
    quint16 FORM_MERGE = 0;
    quint16 FORM_WEB_CLIENT = 0;
    // From here on the ids are 32-bit. Every interface family has a separate id for the same kind
    // of control, so a test for edit controls has to name CTRL_GUI0_EDIT, CTRL_GUI1_EDIT,
    // CTRL_RICH_CLIENT_EDIT and CTRL_WEB_CLIENT_EDIT, and the rich edits have further ids of their
    // own.
    qint32 CTRL_GUI0_EDIT = 0;
    qint32 CTRL_GUI1_EDIT = 0;
    qint32 CTRL_GUI0_TREE = 0;
    qint32 CTRL_RICH_CLIENT_TREE = 0;
    qint32 CTRL_GUI0_SUBFORM = 0;
    qint32 CTRL_GUI0_SLIDER = 0;
    qint32 CTRL_GUI0_IMAGE = 0;
    qint32 CTRL_GUI0_OLE2 = 0;
    qint32 CTRL_GUI0_RICH_EDIT = 0;
    // The rich client has one id for rich edit and another for rich text; matching one does not
    // match the other.
    qint32 CTRL_RICH_CLIENT_RICH_EDIT = 0;
    qint32 CTRL_RICH_CLIENT_RICH_TEXT = 0;
    qint32 CTRL_GUI0_STATIC = 0;
    qint32 CTRL_GUI1_STATIC = 0;
    qint32 CTRL_TEXT_STATIC = 0;
    qint32 CTRL_HTML_STATIC = 0;
    qint32 CTRL_GUI0_DOTNET = 0;
    qint32 CTRL_GUI0_TAB = 0;
    qint32 CTRL_RICH_CLIENT_TAB = 0;
    qint32 CTRL_GUI0_COLUMN = 0;
    qint32 CTRL_GUI1_COLUMN = 0;
    qint32 CTRL_HTML_COLUMN = 0;
    qint32 CTRL_RICH_CLIENT_COLUMN = 0;
    qint32 CTRL_GUI0_LINE = 0;
    qint32 CTRL_GUI1_LINE = 0;
    qint32 CTRL_RICH_CLIENT_LABEL = 0;
    qint32 CTRL_RICH_CLIENT_EDIT = 0;
    qint32 CTRL_RICH_CLIENT_GROUP = 0;
    qint32 CTRL_RICH_CLIENT_IMAGE = 0;
    qint32 CTRL_RICH_CLIENT_DOTNET = 0;
    // Check boxes, radio buttons, push buttons, list boxes and combo boxes have browser, GUI0,
    // HTML and rich client ids here, but none for GUI1. Their web client ids stand at the end of
    // the record.
    qint32 CTRL_BROWSER_CHECKBOX = 0;
    qint32 CTRL_GUI0_CHECKBOX = 0;
    qint32 CTRL_HTML_CHECKBOX = 0;
    qint32 CTRL_RICH_CLIENT_CHECKBOX = 0;
    qint32 CTRL_BROWSER_RADIO = 0;
    qint32 CTRL_GUI0_RADIO = 0;
    qint32 CTRL_HTML_RADIO = 0;
    qint32 CTRL_RICH_CLIENT_RADIO = 0;
    qint32 CTRL_BROWSER_PUSH_BUTTON = 0;
    qint32 CTRL_GUI0_PUSH_BUTTON = 0;
    qint32 CTRL_HTML_PUSH_BUTTON = 0;
    qint32 CTRL_RICH_CLIENT_PUSH_BUTTON = 0;
    qint32 CTRL_BROWSER_TABLE = 0;
    qint32 CTRL_GUI0_TABLE = 0;
    qint32 CTRL_GUI1_TABLE = 0;
    qint32 CTRL_HTML_TABLE = 0;
    // Separate from both CTRL_HTML_STATIC and CTRL_HTML_TABLE, so code that handles HTML tables in
    // general has to test for this id too.
    qint32 CTRL_HTML_STATIC_TABLE = 0;
    qint32 CTRL_RICH_CLIENT_TABLE = 0;
    qint32 CTRL_BROWSER_LISTBOX = 0;
    qint32 CTRL_GUI0_LISTBOX = 0;
    qint32 CTRL_HTML_LISTBOX = 0;
    qint32 CTRL_RICH_CLIENT_LISTBOX = 0;
    qint32 CTRL_HTML_COMBOBOX = 0;
    qint32 CTRL_RICH_CLIENT_COMBOBOX = 0;
    qint32 CTRL_GUI0_COMBOBOX = 0;
    qint32 CTRL_BROWSER_COMBOBOX = 0;
    // The one field with neither a FORM_ nor a CTRL_ prefix; it is 32-bit like the control ids.
    qint32 GROUP = 0;
    qint32 CTRL_GUI0_FRAME = 0;
    qint32 CTRL_FRAMESET_FRAME = 0;
    qint32 CTRL_RC_FRAME = 0;
    qint32 CTRL_RICH_CLIENT_SUBFORM = 0;
    // The web client ids are grouped by family and not by kind as above, so a change to the
    // handling of one kind of control should look here as well. The button is named BUTTON here,
    // where the other families have PUSH_BUTTON.
    qint32 CTRL_WEB_CLIENT_BUTTON = 0;
    qint32 CTRL_WEB_CLIENT_CHECKBOX = 0;
    qint32 CTRL_WEB_CLIENT_COLUMN = 0;
    qint32 CTRL_WEB_CLIENT_COMBOBOX = 0;
    qint32 CTRL_WEB_CLIENT_EDIT = 0;
    qint32 CTRL_WEB_CLIENT_GROUP = 0;
    qint32 CTRL_WEB_CLIENT_IMAGE = 0;
    qint32 CTRL_WEB_CLIENT_LABEL = 0;
    qint32 CTRL_WEB_CLIENT_LISTBOX = 0;
    qint32 CTRL_WEB_CLIENT_RADIO = 0;
    qint32 CTRL_WEB_CLIENT_SUBFORM = 0;
    qint32 CTRL_WEB_CLIENT_TAB = 0;
    qint32 CTRL_WEB_CLIENT_TABLE = 0;
};

// ---- event names -----------------------------------------------------------------------

struct TMagicInternalEvent
{
    // The number comes first in all three event records, whatever the order of the arguments of
    // their New functions.
    qint32 EventAction = 0;
    QString EventName;

    // Takes the action before the name, the reverse of the argument order used for system and
    // error events. The braces work because the struct has no constructor and fills its fields in
    // declaration order.
    static TMagicInternalEvent New(qint32 aAction, const QString &aEventName)
    {
        return { aAction, aEventName };
    }
};

// Pairs a key number with an event name; the record sets no rule against two events sharing a key.
struct TMagicSystemEvent
{
    qint32 EventKey = 0;
    QString EventName;

    // Takes the name first but stores the key first: New("X", 5) gives EventKey 5 and EventName
    // "X". The swap in the braces has to follow any change to the field order.
    static TMagicSystemEvent New(const QString &aName, qint32 aKey) { return { aKey, aName }; }
};

// Has the same layout as the system event, with a trigger number in place of the key. It is a
// distinct type, so the two kinds of row cannot be mixed in one list.
struct TMagicErrorEvent
{
    qint32 ErrorTrigger = 0;
    QString ErrorName;

    // Swaps its arguments into field order, as the system event does.
    static TMagicErrorEvent New(const QString &aErrorName, qint32 aErrorTrigger)
    {
        return { aErrorTrigger, aErrorName };
    }
};

// ---- interned names --------------------------------------------------------------------

struct TDisplayItemPropertyList
{
    // One interned property name with its id. The id is stored in the row and not derived from its
    // position, so the row keeps its meaning if a list is sorted.
    qint32 PropertyID = 0;
    QString PropertyName;
};

// The counterpart for model names. Property and model rows are separate types, and an id alone
// does not say which of the two it belongs to; the caller has to know.
struct TDisplayItemModelNameList
{
    qint32 ModelNameID = 0;
    QString ModelName;
};

// ---- proper names ----------------------------------------------------------------------

struct TProperValue
{
    QString ValueID; // the code as stored in the XML
    QString Value; // its caption
};

// One property under three names, with its default and the captions of its coded values. Plain
// fields hold it all, so whoever builds a row must fill in what applies; whatever is left out
// stays empty.
struct TProperName
{
    QString OrigName;
    QString ProperName;
    QString v9Name;
    // Because empty means no default, a default that is itself an empty text cannot be expressed
    // here.
    QString DefaultValue; // empty: no default
    // Keeps the order in which the values were added and accepts a repeated ValueID, so keeping
    // codes unique is up to the code that fills the list.
    QList<TProperValue> Values;
};

// ---- property value options ------------------------------------------------------------

struct TPropValueOption
{
    QString Option; // the code as written in the XML
    QString Value; // the text shown

    // Both fields are strings, so swapped arguments would compile and show the code in place of
    // the text: the code goes first.
    static TPropValueOption New(const QString &aOption, const QString &aValue)
    {
        return { aOption, aValue };
    }
};

// Describes where a property is found in the XML, the names it is shown under and the texts of its
// coded values.
struct TPropertyValueOptions
{
    QString XMLName;
    QString DisplayName;
    QString v9Name;
    // Neither New function sets this field or XMLPath. They stay false and empty unless the caller
    // assigns them on the returned record.
    bool IsAttribute = false;
    QStringList XMLPath;
    QString DefaultValue;
    QList<TPropValueOption> ValueOptions;

    // For a property without coded values: passes an empty option list to the longer form below,
    // so both build the record in one place.
    static TPropertyValueOptions New(const QString &aXMLName, const QString &aDisplayName,
                                     const QString &aV9Name, const QString &aDefaultValue)
    {
        return New(aXMLName, aDisplayName, aV9Name, aDefaultValue, {});
    }
    static TPropertyValueOptions New(const QString &aXMLName, const QString &aDisplayName,
                                     const QString &aV9Name, const QString &aDefaultValue,
                                     const QList<TPropValueOption> &aValueOptions)
    {
        // Starts from a default record and assigns by name, unlike the brace form of the smaller
        // rows. That lets it skip the two fields in the middle, and a field added later keeps its
        // default until it is assigned here.
        TPropertyValueOptions r;
        r.XMLName = aXMLName;
        r.DisplayName = aDisplayName;
        r.v9Name = aV9Name;
        r.DefaultValue = aDefaultValue;
        r.ValueOptions = aValueOptions;
        return r;
    }
};

} // namespace foundation
