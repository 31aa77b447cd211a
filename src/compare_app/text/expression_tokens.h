#pragma once
// Two small parsers of the compare program's texts: an expression's display text cut into runs
// of plain text and of literal references in braces (a variable, or a number followed by a
// literal word such as 'PROG), so that a view can show each run by its kind; and the name of a
// Web-service-lite argument split into its direction, header flag, name space and remote name.

#include <QString>

#include <vector>

namespace compare_app::text {

enum TLiteralType : quint8 {
    ltNone = 0, // plain text
    ltDataSource = 1,
    ltProgram = 2,
    ltVariable = 3,
    ltVAR = 4,
    ltForm = 5,
    ltRight = 6,
};

struct TExprToken
{
    QString Token;
    TLiteralType LiteralType = ltNone;
};

// The runs of the text in order. A "{" starts a reference; a "}" after it ends one, taking the
// literal word after it when a quote and a known upper-case letter follow ('D 7 letters, 'P 4,
// 'V 3, 'F 4, 'R 5; another letter takes none). A later "}" without a new "{" makes a further
// reference from that same "{". Texts of 65,536 characters or more, beyond what the platform's
// expressions hold, are one plain run.
std::vector<TExprToken> TokenizeExpression(const QString &aExpression);

struct TWebSLiteArgInfo
{
    QString RemoteName;
    QString NameSpace;
    QString Mode;
    QString Header;
};

// The parts of a Web-service-lite argument name: Mode "In", "Out" or "InOut" by its prefix
// ("__in_", "__out_", "__inout_"), Header "Y" when it holds "_header_", the name space between
// its first two double quotes, the remote name after its first ":".
TWebSLiteArgInfo ParseWebSLiteArgName(const QString &aName);

} // namespace compare_app::text
