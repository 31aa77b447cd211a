// How every source reader takes values out of the XML: a missing attribute reads as empty
// text, a number as a decimal integer with 0 for empty or malformed text, names compared
// exactly.
#pragma once

#include <QString>

#include <pugixml.hpp>

#include <initializer_list>

namespace model {

// The options under which source files are parsed: pugixml's defaults plus the XML
// declaration, which the merged-source writer repeats as it was read.
inline constexpr unsigned SourceParseOptions = pugi::parse_default | pugi::parse_declaration;

// UTF-8 text as the parser holds it, as text (UTF-8 to UTF-16 once, here). Texts of one or two
// ASCII characters are shared rather than made again.
QString TextOfBytes(const char *aText);
// The attribute's text; empty when it is absent.
QString AttrText(const pugi::xml_node &aNode, const char *aName);
// The same for UTF-8 text as the parser holds it; short numbers are read from the bytes.
int BytesToIntOrZero(const char *aText);
// The attribute as a decimal integer; 0 when absent, empty or malformed.
int AttrInt(const pugi::xml_node &aNode, const char *aName);
// The attribute's bytes as the parser holds them; "" when it is absent.
inline const char *AttrBytes(const pugi::xml_node &aNode, const char *aName)
{
    return aNode.attribute(aName).value();
}
// A decimal integer in text; 0 when empty or malformed (surrounding blanks allowed). An
// integer too large for 32 bits also reads as 0 and is noted for the loader to report
// (LoadState::numbersOutOfRange).
int TextToIntOrZero(const QString &aText);
// The first character of UTF-8 text as the parser holds it (one UTF-16 unit, as the text's
// first character would be); a blank for empty text.
QChar FirstCharOrBlank(const char *aText);
// The element's name as text.
QString NodeName(const pugi::xml_node &aNode);
// Element children only, in document order (whitespace and other node kinds are skipped).
int ElementChildCount(const pugi::xml_node &aNode);
bool IsElement(const pugi::xml_node &aNode);
// The first child that is an element; a null node when there is none.
pugi::xml_node FirstElementChild(const pugi::xml_node &aNode);
// Exact, case-sensitive comparison of two names, stopping at the first difference: readers
// compare every element's name, so this stays inline.
inline bool SameName(const char *aName, const char *aOther)
{
    for (; *aName == *aOther; ++aName, ++aOther) {
        if (*aName == '\0')
            return true;
    }
    return false;
}
// Exact, case-sensitive comparison of the element name.
inline bool NameIs(const pugi::xml_node &aNode, const char *aName)
{
    return SameName(aNode.name(), aName);
}
inline bool NameIsOneOf(const pugi::xml_node &aNode, std::initializer_list<const char *> aNames)
{
    const char *name = aNode.name();
    for (const char *candidate : aNames) {
        if (SameName(name, candidate))
            return true;
    }
    return false;
}

} // namespace model
