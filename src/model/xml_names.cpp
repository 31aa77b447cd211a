/*
 * Turns an element name into its number by probing the compile-time slot table, and a number back
 * into text by direct indexing.
 */
#include "model/xml_names.h"

#include <cstring>

namespace model {

namespace {

const QString kNameTexts[] = { QString(),
#define MODEL_XML_NAME_QSTRING(id, text) QStringLiteral(text),
                               MODEL_XML_NAMES(MODEL_XML_NAME_QSTRING)
#undef MODEL_XML_NAME_QSTRING
};

} // namespace

QString NameAsText(XmlName aName)
{
    return kNameTexts[std::size_t(aName)];
}

XmlName NameOf(const char *aName)
{
    using namespace xml_names_detail;
    const std::size_t length = std::strlen(aName);
    if (length == 0)
        return XmlName::Other;
    for (std::size_t slot = hashName(aName, length) & (kSlots - 1);;
         slot = (slot + 1) & (kSlots - 1)) {
        const std::uint16_t id = kSlotsTable[slot];
        // Id 0 marks a free slot, which proves the name is not listed; the table's spare slots
        // guarantee the loop ends.
        if (id == 0)
            return XmlName::Other;
        if (kTexts[id].size() == length && std::memcmp(kTexts[id].data(), aName, length) == 0)
            return XmlName(id);
    }
}

} // namespace model
