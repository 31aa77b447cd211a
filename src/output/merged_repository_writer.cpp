// The repository kinds of the merged-source writer: each applies the merge store's lines of
// its repository to the output (the ancestor's document) and tidies its folders.
//
// A repository or folder element that the ancestor lacks is created only when a line takes a
// branch's item into it, so that a merge which changes nothing writes the ancestor back as it
// was.
#include "merge/merge_lines.h"
#include "merge/merge_store.h"
#include "model/xml_read.h"
#include "output/merged_source_writer.h"
#include "output/output_preparation.h"
#include "output/xml_access.h"
#include "output/xml_edits.h"
#include "records/xml_node_ref.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace output {

using namespace records;

namespace {

constexpr int kRepositoryRow = 0;

QList<TRowFailure> apply(TSection aSection, pugi::xml_node aOutput, int aRow = kRepositoryRow,
                         pugi::xml_node aSource = {}, pugi::xml_node aTarget = {},
                         int aFormColumn = -1)
{
    return ApplyMergedSectionLines(aRow, aSection, aOutput, aSource, aTarget, aFormColumn);
}

bool takesABranch(const TMrgPointer &aPointer)
{
    return (aPointer.TakeLine == tlLeft || aPointer.TakeLine == tlRight) && !aPointer.Processed;
}

// Whether a stored section of the repository row has a line whose take brings a branch's item.
bool sectionTakesABranch(TSection aSection)
{
    const MrgPointers pointers = merge::GetMrgResultPointers(kRepositoryRow, 0, aSection);
    return std::any_of(pointers.begin(), pointers.end(), takesABranch);
}

pugi::xml_node documentRoot(const pugi::xml_document &aOutput)
{
    const pugi::xml_node root = aOutput.document_element();
    if (!root)
        throw MergedWriteError("the output document has no root element");
    return root;
}

// The repository's element under the root; created when missing and a line needs it.
pugi::xml_node repositoryNode(pugi::xml_document &aOutput, const char *aName, TSection aSection)
{
    documentRoot(aOutput);
    return GetRepositoryRootNode(aOutput, QString::fromLatin1(aName),
                                 sectionTakesABranch(aSection));
}

// Applies the folder lines to "Header"/"Folders" and orders the folders by their first use.
void applyHeaderFolders(pugi::xml_document &aOutput, TRepository aRepository,
                        QList<TRowFailure> &aFailures)
{
    const bool needed = sectionTakesABranch(sFolders);
    const pugi::xml_node folders = GetHeaderFoldersNode(aOutput, needed);
    if (!folders) {
        if (needed)
            aFailures.push_back({ sFolders, kRepositoryRow, 0,
                                  QStringLiteral("the output has no \"Header\" for its folders") });
        return;
    }
    aFailures += apply(sFolders, folders);
    ReorderFoldersByFolderIsn(aRepository, aOutput);
}

const TMrgCommon *lineAt(const MrgLines &aLines, int aIndex)
{
    return aIndex >= 0 && aIndex < int(aLines.size()) ? &aLines[std::size_t(aIndex)] : nullptr;
}

bool isBlank(const TMrgCommon *aLine)
{
    return !aLine || aLine->BlankLine;
}

// Whether the row was a conflict the user resolved by taking a side: only that side's changes
// are then written.
bool userChoseSide(const TMrgCommon &aBase, const TMrgCommon *aResult)
{
    return aBase.Conflict || aBase.ResolvedConflict
        || (aResult && (aResult->Conflict || aResult->ResolvedConflict));
}

// The ancestor's element of a row, when it still stands in the output.
pugi::xml_node ancestorElement(const TMrgCommon *aBase)
{
    if (isBlank(aBase) || !aBase->XMLNode || IsXmlNodeRemoved(aBase->XMLNode))
        return {};
    return aBase->XMLNode;
}

// An object (data source, component) that the Result takes whole from a branch: the branch's
// element replaces the ancestor's at its place, goes in before the next ancestor object when
// the ancestor has none, and a branch that has no such object deletes the ancestor's. A take
// of the ancestor, or of nothing, keeps the ancestor's element as it is.
void takeObjectWhole(TSection aSection, int aRow, TMrgTakeLine aTake, const MrgLines &aLeft,
                     const MrgLines &aRight, MrgLines &aBase, pugi::xml_node aList,
                     QList<TRowFailure> &aFailures)
{
    if (aTake != tlLeft && aTake != tlRight)
        return;
    const TMrgCommon *taken = lineAt(aTake == tlLeft ? aLeft : aRight, aRow);
    TMrgCommon *base = aRow < int(aBase.size()) ? &aBase[std::size_t(aRow)] : nullptr;
    const pugi::xml_node old = ancestorElement(base);
    if (isBlank(taken)) {
        if (old) {
            DeleteXmlNode(old);
            base->XMLNode = pugi::xml_node();
        }
        return;
    }
    auto failure = [&](const char *aReason) {
        aFailures.push_back({ aSection, kRepositoryRow, aRow, QString::fromLatin1(aReason) });
    };
    if (!taken->XMLNode) {
        failure("the taken branch's element is missing");
        return;
    }
    pugi::xml_node clone;
    if (old) {
        clone = old.parent().insert_copy_before(taken->XMLNode, old);
        if (clone) {
            DeleteXmlNode(old);
            base->XMLNode = clone;
        }
    } else if (aList) {
        const pugi::xml_node before = FindNextLineNodeUnder(aBase.rows(), aRow, aList);
        clone = before ? aList.insert_copy_before(taken->XMLNode, before)
                       : aList.append_copy(taken->XMLNode);
    }
    if (!clone)
        failure("the taken element could not be copied into the output");
}

bool anyIsXml(std::initializer_list<const TMrgCommon *> aLines)
{
    return std::any_of(aLines.begin(), aLines.end(),
                       [](const TMrgCommon *l) { return l && l->DataSource_IsXML; });
}

// The rows present in all the arrays.
int commonLength(std::initializer_list<std::size_t> aSizes)
{
    return int(*std::min_element(aSizes.begin(), aSizes.end()));
}

// The child of aParent with aTag, when it is the only one with that tag.
pugi::xml_node onlyChild(pugi::xml_node aParent, const char *aTag)
{
    const pugi::xml_node first = aParent.child(aTag);
    return first && !first.next_sibling(aTag) ? first : pugi::xml_node();
}

bool holdsElements(const pugi::xml_node &aNode)
{
    for (pugi::xml_node c = aNode.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            return true;
    return false;
}

// The three-way rule on one attribute of an element of the output that still holds the
// ancestor's values: a branch that changed, added or dropped it while the other branch left it
// as the ancestor has it gives its own.
void takeAttributeChange(pugi::xml_node aOutput, const pugi::xml_node &aLeft,
                         const pugi::xml_node &aRight, const char *aName, bool aLeftToo,
                         bool aRightToo)
{
    const pugi::xml_attribute was = aOutput.attribute(aName);
    const pugi::xml_attribute left = aLeft.attribute(aName);
    const pugi::xml_attribute right = aRight.attribute(aName);
    const auto same = [](const pugi::xml_attribute &a, const pugi::xml_attribute &b) {
        return bool(a) == bool(b) && (!a || std::strcmp(a.value(), b.value()) == 0);
    };
    pugi::xml_attribute changed;
    bool dropped = false;
    if (aLeftToo && !same(left, was) && same(right, was)) {
        changed = left;
        dropped = !left;
    } else if (aRightToo && !same(right, was) && same(left, was)) {
        changed = right;
        dropped = !right;
    } else {
        return;
    }
    if (dropped) {
        aOutput.remove_attribute(aName);
        return;
    }
    pugi::xml_attribute into = was;
    if (!into) {
        // Where the branch has it: before the first later attribute the output holds.
        const pugi::xml_node branch = changed == left ? aLeft : aRight;
        for (pugi::xml_attribute later = branch.attribute(aName).next_attribute(); later && !into;
             later = later.next_attribute())
            if (const pugi::xml_attribute before = aOutput.attribute(later.name()))
                into = aOutput.insert_attribute_before(aName, before);
        if (!into)
            into = aOutput.append_attribute(aName);
    }
    into.set_value(changed.value());
}

// An object (a data source, a component) whose lines the merge applies into the ancestor's
// element has values of its own that no line shows: its attributes and the values of its
// children that hold no elements (a component's type, a data source's cursor). A value one
// branch changed, and the other left as the ancestor has it, is that branch's; a value both
// changed stays as the lines left it. Where the user took a side of the object, only that side's
// changes come in. aSkipped names the children merged otherwise (counters, lists).
//
// aGroups names children that hold values of the object in elements of their own (a menu
// entry's event, its own menu's name and type): their values are merged the same way, and the
// skipped children under them too.
void takeOwnValueChanges(pugi::xml_node aOutput, const pugi::xml_node &aLeft,
                         const pugi::xml_node &aRight, bool aLeftToo, bool aRightToo,
                         std::initializer_list<const char *> aSkipped,
                         std::initializer_list<const char *> aGroups = {})
{
    if (!aOutput || !aLeft || !aRight)
        return;
    // The object's own attributes, each as the branches have it.
    std::vector<std::string> names;
    for (const pugi::xml_node node : { aOutput, aLeft, aRight })
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
            if (std::find(names.begin(), names.end(), a.name()) == names.end())
                names.emplace_back(a.name());
    for (const std::string &name : names)
        takeAttributeChange(aOutput, aLeft, aRight, name.c_str(), aLeftToo, aRightToo);

    std::vector<std::string> tags;
    for (const pugi::xml_node node : { aOutput, aLeft, aRight })
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element
                && std::find(tags.begin(), tags.end(), c.name()) == tags.end())
                tags.emplace_back(c.name());
    for (const std::string &tag : tags) {
        const char *name = tag.c_str();
        if (std::any_of(aSkipped.begin(), aSkipped.end(),
                        [&](const char *aSkip) { return std::strcmp(aSkip, name) == 0; }))
            continue;
        const pugi::xml_node was = onlyChild(aOutput, name);
        const pugi::xml_node left = onlyChild(aLeft, name);
        const pugi::xml_node right = onlyChild(aRight, name);
        if (std::any_of(aGroups.begin(), aGroups.end(),
                        [&](const char *aGroup) { return std::strcmp(aGroup, name) == 0; })) {
            takeOwnValueChanges(was, left, right, aLeftToo, aRightToo, aSkipped, aGroups);
            continue;
        }
        // Only values: lists and repeated children are merged by their own lines.
        if ((was && holdsElements(was)) || (left && holdsElements(left))
            || (right && holdsElements(right)))
            continue;
        if (aOutput.child(name) && !was)
            continue;
        if (was && left && right) {
            std::vector<std::string> attributes;
            for (const pugi::xml_node node : { was, left, right })
                for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
                    if (std::find(attributes.begin(), attributes.end(), a.name())
                        == attributes.end())
                        attributes.emplace_back(a.name());
            for (const std::string &attribute : attributes)
                takeAttributeChange(was, left, right, attribute.c_str(), aLeftToo, aRightToo);
            continue;
        }
        const auto asAncestor = [&](const pugi::xml_node &aBranch) {
            return was ? aBranch && model::SameXmlContent(aBranch, was) : !aBranch;
        };
        // Added or dropped by one branch.
        pugi::xml_node from;
        if (aLeftToo && !asAncestor(left) && asAncestor(right))
            from = left;
        else if (aRightToo && !asAncestor(right) && asAncestor(left))
            from = right;
        else
            continue;
        if (!from) {
            DeleteXmlNode(was);
            continue;
        }
        if (!was && !InsertCopyInBranchOrder(aOutput, from))
            throw MergedWriteError("a value of an object could not be copied into the output");
    }
}

// A next-free-ISN counter element (a data source's "IndexesLastIsn", a menu's "LastIsn")
// stays at least as high as on either branch: an item a branch added raised it there, and a
// lower counter would hand that ISN out again. A counter no side has is not made; one that a
// branch dropped while the other left it as the ancestor had it is dropped (the platform
// writes none where the object no longer keeps one).
void raiseCounterToBranches(pugi::xml_node aOutput, pugi::xml_node aLeft, pugi::xml_node aRight,
                            const char *name)
{
    if (!aOutput)
        return;
    pugi::xml_node current = aOutput.child(name);
    if (current && aLeft && aRight) {
        const auto asAncestor = [&](const pugi::xml_node aCounter) {
            return aCounter
                && std::strcmp(aCounter.attribute("val").value(), current.attribute("val").value())
                == 0;
        };
        const pugi::xml_node left = aLeft.child(name);
        const pugi::xml_node right = aRight.child(name);
        if ((!left && (!right || asAncestor(right))) || (!right && asAncestor(left))) {
            DeleteXmlNode(current);
            return;
        }
    }
    long long highest = current.attribute("val").as_llong();
    pugi::xml_node from;
    for (const pugi::xml_node branch : { aLeft, aRight }) {
        const pugi::xml_node counter = branch.child(name);
        if (counter && counter.attribute("val").as_llong() > highest) {
            highest = counter.attribute("val").as_llong();
            from = counter;
        }
    }
    if (!from)
        return;
    if (!current) {
        if (!InsertCopyInBranchOrder(aOutput, from))
            throw MergedWriteError("a counter could not be copied into the output");
        return;
    }
    pugi::xml_attribute value = current.attribute("val");
    if (!value)
        value = current.append_attribute("val");
    value.set_value(from.attribute("val").value());
}

// The element that holds a menu line's "LastIsn": a menu itself, or an entry's own menu.
pugi::xml_node menuCounterHolder(pugi::xml_node aNode)
{
    if (!aNode || IsXmlNodeRemoved(aNode))
        return {};
    return std::strcmp(aNode.name(), "Menu") == 0 ? aNode : aNode.child("Menu");
}

// The sections of the project properties ("ProjectData", "WebClientData") that hold elements.
std::vector<pugi::xml_node> filledSections(pugi::xml_node aProperties)
{
    std::vector<pugi::xml_node> sections;
    for (pugi::xml_node s = aProperties.first_child(); s; s = s.next_sibling())
        if (s.type() == pugi::node_element
            && s.find_child([](pugi::xml_node c) { return c.type() == pugi::node_element; }))
            sections.push_back(s);
    return sections;
}

} // namespace

QList<TRowFailure> WriteMergedModels(pugi::xml_document &aOutput, bool aFoldersFeature)
{
    QList<TRowFailure> failures;
    merge::SetConnectedConflictTakeLines(sModels, kRepositoryRow, 0);
    if (const pugi::xml_node models = repositoryNode(aOutput, "ModelsRepository", sModels))
        failures += apply(sModels, models);
    if (aFoldersFeature)
        applyHeaderFolders(aOutput, rpModels, failures);
    else
        ReStructureFolders(rpModels, aOutput.document_element());
    return failures;
}

QList<TRowFailure> WriteMergedHelps(pugi::xml_document &aOutput, bool aFoldersFeature)
{
    QList<TRowFailure> failures;
    if (const pugi::xml_node helps = repositoryNode(aOutput, "HelpRepository", sHelps))
        failures += apply(sHelps, helps);
    if (aFoldersFeature)
        applyHeaderFolders(aOutput, rpHelps, failures);
    return failures;
}

QList<TRowFailure> WriteMergedRights(pugi::xml_document &aOutput, bool aFoldersFeature)
{
    QList<TRowFailure> failures;
    if (const pugi::xml_node rights = repositoryNode(aOutput, "RightsRepository", sRights))
        failures += apply(sRights, rights);
    if (aFoldersFeature)
        applyHeaderFolders(aOutput, rpRights, failures);
    return failures;
}

QList<TRowFailure> WriteMergedProgramsList(pugi::xml_document &aOutput)
{
    QList<TRowFailure> failures;
    merge::SetConnectedConflictTakeLines(sProgs, kRepositoryRow, 0);
    if (const pugi::xml_node programs
        = repositoryNode(aOutput, "ProgramsRepositoryOutLine", sProgs))
        failures += apply(sProgs, programs);
    // The programs list keeps its folders in the header whatever the version.
    applyHeaderFolders(aOutput, rpProgs, failures);
    return failures;
}

QList<TRowFailure> WriteMergedProjectProperties(pugi::xml_document &aOutput)
{
    QList<TRowFailure> failures;
    if (const pugi::xml_node properties
        = repositoryNode(aOutput, "ProjectProperties", sProjProps)) {
        const std::vector<pugi::xml_node> filled = filledSections(properties);
        failures += apply(sProjProps, properties);
        // A section whose every property a branch removed went with them: the branch removed
        // the section.
        for (const pugi::xml_node section : filled)
            if (!IsXmlNodeRemoved(section) && !section.find_child([](pugi::xml_node c) {
                    return c.type() == pugi::node_element;
                }))
                DeleteXmlNode(section);
    }
    return failures;
}

QList<TRowFailure> WriteMergedMenus(pugi::xml_document &aOutput)
{
    QList<TRowFailure> failures;
    documentRoot(aOutput);
    MrgPointers pointers = merge::GetMrgResultPointers(kRepositoryRow, 0, sMenus);
    // The stored lines, which the pointers and the applier go by, row for row.
    const MrgLines L = merge::GetMrgSectionData(kRepositoryRow, sMenus, msLeft, 0, sNA);
    const MrgLines R = merge::GetMrgSectionData(kRepositoryRow, sMenus, msRight, 0, sNA);
    const MrgLines B = merge::GetMrgSectionData(kRepositoryRow, sMenus, msBase, 0, sNA);
    const int rows = commonLength({ L.size(), R.size(), B.size(), pointers.size() });

    // Entries the ancestor has take their changes property by property, never as a whole.
    for (int i = 0; i < rows; ++i) {
        const TMrgCommon &base = B[std::size_t(i)];
        if (base.BlankLine)
            continue;
        const TMrgCommon &left = L[std::size_t(i)];
        const TMrgCommon &right = R[std::size_t(i)];
        if (!left.BlankLine && !right.BlankLine) {
            const TMrgTakeLine take = pointers[std::size_t(i)].TakeLine;
            const bool chosen = userChoseSide(base, nullptr);
            takeOwnValueChanges(base.XMLNode, left.XMLNode, right.XMLNode,
                                !chosen || take == tlLeft, !chosen || take == tlRight,
                                { "MenuEntry", "LastIsn" }, { "Event", "Tool", "Menu" });
        }
        failures += apply(sMenuProperties, base.XMLNode, i, L[std::size_t(i)].XMLNode,
                          R[std::size_t(i)].XMLNode);
        pointers[std::size_t(i)].Processed = true;
    }
    // An entry one branch added comes with its sub-entries: they are not inserted again.
    for (int i = 0; i < rows; ++i) {
        const TMrgCommon &base = B[std::size_t(i)];
        if (!base.BlankLine)
            continue;
        const MrgLines *added = nullptr;
        if (base.ChangeSide == csLeft && L[std::size_t(i)].vMode == QLatin1String("A"))
            added = &L;
        else if (base.ChangeSide == csRight && R[std::size_t(i)].vMode == QLatin1String("A"))
            added = &R;
        if (!added)
            continue;
        const int level = (*added)[std::size_t(i)].Level;
        for (int j = i + 1; j < rows && (*added)[std::size_t(j)].Level > level; ++j)
            pointers[std::size_t(j)].Processed = true;
    }
    const bool needed = std::any_of(pointers.begin(), pointers.end(), takesABranch);
    if (const pugi::xml_node menus
        = GetRepositoryRootNode(aOutput, QStringLiteral("MenusRepository"), needed))
        failures += apply(sMenus, menus);
    // The menus the ancestor has keep their next entry ISN above the entries both branches
    // added to them.
    for (int i = 0; i < rows; ++i) {
        const TMrgCommon &base = B[std::size_t(i)];
        if (!base.BlankLine)
            raiseCounterToBranches(menuCounterHolder(base.XMLNode),
                                   menuCounterHolder(L[std::size_t(i)].XMLNode),
                                   menuCounterHolder(R[std::size_t(i)].XMLNode), "LastIsn");
    }
    return failures;
}

QList<TRowFailure> WriteMergedDataSources(pugi::xml_document &aOutput)
{
    QList<TRowFailure> failures;
    const pugi::xml_node root = documentRoot(aOutput);
    merge::SectionArrays &working = *merge::WorkingSet(sDataSources);
    const MrgLines &L = working.Left;
    const MrgLines &R = working.Right;
    MrgLines &B = working.Base;
    const MrgLines &Res = working.Result;
    const MrgPointers &P = working.Pointers;
    const int rows = commonLength({ L.size(), R.size(), B.size(), P.size() });
    pugi::xml_node list;

    for (int i = 0; i < rows; ++i) {
        const TMrgPointer &pointer = P[std::size_t(i)];
        const TMrgTakeLine take = pointer.TakeLine;
        const TMrgCommon &left = L[std::size_t(i)];
        const TMrgCommon &right = R[std::size_t(i)];
        const pugi::xml_node old = ancestorElement(&B[std::size_t(i)]);
        // Details go into the ancestor's element; without one there is nothing to apply them
        // to and a branch's data source is taken whole.
        const bool details = old
            && (take == tlNone
                || ((take == tlLeft || take == tlRight) && !left.BlankLine && !right.BlankLine
                    && !pointer.TakeLine_Force
                    && !anyIsXml({ &left, &right, &B[std::size_t(i)], lineAt(Res, i) })));
        if (details) {
            const bool chosen = userChoseSide(B[std::size_t(i)], lineAt(Res, i));
            takeOwnValueChanges(old, left.XMLNode, right.XMLNode, !chosen || take == tlLeft,
                                !chosen || take == tlRight,
                                { "Columns", "Indexes", "ForeignKeys", "IndexesLastIsn" });
            failures += apply(sDataSourcesProperties, old, i, left.XMLNode, right.XMLNode);
            failures += apply(sDataSourcesColumns, old, i);
            failures += apply(sDataSourcesIndexes, old, i);
            failures += apply(sDataSourcesForeignKeys, old, i);
            raiseCounterToBranches(old, left.XMLNode, right.XMLNode, "IndexesLastIsn");
            continue;
        }
        if ((take == tlLeft || take == tlRight) && !list) {
            const pugi::xml_node repository
                = GetRepositoryRootNode(aOutput, QStringLiteral("DataSourceRepository"), true);
            list = FindOrAddChild(repository, QStringLiteral("DataObjects"));
        }
        takeObjectWhole(sDataSources, i, take, L, R, B, list, failures);
    }

    if (merge::HasChangedLines(merge::WorkingSet(sFolders)->Base)) {
        if (const pugi::xml_node folders = GetHeaderFoldersNode(aOutput, true)) {
            failures += apply(sFolders, folders);
            ReorderFoldersByFolderIsn(rpDataSources, aOutput);
        } else {
            failures.push_back({ sFolders, kRepositoryRow, 0,
                                 QStringLiteral("the output has no \"Header\" for its folders") });
        }
    }
    if (merge::HasChangedLines(merge::WorkingSet(sRelationships)->Base)) {
        const pugi::xml_node relationships = FindXMLNodeByPath(
            root, { QStringLiteral("DataRepositoryProperties"), QStringLiteral("Relationships") },
            true);
        failures += apply(sRelationships, relationships);
    }
    return failures;
}

QList<TRowFailure> WriteMergedComponents(pugi::xml_document &aOutput, bool aFoldersFeature)
{
    QList<TRowFailure> failures;
    documentRoot(aOutput);
    merge::SectionArrays &working = *merge::WorkingSet(sCRR);
    const MrgLines &L = working.Left;
    const MrgLines &R = working.Right;
    MrgLines &B = working.Base;
    const MrgPointers &P = working.Pointers;
    const int rows = commonLength({ L.size(), R.size(), B.size(), P.size() });
    pugi::xml_node list;

    for (int i = 0; i < rows; ++i) {
        const TMrgPointer &pointer = P[std::size_t(i)];
        const TMrgTakeLine take = pointer.TakeLine;
        const TMrgCommon &left = L[std::size_t(i)];
        const TMrgCommon &right = R[std::size_t(i)];
        const pugi::xml_node old = ancestorElement(&B[std::size_t(i)]);
        const bool details = old
            && (take == tlNone
                || ((take == tlLeft || take == tlRight) && !left.BlankLine && !right.BlankLine
                    && !pointer.TakeLine_Force));
        if (details) {
            const bool chosen = userChoseSide(B[std::size_t(i)], lineAt(working.Result, i));
            takeOwnValueChanges(old, left.XMLNode, right.XMLNode, !chosen || take == tlLeft,
                                !chosen || take == tlRight, { "LastISN" });
            // Form column 0 selects the component's own entry of the store.
            failures += apply(sCompItems, old, i, left.XMLNode, right.XMLNode, 0);
            // The next free item ISN must stay above those both branches used; an element
            // none of the sides has is not added.
            const QStringList path { QStringLiteral("LastISN") };
            const QString current = GetXMLAttributeByPath(old, path, QStringLiteral("val"));
            const int highest = std::max(
                { current.toInt(),
                  GetXMLAttributeByPath(left.XMLNode, path, QStringLiteral("val")).toInt(),
                  GetXMLAttributeByPath(right.XMLNode, path, QStringLiteral("val")).toInt() });
            if (highest > current.toInt())
                SetMaxAttributeOfSides(left.XMLNode, right.XMLNode, QStringLiteral("val"), path,
                                       old);
            continue;
        }
        if ((take == tlLeft || take == tlRight) && !list) {
            const pugi::xml_node repository
                = GetRepositoryRootNode(aOutput, QStringLiteral("ComponentsRepository"), true);
            list = FindOrAddChild(repository, QStringLiteral("Components"));
        }
        takeObjectWhole(sCRR, i, take, L, R, B, list, failures);
    }

    if (aFoldersFeature)
        applyHeaderFolders(aOutput, rpCRR, failures);
    // The aliases live beside the components, in "Aliases" (made when a line brings one).
    if (const pugi::xml_node repository = GetRepositoryRootNode(
            aOutput, QStringLiteral("ComponentsRepository"), sectionTakesABranch(sAliases)))
        failures += apply(sAliases, repository);
    return failures;
}

} // namespace output
