#include "output/merge_write_check.h"

#include "output/source_format.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace output {

namespace {

// ---- the writer's deliberate changes ---------------------------------------------------------
// Everything the writer changes on purpose, once. Nothing else may differ from a three-way
// merge of the inputs. A row names an element (any element for "*") and one of its attributes,
// or the whole element when the attribute is null.

enum class Treatment {
    NotJudged, // left out of the comparison
    AtLeastLargest, // a counter: right when at least the largest value of the branches
};

struct DeliberateChange
{
    const char *Element;
    const char *Attribute;
    Treatment How;
    const char *Reason;
};

constexpr DeliberateChange kDeliberateChanges[] = {
    { "LastModified", nullptr, Treatment::NotJudged,
      "every written task header is stamped with the moment of the merge" },
    { "ItemIsn", nullptr, Treatment::NotJudged,
      "the platform's item counter of a task, set again by the writer" },
    { "SourceFileTimeStamp", nullptr, Treatment::NotJudged,
      "the moment of the export, not part of the source's content" },
    { "Version", "val", Treatment::NotJudged,
      "the file's version header (directly under the root's Header): the newest input's is kept" },
    { "DataObject", "offset", Treatment::NotJudged,
      "byte positions into the data-sources file, which only a regeneration can give" },
    { "DataObject", "length", Treatment::NotJudged,
      "byte lengths in the data-sources file, which only a regeneration can give" },
    { "_DitIndexForToolkit", "val", Treatment::NotJudged,
      "a Select's toolkit index is the position of the first control showing its variable: the "
      "writer numbers it again from the merged form, as the platform does on export" },
    { "LogicUnit", "id", Treatment::NotJudged,
      "logic units after the task's first two are numbered in output order; units are matched "
      "by the event they handle instead" },
    { "*", "LastIsn", Treatment::AtLeastLargest,
      "the last number given out must stay above every number either branch used" },
    { "*", "LastIsnFolder", Treatment::AtLeastLargest, "a folder counter, as LastIsn" },
    { "*", "relationshipLastIsn", Treatment::AtLeastLargest, "a relationship counter, as LastIsn" },
    { "*", "_last_isn", Treatment::AtLeastLargest, "a counter, as LastIsn" },
    { "*", "_last_test_id", Treatment::AtLeastLargest, "a counter, as LastIsn" },
    { "LastIsn", "val", Treatment::AtLeastLargest, "a counter, as the LastIsn attribute" },
    { "LastIsnFolder", "val", Treatment::AtLeastLargest, "a folder counter, as LastIsn" },
    { "IndexesLastIsn", "val", Treatment::AtLeastLargest, "an index counter, as LastIsn" },
};

// The rows that can apply to a name, by the name's first character: an attribute's rows by
// the attribute (one list a name, so that each name is compared once), an element's by the
// element (rows for any element stand under each of their attribute's letters).
struct DeliberateIndex
{
    struct Named
    {
        const char *Name;
        std::vector<const DeliberateChange *> Rows;
    };
    std::vector<Named> Attributes[256];
    std::vector<const DeliberateChange *> Elements[256];

    DeliberateIndex()
    {
        for (const DeliberateChange &row : kDeliberateChanges) {
            if (!row.Attribute) {
                Elements[static_cast<unsigned char>(row.Element[0])].push_back(&row);
                continue;
            }
            std::vector<Named> &names = Attributes[static_cast<unsigned char>(row.Attribute[0])];
            const auto named = std::find_if(names.begin(), names.end(), [&](const Named &n) {
                return std::strcmp(n.Name, row.Attribute) == 0;
            });
            (named == names.end() ? names.emplace_back(Named { row.Attribute, {} }) : *named)
                .Rows.push_back(&row);
        }
    }
};

bool isElement(const DeliberateChange &aRow, const char *aElement, bool aRootHeader)
{
    const bool element = (aRow.Element[0] == '*' && aRow.Element[1] == '\0')
        || (aRow.Element[0] == aElement[0] && std::strcmp(aRow.Element, aElement) == 0);
    // Only the file's own version header is the writer's; any other Version is content.
    return element && (aRootHeader || std::strcmp(aRow.Element, "Version") != 0);
}

const DeliberateChange *deliberateFor(const char *aElement, const char *aAttribute,
                                      bool aRootHeader)
{
    // Asked for every attribute and element of four documents: only the rows of the name's
    // first letter are tried, and an element's name is compared only past its first letter.
    static const DeliberateIndex index;
    if (!aAttribute) {
        for (const DeliberateChange *row : index.Elements[static_cast<unsigned char>(aElement[0])])
            if (isElement(*row, aElement, aRootHeader))
                return row;
        return nullptr;
    }
    for (const DeliberateIndex::Named &named :
         index.Attributes[static_cast<unsigned char>(aAttribute[0])]) {
        if (std::strcmp(named.Name, aAttribute) != 0)
            continue;
        for (const DeliberateChange *row : named.Rows)
            if (isElement(*row, aElement, aRootHeader))
                return row;
        return nullptr;
    }
    return nullptr;
}

// The attributes that match children, in the order they are tried.
constexpr const char *kKeyAttributes[]
    = { "ISN_2", "id", "ISN", "FlowIsn", "key", "name", "Index" };

constexpr const char *kText = "#text";

// ---- the compared trees ---------------------------------------------------------------------
// Names and values are views into the compared documents, which outlive the trees: a copy of
// every name and value of four documents was most of the check's memory. A node's attributes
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

class WordHash
{
public:
    void add(std::string_view aText)
    {
        const char *at = aText.data();
        std::size_t left = aText.size();
        while (left >= 8) {
            std::uint64_t word;
            std::memcpy(&word, at, 8);
            mix(word);
            at += 8;
            left -= 8;
        }
        // The last bytes are read into a register in at most two loads: copied byte by byte
        // into a word on the stack and read back whole, they stalled every element of four
        // documents. Two overlapping loads still cover every byte of a tail of four to seven,
        // and with its length (mixed in below) a tail is told from any other of that length.
        std::uint64_t tail = 0;
        if (left >= 4) {
            std::uint32_t first;
            std::uint32_t last;
            std::memcpy(&first, at, 4);
            std::memcpy(&last, at + left - 4, 4);
            tail = first | (std::uint64_t(last) << 32);
        } else if (left != 0) { // an empty view may have no bytes at all
            tail = std::uint64_t(static_cast<unsigned char>(at[0]))
                | std::uint64_t(static_cast<unsigned char>(at[left / 2])) << 8
                | std::uint64_t(static_cast<unsigned char>(at[left - 1])) << 16;
        }
        // The length ends the text, so that "ab","c" and "a","bc" differ.
        mix(tail ^ (std::uint64_t(aText.size()) << 56) ^ 0xff);
    }
    void add(std::uint64_t aValue) { mix(aValue); }
    std::uint64_t value() const { return m_value; }

private:
    void mix(std::uint64_t aWord)
    {
        m_value ^= aWord;
        m_value *= 0x9e3779b97f4a7c15ULL;
        m_value ^= m_value >> 29;
    }
    std::uint64_t m_value = 14695981039346656037ULL;
};

std::uint64_t hashOf(const CheckNode &aNode)
{
    WordHash hash;
    hash.add(aNode.tag());
    // The order of the attributes does not count: each is hashed alone and the hashes are
    // summed, which costs less than sorting them for every element of four documents.
    std::uint64_t attributes = 0;
    std::uint64_t count = 0;
    for (const CheckAttribute &a : aNode.attributes()) {
        if (a.Counter)
            continue;
        WordHash one;
        one.add(a.name());
        one.add(a.value());
        attributes += one.value();
        ++count;
    }
    hash.add(count);
    hash.add(attributes);
    hash.add(std::uint64_t(aNode.KidCount));
    for (const CheckNode *kid : aNode.kids())
        hash.add(kid->Hash);
    return hash.value();
}

std::string_view trimmed(std::string_view aText)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t from = 0;
    std::size_t to = aText.size();
    while (from < to && blank(aText[from]))
        ++from;
    while (to > from && blank(aText[to - 1]))
        --to;
    return aText.substr(from, to - from);
}

// Arrays of records kept in large blocks that never move, handed out as contiguous ranges.
template<typename T> class RangeStore
{
public:
    std::span<T> append(const T *aFirst, std::size_t aCount)
    {
        if (aCount == 0)
            return {};
        if (m_blocks.empty() || m_blocks.back().capacity() - m_blocks.back().size() < aCount)
            m_blocks.emplace_back().reserve(std::max(kBlockLength, aCount));
        std::vector<T> &block = m_blocks.back();
        const std::size_t at = block.size();
        block.insert(block.end(), aFirst, aFirst + aCount);
        return { block.data() + at, aCount };
    }

private:
    static constexpr std::size_t kBlockLength = 4096;
    // A block is never grown past its reserve, so its records stay where they are.
    std::vector<std::vector<T>> m_blocks;
};

// Copies of texts whose document is let go, in blocks that never move; each copy ends at a NUL.
class TextArena
{
public:
    const char *copy(std::string_view aText)
    {
        const std::size_t size = aText.size() + 1;
        char *at;
        if (size > kBlockLength / 4) {
            // A long text gets a block of its own, kept apart: the block being filled stays
            // the one that what is left is measured in.
            at = m_longTexts.emplace_back(std::make_unique<char[]>(size)).get();
        } else {
            if (m_blocks.empty() || kBlockLength - m_used < size) {
                m_blocks.push_back(std::make_unique<char[]>(kBlockLength));
                m_used = 0;
            }
            at = m_blocks.back().get() + m_used;
            m_used += size;
        }
        std::memcpy(at, aText.data(), aText.size());
        at[aText.size()] = '\0';
        return at;
    }
    // Tags and attribute names are few and repeated in every element: one copy of each.
    const char *name(std::string_view aName)
    {
        const auto found = m_names.find(aName);
        if (found != m_names.end())
            return found->data();
        const char *copied = copy(aName);
        m_names.insert(std::string_view(copied, aName.size()));
        return copied;
    }

private:
    static constexpr std::size_t kBlockLength = std::size_t(64) << 10;
    std::vector<std::unique_ptr<char[]>> m_blocks; // each kBlockLength long
    std::vector<std::unique_ptr<char[]>> m_longTexts;
    std::size_t m_used = 0; // of the last block
    std::unordered_set<std::string_view> m_names;
};

// The elements of the compared documents, built once for all of them. The three inputs and
// the output are the same file but for the merge's changes, and a file repeats small elements
// everywhere: an element equal to one already built (tag, attributes in order with their
// values, the same children) is that element, held once. The checker reads elements only by
// their content, so an element standing in several trees, or twice in one, is judged as each
// of its copies would be. A document's element records need not outlive its tree's build
// (when it was parsed in place, neither does its text: the forest copies the texts of the
// elements it keeps).
class CheckForest
{
public:
    // The root of the document's tree; null when it has no root element. With aCopyTexts the
    // document's text may be let go once this returns.
    const CheckNode *add(const pugi::xml_document &aDocument, bool aCopyTexts)
    {
        m_copyTexts = aCopyTexts;
        const pugi::xml_node root = aDocument.document_element();
        return root ? build(root, 0, false) : nullptr;
    }

private:
    const CheckNode *build(const pugi::xml_node &aNode, int aDepth, bool aInRootHeader)
    {
        CheckNode node;
        node.TagText = aNode.name();
        node.TagLength = static_cast<std::uint32_t>(std::strlen(node.TagText));
        if (sameText(node.tag(), "LogicUnit"))
            node.UnitIdText = aNode.attribute("id").value();
        // This node's attributes and children are gathered at the end of the scratch arrays;
        // a child's build leaves them as it found them.
        const std::size_t attributesFrom = m_attributeScratch.size();
        const std::size_t kidsFrom = m_kidScratch.size();
        for (const pugi::xml_attribute &a : aNode.attributes()) {
            const DeliberateChange *row = deliberateFor(aNode.name(), a.name(), aInRootHeader);
            if (row && row->How == Treatment::NotJudged)
                continue;
            m_attributeScratch.push_back({ a.name(), a.value(),
                                           static_cast<std::uint32_t>(std::strlen(a.value())),
                                           CheckAttribute::lengthOf(a.name()),
                                           row && row->How == Treatment::AtLeastLargest });
        }
        const bool rootHeader = aDepth == 1 && sameText(node.tag(), "Header");
        // The text of the element: a view of its one text child, or the joined pieces.
        std::string_view text;
        std::string joined;
        int pieces = 0;
        for (const pugi::xml_node &child : aNode.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                if (pieces++ == 1)
                    joined = text;
                if (pieces == 1)
                    text = child.value();
                else
                    joined += child.value();
                continue;
            }
            if (child.type() != pugi::node_element)
                continue;
            const DeliberateChange *row = deliberateFor(child.name(), nullptr, false);
            if (row && row->How == Treatment::NotJudged)
                continue;
            const CheckNode *kid = build(child, aDepth + 1, rootHeader);
            m_kidScratch.push_back(kid);
        }
        if (pieces > 1)
            text = joined;
        text = trimmed(text);
        if (!text.empty())
            m_attributeScratch.push_back({ kText, text.data(),
                                           static_cast<std::uint32_t>(text.size()),
                                           CheckAttribute::lengthOf(kText), false });
        // The children are final here (each one is the element held for its content), so the
        // scratch arrays do not move until this node is stored.
        node.AttributeData = m_attributeScratch.data() + attributesFrom;
        node.AttributeCount
            = static_cast<std::uint32_t>(m_attributeScratch.size() - attributesFrom);
        node.KidData = m_kidScratch.data() + kidsFrom;
        node.KidCount = static_cast<std::uint32_t>(m_kidScratch.size() - kidsFrom);
        node.Hash = hashOf(node);
        node.Counters = std::any_of(node.attributes().begin(), node.attributes().end(),
                                    [](const CheckAttribute &a) { return a.Counter; })
            || std::any_of(node.kids().begin(), node.kids().end(),
                           [](const CheckNode *aKid) { return aKid->Counters; });
        const CheckNode *held = find(node);
        if (!held)
            held = store(node, joined);
        m_attributeScratch.resize(attributesFrom);
        m_kidScratch.resize(kidsFrom);
        return held;
    }

    static bool sameContent(const CheckNode &aOne, const CheckNode &aOther)
    {
        if (aOne.Hash != aOther.Hash || !sameText(aOne.tag(), aOther.tag())
            || !sameText(aOne.unitId(), aOther.unitId())
            || aOne.AttributeCount != aOther.AttributeCount || aOne.KidCount != aOther.KidCount
            || aOne.Counters != aOther.Counters)
            return false;
        for (std::uint32_t i = 0; i < aOne.AttributeCount; ++i) {
            const CheckAttribute &x = aOne.AttributeData[i];
            const CheckAttribute &y = aOther.AttributeData[i];
            if (x.Counter != y.Counter || !sameText(x.name(), y.name())
                || !sameText(x.value(), y.value()))
                return false;
        }
        // Children are held once for their content: the same children are the same records.
        return std::equal(aOne.KidData, aOne.KidData + aOne.KidCount, aOther.KidData);
    }

    // The held element with the node's content, by open addressing on the content's hash.
    const CheckNode *find(const CheckNode &aNode) const
    {
        if (m_slots.empty())
            return nullptr;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = slotOf(aNode.Hash, mask);; at = (at + 1) & mask) {
            const CheckNode *held = m_slots[at];
            if (!held)
                return nullptr;
            if (sameContent(*held, aNode))
                return held;
        }
    }

    const CheckNode *store(const CheckNode &aNode, const std::string &aJoined)
    {
        CheckNode &node = m_nodes.emplace_back(aNode);
        if (m_copyTexts) {
            node.TagText = m_texts.name(aNode.tag());
            if (!aNode.unitId().empty())
                node.UnitIdText = m_texts.copy(aNode.unitId());
        }
        const std::span<CheckAttribute> attributes
            = m_attributes.append(aNode.AttributeData, aNode.AttributeCount);
        for (CheckAttribute &a : attributes) {
            // A text joined from pieces is held here whatever the document's fate.
            const bool joinedText = a.NameText == kText && !aJoined.empty();
            if (joinedText)
                a.ValueText = m_joinedTexts.emplace_back(a.value()).data();
            if (!m_copyTexts)
                continue;
            a.NameText = m_texts.name(a.name());
            if (!joinedText)
                a.ValueText = m_texts.copy(a.value());
        }
        node.AttributeData = attributes.data();
        node.KidData = m_kids.append(aNode.KidData, aNode.KidCount).data();
        if ((m_count + 1) * 2 > m_slots.size())
            grow();
        place(&node);
        ++m_count;
        return &node;
    }

    static std::size_t slotOf(std::uint64_t aHash, std::size_t aMask)
    {
        return static_cast<std::size_t>(aHash ^ (aHash >> 32)) & aMask;
    }
    void place(const CheckNode *aNode)
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t at = slotOf(aNode->Hash, mask);
        while (m_slots[at])
            at = (at + 1) & mask;
        m_slots[at] = aNode;
    }
    void grow()
    {
        std::vector<const CheckNode *> old(std::max<std::size_t>(1024, m_slots.size() * 2),
                                           nullptr);
        old.swap(m_slots);
        for (const CheckNode *node : old)
            if (node)
                place(node);
    }

    std::deque<CheckNode> m_nodes;
    std::deque<std::string> m_joinedTexts;
    RangeStore<CheckAttribute> m_attributes;
    RangeStore<const CheckNode *> m_kids;
    TextArena m_texts;
    std::vector<const CheckNode *> m_slots; // the held elements by hash; a power of two long
    std::size_t m_count = 0;
    std::vector<CheckAttribute> m_attributeScratch;
    std::vector<const CheckNode *> m_kidScratch;
    bool m_copyTexts = false;
};

// Whether two elements hold the same content as the judgement sees it: the tag, the attributes
// but counters in any order, and children alike in turn. The hash only rules out: it is a fast
// mix that an input can aim at, so equal hashes are confirmed byte for byte.
bool sameJudgedContent(const CheckNode &aOne, const CheckNode &aOther)
{
    if (&aOne == &aOther)
        return true;
    if (aOne.Hash != aOther.Hash || !sameText(aOne.tag(), aOther.tag())
        || aOne.KidCount != aOther.KidCount)
        return false;
    const auto judged = [](const CheckNode &aNode) {
        std::vector<const CheckAttribute *> list;
        list.reserve(aNode.AttributeCount);
        for (const CheckAttribute &a : aNode.attributes())
            if (!a.Counter)
                list.push_back(&a);
        std::sort(list.begin(), list.end(), [](const CheckAttribute *x, const CheckAttribute *y) {
            return x->name() != y->name() ? x->name() < y->name() : x->value() < y->value();
        });
        return list;
    };
    const std::vector<const CheckAttribute *> one = judged(aOne);
    const std::vector<const CheckAttribute *> other = judged(aOther);
    if (one.size() != other.size())
        return false;
    for (std::size_t i = 0; i < one.size(); ++i)
        if (!sameText(one[i]->name(), other[i]->name())
            || !sameText(one[i]->value(), other[i]->value()))
            return false;
    for (std::uint32_t i = 0; i < aOne.KidCount; ++i)
        if (!sameJudgedContent(*aOne.KidData[i], *aOther.KidData[i]))
            return false;
    return true;
}

// Numbers for contents alike as the judgement sees them: the content's hash and, should two
// different contents share it, which of them it is.
class ContentIds
{
public:
    std::string of(const CheckNode &aNode)
    {
        std::vector<const CheckNode *> &alike = m_byHash[aNode.Hash];
        std::size_t which = 0;
        while (which < alike.size() && !sameJudgedContent(*alike[which], aNode))
            ++which;
        if (which == alike.size())
            alike.push_back(&aNode);
        std::string id = std::to_string(aNode.Hash);
        if (which != 0)
            id += '#' + std::to_string(which);
        return id;
    }

private:
    std::unordered_map<std::uint64_t, std::vector<const CheckNode *>> m_byHash;
};

// ---- matching children ----------------------------------------------------------------------

// How the children of one tag are matched among siblings.
struct KeyRule
{
    enum Kind { Attribute, FirstChildAttribute, Single, Content, HandledEvent } How = Content;
    std::string Name;
};

Siblings kidsOf(const CheckNode *aNode)
{
    return aNode ? aNode->kids() : Siblings();
}

bool hasKeyAttribute(const CheckNode &aNode)
{
    for (const char *name : kKeyAttributes)
        if (aNode.value(name))
            return true;
    return false;
}

// What a logic unit handles: its level, type and event. The writer numbers units in output
// order, so their ids cannot match them.
std::string handledEventOf(const CheckNode &aUnit, ContentIds &aIds)
{
    std::string event;
    for (const CheckNode *kid : aUnit.kids())
        if (kid->tag() == "Level" || kid->tag() == "Type" || kid->tag() == "Event")
            event += aIds.of(*kid) + '/';
    return event;
}

// The rules of one list of children, by tag. A list has a handful of tags: a short array
// searched in turn costs less than a hash table made for every element checked.
class KeyRules
{
public:
    const KeyRule *find(std::string_view aTag) const
    {
        for (const auto &[tag, rule] : m_rules)
            if (tag == aTag)
                return &rule;
        return nullptr;
    }
    // Keeps a rule the list already has.
    void add(std::string_view aTag, const KeyRule &aRule)
    {
        if (!find(aTag))
            m_rules.emplace_back(aTag, aRule);
    }
    const std::vector<std::pair<std::string_view, KeyRule>> &all() const { return m_rules; }

private:
    std::vector<std::pair<std::string_view, KeyRule>> m_rules;
};

// Whether every version holds at most one task here, and those it holds are one task (one
// ISN_2): then a task is matched by its tag, as any lone element is.
template<typename IsnOf>
bool loneTasksAlike(std::initializer_list<const Siblings *> aLists, const IsnOf &aIsnOf)
{
    std::optional<std::string_view> shared;
    for (const Siblings *list : aLists) {
        int tasks = 0;
        for (const CheckNode *kid : *list) {
            if (kid->tag() != "Task")
                continue;
            if (++tasks > 1)
                return false;
            const std::optional<std::string_view> isn = aIsnOf(*kid);
            if (shared && isn != shared)
                return false;
            shared = isn;
        }
    }
    return true;
}

// The rule for each tag among the children of the three inputs (the written document has no
// say in how it is matched).
KeyRules keyRules(std::initializer_list<const Siblings *> aLists, std::string_view aParentTag)
{
    KeyRules rules;
    std::vector<std::string_view> tags;
    for (const Siblings *list : aLists)
        for (const CheckNode *kid : *list)
            if (std::find(tags.begin(), tags.end(), kid->tag()) == tags.end())
                tags.push_back(kid->tag());

    std::vector<std::string_view> values;
    for (const std::string_view tag : tags) {
        KeyRule rule;
        if (tag == "LogicUnit" && aParentTag == "TaskLogic") {
            rule.How = KeyRule::HandledEvent;
            rules.add(tag, rule);
            continue;
        }
        // Tried for every tag with up to seven names: one sorted list, no set per try.
        const auto uniqueIn = [&](auto aValueOf) {
            for (const Siblings *list : aLists) {
                values.clear();
                for (const CheckNode *kid : *list) {
                    if (kid->tag() != tag)
                        continue;
                    const std::optional<std::string_view> value = aValueOf(*kid);
                    if (!value)
                        return false;
                    values.push_back(*value);
                }
                std::sort(values.begin(), values.end());
                if (std::adjacent_find(values.begin(), values.end()) != values.end())
                    return false;
            }
            return true;
        };
        bool chosen = false;
        // A task is its header's ISN_2 even where each version holds one task under the parent:
        // two branches that each add a subtask to a parent that had none add two tasks, not two
        // versions of one.
        const auto isnOf = [](const CheckNode &aKid) -> std::optional<std::string_view> {
            const CheckNode *header = aKid.KidCount == 0 ? nullptr : aKid.kids().front();
            if (!header || header->tag() != "Header")
                return std::nullopt;
            return header->value("ISN_2");
        };
        if (tag == "Task" && uniqueIn(isnOf) && !loneTasksAlike(aLists, isnOf)) {
            rule = { KeyRule::FirstChildAttribute, "ISN_2" };
            chosen = true;
        }
        for (const char *name : kKeyAttributes) {
            if (chosen)
                break;
            if (uniqueIn([&](const CheckNode &aKid) { return aKid.value(name); })) {
                rule = { KeyRule::Attribute, name };
                chosen = true;
                break;
            }
        }
        const auto countIn = [&](const Siblings *aList) {
            return std::count_if(aList->begin(), aList->end(),
                                 [&](const CheckNode *aKid) { return aKid->tag() == tag; });
        };
        if (!chosen && std::all_of(aLists.begin(), aLists.end(), [&](const Siblings *aList) {
                return countIn(aList) <= 1;
            })) {
            rule.How = KeyRule::Single;
            chosen = true;
        }
        const bool noneKeyed
            = std::none_of(aLists.begin(), aLists.end(), [&](const Siblings *aList) {
                  return std::any_of(aList->begin(), aList->end(), [&](const CheckNode *aKid) {
                      return aKid->tag() == tag && hasKeyAttribute(*aKid);
                  });
              });
        if (!chosen && noneKeyed) {
            for (const char *name : kKeyAttributes) {
                if (uniqueIn([&](const CheckNode &aKid) {
                        return aKid.KidCount == 0 ? std::nullopt : aKid.kids().front()->value(name);
                    })) {
                    rule = { KeyRule::FirstChildAttribute, name };
                    chosen = true;
                    break;
                }
            }
        }
        rules.add(tag, rule);
    }
    return rules;
}

struct Token
{
    bool Keyed = false;
    std::string Key; // identity among the siblings
    std::string Label; // the path step
};

std::string hexOf(std::uint64_t aValue)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (int shift = 60; shift >= 32; shift -= 4)
        text += digits[(aValue >> shift) & 0xf];
    return text;
}

// How logic units that handle one event more than once are told apart: by their rank among
// the units of that event where every version has as many of them, else (-1) by content.
using EventRanks = std::unordered_map<std::string, bool>;

Token tokenOf(const CheckNode &aKid, const KeyRules &aRules, const EventRanks &aSharedEvents,
              std::unordered_map<std::string, int> &aSeenEvents, ContentIds &aIds)
{
    const KeyRule *found = aRules.find(aKid.tag());
    const KeyRule rule = found ? *found : KeyRule();
    const std::string tag(aKid.tag());
    const auto content = [&] {
        return Token { false, tag + '\x1f' + aIds.of(aKid), tag + '{' + hexOf(aKid.Hash) + '}' };
    };
    switch (rule.How) {
    case KeyRule::Attribute:
        if (const std::optional<std::string_view> value = aKid.value(rule.Name))
            return { true, tag + '\x1f' + rule.Name + '\x1f' + std::string(*value),
                     tag + '[' + rule.Name + '=' + std::string(*value) + ']' };
        return content();
    case KeyRule::FirstChildAttribute:
        if (aKid.KidCount != 0)
            if (const std::optional<std::string_view> value = aKid.kids().front()->value(rule.Name))
                return { true, tag + "\x1f*" + rule.Name + '\x1f' + std::string(*value),
                         tag + "[*@" + rule.Name + '=' + std::string(*value) + ']' };
        return content();
    case KeyRule::Single:
        return { true, tag, tag };
    case KeyRule::HandledEvent: {
        const std::string event = handledEventOf(aKid, aIds);
        const auto shared = aSharedEvents.find(event);
        if (shared == aSharedEvents.end())
            return { true, tag + "\x1f@" + event,
                     tag + "[handler of unit " + std::string(aKid.unitId()) + ']' };
        if (!shared->second)
            return content();
        const std::string rank = std::to_string(aSeenEvents[event]++);
        return { true, tag + "\x1f@" + event + '#' + rank,
                 tag + "[handler of unit " + std::string(aKid.unitId()) + ", rank " + rank + ']' };
    }
    case KeyRule::Content:
        break;
    }
    return content();
}

// ---- the judgement --------------------------------------------------------------------------

// The three-way rule on one value (absent is a value): the merged value, who changed it, or a
// conflict.
struct Expected
{
    bool Conflict = false;
    MergeWriteBranch Changer = MergeWriteBranch::None;
    int From = 0; // 0 ancestor (unchanged), 1 source, 2 target
};

template<typename T> Expected expectedOf(const T &aBase, const T &aSource, const T &aTarget)
{
    Expected e;
    if (aSource == aTarget) {
        e.From = 1;
        e.Changer = aSource == aBase ? MergeWriteBranch::None : MergeWriteBranch::Both;
    } else if (aSource == aBase) {
        e.From = 2;
        e.Changer = MergeWriteBranch::Target;
    } else if (aTarget == aBase) {
        e.From = 1;
        e.Changer = MergeWriteBranch::Source;
    } else {
        e.Conflict = true;
        e.Changer = MergeWriteBranch::Both;
    }
    return e;
}

std::optional<std::string_view> valueOf(const CheckNode *aNode, std::string_view aName)
{
    if (!aNode)
        return std::nullopt;
    return aNode->value(aName);
}

QString textOf(std::string_view aValue)
{
    return QString::fromUtf8(aValue.data(), qsizetype(aValue.size()));
}

std::optional<double> numberOf(const std::optional<std::string_view> &aValue)
{
    if (!aValue)
        return std::nullopt;
    bool ok = false;
    const double number = textOf(*aValue).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

QString shown(const std::optional<std::string_view> &aValue)
{
    if (!aValue)
        return QStringLiteral("(none)");
    QString text = textOf(*aValue);
    if (text.size() > 60)
        text = text.left(57) + QStringLiteral("...");
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The same element in every value, attributes and children in the same order.
bool sameElement(const CheckNode &aOne, const CheckNode &aOther)
{
    // An element is held once for its content.
    if (&aOne == &aOther)
        return true;
    if (!sameText(aOne.tag(), aOther.tag()) || aOne.AttributeCount != aOther.AttributeCount
        || aOne.KidCount != aOther.KidCount || aOne.Hash != aOther.Hash)
        return false;
    for (std::uint32_t i = 0; i < aOne.AttributeCount; ++i)
        if (!sameText(aOne.AttributeData[i].name(), aOther.AttributeData[i].name())
            || !sameText(aOne.AttributeData[i].value(), aOther.AttributeData[i].value()))
            return false;
    for (std::uint32_t i = 0; i < aOne.KidCount; ++i)
        if (!sameElement(*aOne.KidData[i], *aOther.KidData[i]))
            return false;
    return true;
}

// ---- a person's choices ----------------------------------------------------------------------

// The side a person took of one element, as the walk applies it.
struct ChoiceRule
{
    int Version = 0; // 0 ancestor, 1 source, 2 target
    std::vector<std::string> Except; // the children merged apart (Own scope); empty: all
};

// The choices by the element paths they name in each input, and every path that leads to one:
// the walk follows its paths only where a choice lies at or under them.
struct ChoiceIndex
{
    std::vector<ChoiceRule> Rules;
    std::unordered_map<std::string, std::size_t> Exact[3];
    std::unordered_set<std::string> Leading[3];

    explicit ChoiceIndex(const QList<MergeWriteChoice> &aChoices)
    {
        Rules.reserve(std::size_t(aChoices.size()));
        for (const MergeWriteChoice &choice : aChoices) {
            ChoiceRule rule;
            rule.Version = choice.Taken == MergeWriteBranch::Source ? 1
                : choice.Taken == MergeWriteBranch::Target          ? 2
                                                                    : 0;
            for (const QString &tag : choice.OwnOnlyExcept)
                rule.Except.push_back(tag.toStdString());
            const std::size_t at = Rules.size();
            Rules.push_back(std::move(rule));
            for (int v = 0; v < 3; ++v) {
                const std::string path = choice.Paths[v].toStdString();
                if (path.empty())
                    continue;
                // A later choice of the same element replaces an earlier one.
                Exact[v][path] = at;
                for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
                     slash = path.find('/', slash + 1))
                    Leading[v].insert(path.substr(0, slash));
                Leading[v].insert(path);
            }
        }
    }
    bool empty() const { return Rules.empty(); }
};

// Where the walk stands as to the choices: the version a choice forces (-1: none) and, for a
// choice of an element's own content, the children it leaves to the merge; and the element's
// path in each input while a choice lies at or under it (empty otherwise).
struct Walk
{
    int Forced = -1;
    int Outer = -1; // what holds for the children a choice of own content leaves out
    const std::vector<std::string> *Except = nullptr;
    std::string Raw[3];

    // What holds for a child of this tag, before the child's own choice.
    int forcedFor(std::string_view aTag) const
    {
        if (Except && std::find(Except->begin(), Except->end(), aTag) != Except->end())
            return Outer;
        return Forced;
    }
};

MergeWriteBranch branchOfVersion(int aVersion)
{
    return aVersion == 1 ? MergeWriteBranch::Source
        : aVersion == 2  ? MergeWriteBranch::Target
                         : MergeWriteBranch::None;
}

// Beyond this many findings the rest only counts: the message names the first ones anyway.
constexpr int kMaxFindings = 200;
// Siblings up to this many are checked pair by pair for their order; longer lists neighbour by
// neighbour.
constexpr std::size_t kAllPairsOrderLimit = 2000;

class MergeWriteChecker
{
public:
    QList<MergeWriteFinding> findings;
    const ChoiceIndex *choices = nullptr;

    void element(const CheckNode *aBase, const CheckNode *aSource, const CheckNode *aTarget,
                 const CheckNode &aOutput, const std::string &aPath, const Walk &aWalk)
    {
        // Most of a merged file is an element no branch touched, written as it was: the three
        // inputs agree and the output is the ancestor's element, value for value.
        if (aBase && aSource && aTarget && !aBase->Counters && !aSource->Counters
            && !aTarget->Counters && sameJudgedContent(*aBase, *aSource)
            && sameJudgedContent(*aBase, *aTarget) && sameElement(*aBase, aOutput))
            return;
        attributes(aBase, aSource, aTarget, aOutput, aPath, aWalk.Forced);
        children(aBase, aSource, aTarget, aOutput, aPath, aWalk);
    }

private:
    ContentIds m_contentIds;

    void add(MergeWriteFindingKind aKind, MergeWriteBranch aBranch, const std::string &aPath,
             const QString &aDetail = QString())
    {
        if (findings.size() >= kMaxFindings)
            return;
        findings.append({ aKind, aBranch, QString::fromStdString(aPath), aDetail });
    }

    void attributes(const CheckNode *aBase, const CheckNode *aSource, const CheckNode *aTarget,
                    const CheckNode &aOutput, const std::string &aPath, int aForced)
    {
        std::vector<std::string_view> names;
        std::unordered_set<std::string_view> seen;
        for (const CheckNode *node : { &aOutput, aSource, aTarget, aBase })
            if (node)
                for (const CheckAttribute &a : node->attributes())
                    if (seen.insert(a.name()).second)
                        names.push_back(a.name());
        for (const std::string_view name : names) {
            // The path and the detail are made only for a finding: nearly every value agrees.
            const auto path = [&] {
                return aPath + (name == kText ? std::string("/text()") : '@' + std::string(name));
            };
            const auto b = valueOf(aBase, name);
            const auto s = valueOf(aSource, name);
            const auto t = valueOf(aTarget, name);
            const auto o = valueOf(&aOutput, name);
            // The views end where the document's names end: at a NUL.
            const DeliberateChange *row = deliberateFor(aOutput.TagText, name.data(), false);
            if (row && row->How == Treatment::AtLeastLargest) {
                counter(s, t, o, path);
                continue;
            }
            const auto detail = [&] {
                return QStringLiteral("ancestor %1, source %2, target %3, written %4")
                    .arg(shown(b), shown(s), shown(t), shown(o));
            };
            if (aForced >= 0) {
                // The side the user took, whatever the other branch did.
                const auto &chosen = aForced == 0 ? b : aForced == 1 ? s : t;
                if (o == chosen)
                    continue;
                if (o && o != b && o != s && o != t)
                    add(MergeWriteFindingKind::Invented, MergeWriteBranch::None, path(), detail());
                else
                    add(MergeWriteFindingKind::ChoiceLost, branchOfVersion(aForced), path(),
                        detail());
                continue;
            }
            const Expected e = expectedOf(b, s, t);
            if (e.Conflict) {
                add(MergeWriteFindingKind::Conflict, MergeWriteBranch::Both, path(), detail());
                continue;
            }
            const auto &expected = e.From == 2 ? t : s;
            if (o == expected)
                continue;
            if (o && o != b && o != s && o != t)
                add(MergeWriteFindingKind::Invented, MergeWriteBranch::None, path(), detail());
            else if (e.Changer != MergeWriteBranch::None)
                add(MergeWriteFindingKind::ChangeLost, e.Changer, path(), detail());
            else
                add(MergeWriteFindingKind::ContentLost, MergeWriteBranch::None, path(), detail());
        }
    }

    // A counter is right when at least the largest value of the branches.
    template<typename PathOf>
    void counter(const std::optional<std::string_view> &aSource,
                 const std::optional<std::string_view> &aTarget,
                 const std::optional<std::string_view> &aOutput, const PathOf &aPath)
    {
        const auto o = numberOf(aOutput);
        if (!o)
            return;
        const auto s = numberOf(aSource);
        const auto t = numberOf(aTarget);
        if (s && *s > *o)
            add(MergeWriteFindingKind::ChangeLost, MergeWriteBranch::Source, aPath(),
                QStringLiteral("counter below the source's %1: written %2")
                    .arg(shown(aSource), shown(aOutput)));
        else if (t && *t > *o)
            add(MergeWriteFindingKind::ChangeLost, MergeWriteBranch::Target, aPath(),
                QStringLiteral("counter below the target's %1: written %2")
                    .arg(shown(aTarget), shown(aOutput)));
    }

    struct Slot
    {
        const CheckNode *Node[4]
            = { nullptr, nullptr, nullptr, nullptr }; // base, source, target, output
        int Position[4] = { -1, -1, -1, -1 }; // among the keyed children of each version
        std::string Label;
        std::string Raw[3]; // the element path in each input, while a choice lies under it
        bool Wanted = false;
    };

    void children(const CheckNode *aBase, const CheckNode *aSource, const CheckNode *aTarget,
                  const CheckNode &aOutput, const std::string &aPath, const Walk &aWalk)
    {
        const Siblings kids[4]
            = { kidsOf(aBase), kidsOf(aSource), kidsOf(aTarget), aOutput.kids() };
        const Siblings *lists[4] = { &kids[0], &kids[1], &kids[2], &kids[3] };
        if (lists[0]->empty() && lists[1]->empty() && lists[2]->empty() && lists[3]->empty())
            return;
        KeyRules rules = keyRules({ lists[0], lists[1], lists[2] }, aOutput.tag());
        // Tags no input has: matched as the output alone would match them (for the path).
        const KeyRules outputRules = keyRules({ lists[3] }, aOutput.tag());
        for (const auto &[tag, rule] : outputRules.all())
            rules.add(tag, rule);

        // Logic units handling the same event twice in one input: matched by their rank among
        // that event's units when no version added or deleted one, else by content.
        EventRanks sharedEvents;
        if (aOutput.tag() == "TaskLogic") {
            std::unordered_map<std::string, int> counts[4];
            for (int v = 0; v < 4; ++v)
                for (const CheckNode *kid : *lists[v])
                    if (kid->tag() == "LogicUnit")
                        ++counts[v][handledEventOf(*kid, m_contentIds)];
            for (int v = 0; v < 3; ++v)
                for (const auto &[event, count] : counts[v])
                    if (count > 1) {
                        const auto countIn = [&](int w) {
                            const auto found = counts[w].find(event);
                            return found == counts[w].end() ? 0 : found->second;
                        };
                        sharedEvents[event] = countIn(0) == count && countIn(1) == count
                            && countIn(2) == count && countIn(3) == count;
                    }
        }

        // Elements without a key are matched by their content. Where both branches changed such
        // elements (a menu holding a new entry from each), the merged one has a content that no
        // input has, or one branch's content alone, which says nothing of the other's change.
        // Where every version holds as many elements of the tag, they are matched by their rank
        // among them instead, and what is inside them is judged three-way.
        std::unordered_set<std::string> rankedTags;
        {
            // Per version, the contents of the unkeyed elements of each tag, in order.
            std::unordered_map<std::string, std::vector<std::string>> contents[4];
            for (int v = 0; v < 4; ++v) {
                std::unordered_map<std::string, int> seen;
                for (const CheckNode *kid : *lists[v]) {
                    const Token token = tokenOf(*kid, rules, sharedEvents, seen, m_contentIds);
                    if (!token.Keyed)
                        contents[v][std::string(kid->tag())].push_back(token.Key);
                }
            }
            std::unordered_set<std::string> inputContents;
            for (int v = 0; v < 3; ++v)
                for (const auto &[tag, keys] : contents[v])
                    inputContents.insert(keys.begin(), keys.end());
            for (const auto &[tag, written] : contents[3]) {
                const auto of = [&](int v) {
                    const auto found = contents[v].find(tag);
                    return found == contents[v].end() ? std::vector<std::string>() : found->second;
                };
                const std::vector<std::string> base = of(0);
                const std::vector<std::string> source = of(1);
                const std::vector<std::string> target = of(2);
                if (base.size() != written.size() || source.size() != written.size()
                    || target.size() != written.size())
                    continue;
                const bool invented
                    = std::any_of(written.begin(), written.end(), [&](const std::string &aKey) {
                          return !inputContents.count(aKey);
                      });
                if (invented || (source != base && target != base && source != target))
                    rankedTags.insert(tag);
            }
        }

        std::vector<Slot> entries;
        std::unordered_map<std::string, std::size_t> entryOf;
        std::vector<std::vector<std::string>> contentLists(4);
        std::vector<std::vector<std::string>> contentLabels(4);
        std::vector<std::vector<std::size_t>> keyedOrder(4);
        // The output first, so that the entries stand in the written order.
        for (int v : { 3, 1, 2, 0 }) {
            int position = 0;
            std::unordered_map<std::string, int> seenEvents;
            // A child's rank among its siblings of its tag, for its element path.
            const bool followed = v < 3 && !aWalk.Raw[v].empty();
            std::vector<std::pair<std::string_view, int>> ranks;
            const auto rankOf = [&](std::string_view aTag) {
                for (auto &[tag, next] : ranks)
                    if (tag == aTag)
                        return next++;
                ranks.emplace_back(aTag, 1);
                return 0;
            };
            std::unordered_map<std::string, int> tagRanks;
            for (const CheckNode *kid : *lists[v]) {
                const int rank = followed ? rankOf(kid->tag()) : 0;
                Token token = tokenOf(*kid, rules, sharedEvents, seenEvents, m_contentIds);
                if (!token.Keyed && !rankedTags.empty()) {
                    const std::string tag(kid->tag());
                    if (rankedTags.count(tag)) {
                        const std::string at = std::to_string(++tagRanks[tag]);
                        token = { true, tag + "\x1f#" + at, tag + '[' + at + ']' };
                    }
                }
                if (!token.Keyed) {
                    contentLists[std::size_t(v)].push_back(token.Key);
                    contentLabels[std::size_t(v)].push_back(token.Label);
                    continue;
                }
                auto [it, inserted] = entryOf.emplace(token.Key, entries.size());
                if (inserted) {
                    entries.emplace_back();
                    entries.back().Label = token.Label;
                }
                Slot &slot = entries[it->second];
                if (slot.Node[v]) {
                    // Inputs hold each key once by the choice of the rule: only the output can
                    // repeat one.
                    add(MergeWriteFindingKind::Duplicated, MergeWriteBranch::None,
                        aPath + '/' + token.Label);
                    continue;
                }
                slot.Node[v] = kid;
                slot.Position[v] = position++;
                if (followed) {
                    std::string raw = aWalk.Raw[v] + '/' + std::string(kid->tag()) + '['
                        + std::to_string(rank) + ']';
                    if (choices->Leading[v].count(raw))
                        slot.Raw[v] = std::move(raw);
                }
                keyedOrder[std::size_t(v)].push_back(it->second);
            }
        }

        for (Slot &slot : entries)
            judgeSlot(slot, aPath, aWalk);
        const int listForced = aWalk.Except ? aWalk.Outer : aWalk.Forced;
        keyedOrderCheck(entries, keyedOrder, aPath, listForced);
        contentCheck(contentLists, contentLabels, aPath, listForced);
    }

    // The walk for a child: what its parent's choice says of it, then its own choice.
    Walk walkOf(const Slot &aSlot, const Walk &aParent) const
    {
        Walk w;
        const CheckNode *any = nullptr;
        for (const CheckNode *node : aSlot.Node)
            any = any ? any : node;
        w.Forced = any ? aParent.forcedFor(any->tag()) : aParent.Forced;
        w.Outer = w.Forced;
        if (!choices)
            return w;
        for (int v = 0; v < 3; ++v) {
            if (aSlot.Raw[v].empty())
                continue;
            w.Raw[v] = aSlot.Raw[v];
            const auto found = choices->Exact[v].find(aSlot.Raw[v]);
            if (found == choices->Exact[v].end())
                continue;
            const ChoiceRule &rule = choices->Rules[found->second];
            w.Forced = rule.Version;
            w.Except = rule.Except.empty() ? nullptr : &rule.Except;
        }
        return w;
    }

    void judgeSlot(Slot &aSlot, const std::string &aParentPath, const Walk &aParent)
    {
        const CheckNode *b = aSlot.Node[0];
        const CheckNode *s = aSlot.Node[1];
        const CheckNode *t = aSlot.Node[2];
        const CheckNode *o = aSlot.Node[3];
        const std::string path = aParentPath + '/' + aSlot.Label;
        const Walk walk = walkOf(aSlot, aParent);
        // A child that a choice of its parent's own content leaves to the merge (a unit's list
        // of lines) stands where the side taken has it; what is in it is judged on its own.
        const CheckNode *any = b ? b : s ? s : t ? t : o;
        const int present = aParent.Except && aParent.Forced >= 0 && any
                && aParent.forcedFor(any->tag()) != aParent.Forced
            ? aParent.Forced
            : walk.Forced;
        if (present >= 0) {
            // The user took a side of this element (or of one around it): that side's element,
            // or none where that side has none.
            const CheckNode *chosen = aSlot.Node[present];
            aSlot.Wanted = chosen != nullptr;
            if (chosen && o)
                element(b, s, t, *o, path, walk);
            else if (chosen)
                add(MergeWriteFindingKind::ChoiceLost, branchOfVersion(present), path,
                    QStringLiteral("element missing"));
            else if (o && (b || s || t))
                add(MergeWriteFindingKind::ChoiceLost, branchOfVersion(present), path,
                    QStringLiteral("element written that the side taken does not hold"));
            else if (o)
                add(MergeWriteFindingKind::Invented, MergeWriteBranch::None, path,
                    QStringLiteral("element found in no input"));
            return;
        }
        const Expected e = expectedOf(b != nullptr, s != nullptr, t != nullptr);
        // An element one branch deleted and the other changed: nobody may decide that alone. A
        // counter the other branch moved on is no change of content.
        if (b && (!s || !t) && (s || t)) {
            const CheckNode *kept = s ? s : t;
            if (!sameJudgedContent(*kept, *b)) {
                add(MergeWriteFindingKind::Conflict, MergeWriteBranch::Both, path,
                    QStringLiteral("deleted by the %1 branch, changed by the %2")
                        .arg(s ? QStringLiteral("target") : QStringLiteral("source"),
                             s ? QStringLiteral("source") : QStringLiteral("target")));
                return;
            }
        }
        aSlot.Wanted = e.From == 2 ? t != nullptr : s != nullptr;
        if (aSlot.Wanted && o) {
            element(b, s, t, *o, path, walk);
            return;
        }
        if (aSlot.Wanted) {
            MergeWriteBranch changer = e.Changer;
            if (changer == MergeWriteBranch::None) {
                // Present everywhere but in the output: whose change inside it is lost?
                const bool sourceChanged = !sameJudgedContent(*s, *b);
                const bool targetChanged = !sameJudgedContent(*t, *b);
                changer = sourceChanged && targetChanged ? MergeWriteBranch::Both
                    : sourceChanged                      ? MergeWriteBranch::Source
                    : targetChanged                      ? MergeWriteBranch::Target
                                                         : MergeWriteBranch::None;
            }
            add(changer == MergeWriteBranch::None ? MergeWriteFindingKind::ContentLost
                                                  : MergeWriteFindingKind::ChangeLost,
                changer, path,
                b ? QStringLiteral("element missing") : QStringLiteral("added element missing"));
            return;
        }
        if (o) {
            if (b || s || t)
                add(MergeWriteFindingKind::ChangeLost, e.Changer, path,
                    QStringLiteral("deleted element still written"));
            else
                add(MergeWriteFindingKind::Invented, MergeWriteBranch::None, path,
                    QStringLiteral("element found in no input"));
        }
    }

    // The written order of matched children: each pair of the ancestor's elements keeps the
    // order a branch gave it (the ancestor's when neither moved them), and an element one
    // branch added stands between the neighbours it has in that branch.
    void keyedOrderCheck(const std::vector<Slot> &aSlots,
                         const std::vector<std::vector<std::size_t>> &aOrder,
                         const std::string &aPath, int aForced)
    {
        const std::vector<std::size_t> &written = aOrder[3];
        std::vector<int> writtenAt(aSlots.size(), -1);
        for (std::size_t i = 0; i < written.size(); ++i)
            writtenAt[written[i]] = int(i);

        std::vector<std::size_t> common;
        for (std::size_t index : written)
            if (aSlots[index].Node[0])
                common.push_back(index);
        const auto relation = [&](const Slot &x, const Slot &y, int v) {
            if (x.Position[v] < 0 || y.Position[v] < 0)
                return 0;
            return x.Position[v] < y.Position[v] ? 1 : -1;
        };
        const auto judgePair = [&](std::size_t aFirst, std::size_t aSecond) {
            const Slot &x = aSlots[aFirst];
            const Slot &y = aSlots[aSecond];
            const int base = relation(x, y, 0);
            const int source = relation(x, y, 1);
            const int target = relation(x, y, 2);
            const bool sourceMoved = source != 0 && source != base;
            const bool targetMoved = target != 0 && target != base;
            const int taken = aForced >= 0 ? relation(x, y, aForced) : 0;
            const int expected = taken != 0 ? taken
                : sourceMoved               ? source
                : targetMoved               ? target
                                            : base;
            if (expected >= 0)
                return true;
            const MergeWriteBranch branch = sourceMoved && targetMoved ? MergeWriteBranch::Both
                : sourceMoved                                          ? MergeWriteBranch::Source
                : targetMoved                                          ? MergeWriteBranch::Target
                                                                       : MergeWriteBranch::None;
            add(MergeWriteFindingKind::Order, branch, aPath + '/' + y.Label,
                QStringLiteral("written before %1").arg(QString::fromStdString(x.Label)));
            return false;
        };
        if (common.size() <= kAllPairsOrderLimit) {
            for (std::size_t i = 0; i < common.size(); ++i)
                for (std::size_t j = i + 1; j < common.size(); ++j)
                    if (!judgePair(common[i], common[j]))
                        return;
        } else {
            for (std::size_t i = 0; i + 1 < common.size(); ++i)
                if (!judgePair(common[i], common[i + 1]))
                    return;
        }

        // Elements one branch added, against their neighbours in that branch.
        for (int v : { 1, 2 }) {
            const std::vector<std::size_t> &branch = aOrder[std::size_t(v)];
            const int other = v == 1 ? 2 : 1;
            for (std::size_t i = 0; i < branch.size(); ++i) {
                const Slot &added = aSlots[branch[i]];
                if (added.Node[0] || added.Node[other] || writtenAt[branch[i]] < 0)
                    continue;
                const int at = writtenAt[branch[i]];
                int before = -1;
                for (std::size_t k = i; k-- > 0;)
                    if (writtenAt[branch[k]] >= 0) {
                        before = int(k);
                        break;
                    }
                int after = -1;
                for (std::size_t k = i + 1; k < branch.size(); ++k)
                    if (writtenAt[branch[k]] >= 0) {
                        after = int(k);
                        break;
                    }
                const MergeWriteBranch who
                    = v == 1 ? MergeWriteBranch::Source : MergeWriteBranch::Target;
                if (before >= 0 && writtenAt[branch[std::size_t(before)]] > at) {
                    add(MergeWriteFindingKind::Order, who, aPath + '/' + added.Label,
                        QStringLiteral("written before %1, which the branch has before it")
                            .arg(
                                QString::fromStdString(aSlots[branch[std::size_t(before)]].Label)));
                    return;
                }
                if (after >= 0 && writtenAt[branch[std::size_t(after)]] < at) {
                    add(MergeWriteFindingKind::Order, who, aPath + '/' + added.Label,
                        QStringLiteral("written after %1, which the branch has after it")
                            .arg(QString::fromStdString(aSlots[branch[std::size_t(after)]].Label)));
                    return;
                }
            }
        }
    }

    // Children matched by their content only (no id): the list as a whole, three-way. Where
    // both branches changed such a list differently, only content found in no input is judged.
    void contentCheck(const std::vector<std::vector<std::string>> &aLists,
                      const std::vector<std::vector<std::string>> &aLabels,
                      const std::string &aPath, int aForced)
    {
        const auto &base = aLists[0];
        const auto &source = aLists[1];
        const auto &target = aLists[2];
        const auto &written = aLists[3];
        if (base.empty() && source.empty() && target.empty() && written.empty())
            return;
        std::unordered_set<std::string> known(base.begin(), base.end());
        known.insert(source.begin(), source.end());
        known.insert(target.begin(), target.end());
        for (std::size_t i = 0; i < written.size(); ++i)
            if (!known.count(written[i])) {
                add(MergeWriteFindingKind::Invented, MergeWriteBranch::None,
                    aPath + '/' + aLabels[3][i], QStringLiteral("element found in no input"));
                return;
            }
        Expected e = expectedOf(base, source, target);
        if (aForced >= 0) {
            e.Conflict = false;
            e.From = aForced;
            e.Changer = branchOfVersion(aForced);
        }
        if (e.Conflict)
            return;
        const std::vector<std::string> &expected = aLists[std::size_t(e.From)];
        const std::vector<std::string> &expectedLabels = aLabels[std::size_t(e.From)];
        if (written == expected)
            return;
        std::unordered_map<std::string, int> count;
        for (const std::string &key : written)
            ++count[key];
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (--count[expected[i]] < 0) {
                add(aForced >= 0                              ? MergeWriteFindingKind::ChoiceLost
                        : e.Changer == MergeWriteBranch::None ? MergeWriteFindingKind::ContentLost
                                                              : MergeWriteFindingKind::ChangeLost,
                    e.Changer, aPath + '/' + expectedLabels[i], QStringLiteral("element missing"));
                return;
            }
        for (std::size_t i = 0; i < written.size(); ++i)
            if (count[written[i]] > 0) {
                const bool fromBase = std::find(base.begin(), base.end(), written[i]) != base.end();
                add(fromBase ? MergeWriteFindingKind::ChangeLost
                             : MergeWriteFindingKind::Duplicated,
                    fromBase ? e.Changer : MergeWriteBranch::None, aPath + '/' + aLabels[3][i],
                    fromBase ? QStringLiteral("deleted element still written")
                             : QStringLiteral("element written more often than a branch has it"));
                return;
            }
        add(MergeWriteFindingKind::Order, e.Changer, aPath + '/' + aLabels[3].front(),
            QStringLiteral("elements matched by content stand in another order"));
    }
};

QString branchName(MergeWriteBranch aBranch)
{
    switch (aBranch) {
    case MergeWriteBranch::Source:
        return QStringLiteral("the source branch");
    case MergeWriteBranch::Target:
        return QStringLiteral("the target branch");
    case MergeWriteBranch::Both:
        return QStringLiteral("both branches");
    case MergeWriteBranch::None:
        break;
    }
    return QString();
}

} // namespace

} // namespace output

namespace output {

namespace {

QList<MergeWriteFinding> checkTrees(const CheckNode *aBase, const CheckNode *aSource,
                                    const CheckNode *aTarget, const CheckNode *aWritten,
                                    const QList<MergeWriteChoice> &aChoices)
{
    MergeWriteChecker checker;
    const ChoiceIndex choices(aChoices);
    Walk walk;
    if (!choices.empty()) {
        checker.choices = &choices;
        const CheckNode *roots[3] = { aBase, aSource, aTarget };
        for (int v = 0; v < 3; ++v) {
            if (!roots[v])
                continue;
            const std::string raw = '/' + std::string(roots[v]->tag()) + "[0]";
            if (!choices.Leading[v].count(raw))
                continue;
            walk.Raw[v] = raw;
            const auto found = choices.Exact[v].find(raw);
            if (found != choices.Exact[v].end()) {
                const ChoiceRule &rule = choices.Rules[found->second];
                walk.Forced = rule.Version;
                walk.Except = rule.Except.empty() ? nullptr : &rule.Except;
            }
        }
    }
    if (!aWritten) {
        checker.findings.append({ MergeWriteFindingKind::ContentLost, MergeWriteBranch::None,
                                  QStringLiteral("/"), QStringLiteral("no root element") });
        return checker.findings;
    }
    const std::string path = '/' + std::string(aWritten->tag());
    const auto sameRoot = [&](const CheckNode *aRoot) {
        return aRoot && aRoot->tag() == aWritten->tag() ? aRoot : nullptr;
    };
    checker.element(sameRoot(aBase), sameRoot(aSource), sameRoot(aTarget), *aWritten, path, walk);
    return checker.findings;
}

} // namespace

QString ElementPathOf(const pugi::xml_node &aElement)
{
    QString path;
    pugi::xml_node at = aElement;
    while (at && at.type() == pugi::node_element) {
        int rank = 0;
        for (pugi::xml_node before = at.previous_sibling(at.name()); before;
             before = before.previous_sibling(at.name()))
            ++rank;
        path.prepend(QLatin1Char('/') + QString::fromUtf8(at.name()) + QLatin1Char('[')
                     + QString::number(rank) + QLatin1Char(']'));
        at = at.parent();
    }
    // An element cut off from its document names nothing the check can find.
    return at && at.type() == pugi::node_document ? path : QString();
}

QList<MergeWriteFinding> CheckMergedWrite(const pugi::xml_document &aAncestor,
                                          const pugi::xml_document &aSource,
                                          const pugi::xml_document &aTarget,
                                          const pugi::xml_document &aOutput,
                                          const QList<MergeWriteChoice> &aChoices)
{
    CheckForest forest;
    const CheckNode *base = forest.add(aAncestor, false);
    const CheckNode *source = forest.add(aSource, false);
    const CheckNode *target = forest.add(aTarget, false);
    return checkTrees(base, source, target, forest.add(aOutput, false), aChoices);
}

QList<MergeWriteFinding> CheckMergedWriteAgainstFiles(const QString &aAncestorFile,
                                                      const QString &aSourceFile,
                                                      const QString &aTargetFile,
                                                      const pugi::xml_document &aOutput,
                                                      const QList<MergeWriteChoice> &aChoices)
{
    // Each input is parsed in place and its tree built; the forest keeps copies of the texts
    // of the elements it holds, so the parsed document and the file's bytes are let go at
    // once: only one input is held at a time, beside the forest. The output comes first: the
    // inputs' elements it holds too are then found in it and need no copy.
    CheckForest forest;
    const CheckNode *output = forest.add(aOutput, false);
    const QString files[3] = { aAncestorFile, aSourceFile, aTargetFile };
    const CheckNode *roots[3] = { nullptr, nullptr, nullptr };
    QList<MergeWriteFinding> unreadable;
    for (int i = 0; i < 3; ++i) {
        QByteArray bytes;
        pugi::xml_document input;
        if (LoadSourceDocumentInPlace(files[i], bytes, input))
            roots[i] = forest.add(input, true);
        else
            unreadable.append({ MergeWriteFindingKind::ContentLost, MergeWriteBranch::None,
                                files[i], QStringLiteral("the input can no longer be read") });
    }
    if (!unreadable.isEmpty())
        return unreadable;
    return checkTrees(roots[0], roots[1], roots[2], output, aChoices);
}

QString MergeWriteFindingText(const MergeWriteFinding &aFinding)
{
    const QString branch = branchName(aFinding.Branch);
    QString what;
    switch (aFinding.Kind) {
    case MergeWriteFindingKind::ChangeLost:
        what = QStringLiteral("change of %1 lost").arg(branch);
        break;
    case MergeWriteFindingKind::ContentLost:
        what = QStringLiteral("content of all inputs lost");
        break;
    case MergeWriteFindingKind::Invented:
        what = QStringLiteral("content found in no input");
        break;
    case MergeWriteFindingKind::Duplicated:
        what = QStringLiteral("written twice");
        break;
    case MergeWriteFindingKind::Order:
        what = branch.isEmpty() ? QStringLiteral("order of the inputs lost")
                                : QStringLiteral("order of %1 lost").arg(branch);
        break;
    case MergeWriteFindingKind::Conflict:
        what = QStringLiteral("unresolved conflict of both branches");
        break;
    case MergeWriteFindingKind::ChoiceLost:
        what = QStringLiteral("the side taken (%1) is not what would be written")
                   .arg(branch.isEmpty() ? QStringLiteral("the ancestor") : branch);
        break;
    }
    QString text = aFinding.Path + QStringLiteral(": ") + what;
    if (!aFinding.Detail.isEmpty())
        text += QStringLiteral(" (") + aFinding.Detail + QLatin1Char(')');
    return text;
}

QString MergeWriteStoppedText(const QString &aOutputFile, const QList<MergeWriteFinding> &aFindings)
{
    constexpr int shownFindings = 10;
    QString text = QStringLiteral("The merged file was not written, it would not hold exactly the "
                                  "changes of both branches:\n")
        + QFileInfo(aOutputFile).absoluteFilePath();
    for (int i = 0; i < aFindings.size() && i < shownFindings; ++i)
        text += QLatin1Char('\n') + MergeWriteFindingText(aFindings[i]);
    if (aFindings.size() > shownFindings)
        text += QStringLiteral("\n... and %1 more").arg(aFindings.size() - shownFindings);
    return text;
}

} // namespace output
