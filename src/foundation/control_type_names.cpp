/*
 * Maps upper-case kind constants to readable names through one fixed table. InitNamesTranslation
 * turns the table into rows of the shared vocabulary, and both lookups search those rows through
 * findName. InitNamesTranslation therefore has to run first: until then a lookup finds no row and
 * hands its argument back, which looks the same as an unknown constant. The lookups change
 * nothing, so they can be called in any order afterwards.
 */
#include "foundation/control_type_names.h"

#include "foundation/vocabulary_state.h"

#include <iterator>
#include <string>

namespace foundation {

namespace {

// One table entry, holding only pointers to string literals, so the whole table can be a
// compile-time constant. The three texts are passed to TNamesTranslation::New in this order.
struct NamesTranslationRow
{
    const char16_t *MagicStr;
    const char16_t *Long;
    const char16_t *Short;
};

// The middle text names the group and the last one the kind, so CTRL_GUI0_EDIT is an "Edit" of
// "GUI Display". The group can't be worked out from the constant's prefix: CTRL_GUI0_FRAME belongs
// to "GUI Frames", CTRL_GUI0_DOTNET to ".NET" and CTRL_RICH_CLIENT_BROWSER to "Browser". A new
// constant therefore needs a row of its own. Constants with no kind inside a group, such as
// FIELD_DATE or TOOLTIP, repeat one text in both places. Each constant should stand here once,
// because the search stops at the first match and a later duplicate would never be reached.
constexpr NamesTranslationRow kNamesTranslationRows[] = {
    { u"CTRL_BROWSER_CHECKBOX", u"Browser", u"Check Box" },
    { u"CTRL_BROWSER_COMBOBOX", u"Browser", u"Combo Box" },
    { u"CTRL_BROWSER_EDIT", u"Browser", u"Edit" },
    { u"CTRL_BROWSER_HYPER_TEXT", u"Browser", u"Hyper Text" },
    { u"CTRL_BROWSER_IFRAME", u"Browser", u"IFrame" },
    { u"CTRL_BROWSER_IMAGE", u"Browser", u"Image" },
    { u"CTRL_BROWSER_LISTBOX", u"Browser", u"List Box" },
    { u"CTRL_BROWSER_OPAQUE", u"Browser", u"Opaque" },
    { u"CTRL_BROWSER_PUSH_BUTTON", u"Browser", u"Push Button" },
    { u"CTRL_BROWSER_RADIO", u"Browser", u"Radio Button" },
    { u"CTRL_BROWSER_SUBFORM", u"Browser", u"Sub Form" },
    { u"CTRL_BROWSER_TABLE", u"Browser", u"Table" },
    { u"CTRL_GUI0_ACTIVEX", u"GUI Display", u"ActiveX" },
    { u"CTRL_GUI0_BROWSER", u"GUI Display", u"Browser" },
    { u"CTRL_GUI0_CHECKBOX", u"GUI Display", u"Check Box" },
    { u"CTRL_GUI0_COLUMN", u"GUI Display", u"Column" },
    { u"CTRL_GUI0_COMBOBOX", u"GUI Display", u"Combo Box" },
    { u"CTRL_GUI0_EDIT", u"GUI Display", u"Edit" },
    { u"CTRL_GUI0_IMAGE", u"GUI Display", u"Image" },
    { u"CTRL_GUI0_LINE", u"GUI Display", u"Line" },
    { u"CTRL_GUI0_LISTBOX", u"GUI Display", u"List Box" },
    { u"CTRL_GUI0_OLE2", u"GUI Display", u"OLE" },
    { u"CTRL_GUI0_PUSH_BUTTON", u"GUI Display", u"Push Button" },
    { u"CTRL_GUI0_RADIO", u"GUI Display", u"Radio Button" },
    { u"CTRL_GUI0_RICH_EDIT", u"GUI Display", u"Rich Edit" },
    { u"CTRL_GUI0_SLIDER", u"GUI Display", u"Slider" },
    { u"CTRL_GUI0_STATIC", u"GUI Display", u"Static" },
    { u"CTRL_GUI0_SUBFORM", u"GUI Display", u"Sub Form" },
    { u"CTRL_GUI0_TAB", u"GUI Display", u"Tab" },
    { u"CTRL_GUI0_TABLE", u"GUI Display", u"Table" },
    { u"CTRL_GUI0_TREE", u"GUI Display", u"Tree" },
    { u"CTRL_GUI0_FRAME", u"GUI Frames", u"Frame" },
    { u"CTRL_GUI0_DOTNET", u".NET", u".NET" },
    { u"CTRL_GUI1_COLUMN", u"GUI Output", u"Column" },
    { u"CTRL_GUI1_EDIT", u"GUI Output", u"Edit" },
    { u"CTRL_GUI1_IMAGE", u"GUI Output", u"Image" },
    { u"CTRL_GUI1_LINE", u"GUI Output", u"Line" },
    { u"CTRL_GUI1_RICH_EDIT", u"GUI Output", u"Rich Edit" },
    { u"CTRL_GUI1_STATIC", u"GUI Output", u"Static" },
    { u"CTRL_GUI1_TABLE", u"GUI Output", u"Table" },
    { u"CTRL_HTML_ACTIVEX", u"HTML", u"ActiveX" },
    { u"CTRL_HTML_CHECKBOX", u"HTML", u"Check Box" },
    { u"CTRL_HTML_COLUMN", u"HTML", u"Column" },
    { u"CTRL_HTML_COMBOBOX", u"HTML", u"Combo Box" },
    { u"CTRL_HTML_EDIT", u"HTML", u"Edit" },
    { u"CTRL_HTML_HOTSPOT", u"HTML", u"Hot Spot" },
    { u"CTRL_HTML_HTML", u"HTML", u"Html" },
    { u"CTRL_HTML_IMAGE", u"HTML", u"Image" },
    { u"CTRL_HTML_JAVA", u"HTML", u"Java" },
    { u"CTRL_HTML_LINE", u"HTML", u"Line" },
    { u"CTRL_HTML_LISTBOX", u"HTML", u"List Box" },
    { u"CTRL_HTML_PUSH_BUTTON", u"HTML", u"Push Button" },
    { u"CTRL_HTML_RADIO", u"HTML", u"Radio Button" },
    { u"CTRL_HTML_RICH_EDIT", u"HTML", u"Rich Edit" },
    { u"CTRL_HTML_SOUND", u"HTML", u"Sound" },
    { u"CTRL_HTML_STATIC", u"HTML", u"Static" },
    { u"CTRL_HTML_STATIC_TABLE", u"HTML", u"Static Table" },
    { u"CTRL_HTML_TABLE", u"HTML", u"Table" },
    { u"CTRL_RICH_CLIENT_CHECKBOX", u"Rich Client Display", u"Check box" },
    { u"CTRL_RICH_CLIENT_COLUMN", u"Rich Client Display", u"Column" },
    { u"CTRL_RICH_CLIENT_COMBOBOX", u"Rich Client Display", u"Combo box" },
    { u"CTRL_RICH_CLIENT_EDIT", u"Rich Client Display", u"Edit" },
    { u"CTRL_RICH_CLIENT_GROUP", u"Rich Client Display", u"Group" },
    { u"CTRL_RICH_CLIENT_IMAGE", u"Rich Client Display", u"Image" },
    { u"CTRL_RICH_CLIENT_LABEL", u"Rich Client Display", u"Label" },
    { u"CTRL_RICH_CLIENT_LISTBOX", u"Rich Client Display", u"List box" },
    { u"CTRL_RICH_CLIENT_PUSH_BUTTON", u"Rich Client Display", u"Push button" },
    { u"CTRL_RICH_CLIENT_RADIO", u"Rich Client Display", u"Radio button" },
    { u"CTRL_RICH_CLIENT_SUBFORM", u"Rich Client Display", u"Sub Form" },
    { u"CTRL_RICH_CLIENT_TAB", u"Rich Client Display", u"Tab" },
    { u"CTRL_RICH_CLIENT_TABLE", u"Rich Client Display", u"Table" },
    { u"CTRL_RICH_CLIENT_TREE", u"Rich Client Display", u"Tree" },
    { u"CTRL_RICH_CLIENT_BROWSER", u"Browser", u"Browser" },
    { u"CTRL_RICH_CLIENT_DOTNET", u"Rich Client .NET", u".NET" },
    { u"CTRL_TEXT_EDIT", u"Text-based", u"Edit" },
    { u"CTRL_TEXT_LINE", u"Text-based", u"Line" },
    { u"CTRL_TEXT_STATIC", u"Text-based", u"Static" },
    { u"CTRL_WEB_CLIENT_BUTTON", u"Web Client Display", u"Button" },
    { u"CTRL_WEB_CLIENT_CHECKBOX", u"Web Client Display", u"Check Box" },
    { u"CTRL_WEB_CLIENT_COLUMN", u"Web Client Display", u"Column" },
    { u"CTRL_WEB_CLIENT_COMBOBOX", u"Web Client Display", u"Combo Box" },
    { u"CTRL_WEB_CLIENT_EDIT", u"Web Client Display", u"Edit" },
    { u"CTRL_WEB_CLIENT_GROUP", u"Web Client Display", u"Group" },
    { u"CTRL_WEB_CLIENT_IMAGE", u"Web Client Display", u"Image" },
    { u"CTRL_WEB_CLIENT_LABEL", u"Web Client Display", u"Label" },
    { u"CTRL_WEB_CLIENT_LISTBOX", u"Web Client Display", u"List Box" },
    { u"CTRL_WEB_CLIENT_RADIO", u"Web Client Display", u"Radio" },
    { u"CTRL_WEB_CLIENT_SUBFORM", u"Web Client Display", u"Sub Form" },
    { u"CTRL_WEB_CLIENT_TAB", u"Web Client Display", u"Tab" },
    { u"CTRL_WEB_CLIENT_TABLE", u"Web Client Display", u"Table" },
    { u"FIELD_ACTIVEX", u"ActiveX", u"ActiveX" },
    { u"FIELD_ALPHA", u"Alpha", u"Alpha" },
    { u"FIELD_BLOB", u"Blob", u"Blob" },
    { u"FIELD_DATE", u"Date", u"Date" },
    { u"FIELD_LOGICAL", u"Logical", u"Logical" },
    { u"FIELD_MEMO", u"Memo", u"Memo" },
    { u"FIELD_NUMERIC", u"Numeric", u"Numeric" },
    { u"FIELD_OLE", u"OLE", u"OLE" },
    { u"FIELD_TIME", u"Time", u"Time" },
    { u"FIELD_UNICODE", u"Unicode", u"Unicode" },
    { u"FORM_BROWSER", u"Browser", u"Form" },
    { u"FORM_FRAMESET", u"Frame Set", u"Form" },
    { u"FORM_GUI0", u"GUI Display", u"Form" },
    { u"FORM_GUI0_FRAMESET", u"GUI Frames", u"Form" },
    { u"FORM_GUI1", u"GUI Output", u"Form" },
    { u"FORM_HTML", u"HTML Form", u"Form" },
    { u"FORM_MERGE", u"Merge", u"Form" },
    { u"FORM_RC_FRAMESET", u"Rich Client Frames", u"Form" },
    { u"FORM_RICH_CLIENT", u"Rich Client Display", u"Form" },
    { u"FORM_RICH_CLIENT_MDI_FRAME", u"Rich Client MDI Frame", u"Frame" },
    { u"FORM_TEXT", u"Text-based", u"Form" },
    { u"FORM_WEB_CLIENT", u"Web Client Display", u"Form" },
    { u"HELP_INTERNAL", u"Help", u"Internal" },
    { u"HELP_PROMPT", u"Help", u"Prompt" },
    { u"HELP_SCR", u"Help", u"screen" },
    { u"HELP_TOOLTIP", u"Help", u"Tooltip" },
    { u"HELP_URL", u"Help", u"URL" },
    { u"HELP_WINDOWS", u"Help", u"Windows" },
    { u"CTRL_FRAMESET_FRAME", u"Frame Set", u"Frame" },
    { u"CTRL_RC_FRAME", u"Rich Client", u"Frame" },
    { u"FIELD", u"Field", u"Field" },
    { u"MODEL_BROWSER", u"Browser", u"Browser" },
    { u"MODEL_BROWSER_INT", u"Browser", u"Browser" },
    { u"MODEL_BROWSER_TBL", u"Browser Table", u"Browser Table" },
    { u"MODEL_GUI_INT", u"GUI display", u"GUI display" },
    { u"MODEL_GUI_INT_TBL", u"GUI display table", u"GUI display table" },
    { u"MODEL_GUI_NI", u"GUI output", u"GUI output" },
    { u"MODEL_GUI_NI_TBL", u"GUI output table", u"GUI output table" },
    { u"PROMPT", u"Help prompt", u"Help prompt" },
    { u"RICHCLIENT", u"Rich Client", u"Rich Client" },
    { u"RICHCLIENTTABLE", u"Rich Client Table", u"Rich Client Table" },
    { u"TOOLTIP", u"Tooltip", u"Tooltip" },
    { u"WEBONLINE_RESPONSE", u"Webonline Response", u"Webonline Response" },
};

// A row's text as a string that refers to the table instead of holding a copy: the table lives
// as long as the program, and every run builds the rows at its start, most of them never read.
QString staticText(const char16_t *aText)
{
    // fromRawData copies no characters, so the text passed in must outlive every string made from
    // it. String literals do, but a pointer into a temporary buffer would leave the rows dangling.
    // The cast works because QChar and char16_t are both 16 bits wide. The length is counted up to
    // the terminating zero and leaves it out, so "Edit" gives 4. Changing such a string later is
    // harmless to the table, since QString makes its own copy before it writes.
    return QString::fromRawData(reinterpret_cast<const QChar *>(aText),
                                qsizetype(std::char_traits<char16_t>::length(aText)));
}

// The first row whose constant equals aMagicStr exactly, or null.
const TNamesTranslation *findName(const QString &aMagicStr)
{
    // A plain scan from the first row, so the cost grows with the table and an unknown constant
    // costs a full pass. The comparison respects letter case: "ctrl_gui0_edit" doesn't find
    // CTRL_GUI0_EDIT. The returned pointer refers into the shared list and must not be kept across
    // a call of InitNamesTranslation, which replaces that list.
    for (const TNamesTranslation &row : Vocabulary().NamesTranslation) {
        if (row.MagicStr == aMagicStr)
            return &row;
    }
    return nullptr;
}

} // namespace

void InitNamesTranslation()
{
    // The rows are gathered in a local list and assigned at the end, so the shared table goes from
    // its old content to the complete new one. Because it is replaced and not appended to, a
    // second call leaves no duplicate rows.
    QList<TNamesTranslation> rows;
    // The number of rows is known from the table, so the list is allocated once and doesn't grow
    // while it is filled.
    rows.reserve(std::size(kNamesTranslationRows));
    for (const NamesTranslationRow &row : kNamesTranslationRows) {
        rows.append(TNamesTranslation::New(staticText(row.MagicStr), staticText(row.Long),
                                           staticText(row.Short)));
    }
    Vocabulary().NamesTranslation = rows;
}

QString TranslateMagicName(const QString &aMagicStr, qint32 aSelector)
{
    // The row pointer is used only within this call, before anything could rebuild the table.
    const TNamesTranslation *row = findName(aMagicStr);
    if (!row)
        return aMagicStr;
    // Unexpected selectors are not an error: 0, 3 or a negative number all end in the default
    // branch and give the long text. Only 1 and 2 are special.
    switch (aSelector) {
    case 1:
        return row->ClassName;
    case 2:
        return row->Attribute;
    default:
        return row->LongTranslation;
    }
}

QString GetMagicNameShortTranslation(const QString &aMagicStr)
{
    // Falls back to the constant itself, as TranslateMagicName does, so a caller always has
    // something to show unless it passed an empty text.
    const TNamesTranslation *row = findName(aMagicStr);
    return row ? row->ShortTranslation : aMagicStr;
}

} // namespace foundation
