// How every source reader takes values out of the XML: a missing attribute reads as empty
// text, a number as a decimal integer with 0 for empty or malformed text, names compared
// exactly.
#pragma once

#include "model/xml_names.h"

#include <QString>

#include <pugixml.hpp>

#include <cstring>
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
// Value of a property element: "val", else "valUnicode", else "obj", else (unless aWithoutExp)
// "Exp"; an empty attribute counts as missing. Empty for a missing node or one without
// attributes.
QString GetXMLPropertyValue(const pugi::xml_node &aNode, bool aWithoutExp);
// The same value as the parser holds it ("" where the text would be empty), for the values a
// reader does not keep as text: no text is made of them.
const char *XMLPropertyValueBytes(const pugi::xml_node &aNode, bool aWithoutExp);
// The value as a decimal integer, read as TextToIntOrZero reads the text.
int XMLPropertyNumber(const pugi::xml_node &aNode, bool aWithoutExp = false);
// The value's first character, a blank when it is empty.
QChar XMLPropertyFirstChar(const pugi::xml_node &aNode, bool aWithoutExp = false);
// The property value and number as the readers take them, "Exp" included.
inline QString propertyValue(const pugi::xml_node &aNode)
{
    return GetXMLPropertyValue(aNode, false);
}
inline int propertyNumber(const pugi::xml_node &aNode)
{
    return XMLPropertyNumber(aNode, false);
}
// The text's first character; a blank for empty text.
inline QChar FirstCharOrBlank(const QString &aText)
{
    return aText.isEmpty() ? QChar(u' ') : aText.front();
}
// The value of the element's first attribute, whatever its name; empty without attributes.
QString FirstAttributeText(const pugi::xml_node &aNode);
// The number of ancestors of a node, the document node included: its depth in the document.
int AncestorCount(const pugi::xml_node &aNode);
// The element's name as text.
QString NodeName(const pugi::xml_node &aNode);
// The same for an element whose name was looked up in the name table: a listed name's text
// is taken from the table.
inline QString NodeName(const pugi::xml_node &aNode, XmlName aName)
{
    return aName == XmlName::Other ? NodeName(aNode) : NameAsText(aName);
}
// Element children only, in document order (whitespace and other node kinds are skipped).
int ElementChildCount(const pugi::xml_node &aNode);
// Two nodes written alike: name, value, attributes in order and children, to the last byte.
// What the readers make of one they make of the other.
bool SameXmlContent(const pugi::xml_node &aOne, const pugi::xml_node &aOther);

// Two texts that end at a NUL. Most values of elements are empty, which their first byte tells
// without a call; texts a loaded source shares are the same address.
inline bool SameNulText(const char *aOne, const char *aOther)
{
    return aOne == aOther
        || (aOne[0] == aOther[0] && (aOne[0] == '\0' || std::strcmp(aOne + 1, aOther + 1) == 0));
}

// Two existing nodes alike in themselves: kind, name, value and attributes in order; not their
// children, which each walk of whole subtrees reaches in its own way.
inline bool SameXmlNodeAlone(const pugi::xml_node &aOne, const pugi::xml_node &aOther)
{
    if (aOne.type() != aOther.type() || !SameNulText(aOne.name(), aOther.name())
        || !SameNulText(aOne.value(), aOther.value()))
        return false;
    pugi::xml_attribute a = aOne.first_attribute();
    pugi::xml_attribute b = aOther.first_attribute();
    for (; a && b; a = a.next_attribute(), b = b.next_attribute())
        if (!SameNulText(a.name(), b.name()) || !SameNulText(a.value(), b.value()))
            return false;
    return !a && !b;
}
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
