/*
 * Cuts an expression's display text into typed runs, and splits the name of a Web-service-lite
 * argument into its parts. TokenizeExpression passes over the text once from left to right: start
 * marks where the next plain run begins and brace marks the latest opening brace.
 * ParseWebSLiteArgName makes separate searches on the trimmed name, so a part that is not found
 * stays empty. The two parsers do not depend on each other or on anything kept between calls.
 */
#include "compare_app/text/expression_tokens.h"

#include <algorithm>

namespace compare_app::text {

namespace expression_tokens_detail {

struct LiteralWord
{
    // The upper-case letter right after the quote decides the kind; length counts the word's
    // letters without the quote.
    QChar letter;
    TLiteralType type;
    int length;
};

constexpr int kLongestTokenizedText = 65535;

} // namespace expression_tokens_detail

std::vector<TExprToken> TokenizeExpression(const QString &aExpression)
{
    using namespace expression_tokens_detail;
    std::vector<TExprToken> tokens;
    if (aExpression.isEmpty())
        return tokens;
    if (aExpression.size() > kLongestTokenizedText) {
        tokens.push_back({ aExpression, ltNone });
        return tokens;
    }
    static const LiteralWord words[] = {
        { QLatin1Char('D'), ltDataSource, 7 }, { QLatin1Char('P'), ltProgram, 4 },
        { QLatin1Char('V'), ltVAR, 3 },        { QLatin1Char('F'), ltForm, 4 },
        { QLatin1Char('R'), ltRight, 5 },
    };
    // Positions count from 0 here; a run is [start, position).
    const int length = int(aExpression.size());
    int start = 0;
    int brace = -1;
    bool inBraces = false;
    for (int position = 0; position < length; ++position) {
        const QChar c = aExpression.at(position);
        if (c == QLatin1Char('{')) {
            if (start < position)
                tokens.push_back({ aExpression.mid(start, position - start), ltNone });
            inBraces = true;
            brace = position;
        } else if (c == QLatin1Char('}') && inBraces) {
            TLiteralType type = ltVariable;
            // Both characters after the brace must exist before they are read; without them the
            // reference stays a variable.
            if (position + 2 < length && aExpression.at(position + 1) == QLatin1Char('\'')) {
                const QChar letter = aExpression.at(position + 2);
                if (letter >= QLatin1Char('A') && letter <= QLatin1Char('Z')) {
                    int word = 0;
                    for (const LiteralWord &w : words) {
                        if (w.letter == letter) {
                            type = w.type;
                            word = w.length;
                        }
                    }
                    // Moves to the word's last letter, so the token includes it and the loop goes
                    // on behind it. In {5}'PROG the brace is at 2 and 2 + 1 + 4 = 7 is the G. A
                    // word cut short by the end of the text stops at the last character.
                    position = std::min(length - 1, position + 1 + word);
                }
            }
            tokens.push_back({ aExpression.mid(brace, position - brace + 1), type });
            start = position + 1;
        }
    }
    // A text that ends with a reference has start equal to length and gets no empty last run.
    if (start < length)
        tokens.push_back({ aExpression.mid(start), ltNone });
    return tokens;
}

TWebSLiteArgInfo ParseWebSLiteArgName(const QString &aName)
{
    const QString name = aName.trimmed();
    TWebSLiteArgInfo info;
    // The order of these tests does not matter: __inout_ has an o where __in_ has its last
    // underscore.
    if (name.startsWith(QLatin1String("__in_")))
        info.Mode = QStringLiteral("In");
    else if (name.startsWith(QLatin1String("__out_")))
        info.Mode = QStringLiteral("Out");
    else if (name.startsWith(QLatin1String("__inout_")))
        info.Mode = QStringLiteral("InOut");
    // The underscore that ends the prefix can also begin this mark, so __in_header_Code gives both
    // In and Y.
    if (name.contains(QLatin1String("_header_")))
        info.Header = QStringLiteral("Y");
    const qsizetype firstQuote = name.indexOf(QLatin1Char('"'));
    if (firstQuote >= 0) {
        const qsizetype secondQuote = name.indexOf(QLatin1Char('"'), firstQuote + 1);
        if (secondQuote > firstQuote)
            info.NameSpace = name.mid(firstQuote + 1, secondQuote - firstQuote - 1);
    }
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        info.RemoteName = name.mid(colon + 1);
    return info;
}

} // namespace compare_app::text
