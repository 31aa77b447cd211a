#include "output/output_preparation.h"

#include "foundation/integer_list.h"
#include "foundation/sortable_xml.h"
#include "merge/merge_store.h"
#include "model/project_store.h"
#include "model/xml_read.h"
#include "output/output_state.h"
#include "output/property_elements.h"
#include "output/task_rebuild.h"
#include "output/xml_access.h"
#include "output/xml_edits.h"
#include "records/xml_node_ref.h"
#include "text/value_texts.h"

#include <algorithm>
#include <compare>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace output {

using model::AttrInt;
using model::AttrText;

namespace {

QByteArray number(int aValue)
{
    return QByteArray::number(aValue);
}

void setAttribute(pugi::xml_node aNode, const char *aName, const QByteArray &aValue)
{
    pugi::xml_attribute attr = aNode.attribute(aName);
    if (!attr)
        attr = aNode.append_attribute(aName);
    attr.set_value(aValue.constData());
}

struct Counters
{
    int lastIsn = 0;
    int lastIsnFolder = 0;
    int relationshipLastIsn = 0;
};

pugi::xml_node relationships(pugi::xml_node aRoot)
{
    return aRoot.child("DataRepositoryProperties").child("Relationships");
}

// Applies aVisit to a task and, through its "Task" children, to every subtask; a task without
// "Header" is passed over with its subtasks.
template<typename Visit> void forEachTaskWithHeader(pugi::xml_node aTask, Visit &&aVisit)
{
    pugi::xml_node header = aTask.child("Header");
    if (!header)
        return;
    aVisit(header);
    for (pugi::xml_node sub = aTask.child("Task"); sub; sub = sub.next_sibling("Task"))
        forEachTaskWithHeader(sub, aVisit);
}

// The nodes of a task row in side order, up to the first missing one.
std::vector<pugi::xml_node> taskNodesOf(const records::TMrgCommon &aRow)
{
    std::vector<pugi::xml_node> nodes;
    const records::TMrgTaskSides &task = *aRow.TaskSides();
    for (const pugi::xml_node &node :
         { task.TaskXMLNode_Left, task.TaskXMLNode_Right, task.TaskXMLNode_Base }) {
        if (!node)
            break;
        nodes.push_back(node);
    }
    return nodes;
}

} // namespace

// ---- repository elements --------------------------------------------------------------------

pugi::xml_node GetRepositoryRootNode(const pugi::xml_document &aDocument, const QString &aName,
                                     bool aCreate)
{
    pugi::xml_node root = aDocument.document_element();
    if (!root)
        return {};
    const QByteArray name = aName.toUtf8();
    pugi::xml_node node = root.child(name.constData());
    if (!node && aCreate)
        node = root.append_child(name.constData());
    return node;
}

pugi::xml_node GetRepositoryItemsNode(const pugi::xml_document &aDocument,
                                      records::TRepository aRepository)
{
    const QString rootName = GetRepositoryRootElementName(aRepository);
    const QString listName = GetRepositoryListElementName(aRepository);
    if (rootName.isEmpty() || listName.isEmpty())
        return {};
    const pugi::xml_node repository = GetRepositoryRootNode(aDocument, rootName, false);
    return repository ? repository.child(listName.toUtf8().constData()) : pugi::xml_node();
}

pugi::xml_node GetHeaderFoldersNode(const pugi::xml_document &aDocument, bool aCreate)
{
    pugi::xml_node header = aDocument.document_element().child("Header");
    if (!header)
        return {};
    pugi::xml_node folders = header.child("Folders");
    if (!folders && aCreate)
        folders = header.append_child("Folders");
    return folders;
}

// ---- ISN counters ---------------------------------------------------------------------------

void SyncRepositoryLastIsns(const InputRoots &aRoots)
{
    Counters largest;
    for (const pugi::xml_node &root : aRoots) {
        if (!root)
            break;
        const pugi::xml_node header = root.child("Header");
        largest.lastIsn = std::max(largest.lastIsn, AttrInt(header.child("LastIsn"), "val"));
        largest.lastIsnFolder
            = std::max(largest.lastIsnFolder, AttrInt(header.child("LastIsnFolder"), "val"));
        largest.relationshipLastIsn = std::max(largest.relationshipLastIsn,
                                               AttrInt(relationships(root), "relationshipLastIsn"));
    }
    if (!std::all_of(aRoots.begin(), aRoots.end(), [](const pugi::xml_node &r) { return bool(r); }))
        return;
    for (const pugi::xml_node &root : aRoots) {
        const pugi::xml_node header = root.child("Header");
        if (pugi::xml_node n = header.child("LastIsn"))
            setAttribute(n, "val", number(largest.lastIsn + 1));
        if (pugi::xml_node n = header.child("LastIsnFolder"))
            setAttribute(n, "val", number(largest.lastIsnFolder + 1));
        if (pugi::xml_node n = relationships(root); n && largest.relationshipLastIsn > 0)
            setAttribute(n, "relationshipLastIsn", number(largest.relationshipLastIsn + 1));
    }
}

void SyncTaskItemIsns(const std::vector<records::TMrgCommon> &aTaskList)
{
    int largest = 0;
    for (const records::TMrgCommon &row : aTaskList) {
        for (const pugi::xml_node &node : taskNodesOf(row)) {
            if (model::NameIs(node, "Task"))
                largest = std::max(largest, AttrInt(node.child("ItemIsn"), "val"));
        }
    }
    for (const records::TMrgCommon &row : aTaskList) {
        for (const pugi::xml_node &node : taskNodesOf(row)) {
            if (!model::NameIs(node, "Task"))
                continue;
            if (pugi::xml_node itemIsn = node.child("ItemIsn"))
                setAttribute(itemIsn, "val", number(largest + 1));
        }
    }
}

void SyncRepositoryLastIsns(bool aProgramFile)
{
    if (aProgramFile) {
        SyncTaskItemIsns(outputState().TaskList.rows());
        return;
    }
    InputRoots roots;
    const auto &kept = model::projectStore().keptDocuments;
    for (std::size_t side = 0; side < roots.size(); ++side) {
        if (kept[side].document)
            roots[side] = kept[side].document->document_element();
    }
    SyncRepositoryLastIsns(roots);
}

// ---- root header ----------------------------------------------------------------------------

namespace {

// The root header's elements whose values the merge of the header judges.
bool mergedHeaderValue(pugi::xml_node aElement)
{
    if (aElement.type() != pugi::node_element
        || aElement.find_child([](pugi::xml_node c) { return c.type() == pugi::node_element; }))
        return false;
    for (const char *apart : { "Version", "LastIsn", "LastIsnFolder", "IndexesLastIsn" })
        if (std::strcmp(aElement.name(), apart) == 0)
            return false;
    return true;
}

std::optional<std::string> attributeValue(pugi::xml_node aElement, const char *aName)
{
    const pugi::xml_attribute a = aElement.attribute(aName);
    return a ? std::optional<std::string>(a.value()) : std::nullopt;
}

// The value as the document holds it, for values compared by the thousand.
std::optional<std::string_view> attributeView(pugi::xml_node aElement, const char *aName)
{
    const pugi::xml_attribute a = aElement.attribute(aName);
    return a ? std::optional<std::string_view>(a.value()) : std::nullopt;
}

std::optional<std::string> copyOf(const std::optional<std::string_view> &aValue)
{
    return aValue ? std::optional<std::string>(*aValue) : std::nullopt;
}

// The branch whose value a three-way merge of one value takes: 0 the source, 1 the target (a
// change both made alike is the source's); none where no branch changed it or the two changed
// it two ways, which is the write check's to judge.
template<typename Text>
std::optional<int> changingBranch(const std::optional<Text> &aSource,
                                  const std::optional<Text> &aTarget,
                                  const std::optional<Text> &aAncestor)
{
    if ((aSource == aAncestor && aTarget == aAncestor)
        || (aSource != aAncestor && aTarget != aAncestor && aSource != aTarget))
        return std::nullopt;
    return aSource != aAncestor ? 0 : 1;
}

std::optional<std::string> headerValue(pugi::xml_node aRoot, const std::string &aElement,
                                       const std::string &aAttribute)
{
    return attributeValue(aRoot.child("Header").child(aElement.c_str()), aAttribute.c_str());
}

} // namespace

RootHeaderValues MergedRootHeaderValues(const InputRoots &aRoots)
{
    RootHeaderValues out;
    if (!std::all_of(aRoots.begin(), aRoots.end(), [](const pugi::xml_node &r) { return bool(r); }))
        return out;
    // Every attribute of every leaf element any input's header holds, once, in the order met.
    std::vector<std::pair<std::string, std::string>> names;
    for (const pugi::xml_node &root : aRoots)
        for (pugi::xml_node e : root.child("Header").children()) {
            if (!mergedHeaderValue(e))
                continue;
            for (pugi::xml_attribute a : e.attributes()) {
                std::pair<std::string, std::string> name { e.name(), a.name() };
                if (std::find(names.begin(), names.end(), name) == names.end())
                    names.push_back(std::move(name));
            }
        }
    for (const auto &[element, attribute] : names) {
        const std::optional<std::string> source = headerValue(aRoots[0], element, attribute);
        const std::optional<std::string> target = headerValue(aRoots[1], element, attribute);
        const std::optional<std::string> ancestor = headerValue(aRoots[2], element, attribute);
        const std::optional<int> branch = changingBranch(source, target, ancestor);
        if (!branch)
            continue;
        const pugi::xml_node branchHeader = aRoots[std::size_t(*branch)].child("Header");
        out.push_back({ element, attribute, *branch == 0 ? source : target,
                        !branchHeader.child(element.c_str()) });
    }
    return out;
}

void SetRootHeaderValues(pugi::xml_node aOutputRoot, const RootHeaderValues &aValues,
                         const InputRoots &aRoots)
{
    pugi::xml_node header = aOutputRoot.child("Header");
    if (!header)
        return;
    for (const RootHeaderValue &v : aValues) {
        pugi::xml_node element = header.child(v.Element.c_str());
        if (!element && v.Value) {
            for (std::size_t side = 0; side < 2 && !element; ++side)
                if (const pugi::xml_node branch
                    = aRoots[side].child("Header").child(v.Element.c_str()))
                    element = InsertCopyInBranchOrder(header, branch, false);
            if (!element)
                element = header.append_child(v.Element.c_str());
        }
        if (!element)
            continue;
        if (v.Value) {
            setAttribute(element, v.Attribute.c_str(), QByteArray::fromStdString(*v.Value));
            continue;
        }
        element.remove_attribute(v.Attribute.c_str());
        if (v.ElementGone && !element.first_attribute() && !element.first_child())
            DeleteXmlNode(element);
    }
}

// ---- values one branch changed -------------------------------------------------------------

namespace {

// The attributes that tell siblings apart, in the order they are looked for.
constexpr const char *kKeyAttributes[] = { "ISN_2", "id", "ISN", "FlowIsn", "key", "Index" };

// An element's key among its siblings, as the merge matches them: its name with the first key
// attribute it has; for a task without one its header's ISN_2, for a task's forms the form they
// wrap, for a logic line its operation and the operation's FlowIsn; else the name alone. Views
// into the document: keys are made for every element of three program files, and copying their
// texts was most of this step's time.
struct ElementKey
{
    enum Rule { NameOnly, Attribute, TaskHeader, TaskForm, LogicLine };
    std::string_view Name;
    Rule By = NameOnly;
    std::string_view First; // the key attribute's name, or the operation's
    std::string_view Second; // its value
    auto operator<=>(const ElementKey &) const = default;
};

ElementKey elementKey(pugi::xml_node aElement)
{
    ElementKey key;
    key.Name = aElement.name();
    // One pass over the attributes, the earliest key attribute in kKeyAttributes winning.
    std::size_t best = std::size(kKeyAttributes);
    pugi::xml_attribute found;
    for (pugi::xml_attribute a : aElement.attributes()) {
        const char *name = a.name();
        for (std::size_t k = 0; k < best; ++k)
            if (name[0] == kKeyAttributes[k][0] && std::strcmp(name, kKeyAttributes[k]) == 0) {
                best = k;
                found = a;
                break;
            }
    }
    if (found) {
        key.By = ElementKey::Attribute;
        key.First = kKeyAttributes[best];
        key.Second = found.value();
        return key;
    }
    if (key.Name == "Task") {
        key.By = ElementKey::TaskHeader;
        key.Second = aElement.child("Header").attribute("ISN_2").value();
    } else if (key.Name == "TaskForms") {
        // A task holds one of these per form, told apart only by the form they wrap.
        key.By = ElementKey::TaskForm;
        key.Second = aElement.child("FormEntry").attribute("id").value();
    } else if (key.Name == "LogicLine") {
        const pugi::xml_node operation = aElement.first_child();
        key.By = ElementKey::LogicLine;
        key.First = operation.name();
        key.Second = operation.attribute("FlowIsn").value();
    }
    return key;
}

bool keyAttribute(const char *aName)
{
    for (const char *name : kKeyAttributes)
        if (std::strcmp(aName, name) == 0)
            return true;
    return false;
}

// Elements whose values the writer sets itself: stamps, counters, and what it rebuilds from the
// task's lines (the variable ranges).
bool writerKeeps(pugi::xml_node aElement)
{
    // Asked of every element of three program files: the first letter rules out nearly all.
    const char *const element = aElement.name();
    for (const char *name : { "LastModified", "ItemIsn", "_DitIndexForToolkit", "VarRangeInfo" })
        if (element[0] == name[0] && std::strcmp(element, name) == 0)
            return true;
    return false;
}

// The element children of a parent by their keys, each key with its one child, or a null node
// where several children share it. Built once per parent: looking each child's key up among its
// siblings one by one made a task of a thousand lines take a million keys.
class ChildrenByKey
{
public:
    explicit ChildrenByKey(pugi::xml_node aParent)
    {
        for (pugi::xml_node c : aParent.children())
            if (c.type() == pugi::node_element)
                m_children.emplace_back(elementKey(c), c);
        std::sort(m_children.begin(), m_children.end(), byKey);
        for (std::size_t i = 0; i < m_children.size();) {
            std::size_t same = i + 1;
            while (same < m_children.size() && m_children[same].first == m_children[i].first)
                ++same;
            if (same - i > 1)
                for (std::size_t k = i; k < same; ++k)
                    m_children[k].second = pugi::xml_node();
            i = same;
        }
    }

    // The one child with aKey; null when there is none or more than one.
    pugi::xml_node only(const ElementKey &aKey) const
    {
        const auto at = std::lower_bound(m_children.begin(), m_children.end(),
                                         Child { aKey, pugi::xml_node() }, byKey);
        return at != m_children.end() && at->first == aKey ? at->second : pugi::xml_node();
    }

private:
    using Child = std::pair<ElementKey, pugi::xml_node>;
    static bool byKey(const Child &aOne, const Child &aOther) { return aOne.first < aOther.first; }
    std::vector<Child> m_children;
};

std::vector<pugi::xml_node> elementChildren(pugi::xml_node aParent)
{
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node c : aParent.children())
        if (c.type() == pugi::node_element)
            out.push_back(c);
    return out;
}

bool sameChars(const char *aOne, const char *aOther)
{
    return std::strcmp(aOne, aOther) == 0;
}

// The walk over the three inputs' elements that collects the values one branch changed. Most
// of three program files is alike on every side: where the three hold their children in the
// same order under the same keys, the children are matched by their place, and only a child
// under which a value changed has its key looked for among its siblings.
class OneBranchWalk
{
public:
    explicit OneBranchWalk(OneBranchValues &aOut)
        : m_out(aOut)
    { }

    // aAlike: the three are known to hold the same attributes (alike), which no branch changed.
    void walk(pugi::xml_node aSource, pugi::xml_node aTarget, pugi::xml_node aAncestor,
              bool aAlike = false)
    {
        if (!aAlike)
            attributes(aSource, aTarget, aAncestor);
        if (const char *name = aAncestor.name();
            name[0] == 'S' && std::strcmp(name, "SQL_WHERE_U") == 0) {
            clauseTokens(aSource, aTarget, aAncestor);
            return;
        }
        children(aSource, aTarget, aAncestor);
    }

private:
    void changed(pugi::xml_node aAncestorElement, const char *aName,
                 const std::optional<std::string_view> &aSource,
                 const std::optional<std::string_view> &aTarget,
                 const std::optional<std::string_view> &aAncestor)
    {
        if (const std::optional<int> branch = changingBranch(aSource, aTarget, aAncestor))
            m_out.push_back({ aAncestorElement, aName, copyOf(aAncestor),
                              copyOf(*branch == 0 ? aSource : aTarget) });
    }

    static bool judged(const char *aName)
    {
        return !keyAttribute(aName) && std::strcmp(aName, "ISEMPTY_TSK") != 0;
    }

    void attributes(pugi::xml_node aSource, pugi::xml_node aTarget, pugi::xml_node aAncestor)
    {
        // Mostly the three hold the same attributes in the same order: compared side by side.
        const std::size_t before = m_out.size();
        pugi::xml_attribute s = aSource.first_attribute();
        pugi::xml_attribute t = aTarget.first_attribute();
        pugi::xml_attribute a = aAncestor.first_attribute();
        bool sideBySide = true;
        for (; s && t && a;
             s = s.next_attribute(), t = t.next_attribute(), a = a.next_attribute()) {
            const char *name = a.name();
            if (!sameChars(s.name(), name) || !sameChars(t.name(), name)) {
                sideBySide = false;
                break;
            }
            const char *value = a.value();
            if (sameChars(s.value(), value) && sameChars(t.value(), value))
                continue;
            // A name an element holds twice is judged by its first value.
            bool again = false;
            for (pugi::xml_attribute e = aAncestor.first_attribute(); e != a && !again;
                 e = e.next_attribute())
                again = sameChars(e.name(), name);
            if (!again && judged(name))
                changed(aAncestor, name, std::string_view(s.value()), std::string_view(t.value()),
                        std::string_view(value));
        }
        if (sideBySide && !s && !t && !a)
            return;
        m_out.resize(before);
        std::vector<const char *> names;
        for (const pugi::xml_node &e : { aSource, aTarget, aAncestor })
            for (pugi::xml_attribute x : e.attributes())
                if (judged(x.name())
                    && std::none_of(names.begin(), names.end(),
                                    [&](const char *n) { return sameChars(n, x.name()); }))
                    names.push_back(x.name());
        for (const char *name : names)
            changed(aAncestor, name, attributeView(aSource, name), attributeView(aTarget, name),
                    attributeView(aAncestor, name));
    }

    // A where clause is a run of tokens with no key but their place; the clause's text is its
    // row in the merge, which does not show a token's code or length. Where the three inputs
    // hold the same run of tokens, token for token, a value one branch changed in one of them is
    // that branch's; a clause whose tokens came or went is left to its row.
    void clauseTokens(pugi::xml_node aSource, pugi::xml_node aTarget, pugi::xml_node aAncestor)
    {
        const std::vector<pugi::xml_node> source = elementChildren(aSource);
        const std::vector<pugi::xml_node> target = elementChildren(aTarget);
        const std::vector<pugi::xml_node> ancestor = elementChildren(aAncestor);
        if (source.size() != ancestor.size() || target.size() != ancestor.size())
            return;
        const auto sameShape = [](pugi::xml_node a, pugi::xml_node b) {
            if (std::strcmp(a.name(), b.name()) != 0)
                return false;
            pugi::xml_node x = a.first_child();
            pugi::xml_node y = b.first_child();
            for (; x && y; x = x.next_sibling(), y = y.next_sibling())
                if (x.type() != y.type() || std::strcmp(x.name(), y.name()) != 0)
                    return false;
            return !x && !y;
        };
        for (std::size_t i = 0; i < ancestor.size(); ++i)
            if (!sameShape(source[i], ancestor[i]) || !sameShape(target[i], ancestor[i]))
                return;
        for (std::size_t i = 0; i < ancestor.size(); ++i) {
            pugi::xml_node s = source[i].first_child();
            pugi::xml_node t = target[i].first_child();
            for (pugi::xml_node a = ancestor[i].first_child(); a;
                 a = a.next_sibling(), s = s.next_sibling(), t = t.next_sibling())
                if (a.type() == pugi::node_element)
                    walk(s, t, a);
        }
    }

    // Appends the element children of aParent to the level's nodes; their count.
    std::size_t gather(pugi::xml_node aParent)
    {
        const std::size_t from = m_level.size();
        for (pugi::xml_node c = aParent.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element)
                m_level.push_back(c);
        return m_level.size() - from;
    }

    // Whether the three elements have the same name and the same attributes, values and all, in
    // the same order: then their keys are alike too, but for the keys read from their children.
    static bool alike(pugi::xml_node aSource, pugi::xml_node aTarget, pugi::xml_node aAncestor)
    {
        const char *name = aAncestor.name();
        if (!sameChars(aSource.name(), name) || !sameChars(aTarget.name(), name))
            return false;
        pugi::xml_attribute s = aSource.first_attribute();
        pugi::xml_attribute t = aTarget.first_attribute();
        pugi::xml_attribute a = aAncestor.first_attribute();
        for (; s && t && a;
             s = s.next_attribute(), t = t.next_attribute(), a = a.next_attribute()) {
            const char *attribute = a.name();
            const char *value = a.value();
            if (!sameChars(s.name(), attribute) || !sameChars(t.name(), attribute)
                || !sameChars(s.value(), value) || !sameChars(t.value(), value))
                return false;
        }
        return !s && !t && !a;
    }

    // The elements whose key can come from a child (elementKey).
    static bool keyedByChild(const char *aName)
    {
        return (aName[0] == 'T' || aName[0] == 'L')
            && (sameChars(aName, "Task") || sameChars(aName, "TaskForms")
                || sameChars(aName, "LogicLine"));
    }

    // Whether the key of the level's child aChild is none of its siblings': looked for among them
    // one by one for the first few children that ask, then in aSorted, made at once.
    bool onlyOne(std::size_t aBase, std::size_t aCount, std::size_t aChild,
                 std::vector<ElementKey> &aSorted, int &aLookups)
    {
        constexpr int kLookupsBeforeSorting = 8;
        const ElementKey key = elementKey(m_level[aBase + aChild]);
        if (aSorted.empty() && ++aLookups <= kLookupsBeforeSorting) {
            for (std::size_t k = 0; k < aCount; ++k)
                if (k != aChild && elementKey(m_level[aBase + k]) == key)
                    return false;
            return true;
        }
        if (aSorted.empty()) {
            aSorted.reserve(aCount);
            for (std::size_t k = 0; k < aCount; ++k)
                aSorted.push_back(elementKey(m_level[aBase + k]));
            std::sort(aSorted.begin(), aSorted.end());
        }
        const auto [from, to] = std::equal_range(aSorted.begin(), aSorted.end(), key);
        return to - from == 1;
    }

    void children(pugi::xml_node aSource, pugi::xml_node aTarget, pugi::xml_node aAncestor)
    {
        // This level's children stand at [base, base + 3n) of m_level: the ancestor's, the
        // source's, the target's; deeper levels use the room after them and give it back.
        const std::size_t base = m_level.size();
        struct Level
        {
            std::vector<pugi::xml_node> &nodes;
            std::size_t base;
            ~Level() { nodes.resize(base); }
        } level { m_level, base };
        const std::size_t n = gather(aAncestor);
        if (n == 0)
            return;
        if (gather(aSource) != n || gather(aTarget) != n) {
            byKey(aSource, aTarget, aAncestor);
            return;
        }
        // The children are matched by their places as long as the keys there are alike; where
        // they are not, what was found goes and the children are matched by key instead.
        const std::size_t start = m_out.size();
        // The ancestor's keys in order, made once a few children had to look theirs up.
        std::vector<ElementKey> sorted;
        int lookups = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const pugi::xml_node c = m_level[base + i];
            const pugi::xml_node s = m_level[base + n + i];
            const pugi::xml_node t = m_level[base + 2 * n + i];
            const bool same = alike(s, t, c);
            if (!same || keyedByChild(c.name())) {
                const ElementKey key = elementKey(c);
                if (!(elementKey(s) == key) || !(elementKey(t) == key)) {
                    m_out.resize(start);
                    byKey(aSource, aTarget, aAncestor);
                    return;
                }
            }
            if (writerKeeps(c))
                continue;
            const std::size_t before = m_out.size();
            walk(s, t, c, same);
            if (m_out.size() == before)
                continue;
            // A key several children share names no one of them: what was found goes.
            if (!onlyOne(base, n, i, sorted, lookups))
                m_out.resize(before);
        }
    }

    // Children in another order or number on some side: each of the ancestor's matched by key.
    void byKey(pugi::xml_node aSource, pugi::xml_node aTarget, pugi::xml_node aAncestor)
    {
        const ChildrenByKey ancestors(aAncestor);
        const ChildrenByKey sources(aSource);
        const ChildrenByKey targets(aTarget);
        for (pugi::xml_node c : aAncestor.children()) {
            if (c.type() != pugi::node_element || writerKeeps(c))
                continue;
            const ElementKey key = elementKey(c);
            const pugi::xml_node source = sources.only(key);
            const pugi::xml_node target = targets.only(key);
            if (ancestors.only(key) == c && source && target)
                walk(source, target, c);
        }
    }

    OneBranchValues &m_out;
    std::vector<pugi::xml_node> m_level;
};

pugi::xml_node programsOf(pugi::xml_node aRoot)
{
    return aRoot.child("ProgramsRepository").child("Programs");
}

} // namespace

OneBranchValues OneBranchValueChanges(const InputRoots &aRoots)
{
    OneBranchValues out;
    if (std::all_of(aRoots.begin(), aRoots.end(),
                    [](const pugi::xml_node &r) { return bool(programsOf(r)); }))
        OneBranchWalk(out).walk(programsOf(aRoots[0]), programsOf(aRoots[1]),
                                programsOf(aRoots[2]));
    return out;
}

void SetOneBranchValues(const OneBranchValues &aValues)
{
    for (const OneBranchValue &v : aValues) {
        if (!v.Element || records::IsXmlNodeRemoved(v.Element)
            || attributeValue(v.Element, v.Attribute.c_str()) != v.Ancestor)
            continue;
        pugi::xml_node element = v.Element;
        if (v.Merged)
            setAttribute(element, v.Attribute.c_str(), QByteArray::fromStdString(*v.Merged));
        else
            element.remove_attribute(v.Attribute.c_str());
    }
}

// ---- task headers ---------------------------------------------------------------------------

int GetProgramIdFromTaskHeader(pugi::xml_node aRoot)
{
    return AttrInt(GetFirstProgramTaskNode(aRoot).child("Header"), "id");
}

void SetProgramIdInTaskHeaders(pugi::xml_node aRoot, int aId)
{
    forEachTaskWithHeader(GetFirstProgramTaskNode(aRoot), [&](pugi::xml_node aHeader) {
        setAttribute(aHeader, "id", number(aId));
    });
}

namespace {

// A task's key: its header's ISN_2, else its place in the task tree ("#0/1/0").
QString taskKeyOf(pugi::xml_node aHeader)
{
    const pugi::xml_attribute isn = aHeader.attribute("ISN_2");
    if (isn)
        return QString::fromUtf8(isn.value());
    QString place;
    for (pugi::xml_node task = aHeader.parent(); task && std::strcmp(task.name(), "Task") == 0;
         task = task.parent()) {
        int rank = 0;
        for (pugi::xml_node before = task.previous_sibling("Task"); before;
             before = before.previous_sibling("Task"))
            ++rank;
        place.prepend(QLatin1Char('/') + QString::number(rank));
    }
    return QLatin1Char('#') + place;
}

using EmptyMark = std::optional<std::optional<QByteArray>>; // outer: the task is there

EmptyMark markIn(const EmptyTaskMarks &aMarks, const QString &aKey)
{
    const auto found = aMarks.find(aKey);
    return found == aMarks.end() ? EmptyMark() : EmptyMark(found->second);
}

// The merged mark of one task; unset where it cannot be told (the mark is then removed).
EmptyMark mergedEmptyMark(const std::array<EmptyTaskMarks, 3> &aInputs, const QString &aKey)
{
    const EmptyMark source = markIn(aInputs[0], aKey);
    const EmptyMark target = markIn(aInputs[1], aKey);
    const EmptyMark base = markIn(aInputs[2], aKey);
    // Only the inputs that hold the task say anything of its header.
    if (source && target) {
        if (*source == *target)
            return source;
        if (base && *source == *base)
            return target;
        if (base && *target == *base)
            return source;
        return {};
    }
    if (source)
        return source;
    if (target)
        return target;
    return {};
}

} // namespace

namespace {

// An element and what it holds, as a text to compare.
void appendElementText(std::string &aText, pugi::xml_node aElement)
{
    aText += '<';
    aText += aElement.name();
    for (pugi::xml_attribute a : aElement.attributes()) {
        aText += ' ';
        aText += a.name();
        aText += "=\"";
        aText += a.value();
        aText += '"';
    }
    aText += '>';
    for (pugi::xml_node c : aElement.children())
        if (c.type() == pugi::node_element)
            appendElementText(aText, c);
    aText += "</>";
}

constexpr const char *parameterLists[] = { "TSK_PARAMS", "ParametersAttributes" };

pugi::xml_node returnValueOf(pugi::xml_node aTask)
{
    return aTask.child("Header").child("ReturnValue");
}

std::string rangeListsText(pugi::xml_node aTask)
{
    std::string text;
    for (pugi::xml_node c = aTask.child("VarRangeInfo"); c; c = c.next_sibling("VarRangeInfo"))
        appendElementText(text, c);
    return text;
}

std::string parameterListsText(pugi::xml_node aReturnValue)
{
    std::string text;
    for (pugi::xml_node c : aReturnValue.children())
        for (const char *name : parameterLists)
            if (std::strcmp(c.name(), name) == 0)
                appendElementText(text, c);
    return text;
}

// One kind of list of a task merged three-way from the inputs that hold the task; unset where
// the branches made it two ways.
std::optional<std::string> mergedList(const std::array<const TaskDerivedLists *, 3> &aTasks,
                                      std::string (*aText)(const TaskDerivedLists &))
{
    std::array<std::optional<std::string>, 3> text;
    for (std::size_t side = 0; side < text.size(); ++side)
        if (aTasks[side])
            text[side] = aText(*aTasks[side]);
    const auto &[source, target, base] = text;
    if (source && target) {
        if (*source == *target)
            return source;
        if (base && *source == *base)
            return target;
        if (base && *target == *base)
            return source;
        return std::nullopt;
    }
    return source ? source : target;
}

std::string rangesOf(const TaskDerivedLists &aTask)
{
    return rangeListsText(aTask.Lists);
}

std::string parametersOf(const TaskDerivedLists &aTask)
{
    return parameterListsText(aTask.Lists.child("ReturnValue"));
}

// The input task whose lists of a kind are the merged ones and whose basis the output has.
const TaskDerivedLists *keptListsOf(const std::array<const TaskDerivedLists *, 3> &aTasks,
                                    std::string (*aText)(const TaskDerivedLists &),
                                    std::string TaskDerivedLists::*aBasis,
                                    const std::string &aOutputBasis)
{
    const std::optional<std::string> merged = mergedList(aTasks, aText);
    if (!merged)
        return nullptr;
    for (const TaskDerivedLists *task : aTasks)
        if (task && task->*aBasis == aOutputBasis && aText(*task) == *merged)
            return task;
    return nullptr;
}

void writeRangeLists(pugi::xml_node aTask, pugi::xml_node aLists)
{
    DeleteVarRangeInfo(aTask);
    // Where the rebuild puts them: before the first subtask.
    const pugi::xml_node subtask = aTask.child("Task");
    for (pugi::xml_node c = aLists.child("VarRangeInfo"); c; c = c.next_sibling("VarRangeInfo"))
        subtask ? aTask.insert_copy_before(c, subtask) : aTask.append_copy(c);
}

void writeParameterLists(pugi::xml_node aTask, pugi::xml_node aLists)
{
    pugi::xml_node output = returnValueOf(aTask);
    const pugi::xml_node kept = aLists.child("ReturnValue");
    if (!output)
        return;
    for (const char *name : parameterLists) {
        const pugi::xml_node was = output.child(name);
        const pugi::xml_node now = kept.child(name);
        if (was && now)
            output.insert_copy_before(now, was);
        else if (now)
            InsertCopyInBranchOrder(output, now);
        if (was)
            DeleteXmlNode(was);
    }
}

} // namespace

std::optional<InputDerivedLists> DerivedListsOfInputs(const InputRoots &aRoots)
{
    InputDerivedLists out;
    out.Copies = std::make_shared<pugi::xml_document>();
    for (std::size_t side = 0; side < aRoots.size(); ++side) {
        if (!aRoots[side])
            return std::nullopt;
        forEachTaskWithHeader(GetFirstProgramTaskNode(aRoots[side]), [&](pugi::xml_node aHeader) {
            const pugi::xml_node task = aHeader.parent();
            TaskDerivedLists &lists = out.Tasks[side][taskKeyOf(aHeader)];
            lists.RangeBasis = VarRangeBasisOf(task);
            lists.ParameterBasis = ParameterBasisOf(task);
            lists.Lists = out.Copies->append_child("Task");
            for (pugi::xml_node c = task.child("VarRangeInfo"); c;
                 c = c.next_sibling("VarRangeInfo"))
                lists.Lists.append_copy(c);
            // Whole, so that a list the output lacks goes in among the siblings the input has.
            if (const pugi::xml_node returnValue = returnValueOf(task))
                lists.Lists.append_copy(returnValue);
        });
    }
    return out;
}

void KeepInputsDerivedLists(pugi::xml_node aOutputRoot, const InputDerivedLists &aInputs)
{
    forEachTaskWithHeader(GetFirstProgramTaskNode(aOutputRoot), [&](pugi::xml_node aHeader) {
        const QString key = taskKeyOf(aHeader);
        std::array<const TaskDerivedLists *, 3> tasks {};
        for (std::size_t side = 0; side < tasks.size(); ++side) {
            const auto found = aInputs.Tasks[side].find(key);
            tasks[side] = found == aInputs.Tasks[side].end() ? nullptr : &found->second;
        }
        const pugi::xml_node task = aHeader.parent();
        if (const TaskDerivedLists *kept
            = keptListsOf(tasks, rangesOf, &TaskDerivedLists::RangeBasis, VarRangeBasisOf(task));
            kept && rangeListsText(task) != rangesOf(*kept))
            writeRangeLists(task, kept->Lists);
        if (const TaskDerivedLists *kept = keptListsOf(
                tasks, parametersOf, &TaskDerivedLists::ParameterBasis, ParameterBasisOf(task));
            kept && parameterListsText(returnValueOf(task)) != parametersOf(*kept))
            writeParameterLists(task, kept->Lists);
    });
}

EmptyTaskMarks EmptyTaskMarksOf(pugi::xml_node aRoot)
{
    EmptyTaskMarks marks;
    forEachTaskWithHeader(GetFirstProgramTaskNode(aRoot), [&](pugi::xml_node aHeader) {
        const pugi::xml_attribute mark = aHeader.attribute("ISEMPTY_TSK");
        marks[taskKeyOf(aHeader)]
            = mark ? std::optional<QByteArray>(QByteArray(mark.value())) : std::nullopt;
    });
    return marks;
}

void StampTaskHeadersLastModified(pugi::xml_node aRoot, const QDateTime &aMoment,
                                  const InputEmptyTaskMarks &aInputMarks)
{
    const text::TMagicDateTimeTexts texts = text::DateTimeToMagicTexts(aMoment);
    forEachTaskWithHeader(GetFirstProgramTaskNode(aRoot), [&](pugi::xml_node aHeader) {
        const EmptyMark merged
            = aInputMarks ? mergedEmptyMark(*aInputMarks, taskKeyOf(aHeader)) : EmptyMark();
        if (merged && *merged) {
            // Where the platform writes it: before the header's ISN.
            pugi::xml_attribute mark = aHeader.attribute("ISEMPTY_TSK");
            if (!mark)
                mark = aHeader.attribute("ISN_2")
                    ? aHeader.insert_attribute_before("ISEMPTY_TSK", aHeader.attribute("ISN_2"))
                    : aHeader.append_attribute("ISEMPTY_TSK");
            mark.set_value((*merged)->constData());
        } else
            aHeader.remove_attribute("ISEMPTY_TSK");
        pugi::xml_node stamp = aHeader.child("LastModified");
        if (!stamp)
            stamp = aHeader.append_child("LastModified");
        setAttribute(stamp, "_date", texts.DateNumber.toUtf8());
        setAttribute(stamp, "_time", texts.TimeNumber.toUtf8());
        setAttribute(stamp, "date", texts.DateText.toUtf8());
        setAttribute(stamp, "time", texts.TimeText.toUtf8());
    });
}

// ---- folders --------------------------------------------------------------------------------

void ReStructureFolders(records::TRepository, pugi::xml_node aRoot)
{
    pugi::xml_node header = aRoot.child("Header");
    if (!header)
        return;
    const pugi::xml_node models = aRoot.child("ModelsRepository").child("Models");
    std::vector<TFolderInfo> folders;
    int position = 0;
    for (pugi::xml_node model = models.first_child(); model;
         model = model.next_sibling(), ++position) {
        const QString folder = AttrText(model, "Folder");
        if (folder.isEmpty())
            continue;
        auto it = std::find_if(folders.begin(), folders.end(),
                               [&](const TFolderInfo &f) { return f.Folder == folder; });
        if (it != folders.end())
            ++it->NumberOfEntries;
        else
            folders.push_back({ folder, position, 1, 0 });
    }
    if (folders.empty())
        return;
    DeleteXmlNode(header.child("Folders"));
    pugi::xml_node list = header.append_child("Folders");
    int id = 0;
    for (const TFolderInfo &info : folders) {
        pugi::xml_node folder = list.append_child("Folder");
        folder.append_attribute("id") = number(++id).constData();
        folder.append_child("Name").append_attribute("val") = info.Folder.toUtf8().constData();
        folder.append_child("StartsAt").append_attribute("val") = number(info.StartsAt).constData();
        folder.append_child("NumberOfEntries").append_attribute("val")
            = number(info.NumberOfEntries).constData();
    }
}

void ReorderFoldersByFolderIsn(records::TRepository aRepository,
                               const pugi::xml_document &aDocument)
{
    const pugi::xml_node folders = GetHeaderFoldersNode(aDocument, false);
    if (!folders)
        return;
    foundation::TUniqueIntegerList used;
    const pugi::xml_node items = GetRepositoryItemsNode(aDocument, aRepository);
    for (pugi::xml_node item = items.first_child(); item; item = item.next_sibling()) {
        const int folderIsn = AttrInt(item, "FolderIsn");
        if (folderIsn > 0)
            used.Add(folderIsn);
    }
    foundation::TSortableXML sortable;
    sortable.AssignData(folders);
    for (int i = 0; i < used.Count(); ++i)
        sortable.SetSequenceByAttribute(QStringLiteral("id"), used.GetItems(i), i + 1);
    sortable.ReorderAndReplaceOriginal();
}

// ---- task list ------------------------------------------------------------------------------

void MarkSubtasksMerged(std::vector<records::TMrgCommon> &aTaskList, int aRow)
{
    if (aRow < 0 || std::size_t(aRow) >= aTaskList.size())
        return;
    const int level = aTaskList[std::size_t(aRow)].Level;
    for (std::size_t i = std::size_t(aRow) + 1; i < aTaskList.size(); ++i) {
        if (aTaskList[i].Level <= level)
            break;
        aTaskList[i].TaskMerged = true;
    }
}

void MarkSubtasksMerged(int aRow)
{
    MarkSubtasksMerged(outputState().TaskList.rows(), aRow);
}

} // namespace output
