/*
 * Builds test cases for a three-way XML merge: one file is taken as the base and each branch gets
 * one small edit of a chosen kind. A table ties each kind to functions that find suitable
 * elements, functions that edit them, and rules for how far apart the two edits must be.
 * GenerateCase draws a file and elements from a seeded generator, finds the same elements in two
 * fresh copies by their position, and runs the edits there. An edit that can't be made returns an
 * empty text, which sends the case back for another draw. The three trees are then written out by
 * the same writer, so that they differ by the edits alone.
 */
#include "edit_generator.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <map>
#include <sstream>

namespace edit_generator {

namespace {

using Node = pugi::xml_node;
using Path = std::vector<int>;

// Text kept as read: whitespace between elements and line ends as they are.
constexpr unsigned parseFlags
    = (pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration) & ~pugi::parse_eol;

// Program files small enough that a case runs in a second or two under the sanitizers.
constexpr qint64 smallestProgramFile = 3000;
constexpr qint64 largestProgramFile = 80000;
// Repository files have no lower limit: filesOf passes 0 for them. An empty file can therefore be
// listed, and GenerateCase passes over it when its bytes turn out empty.
constexpr qint64 largestRepositoryFile = 200000;
// Files tried for a case before the kind is given up.
constexpr int attemptsPerCase = 400;

// splitmix64: a small generator whose sequence is the same on every platform.
struct Rng
{
    // The whole position in the sequence. Copying an Rng copies this position, so the copy yields
    // the same numbers as the original from there on; GenerateCase relies on that for alike edits.
    quint64 state;
    quint64 next()
    {
        // Unsigned arithmetic wraps on overflow by the rules of the language, so the sum and the
        // products below are well defined and equal everywhere.
        quint64 z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives a number from 0 to aCount - 1, for example 17 drawn with a count of 5 gives 2. A count
    // of zero or less gives 0 without drawing, so the sequence does not advance; callers that
    // index a list with the result must check that it is not empty.
    int below(int aCount) { return aCount <= 0 ? 0 : int(next() % quint64(aCount)); }
};

// Mixes the seed, the kind's name and the index into one starting state, so that each kind and
// index has its own sequence and a case can be made again without making those before it. The
// index goes into the upper half of the number: index 3 contributes 3 times 2 to the power 32.
quint64 caseSeed(quint64 aSeed, const QString &aKind, int aIndex)
{
    quint64 h = 1469598103934665603ull; // FNV-1a
    for (const char c : aKind.toUtf8()) {
        // The cast keeps a byte above 127 from being sign-extended where char is signed, which
        // would give another hash and so other cases on that platform.
        h ^= quint8(c);
        h *= 1099511628211ull;
    }
    Rng rng { aSeed ^ h ^ (quint64(aIndex) << 32) };
    // One draw scatters the mixed value, so neighbouring seeds or indexes do not begin from
    // neighbouring states.
    return rng.next();
}

// ---------------------------------------------------------------- tree helpers

bool isNamed(Node aNode, const char *aName)
{
    // A null node has the type node_null, so the test is false for it and callers may pass the
    // result of a failed lookup.
    return aNode.type() == pugi::node_element && std::strcmp(aNode.name(), aName) == 0;
}

// Skips the whitespace text that the parse flags keep as nodes. With no name given it takes
// elements of any name, and a null node gives an empty list. The list holds handles taken at the
// time of the call, so an element inserted later does not appear in it.
std::vector<Node> elementChildren(Node aNode, const char *aName = nullptr)
{
    std::vector<Node> out;
    for (Node c = aNode.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && (!aName || std::strcmp(c.name(), aName) == 0))
            out.push_back(c);
    return out;
}

// Collects matches in document order, a parent before what it contains. A match is itself searched
// further, which is how tasks nested in tasks are found. The starting node is not tested. An
// element named aStopAt is left out together with everything below it.
void descendants(Node aNode, const char *aName, std::vector<Node> &aOut,
                 const char *aStopAt = nullptr)
{
    for (Node c = aNode.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        // Tested before the name match, so an element with the stop name is not collected even
        // when it is also the name sought.
        if (aStopAt && std::strcmp(c.name(), aStopAt) == 0)
            continue;
        if (std::strcmp(c.name(), aName) == 0)
            aOut.push_back(c);
        descendants(c, aName, aOut, aStopAt);
    }
}

std::vector<Node> descendants(Node aNode, const char *aName, const char *aStopAt = nullptr)
{
    std::vector<Node> out;
    descendants(aNode, aName, out, aStopAt);
    return out;
}

// Counts the elements before this one, whatever their names, and ignores text and comments. The
// result is therefore the position of the node in elementChildren of its parent, which is what
// resolve looks up.
int elementIndex(Node aNode)
{
    int i = 0;
    for (Node c = aNode.previous_sibling(); c; c = c.previous_sibling())
        if (c.type() == pugi::node_element)
            ++i;
    return i;
}

// Gives the steps from the root element down to the node. The third element inside the root's
// first element has the path {0, 2}, and the root itself has an empty path.
Path pathOf(Node aNode)
{
    Path p;
    // The walk stops at the root element, whose parent is the document and not an element. Steps
    // are found from the bottom up, hence the insertion at the front.
    for (Node n = aNode; n && n.parent() && n.parent().type() == pugi::node_element; n = n.parent())
        p.insert(p.begin(), elementIndex(n));
    return p;
}

// Follows a path made by pathOf in another tree parsed from the same bytes. It must be used before
// that tree is edited, because an added or removed element shifts the positions after it and the
// path would lead elsewhere.
Node resolve(Node aRoot, const Path &aPath)
{
    Node n = aRoot;
    for (const int i : aPath) {
        const std::vector<Node> kids = elementChildren(n);
        // A step beyond the children present gives a null node rather than reading past the list.
        if (i >= int(kids.size()))
            return {};
        n = kids[std::size_t(i)];
    }
    return n;
}

// Walks up from aNode, and two handles are equal when they refer to the same node of the same
// tree. Handles from the base and from a branch therefore do not match even at the same position.
bool isAncestorOrSelf(Node aAncestor, Node aNode)
{
    for (Node n = aNode; n; n = n.parent())
        if (n == aAncestor)
            return true;
    return false;
}

// Finds the nearest enclosing element of that name. The search begins at the parent, so a Task
// given here yields the task around it and not itself.
Node ancestorNamed(Node aNode, const char *aName)
{
    for (Node n = aNode.parent(); n; n = n.parent())
        if (isNamed(n, aName))
            return n;
    return {};
}

// Requires val to be the sole attribute and its value to be exactly Y or N. An element such as <A
// val="Y"/> can pass, while one with an id beside val does not.
bool isYesNo(Node aNode)
{
    const pugi::xml_attribute a = aNode.first_attribute();
    return a && !a.next_attribute() && std::strcmp(a.name(), "val") == 0
        && (std::strcmp(a.value(), "Y") == 0 || std::strcmp(a.value(), "N") == 0)
        && !aNode.first_child().find_child([](Node c) { return c.type() == pugi::node_element; });
}

// Returns whatever leading number the text has and reports through aOk whether the whole text was
// one. "12" gives 12 and true, "12px" gives 12 and false, an empty text gives 0 and false. An
// absent attribute reads as an empty text, so it counts as 0.
long long number(const char *aText, bool *aOk = nullptr)
{
    char *end = nullptr;
    const long long v = std::strtoll(aText, &end, 10);
    // The first test refuses an empty text, for which end also stands at the closing zero and
    // would otherwise look like a complete number.
    if (aOk)
        *aOk = *aText && end && *end == 0;
    return v;
}

// The search starts from 0, and missing or non-numeric values count by their leading number or as
// 0. An empty list therefore gives 0, and a caller that adds 1 starts its ids at 1.
long long largestAttribute(const std::vector<Node> &aNodes, const char *aAttribute)
{
    long long m = 0;
    for (const Node n : aNodes)
        m = std::max(m, number(n.attribute(aAttribute).value()));
    return m;
}

// Covers the given node, its following siblings and everything below them: the recursion passes a
// first child and the loop takes its siblings. Called with the root it gives the highest FlowIsn
// of the whole file, so a number above it is free in each task.
long long largestFlowIsn(Node aRoot)
{
    long long m = 0;
    for (Node n = aRoot; n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element)
            continue;
        if (const pugi::xml_attribute a = n.attribute("FlowIsn"))
            m = std::max(m, number(a.value()));
        if (n.first_child())
            m = std::max(m, largestFlowIsn(n.first_child()));
    }
    return m;
}

// Raises a counter element (<LastIsn val="n"/>) or attribute to at least aValue.
void raiseCounter(pugi::xml_attribute aCounter, long long aValue)
{
    // A null attribute tests false, so a file without the counter is left as it is. A counter that
    // is already higher is kept too: 15 stays 15 when the new id is 12.
    if (aCounter && number(aCounter.value()) < aValue)
        aCounter.set_value(QByteArray::number(aValue).constData());
}

// The whitespace text just before an element, or a null node.
Node whitespaceBefore(Node aNode)
{
    // Indentation exists as nodes because the parse flags ask for whitespace text. Elements
    // written without a gap between them have no such node, and the null result tells callers to
    // add no indentation either.
    const Node p = aNode.previous_sibling();
    return p && p.type() == pugi::node_pcdata ? p : Node();
}

// Inserts a copy of aProto after aAnchor, indented as aAnchor is.
Node insertCopyAfter(Node aProto, Node aAnchor)
{
    Node parent = aAnchor.parent();
    Node at = aAnchor;
    // The indentation goes in first and the copy after it, giving anchor, indentation, copy. The
    // text that follows the anchor then serves the copy.
    if (const Node ws = whitespaceBefore(aAnchor))
        at = parent.insert_copy_after(ws, aAnchor);
    return parent.insert_copy_after(aProto, at);
}

// Inserts a copy of aProto before aAnchor, indented as aAnchor is.
Node insertCopyBefore(Node aProto, Node aAnchor)
{
    Node parent = aAnchor.parent();
    // The copy lands between the anchor and the anchor's indentation and so takes that indentation
    // over. The same text is then repeated in front of the anchor to keep it on its own line.
    const Node copy = parent.insert_copy_before(aProto, aAnchor);
    if (const Node ws = whitespaceBefore(copy))
        parent.insert_copy_before(ws, aAnchor);
    return copy;
}

// Removes an element with the whitespace that indents it.
void removeElement(Node aNode)
{
    // The whitespace in front goes and the one behind stays, so the next element or the closing
    // tag keeps its own line and no blank line is left. The caller's handle must not be used after
    // this, so whatever is to be said of the element has to be read first.
    Node parent = aNode.parent();
    if (const Node ws = whitespaceBefore(aNode))
        parent.remove_child(ws);
    parent.remove_child(aNode);
}

// The line break and indentation before an element ("\r\n      ").
QByteArray indentationOf(Node aNode)
{
    // The text is copied, so it stays usable after the tree changes. An element with no text
    // before it is treated as if it began after a bare line feed.
    const Node ws = whitespaceBefore(aNode);
    return ws ? QByteArray(ws.value()) : QByteArray("\n");
}

// A readable path: tags with the key that tells siblings apart.
QString describe(Node aNode)
{
    // Walks from the node up to the root element and puts each part in front, so the path reads
    // from the top. A task whose header has ISN_2 4 appears as Task[ISN_2=4]. A null node gives
    // just a slash, so the result is not empty even then.
    QStringList parts;
    for (Node n = aNode; n && n.type() == pugi::node_element; n = n.parent()) {
        QString part = QString::fromUtf8(n.name());
        if (isNamed(n, "Task")) {
            part += QStringLiteral("[ISN_2=%1]")
                        .arg(QString::fromUtf8(n.child("Header").attribute("ISN_2").value()));
        } else if (isNamed(n, "LogicLine")) {
            // A logic line is told apart by its first operation and that operation's FlowIsn. A
            // line without elements yields a null node, whose name and attribute read as empty
            // texts.
            const Node op = elementChildren(n).empty() ? Node() : elementChildren(n).front();
            part += QStringLiteral("[%1 FlowIsn=%2]")
                        .arg(QString::fromUtf8(op.name()),
                             QString::fromUtf8(op.attribute("FlowIsn").value()));
        } else if (const pugi::xml_attribute id = n.attribute("id")) {
            part += QStringLiteral("[id=%1]").arg(QString::fromUtf8(id.value()));
        }
        parts.prepend(part);
    }
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

// ---------------------------------------------------------------- kinds

enum class Family { Program, DataSources, Models, Menus, Helps, Programs };

// What an edit knows besides its element: the branch it works for, the shared random sequence, and
// the branch's own tree. Edits look through the root for the highest ids in use and derive new
// values from the side.
struct Ctx
{
    // New ids are commonly the highest one plus 1 plus this side, so the branches do not claim the
    // same number. For an alike edit both contexts carry 0, which makes both branches produce the
    // target's values.
    int side; // 0: the target branch (ours), 1: the source branch (theirs)
    // A reference, so a number drawn by one branch's edit moves the sequence on for the other.
    // Alike edits get two equal generators instead.
    Rng &rng;
    Node root;

    const char *sideName() const { return side == 0 ? "target" : "source"; }
    // A value that each branch sets differently.
    QByteArray sideText(const char *aWas) const
    {
        return QByteArray(aWas) + (side == 0 ? " (target)" : " (source)");
    }
};

using Candidates = std::function<std::vector<Node>(Node aRoot)>;
// Makes the edit on the element; returns what it did, or an empty text when it could not.
using Edit = std::function<QString(Node aTarget, Ctx &aCtx)>;
using Unit = std::function<Node(Node)>;

// One way to carry out a kind: which files to open, which elements qualify, what to do to them,
// and how the two branches' elements must relate. The table fills it in by position, so the order
// of the fields matters.
struct Target
{
    Family family;
    // Runs on the base tree. Its conditions must cover what the edit takes for granted, since
    // several edits use the last or first element of a list without checking that there is one.
    Candidates candidates;
    Edit edit;
    // How far apart the edits of two branches must be: 0, different units; n, units of one
    // parent at least n elements apart (an element deleted, added or moved beside another's
    // edit touches the same stretch).
    int distance = 0;
    // Maps a candidate to the element whose separation counts, such as the logic line around a
    // value. Left empty, the candidate stands for itself.
    Unit unit = {};
    // Both branches edit the same element (for a clean merge, in ways that do not overlap).
    bool sameElement = false;
    // Both branches make the very same edit: one change, never a conflict.
    bool alike = false;
};

// A kind may offer several targets, so that cases of one kind spread over different files and
// elements. The overlap decides how GenerateCase pairs the branches: None normally asks for two
// separate elements, the others for one and the same.
struct KindRecipe
{
    const char *name;
    Overlap overlap;
    std::vector<Target> targets; // one is drawn per case
};

// --- edits shared by several kinds

QString flip(Node aNode, Ctx &)
{
    pugi::xml_attribute val = aNode.attribute("val");
    const char *was = val.value();
    // Described before the value is set, because was points into the attribute's own storage,
    // which the change may overwrite.
    const QString what
        = QStringLiteral("%1 %2 -> %3")
              .arg(describe(aNode), QString::fromUtf8(was),
                   std::strcmp(was, "Y") == 0 ? QStringLiteral("N") : QStringLiteral("Y"));
    val.set_value(std::strcmp(was, "Y") == 0 ? "N" : "Y");
    return what;
}

// Makes an edit that appends the side to an attribute, so "Total" becomes "Total (target)" on one
// branch and "Total (source)" on the other. The returned function keeps the pointer and not a copy
// of the name, so the name must outlive it, as a string literal does.
Edit setAttributeText(const char *aAttribute)
{
    return [aAttribute](Node aNode, Ctx &aCtx) -> QString {
        pugi::xml_attribute a = aNode.attribute(aAttribute);
        if (!a)
            return {};
        // An own copy of the new text, made while the old value can still be read. The description
        // below needs both values, so the attribute is set last.
        const QByteArray now = aCtx.sideText(a.value());
        const QString what = QStringLiteral("%1@%2 \"%3\" -> \"%4\"")
                                 .arg(describe(aNode), QString::fromUtf8(aAttribute),
                                      QString::fromUtf8(a.value()), QString::fromUtf8(now));
        a.set_value(now.constData());
        return what;
    };
}

// Adds 7 on the target and 13 on the source, so one element edited by both ends with two values:
// 100 becomes 107 and 113. A val that is not wholly a number is left alone and the empty result
// rejects the draw.
QString bumpNumber(Node aNode, Ctx &aCtx)
{
    pugi::xml_attribute a = aNode.attribute("val");
    bool ok = false;
    const long long was = number(a.value(), &ok);
    if (!ok)
        return {};
    const long long now = was + (aCtx.side == 0 ? 7 : 13);
    a.set_value(QByteArray::number(now).constData());
    return QStringLiteral("%1 %2 -> %3").arg(describe(aNode)).arg(was).arg(now);
}

QString removeIt(Node aNode, Ctx &)
{
    // The description has to come first, since the element no longer exists after the removal.
    const QString what = QStringLiteral("deleted ") + describe(aNode);
    removeElement(aNode);
    return what;
}

// --- program files

std::vector<Node> tasks(Node aRoot)
{
    // Nested tasks are included, each as an entry of its own, with an outer task before those
    // inside it.
    return descendants(aRoot, "Task");
}

// The logic lines whose operation can go or move without breaking a block or the data view.
bool isPlainLine(Node aLine)
{
    static const char *const plain[]
        = { "Remark", "Update", "Evaluate", "RaiseEvent", "CallTask", "Verify" };
    const std::vector<Node> kids = elementChildren(aLine);
    // A line must hold exactly one operation. An empty line is refused, and so is one where moving
    // the line would carry a second operation along.
    if (kids.size() != 1)
        return false;
    return std::any_of(std::begin(plain), std::end(plain),
                       [&](const char *n) { return isNamed(kids.front(), n); });
}

std::vector<Node> plainLines(Node aRoot)
{
    std::vector<Node> out;
    for (const Node line : descendants(aRoot, "LogicLine"))
        if (isPlainLine(line))
            out.push_back(line);
    return out;
}

// Looks at every depth below the node, but not at the node itself. An element that qualifies is
// still searched for further values inside it.
void yesNoValuesBelow(Node aNode, std::vector<Node> &aOut)
{
    for (const Node n : elementChildren(aNode)) {
        if (isYesNo(n))
            aOut.push_back(n);
        yesNoValuesBelow(n, aOut);
    }
}

// Takes the Y/N values at any depth inside each task's own Information element. A nested task is
// visited through the list of tasks and not through its parent, and a task without that element
// adds nothing.
std::vector<Node> taskPropertyCandidates(Node aRoot)
{
    std::vector<Node> out;
    for (const Node task : tasks(aRoot))
        yesNoValuesBelow(task.child("Information"), out);
    return out;
}

// Looks at the direct children of Header alone, unlike the search through Information, which goes
// to any depth.
std::vector<Node> taskHeaderCandidates(Node aRoot)
{
    std::vector<Node> out;
    for (const Node task : tasks(aRoot))
        for (const Node n : elementChildren(task.child("Header")))
            if (isYesNo(n))
                out.push_back(n);
    return out;
}

// Accepts the line itself or something inside it. Outside a logic line the result is null, and
// apart then refuses the pair.
Node lineOf(Node aNode)
{
    return isNamed(aNode, "LogicLine") ? aNode : ancestorNamed(aNode, "LogicLine");
}

// Offers the values directly under a line's single operation: Y/N elements, and the Text of a
// remark. The table uses lineOf as the unit, so two values of one line do not count as separate
// edits.
std::vector<Node> lineValueCandidates(Node aRoot)
{
    std::vector<Node> out;
    for (const Node line : descendants(aRoot, "LogicLine")) {
        const std::vector<Node> ops = elementChildren(line);
        if (ops.size() != 1)
            continue;
        for (const Node n : elementChildren(ops.front()))
            if (isYesNo(n) || (isNamed(ops.front(), "Remark") && isNamed(n, "Text")))
                out.push_back(n);
    }
    return out;
}

std::vector<Node> remarkTextCandidates(Node aRoot)
{
    std::vector<Node> out;
    // The val attribute is required here because setAttributeText can't change a text that lacks
    // it.
    for (const Node line : descendants(aRoot, "LogicLine"))
        if (const Node text = line.child("Remark").child("Text"); text && text.attribute("val"))
            out.push_back(text);
    return out;
}

// Chooses the edit by the element's name: a Text gets the side appended, and other candidates are
// Y/N values to be switched.
QString changeLineValue(Node aNode, Ctx &aCtx)
{
    return isNamed(aNode, "Text") ? setAttributeText("val")(aNode, aCtx) : flip(aNode, aCtx);
}

// Changes something inside a logic line: a remark's text or a Y/N value of its operation.
QString changeInsideLine(Node aLine, Ctx &aCtx)
{
    // Gathers the changeable values of the line's operation and draws one. The line must have an
    // operation, which plainLines ensures. An operation with nothing to change gives an empty
    // result, so the draw is dropped.
    std::vector<Node> values;
    for (const Node n : elementChildren(elementChildren(aLine).front()))
        if (isYesNo(n) || isNamed(n, "Text"))
            values.push_back(n);
    if (values.empty())
        return {};
    return changeLineValue(values[std::size_t(aCtx.rng.below(int(values.size())))], aCtx);
}

// Declared ahead of its definition because addRemarkLine calls it with a drawn position.
// addSelectInsideLink calls it too, with the position fixed to after the line.
QString addRemarkLineAt(Node aAnchor, Ctx &aCtx, bool aBefore);

QString addRemarkLine(Node aAnchor, Ctx &aCtx)
{
    // Alike edits read equal sequences, so both branches draw the same answer and put the remark
    // at the same place.
    const bool before = aCtx.rng.below(2) == 0;
    return addRemarkLineAt(aAnchor, aCtx, before);
}

// Writes the new line as text with the file's own line breaks and margin, parses that text into a
// document of its own, and copies its root element beside the anchor.
QString addRemarkLineAt(Node aAnchor, Ctx &aCtx, bool aBefore)
{
    // A remark written as the platform writes one, indented as the line before it.
    const QByteArray indent = indentationOf(aAnchor);
    // The parse flags leave line ends unconverted, so the carriage return is still visible here
    // and the new line can follow the file's style.
    const QByteArray lineBreak = indent.contains('\r') ? "\r\n" : "\n";
    // Keeps what follows the last line feed: a line feed and six blanks give a margin of six
    // blanks. Without a line feed the search gives -1 and the whole text is the margin.
    const QByteArray margin = indent.mid(indent.lastIndexOf('\n') + 1);
    // With 40 as the highest in the file, the target's remark gets 41 and the source's 42, so both
    // can stand in the merged file.
    const long long flowIsn = largestFlowIsn(aCtx.root) + 1 + aCtx.side;
    const QByteArray text = QByteArray("generated remark of the ") + aCtx.sideName();
    const QByteArray fragment = "<LogicLine>" + lineBreak + margin + "  <Remark FlowIsn=\""
        + QByteArray::number(flowIsn) + "\">" + lineBreak + margin + "    <Type val=\"0\"/>"
        + lineBreak + margin + "    <Text val=\"" + text + "\"/>" + lineBreak + margin
        + "  </Remark>" + lineBreak + margin + "</LogicLine>";
    // A temporary document. Inserting copies the element into the branch's tree, so nothing there
    // depends on this one after the return.
    pugi::xml_document line;
    // The same flags as for the files, since without them the line breaks and indentation inside
    // the fragment would be lost on parsing.
    if (!line.load_buffer(fragment.constData(), std::size_t(fragment.size()), parseFlags))
        return {};
    const bool before = aBefore;
    const Node added = before ? insertCopyBefore(line.document_element(), aAnchor)
                              : insertCopyAfter(line.document_element(), aAnchor);
    return QStringLiteral("added ") + describe(added)
        + (before ? QStringLiteral(" before ") : QStringLiteral(" after ")) + describe(aAnchor);
}

// Moves an element two places down its list (or up, at the end of the list).
QString moveTwoPlaces(Node aNode, Ctx &)
{
    const QString from = describe(aNode);
    // Places are counted among siblings of the same name, so other elements in between do not
    // count as a step.
    const std::vector<Node> siblings = elementChildren(aNode.parent(), aNode.name());
    const auto at = std::find(siblings.begin(), siblings.end(), aNode) - siblings.begin();
    // In A B C D E, moving B puts it after D and gives A C D B E. The element needs two like-named
    // siblings after it for this.
    if (at + 2 < std::ptrdiff_t(siblings.size())) {
        // The copy is made before the original is removed, since the original is what gets copied.
        insertCopyAfter(aNode, siblings[std::size_t(at + 2)]);
        removeElement(aNode);
        return QStringLiteral("moved %1 two places down").arg(from);
    }
    // Too close to both ends: the middle one of three has a single neighbour on each side and
    // can't move two places either way.
    if (at < 2)
        return {};
    // Moving up from index 4 puts the copy before the sibling at index 2, so again two elements
    // are passed.
    insertCopyBefore(aNode, siblings[std::size_t(at - 2)]);
    removeElement(aNode);
    return QStringLiteral("moved %1 two places up").arg(from);
}

// The columns listed under each task's own Resource. They are what the edits here rename, move and
// lengthen as variables.
std::vector<Node> taskColumns(Node aRoot)
{
    std::vector<Node> out;
    for (const Node task : tasks(aRoot))
        for (const Node c : elementChildren(task.child("Resource").child("Columns"), "Column"))
            out.push_back(c);
    return out;
}

// The virtual variables' definitions of a task (Select lines of type V), subtasks left out.
std::vector<Node> virtualSelects(Node aTask)
{
    std::vector<Node> out;
    for (const Node select : descendants(aTask.child("TaskLogic"), "Select"))
        if (std::strcmp(select.child("Type").attribute("val").value(), "V") == 0)
            out.push_back(select);
    return out;
}

// Offers column lists, not single columns. Each must have a column, and its task a Select line of
// type V, because addVariable copies the last of each.
std::vector<Node> variableListCandidates(Node aRoot)
{
    std::vector<Node> out;
    for (const Node task : tasks(aRoot)) {
        const Node columns = task.child("Resource").child("Columns");
        if (columns && !elementChildren(columns, "Column").empty() && !virtualSelects(task).empty())
            out.push_back(columns);
    }
    return out;
}

// A variable stands in two places: a Column in the task's list and a Select line in its logic that
// refers to it by id. Both are made by copying the last existing one, and both must receive the
// same new id or the definition would point at another variable.
QString addVariable(Node aColumns, Ctx &aCtx)
{
    const Node task = aColumns.parent().parent();
    const std::vector<Node> columns = elementChildren(aColumns, "Column");
    const std::vector<Node> selects = virtualSelects(task);
    // Ids are counted within this task's list. With 8 as the highest, the target's variable gets 9
    // and the source's 10.
    const long long id = largestAttribute(columns, "id") + 1 + aCtx.side;
    const Node column = insertCopyAfter(columns.back(), columns.back());
    column.attribute("id").set_value(QByteArray::number(id).constData());
    column.attribute("name").set_value(
        (QByteArray("generated variable of the ") + aCtx.sideName()).constData());
    // The whole logic line is copied, not just the Select in it, so the new definition stands on a
    // line of its own right after the last virtual one.
    const Node lastLine = lineOf(selects.back());
    const Node select = insertCopyAfter(lastLine, lastLine).child("Select");
    // Counted after the insertion, so the new Select is included: a task with nine of them before
    // gives its tenth the number 10. Selects of every type in this task's logic count.
    const int fieldId = int(descendants(task.child("TaskLogic"), "Select").size());
    select.attribute("FieldID").set_value(fieldId);
    select.attribute("id").set_value(QByteArray::number(id).constData());
    select.attribute("FlowIsn").set_value(
        QByteArray::number(largestFlowIsn(aCtx.root) + 1 + aCtx.side).constData());
    // Ties the definition to the column added above. The copied line would otherwise still refer
    // to the variable it was copied from.
    select.child("Column").attribute("val").set_value(QByteArray::number(id).constData());
    return QStringLiteral("added variable %1 with its definition line to %2")
        .arg(id)
        .arg(describe(task));
}

// Tasks that lie inside another task and hold none themselves. Copying or deleting one then
// concerns a single task, with no nested ones whose numbers would be doubled or lost.
std::vector<Node> leafSubtasks(Node aRoot)
{
    std::vector<Node> out;
    for (const Node task : tasks(aRoot))
        if (isNamed(task.parent(), "Task") && elementChildren(task, "Task").empty())
            out.push_back(task);
    return out;
}

// Looks through the whole file for a TaskID beside an OperationType of T whose obj is this task's
// ISN_2. The type matters, because the same number with another type does not count as a call of
// this subtask.
bool subtaskIsCalled(Node aRoot, Node aTask)
{
    const char *isn = aTask.child("Header").attribute("ISN_2").value();
    for (const Node id : descendants(aRoot, "TaskID"))
        if (std::strcmp(id.parent().child("OperationType").attribute("val").value(), "T") == 0
            && std::strcmp(id.attribute("obj").value(), isn) == 0)
            return true;
    return false;
}

// Leaves out subtasks that such a call names, so deleting one does not leave that call pointing at
// a task that is gone.
std::vector<Node> uncalledLeafSubtasks(Node aRoot)
{
    std::vector<Node> out;
    for (const Node task : leafSubtasks(aRoot))
        if (!subtaskIsCalled(aRoot, task))
            out.push_back(task);
    return out;
}

// Copies the subtask beside itself and gives the copy a number above every ISN_2 in the file, not
// just above its siblings. With 12 as the highest, the target's copy gets 13 and the source's 14.
QString addSubtask(Node aTask, Ctx &aCtx)
{
    long long isn = 0;
    for (const Node t : tasks(aCtx.root))
        isn = std::max(isn, number(t.child("Header").attribute("ISN_2").value()));
    const Node copy = insertCopyAfter(aTask, aTask);
    const Node header = copy.child("Header");
    // Set before the copy is described, since describe names a task by this number and would
    // otherwise show that of the original.
    header.attribute("ISN_2").set_value(QByteArray::number(isn + 1 + aCtx.side).constData());
    header.attribute("Description")
        .set_value((QByteArray("generated subtask of the ") + aCtx.sideName()).constData());
    return QStringLiteral("added %1 as a copy of %2").arg(describe(copy), describe(aTask));
}

// Gathers positions and sizes that are whole numbers and belong directly to the property list of a
// control or a form. The results are grouped by property name within each TaskForms, and this
// order decides which element a drawn number selects.
std::vector<Node> formPropertyCandidates(Node aRoot)
{
    std::vector<Node> out;
    for (const Node forms : descendants(aRoot, "TaskForms"))
        for (const char *name : { "X", "Y", "Width", "Height" })
            for (const Node n : descendants(forms, name)) {
                bool ok = false;
                // Called for the flag alone: bumpNumber would refuse a value that is not a number.
                number(n.attribute("val").value(), &ok);
                const Node owner = n.parent().parent();
                if (ok && isNamed(n.parent(), "PropertyList")
                    && (isNamed(owner, "Control") || isNamed(owner, "FormEntry")))
                    out.push_back(n);
            }
    return out;
}

// Goes from the property over its list to the control or form. As the unit, it makes the branches
// edit different owners; a form and a control inside it do not qualify either, because apart
// refuses an element that contains the other.
Node ownerOfProperty(Node aNode)
{
    return aNode.parent().parent();
}

std::vector<Node> controls(Node aRoot)
{
    return descendants(aRoot, "Control");
}

// Controls of a form are siblings in the file and name their father by id in ISN_FATHER. A control
// that a sibling names so is left out, because removing it would leave that sibling with a father
// that does not exist.
std::vector<Node> leafControls(Node aRoot)
{
    std::vector<Node> out;
    for (const Node control : controls(aRoot)) {
        const char *id = control.attribute("id").value();
        bool father = false;
        for (const Node other : elementChildren(control.parent(), "Control"))
            father = father || std::strcmp(other.attribute("ISN_FATHER").value(), id) == 0;
        if (!father)
            out.push_back(control);
    }
    return out;
}

// Places a copy right after the control and renumbers it within its form. With 12 as the highest
// id the target's copy becomes 13 and the source's 14, and the form's own counters are raised to
// match.
QString addControl(Node aControl, Ctx &aCtx)
{
    const Node form = aControl.parent();
    const long long id = largestAttribute(elementChildren(form, "Control"), "id") + 1 + aCtx.side;
    const Node copy = insertCopyAfter(aControl, aControl);
    copy.attribute("id").set_value(QByteArray::number(id).constData());
    raiseCounter(form.attribute("_last_isn"), id);
    // The test id is a second numbering, changed when the control has one. It continues from the
    // form's counter and not from the ids of the controls.
    if (pugi::xml_attribute test = copy.attribute("_test_id")) {
        const long long testId = number(form.attribute("_last_test_id").value()) + 1 + aCtx.side;
        test.set_value(QByteArray::number(testId).constData());
        raiseCounter(form.attribute("_last_test_id"), testId);
    }
    // The copy gets a name of its own where the original has one, so the controls added by the two
    // branches can be told apart.
    if (const Node name = copy.child("PropertyList").child("ControlName"))
        name.attribute("val").set_value(
            (QByteArray("generated control of the ") + aCtx.sideName()).constData());
    return QStringLiteral("added %1 as a copy of %2").arg(describe(copy), describe(aControl));
}

// --- repository files

std::vector<Node> dataObjects(Node aRoot)
{
    return descendants(aRoot, "DataObject");
}

// Covers the Y/N elements directly under a data object. Those of its columns and indexes lie
// deeper and are not taken; indexes have a finder of their own.
std::vector<Node> dataObjectPropertyCandidates(Node aRoot)
{
    std::vector<Node> out;
    for (const Node object : dataObjects(aRoot))
        for (const Node n : elementChildren(object))
            if (isYesNo(n))
                out.push_back(n);
    return out;
}

QString addDataObject(Node aObject, Ctx &aCtx)
{
    const Node header = aCtx.root.child("Header");
    // Takes the larger of the highest id present and the file's counter, so a number the counter
    // has already passed is not given out again. With 7 as the highest id and 9 in LastIsn, the
    // target gets 10 and the source 11.
    const long long id = std::max(largestAttribute(dataObjects(aCtx.root), "id"),
                                  number(header.child("LastIsn").attribute("val").value()))
        + 1 + aCtx.side;
    const Node copy = insertCopyAfter(aObject, aObject);
    copy.attribute("id").set_value(QByteArray::number(id).constData());
    const QByteArray name = QByteArray("GENERATED_") + (aCtx.side == 0 ? "TARGET" : "SOURCE");
    copy.attribute("name").set_value(name.constData());
    // Changed where the object has one, so the copy does not share the physical name of the object
    // it came from.
    if (pugi::xml_attribute physical = copy.attribute("PhysicalName"))
        physical.set_value(name.constData());
    // The counter must not stay below an id in use, or the next addition that trusts it would
    // repeat the number.
    raiseCounter(header.child("LastIsn").attribute("val"), id);
    return QStringLiteral("added %1 as a copy of %2").arg(describe(copy), describe(aObject));
}

std::vector<Node> dataObjectColumns(Node aRoot)
{
    std::vector<Node> out;
    for (const Node object : dataObjects(aRoot))
        for (const Node c : elementChildren(object.child("Columns"), "Column"))
            out.push_back(c);
    return out;
}

// Column ids are numbered within their own data object, so the highest is sought among the
// siblings alone. The rest of the copied column stays as in the original.
QString addDataObjectColumn(Node aColumn, Ctx &aCtx)
{
    const long long id
        = largestAttribute(elementChildren(aColumn.parent(), "Column"), "id") + 1 + aCtx.side;
    const Node copy = insertCopyAfter(aColumn, aColumn);
    copy.attribute("id").set_value(QByteArray::number(id).constData());
    copy.attribute("name").set_value(aCtx.side == 0 ? "GENERATED_TARGET" : "GENERATED_SOURCE");
    return QStringLiteral("added %1 as a copy of %2").arg(describe(copy), describe(aColumn));
}

std::vector<Node> indexes(Node aRoot)
{
    std::vector<Node> out;
    for (const Node object : dataObjects(aRoot))
        for (const Node i : elementChildren(object.child("Indexes"), "Index"))
            out.push_back(i);
    return out;
}

// The unit for these values is the index around them, so each branch changes a different index.
std::vector<Node> indexPropertyCandidates(Node aRoot)
{
    std::vector<Node> out;
    for (const Node index : indexes(aRoot))
        for (const Node n : elementChildren(index))
            if (isYesNo(n))
                out.push_back(n);
    return out;
}

// Index ids belong to one data object, which keeps its own counter in IndexesLastIsn. The new id
// lies above both that counter and the ids present, and the counter is raised afterwards.
QString addIndex(Node aIndex, Ctx &aCtx)
{
    const Node object = aIndex.parent().parent();
    // The handle stays valid across the insertion, since adding an index does not touch this
    // element. Where the object has no counter it is null, reads as 0 and is not raised.
    const pugi::xml_attribute last = object.child("IndexesLastIsn").attribute("val");
    const long long id = std::max(largestAttribute(elementChildren(aIndex.parent(), "Index"), "id"),
                                  number(last.value()))
        + 1 + aCtx.side;
    const Node copy = insertCopyAfter(aIndex, aIndex);
    copy.attribute("id").set_value(QByteArray::number(id).constData());
    const QByteArray name = QByteArray("GENERATED_INDEX_") + (aCtx.side == 0 ? "TARGET" : "SOURCE");
    copy.attribute("name").set_value(name.constData());
    if (const Node physical = copy.child("PhysicalName"))
        physical.attribute("val").set_value(name.constData());
    raiseCounter(last, id);
    return QStringLiteral("added %1 as a copy of %2").arg(describe(copy), describe(aIndex));
}

// Follows the fixed path from the root instead of searching at every depth, so elements named
// Object elsewhere in the file are not taken for models.
std::vector<Node> models(Node aRoot)
{
    return elementChildren(aRoot.child("ModelsRepository").child("Models"), "Object");
}

// Numbered against both the models present and the header's counter, as data objects are. The copy
// keeps the original's settings under a new id and name.
QString addModel(Node aModel, Ctx &aCtx)
{
    const Node header = aCtx.root.child("Header");
    const long long id = std::max(largestAttribute(models(aCtx.root), "id"),
                                  number(header.child("LastIsn").attribute("val").value()))
        + 1 + aCtx.side;
    const Node copy = insertCopyAfter(aModel, aModel);
    copy.attribute("id").set_value(QByteArray::number(id).constData());
    copy.attribute("name").set_value(aCtx.side == 0 ? "GENERATED_TARGET" : "GENERATED_SOURCE");
    raiseCounter(header.child("LastIsn").attribute("val"), id);
    return QStringLiteral("added %1 as a copy of %2").arg(describe(copy), describe(aModel));
}

std::vector<Node> helps(Node aRoot)
{
    return descendants(aRoot, "Help");
}

// The new id comes from the highest one present, as no counter is read or raised for helps.
QString addHelp(Node aHelp, Ctx &aCtx)
{
    const long long id = largestAttribute(helps(aCtx.root), "id") + 1 + aCtx.side;
    const Node copy = insertCopyAfter(aHelp, aHelp);
    copy.attribute("id").set_value(QByteArray::number(id).constData());
    copy.attribute("name").set_value(
        (QByteArray("Generated help of the ") + aCtx.sideName()).constData());
    return QStringLiteral("added %1 as a copy of %2").arg(describe(copy), describe(aHelp));
}

// Menu entries with a text of their own (separators have none).
std::vector<Node> menuEntries(Node aRoot)
{
    std::vector<Node> out;
    for (const Node entry : descendants(aRoot, "MenuEntry"))
        if (entry.child("Description_U"))
            out.push_back(entry);
    return out;
}

// Returns the text elements themselves, for edits that change a text. The table gives their parent
// as the unit, so the distance between two edits is judged by entries.
std::vector<Node> menuTexts(Node aRoot)
{
    std::vector<Node> out;
    for (const Node entry : menuEntries(aRoot))
        out.push_back(entry.child("Description_U"));
    return out;
}

// Entries are numbered within the menu that directly holds them, and that menu's LastIsn is used
// and raised. Entries of another menu may carry the same ids.
QString addMenuEntry(Node aEntry, Ctx &aCtx)
{
    const Node menu = aEntry.parent();
    const pugi::xml_attribute last = menu.child("LastIsn").attribute("val");
    const long long id
        = std::max(largestAttribute(elementChildren(menu, "MenuEntry"), "id"), number(last.value()))
        + 1 + aCtx.side;
    const Node copy = insertCopyAfter(aEntry, aEntry);
    copy.attribute("id").set_value(QByteArray::number(id).constData());
    copy.child("Description_U")
        .attribute("val")
        .set_value((QByteArray("Generated entry of the ") + aCtx.sideName()).constData());
    raiseCounter(last, id);
    return QStringLiteral("added %1 as a copy of %2").arg(describe(copy), describe(aEntry));
}

// Takes the direct children of the Programs list, in the order of the file. Several edits rely on
// this order when they add at the end of the list.
std::vector<Node> programs(Node aRoot)
{
    return elementChildren(aRoot.child("ProgramsRepositoryOutLine").child("Programs"), "Program");
}

// Inserts a copy of the drawn program's entry right after it, under a number above both the
// header's counter and the ids in the list. Two branches adding after different programs get
// numbers one apart.
QString addProgram(Node aProgram, Ctx &aCtx)
{
    const Node header = aCtx.root.child("Header");
    const long long id = std::max(largestAttribute(programs(aCtx.root), "id"),
                                  number(header.child("LastIsn").attribute("val").value()))
        + 1 + aCtx.side;
    const Node copy = insertCopyAfter(aProgram, aProgram);
    copy.attribute("id").set_value(QByteArray::number(id).constData());
    raiseCounter(header.child("LastIsn").attribute("val"), id);
    return QStringLiteral("added %1 after %2").arg(describe(copy), describe(aProgram));
}

// --- edits that the two branches make differently to one element

// The same program added by both branches, the target after the drawn program, the source at
// the end of the list.
QString addProgramAtTwoPlaces(Node aProgram, Ctx &aCtx)
{
    const Node header = aCtx.root.child("Header");
    const std::vector<Node> all = programs(aCtx.root);
    // No side is added here, unlike in addProgram: both branches must give the program the same
    // number for it to be the same program.
    const long long id = std::max(largestAttribute(all, "id"),
                                  number(header.child("LastIsn").attribute("val").value()))
        + 1;
    const Node anchor = aCtx.side == 0 ? aProgram : all.back();
    // Behind the last program both branches would insert at one place, which is not this kind.
    // Refusing on the target is enough, since one empty result drops the case.
    if (aCtx.side == 0 && aProgram == all.back())
        return {};
    // Both branches copy the drawn program, whatever the anchor, so the two additions have the
    // same content and differ in place alone.
    const Node copy = insertCopyAfter(aProgram, anchor);
    copy.attribute("id").set_value(QByteArray::number(id).constData());
    raiseCounter(header.child("LastIsn").attribute("val"), id);
    return QStringLiteral("added %1 after %2").arg(describe(copy), describe(anchor));
}

// One program added by both branches, each with programs of its own beside it, as two users who
// each create programs in one project do: the target adds it after the drawn program and two
// more after it; the source adds it at the end of the list, after the drawn program, or after a
// program of its own.
QString addSharedProgramWithNeighbours(Node aProgram, Ctx &aCtx)
{
    const Node header = aCtx.root.child("Header");
    const std::vector<Node> all = programs(aCtx.root);
    if (aProgram == all.back())
        return {};
    // With 20 as the highest number, 21 is the shared program. The target also adds 23 and 24 and
    // the source may add 22, so the programs that belong to one branch do not collide.
    const long long shared = std::max(largestAttribute(all, "id"),
                                      number(header.child("LastIsn").attribute("val").value()))
        + 1;
    // Adds a copy of the drawn program after a given element, raises the counter, and returns the
    // copy so that the next one can be placed behind it.
    const auto addAfter = [&](Node aAnchor, long long aId) {
        const Node copy = insertCopyAfter(aProgram, aAnchor);
        copy.attribute("id").set_value(QByteArray::number(aId).constData());
        raiseCounter(header.child("LastIsn").attribute("val"), aId);
        return copy;
    };
    if (aCtx.side == 0) {
        const Node first = addAfter(aProgram, shared);
        // The inner call runs first, so the order becomes the drawn program, the shared one,
        // shared + 2, shared + 3.
        addAfter(addAfter(first, shared + 2), shared + 3);
        return QStringLiteral("added programs %1, %2 and %3 after %4")
            .arg(shared)
            .arg(shared + 2)
            .arg(shared + 3)
            .arg(describe(aProgram));
    }
    // The draw chooses where the shared program stands relative to the target's place: at the end
    // of the list, at the same place, or at the same place with a program of the source's own in
    // front.
    switch (aCtx.rng.below(3)) {
    case 0:
        addAfter(all.back(), shared);
        return QStringLiteral("added program %1 at the end").arg(shared);
    case 1:
        addAfter(aProgram, shared);
        return QStringLiteral("added program %1 after %2").arg(shared).arg(describe(aProgram));
    default:
        // The source's own program comes directly after the drawn one and the shared program
        // behind it, so the branches disagree on what precedes the shared program.
        addAfter(addAfter(aProgram, shared + 1), shared);
        return QStringLiteral("added programs %1 and %2 after %3")
            .arg(shared + 1)
            .arg(shared)
            .arg(describe(aProgram));
    }
}

// The numeric id of a form property (properties stand in the order of their ids).
long long propertyId(Node aProperty, bool *aOk = nullptr)
{
    return number(aProperty.attribute("id").value(), aOk);
}

// Where a property with id aId goes in a form's list: before the first property with a larger
// id; null when the list has it already or none comes after it.
Node propertyPlace(Node aList, long long aId)
{
    // With ids 10, 200 and 400 in the list, 358 belongs before 400. For 200 the result is null
    // because it is there already, and for 500 because nothing larger follows. Properties without
    // a numeric id are passed over.
    for (const Node p : elementChildren(aList)) {
        bool ok = false;
        const long long id = propertyId(p, &ok);
        if (ok && id == aId)
            return {};
        if (ok && id > aId)
            return p;
    }
    return {};
}

// The first control of a form with an X of its own.
Node placedControlOf(Node aForm)
{
    // Takes the first match in file order, so a finder and the edit that follows it on an equal
    // tree arrive at the same control.
    for (const Node control : elementChildren(aForm, "Control")) {
        bool ok = false;
        number(control.child("PropertyList").child("X").attribute("val").value(), &ok);
        if (ok)
            return control;
    }
    return {};
}

// Forms that lack a window type, with properties before and after its place, and a placed
// control.
std::vector<Node> formsWithoutWindowType(Node aRoot)
{
    std::vector<Node> out;
    for (const Node form : descendants(aRoot, "FormEntry")) {
        const Node list = form.child("PropertyList");
        // The number is the id that insertPropertyMidList gives to WindowType. A form that already
        // has it gives no place and is left out.
        const Node place = propertyPlace(list, 358);
        // The place must not be the first property, so that the insertion has a neighbour on both
        // sides. The test of place comes first because it also shows that the list is not empty.
        if (place && place != elementChildren(list).front() && placedControlOf(form))
            out.push_back(form);
    }
    return out;
}

// The source gives the form a window type, inserted in the middle of its properties; the target
// moves a control of the form and widens it.
QString insertPropertyMidList(Node aForm, Ctx &aCtx)
{
    const Node list = aForm.child("PropertyList");
    // The target's part leaves the property list's make-up alone and changes numbers: X of a
    // control goes up by 7, and so does the form's Width where it has one.
    if (aCtx.side == 0) {
        const QString moved
            = bumpNumber(placedControlOf(aForm).child("PropertyList").child("X"), aCtx);
        const Node width = list.child("Width");
        return width && width.attribute("val")
            ? moved + QStringLiteral(", ") + bumpNumber(width, aCtx)
            : moved;
    }
    const Node before = propertyPlace(list, 358);
    pugi::xml_document fragment;
    fragment.load_string("<WindowType id=\"358\" val=\"12\"/>");
    // The element is copied out of the small document and takes over the indentation of the
    // property it goes before.
    const Node added = insertCopyBefore(fragment.document_element(), before);
    return QStringLiteral("added %1 before %2").arg(describe(added), describe(before));
}

// Forms without custom properties of their own, in tasks with expressions, with a placed control.
std::vector<Node> formsWithoutCustomProperties(Node aRoot)
{
    std::vector<Node> out;
    for (const Node form : descendants(aRoot, "FormEntry")) {
        const Node list = form.child("PropertyList");
        const Node task = ancestorNamed(form, "Task");
        // Each condition serves one of the branches: the source adds the property and needs an
        // expression to refer to, the target needs a control with a numeric X.
        if (list.child("CustomProperties") || !placedControlOf(form)
            || elementChildren(task.child("Expressions"), "Expression").empty())
            continue;
        // Either at its place before a property with a larger id, or last.
        out.push_back(form);
    }
    return out;
}

// The source adds a custom property to the form (an element with elements inside, at its place
// among the properties); the target moves a control of the form.
QString addCustomProperties(Node aForm, Ctx &aCtx)
{
    // The form must have passed formsWithoutCustomProperties: the lines below take the first
    // property of the list and draw from the task's expressions without checking for either.
    const Node list = aForm.child("PropertyList");
    if (aCtx.side == 0)
        return bumpNumber(placedControlOf(aForm).child("PropertyList").child("X"), aCtx);
    const Node task = ancestorNamed(aForm, "Task");
    const std::vector<Node> expressions = elementChildren(task.child("Expressions"), "Expression");
    // Drawn on the source alone. The id is copied into a byte array, since it is used in the text
    // below and again in the description.
    const QByteArray expression
        = expressions[std::size_t(aCtx.rng.below(int(expressions.size())))].attribute("id").value();
    // Indented as the platform writes it, one step in per level from the list's properties.
    const QByteArray indent = indentationOf(elementChildren(list).front());
    const QByteArray lineBreak = indent.contains('\r') ? "\r\n" : "\n";
    const QByteArray margin = indent.mid(indent.lastIndexOf('\n') + 1);
    const QByteArray text = "<CustomProperties id=\"713\">" + lineBreak + margin
        + "  <CustomProperties>" + lineBreak + margin + "    <CustomProperty>" + lineBreak + margin
        + "      <Name val=\"Wallpaper\"/>" + lineBreak + margin + "      <Expression val=\""
        + expression + "\"/>" + lineBreak + margin + "    </CustomProperty>" + lineBreak + margin
        + "  </CustomProperties>" + lineBreak + margin + "</CustomProperties>";
    pugi::xml_document fragment;
    if (!fragment.load_buffer(text.constData(), std::size_t(text.size()), parseFlags))
        return {};
    // A null place leads to the end of the list, behind the last property. Otherwise the new
    // element goes before the first property with a larger id, which keeps the list in order.
    const Node before = propertyPlace(list, 713);
    const Node added = before
        ? insertCopyBefore(fragment.document_element(), before)
        : insertCopyAfter(fragment.document_element(), elementChildren(list).back());
    return QStringLiteral("added %1 with expression %2")
        .arg(describe(added), QString::fromUtf8(expression));
}

// The link lines whose block ends in a table column's Select line before its END_LINK.
std::vector<Node> linksWithSelects(Node aRoot)
{
    std::vector<Node> out;
    for (const Node lnk : descendants(aRoot, "LNK")) {
        // The edit raises this count, so a link without it can't be used.
        if (!lnk.attribute("VIEWS"))
            continue;
        Node line = lineOf(lnk).next_sibling("LogicLine");
        Node lastSelect;
        // Passes over the unbroken run of Select lines of type R that follows the link. Another
        // operation, another type or the end of the list stops it.
        while (line && line.child("Select")
               && std::strcmp(line.child("Select").child("Type").attribute("val").value(), "R")
                   == 0) {
            lastSelect = line;
            line = line.next_sibling("LogicLine");
        }
        // Accepted when the run had at least one line and was stopped by END_LINK itself. The edit
        // can then copy the line before the end and be sure that it is such a Select.
        if (lastSelect && line && line.child("END_LINK"))
            out.push_back(lnk);
    }
    return out;
}

// The source selects one more column of the linked table (a Select line appended inside the
// link, the link's count of views raised); the target adds a remark after the link's end.
QString addSelectInsideLink(Node aLnk, Ctx &aCtx)
{
    // Both branches look for the link's end first: the target puts its remark behind it, the
    // source adds its line in front of it. The two edits are close together but on different sides
    // of the end line.
    Node endLine = lineOf(aLnk).next_sibling("LogicLine");
    while (endLine && !endLine.child("END_LINK"))
        endLine = endLine.next_sibling("LogicLine");
    if (aCtx.side == 0)
        return addRemarkLineAt(endLine, aCtx, false);
    const Node lastLine = endLine.previous_sibling("LogicLine");
    const Node task = ancestorNamed(aLnk, "Task");
    // The highest FieldID and id are sought over the whole logic of this task, since the new
    // Select must differ from those outside the link as well.
    long long fieldId = 0;
    long long selectId = 0;
    for (const Node select : descendants(task.child("TaskLogic"), "Select")) {
        fieldId = std::max(fieldId, number(select.attribute("FieldID").value()));
        selectId = std::max(selectId, number(select.attribute("id").value()));
    }
    // The highest column selected inside this link. The loop stops before the end line, and a line
    // without a Select would count as 0.
    long long column = 0;
    for (Node line = lineOf(aLnk).next_sibling("LogicLine"); line != endLine;
         line = line.next_sibling("LogicLine"))
        column = std::max(column,
                          number(line.child("Select").child("Column").attribute("val").value()));
    // The last Select line is copied with its settings and then renumbered. Inserted behind that
    // line, the copy becomes the last one before END_LINK.
    const Node select = insertCopyAfter(lastLine, lastLine).child("Select");
    select.attribute("FieldID").set_value(QByteArray::number(fieldId + 1).constData());
    select.attribute("id").set_value(QByteArray::number(selectId + 1).constData());
    select.attribute("FlowIsn").set_value(
        QByteArray::number(largestFlowIsn(aCtx.root) + 2).constData());
    select.child("Column").attribute("val").set_value(QByteArray::number(column + 2).constData());
    // The count must follow the number of Select lines in the link, so one added line raises it by
    // one.
    pugi::xml_attribute views = aLnk.attribute("VIEWS");
    const long long was = number(views.value());
    views.set_value(QByteArray::number(was + 1).constData());
    return QStringLiteral("added a Select of column %1 inside %2, VIEWS %3 -> %4")
        .arg(column + 2)
        .arg(describe(lineOf(aLnk)))
        .arg(was)
        .arg(was + 1);
}

// Task columns (variables) whose picture is a length, with a size of the same length.
std::vector<Node> variablesWithLength(Node aRoot)
{
    std::vector<Node> out;
    for (const Node column : taskColumns(aRoot)) {
        const Node list = column.child("PropertyList");
        bool picture = false;
        bool size = false;
        const long long length
            = number(list.child("Picture").attribute("valUnicode").value(), &picture);
        // The size is read by the call in the middle, and && works from left to right, so the flag
        // tested last is already set. A picture of 20 with a size of 20 passes; a picture with
        // letters in it does not.
        if (picture && length == number(list.child("Size").attribute("val").value(), &size) && size)
            out.push_back(column);
    }
    return out;
}

// A new length for the variable, its picture and size alike: the target's one longer than the
// source's, so that the two branches set it two ways unless the edit is made alike.
QString lengthenVariable(Node aColumn, Ctx &aCtx)
{
    const Node list = aColumn.child("PropertyList");
    pugi::xml_attribute picture = list.child("Picture").attribute("valUnicode");
    pugi::xml_attribute size = list.child("Size").attribute("val");
    const long long was = number(picture.value());
    // A length of 20 becomes 31 on the target and 30 on the source. As an alike edit both branches
    // act as the target and write 31.
    const QByteArray now = QByteArray::number(was + (aCtx.side == 0 ? 11 : 10));
    // Both values are written together, because variablesWithLength accepts a column on the ground
    // that they agree and the edit keeps them so.
    picture.set_value(now.constData());
    size.set_value(now.constData());
    return QStringLiteral("%1 picture and size %2 -> %3")
        .arg(describe(aColumn))
        .arg(was)
        .arg(QString::fromUtf8(now));
}

// Form properties written without a value: no attribute but the id, nothing inside.
std::vector<Node> valuelessFormProperties(Node aRoot)
{
    std::vector<Node> out;
    for (const Node form : descendants(aRoot, "FormEntry")) {
        for (const Node p : elementChildren(form.child("PropertyList"))) {
            // Attributes are checked from the first one: either there is none, or it is the id
            // with nothing after it. Text inside counts as content as well, so such a property is
            // left out.
            const pugi::xml_attribute first = p.first_attribute();
            if (!p.first_child()
                && (!first || (std::strcmp(first.name(), "id") == 0 && !first.next_attribute())))
                out.push_back(p);
        }
    }
    return out;
}

// Controls with both an X and a Y of their own.
std::vector<Node> placedControls(Node aRoot)
{
    // Starts from controls that no sibling names as father, and asks for whole numbers in both
    // values because each branch raises one of them.
    std::vector<Node> out;
    for (const Node control : leafControls(aRoot)) {
        const Node list = control.child("PropertyList");
        bool x = false;
        bool y = false;
        number(list.child("X").attribute("val").value(), &x);
        number(list.child("Y").attribute("val").value(), &y);
        if (x && y)
            out.push_back(control);
    }
    return out;
}

// The target moves the control across, the source moves it down.
QString moveControlOneWay(Node aControl, Ctx &aCtx)
{
    // Raises X by 7 on the target or Y by 13 on the source. Both changes fall in one control but
    // on different elements of its property list.
    return bumpNumber(aControl.child("PropertyList").child(aCtx.side == 0 ? "X" : "Y"), aCtx);
}

// Forms with at least three controls and a width of their own.
std::vector<Node> formsWithControls(Node aRoot)
{
    std::vector<Node> out;
    for (const Node form : descendants(aRoot, "FormEntry")) {
        bool width = false;
        number(form.child("PropertyList").child("Width").attribute("val").value(), &width);
        // The target moves the first control two places down, which needs two more behind it. The
        // numeric width is for the source's edit.
        if (width && elementChildren(form, "Control").size() >= 3)
            out.push_back(form);
    }
    return out;
}

// The target moves the form's first control two places down, the source widens the form.
QString formChangedOrReordered(Node aForm, Ctx &aCtx)
{
    if (aCtx.side == 1)
        return bumpNumber(aForm.child("PropertyList").child("Width"), aCtx);
    // With the controls A B C D the target's order becomes B C A D, while the source leaves the
    // order as it is.
    return moveTwoPlaces(elementChildren(aForm, "Control").front(), aCtx);
}

// A property of the form, with a value, that the form stands without.
Node removableFormProperty(Node aForm)
{
    // Picks the first property that qualifies, by file order and without a draw, so both branches
    // choose the same one in their equal trees. Model and FormName are passed over.
    for (const Node p : elementChildren(aForm.child("PropertyList"))) {
        if (isNamed(p, "Model") || isNamed(p, "FormName"))
            continue;
        if (p.attribute("val") || p.attribute("valUnicode"))
            return p;
    }
    return {};
}

// The forms of subtasks that hold a named control and a property with a value to remove.
std::vector<Node> subtaskFormsWithNamedControls(Node aRoot)
{
    std::vector<Node> out;
    for (const Node task : tasks(aRoot)) {
        if (!isNamed(task.parent(), "Task"))
            continue;
        for (const Node form : elementChildren(task.child("TaskForms"), "FormEntry")) {
            bool named = false;
            // Looks for a control that has a ControlName at all; the rename itself goes to the
            // first such control.
            for (const Node control : elementChildren(form, "Control"))
                named = named || control.child("PropertyList").child("ControlName");
            if (named && removableFormProperty(form))
                out.push_back(form);
        }
    }
    return out;
}

// Both branches remove the same property of the form; the target also renames a control.
QString removePropertyAndRenameControl(Node aForm, Ctx &aCtx)
{
    const Node property = removableFormProperty(aForm);
    // Described first, because the property is gone after the next line and its handle with it.
    QString what = QStringLiteral("deleted ") + describe(property);
    removeElement(property);
    if (aCtx.side == 1)
        return what;
    // Reached on the target alone. The first control with a name gets the side appended, and its
    // description joins that of the removal.
    for (const Node control : elementChildren(aForm, "Control")) {
        if (const Node name = control.child("PropertyList").child("ControlName"))
            return what + QStringLiteral(", ") + setAttributeText("val")(name, aCtx);
    }
    // The property is already removed here, but the empty text makes GenerateCase drop the whole
    // branch tree, so the half-made edit goes nowhere.
    return {};
}

// ---------------------------------------------------------------- the kinds' table

const std::vector<KindRecipe> &kindRecipes()
{
    using F = Family;
    // These functions name the units for apart: the logic line, the control or form, or the direct
    // parent. The table stores copies of them.
    const Unit line = [](Node n) { return lineOf(n); };
    const Unit owner = [](Node n) { return ownerOfProperty(n); };
    const Unit parent = [](Node n) { return n.parent(); };
    // Built at the first call and kept for the life of the program, so pointers and references
    // into it stay valid. The values of a target stand in the order family, candidates, edit,
    // distance, unit, sameElement, alike; those left out keep their defaults, as in a row that
    // ends after the edit.
    static const std::vector<KindRecipe> recipes = {
        // Clean merges: the two branches edit different elements.
        { "task_property", Overlap::None, { { F::Program, taskPropertyCandidates, flip } } },
        { "task_header", Overlap::None, { { F::Program, taskHeaderCandidates, flip } } },
        { "logic_line_changed",
          Overlap::None,
          { { F::Program, lineValueCandidates, changeLineValue, 0, line } } },
        { "logic_line_added",
          Overlap::None,
          { { F::Program, [](Node r) { return descendants(r, "LogicLine"); }, addRemarkLine,
              2 } } },
        { "logic_line_deleted", Overlap::None, { { F::Program, plainLines, removeIt, 2 } } },
        { "logic_line_moved", Overlap::None, { { F::Program, plainLines, moveTwoPlaces, 5 } } },
        { "variable_renamed",
          Overlap::None,
          { { F::Program, taskColumns, setAttributeText("name") } } },
        { "variable_added",
          Overlap::None,
          { { F::Program, variableListCandidates, addVariable } } },
        { "subtask_added", Overlap::None, { { F::Program, leafSubtasks, addSubtask } } },
        // Two whole subtasks, side by side or not, are apart: each is a unit of its own.
        { "subtask_deleted", Overlap::None, { { F::Program, uncalledLeafSubtasks, removeIt } } },
        { "form_property",
          Overlap::None,
          { { F::Program, formPropertyCandidates, bumpNumber, 0, owner } } },
        { "control_added", Overlap::None, { { F::Program, controls, addControl } } },
        { "control_deleted", Overlap::None, { { F::Program, leafControls, removeIt, 2 } } },
        { "data_source_property",
          Overlap::None,
          { { F::DataSources, dataObjectPropertyCandidates, flip } } },
        { "data_source_renamed",
          Overlap::None,
          { { F::DataSources, dataObjects, setAttributeText("name") } } },
        { "data_source_added", Overlap::None, { { F::DataSources, dataObjects, addDataObject } } },
        { "data_source_deleted", Overlap::None, { { F::DataSources, dataObjects, removeIt, 2 } } },
        { "column_changed",
          Overlap::None,
          { { F::DataSources, dataObjectColumns, setAttributeText("name") } } },
        { "column_added",
          Overlap::None,
          { { F::DataSources, dataObjectColumns, addDataObjectColumn } } },
        { "index_changed",
          Overlap::None,
          { { F::DataSources, indexPropertyCandidates, flip, 0, parent } } },
        { "index_added", Overlap::None, { { F::DataSources, indexes, addIndex } } },
        { "model_changed", Overlap::None, { { F::Models, models, setAttributeText("name") } } },
        { "model_added", Overlap::None, { { F::Models, models, addModel } } },
        { "help_changed", Overlap::None, { { F::Helps, helps, setAttributeText("name") } } },
        { "help_added", Overlap::None, { { F::Helps, helps, addHelp } } },
        { "menu_entry_changed",
          Overlap::None,
          { { F::Menus, menuTexts, setAttributeText("val"), 0, parent } } },
        { "menu_entry_added", Overlap::None, { { F::Menus, menuEntries, addMenuEntry } } },
        { "program_added", Overlap::None, { { F::Programs, programs, addProgram } } },
        { "program_removed", Overlap::None, { { F::Programs, programs, removeIt, 2 } } },
        { "program_moved", Overlap::None, { { F::Programs, programs, moveTwoPlaces, 5 } } },
        // The same edit on both branches: one change.
        { "alike_change",
          Overlap::None,
          { { F::Program, taskHeaderCandidates, flip, 0, {}, true, true },
            { F::Program, taskColumns, setAttributeText("name"), 0, {}, true, true },
            { F::Program, formPropertyCandidates, bumpNumber, 0, {}, true, true },
            { F::Program, lineValueCandidates, changeLineValue, 0, {}, true, true },
            { F::DataSources, dataObjectPropertyCandidates, flip, 0, {}, true, true },
            { F::DataSources, dataObjectColumns, setAttributeText("name"), 0, {}, true, true },
            { F::DataSources, indexPropertyCandidates, flip, 0, {}, true, true },
            { F::Models, models, setAttributeText("name"), 0, {}, true, true },
            { F::Menus, menuTexts, setAttributeText("val"), 0, {}, true, true },
            { F::Helps, helps, setAttributeText("name"), 0, {}, true, true } } },
        { "alike_addition",
          Overlap::None,
          { { F::Program,
              [](Node r) { return descendants(r, "LogicLine"); },
              addRemarkLine,
              0,
              {},
              true,
              true },
            { F::Program, variableListCandidates, addVariable, 0, {}, true, true },
            { F::Program, controls, addControl, 0, {}, true, true },
            { F::DataSources, dataObjectColumns, addDataObjectColumn, 0, {}, true, true },
            { F::DataSources, dataObjects, addDataObject, 0, {}, true, true },
            { F::Models, models, addModel, 0, {}, true, true },
            { F::Programs, programs, addProgram, 0, {}, true, true } } },
        { "alike_deletion",
          Overlap::None,
          { { F::Program, plainLines, removeIt, 0, {}, true, true },
            { F::Program, leafControls, removeIt, 0, {}, true, true },
            { F::DataSources, dataObjectColumns, removeIt, 0, {}, true, true },
            { F::Models, models, removeIt, 0, {}, true, true },
            { F::Programs, programs, removeIt, 0, {}, true, true } } },
        // Two different subtasks added by the two branches under one parent, at one place.
        { "subtasks_added_under_one_parent",
          Overlap::None,
          { { F::Program, leafSubtasks, addSubtask, 0, {}, true } } },
        { "program_added_at_two_places",
          Overlap::None,
          { { F::Programs, programs, addProgramAtTwoPlaces, 0, {}, true } } },
        // The shapes of real merges: one program both branches add, each with neighbours of its
        // own; a form property inserted mid-list; a form's custom properties added; a Select
        // added inside a link.
        { "shared_program_added_with_neighbours",
          Overlap::None,
          { { F::Programs, programs, addSharedProgramWithNeighbours, 0, {}, true } } },
        { "form_property_inserted_mid_list",
          Overlap::None,
          { { F::Program, formsWithoutWindowType, insertPropertyMidList, 0, {}, true } } },
        { "custom_properties_added",
          Overlap::None,
          { { F::Program, formsWithoutCustomProperties, addCustomProperties, 0, {}, true } } },
        { "select_added_inside_link",
          Overlap::None,
          { { F::Program, linksWithSelects, addSelectInsideLink, 0, {}, true } } },
        { "control_two_properties",
          Overlap::None,
          { { F::Program, placedControls, moveControlOneWay, 0, {}, true } } },
        { "form_changed_controls_reordered",
          Overlap::None,
          { { F::Program, formsWithControls, formChangedOrReordered, 0, {}, true } } },
        // A form property element without a value removed by each branch from its own form,
        // or the same one by both.
        { "valueless_form_property_removed",
          Overlap::None,
          { { F::Program, valuelessFormProperties, removeIt, 0, owner },
            { F::Program, valuelessFormProperties, removeIt, 0, {}, true, true } } },
        // The same new picture and size of a variable on both branches: one change.
        { "alike_variable_length",
          Overlap::None,
          { { F::Program, variablesWithLength, lengthenVariable, 0, {}, true, true } } },
        // A variable moved by each branch, or the same move made by both.
        { "variable_moved", Overlap::None, { { F::Program, taskColumns, moveTwoPlaces, 5 } } },
        { "alike_variable_moved",
          Overlap::None,
          { { F::Program, taskColumns, moveTwoPlaces, 0, {}, true, true } } },
        // In a subtask's form both branches remove one property, one renames a control.
        { "subtask_form_property_removed_control_renamed",
          Overlap::None,
          { { F::Program,
              subtaskFormsWithNamedControls,
              removePropertyAndRenameControl,
              0,
              {},
              true } } },
        // Overlapping: one value set two ways.
        { "same_value_two_ways",
          Overlap::SameValueTwoWays,
          { { F::Program, remarkTextCandidates, setAttributeText("val") },
            { F::Program, formPropertyCandidates, bumpNumber },
            { F::Program, taskColumns, setAttributeText("name") },
            { F::Program, [](Node r) { return descendants(r, "Header"); },
              setAttributeText("Description") },
            { F::DataSources, dataObjectColumns, setAttributeText("name") },
            { F::DataSources, dataObjects, setAttributeText("name") },
            { F::Models, models, setAttributeText("name") },
            { F::Menus, menuTexts, setAttributeText("val") },
            { F::Helps, helps, setAttributeText("name") } } },
        // Overlapping: a variable's picture and size set two ways.
        { "variable_length_two_ways",
          Overlap::SameValueTwoWays,
          { { F::Program, variablesWithLength, lengthenVariable } } },
        // Overlapping: an element deleted on one branch and changed inside on the other.
        { "delete_versus_change",
          Overlap::DeleteVersusChange,
          { { F::Program, plainLines, changeInsideLine },
            { F::Program, leafControls,
              [](Node c, Ctx &ctx) {
                  // The candidate is the whole control, since the other branch deletes it, and the
                  // change goes to its X. A control without an X returns an empty text and the
                  // draw is repeated.
                  const Node x = c.child("PropertyList").child("X");
                  return x ? bumpNumber(x, ctx) : QString();
              } },
            { F::Program, uncalledLeafSubtasks,
              [](Node t, Ctx &ctx) {
                  // The subtask is what the other branch deletes, so the change must lie inside
                  // it; its header's description serves for that.
                  return setAttributeText("Description")(t.child("Header"), ctx);
              } },
            { F::DataSources, dataObjects, setAttributeText("name") },
            { F::DataSources, dataObjectColumns, setAttributeText("name") },
            { F::Models, models, setAttributeText("name") },
            { F::Menus, menuEntries,
              [](Node e, Ctx &ctx) {
                  // The entry is deleted on one branch while its text is changed on the other. The
                  // candidates are entries that have this text element.
                  return setAttributeText("val")(e.child("Description_U"), ctx);
              } } } },
    };
    return recipes;
}

// Compares names exactly and returns null for an unknown kind. The pointer refers to the static
// table, so it may be kept.
const KindRecipe *recipeOf(const QString &aKind)
{
    for (const KindRecipe &recipe : kindRecipes())
        if (aKind == QLatin1String(recipe.name))
            return &recipe;
    return nullptr;
}

// ---------------------------------------------------------------- source files

QStringList filesNamed(const QString &aFolder, const QString &aPattern, qint64 aMin, qint64 aMax)
{
    QStringList out;
    QDirIterator it(aFolder, { aPattern }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const qint64 size = QFileInfo(file).size();
        // Both limits are inclusive, and sizes are in bytes on disk.
        if (size >= aMin && size <= aMax)
            out << file;
    }
    // The iterator promises no order, while files are picked by position. Sorting makes the same
    // seed pick the same files wherever the folder holds the same ones.
    out.sort();
    return out;
}

// Maps a family to the file name its elements live in. A folder that does not exist gives an empty
// list, and GenerateCase then goes on to the next attempt.
QStringList filesOf(Family aFamily, const QString &aCorpus, const QString &aFixtures)
{
    const QString projects = QDir(aCorpus).filePath(QStringLiteral("projects"));
    switch (aFamily) {
    case Family::Program:
        return filesNamed(projects, QStringLiteral("Prg_*.xml"), smallestProgramFile,
                          largestProgramFile);
    case Family::DataSources:
        return filesNamed(projects, QStringLiteral("DataSources.xml"), 0, largestRepositoryFile);
    case Family::Models:
        return filesNamed(projects, QStringLiteral("Models.xml"), 0, largestRepositoryFile);
    case Family::Menus:
        return filesNamed(projects, QStringLiteral("Menus.xml"), 0, largestRepositoryFile);
    case Family::Programs:
        return filesNamed(projects, QStringLiteral("Progs.xml"), 0, largestRepositoryFile);
    case Family::Helps:
        // The corpus's help repositories are all empty: the project's hand-written ones.
        return filesNamed(aFixtures, QStringLiteral("Helps*.xml"), 0, largestRepositoryFile);
    }
    return {};
}

// Tells whether the two branches may edit these elements and still merge cleanly. For a distance
// of 2, the children at 4 and 5 of one parent are too close while 4 and 6 are apart. Elements
// under different parents need no distance.
bool apart(const Target &aTarget, Node aFirst, Node aSecond)
{
    const Node a = aTarget.unit ? aTarget.unit(aFirst) : aFirst;
    const Node b = aTarget.unit ? aTarget.unit(aSecond) : aSecond;
    // One unit inside the other would mean that deleting or copying the outer one touches the
    // inner one too. A candidate is refused against itself by the same test.
    if (!a || !b || isAncestorOrSelf(a, b) || isAncestorOrSelf(b, a))
        return false;
    if (aTarget.distance > 0 && a.parent() == b.parent())
        return std::abs(elementIndex(a) - elementIndex(b)) >= aTarget.distance;
    return true;
}

} // namespace

// Parses the bytes and sets aside what stands before and after the root element. Those parts are
// later written back byte for byte instead of passing through the XML writer. It returns false
// when the text can't be parsed or the root's tags can't be located.
bool SourceText::load(const QByteArray &aBytes)
{
    if (!doc.load_buffer(aBytes.constData(), std::size_t(aBytes.size()), parseFlags,
                         pugi::encoding_utf8))
        return false;
    const Node r = root();
    if (!r)
        return false;
    // The offset of an element points at its name, so one less is the opening bracket.
    const qsizetype start = qsizetype(r.offset_debug()) - 1;
    const QByteArray endTag = QByteArray("</") + r.name() + '>';
    // The last occurrence is the root's own end tag, even when an element inside has the same
    // name. A root written as a single closed tag has none; the result is then -1 and the load
    // fails.
    const qsizetype end = aBytes.lastIndexOf(endTag);
    if (start < 0 || end < start)
        return false;
    prefix = aBytes.left(start);
    suffix = aBytes.mid(end + endTag.size());
    return true;
}

QByteArray SourceText::save() const
{
    std::ostringstream out;
    // The raw format adds no line breaks or indentation. The layout comes from the whitespace that
    // was parsed as nodes, so an unchanged part keeps its shape.
    root().print(out, "", pugi::format_raw, pugi::encoding_utf8);
    QByteArray text = QByteArray::fromStdString(out.str());
    // The platform writes these characters of values as hexadecimal references.
    text.replace("&#13;", "&#xD;").replace("&#10;", "&#xA;").replace("&#09;", "&#x9;");
    // The parts outside the root are put back around it, completing the text that load took apart.
    return prefix + text + suffix;
}

// Gives the names and overlaps from the table, in the table's order, without the functions behind
// them. The list is built once and the reference stays valid.
const std::vector<EditKind> &EditKinds()
{
    static const std::vector<EditKind> kinds = [] {
        std::vector<EditKind> out;
        for (const KindRecipe &recipe : kindRecipes())
            out.push_back({ recipe.name, recipe.overlap });
        return out;
    }();
    return kinds;
}

// Makes up to the set number of attempts, each drawing a target, a file and elements, and returns
// the first case in which both edits succeed. A draw that does not work out costs one attempt.
// aWhy is written when nothing is returned and left untouched otherwise.
std::optional<GeneratedCase> GenerateCase(const QString &aKind, quint64 aSeed, int aIndex,
                                          const QString &aCorpus, const QString &aFixtures,
                                          const SourceReader &aRead, QString &aWhy)
{
    const KindRecipe *recipe = recipeOf(aKind);
    if (!recipe) {
        aWhy = QStringLiteral("no kind of edit named ") + aKind;
        return std::nullopt;
    }
    // Every choice below comes from this generator, so the same arguments and the same files give
    // the same case again.
    Rng rng { caseSeed(aSeed, aKind, aIndex) };
    // Files are listed once per family and call, because walking the folders for each attempt
    // would be slow.
    std::map<Family, QStringList> pools;
    std::map<Family, int> tried;
    for (int attempt = 0; attempt < attemptsPerCase; ++attempt) {
        const Target &target = recipe->targets[std::size_t(rng.below(int(recipe->targets.size())))];
        if (!pools.count(target.family)) {
            pools[target.family] = filesOf(target.family, aCorpus, aFixtures);
            // An empty list gives 0 here, and the check below then passes over the family before
            // the position is used.
            tried[target.family] = rng.below(int(pools[target.family].size()));
        }
        // The files of the family in turn from a random one, so that a kind that few files
        // offer still finds them.
        const QStringList &files = pools[target.family];
        if (files.isEmpty())
            continue;
        // The position moves on with each attempt and wraps at the end: among three files,
        // starting at 2, the order is 2, 0, 1, 2.
        const QString file = files[tried[target.family]++ % files.size()];
        const QByteArray bytes = aRead(file);
        SourceText base;
        if (bytes.isEmpty() || !base.load(bytes))
            continue;
        // These nodes belong to the base tree, which is not edited. The branches find their own
        // counterparts by path.
        const std::vector<Node> candidates = target.candidates(base.root());
        if (candidates.empty())
            continue;
        const Node first = candidates[std::size_t(rng.below(int(candidates.size())))];
        Node second = first;
        // Clean kinds need a second element apart from the first, unless the target says that both
        // branches work on one. Overlapping kinds keep second equal to first.
        if (recipe->overlap == Overlap::None && !target.sameElement) {
            std::vector<Node> others;
            for (const Node c : candidates)
                if (apart(target, first, c))
                    others.push_back(c);
            // The first element may have no partner far enough away in this file, as when it
            // offers a single candidate; the next attempt tries another.
            if (others.empty())
                continue;
            second = others[std::size_t(rng.below(int(others.size())))];
        }
        SourceText ours;
        SourceText theirs;
        // The results need no check, since the base was loaded from these same bytes just above.
        // Each branch needs a tree of its own because the edits change it in place.
        ours.load(bytes);
        theirs.load(bytes);
        // Both lookups happen before an edit is made, while the branch trees still have the base's
        // shape and the paths fit.
        const Node oursTarget = resolve(ours.root(), pathOf(first));
        const Node theirsTarget = resolve(theirs.root(), pathOf(second));
        // Alike edits draw the same numbers and name themselves alike on both branches.
        Rng theirsRng = rng;
        Ctx oursCtx { 0, rng, ours.root() };
        // A branch of its own normally gets side 1 and continues the shared sequence. For an alike
        // edit it poses as the target with the copied generator, so both branches draw and write
        // the same.
        Ctx theirsCtx { target.alike ? 0 : 1, target.alike ? theirsRng : rng, theirs.root() };
        QString oursEdit;
        QString theirsEdit;
        if (recipe->overlap == Overlap::DeleteVersusChange) {
            // Either branch may be the one that deletes.
            if (rng.below(2) == 0) {
                // The deletion replaces the target's edit on one branch, while the other still
                // makes it under its own side. Both work on the same element here.
                oursEdit = removeIt(oursTarget, oursCtx);
                theirsEdit = target.edit(theirsTarget, theirsCtx);
            } else {
                oursEdit = target.edit(oursTarget, oursCtx);
                theirsEdit = removeIt(theirsTarget, theirsCtx);
            }
        } else {
            oursEdit = target.edit(oursTarget, oursCtx);
            theirsEdit = target.edit(theirsTarget, theirsCtx);
        }
        // A branch may have been edited already when the other one fails. Nothing has to be
        // undone, since both trees belong to this attempt and are dropped with it.
        if (oursEdit.isEmpty() || theirsEdit.isEmpty())
            continue;
        GeneratedCase c;
        c.kind = aKind;
        c.index = aIndex;
        c.overlap = recipe->overlap;
        c.alike = target.alike;
        c.origin = file;
        c.fileName = QFileInfo(file).fileName();
        c.oursEdit = oursEdit;
        c.theirsEdit = theirsEdit;
        // The base is written by the same writer instead of being returned as read, so differences
        // in how the writer spells something do not appear as edits.
        c.base = base.save();
        c.ours = ours.save();
        c.theirs = theirs.save();
        // An edit can report success and still leave the text as it was, for instance by moving an
        // element among identical ones. Without a difference there is nothing to merge.
        if (c.ours == c.base || c.theirs == c.base)
            continue;
        return c;
    }
    // Reached after the last attempt, whether files were missing, held no suitable elements, or
    // gave edits that did not work out.
    aWhy = QStringLiteral("no corpus file offers the elements of kind ") + aKind;
    return std::nullopt;
}

} // namespace edit_generator
