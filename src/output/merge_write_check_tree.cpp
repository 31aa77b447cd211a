#include "output/merge_write_check_tree.h"

#include "output/merge_write_check_deliberate.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

namespace output::write_check {

namespace {

class WordHash
{
public:
    WordHash() = default;
    // Goes on from where another hash stood (a text hashed once for many elements).
    explicit WordHash(std::uint64_t aState)
        : m_value(aState)
    { }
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

} // namespace

// The elements of the compared documents, built once for all of them. The three inputs and
// the output are the same file but for the merge's changes, and a file repeats small elements
// everywhere: an element equal to one already built (tag, attributes in order with their
// values, the same children) is that element, held once. The checker reads elements only by
// their content, so an element standing in several trees, or twice in one, is judged as each
// of its copies would be. A document's element records need not outlive its tree's build
// (when it was parsed in place, neither does its text: the forest copies the texts of the
// elements it keeps).
class ForestBuilder
{
public:
    // The root of the document's tree; null when it has no root element. With aCopyTexts the
    // document's text may be let go once this returns.
    const CheckNode *add(const pugi::xml_document &aDocument, bool aCopyTexts,
                         const MergeWriteNote *aNote)
    {
        m_copyTexts = aCopyTexts;
        m_note = aNote && aNote->Element ? aNote : nullptr;
        const pugi::xml_node root = aDocument.document_element();
        const CheckNode *built = root ? build(root, *tagOf(root.name()), 0, false) : nullptr;
        m_note = nullptr;
        return built;
    }

private:
    // An element made for the writer's note that holds the note and nothing else.
    [[gnu::noinline]] bool onlyTheNote(const pugi::xml_node &aElement) const
    {
        const pugi::xml_attribute attribute = aElement.first_attribute();
        return m_note->ElementMade && aElement == m_note->Element && attribute
            && !attribute.next_attribute() && m_note->Attribute == attribute.name()
            && m_note->Written == attribute.value() && !aElement.first_child();
    }

    // Whether the element holds the writer's note: in one of its attributes, or as a child made
    // for it.
    bool notedIn(const pugi::xml_node &aElement) const
    {
        return m_note
            && aElement == (m_note->ElementMade ? m_note->Element.parent() : m_note->Element);
    }

    // An attribute of the element that holds the writer's note, with its length: its value
    // before the note where it holds exactly what the writer set, null where it was added with
    // the note; else its value.
    [[gnu::noinline]] const char *beforeTheNote(const pugi::xml_attribute &aAttribute,
                                                std::size_t &aLength) const
    {
        if (m_note->ElementMade || m_note->Attribute != aAttribute.name()
            || m_note->Written != aAttribute.value()) {
            aLength = std::strlen(aAttribute.value());
            return aAttribute.value();
        }
        if (!m_note->HadAttribute)
            return nullptr;
        aLength = m_note->Before.size();
        return m_note->Before.c_str();
    }

    // An attribute name met under a tag, with what the writer's deliberate changes say of it.
    struct NameInfo
    {
        const char *Text; // held by the forest, ends at a NUL
        std::uint16_t Length; // CheckAttribute's: kLongName for a long name
        std::uint64_t Hash; // the attribute's hash once the name is added
        const DeliberateChange *Row[2]; // elsewhere, directly under the root's Header
    };
    // What is known of a tag, worked out at its first element: four documents hold a few
    // hundred tags in tens of thousands of elements, and the same few names on them.
    struct TagInfo
    {
        const char *Text = nullptr; // held by the forest, ends at a NUL
        std::uint32_t Length = 0;
        std::uint64_t Hash = 0; // the element's hash once the tag is added
        bool LeftOut = false; // the writer's: not judged at all
        bool LogicUnit = false;
        bool Header = false;
        std::vector<NameInfo> Names;
        // Elements of a tag mostly hold the same children in the same order, and the same
        // attributes in the same order: the tag met after this one among siblings last time, the
        // tag of the first child last time, and the name that came after each name, are tried
        // before any lookup.
        TagInfo *FirstKid = nullptr;
        TagInfo *NextSibling = nullptr;
    };

    // The tag's record, made at its first element.
    TagInfo *tagOf(const char *aName)
    {
        const std::string_view name(aName);
        WordHash hash;
        hash.add(name);
        const std::uint64_t key = hash.value();
        if ((m_tagCount + 1) * 2 > m_tagSlots.size())
            growTags();
        const std::size_t mask = m_tagSlots.size() - 1;
        std::size_t at = slotOf(key, mask);
        for (; m_tagSlots[at]; at = (at + 1) & mask) {
            TagInfo *held = m_tagSlots[at];
            if (held->Hash == key && sameText(std::string_view(held->Text, held->Length), name))
                return held;
        }
        TagInfo &tag = m_tags.emplace_back();
        tag.Text = m_texts.name(name);
        tag.Length = static_cast<std::uint32_t>(name.size());
        tag.Hash = key;
        const DeliberateChange *row = deliberateFor(tag.Text, nullptr, false);
        tag.LeftOut = row && row->How == Treatment::NotJudged;
        tag.LogicUnit = sameText(name, "LogicUnit");
        tag.Header = sameText(name, "Header");
        m_tagSlots[at] = &tag;
        ++m_tagCount;
        return &tag;
    }
    void growTags()
    {
        std::vector<TagInfo *> old(std::max<std::size_t>(256, m_tagSlots.size() * 2), nullptr);
        old.swap(m_tagSlots);
        const std::size_t mask = m_tagSlots.size() - 1;
        for (TagInfo *tag : old) {
            if (!tag)
                continue;
            std::size_t at = slotOf(tag->Hash, mask);
            while (m_tagSlots[at])
                at = (at + 1) & mask;
            m_tagSlots[at] = tag;
        }
    }

    // Whether a name that ends at a NUL is the held one of aLength bytes, compared byte by
    // byte up to the NUL, so that no length is taken of it.
    static bool isName(const char *aHeld, std::size_t aLength, const char *aName)
    {
        std::size_t i = 0;
        while (i < aLength && aHeld[i] == aName[i])
            ++i;
        return i == aLength && aName[i] == '\0';
    }

    // The record of an attribute name under the tag. A tag keeps the records of its first
    // names only: a document giving one tag thousands of names must not make every attribute
    // search them all.
    const NameInfo &nameOf(TagInfo &aTag, const char *aName, std::size_t &aHint)
    {
        // The name at the hint (the one after the previous attribute's) is tried first.
        if (aHint < aTag.Names.size()) {
            const NameInfo &held = aTag.Names[aHint];
            if (held.Length != CheckAttribute::kLongName && isName(held.Text, held.Length, aName)) {
                ++aHint;
                return held;
            }
        }
        for (std::size_t i = 0; i < aTag.Names.size(); ++i) {
            const NameInfo &held = aTag.Names[i];
            if (held.Length != CheckAttribute::kLongName && isName(held.Text, held.Length, aName)) {
                aHint = i + 1;
                return held;
            }
        }
        aHint = aTag.Names.size() + 1;
        return newName(aTag, aName);
    }

    // The record of a name the tag does not hold yet.
    const NameInfo &newName(TagInfo &aTag, const char *aName)
    {
        constexpr std::size_t kKeptNames = 64;
        const std::string_view name(aName);
        NameInfo &info = aTag.Names.size() < kKeptNames ? aTag.Names.emplace_back() : m_unkeptName;
        info.Text = m_texts.name(name);
        info.Length = CheckAttribute::lengthOf(info.Text);
        WordHash hash;
        hash.add(name);
        info.Hash = hash.value();
        info.Row[0] = deliberateFor(aTag.Text, info.Text, false);
        info.Row[1] = deliberateFor(aTag.Text, info.Text, true);
        return info;
    }

    const CheckNode *build(const pugi::xml_node &aNode, TagInfo &aTag, int aDepth,
                           bool aInRootHeader)
    {
        CheckNode node;
        node.TagText = aTag.Text;
        node.TagLength = aTag.Length;
        if (aTag.LogicUnit)
            node.UnitIdText = aNode.attribute("id").value();
        // This node's attributes and children are gathered at the end of the scratch arrays;
        // a child's build leaves them as it found them.
        const std::size_t attributesFrom = m_attributeScratch.size();
        const std::size_t kidsFrom = m_kidScratch.size();
        // The order of the attributes does not count in the hash: each is hashed alone and
        // the hashes are summed, which costs less than sorting them.
        std::uint64_t attributeHashes = 0;
        std::uint64_t hashed = 0;
        bool counters = false;
        std::size_t nameHint = 0;
        const bool noted = notedIn(aNode);
        for (pugi::xml_attribute a = aNode.first_attribute(); a; a = a.next_attribute()) {
            const NameInfo &name = nameOf(aTag, a.name(), nameHint);
            const DeliberateChange *row = name.Row[aInRootHeader ? 1 : 0];
            if (row && row->How == Treatment::NotJudged)
                continue;
            const char *value = a.value();
            std::size_t length;
            if (noted) [[unlikely]] {
                if (!(value = beforeTheNote(a, length)))
                    continue;
            } else {
                length = std::strlen(value);
            }
            const bool counter = row && row->How == Treatment::AtLeastLargest;
            m_attributeScratch.push_back(
                { name.Text, value, static_cast<std::uint32_t>(length), name.Length, counter });
            if (counter) {
                counters = true;
                continue;
            }
            WordHash one(name.Hash);
            one.add(std::string_view(value, length));
            attributeHashes += one.value();
            ++hashed;
        }
        const bool rootHeader = aDepth == 1 && aTag.Header;
        // The text of the element: a view of its one text child, or the joined pieces.
        std::string_view text;
        std::string joined;
        int pieces = 0;
        TagInfo *previous = nullptr;
        for (pugi::xml_node child = aNode.first_child(); child; child = child.next_sibling()) {
            const pugi::xml_node_type type = child.type();
            if (type == pugi::node_pcdata || type == pugi::node_cdata) {
                if (pieces++ == 1)
                    joined = text;
                if (pieces == 1)
                    text = child.value();
                else
                    joined += child.value();
                continue;
            }
            if (type != pugi::node_element)
                continue;
            // Siblings mostly share their tag: the last one's is tried before any lookup.
            const char *name = child.name();
            if (!previous || !isName(previous->Text, previous->Length, name)) {
                TagInfo *&expected = previous ? previous->NextSibling : aTag.FirstKid;
                if (!expected || !isName(expected->Text, expected->Length, name))
                    expected = tagOf(name);
                previous = expected;
            }
            TagInfo &kidTag = *previous;
            if (kidTag.LeftOut || (noted && onlyTheNote(child)))
                continue;
            const CheckNode *kid = build(child, kidTag, aDepth + 1, rootHeader);
            counters = counters || kid->Counters;
            m_kidScratch.push_back(kid);
        }
        if (pieces > 1)
            text = joined;
        text = trimmed(text);
        if (!text.empty()) {
            m_attributeScratch.push_back({ kText, text.data(),
                                           static_cast<std::uint32_t>(text.size()),
                                           CheckAttribute::lengthOf(kText), false });
            WordHash one;
            one.add(std::string_view(kText));
            one.add(text);
            attributeHashes += one.value();
            ++hashed;
        }
        // The children are final here (each one is the element held for its content), so the
        // scratch arrays do not move until this node is stored.
        node.AttributeData = m_attributeScratch.data() + attributesFrom;
        node.AttributeCount
            = static_cast<std::uint32_t>(m_attributeScratch.size() - attributesFrom);
        node.KidData = m_kidScratch.data() + kidsFrom;
        node.KidCount = static_cast<std::uint32_t>(m_kidScratch.size() - kidsFrom);
        WordHash hash(aTag.Hash);
        hash.add(hashed);
        hash.add(attributeHashes);
        hash.add(std::uint64_t(node.KidCount));
        for (const CheckNode *kid : node.kids())
            hash.add(kid->Hash);
        node.Hash = hash.value();
        node.Counters = counters;
        const CheckNode *held = find(node);
        if (!held)
            held = store(node, joined);
        m_attributeScratch.resize(attributesFrom);
        m_kidScratch.resize(kidsFrom);
        return held;
    }

    static bool sameContent(const CheckNode &aOne, const CheckNode &aOther)
    {
        // Tags and attribute names are the forest's own copies, one of each name.
        if (aOne.Hash != aOther.Hash || aOne.TagText != aOther.TagText
            || !sameText(aOne.unitId(), aOther.unitId())
            || aOne.AttributeCount != aOther.AttributeCount || aOne.KidCount != aOther.KidCount
            || aOne.Counters != aOther.Counters)
            return false;
        for (std::uint32_t i = 0; i < aOne.AttributeCount; ++i) {
            const CheckAttribute &x = aOne.AttributeData[i];
            const CheckAttribute &y = aOther.AttributeData[i];
            if (x.Counter != y.Counter || x.NameText != y.NameText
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
        if (m_copyTexts && !aNode.unitId().empty())
            node.UnitIdText = m_texts.copy(aNode.unitId());
        const std::span<CheckAttribute> attributes
            = m_attributes.append(aNode.AttributeData, aNode.AttributeCount);
        for (CheckAttribute &a : attributes) {
            // A text joined from pieces is held here whatever the document's fate.
            const bool joinedText = a.NameText == kText && !aJoined.empty();
            if (joinedText)
                a.ValueText = m_joinedTexts.emplace_back(a.value()).data();
            else if (m_copyTexts)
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
    std::deque<TagInfo> m_tags;
    NameInfo m_unkeptName {}; // read before the next name is asked for
    std::vector<TagInfo *> m_tagSlots; // the tags by hash; a power of two long
    std::size_t m_tagCount = 0;
    std::vector<CheckAttribute> m_attributeScratch;
    std::vector<const CheckNode *> m_kidScratch;
    bool m_copyTexts = false;
    // What the writer added on purpose to the document being built (its output only).
    const MergeWriteNote *m_note = nullptr;
};

CheckForest::CheckForest()
    : m_builder(std::make_unique<ForestBuilder>())
{ }

CheckForest::~CheckForest() = default;

const CheckNode *CheckForest::add(const pugi::xml_document &aDocument, bool aCopyTexts,
                                  const MergeWriteNote *aNote)
{
    return m_builder->add(aDocument, aCopyTexts, aNote);
}

// The hash only rules out: it is a fast mix that an input can aim at, so equal hashes are
// confirmed byte for byte.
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

ContentId ContentIds::of(const CheckNode &aNode)
{
    std::vector<const CheckNode *> &alike = m_byHash[aNode.Hash];
    std::size_t which = 0;
    while (which < alike.size() && !sameJudgedContent(*alike[which], aNode))
        ++which;
    if (which == alike.size())
        alike.push_back(&aNode);
    return { aNode.Hash, static_cast<std::uint32_t>(which) };
}

} // namespace output::write_check
