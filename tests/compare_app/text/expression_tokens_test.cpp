// An expression's display text cut into plain runs and literal references, and the parts of a
// Web-service-lite argument name.

#include "compare_app/text/expression_tokens.h"

#include <gtest/gtest.h>

namespace {

using namespace compare_app::text;

// "text:type" per token, in order.
QStringList describe(const std::vector<TExprToken> &aTokens)
{
    QStringList texts;
    for (const TExprToken &token : aTokens)
        texts.append(token.Token + QLatin1Char(':') + QString::number(token.LiteralType));
    return texts;
}

TEST(ExpressionTokens, PlainRunsAndLiteralReferences)
{
    const struct
    {
        const char *expression;
        QStringList expected;
    } cases[] = {
        { "", {} },
        { "A+B*2", { QStringLiteral("A+B*2:0") } },
        { "A+{1}'PROG+B",
          { QStringLiteral("A+:0"), QStringLiteral("{1}'PROG:2"), QStringLiteral("+B:0") } },
        { "{3}", { QStringLiteral("{3}:3") } },
        { "{2}'DSOURCE", { QStringLiteral("{2}'DSOURCE:1") } },
        { "{4}'VAR,{5}'FORM,{6}'RIGHT",
          { QStringLiteral("{4}'VAR:4"), QStringLiteral(",:0"), QStringLiteral("{5}'FORM:5"),
            QStringLiteral(",:0"), QStringLiteral("{6}'RIGHT:6") } },
        // A letter without a literal word of its own: the quote ends the reference.
        { "{7}'Xyz", { QStringLiteral("{7}':3"), QStringLiteral("Xyz:0") } },
        // A lower-case letter after the quote is no literal word.
        { "{7}'prog", { QStringLiteral("{7}:3"), QStringLiteral("'prog:0") } },
        // A second "}" makes a further reference from the same "{".
        { "{1}x}", { QStringLiteral("{1}:3"), QStringLiteral("{1}x}:3") } },
        // A "}" before any "{" is plain text.
        { "a}b{1}", { QStringLiteral("a}b:0"), QStringLiteral("{1}:3") } },
        // A literal word cut short by the end of the text.
        { "{9}'PRO", { QStringLiteral("{9}'PRO:2") } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(describe(TokenizeExpression(QString::fromUtf8(c.expression))), c.expected)
            << c.expression;
}

TEST(ExpressionTokens, WebServiceLiteArgumentNames)
{
    const struct
    {
        const char *name;
        const char *mode;
        const char *header;
        const char *nameSpace;
        const char *remoteName;
    } cases[] = {
        { "__inout_total", "InOut", "", "", "" },
        { "  __in_customer  ", "In", "", "", "" },
        { "__out__header_token", "Out", "Y", "", "" },
        { "plain", "", "", "", "" },
        { "__in_\"urn:orders\":OrderId", "In", "", "urn:orders", "orders\":OrderId" },
        { "__in_\"unclosed:Id", "In", "", "", "Id" },
    };
    for (const auto &c : cases) {
        const TWebSLiteArgInfo info = ParseWebSLiteArgName(QString::fromUtf8(c.name));
        EXPECT_EQ(info.Mode, QLatin1String(c.mode)) << c.name;
        EXPECT_EQ(info.Header, QLatin1String(c.header)) << c.name;
        EXPECT_EQ(info.NameSpace, QLatin1String(c.nameSpace)) << c.name;
        EXPECT_EQ(info.RemoteName, QLatin1String(c.remoteName)) << c.name;
    }
}

} // namespace
