#pragma once
// The shape shared by the line-property describers: one row per property name with its
// condition and the routine that makes the two texts, and the renderings several rows use
// (expression numbers, variable texts, the condition). Internal to the describers.

#include "foundation/translation.h"
#include "model/sides.h"
#include "text/line_property_texts.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"
#include "text/value_texts.h"

#include <QChar>
#include <QLatin1StringView>
#include <QString>

namespace text::line_property_rows {

// One property name of a describer's table. A row without a condition always applies.
template<typename Item> struct PropertyRow
{
    const char *name;
    bool (*when)(const Item &);
    DetailPropertyTexts (*texts)(model::SideRef aSide, const Item &);
};

// The row of the name, its condition tested; a name the table does not list, or whose
// condition fails, gives two empty texts.
template<typename Item, std::size_t N>
DetailPropertyTexts describeByTable(const PropertyRow<Item> (&rows)[N], model::SideRef aSide,
                                    const QString &name, const Item &item)
{
    for (const PropertyRow<Item> &row : rows) {
        if (name != QLatin1StringView(row.name))
            continue;
        if (row.when != nullptr && !row.when(item))
            return {};
        return row.texts(aSide, item);
    }
    return {};
}

// Whether the table has a row for the name.
template<typename Item, std::size_t N>
bool listsName(const PropertyRow<Item> (&rows)[N], const QString &name)
{
    for (const PropertyRow<Item> &row : rows) {
        if (name == QLatin1StringView(row.name))
            return true;
    }
    return false;
}

inline QString phrase(const char *text)
{
    return foundation::TranslatePhrase(QString::fromLatin1(text));
}

inline QString number(qint64 value)
{
    return QString::number(value);
}

// A one-letter code as text: a code never read is the empty text, not a NUL character.
inline QString letter(QChar code)
{
    return code.isNull() ? QString() : QString(code);
}

// A code that holds something other than blanks.
inline bool isSet(QChar code)
{
    return !code.isNull() && !code.isSpace();
}

// The same text shown and compared.
inline DetailPropertyTexts same(const QString &text)
{
    return { text, text };
}

// A translated label and the gap after it, as the line shows it ("Title:" then one blank).
inline QString labelPrefix(const char *label, const char *gap)
{
    return phrase(label) + QLatin1StringView(gap);
}

// The shown text after a prefix (a label with its separator), compared by its own text.
inline DetailPropertyTexts prefixed(const QString &prefix, const QString &shown,
                                    const QString &compared)
{
    return { prefix + shown, compared };
}

// "<label>: <shown>", compared by the given text.
inline DetailPropertyTexts labelled(const char *label, const QString &shown,
                                    const QString &compared)
{
    return prefixed(labelPrefix(label, ": "), shown, compared);
}

// "<label>: <text>", compared by the same text.
inline DetailPropertyTexts labelledText(const char *label, const QString &text)
{
    return labelled(label, text, text);
}

// "<label>: <text>" shown and compared whole.
inline DetailPropertyTexts labelledWhole(const char *label, const QString &text)
{
    return same(labelPrefix(label, ": ") + text);
}

inline DetailPropertyTexts labelledNumber(const char *label, qint64 value)
{
    return labelledText(label, number(value));
}

// A one-letter code shown after the prefix and compared as itself.
inline DetailPropertyTexts prefixedLetter(const QString &prefix, QChar code)
{
    return prefixed(prefix, letter(code), letter(code));
}

// The translated word of a one-letter code from a table of (code, word); empty when the code
// is not listed.
struct CodeWord
{
    char code;
    const char *word;
};
template<std::size_t N> QString codeWord(const CodeWord (&words)[N], QChar code)
{
    for (const CodeWord &w : words) {
        if (code == QLatin1Char(w.code))
            return phrase(w.word);
    }
    return {};
}

inline QString expressionNumber(model::SideRef aSide, int program, int task, int flowISN)
{
    return number(GetExpressionIDByFlowISN(aSide, program, task, flowISN));
}

// A variable named by its id and its parent (task reference): its name shown, the parent's
// and the id's numbers compared, written one after the other.
inline DetailPropertyTexts variableTexts(model::SideRef aSide, int program, int task, int variable,
                                         int parent, const QString &prefix)
{
    return { prefix + GetVariableName(aSide, program, task, variable, parent),
             number(parent) + number(variable) };
}

// An expression of a line record (one with Program_ID and Task_ID) shown by its number after
// the prefix, compared by its FlowISN.
template<typename Item>
DetailPropertyTexts itemExpression(model::SideRef aSide, const Item &item, const QString &prefix,
                                   int flowISN)
{
    return prefixed(prefix, expressionNumber(aSide, item.Program_ID, item.Task_ID, flowISN),
                    number(flowISN));
}

// A variable of a line record, named by its id and its parent, after the prefix.
template<typename Item>
DetailPropertyTexts itemVariable(model::SideRef aSide, const Item &item, int variable, int parent,
                                 const QString &prefix)
{
    return variableTexts(aSide, item.Program_ID, item.Task_ID, variable, parent, prefix);
}

// The condition of a line: the expression number when it is one, else Yes, No or the number.
inline QString conditionValue(model::SideRef aSide, int program, int task, int condition)
{
    return condition > 0 ? expressionNumber(aSide, program, task, condition)
                         : YesNoOrNumber(condition);
}

inline DetailPropertyTexts conditionTexts(model::SideRef aSide, int program, int task,
                                          int condition)
{
    return { phrase("Cnd:") + QLatin1Char(' ') + conditionValue(aSide, program, task, condition),
             number(condition) };
}

// The "Cnd" row of any operation record with Program_ID, Task_ID and Flow_CND.
template<typename Item>
DetailPropertyTexts operationCondition(model::SideRef aSide, const Item &item)
{
    return conditionTexts(aSide, item.Program_ID, item.Task_ID, item.Flow_CND);
}

} // namespace text::line_property_rows
