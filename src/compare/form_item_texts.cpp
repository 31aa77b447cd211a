/*
 * Turns lists of custom properties, custom validators, arguments and context variables into single
 * strings, in a compare form or a display form. The compare form joins the stored values as they
 * are and looks nothing up. The display form resolves expression references in the side, program
 * and task passed in, so these must be the ones the list belongs to. Context variables hold
 * arguments, so their builder runs the argument builders into a scratch string and joins the
 * result. No state is kept between calls.
 */
#include "compare/form_item_texts.h"

#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"

namespace compare {

using foundation::BoolToYN;
using foundation::TranslatePhrase;
using foundation::TranslateUIText;

namespace {

// The number of the expression a reference points to; "0" when the program and task have no
// expression of that FlowISN.
QString expressionNumber(const model::SideRef &aSide, int aProgram, int aTask, int aFlowISN)
{
    // The stored reference is a FlowISN, an identity that differs from the number a user sees.
    // Display texts go through here; compare texts use the stored value directly.
    return QString::number(text::GetExpressionIDByFlowISN(aSide, aProgram, aTask, aFlowISN));
}

// A display text of "; "-closed pieces loses its blanks at both ends and its closing ";".
void closePieces(QString &aText)
{
    foundation::TrimAndDropLastChar(aText, QString());
}

} // namespace

// An entry named Color with stored expression 12 gives "Color12" in the compare form. If FlowISN
// 12 belongs to expression 3 of the task, the display form gives "Name = Color, Expression = 3".
// The side, program and task matter for the display form only.
void BuildCustomPropertiesText(const model::SideRef &aSide, int aProgram, int aTask,
                               const std::vector<records::TCustomProperty> &aList,
                               bool aDisplayForm, QString &aText)
{
    // The output is emptied before the list is read, so it must not be a string inside that list.
    aText.clear();
    for (const records::TCustomProperty &entry : aList) {
        if (!aDisplayForm) {
            aText += entry.Name + QString::number(entry.Expression);
            continue;
        }
        aText += TranslateUIText(QStringLiteral("Name")) + QStringLiteral(" = ") + entry.Name
            + QStringLiteral(", ") + TranslateUIText(QStringLiteral("Expression"))
            + QStringLiteral(" = ") + expressionNumber(aSide, aProgram, aTask, entry.Expression)
            + QStringLiteral("; ");
    }
    // Only display pieces carry a closing separator. Trimming a compare text would remove
    // characters that belong to the compared values.
    if (aDisplayForm)
        closePieces(aText);
}

// For Req with condition 5, error 7 and message Missing, the compare form is "Req57Missing". The
// field order has to be the same for both texts being compared, so a change of order must reach
// every text they are held against.
void BuildCustomValidatorsText(const model::SideRef &aSide, int aProgram, int aTask,
                               const std::vector<records::TCustomValidator> &aList,
                               bool aDisplayForm, QString &aText)
{
    aText.clear();
    for (const records::TCustomValidator &entry : aList) {
        if (!aDisplayForm) {
            aText += entry.Name + QString::number(entry.ConditionExpr)
                + QString::number(entry.ErrorExpr) + entry.ErrorMessage;
            continue;
        }
        // The separator follows the last entry as well, which is what closePieces removes after
        // the loop. The error message is inserted as stored, without translation.
        aText += TranslatePhrase(QStringLiteral("Name")) + QStringLiteral(" = ") + entry.Name
            + QStringLiteral(", ") + TranslatePhrase(QStringLiteral("Condition"))
            + QStringLiteral(" = ") + expressionNumber(aSide, aProgram, aTask, entry.ConditionExpr)
            + QStringLiteral(", ") + TranslatePhrase(QStringLiteral("Error"))
            + QStringLiteral(" = ") + expressionNumber(aSide, aProgram, aTask, entry.ErrorExpr)
            + QStringLiteral(", ") + TranslatePhrase(QStringLiteral("Error Message"))
            + QStringLiteral(" = ") + entry.ErrorMessage + QStringLiteral("; ");
    }
    if (aDisplayForm)
        closePieces(aText);
}

// Replaces the output rather than adding to it, so a caller joining several arguments needs a
// second string. An argument without a name, with parent 0, variable 3, expression 0 and no skip
// gives "030N"; zeros are written too.
void GetArgumentCompareText(const records::TArgument &aArgument, QString &aText)
{
    aText = aArgument.Name + QString::number(aArgument.v10_ParentID)
        + QString::number(aArgument.v10_VariableID) + QString::number(aArgument.Expression)
        + BoolToYN(aArgument.Skip);
}

void BuildArgumentsCompareText(const std::vector<records::TArgument> &aList, QString &aText)
{
    aText.clear();
    // Holds one argument at a time, because GetArgumentCompareText overwrites what it is given.
    QString one;
    for (const records::TArgument &argument : aList) {
        GetArgumentCompareText(argument, one);
        aText += one;
    }
}

void BuildArgumentsText(const model::SideRef &aSide, int aProgram, int aTask,
                        const std::vector<records::TArgument> &aList, QString &aText)
{
    aText.clear();
    for (const records::TArgument &argument : aList) {
        if (!argument.Name.isEmpty())
            aText += TranslateUIText(QStringLiteral("Name")) + QStringLiteral(" = ") + argument.Name
                + QStringLiteral("; ");
        // Variable and expression values of 0 or less count as not set and give no piece. With
        // name Id, variable 0, an expression shown as 3 and skip on, the text is "Name = Id; Exp =
        // 3; Skip = Y".
        if (argument.v10_VariableID > 0)
            aText += TranslateUIText(QStringLiteral("Var")) + QStringLiteral(" = ")
                + text::GetFieldLetters(aSide, aProgram, aTask, argument.v10_VariableID,
                                        argument.v10_ParentID)
                + QStringLiteral("; ");
        if (argument.Expression > 0)
            aText += TranslateUIText(QStringLiteral("Exp")) + QStringLiteral(" = ")
                + expressionNumber(aSide, aProgram, aTask, argument.Expression)
                + QStringLiteral("; ");
        if (argument.Skip)
            aText += TranslateUIText(QStringLiteral("Skip")) + QStringLiteral(" = ")
                + QStringLiteral("Y");
    }
}

void BuildContextVariablesText(const model::SideRef &aSide, int aProgram, int aTask,
                               const std::vector<records::TContextVariable> &aList,
                               bool aDisplayForm, QString &aText)
{
    aText.clear();
    // Shared by all entries without clearing it here, since both argument builders empty their
    // output first.
    QString arguments;
    for (const records::TContextVariable &entry : aList) {
        if (!aDisplayForm) {
            BuildArgumentsCompareText(entry.Arguments, arguments);
            // Cookies enter this form only. Two lists that differ just in their cookies therefore
            // have different compare texts but the same display text.
            aText += BoolToYN(entry.DomainRestrictions) + QString::number(entry.ExpirationDateExpr)
                + QString::number(entry.ExpirationTimeExpr) + BoolToYN(entry.SecuredChannel)
                + entry.context_cookies + arguments;
            continue;
        }
        if (!entry.Arguments.empty()) {
            BuildArgumentsText(aSide, aProgram, aTask, entry.Arguments, arguments);
            aText
                += TranslatePhrase(QStringLiteral("Variables")) + QStringLiteral(": ") + arguments;
        }
        // The expiration values are printed as stored, without the lookup that expressionNumber
        // does for the other lists. The last piece has no separator, so this builder does not call
        // closePieces.
        aText += TranslatePhrase(QStringLiteral("Domain restriction")) + QStringLiteral(" = ")
            + BoolToYN(entry.DomainRestrictions) + QStringLiteral("; ")
            + TranslatePhrase(QStringLiteral("Expiration date")) + QStringLiteral(" = ")
            + QString::number(entry.ExpirationDateExpr) + QStringLiteral("; ")
            + TranslatePhrase(QStringLiteral("Expiration time")) + QStringLiteral(" = ")
            + QString::number(entry.ExpirationTimeExpr) + QStringLiteral("; ")
            + TranslatePhrase(QStringLiteral("Secured channel")) + QStringLiteral(" = ")
            + BoolToYN(entry.SecuredChannel);
    }
}

} // namespace compare
