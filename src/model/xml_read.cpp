#include "model/xml_read.h"
#include "model/loading/workspace.h"

#include <QAnyStringView>
#include <QStringView>
#include <QUtf8StringView>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace model {

namespace {

// An optional sign followed by decimal digits only.
bool isIntegerText(const QString &aText)
{
    qsizetype i = !aText.isEmpty() && (aText[0] == u'-' || aText[0] == u'+') ? 1 : 0;
    if (i == aText.size())
        return false;
    for (; i < aText.size(); ++i) {
        if (aText[i] < u'0' || aText[i] > u'9')
            return false;
    }
    return true;
}

bool isAsciiBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A decimal integer read straight from the attribute's bytes: ASCII blanks around it, an
// optional sign, at most 9 digits (which always fit). False for anything else, which the text
// path reads with its full rules (other blanks, numbers too large to fit, malformed text):
// both paths give the same value for every text.
bool readSmallIntBytes(const char *aText, int &aValue)
{
    const char *p = aText;
    while (isAsciiBlank(*p))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    int digits = 0;
    int value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (++digits > 9)
            return false;
        value = value * 10 + (*p - '0');
    }
    if (digits == 0)
        return false;
    while (isAsciiBlank(*p))
        ++p;
    if (*p != '\0')
        return false;
    aValue = negative ? -value : value;
    return true;
}

// Whether ASCII text is anything but an optional sign and digits between ASCII blanks: such text
// reads as 0 and is no number too large either, so the text path has nothing to add. False for
// text with other bytes, whose blanks the text path knows better.
bool isAsciiNonNumber(const char *aText)
{
    const char *p = aText;
    while (isAsciiBlank(*p))
        ++p;
    if (*p == '-' || *p == '+')
        ++p;
    const char *digits = p;
    while (*p >= '0' && *p <= '9')
        ++p;
    bool nonNumber = p == digits;
    while (isAsciiBlank(*p))
        ++p;
    for (; *p != '\0'; ++p) {
        if (static_cast<unsigned char>(*p) >= 0x80)
            return false;
        nonNumber = true;
    }
    return nonNumber;
}

// Kept for the loader's report; a handful names the fault as well as thousands would.
constexpr qsizetype kOutOfRangeKept = 10;

// The attribute that holds a property's value; a null attribute when there is none.
pugi::xml_attribute propertyValueAttribute(const pugi::xml_node &aNode, bool aWithoutExp)
{
    if (!aNode)
        return {};
    const pugi::xml_attribute first = aNode.first_attribute();
    if (!first)
        return {};
    // Most property elements write their value first, as "val": it is found without a lookup.
    if (SameName(first.name(), "val") && *first.value() != '\0')
        return first;
    for (const char *name : { "val", "valUnicode", "obj" }) {
        const pugi::xml_attribute attr = aNode.attribute(name);
        if (*attr.value() != '\0')
            return attr;
    }
    return aWithoutExp ? pugi::xml_attribute() : aNode.attribute("Exp");
}

// Distinct texts a table holds at most: a load that asks for more starts the table afresh, so
// that it never keeps more than this many texts alive after the rows that held them let go.
constexpr std::size_t kMostSharedTexts = std::size_t(1) << 16;
constexpr std::size_t kFirstSharedSlots = 256;

std::uint32_t hashOfBytes(const char *aBytes, std::size_t aLength)
{
    // Eight bytes at a time: a byte at a time cost more than the lookup it served.
    std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ aLength;
    std::size_t i = 0;
    for (; i + 8 <= aLength; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, aBytes + i, 8);
        hash = (hash ^ word) * 0xC2B2AE3D27D4EB4Full;
        hash ^= hash >> 29;
    }
    std::uint64_t last = 0;
    std::memcpy(&last, aBytes + i, aLength - i);
    hash = (hash ^ last) * 0xC2B2AE3D27D4EB4Full;
    return std::uint32_t(hash >> 32);
}

// Whether the text holds exactly the UTF-8 bytes: ASCII unit by unit, anything else through
// the library's comparison of the two encodings.
bool textHoldsBytes(const QString &aText, const char *aBytes, std::size_t aLength)
{
    if (std::size_t(aText.size()) == aLength) {
        const QChar *units = aText.constData();
        std::size_t i = 0;
        for (; i < aLength; ++i) {
            const auto byte = static_cast<unsigned char>(aBytes[i]);
            if (byte >= 0x80)
                break;
            if (units[i].unicode() != byte)
                return false;
        }
        if (i == aLength)
            return true;
    } else if (std::size_t(aText.size()) > aLength) {
        // A UTF-8 text never has fewer bytes than UTF-16 units.
        return false;
    }
    return QAnyStringView::equal(QUtf8StringView(aBytes, qsizetype(aLength)), aText);
}

void placeSlot(std::vector<SharedTexts::Slot> &aSlots, SharedTexts::Slot &&aSlot)
{
    const std::size_t mask = aSlots.size() - 1;
    std::size_t i = aSlot.hash & mask;
    while (!aSlots[i].text.isNull())
        i = (i + 1) & mask;
    aSlots[i] = std::move(aSlot);
}

// The text of aLength bytes at aBytes from the table: made at the first ask, shared after.
QString sharedText(SharedTexts &aTable, const char *aBytes, std::size_t aLength)
{
    if (aLength == 0)
        return QString::fromUtf8(aBytes, 0);
    const std::uint32_t hash = hashOfBytes(aBytes, aLength);
    std::vector<SharedTexts::Slot> &table = aTable.entries;
    if (table.empty() || aTable.count >= kMostSharedTexts) {
        table.assign(kFirstSharedSlots, {});
        aTable.count = 0;
    }
    const std::size_t mask = table.size() - 1;
    std::size_t i = hash & mask;
    for (; !table[i].text.isNull(); i = (i + 1) & mask) {
        if (table[i].hash == hash && textHoldsBytes(table[i].text, aBytes, aLength))
            return table[i].text;
    }
    QString text = QString::fromUtf8(aBytes, qsizetype(aLength));
    table[i] = { text, hash };
    if (2 * ++aTable.count > table.size()) {
        std::vector<SharedTexts::Slot> grown(2 * table.size());
        for (SharedTexts::Slot &slot : table)
            if (!slot.text.isNull())
                placeSlot(grown, std::move(slot));
        table.swap(grown);
    }
    return text;
}

} // namespace

QString TextOfBytes(const char *aText)
{
    const auto first = static_cast<unsigned char>(aText[0]);
    if (first != 0 && first < 0x80) {
        const auto second = static_cast<unsigned char>(aText[1]);
        if (second == 0 || (second < 0x80 && aText[2] == '\0')) {
            std::vector<std::vector<QString>> &rows = loadingWorkspace().shortTexts.texts;
            if (rows.empty())
                rows.resize(128);
            std::vector<QString> &row = rows[first];
            if (row.empty())
                row.resize(128);
            QString &text = row[second];
            if (text.isNull())
                text = QString::fromLatin1(aText, second == 0 ? 1 : 2);
            return text;
        }
    }
    // Values of up to a few kilobytes repeat too (a data source's schema tree, written alike
    // in each of its copies); anything longer is made anew, so that the table never keeps
    // large texts that no row kept.
    constexpr std::size_t kLongestShared = 4096;
    const std::size_t length = ::strnlen(aText, kLongestShared + 1);
    if (length > 0 && length <= kLongestShared)
        return sharedText(loadingWorkspace().valueTexts, aText, length);
    return QString::fromUtf8(aText);
}

QString AttrText(const pugi::xml_node &aNode, const char *aName)
{
    const pugi::xml_attribute attr = aNode.attribute(aName);
    return attr ? TextOfBytes(attr.value()) : QString();
}

int TextToIntOrZero(const QString &aText)
{
    bool ok = false;
    const QString text = aText.trimmed();
    const int value = text.toInt(&ok, 10);
    if (ok)
        return value;
    // A number too large for 32 bits reads as 0 like any malformed one, but is not lost
    // silently: the loader reports it.
    if (isIntegerText(text)) {
        QStringList &seen = loadingWorkspace().load.numbersOutOfRange;
        if (seen.size() < kOutOfRangeKept && !seen.contains(text))
            seen.append(text);
    }
    return 0;
}

int BytesToIntOrZero(const char *aText)
{
    // Most numbers are short: read without making a text of them first.
    int value = 0;
    if (readSmallIntBytes(aText, value))
        return value;
    // Most other values are not numbers at all (texts, flags): read without a text too.
    if (isAsciiNonNumber(aText))
        return 0;
    return TextToIntOrZero(QString::fromUtf8(aText));
}

int AttrInt(const pugi::xml_node &aNode, const char *aName)
{
    const pugi::xml_attribute attr = aNode.attribute(aName);
    if (!attr)
        return 0;
    return BytesToIntOrZero(attr.value());
}

QString GetXMLPropertyValue(const pugi::xml_node &aNode, bool aWithoutExp)
{
    const pugi::xml_attribute attr = propertyValueAttribute(aNode, aWithoutExp);
    return attr ? TextOfBytes(attr.value()) : QString();
}

const char *XMLPropertyValueBytes(const pugi::xml_node &aNode, bool aWithoutExp)
{
    return propertyValueAttribute(aNode, aWithoutExp).value();
}

int XMLPropertyNumber(const pugi::xml_node &aNode, bool aWithoutExp)
{
    return BytesToIntOrZero(XMLPropertyValueBytes(aNode, aWithoutExp));
}

QChar XMLPropertyFirstChar(const pugi::xml_node &aNode, bool aWithoutExp)
{
    return FirstCharOrBlank(XMLPropertyValueBytes(aNode, aWithoutExp));
}

QChar FirstCharOrBlank(const char *aText)
{
    const unsigned char first = static_cast<unsigned char>(*aText);
    if (first == 0)
        return QChar(u' ');
    if (first < 0x80)
        return QChar(char16_t(first));
    return QString::fromUtf8(aText).front();
}

QString FirstAttributeText(const pugi::xml_node &aNode)
{
    const pugi::xml_attribute first = aNode.first_attribute();
    return first ? QString::fromUtf8(first.value()) : QString();
}

int AncestorCount(const pugi::xml_node &aNode)
{
    int count = 0;
    for (pugi::xml_node up = aNode.parent(); up; up = up.parent())
        ++count;
    return count;
}

QString NodeName(const pugi::xml_node &aNode)
{
    const char *name = aNode.name();
    return sharedText(loadingWorkspace().nameTexts, name, std::strlen(name));
}

namespace {

// SameXmlContent of two nodes that both exist: a child met in both lists is never empty.
bool sameXmlNodes(const pugi::xml_node &aOne, const pugi::xml_node &aOther)
{
    if (!SameXmlNodeAlone(aOne, aOther))
        return false;
    pugi::xml_node x = aOne.first_child();
    pugi::xml_node y = aOther.first_child();
    for (; x && y; x = x.next_sibling(), y = y.next_sibling())
        if (!sameXmlNodes(x, y))
            return false;
    return !x && !y;
}

} // namespace

bool SameXmlContent(const pugi::xml_node &aOne, const pugi::xml_node &aOther)
{
    return aOne && aOther && sameXmlNodes(aOne, aOther);
}

int ElementChildCount(const pugi::xml_node &aNode)
{
    int count = 0;
    for (pugi::xml_node child = aNode.first_child(); child; child = child.next_sibling())
        count += child.type() == pugi::node_element;
    return count;
}

bool IsElement(const pugi::xml_node &aNode)
{
    return aNode.type() == pugi::node_element;
}

pugi::xml_node FirstElementChild(const pugi::xml_node &aNode)
{
    for (pugi::xml_node child = aNode.first_child(); child; child = child.next_sibling()) {
        if (IsElement(child))
            return child;
    }
    return {};
}

} // namespace model
