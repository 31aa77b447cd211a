#include "model/xml_names.h"

namespace model {

XmlName NameOf(const char *aName)
{
    using namespace xml_names_detail;
    // The hash and the length in one pass; the slot's name is then compared once.
    std::uint32_t hash = 2166136261u;
    std::size_t length = 0;
    for (const char *p = aName; *p != '\0'; ++p, ++length)
        hash = (hash ^ std::uint8_t(*p)) * 16777619u;
    for (std::size_t slot = hash & (kSlots - 1);; slot = (slot + 1) & (kSlots - 1)) {
        const std::uint16_t id = kSlotsTable[slot];
        if (id == 0)
            return XmlName::Other;
        if (kTexts[id].size() == length && kTexts[id].compare(0, length, aName, length) == 0)
            return XmlName(id);
    }
}

} // namespace model
