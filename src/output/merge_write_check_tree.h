// The compared trees of the check of a merged write: the elements of the three inputs and the
// output, each element held once for its content.
#pragma once

#include "output/merge_write_check.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace output::write_check {

// The name an element's text is judged under, beside its attributes.
inline constexpr const char *kText = "#text";

// Values are views into the compared documents, which outlive the trees: a copy of every value
// of four documents was most of the check's memory. Tags and attribute names are the forest's
// own copies, one of each name, so that the same name is the same pointer (the text is kText,
// whatever the documents hold). A node's attributes
// and children are ranges of arrays that the tree holds for all its nodes: an array of each
// per element cost more than the element's own record.

struct CheckAttribute
{
    const char *NameText = nullptr; // ends at a NUL, as the parser keeps names
    const char *ValueText = nullptr;
    std::uint32_t ValueLength = 0;
    std::uint16_t NameLength = 0; // names are short: a longer one is measured when asked for
    bool Counter = false;

    std::string_view name() const
    {
        return NameLength != kLongName ? std::string_view(NameText, NameLength)
                                       : std::string_view(NameText);
    }
    static constexpr std::uint16_t kLongName = 0xffff;
    static std::uint16_t lengthOf(const char *aName)
    {
        const std::size_t length = std::strlen(aName);
        return length < kLongName ? static_cast<std::uint16_t>(length) : kLongName;
    }
    std::string_view value() const { return { ValueText, ValueLength }; }
};

struct CheckNode;
using Siblings = std::span<const CheckNode *const>;

// Held for every element of four documents: pointers and counts rather than views and spans.
struct CheckNode
{
    const char *TagText = nullptr; // ends at a NUL
    const CheckAttribute *AttributeData = nullptr; // in document order, the text last
    const CheckNode *const *KidData = nullptr;
    std::uint64_t Hash = 0;
    // A logic unit's id as the file has it, for the path (the comparison leaves it out).
    const char *UnitIdText = "";
    std::uint32_t TagLength = 0;
    std::uint32_t AttributeCount = 0;
    std::uint32_t KidCount = 0;
    // A counter among the attributes of this element or of one inside it: the hash leaves
    // counters out, so equal hashes say nothing of them.
    bool Counters = false;

    std::string_view tag() const { return { TagText, TagLength }; }
    std::span<const CheckAttribute> attributes() const { return { AttributeData, AttributeCount }; }
    Siblings kids() const { return { KidData, KidCount }; }
    std::string_view unitId() const { return UnitIdText; }

    std::optional<std::string_view> value(std::string_view aName) const
    {
        for (const CheckAttribute &a : attributes())
            if (a.name() == aName)
                return a.value();
        return std::nullopt;
    }
};

// Texts compared where four documents' elements are: the lengths first, the bytes only when
// they agree.
inline bool sameText(std::string_view aOne, std::string_view aOther)
{
    return aOne.size() == aOther.size()
        && (aOne.empty() || std::memcmp(aOne.data(), aOther.data(), aOne.size()) == 0);
}

class ForestBuilder;

// The elements of the compared documents, built once for all of them: an element equal to one
// already built is that element, held once (see ForestBuilder).
class CheckForest
{
public:
    CheckForest();
    ~CheckForest();
    CheckForest(const CheckForest &) = delete;
    CheckForest &operator=(const CheckForest &) = delete;

    // The root of the document's tree; null when it has no root element. With aCopyTexts the
    // document's text may be let go once this returns. aNote: what the writer added to the
    // document on purpose, left out of its tree (it must outlive the forest).
    const CheckNode *add(const pugi::xml_document &aDocument, bool aCopyTexts,
                         const MergeWriteNote *aNote = nullptr);

private:
    std::unique_ptr<ForestBuilder> m_builder;
};

// Whether two elements hold the same content as the judgement sees it: the tag, the attributes
// but counters in any order, and children alike in turn.
bool sameJudgedContent(const CheckNode &aOne, const CheckNode &aOther);

// Numbers for contents alike as the judgement sees them: the content's hash and, should two
// different contents share it, which of them it is.
struct ContentId
{
    std::uint64_t Hash = 0;
    std::uint32_t Which = 0; // among the contents that share the hash, in the order met
};

class ContentIds
{
public:
    ContentId of(const CheckNode &aNode);

private:
    std::unordered_map<std::uint64_t, std::vector<const CheckNode *>> m_byHash;
};

} // namespace output::write_check
