/*
 * Holds constant tables of property names, captions, defaults and coded values, turns them into
 * lists in the shared vocabulary state, and looks up captions and value texts there. The constant
 * rows refer to their code lists by pointer and count; the initialisers copy all this into
 * QString-based rows once and leave a filled list alone. The lookups fill an empty list on first
 * use, so callers need no set-up call. Names and codes are compared as exact text and the first
 * match wins. A failed caption lookup falls back on the XML name, a failed value lookup on an
 * empty string.
 */
#include "foundation/property_value_options.h"

#include "foundation/vocabulary_state.h"

#include <iterator>

namespace foundation {

namespace {

// One code and the text shown for it. Codes are text even when they look like numbers, because
// other lists use letters, and they are matched character by character: 1 is found, 01 is not.
struct TOptionRow
{
    // The key of the lookup, unique within its own list only; Value is what comes back.
    const char16_t *Option;
    const char16_t *Value;
};

// A view of one option array: a pointer with its length, so that lists of different sizes fit the
// same field of PropertyRow. It owns nothing; the arrays it points into are constants that live as
// long as the program.
struct OptionList
{
    const TOptionRow *Rows;
    // The copying loop runs by this number alone, as the arrays have no end marker.
    int Count;
};

// One property in constant form, copied field by field into a TPropertyValueOptions. The table
// fills the fields by position, and the four strings share a type, so swapping two of them still
// compiles.
struct PropertyRow
{
    // The key for findProperty, including any leading underscore: _ContextMenu and ContextMenu are
    // two separate rows.
    const char16_t *XMLName;
    // Captions are not unique: LinkField, _LinkField and LinkedField all show Linked field, so a
    // caption cannot be turned back into one XML name.
    const char16_t *DisplayName;
    // Empty where the table gives no such name. Several rows can share one, as DisplayField and
    // _DisplayField do with DISPLAY_FIELD.
    const char16_t *V9Name;
    // Stored as a code, not as its text: RowHighlightStyle has 4, which its options translate to
    // BG & Controls.
    const char16_t *DefaultValue;
    // Has no entries for properties with free values, and none for plain Y/N ones such as
    // AllowColumnResize, so their Y and N have no text to look up.
    OptionList Options;
};

// Codes with their texts, in the platform's order (not always by code).
constexpr TOptionRow kOptAllowedDirection[] = {
    { u"1", u"Both directions" },
    { u"2", u"Forward only" },
    { u"3", u"Backward only" },
};
// P and G are easy to mix up: P is Page Header and G is Page Footer, while H and F are the plain
// Header and Footer.
constexpr TOptionRow kOptArea[] = {
    { u"D", u"Detail" },      { u"F", u"Footer" },      { u"H", u"Header" },
    { u"P", u"Page Header" }, { u"G", u"Page Footer" },
};
constexpr TOptionRow kOptAutocompleteMode[] = {
    { u"1", u"None" },
    { u"2", u"Suggest" },
    { u"3", u"Append" },
    { u"4", u"Suggest and Append" },
};
// The property row gives 2 as the default, which is As Control and not the first entry.
constexpr TOptionRow kOptAutoFit[] = {
    { u"1", u"None" },
    { u"2", u"As Control" },
    { u"3", u"As called form" },
};
constexpr TOptionRow kOptBindingLevel[] = {
    { u"1", u"Control" },
    { u"2", u"Character" },
};
constexpr TOptionRow kOptBottomPositionInterval[] = {
    { u"1", u"None" },
    { u"2", u"Row Height" },
};
constexpr TOptionRow kOptBorderStyle[] = {
    { u"1", u"Thin" },
    { u"2", u"Thick" },
    { u"3", u"No Border" },
};
constexpr TOptionRow kOptButtonStyle[] = {
    { u"1", u"Push button" },
    { u"2", u"Image button" },
    { u"3", u"Hyper text" },
};
// The same codes and texts stand in the value rows of proper_names.cpp. The two tables feed
// separate lists, so a change has to be made in both to keep them in agreement.
constexpr TOptionRow kOptCharSet[] = {
    { u"1", u"Ansi" },
    { u"2", u"OEM" },
};
constexpr TOptionRow kOptCheckboxMainStyle[] = {
    { u"1", u"Box" },
    { u"2", u"Button" },
    { u"3", u"Switch" },
};
// None comes first but has code 4, and there is no 3: the position in an array says nothing about
// the code.
constexpr TOptionRow kOptConnectTo[] = {
    { u"4", u"None" },
    { u"1", u"Program" },
    { u"2", u"SubTask" },
};
constexpr TOptionRow kOptConvention[] = {
    { u"R", u"RPC" },
    { u"D", u"Document" },
};
constexpr TOptionRow kOptDefinition[] = {
    { u"1", u"String" },
    { u"2", u"Normal" },
};
// Letters have a meaning only within their list: F is Forward and B is Backward here, while in
// kOptModifier F is Fast and B is Combine.
constexpr TOptionRow kOptDirection[] = {
    { u"C", u"Combine" },
    { u"F", u"Forward" },
    { u"B", u"Backward" },
};
// The codes jump from 5 to 7. A value of 6 finds no entry and gives an empty text.
constexpr TOptionRow kOptEnterAnimation[] = {
    { u"1", u"Default" }, { u"2", u"Left" }, { u"3", u"Right" }, { u"4", u"Top" },
    { u"5", u"Bottom" },  { u"7", u"Fade" }, { u"8", u"None" },
};
// Has the same entries as kOptEnterAnimation but is an array of its own, so a change to one does
// not reach the other.
constexpr TOptionRow kOptExitAnimation[] = {
    { u"1", u"Default" }, { u"2", u"Left" }, { u"3", u"Right" }, { u"4", u"Top" },
    { u"5", u"Bottom" },  { u"7", u"Fade" }, { u"8", u"None" },
};
// Code 1 means No in this list but Yes in kOptMultilineWordwrapScroll and kOptTabbingOrder_. A
// code can be read only together with its property.
constexpr TOptionRow kOptExpandForm[] = {
    { u"1", u"No" },
    { u"2", u"One page" },
    { u"3", u"Multi-page" },
};
constexpr TOptionRow kOptFormUnits[] = {
    { u"1", u"Dialog units" },
    { u"2", u"Centimeters" },
    { u"3", u"Inches" },
    { u"4", u"Pixels" },
};
// Codes of one and two digits stand side by side. Comparing whole strings keeps 1 (None) apart
// from 10 to 16, which start with the same digit.
constexpr TOptionRow kOptGradientStyle[] = {
    { u"1", u"None" },
    { u"2", u"Horizontal" },
    { u"3", u"Horizontal mirror" },
    { u"4", u"Horizontal wide" },
    { u"5", u"Vertical" },
    { u"6", u"Vertical mirror" },
    { u"7", u"Vertical wide" },
    { u"8", u"Diagonal Left" },
    { u"9", u"Diagonal Left mirror" },
    { u"10", u"Diagonal Right" },
    { u"11", u"Diagonal Right mirror" },
    { u"12", u"Corner Top Left" },
    { u"13", u"Corner Top Right" },
    { u"14", u"Corner Bottom Left" },
    { u"15", u"Corner Bottom Right" },
    // The centred gradient, which the platform writes as 16.
    { u"16", u"Center" },
};
constexpr TOptionRow kOptHelpCommand[] = {
    { u"1", u"Context" },       { u"2", u"Contents" },     { u"3", u"Setcontents" },
    { u"4", u"Context Popup" }, { u"5", u"Key" },          { u"6", u"Command" },
    { u"7", u"Force File" },    { u"8", u"Help on Help" }, { u"9", u"Quit" },
};
constexpr TOptionRow kOptHorizontalAlignment[] = {
    { u"1", u"Left" },
    { u"2", u"Center" },
    { u"3", u"Right" },
};
// kOptWallpaperStyle repeats these entries for another property; if the texts are to stay alike,
// both arrays have to be edited.
constexpr TOptionRow kOptImageStyle[] = {
    { u"1", u"Tiled" },
    { u"2", u"Copied" },
    { u"3", u"Scaled to Fit" },
    { u"4", u"Scaled to Fill" },
    { u"5", u"Distorted Scaling" },
};
constexpr TOptionRow kOptInstance[] = {
    { u"1", u"Single" },
    { u"2", u"Multiple" },
};
constexpr TOptionRow kOptInstantiation[] = {
    { u"1", u"Automatic" },
    { u"2", u"None" },
};
constexpr TOptionRow kOptKeyboardReturnKey[] = {
    { u"1", u"Default" },  { u"2", u"Go" },     { u"3", u"Next" },
    { u"4", u"Previous" }, { u"5", u"Search" }, { u"6", u"Done" },
};
constexpr TOptionRow kOptKeyboardType[] = {
    { u"1", u"Default" },    { u"2", u"Numeric" },   { u"3", u"URL" },
    { u"4", u"Number Pad" }, { u"5", u"Phone Pad" }, { u"6", u"Name Phone Pad" },
    { u"7", u"Email" },
};
// In the order of the texts, not of the codes: Regular line, the last entry, is code 1.
constexpr TOptionRow kOptLineStyle[] = {
    { u"4", u"Dash+Dot Line" }, { u"5", u"Dash+Dot+Dot Line" }, { u"2", u"Dashed Line" },
    { u"3", u"Dotted Line" },   { u"1", u"Regular line" },
};
// Starts at 2. There is no entry for 1, which therefore gives an empty text.
constexpr TOptionRow kOptLoadImageFrom[] = {
    { u"2", u"Client" },
    { u"3", u"Server" },
};
// These are not the letters of kOptSelectMode: After is J and Before is Z here, but A and B there.
constexpr TOptionRow kOptModifier[] = {
    { u"B", u"Combine" }, { u"S", u"Step" },   { u"F", u"Fast" },
    { u"J", u"After" },   { u"Z", u"Before" },
};
constexpr TOptionRow kOptMultilineWordwrapScroll[] = {
    { u"1", u"Yes" },
    { u"2", u"No" },
    { u"3", u"Word Wrap" },
};
// Begins at 0, unlike the other numeric arrays here, whose lowest code is 1 or 2.
constexpr TOptionRow kOptMultiMarking[] = {
    { u"0", u"False" },
    { u"1", u"True" },
};
// With 1 taken by Default, Yes is 2 and No is 3, each one higher than in kOptTabbingOrder_.
constexpr TOptionRow kOptOpenEditDialog[] = {
    { u"1", u"Default" },
    { u"2", u"Yes" },
    { u"3", u"No" },
};
constexpr TOptionRow kOptOrder[] = {
    { u"A", u"Ascending" },
    { u"D", u"Descending" },
};
constexpr TOptionRow kOptOrientationLock[] = {
    { u"1", u"No" },
    { u"2", u"Portrait" },
    { u"3", u"Landscape" },
};
constexpr TOptionRow kOptRadioButtonAppearance[] = {
    { u"1", u"Radio" },
    { u"2", u"Button" },
};
constexpr TOptionRow kOptRaiseAt[] = {
    { u"1", u"Container task" },
    { u"2", u"Task in focus" },
};
constexpr TOptionRow kOptRowHighlightStyle[] = {
    { u"1", u"None" },
    { u"2", u"Frame" },
    { u"3", u"Background" },
    { u"4", u"BG & Controls" },
};
constexpr TOptionRow kOptScrollBarThumb[] = {
    { u"1", u"Incremental" },
    { u"2", u"Absolute" },
};
// Repeated in the value rows of proper_names.cpp, as with CharSet, and to be kept in step with
// them. The default B in the property row reads as Before.
constexpr TOptionRow kOptSelectMode[] = {
    { u"B", u"Before" },
    { u"A", u"After" },
    { u"P", u"Prompt" },
};
constexpr TOptionRow kOptSelectionMode[] = {
    { u"1", u"Single" },
    { u"2", u"Multiple" },
};
constexpr TOptionRow kOptSetTableColorBy[] = {
    { u"1", u"Column" },
    { u"2", u"Table" },
    { u"3", u"Row" },
};
constexpr TOptionRow kOptStartupMode[] = {
    { u"1", u"Default" },
    { u"2", u"Maximized" },
    { u"3", u"Minimized" },
};
constexpr TOptionRow kOptStartupPosition[] = {
    { u"1", u"Customized" },          { u"2", u"OS Default Bounds" },
    { u"3", u"Centered to Parent" },  { u"4", u"Centered to MDI" },
    { u"5", u"Centered to Desktop" }, { u"6", u"OS Default Location" },
    { u"7", u"Centered to Window" },
};
// Not in order of code, so rows and codes drift apart: Unsigned Integer is the sixth row but code
// 5, and String Number, the ninth, is code 12. Codes 9, 31 and 32 have no row and give an empty
// text.
constexpr TOptionRow kOptStoredAs[] = {
    { u"1", u"String" },
    { u"3", u"ZString" },
    { u"2", u"LString" },
    { u"4", u"Signed Integer" },
    { u"6", u"Float" },
    { u"5", u"Unsigned Integer" },
    { u"7", u"Float MS-Basic" },
    { u"8", u"Float Decimal" },
    { u"12", u"String Number" },
    { u"10", u"Numeric" },
    { u"11", u"Character Number" },
    { u"13", u"Packed Decimal" },
    { u"14", u"C-ISAM Decimal" },
    { u"30", u"Extended Float" },
    { u"27", u"String Memo" },
    { u"28", u"Magic Memo" },
    { u"19", u"String Date" },
    { u"17", u"Integer Date" },
    { u"18", u"Integer Date - 1901" },
    { u"20", u"YYMD Date" },
    { u"21", u"Magic Date" },
    { u"22", u"Magic Date - 1901" },
    { u"15", u"Integer Logical" },
    { u"16", u"String Logical" },
    { u"24", u"String Time" },
    { u"23", u"Integer Time" },
    { u"25", u"HMSH Time" },
    { u"26", u"Magic Time" },
    { u"29", u"Binary Large Object" },
    { u"33", u"Ansi" },
    { u"34", u"Unicode" },
};
constexpr TOptionRow kOptStoredData[] = {
    { u"1", u"Object" },
    { u"2", u"Reference" },
};
// Code 4 has no entry. No Border is 7 here but 3 in kOptBorderStyle, so the two lists cannot stand
// in for each other.
constexpr TOptionRow kOptStyle[] = {
    { u"1", u"2-D" },     { u"2", u"3-D Raised" }, { u"3", u"3-D Sunken" },
    { u"5", u"Windows" }, { u"6", u"Embossed" },   { u"7", u"No Border" },
};
constexpr TOptionRow kOptTabbingOrder_[] = {
    { u"1", u"Yes" },
    { u"2", u"No" },
};
constexpr TOptionRow kOptTabControlSide[] = {
    { u"1", u"Top" },
    { u"2", u"Right" },
    { u"3", u"Bottom" },
    { u"4", u"Left" },
};
// Runs clockwise from the top, so 2 is Right; in the animation lists, which also name sides, 2 is
// Left.
constexpr TOptionRow kOptTabsWidth[] = {
    { u"1", u"Fit to Text" },
    { u"2", u"Fixed" },
    { u"3", u"Fill in Line" },
    { u"4", u"Fixed in Line" },
};
constexpr TOptionRow kOptUdpType[] = {
    { u"G", u"GUI" },
    { u"B", u"Background" },
};
// A and D depend on the list once more: Absolute and Differential here, Ascending and Descending
// in kOptOrder.
constexpr TOptionRow kOptUpdateStyle[] = {
    { u"A", u"Absolute" },
    { u"D", u"Differential" },
};
// Shares only code 2, Center, with kOptHorizontalAlignment; 1 and 3 are Top and Bottom here, Left
// and Right there.
constexpr TOptionRow kOptVerticalAlignment[] = {
    { u"1", u"Top" },
    { u"2", u"Center" },
    { u"3", u"Bottom" },
};
constexpr TOptionRow kOptWallpaperStyle[] = {
    { u"1", u"Tiled" },
    { u"2", u"Copied" },
    { u"3", u"Scaled to Fit" },
    { u"4", u"Scaled to Fill" },
    { u"5", u"Distorted Scaling" },
};
constexpr TOptionRow kOptWebStyle[] = {
    { u"1", u"Repeatable items" },
    { u"2", u"Material Design Grid" },
    { u"3", u"HTML Table" },
};
// The codes have gaps at 4, 7, 10 and 11, so the eighth entry, Overlay, is code 12.
constexpr TOptionRow kOptWindowType[] = {
    { u"1", u"Default" }, { u"2", u"SDI" },  { u"3", u"Child" },      { u"5", u"Floating" },
    { u"6", u"Modal" },   { u"8", u"Tool" }, { u"9", u"Fit to MDI" }, { u"12", u"Overlay" },
};
// N and Y are not a plain no and yes: N is NULLify and Y is Use Default, so this property needs a
// list where other Y/N properties have none.
constexpr TOptionRow kOptNulArithmetic[] = {
    { u"N", u"NULLify" },
    { u"Y", u"Use Default" },
};
constexpr TOptionRow kOptWindowSortBy[] = {
    { u"R", u"Recently Used" },
    { u"W", u"Window Creation" },
};

// Lets the compiler take the length from the array type, so a row added to an option array is
// counted with no number to update. The array comes in by reference because a pointer parameter
// would lose N. The function is constexpr since kPropertyRows is built at compile time.
template<int N> constexpr OptionList options(const TOptionRow (&aRows)[N])
{
    // The array turns into a pointer to its first row here. That pointer stays valid because the
    // arrays passed in are constants at namespace level.
    return { aRows, N };
}

// For properties without coded values. The null pointer is not followed, since the count of 0 ends
// the copying loop before its first step.
constexpr OptionList kNoOptions = { nullptr, 0 };

// XML name, caption, version 9 name, default value, coded values. The options of StaticType are
// built from its bit rule, below.
constexpr PropertyRow kPropertyRows[] = {
    { u"ActionBarMenu", u"Action Bar Menu", u"", u"", kNoOptions },
    { u"AccessibilityText", u"Accessibility Text", u"", u"", kNoOptions },
    { u"AdditionalInformation", u"Additional Information", u"", u"", kNoOptions },
    { u"AllowColumnResize", u"Allow column resize", u"", u"N", kNoOptions },
    { u"AllowColumnReorder", u"Allow column reorder", u"", u"N", kNoOptions },
    { u"AllowCRInData", u"Allow CR in data", u"", u"", kNoOptions },
    { u"AllowDrag", u"Allow drag", u"", u"", kNoOptions },
    { u"AllowDrop", u"Allow drop", u"", u"", kNoOptions },
    { u"AllowFiltering", u"Allow Filtering", u"", u"", kNoOptions },
    { u"AllowFreezingColumns", u"Allow Freezing Columns", u"", u"", kNoOptions },
    { u"AllowedDirection", u"Allowed direction", u"", u"1", options(kOptAllowedDirection) },
    { u"AllowParking", u"Allow parking", u"", u"", kNoOptions },
    { u"AllowScaling", u"Allow scaling", u"", u"", kNoOptions },
    { u"AllowSuggestions", u"Allow Suggestions", u"", u"", kNoOptions },
    { u"AllowZoom", u"Allow Zoom", u"", u"", kNoOptions },
    { u"AlternatingBgColor", u"Alternating BG color", u"", u"", kNoOptions },
    { u"Area", u"Area", u"", u"", options(kOptArea) },
    { u"AutocompleteMode", u"Autocomplete Mode", u"", u"1", options(kOptAutocompleteMode) },
    { u"AutocompleteModeForWc", u"Autocomplete Mode", u"", u"N", kNoOptions },
    { u"AutoDropDown", u"Auto Drop-down", u"", u"N", kNoOptions },
    { u"AutoExpand", u"Auto expand", u"", u"N", kNoOptions },
    { u"AutoFit", u"Auto Fit", u"", u"2", options(kOptAutoFit) },
    { u"AutoWide", u"Auto Wide", u"", u"N", kNoOptions },
    { u"AutomaticRefresh", u"Automatic Refresh", u"", u"Y", kNoOptions },
    { u"AveragePalette", u"Average palette", u"", u"", kNoOptions },
    { u"BindingLevel", u"Binding Level", u"", u"1", options(kOptBindingLevel) },
    { u"BottomPositionInterval", u"Bottom Position Interval", u"", u"1",
      options(kOptBottomPositionInterval) },
    { u"BorderColor", u"Border Color", u"", u"", kNoOptions },
    { u"BorderFocusWidth", u"Border Focus Width", u"", u"", kNoOptions },
    { u"BorderFocusColor", u"Border Focus Color", u"", u"", kNoOptions },
    { u"BorderStyle", u"Border style", u"", u"", options(kOptBorderStyle) },
    { u"Browser", u"Browser", u"MODEL_BROWSER", u"", kNoOptions },
    { u"BrowserTable", u"Browser table", u"MODEL_BROWSER_TBL", u"", kNoOptions },
    { u"ButtonStyle", u"Button style", u"", u"", options(kOptButtonStyle) },
    { u"CABINET_FILE", u"Cabinet file", u"", u"", kNoOptions },
    { u"CharSet", u"Char. Set", u"", u"1", options(kOptCharSet) },
    { u"CheckboxMainStyle", u"Appearance", u"", u"", options(kOptCheckboxMainStyle) },
    { u"ChoiceColumns", u"Choice columns", u"CHOICE_COLUMNS", u"", kNoOptions },
    { u"CollapsedImageIndex", u"Collapsed image index", u"", u"", kNoOptions },
    { u"Color", u"Color", u"COLOR", u"", kNoOptions },
    { u"ColumnDivider", u"Column divider", u"", u"N", kNoOptions },
    { u"ColumnTitle", u"Column title", u"COLUMN_TITLE", u"", kNoOptions },
    { u"_Comment", u"Comment", u"", u"", kNoOptions },
    { u"ConnectTo", u"Connect To", u"", u"", options(kOptConnectTo) },
    { u"_ContextMenu", u"Context menu", u"", u"", kNoOptions },
    { u"ContextMenu", u"Context menu", u"", u"", kNoOptions },
    { u"ControlLayer", u"Layer", u"LAYER", u"", kNoOptions },
    { u"ControlName", u"Control name", u"", u"", kNoOptions },
    { u"Convention", u"Style", u"", u"", options(kOptConvention) },
    { u"CornerRadius", u"Corner Radius", u"", u"", kNoOptions },
    { u"DatabaseDefault", u"Database default", u"DB_DEFAULT_VALUE", u"", kNoOptions },
    { u"DatabaseInformation", u"Database information", u"", u"", kNoOptions },
    { u"DNControlDataSourceProperty", u"DataSource Property Name", u"DNCONTROLDATASOURCEPROPERTY",
      u"", kNoOptions },
    { u"DNControlDisplayMemberProperty", u"DisplayMember Property Name",
      u"DNCONTROLDISPLAYMEMBERPROPERTY", u"", kNoOptions },
    { u"DNControlValueMemberProperty", u"ValueMember Property Name",
      u"DNCONTROLVALUEMEMBERPROPERTY", u"", kNoOptions },
    { u"DNControlValueProperty", u"Value Property Name", u"DNCONTROLVALUEPROPERTY", u"",
      kNoOptions },
    { u"DNControlValueChangedEvent", u"Value Changed Event Name", u"DNCONTROLVALUECHANGEDEVENT",
      u"", kNoOptions },
    { u"DataviewControl", u"Dataview Control", u"DATAVIEWCONTROL", u"", kNoOptions },
    { u"DbColumnName", u"Db Column name", u"DBCOLUMNNAME", u"", kNoOptions },
    { u"DefaultAlignment", u"Open Default Alignment", u"", u"", kNoOptions },
    { u"_DefaultButton", u"Default Button", u"", u"", kNoOptions },
    { u"DefaultButton", u"Default Button", u"", u"", kNoOptions },
    { u"DefaultImageFile", u"Default image file", u"", u"", kNoOptions },
    { u"DefaultOutlet", u"Is Default Outlet", u"", u"", kNoOptions },
    { u"DefaultStorage", u"Default storage", u"", u"", kNoOptions },
    { u"DefaultValue", u"Default value", u"DEFAULT_VALUE", u"", kNoOptions },
    { u"Definition", u"Definition", u"", u"", options(kOptDefinition) },
    { u"DescriptionVariable", u"Description Variable", u"", u"", kNoOptions },
    { u"DetailsLine", u"Details Line #", u"", u"", kNoOptions },
    { u"Direction", u"Flow direction", u"", u"", options(kOptDirection) },
    { u"DisabledColor", u"Disabled Color", u"", u"", kNoOptions },
    { u"DisplayField", u"Display field", u"DISPLAY_FIELD", u"", kNoOptions },
    { u"_DisplayField", u"Display field", u"DISPLAY_FIELD", u"", kNoOptions },
    { u"DisplayList", u"Display list", u"DISPLAY_LIST", u"", kNoOptions },
    { u"DisplayMenu", u"Display Menu", u"", u"", kNoOptions },
    { u"DisplayName", u"Display name", u"", u"", kNoOptions },
    { u"DisplayStatusBar", u"Display Status Bar", u"", u"", kNoOptions },
    { u"DisplayToolbar", u"Display Toolbar", u"", u"", kNoOptions },
    { u"DividerColor", u"Divider Color", u"", u"", kNoOptions },
    { u"EnterAnimation", u"Enter Animation", u"", u"", options(kOptEnterAnimation) },
    { u"ExitAnimation", u"Exit Animation", u"", u"", options(kOptExitAnimation) },
    { u"ExpandedImageIndex", u"Expanded image index", u"", u"", kNoOptions },
    { u"ExpandForm", u"Expand form", u"", u"", options(kOptExpandForm) },
    { u"ExpansionWindow", u"Expansion Window", u"EXPAND_WINDOW", u"", kNoOptions },
    { u"ExposedToRoute", u"Exposed to route", u"", u"", kNoOptions },
    { u"ExposedToClient", u"Exposed to WebClient", u"", u"", kNoOptions },
    { u"_FieldStyle", u"Field Style", u"FIELD_STYLE", u"", kNoOptions },
    { u"FileName", u"File name", u"TEMPLATE_FILE", u"", kNoOptions },
    { u"FillWidth", u"Fill Width", u"", u"", kNoOptions },
    { u"FocusColor", u"Focus Color", u"", u"", kNoOptions },
    { u"Font", u"Font", u"FONT", u"", kNoOptions },
    { u"FormUnits", u"Form units", u"", u"", options(kOptFormUnits) },
    { u"Format", u"Format", u"", u"", kNoOptions },
    { u"FormName", u"Name", u"", u"", kNoOptions },
    { u"FrameSetSpacing", u"Frame Set spacing", u"", u"", kNoOptions },
    { u"FrozenColumnsDividerColor", u"Frozen Columns Divider Color", u"", u"", kNoOptions },
    { u"GradientColor", u"Gradient Color", u"", u"", kNoOptions },
    { u"GradientStyle", u"Gradient Style", u"", u"", options(kOptGradientStyle) },
    { u"GridX", u"Grid X", u"", u"", kNoOptions },
    { u"GridY", u"Grid Y", u"", u"", kNoOptions },
    { u"GuiDisplay", u"GUI display", u"MODEL_GUI_INT", u"", kNoOptions },
    { u"GuiDisplayTable", u"GUI display table", u"MODEL_GUI_INT_TBL", u"", kNoOptions },
    { u"GuiOutput", u"GUI output", u"MODEL_GUI_NI", u"", kNoOptions },
    { u"GuiOutputTable", u"GUI output table", u"MODEL_GUI_NI_TBL", u"", kNoOptions },
    { u"Height", u"Height", u"HEIGHT", u"", kNoOptions },
    { u"HelpFilename", u"Help filename", u"", u"", kNoOptions },
    { u"HelpCommand", u"Help command", u"", u"1", options(kOptHelpCommand) },
    { u"HelpKey", u"Help key", u"", u"", kNoOptions },
    { u"HelpPrompt", u"Help prompt", u"PROMPT", u"", kNoOptions },
    { u"HelpScreen", u"Help screen", u"HELP_SCR", u"", kNoOptions },
    { u"Hint", u"Hint", u"", u"", kNoOptions },
    { u"HintColor", u"Hint color", u"", u"", kNoOptions },
    { u"HorizontalAlignment", u"Horizontal Alignment", u"", u"", options(kOptHorizontalAlignment) },
    { u"HorizontalFactor", u"Horizontal factor", u"", u"", kNoOptions },
    { u"HorizontalScroll", u"Horizontal scroll", u"", u"", kNoOptions },
    { u"HoveringColor", u"Hovering Color", u"", u"", kNoOptions },
    { u"HotTrack", u"Hot track", u"", u"N", kNoOptions },
    { u"HotTrackColor", u"Hot track color", u"", u"", kNoOptions },
    { u"HtmlIntAttribute", u"HTML int. attribute", u"", u"", kNoOptions },
    { u"ImageEffects", u"Image effects", u"", u"", kNoOptions },
    { u"ImageFileName", u"Image file name", u"", u"", kNoOptions },
    { u"ImageListFileName", u"Image List file name", u"IMAGE_FILENAME", u"", kNoOptions },
    { u"ImageListIndexes", u"Image list indexes", u"", u"", kNoOptions },
    { u"ImageStyle", u"Image style", u"", u"", options(kOptImageStyle) },
    { u"InactiveRowHighlightColor", u"Inactive Row Highlight Color", u"", u"", kNoOptions },
    { u"_Index", u"Index", u"", u"", kNoOptions },
    { u"Instance", u"Instance", u"", u"", options(kOptInstance) },
    { u"Instantiation", u"Instantiation", u"", u"", options(kOptInstantiation) },
    { u"IsCached", u"Is Cached", u"", u"", kNoOptions },
    { u"IsModal", u"Modal", u"", u"", kNoOptions },
    { u"IsRouterOutlet", u"Is Router Outlet", u"", u"", kNoOptions },
    { u"ItemsList", u"Items list", u"LABEL", u"", kNoOptions },
    { u"JsonDefinition", u"JSON Definition", u"", u"", kNoOptions },
    { u"KeepAwake", u"Keep Awake", u"", u"", kNoOptions },
    { u"KeepTreeView", u"Keep tree view", u"", u"", kNoOptions },
    { u"KeepWidth", u"Keep Width", u"", u"", kNoOptions },
    { u"KeyboardReturnKey", u"Keyboard Return Key", u"", u"", options(kOptKeyboardReturnKey) },
    { u"KeyboardType", u"Keyboard Type", u"", u"", options(kOptKeyboardType) },
    { u"LastDivider", u"Last Divider", u"", u"", kNoOptions },
    { u"LineDivider", u"Line divider", u"", u"N", kNoOptions },
    { u"LinesAtRoot", u"Lines at Root", u"", u"", kNoOptions },
    { u"LineStyle", u"Line Style", u"", u"", options(kOptLineStyle) },
    { u"LineWidth", u"Line Width", u"LINE_WIDTH", u"", kNoOptions },
    { u"LinkField", u"Linked field", u"LINK_FIELD", u"", kNoOptions },
    { u"_LinkField", u"Linked field", u"LINK_FIELD", u"", kNoOptions },
    { u"LinkedField", u"Linked field", u"LINK_FIELD", u"", kNoOptions },
    { u"LoadImageFrom", u"Load Image from", u"", u"", options(kOptLoadImageFrom) },
    { u"Lock", u"Lock", u"", u"N", kNoOptions },
    { u"MagicRowHighlighting", u"Row Highlighting", u"", u"Y", kNoOptions },
    { u"MarkingColumn", u"Marking Column", u"", u"N", kNoOptions },
    { u"MinimumHeight", u"Minimize height", u"", u"", kNoOptions },
    { u"MinimumWidth", u"Minimize width", u"", u"", kNoOptions },
    { u"MinimizeButton", u"Minimize button", u"", u"Y", kNoOptions },
    { u"MaximizeButton", u"Maximize button", u"", u"Y", kNoOptions },
    { u"MobileBorderWidth", u"Border Width", u"", u"", kNoOptions },
    { u"Modifiable", u"Modifiable", u"", u"Y", kNoOptions },
    { u"Modifier", u"Flow mode", u"", u"", options(kOptModifier) },
    { u"ModifyInQuery", u"Modify in Query", u"", u"N", kNoOptions },
    { u"MouseOverIndication", u"Mouse over indication", u"", u"N", kNoOptions },
    { u"MultiColumnDisplay", u"Multi-Column Display", u"", u"N", kNoOptions },
    { u"MultiLine", u"Multiline", u"", u"N", kNoOptions },
    { u"MultiLineEdit", u"Multi-line edit", u"", u"N", kNoOptions },
    { u"MultilineWordwrapScroll", u"Horizontal scroll", u"", u"N",
      options(kOptMultilineWordwrapScroll) },
    { u"MustInput", u"Must input", u"MUST_INPUT", u"", kNoOptions },
    { u"MultiMarking", u"Multi marking", u"", u"", options(kOptMultiMarking) },
    { u"NavigationDrawerMenu", u"Navigation Drawer Menu", u"", u"", kNoOptions },
    { u"NodePreload", u"Node preload", u"", u"N", kNoOptions },
    { u"NullAllowed", u"Null allowed", u"", u"N", kNoOptions },
    { u"NullDefault", u"Null default", u"", u"", kNoOptions },
    { u"NullDisplay", u"Null display", u"", u"", kNoOptions },
    { u"NullValue", u"Null value", u"", u"", kNoOptions },
    { u"NumberOfFrozenColumns", u"Number Of Frozen Columns", u"", u"", kNoOptions },
    { u"ObjectName", u"Object name", u"", u"", kNoOptions },
    { u"ObjectType", u"Object Type", u"OBJECTTYPE", u"", kNoOptions },
    { u"ObjectProperties", u"Object Properties", u"OBJECTPROPERTIES", u"", kNoOptions },
    { u"OpenEditDialog", u"Open Edit Dialog", u"", u"", options(kOptOpenEditDialog) },
    { u"Order", u"Order", u"", u"", options(kOptOrder) },
    { u"OrientationLock", u"Orientation Lock", u"", u"", options(kOptOrientationLock) },
    { u"ParkedCollapsedImageIndex", u"Parked Collapsed image index", u"", u"", kNoOptions },
    { u"ParkedExpandedImageIndex", u"Parked Expanded image index", u"", u"", kNoOptions },
    { u"ParkOnClick", u"Park on click", u"", u"Y", kNoOptions },
    { u"PartOfDatetime", u"Part of Datetime", u"", u"0", kNoOptions },
    { u"PasswordEdit", u"Password Edit", u"", u"N", kNoOptions },
    { u"PartOfDataview", u"Part of Dataview", u"", u"N", kNoOptions },
    { u"PersistentFormState", u"Persistent form state", u"", u"Y", kNoOptions },
    { u"PersistentFormStateVersion", u"Persistent Form State Version", u"", u"0", kNoOptions },
    { u"Picture", u"Picture", u"PICTURE", u"", kNoOptions },
    { u"Placement", u"Placement", u"", u"", kNoOptions },
    { u"_PulldownMenu", u"Pulldown Menu", u"", u"", kNoOptions },
    { u"RadioButtonAppearance", u"Appearance", u"", u"1", options(kOptRadioButtonAppearance) },
    { u"RaiseAt", u"Raise at", u"", u"1", options(kOptRaiseAt) },
    { u"RaiseEvent", u"Raise Event", u"", u"", kNoOptions },
    { u"RefreshHidden", u"Refresh when hidden", u"", u"N", kNoOptions },
    { u"RelativeSize", u"Relative size", u"", u"", kNoOptions },
    { u"RemoteHost", u"Remote host", u"", u"", kNoOptions },
    { u"RetainFocus", u"Retain focus", u"", u"N", kNoOptions },
    { u"RichClient", u"Rich client", u"", u"Y", kNoOptions },
    { u"RichClientTable", u"Rich client table", u"", u"Y", kNoOptions },
    { u"RightBorder", u"Right border", u"", u"Y", kNoOptions },
    { u"RightToLeft", u"Right to left", u"", u"N", kNoOptions },
    { u"RoutePath", u"Route name", u"", u"", kNoOptions },
    { u"RowBgColor", u"Row BG Color", u"", u"", kNoOptions },
    { u"RowHeight", u"Row Height", u"", u"", kNoOptions },
    { u"RowHighlight", u"Row Highlight", u"", u"", kNoOptions },
    { u"RowHighlightColor", u"Row Highlight Color", u"", u"", kNoOptions },
    { u"RowHighlightStyle", u"Row Highlight Style", u"", u"4", options(kOptRowHighlightStyle) },
    { u"RowPlacement", u"Row Placement", u"", u"N", kNoOptions },
    { u"ScrollBar", u"Scroll Bar", u"", u"Y", kNoOptions },
    { u"ScrollBarThumb", u"Scroll Bar Thumb", u"", u"1", options(kOptScrollBarThumb) },
    { u"SelectMode", u"Select mode", u"", u"B", options(kOptSelectMode) },
    { u"SelectionMode", u"Selection Mode", u"", u"1", options(kOptSelectionMode) },
    { u"SelectProgram", u"Select program", u"SELECT_PROGRAM", u"", kNoOptions },
    { u"SelectedTabColor", u"Selected tab color", u"", u"", kNoOptions },
    { u"ServerReadAhead", u"Server Read Ahead", u"", u"", kNoOptions },
    { u"SetTableColorBy", u"Set Table Color", u"SET_COLOR_BY", u"1", options(kOptSetTableColorBy) },
    { u"ShowButtons", u"Show buttons", u"", u"Y", kNoOptions },
    { u"ShowEllipsis", u"Show Ellipsis", u"", u"Y", kNoOptions },
    { u"ShowGrid", u"Show grid", u"", u"", kNoOptions },
    { u"ShowInWindowMenu", u"Show in Window Menu", u"", u"N", kNoOptions },
    { u"ShowLines", u"Show lines", u"", u"N", kNoOptions },
    { u"ShowRoot", u"Show Root", u"", u"N", kNoOptions },
    { u"ShowScrollBars", u"Show scroll bars", u"", u"", kNoOptions },
    { u"ShowZoomButton", u"Show Zoom button", u"", u"", kNoOptions },
    { u"Size", u"Size", u"SIZE", u"", kNoOptions },
    { u"SoapAction_LT", u"Soap action", u"", u"", kNoOptions },
    { u"OperationName_LT", u"Operation", u"", u"", kNoOptions },
    { u"Namespace_LT", u"Name Space", u"", u"", kNoOptions },
    { u"ServiceName_LT", u"Service", u"", u"", kNoOptions },
    { u"Sortable", u"Sortable", u"", u"N", kNoOptions },
    { u"SourceTable", u"Source table", u"SOURCE_TABLE", u"", kNoOptions },
    { u"StartupMode", u"Startup Mode", u"", u"1", options(kOptStartupMode) },
    { u"StartupPosition", u"Startup position", u"", u"", options(kOptStartupPosition) },
    { u"StoredAs", u"Stored as", u"", u"", options(kOptStoredAs) },
    { u"StoredData", u"Stored data", u"", u"", options(kOptStoredData) },
    { u"StudioImageFile", u"Studio Image File", u"", u"", kNoOptions },
    { u"Style", u"Style", u"STYLE", u"", options(kOptStyle) },
    { u"SubObjectName", u"Sub object name", u"", u"", kNoOptions },
    { u"SystemMenu", u"System menu", u"", u"", kNoOptions },
    { u"_TabbingOrder", u"Automatic Tab Order", u"", u"", options(kOptTabbingOrder_) },
    { u"SwipeRefresh", u"Swipe Refresh", u"", u"", kNoOptions },
    { u"TabControlSide", u"Tab Control Side", u"", u"", options(kOptTabControlSide) },
    { u"TabInto", u"Tab into", u"TABINTO", u"", kNoOptions },
    { u"TableInWindow", u"Table in window", u"", u"", kNoOptions },
    { u"TabOrder", u"Tab order", u"", u"", kNoOptions },
    { u"TabsWidth", u"Tabs width", u"", u"", options(kOptTabsWidth) },
    { u"TaskNumber", u"Task number", u"PRGTSK_NUM", u"", kNoOptions },
    { u"TextBased", u"Text based", u"MODEL_TEXTBASE", u"", kNoOptions },
    { u"ThreeStates", u"3 states", u"", u"", kNoOptions },
    { u"TitleBar", u"Title bar", u"", u"", kNoOptions },
    { u"TitleBarColor", u"Title Bar Color", u"", u"", kNoOptions },
    { u"TitleColor", u"Title color", u"", u"", kNoOptions },
    { u"TitleHeight", u"Title Height", u"TITLE_HEIGHT", u"", kNoOptions },
    { u"TitlePadding", u"Title padding", u"", u"", kNoOptions },
    { u"Tooltip", u"Tooltip", u"TOOLTIP", u"", kNoOptions },
    { u"TopBorder", u"Top border", u"", u"Y", kNoOptions },
    { u"TopBorderMargin", u"Top Border Margin", u"", u"Y", kNoOptions },
    { u"TokenPrefix", u"Token prefix", u"", u"", kNoOptions },
    { u"TokenSuffix", u"Token suffix", u"", u"", kNoOptions },
    { u"TypeLibrary", u"Type library", u"", u"", kNoOptions },
    { u"UdpType", u"UDP Type", u"", u"", options(kOptUdpType) },
    { u"UpdateStyle", u"Update style", u"", u"", options(kOptUpdateStyle) },
    { u"UseDefaultWidth", u"Use default width", u"", u"N", kNoOptions },
    { u"UserType", u"User type", u"", u"", kNoOptions },
    { u"VerticalAlignment", u"Vertical Alignment", u"", u"", options(kOptVerticalAlignment) },
    { u"VerticalFactor", u"Vertical factor", u"", u"", kNoOptions },
    { u"VerticalScroll", u"Vertical scroll", u"", u"", kNoOptions },
    { u"VisibleLines", u"Visible lines", u"", u"", kNoOptions },
    { u"VisitedColor", u"Visited Color", u"", u"", kNoOptions },
    { u"WSDL_URL", u"WSDL URL", u"", u"", kNoOptions },
    { u"ZoomButtonColor", u"Button color", u"", u"", kNoOptions },
    { u"ZoomButtonImageFile", u"Button image file", u"", u"", kNoOptions },
    { u"ZoomButtonStyle", u"Button style", u"", u"", kNoOptions },
    { u"ZoomButtonTooltip", u"Button tooltip", u"", u"", kNoOptions },
    { u"Wallpaper", u"Wallpaper", u"WALLPAPER", u"", kNoOptions },
    { u"WallpaperStyle", u"Wallpaper style", u"", u"", options(kOptWallpaperStyle) },
    { u"WebStyle", u"Web style", u"", u"", options(kOptWebStyle) },
    { u"Width", u"Width", u"WIDTH", u"", kNoOptions },
    { u"_WindowSort", u"Automatic Z-order", u"", u"", kNoOptions },
    { u"WindowType", u"Window type", u"", u"", options(kOptWindowType) },
    { u"WithBorder", u"With border", u"", u"", kNoOptions },
    { u"X", u"X", u"", u"", kNoOptions },
    { u"XmlOutput", u"XML output", u"", u"N", kNoOptions },
    { u"Y", u"Y", u"", u"", kNoOptions },
    { u"NulArithmetic", u"Null Arithmetic", u"", u"", options(kOptNulArithmetic) },
    { u"WindowSortBy", u"Window sort by", u"", u"", options(kOptWindowSortBy) },
    { u"WrapText", u"Wrap Text", u"", u"N", kNoOptions },
    { u"StaticType", u"Static type", u"", u"", kNoOptions },
};

// StaticType: 0 is a text, 128 a group, and 1 to 127 a set of shapes named in this fixed order.
struct StaticTypeBit
{
    // A single power of two, tested with a bitwise and. The values in the table add up to 127, so
    // each code from 1 to 127 yields at least one name.
    int Bit;
    // Goes into the joined text as it stands. The names contain no comma, which keeps the
    // separator between them clear.
    const char16_t *Name;
};

// The order of the rows sets the order of the names in the text, whatever the bit values: code 9
// (8 + 1) gives NW-SE line,Rect. Sorting the rows by bit would turn it into Rect,NW-SE line and
// change the text of many codes.
constexpr StaticTypeBit kStaticTypeBits[] = {
    { 8, u"NW-SE line" }, { 16, u"NE-SW line" },  { 32, u"Horiz. line" }, { 64, u"Vertic. line" },
    { 1, u"Rect" },       { 2, u"Rounded Rect" }, { 4, u"Ellipse" },
};

// Computes the options of StaticType from the bits, which spares the table a written row for each
// combination. The codes are turned into decimal text to match those of the other lists.
QList<TPropValueOption> staticTypeOptions()
{
    QList<TPropValueOption> options;
    // One entry for 0, 127 for the sets of shapes and one for 128.
    options.reserve(129);
    // Handled apart because 0 has no bit set, so the loop below would give it an empty text.
    options.append(TPropValueOption::New(QStringLiteral("0"), QStringLiteral("Text")));
    // Code 37, for example, is 32 + 4 + 1 and becomes Horiz. line,Rect,Ellipse; code 127 collects
    // all the names.
    for (int code = 1; code <= 127; ++code) {
        QStringList names;
        for (const StaticTypeBit &bit : kStaticTypeBits) {
            if (code & bit.Bit)
                names.append(QString::fromUtf16(bit.Name));
        }
        // Joined with a bare comma and no space after it. Text that is to be compared with these
        // options must be written the same way.
        options.append(TPropValueOption::New(QString::number(code), names.join(u',')));
    }
    // 128 lies outside the shape bits and so cannot come from the loop. Appending it last keeps
    // the list in order of code, with each code at the index of the same number.
    options.append(TPropValueOption::New(QStringLiteral("128"), QStringLiteral("Group")));
    return options;
}

// One setting in constant form. It becomes a TPropertyValueOptions just as a property does, but
// has no version 9 name and no coded values, so three strings are enough.
struct EnvironmentSettingRow
{
    // The key for GetEnvironmentSettingDisplayName, compared exactly and with regard to case.
    const char16_t *XMLName;
    const char16_t *DisplayName;
    // Empty where the table gives no default; AllowUpdateInQuery and ISAMTransaction have N.
    const char16_t *DefaultValue;
};

// A caption cannot be worked out from the name: IdleTime shows Keyboard idle seconds and
// BatchPaintTime shows Batch Event Interval. A new setting therefore needs a row here to get its
// caption.
constexpr EnvironmentSettingRow kEnvironmentSettingRows[] = {
    { u"Century", u"Century start", u"" },
    { u"BatchPaintTime", u"Batch Event Interval", u"" },
    { u"AllowCreateInModify", u"Allow Create in Modify Mode", u"" },
    { u"AllowUpdateInQuery", u"Allow Update in Query Mode", u"N" },
    { u"ISAMTransaction", u"ISAM Transactions", u"N" },
    { u"IdleTime", u"Keyboard idle seconds", u"" },
    { u"CenterScreenInOnline", u"Center Screen In Online", u"" },
    { u"RepositionAfterModify", u"Reposition After Modify", u"" },
    { u"DateMode", u"Date Mode", u"" },
};

// Searches row by row for the exact, case-sensitive name and returns null when there is no such
// row. The pointer leads into the shared list and holds only until that list is changed or
// replaced, so callers use it at once and do not keep it. An empty list is not filled here;
// callers see to that first.
const TPropertyValueOptions *findProperty(const QString &aXMLName)
{
    for (const TPropertyValueOptions &row : Vocabulary().PropertyValueOptions) {
        if (row.XMLName == aXMLName)
            return &row;
    }
    return nullptr;
}

} // namespace

// Builds the property rows once. A repeated call changes nothing, unlike InitProperNames, which
// clears its list and fills it again.
void InitPropertyValueOptions()
{
    VocabularyState &v = Vocabulary();
    // Being non-empty is the only sign that the list has been built; there is no separate flag.
    if (!v.PropertyValueOptions.isEmpty())
        return;
    // The rows are collected in a local list first. Should an exception end the work half-way, the
    // shared list is still empty and the next call starts afresh; filled directly, a partial list
    // would pass the check above as complete.
    QList<TPropertyValueOptions> rows;
    // The count comes from the table itself, so new rows need no change here.
    rows.reserve(std::size(kPropertyRows));
    for (const PropertyRow &row : kPropertyRows) {
        // A new list for each row. Declared outside the loop, it would carry the codes of one
        // property over into the next.
        QList<TPropValueOption> options;
        for (int i = 0; i < row.Options.Count; ++i) {
            // Without a length, fromUtf16 reads up to the terminating zero that each literal has.
            // Options keep the order of their array.
            options.append(TPropValueOption::New(QString::fromUtf16(row.Options.Rows[i].Option),
                                                 QString::fromUtf16(row.Options.Rows[i].Value)));
        }
        const QString xmlName = QString::fromUtf16(row.XMLName);
        // The table row of StaticType carries kNoOptions, so this replaces an empty list. The row
        // has to stay in the table under exactly this name, or the computed options would never be
        // attached to anything.
        if (xmlName == u"StaticType")
            options = staticTypeOptions();
        rows.append(TPropertyValueOptions::New(xmlName, QString::fromUtf16(row.DisplayName),
                                               QString::fromUtf16(row.V9Name),
                                               QString::fromUtf16(row.DefaultValue), options));
    }
    // The shared list goes from empty to complete in this one assignment. QList shares its data on
    // assignment, so the rows themselves are not copied.
    v.PropertyValueOptions = rows;
}

// Turns a coded value into its text, filling the list first if need be. WindowType with 12 gives
// Overlay, and StaticType with 9 gives NW-SE line,Rect. aOption is compared as it stands, so added
// spaces or another letter case lead to no match.
QString LookupPropertyValueOptionText(const QString &aXMLName, const QString &aOption)
{
    // findProperty takes the list as it is, so without this a lookup before any initialisation
    // would find nothing.
    if (Vocabulary().PropertyValueOptions.isEmpty())
        InitPropertyValueOptions();
    // Only the first row of that name is consulted.
    const TPropertyValueOptions *row = findProperty(aXMLName);
    if (!row)
        return QString();
    for (const TPropValueOption &option : row->ValueOptions) {
        if (option.Option == aOption)
            return option.Value;
    }
    // Reached for a code that is not listed and for a property without options, such as
    // AllowColumnResize with N. The answer is the same as for an unknown property, so a caller
    // that must show something has to fall back on the code itself.
    return QString();
}

// Finds the caption in up to three steps: the row of the exact name, then, for a name with a
// leading underscore, the row of the name without it, and last the name as text. The result is
// empty only when aXMLName is empty.
QString LookupPropertyDisplayName(const QString &aXMLName)
{
    if (Vocabulary().PropertyValueOptions.isEmpty())
        InitPropertyValueOptions();
    QString result;
    // The exact name goes first because some underscore names have a row of their own that the
    // shortened name lacks: _WindowSort shows Automatic Z-order, but there is no row WindowSort.
    if (const TPropertyValueOptions *row = findProperty(aXMLName)) {
        result = row->DisplayName;
    } else if (aXMLName.startsWith(u'_')) {
        // Also the answer if the next search fails. _Color has no row of its own, becomes Color
        // and finds that caption; an unlisted _Abc is shown as Abc.
        result = aXMLName.mid(1);
        // Here result is the search key, and it is overwritten only on a hit.
        if (const TPropertyValueOptions *plain = findProperty(result))
            result = plain->DisplayName;
    }
    // Still empty when nothing matched and there was no underscore, when the name is a lone
    // underscore, or when the row found has an empty caption. The XML name is returned unchanged
    // then, so the user does not see a blank.
    return result.isEmpty() ? aXMLName : result;
}

// Follows the scheme of InitPropertyValueOptions: a filled list is left alone, and new rows are
// built aside and assigned at the end.
void InitEnvironmentSettings()
{
    VocabularyState &v = Vocabulary();
    if (!v.EnvironmentSettings.isEmpty())
        return;
    QList<TPropertyValueOptions> rows;
    for (const EnvironmentSettingRow &row : kEnvironmentSettingRows) {
        // The empty QString holds the place of the version 9 name. Leaving it out would move the
        // default value from the fourth position to the third.
        rows.append(TPropertyValueOptions::New(QString::fromUtf16(row.XMLName),
                                               QString::fromUtf16(row.DisplayName), QString(),
                                               QString::fromUtf16(row.DefaultValue)));
    }
    v.EnvironmentSettings = rows;
}

// Falls back on the name for an unlisted setting, but unlike LookupPropertyDisplayName gives a
// leading underscore no special treatment. Century gives Century start; an unlisted _Abc stays
// _Abc.
QString GetEnvironmentSettingDisplayName(const QString &aXMLName)
{
    // The settings have a list of their own, which filling the properties does not touch, so each
    // list is checked and built separately.
    if (Vocabulary().EnvironmentSettings.isEmpty())
        InitEnvironmentSettings();
    for (const TPropertyValueOptions &row : Vocabulary().EnvironmentSettings) {
        if (row.XMLName == aXMLName)
            return row.DisplayName;
    }
    return aXMLName;
}

} // namespace foundation
