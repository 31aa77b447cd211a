/*
 * Checks the functions that turn lists of custom properties, validators, arguments and context
 * variables into text. The properties, validators and context variables take a flag that picks
 * between a labelled display text and a bare compare text; arguments have a separate function for
 * each. The display form looks up stored numbers in slot 0, so FlowISN 12 shows as expression 3
 * and field 7 as variable B, while the compare form joins the stored values as they are.
 */
#include "compare/form_item_texts.h"
#include "form_fixture.h"
#include "foundation/translation.h"

#include <QFile>
#include <QTemporaryDir>

using namespace compare;
using namespace compare_test;

namespace {

// Slot 0 holds expression 3 of FlowISN 12 and variable B (field 7) of program 1, task 1.
class FormItemTexts : public FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        SideBuilder side;
        side.expression(3, 12);
        TOperation_Select select;
        select.Program_ID = kProgram;
        select.Task_ID = kTask;
        // Variable number 2 is what the display text shows as the letter B.
        select.Variable_AA_ID = 2;
        select.v10_Field_ID = 7;
        select.Select_MOD = QLatin1Char('V');
        SideBuilder::data().Operations_Select.push_back(select);
        side.storeInto(0);
    }

    QString customProperties(const std::vector<TCustomProperty> &aList, bool aDisplay)
    {
        // The text starts non-empty so that a function that appends, or returns early on an empty
        // list, is caught: the empty-list checks expect "" and not "stale".
        QString text = QStringLiteral("stale");
        BuildCustomPropertiesText(model::SideInSlot(0), kProgram, kTask, aList, aDisplay, text);
        return text;
    }
};

TArgument argument(const char *aName, int aVariable, int aExpression, bool aSkip)
{
    // v10_ParentID is not set here, and shows up as the 0 after the name in compare texts such as
    // "Id0712N".
    TArgument a;
    a.Name = QString::fromUtf8(aName);
    a.v10_VariableID = aVariable;
    a.Expression = aExpression;
    a.Skip = aSkip;
    return a;
}

} // namespace

TEST_F(FormItemTexts, CustomPropertiesInBothForms)
{
    const std::vector<TCustomProperty> one { { QStringLiteral("Color"), 12 } };
    EXPECT_EQ(customProperties(one, false), "Color12");
    EXPECT_EQ(customProperties(one, true), "Name = Color, Expression = 3");

    const std::vector<TCustomProperty> two { { QStringLiteral("A"), 12 },
                                             { QStringLiteral("B"), 99 } };
    EXPECT_EQ(customProperties(two, false), "A12B99");
    // An expression the task does not have shows as 0; only the last "; " is dropped.
    EXPECT_EQ(customProperties(two, true), "Name = A, Expression = 3; Name = B, Expression = 0");

    EXPECT_EQ(customProperties({}, false), "");
    EXPECT_EQ(customProperties({}, true), "");
}

TEST_F(FormItemTexts, ValidatorsShowMissingExpressionsAsZero)
{
    // Condition 55 matches no expression of the task and 12 matches number 3, so one row covers
    // both the failed and the successful lookup.
    const std::vector<TCustomValidator> list { { QStringLiteral("Range"), 55, 12,
                                                 QStringLiteral("Too big") } };
    QString text;
    BuildCustomValidatorsText(model::SideInSlot(0), kProgram, kTask, list, false, text);
    EXPECT_EQ(text, "Range5512Too big");
    // The same string is passed again without clearing, so the function has to replace its
    // content.
    BuildCustomValidatorsText(model::SideInSlot(0), kProgram, kTask, list, true, text);
    EXPECT_EQ(text, "Name = Range, Condition = 0, Error = 3, Error Message = Too big");
}

TEST_F(FormItemTexts, ArgumentsShowOnlyThePiecesThatApply)
{
    QString text;
    BuildArgumentsText(model::SideInSlot(0), kProgram, kTask,
                       { argument("Id", 7, 12, false), argument("", 0, 0, true) }, text);
    // Not trimmed; the second argument, with only Skip set, follows directly.
    EXPECT_EQ(text, "Name = Id; Var = B; Exp = 3; Skip = Y");

    TArgument skipOnly = argument("", 0, 0, true);
    skipOnly.v10_ParentID = 4;
    GetArgumentCompareText(skipOnly, text);
    // Empty name, parent 4, variable 0, expression 0 and skip Y join to "400Y"; unlike the display
    // form, zeros are written.
    EXPECT_EQ(text, "400Y");
    BuildArgumentsCompareText({ argument("Id", 7, 12, false), skipOnly }, text);
    EXPECT_EQ(text, "Id0712N400Y");
}

TEST_F(FormItemTexts, ContextVariablesWithAndWithoutArguments)
{
    TContextVariable plain;
    plain.DomainRestrictions = true;
    plain.ExpirationDateExpr = 12;
    plain.ExpirationTimeExpr = 0;
    plain.context_cookies = QStringLiteral("sid");
    TContextVariable withArguments = plain;
    withArguments.SecuredChannel = true;
    withArguments.Arguments = { argument("", 7, 0, false) };

    QString text;
    BuildContextVariablesText(model::SideInSlot(0), kProgram, kTask, { plain }, true, text);
    // Expiration values as stored, cookies not shown, no "Variables" piece.
    EXPECT_EQ(text,
              "Domain restriction = Y; Expiration date = 12; Expiration time = 0; "
              "Secured channel = N");
    BuildContextVariablesText(model::SideInSlot(0), kProgram, kTask, { withArguments }, true, text);
    EXPECT_EQ(text,
              "Variables: Var = B; Domain restriction = Y; Expiration date = 12; "
              "Expiration time = 0; Secured channel = Y");
    BuildContextVariablesText(model::SideInSlot(0), kProgram, kTask, { plain, withArguments },
                              false, text);
    // The first variable gives Y, 12, 0, N and sid; the second gives Y, 12, 0, Y and sid, followed
    // by its argument as 0, 7, 0 and N. Cookies therefore count in the comparison although the
    // display text omits them.
    EXPECT_EQ(text, "Y120NsidY120Ysid070N");
}

TEST_F(FormItemTexts, JapaneseLabelsKeepTheirSeparators)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("japanese.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Lines come in pairs, the English label followed by its translation.
    file.write("Name\nNAMAE\nExpression\nSHIKI\n");
    // Closing flushes the buffered text to disk before the loader opens the file.
    file.close();
    foundation::SoftwareSettings().UILanguage = foundation::laJAPANESE;
    // Only the directory is passed, so the file name above has to be the one the loader expects
    // for the chosen language, which is set first.
    foundation::LoadTranslationFile(dir.path());

    EXPECT_EQ(customProperties({ { QStringLiteral("Color"), 12 } }, true),
              "NAMAE = Color, SHIKI = 3");
    // The compare form carries no label and so never changes with the language.
    EXPECT_EQ(customProperties({ { QStringLiteral("Color"), 12 } }, false), "Color12");
}
