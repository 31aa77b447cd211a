/*
 * Finds the stored text of a task's expressions and turns the references in it into numbers,
 * letters and names for display. TranslateExpressionLiterals does the main work: it resolves the
 * quoted literals one kind at a time through literalValue, and only then the brace pairs that
 * remain, through translateVariableReferences. That order matters because the literals hold brace
 * pairs too. The getters find an expression by its id or its FlowISN, and calls for the current
 * side go through the legacy variants. The functions at the end compute form and table numbers,
 * which the literal rewriting needs as well.
 */
#include "text/expression_text.h"

#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "model/project_file.h"
#include "model/store.h"
#include "text/object_names.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"

#include <QStringList>

namespace text {

using namespace model;

namespace {

// The index range narrows the search to the rows of the program and task, and the predicate still
// checks both ids, so a wider range does no harm. The pointer refers to the side's own row and
// lasts only as long as Expressions is not changed.
const TExpression *expressionWhere(model::SideRef aSide, int program, int task, auto match)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return nullptr;
    const int row
        = findInRange(side->Expressions, GetExpressionsIndexRange_Comps(aSide, program, task),
                      [&](const TExpression &e) {
                          return e.Program_ID == program && e.Task_ID == task && match(e);
                      });
    return row < 0 ? nullptr : &side->Expressions[std::size_t(row)];
}

// The two numbers of a literal value '{first,second}': first up to the comma (0 without one),
// second up to the closing brace (0 without one), a negative second counting as 0.
struct LiteralNumbers
{
    int first = 0;
    int second = 0;
};

// For '{12,3}'  the opening quote and brace go first, leaving 12,3}' and so first 12 and second 3.
// A value without a brace loses only its quote. Without a comma the number lands in second: '{7}'
// gives first 0 and second 7.
LiteralNumbers literalNumbers(QString literal)
{
    if (literal.startsWith(QLatin1String("'{")))
        literal.remove(0, 2);
    else
        literal.remove(0, 1);
    LiteralNumbers n;
    const int comma = literal.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        n.first = foundation::WholeNumberOrZero(literal.left(comma));
        literal.remove(0, comma + 1);
    }
    const int brace = literal.indexOf(QLatin1Char('}'));
    if (brace >= 0)
        n.second = std::max(0, foundation::WholeNumberOrZero(literal.left(brace)));
    return n;
}

// One literal reference of the text: its value quoted in front of the marker.
struct LiteralAt
{
    QString head; // up to and including the opening quote
    QString literal; // opening quote to closing quote
    QString tail; // from the closing quote on
};

// Splits the text around the literal that ends at closingQuote, the quote that starts the marker.
// In a='{12,0}'PROG that quote is at 9 and the opening one at 2, so head is a=' and literal is
// '{12,0}' and tail is 'PROG. The closing quote is in both literal and tail, so the caller drops
// one when joining. Without an opening quote head is empty and literal starts at the beginning of
// the text.
LiteralAt literalBefore(const QString &text, int closingQuote)
{
    // The test for 0 is needed because lastIndexOf takes a start of -1 as the last character and
    // would search the whole text.
    const int opening
        = closingQuote > 0 ? text.lastIndexOf(QLatin1Char('\''), closingQuote - 1) : -1;
    LiteralAt at;
    at.head = text.left(opening + 1);
    at.literal = text.mid(std::max(opening, 0), closingQuote - std::max(opening, 0) + 1);
    at.tail = text.mid(closingQuote);
    return at;
}

// Gives the text that replaces one literal's value. In PROG, DSOURCE and RIGHT the second number
// is the v10 id of a component, 0 meaning the side itself; in VAR and FORM the first number names
// a task and the second the variable or form. Of the lookups only ReferencedTask and ProgramByISN
// are used here; the variable lookups serve the brace pairs.
QString literalValue(model::SideRef aSide, const QString &kind, const QString &literal, int program,
                     int task, const TExpressionReferenceLookups &lookups)
{
    const auto referencedTask = [&](int reference) {
        return lookups.ReferencedTask ? lookups.ReferencedTask(reference)
                                      : ResolveReferencedTaskID(aSide, program, task, reference);
    };
    // Handled before literalNumbers because the value is a bare number: '25' is stripped of its
    // two quotes and read as FlowISN 25.
    if (kind == QLatin1String("EXP")) {
        const int flowISN = foundation::WholeNumberOrZero(literal.mid(1, literal.size() - 2));
        return QString::number(GetExpressionIDByFlowISN(aSide, program, task, flowISN));
    }
    const LiteralNumbers n = literalNumbers(literal);
    if (kind == QLatin1String("PROG")) {
        if (n.second != 0)
            return QString::number(GetComponentItemNumber(
                aSide, GetComponentIDByV10ID(aSide, n.second), ciProgram, n.first));
        // The caller's lookup replaces only the numbering of the side's own programs; programs of
        // components have been handled above.
        return QString::number(lookups.ProgramByISN ? lookups.ProgramByISN(n.first)
                                                    : GetProgramIDByISN(aSide, n.first));
    }
    if (kind == QLatin1String("DSOURCE")) {
        return QString::number(
            n.second != 0 ? GetComponentItemNumber(aSide, GetComponentIDByV10ID(aSide, n.second),
                                                   ciDataSource, n.first)
                          : ResolveTableIDForLiteral(aSide, n.first, 0));
    }
    if (kind == QLatin1String("RIGHT")) {
        if (n.second != 0)
            return GetComponentItemName(aSide, GetComponentIDByV10ID(aSide, n.second), ciRight,
                                        n.first, true, false, 0);
        return GetRightName(aSide, FindRightIDByV10ID(aSide, n.first), 0);
    }
    if (kind == QLatin1String("VAR")) {
        // This marker stands for the main program's top level, so it must be caught before
        // referencedTask would try to resolve it as a task of this program.
        if (n.first == kMainProgramTaskRef)
            return GetSelectVariableLettersInRange(aSide, MainProgramOf(aSide), 0, n.second);
        return GetSelectVariableLettersInRange(aSide, program, referencedTask(n.first), n.second);
    }
    // FORM
    if (n.first == kMainProgramTaskRef)
        return QString::number(GetFormNumberByV10ID(aSide, MainProgramOf(aSide), 0, n.second));
    const int owner = referencedTask(n.first);
    // The form is looked up first because GetFormNumberByV10ID adds an offset to what it finds, so
    // its result would not show that the form is missing. In that case the id from the literal is
    // displayed as it stands.
    const int number = FindFormIDByV10ID(aSide, program, owner, n.second) > 0
        ? GetFormNumberByV10ID(aSide, program, owner, n.second)
        : n.second;
    return QString::number(number);
}

// Rewrites the variable references {parent,id} into the variables' names (their letters
// when they have none). The scan goes on right after each replacement: a name that itself
// holds braces is never rewritten again, a short or empty replacement never hides the next
// reference, and the scan always ends, however many references the text holds.
QString translateVariableReferences(model::SideRef aSide, QString text, int program, int task,
                                    const TExpressionReferenceLookups &lookups)
{
    int position = 0;
    while (true) {
        const int open = text.indexOf(QLatin1Char('{'), position);
        if (open < 0)
            break;
        const int close = text.indexOf(QLatin1Char('}'), open + 1);
        // Set before the checks below so that a skipped token moves the scan past its opening
        // brace; otherwise the same brace would be found forever.
        position = open + 1;
        if (close < 0)
            break;
        // When a quote follows the brace, the token takes in the quote and one more character, if
        // there is one, and that character tells what kind of literal the braces belong to. In
        // {5,3}'DSOURCE the token ends in D and is skipped, while in {0,7}+1 it is just {0,7},
        // giving parent 0 and id 7.
        int end = close; // last character of the token
        if (close + 1 < text.size() && text[close + 1] == QLatin1Char('\''))
            end = std::min<int>(close + 2, int(text.size()) - 1);
        const QString token = text.mid(open, end - open + 1);
        const QChar last = token.back();
        if (last != QLatin1Char('}') && last != QLatin1Char('\'') && last != QLatin1Char('V'))
            continue; // the value of another kind of literal
        const int comma = token.indexOf(QLatin1Char(','));
        const int brace = token.indexOf(QLatin1Char('}'));
        // Without a comma both numbers are 0, and the lookups are still asked.
        const int parent = comma > 0 ? foundation::WholeNumberOrZero(token.mid(1, comma - 1)) : 0;
        const int id = comma > 0 && brace > comma
            ? foundation::WholeNumberOrZero(token.mid(comma + 1, brace - comma - 1))
            : 0;
        const QString letters = lookups.VariableLetters
            ? lookups.VariableLetters(id, parent)
            : GetFieldLetters(aSide, program, task, id, parent);
        QString name;
        if (lookups.VariableName)
            name = lookups.VariableName(id, parent);
        else if (parent != 0)
            name = GetVariableName(aSide, program, task, id, parent);
        else
            name = GetVariableName(aSide, program, task, id, GetTaskV10ID(aSide, program, task));
        QString replacement = name;
        if (replacement.isEmpty())
            replacement = letters.isEmpty() ? lookups.Unresolved : letters;
        // Replaces every equal token in the text, not only the one at open.
        text.replace(token, replacement);
        position = open + int(replacement.size());
    }
    return text;
}

bool interfaceIsJapanese()
{
    return foundation::SoftwareSettings().UILanguage == foundation::laJAPANESE;
}

} // namespace

// Gives the text as stored, without any rewriting; ids below 1 and unknown ids give an empty text.
QString GetExpressionText(model::SideRef aSide, int program, int task, int expressionID)
{
    if (model::IsCurrentSide(aSide))
        return GetLegacyExpressionText(program, task, expressionID, false);
    if (expressionID < 1)
        return {};
    const TExpression *e = expressionWhere(
        aSide, program, task, [&](const TExpression &x) { return x.Exp_ID == expressionID; });
    return e ? e->Expression : QString();
}

// On the current side the stored text is returned whether or not translate is set, as the legacy
// variant is asked for no rewriting.
QString GetExpressionTextByFlowISN(model::SideRef aSide, int program, int task, bool translate,
                                   int flowISN)
{
    if (model::IsCurrentSide(aSide))
        return GetLegacyExpressionTextByFlowISN(program, task, flowISN, false);
    if (flowISN <= 0)
        return {};
    const TExpression *e = expressionWhere(
        aSide, program, task, [&](const TExpression &x) { return x.FlowISN == flowISN; });
    const QString text = e ? e->Expression : QString();
    return translate ? TranslateExpressionLiterals(aSide, text, program, task) : text;
}

// Reads the current side whatever side the caller is working on, and rewrites right references at
// most; programs, variables and the other kinds stay as stored.
QString GetLegacyExpressionText(int program, int task, int expressionID, bool translateRights)
{
    if (expressionID <= 0)
        return {};
    const TExpression *e
        = expressionWhere(model::CurrentSide(), program, task,
                          [&](const TExpression &x) { return x.Exp_ID == expressionID; });
    const QString text = e ? e->Expression : QString();
    return translateRights ? TranslateRightLiterals(text) : text;
}

// Same path as GetLegacyExpressionText, but the number is compared with FlowISN, which is a
// separate numbering from Exp_ID.
QString GetLegacyExpressionTextByFlowISN(int program, int task, int flowISN, bool translateRights)
{
    if (flowISN <= 0)
        return {};
    const TExpression *e
        = expressionWhere(model::CurrentSide(), program, task,
                          [&](const TExpression &x) { return x.FlowISN == flowISN; });
    const QString text = e ? e->Expression : QString();
    return translateRights ? TranslateRightLiterals(text) : text;
}

QString TranslateExpressionLiterals(model::SideRef aSide, const QString &input, int program,
                                    int task)
{
    return TranslateExpressionLiterals(aSide, input, program, task, {});
}

// Each kind is resolved until none of its markers is left, then its marks are removed before the
// next kind starts. With program 12 at number 4, '{12,0}'PROG becomes '4'xPROG in the loop and
// '4'PROG after it. The lookups are used during the call and not kept.
QString TranslateExpressionLiterals(model::SideRef aSide, const QString &input, int program,
                                    int task, const TExpressionReferenceLookups &aLookups)
{
    if (input.trimmed().isEmpty())
        return {};
    QString text = input;
    static const char *const kinds[] = { "PROG", "DSOURCE", "RIGHT", "VAR", "FORM", "EXP" };
    for (const char *kindName : kinds) {
        const QString kind = QString::fromLatin1(kindName);
        const QString marker = QLatin1Char('\'') + kind;
        // Each search starts from the beginning because a replacement changes the length of the
        // text; what has been rewritten is passed over thanks to the x.
        for (int p = text.indexOf(marker); p >= 0; p = text.indexOf(marker)) {
            const LiteralAt at = literalBefore(text, p);
            const QString value = literalValue(aSide, kind, at.literal, program, task, aLookups);
            // The x keeps the rewritten literal from being found again.
            text = at.head + value + QStringLiteral("'x") + at.tail.mid(1);
        }
        // The RIGHT marker also matches the start of RIGHTIDX. This longer form has to be replaced
        // first, since the general replacement below would leave IDX behind; both end up as
        // 'RIGHT.
        if (kind == QLatin1String("RIGHT"))
            text.replace(QStringLiteral("'xRIGHTIDX"), QStringLiteral("'RIGHT"));
        text.replace(QStringLiteral("'x") + kind, marker);
    }
    // Runs after all kinds, when the braces inside the resolved literals are gone and can't be
    // taken for variables.
    text = translateVariableReferences(aSide, text, program, task, aLookups);
    // Event and error values are passed through the interface translation only when the interface
    // is Japanese.
    if (interfaceIsJapanese()) {
        TranslateLiteralValues(text, foundation::lkEvent);
        TranslateLiteralValues(text, foundation::lkError);
    }
    // If the rewriting leaves nothing, the original is shown instead; only a blank input gives an
    // empty result.
    return text.isEmpty() ? input : text;
}

// Uses the same x marking as TranslateExpressionLiterals, but resolves names with
// GetLegacyRightName, which takes both numbers at once and needs no side.
QString TranslateRightLiterals(const QString &input)
{
    QString text = input;
    const QString marker = QStringLiteral("'RIGHT");
    for (int p = text.indexOf(marker); p >= 0; p = text.indexOf(marker)) {
        const LiteralAt at = literalBefore(text, p);
        // The value is written '{right,component}' as in a side's rewriting.
        const LiteralNumbers n = literalNumbers(at.literal.chopped(1) + QLatin1Char('}'));
        text = at.head + GetLegacyRightName(n.first, n.second) + QStringLiteral("'x")
            + at.tail.mid(1);
    }
    // The longer marker goes first here too, or IDX would remain in the text.
    text.replace(QStringLiteral("'xRIGHTIDX"), marker);
    text.replace(QStringLiteral("'xRIGHT"), marker);
    return text;
}

// Changes the text in place and leaves it alone when FindQuotedLiterals reports nothing.
void TranslateLiteralValues(QString &text, int literalKind)
{
    const QString keyword = foundation::GetLiteralKeyword(quint8(literalKind));
    QStringList values;
    if (!FindQuotedLiterals(text, keyword, values))
        return;
    for (const QString &value : values) {
        if (value.isEmpty())
            continue;
        // The keyword is part of the search, so the same quoted value in front of another keyword,
        // or with none, is not translated.
        const QString quoted = QLatin1Char('\'') + value + QLatin1Char('\'') + keyword;
        text.replace(quoted,
                     QLatin1Char('\'') + foundation::TranslateUIText(value) + QLatin1Char('\'')
                         + keyword);
    }
}

QString ReplaceVariableLettersInExpression(model::SideRef, int, int, const QString &text)
{
    return text;
}

// Goes from the FlowISN to the id and from there to the text, which also works on the current
// side. Unlike GetExpressionTextByFlowISN it always rewrites the text. idText is set even when no
// text is found.
QString GetExpressionIDAndTextByFlowISN(model::SideRef aSide, int program, int task, int flowISN,
                                        QString &idText)
{
    const int id = GetExpressionIDByFlowISN(aSide, program, task, flowISN);
    idText = QString::number(id);
    const QString stored = GetExpressionText(aSide, program, task, id);
    return ReplaceVariableLettersInExpression(
        aSide, program, task, TranslateExpressionLiterals(aSide, stored, program, task));
}

// The two spaces are there even when the text is empty.
QString GetExpressionNumberAndText(model::SideRef aSide, int program, int task, int flowISN)
{
    QString idText;
    const QString text = GetExpressionIDAndTextByFlowISN(aSide, program, task, flowISN, idText);
    return idText + QStringLiteral("  ") + text;
}

// The same value is read in two numberings: 5 with asNumber is a FlowISN and gives that
// expression's number, while without it 5 is an Exp_ID and gives the stored text, with its
// references not rewritten. A value that reads as 0 gives an empty text.
QString YesNoOrExpressionText(model::SideRef aSide, int program, int task, bool asNumber,
                              const QString &value)
{
    if (value == QLatin1String("Y"))
        return QStringLiteral("Yes");
    if (value == QLatin1String("N"))
        return QStringLiteral("No");
    if (asNumber)
        return QString::number(
            GetExpressionIDByFlowISN(aSide, program, task, foundation::WholeNumberOrZero(value)));
    return GetExpressionText(aSide, program, task, foundation::WholeNumberOrZero(value));
}

// Adds the count of forms shown before the task's own to the form's id within the task. With 4
// main program forms, form 2 at a program's top level is number 6; in a subtask whose start is 9
// it is number 11.
int GetFormNumberByV10ID(model::SideRef aSide, int program, int task, int formV10ID)
{
    if (program == kMainProgramTaskRef || (program == 1 && task == 0))
        // The main program's forms are numbered from 1; a program's own forms follow them.
        return FindFormIDByV10ID(aSide, program == 1 ? 1 : MainProgramOf(aSide), 0, formV10ID);
    if (task != 0)
        return GetTaskFormCountStart(aSide, program, task)
            + FindFormIDByV10ID(aSide, program, task, formV10ID);
    const TComp_Data *side = sideOf(aSide);
    return FindFormIDByV10ID(aSide, program, 0, formV10ID) + (side ? side->MAIN_PRG_DSPS : 0);
}

// Both branches match the v10 id and return the id used for display, or 0 when nothing matches. A
// component is given here by its Component_ID, not by the v10 id that a literal carries;
// literalValue resolves component literals itself and always passes 0.
int ResolveTableIDForLiteral(model::SideRef aSide, int reference, int component)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side || reference == 0)
        return 0;
    if (component == 0) {
        const int row
            = findFirst(side->Tables, [&](const TTable &t) { return t.v10_ID == reference; });
        return row < 0 ? 0 : side->Tables[std::size_t(row)].ID;
    }
    const int row = findFirst(side->Magic_Component_Items, [&](const TMagic_Component_Item &i) {
        return i.Component_ID == component && i.Item_Type == ciDataSource && i.v10_ID == reference;
    });
    return row < 0 ? 0 : side->Magic_Component_Items[std::size_t(row)].Item_ID;
}

// Program 1 is tested before the task, so its subtasks start at 0 as well. A side without data or
// an unknown task also gives 0, which GetFormNumberByV10ID then adds without effect.
int GetTaskFormCountStart(model::SideRef aSide, int program, int task)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side || program == 1 || task == kMainProgramTaskRef)
        return 0;
    if (task == 0)
        return side->MAIN_PRG_DSPS;
    const TTask *t = taskRecord(aSide, program, task);
    return t ? t->FormCountStart : 0;
}

} // namespace text
