/*
 * Replaces the raw class text of the loaded models by display words, using three pattern tables.
 * TranslateModelClasses runs a copy of the loaded text through the tables in turn, and a form
 * match comes last so that it overrides both earlier results.
 */
#include "model/model_classes.h"
#include "model/loading/workspace.h"

#include "model/store.h"

namespace model {

namespace {

// A text that contains the pattern gets the word.
struct Word
{
    const char *pattern;
    const char *word;
};

struct FormWord
{
    const char *pattern;
    const char *modelClass;
    const char *attribute;
};

// Earlier patterns win: "CTRL_RICH_CLIENT" before "CTRL_RC", "RICH_EDIT" before "EDIT",
// "STATIC_TABLE" before "STATIC" and "TABLE".
constexpr Word kClassWords[] = {
    { "CTRL_RICH_CLIENT", "Rich Client Display" },
    { "BROWSER", "Browser" },
    { "GUI0", "GUI display" },
    { "GUI1", "GUI Output" },
    { "HTML", "HTML" },
    { "CTRL_RC", "Rich Client Frames" },
    { "CTRL_TEXT", "Text-based" },
    { "CTRL_FRAMESET", "Frame Set" },
};

// A pattern contained in another has to come after it: TABLE stands before TAB, and IFRAME before
// FRAME.
constexpr Word kAttributeWords[] = {
    { "RICH_EDIT", "Rich edit" },
    { "EDIT", "Edit" },
    { "STATIC_TABLE", "Static Table" },
    { "STATIC", "Static" },
    { "PUSH_BUTTON", "Button" },
    { "CHECKBOX", "Check box" },
    { "RADIO", "Radio button" },
    { "LISTBOX", "List box" },
    { "COMBOBOX", "Combo box" },
    { "LINE", "Line" },
    { "TABLE", "Table" },
    { "COLUMN", "Column" },
    { "IMAGE", "Image" },
    { "HOTSPOT", "Hotspot" },
    { "JAVA", "Java" },
    { "ACTIVEX", "Activex" },
    { "HTML", "Html" },
    { "SOUND", "Sound" },
    { "HYPER_TEXT", "Hyper text" },
    { "SUBFORM", "SubForm" },
    { "IFRAME", "IFrame" },
    { "OPAQUE", "Opaque" },
    { "TAB", "Tab" },
    { "SLIDER", "Slider" },
    { "TREE", "Tree" },
    { "GROUP", "Group" },
    { "Label", "Label" },
    { "RICH_TEXT", "Rich Text" },
    { "BROWSER", "Browser" },
    { "FRAME", "Frame" },
    { "DOTNET", ".NET" },
};

// None of these patterns contains another, so their order does not matter.
constexpr FormWord kFormWords[] = {
    { "FORM_GUI0", "GUI display", "Form" },
    { "FORM_GUI1", "GUI Output", "Form" },
    { "FORM_TEXT", "Text-based", "Form" },
    { "FORM_FRAMESET", "Frame Set", "Form" },
    { "FORM_MERGE", "Merge", "Form" },
    { "FORM_RICH_CLIENT", "Rich Client Display", "Form" },
    { "FORM_RC_FRAMESET", "Rich Client Frames", "Form" },
    { "FORM_BROWSER", "Browser", "Form" },
};

// Returns a pointer into the static table, or null when no pattern occurs in the text. It serves
// both entry types, as each has a pattern member.
template<typename T, std::size_t N> const T *firstMatch(const T (&table)[N], const QString &text)
{
    for (const T &entry : table) {
        if (text.contains(QLatin1String(entry.pattern)))
            return &entry;
    }
    return nullptr;
}

} // namespace

void TranslateModelClasses()
{
    for (TModel &model : loadingWorkspace().current.Models) {
        // Every stage looks at the class as loaded, not at the word an earlier stage set.
        const QString loaded = model.MClass;
        // Without a match the field keeps its loaded value.
        if (const Word *w = firstMatch(kClassWords, loaded))
            model.MClass = QLatin1String(w->word);
        if (const Word *w = firstMatch(kAttributeWords, loaded))
            model.Attribute = QLatin1String(w->word);
        // Has to stay last. FORM_RC_FRAMESET, for instance, matches FRAME in the second stage and
        // gets the attribute "Frame", which is replaced here by "Form", with the class "Rich
        // Client Frames".
        if (const FormWord *w = firstMatch(kFormWords, loaded)) {
            model.MClass = QLatin1String(w->modelClass);
            model.Attribute = QLatin1String(w->attribute);
        }
    }
}

} // namespace model
