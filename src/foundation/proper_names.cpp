/*
 * Fills the shared list Vocabulary().ProperNames from two constant tables and searches it row by
 * row for the exact, case-sensitive name. Name rows go in first, then each coded value is hung on
 * the rows that carry its name, so the order of the two loops matters. Reading a default value
 * does not fill the list: as long as no rows have been added, the lookup finds nothing and answers
 * with an empty string.
 */
#include "foundation/proper_names.h"

#include "foundation/vocabulary_state.h"

namespace foundation {

namespace {

// One property as compile-time text. An empty literal stands for a caption, version 9 name or
// default that the table does not give.
struct ProperNameRow
{
    const char16_t *OrigName;
    const char16_t *ProperName;
    const char16_t *V9Name;
    // Kept as a code, not as shown text: CharSet holds 1 here, and the value rows below give its
    // text, Ansi.
    const char16_t *DefaultValue;
};

// Only the default values are read by the comparison: a property present on one side only counts
// as unchanged when its value equals the default.
constexpr ProperNameRow kProperNameRows[] = {
    { u"_FieldStyle", u"Field Style", u"FIELD_STYLE", u"" },
    { u"AllowColumnResize", u"Allow column resize", u"", u"N" },
    { u"AllowColumnReorder", u"Allow column reorder", u"", u"N" },
    { u"AllowedDirection", u"", u"", u"" },
    { u"AllowParking", u"", u"", u"" },
    { u"_WindowSort", u"", u"", u"" },
    { u"_TabbingOrder", u"", u"", u"" },
    { u"BorderStyle", u"", u"", u"" },
    { u"Browser", u"Browser", u"MODEL_BROWSER", u"" },
    { u"BrowserTable", u"", u"MODEL_BROWSER_TBL", u"" },
    { u"ButtonStyle", u"", u"", u"" },
    { u"CharSet", u"Char. Set", u"", u"1" },
    { u"CheckboxMainStyle", u"", u"", u"" },
    { u"ChoiceColumns", u"", u"", u"" },
    { u"Color", u"", u"", u"" },
    { u"ColumnTitle", u"", u"", u"" },
    { u"ControlLayer", u"", u"LAYER", u"" },
    { u"ControlName", u"Control name", u"LAYER", u"" },
    { u"DatabaseDefault", u"Database default", u"DB_DEFAULT_VALUE", u"" },
    { u"DatabaseInformation", u"", u"", u"" },
    { u"DNControlDataSourceProperty", u"", u"", u"" },
    { u"DNControlDisplayMemberProperty", u"", u"", u"" },
    { u"DNControlValueMemberProperty", u"", u"", u"" },
    { u"DNControlValueProperty", u"", u"", u"" },
    { u"DNControlValueChangedEvent", u"", u"", u"" },
    { u"DataviewControl", u"", u"", u"" },
    { u"DbColumnName", u"", u"", u"" },
    { u"DefaultImageFile", u"", u"", u"" },
    { u"DefaultValue", u"", u"", u"" },
    { u"DisplayField", u"", u"", u"" },
    { u"DisplayList", u"", u"", u"" },
    { u"ExpansionWindow", u"", u"", u"" },
    { u"FileName", u"", u"", u"" },
    { u"Font", u"", u"", u"" },
    { u"Format", u"", u"", u"" },
    { u"GradientColor", u"", u"", u"" },
    { u"GradientStyle", u"", u"", u"" },
    { u"GridX", u"", u"", u"" },
    { u"GridY", u"", u"", u"" },
    { u"GuiDisplay", u"", u"MODEL_GUI_INT", u"" },
    { u"GuiDisplayTable", u"", u"", u"" },
    { u"GuiOutput", u"", u"", u"" },
    { u"GuiOutputTable", u"", u"", u"" },
    { u"Height", u"", u"", u"" },
    { u"HelpFilename", u"", u"", u"" },
    { u"HelpCommand", u"", u"", u"" },
    { u"HelpKey", u"", u"", u"" },
    { u"HelpPrompt", u"", u"", u"" },
    { u"HelpScreen", u"Help screen", u"HELP_SCR", u"" },
    { u"HorizontalAlignment", u"", u"", u"" },
    { u"VerticalAlignment", u"", u"", u"" },
    { u"HoveringColor", u"", u"", u"" },
    { u"HotTrack", u"Hot track", u"", u"N" },
    { u"ImageEffects", u"", u"", u"" },
    { u"ImageListFileName", u"", u"", u"" },
    { u"ImageListIndexes", u"", u"", u"" },
    { u"ItemsList", u"", u"", u"" },
    { u"KeepWidth", u"", u"", u"" },
    { u"LastDivider", u"", u"", u"" },
    { u"LineDivider", u"Line divider", u"", u"N" },
    { u"LineStyle", u"", u"", u"" },
    { u"LineWidth", u"", u"", u"" },
    { u"LinkedField", u"", u"", u"" },
    { u"MarkingColumn", u"Marking Column", u"", u"N" },
    { u"Modifiable", u"Modifiable", u"", u"Y" },
    { u"MultiLine", u"Multiline", u"", u"N" },
    { u"MustInput", u"", u"", u"" },
    { u"MultiMarking", u"", u"", u"" },
    { u"NullAllowed", u"Null allowed", u"", u"N" },
    { u"NullDefault", u"", u"", u"" },
    { u"ObjectType", u"", u"", u"" },
    { u"ObjectProperties", u"", u"", u"" },
    { u"PartOfDataview", u"Part of Dataview", u"DB_DEFAULT_VALUE", u"N" },
    { u"Picture", u"", u"", u"" },
    { u"RightBorder", u"Right border", u"", u"Y" },
    { u"RowPlacement", u"Row Placement", u"", u"N" },
    { u"ScrollBar", u"Scroll bar", u"", u"Y" },
    { u"SelectMode", u"Select mode", u"", u"B" },
    { u"SelectProgram", u"", u"", u"" },
    { u"SetTableColorBy", u"", u"", u"" },
    { u"ShowScrollBars", u"", u"", u"" },
    { u"Size", u"", u"", u"" },
    { u"Sortable", u"Sortable", u"", u"N" },
    { u"SourceTable", u"", u"", u"" },
    { u"Style", u"", u"", u"" },
    { u"SystemMenu", u"", u"", u"" },
    { u"TabControlSide", u"", u"", u"" },
    { u"TabInto", u"", u"", u"" },
    { u"TableInWindow", u"", u"", u"" },
    { u"TabOrder", u"", u"", u"" },
    { u"TaskNumber", u"Task number", u"PRGTSK_NUM", u"" },
    { u"TextBased", u"", u"", u"" },
    { u"TitleHeight", u"", u"", u"" },
    { u"TitleBar", u"", u"", u"" },
    { u"Tooltip", u"", u"", u"" },
    { u"TopBorder", u"Top border", u"", u"Y" },
    { u"UserType", u"", u"", u"" },
    { u"VisitedColor", u"", u"", u"" },
    { u"Wallpaper", u"", u"", u"" },
    { u"Width", u"", u"WIDTH", u"" },
};

// One coded value of a property. OrigName must be spelled exactly as in kProperNameRows, since
// that match is the only link between the two tables.
struct ProperValueRow
{
    const char16_t *OrigName;
    const char16_t *ValueID;
    const char16_t *Value;
};

// The order here becomes the order in the property's list of values: SelectMode ends up with B, A,
// P.
constexpr ProperValueRow kProperValueRows[] = {
    { u"CharSet", u"1", u"Ansi" },      { u"CharSet", u"2", u"OEM" },
    { u"SelectMode", u"B", u"Before" }, { u"SelectMode", u"A", u"After" },
    { u"SelectMode", u"P", u"Prompt" },
};

} // namespace

void InitProperNames()
{
    // Without this a second call would append each name again, and the value loop would then add
    // its values to the old rows and the new ones alike.
    Vocabulary().ProperNames.clear();
    for (const ProperNameRow &row : kProperNameRows) {
        AddProperName(QString::fromUtf16(row.OrigName), QString::fromUtf16(row.ProperName),
                      QString::fromUtf16(row.V9Name), QString::fromUtf16(row.DefaultValue));
    }
    // Has to follow the loop above, because AddProperValue drops a value whose name has no row
    // yet.
    for (const ProperValueRow &row : kProperValueRows) {
        AddProperValue(QString::fromUtf16(row.OrigName), QString::fromUtf16(row.ValueID),
                       QString::fromUtf16(row.Value));
    }
}

void AddProperName(const QString &aOrigName, const QString &aProperName, const QString &aV9Name,
                   const QString &aDefaultValue)
{
    // The last initialiser is the empty list of values, which AddProperValue fills later. Nothing
    // checks for a name that is already there; such a second row would receive values but never
    // supply the default, as that lookup stops at the first match.
    Vocabulary().ProperNames.append({ aOrigName, aProperName, aV9Name, aDefaultValue, {} });
}

void AddProperValue(const QString &aOrigName, const QString &aValueID, const QString &aValue)
{
    // Taken by reference so that the append changes the row in the shared list and not a copy.
    for (TProperName &row : Vocabulary().ProperNames) {
        if (row.OrigName == aOrigName)
            row.Values.append({ aValueID, aValue });
    }
}

QString GetProperDefaultValue(const QString &aName)
{
    if (aName.isEmpty())
        return QString();
    for (const TProperName &row : Vocabulary().ProperNames) {
        if (row.OrigName == aName)
            return row.DefaultValue;
    }
    // An empty answer has two meanings the caller cannot tell apart: no such row, or a row whose
    // default is empty. Modifiable gives Y, while Color gives an empty string although it is
    // listed.
    return QString();
}

} // namespace foundation
