/*
 * Helpers that edit the merged pugixml document in place, plus whole-file copies that bypass it.
 * Mark attributes are put on nodes, tested by value and later stripped. The root header is chosen
 * by comparing version numbers, with the ancestor's kept document serving as the output. The merge
 * comment is appended with a note of the earlier state, so that the write can be checked. File
 * copies go through one atomic save.
 */
#include "output/merged_source_steps.h"

#include "foundation/regular_file.h"
#include "model/project_store.h"
#include "output/source_format.h"
#include "output/xml_access.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace output {

namespace {

// pugixml reads a missing attribute as "", so the last test keeps an absent attribute from
// matching an empty aValue. A null node never matches.
bool attributeIs(pugi::xml_node aNode, const char *aName, const char *aValue)
{
    return aNode && std::strcmp(aNode.attribute(aName).value(), aValue) == 0
        && aNode.attribute(aName);
}

// Reuses an existing attribute, so marking a node twice leaves one attribute of that name, not
// duplicates.
void setAttribute(pugi::xml_node aNode, const char *aName, const char *aValue)
{
    pugi::xml_attribute attr = aNode.attribute(aName);
    if (!attr)
        attr = aNode.append_attribute(aName);
    attr.set_value(aValue);
}

bool copyFileAtomically(const QString &aFrom, const QString &aTo)
{
    QFile input(aFrom);
    if (!foundation::OpenRegularFile(input))
        return false;
    const QByteArray bytes = input.readAll();
    // readAll hands back whatever it got before an error, so without this test a truncated input
    // would replace the output.
    if (input.error() != QFileDevice::NoError)
        return false;
    return SaveBytesAtomically(bytes, aTo);
}

} // namespace

// ---- merge marks ----------------------------------------------------------------------------

void MarkCreatedByMergeTool(pugi::xml_node aNode, bool aConnected)
{
    if (!aNode)
        return;
    setAttribute(aNode, "CreatedBy", "MergeTool");
    // A false aConnected adds nothing, but also leaves a mark set earlier in place.
    if (aConnected)
        setAttribute(aNode, "ConnectedConflict", "1");
}

// Sets the created mark too, so IsCreatedByMergeTool also holds for a full copy.
void MarkFullCopy(pugi::xml_node aNode)
{
    if (!aNode)
        return;
    setAttribute(aNode, "CreatedBy", "MergeTool");
    setAttribute(aNode, "FullCopy", "1");
}

bool IsCreatedByMergeTool(pugi::xml_node aNode)
{
    return attributeIs(aNode, "CreatedBy", "MergeTool");
}

bool IsConnectedConflictNode(pugi::xml_node aNode)
{
    return attributeIs(aNode, "ConnectedConflict", "1");
}

bool IsFullCopyNode(pugi::xml_node aNode)
{
    return attributeIs(aNode, "FullCopy", "1");
}

// Removes by name whatever the value; a mark that is absent is simply passed over.
void RemoveMergeMarks(pugi::xml_node aNode)
{
    for (const char *name : { "CreatedBy", "FullCopy", "ConnectedConflict" })
        aNode.remove_attribute(name);
}

// Subtasks are not entered: the caller has to walk nested tasks itself. A task without logic gives
// a null node and the loop does not run.
void RemoveLogicUnitMergeMarks(pugi::xml_node aTask)
{
    const pugi::xml_node logic = aTask.child("TaskLogic");
    for (pugi::xml_node unit = logic.child("LogicUnit"); unit;
         unit = unit.next_sibling("LogicUnit"))
        RemoveMergeMarks(unit);
}

// ---- version header -------------------------------------------------------------------------

int VersionTextToNumber(const QString &aText)
{
    QString digits = aText;
    digits.remove(u'.').remove(u',');
    // Text that is empty, holds other characters or exceeds the int range fails here and counts as
    // 0.
    bool ok = false;
    const int value = digits.toInt(&ok, 10);
    return ok ? value : 0;
}

void CopyRootHeader(const pugi::xml_document &aFrom, pugi::xml_document &aTo)
{
    const pugi::xml_node from = aFrom.document_element().child("Header");
    pugi::xml_node to = aTo.document_element().child("Header");
    if (!from || !to)
        return;
    // The old header is the anchor for the copy, so it is deleted only at the end; its folder list
    // must be moved out before that.
    pugi::xml_node header = to.parent().insert_copy_before(from, to);
    if (!header)
        return;
    // The output's folder list is the merged one, holding the folders of both branches: the
    // newer header brings its version and settings, not its own branch's folders in place of
    // those. The merged list is moved over whole, so line nodes that point into it stay valid.
    if (const pugi::xml_node merged = to.child("Folders")) {
        const pugi::xml_node own = header.child("Folders");
        // The copied list goes only when the move succeeded, so the header does not end up with
        // two lists or lose both. If the output had no list, the copied one stays.
        if (own ? header.insert_move_before(merged, own) : header.append_move(merged))
            DeleteXmlNode(own);
    }
    DeleteXmlNode(to);
}

void AdoptNewestVersionHeader(const pugi::xml_document &aSource, const QString &aSourceVersion,
                              const pugi::xml_document &aTarget, const QString &aTargetVersion,
                              pugi::xml_document &aOutput, const QString &aOutputVersion)
{
    const int a = VersionTextToNumber(aSourceVersion);
    const int b = VersionTextToNumber(aTargetVersion);
    const int c = VersionTextToNumber(aOutputVersion);
    const int newest = std::max({ a, b, c });
    if (c == newest)
        return;
    // With source 32, target 33 and output 32, newest is 33 and the target's header is taken.
    CopyRootHeader(a == newest ? aSource : aTarget, aOutput);
}

void AdoptNewestVersionHeader()
{
    auto &kept = model::projectStore().keptDocuments;
    const model::KeptDocument &source = kept[std::size_t(model::SourceSide::Source)];
    const model::KeptDocument &target = kept[std::size_t(model::SourceSide::Target)];
    const model::KeptDocument &ancestor = kept[std::size_t(model::SourceSide::Ancestor)];
    if (!ancestor.document)
        return;
    // Stands in for a branch that is not kept: it has no root, so CopyRootHeader changes nothing
    // even if that side's version is the highest.
    const pugi::xml_document empty;
    AdoptNewestVersionHeader(source.document ? *source.document : empty, source.version,
                             target.document ? *target.document : empty, target.version,
                             *ancestor.document, ancestor.version);
}

// ---- merge comment --------------------------------------------------------------------------

MergeWriteNote AppendMergeComment(pugi::xml_document &aDocument, const QString &aText)
{
    const pugi::xml_node task = GetFirstProgramTaskNode(aDocument.document_element());
    MergeWriteNote note;
    // Must be read before the lookup below, which creates the missing elements.
    note.ElementMade = !task.child("Header").child("Comment");
    pugi::xml_node comment
        = FindXMLNodeByPath(task, { QStringLiteral("Header"), QStringLiteral("Comment") }, true);
    if (!comment)
        return {};
    const pugi::xml_attribute before = comment.attribute("val");
    note.HadAttribute = bool(before);
    note.Before = before.value();
    // A decoded copy taken before the attribute is overwritten. "A" followed by "B" gives "A", an
    // empty line, then "B"; an empty comment gets the text alone.
    const QString old = QString::fromUtf8(before.value());
    const QString value = old.isEmpty() ? aText : old + QStringLiteral("\r\n\r\n") + aText;
    setAttribute(comment, "val", value.toUtf8().constData());
    note.Element = comment;
    note.Attribute = "val";
    // Read back from the document, so the note holds what the attribute really contains.
    note.Written = comment.attribute("val").value();
    return note;
}

// ---- whole-file copies ----------------------------------------------------------------------

bool TakeSourceBranchFile(const QString &aSourceBranchFile, const QString &aOutputFile)
{
    return copyFileAtomically(aSourceBranchFile, aOutputFile);
}

bool KeepTargetBranchFile(const QString &aTargetBranchFile, const QString &aOutputFile)
{
    return copyFileAtomically(aTargetBranchFile, aOutputFile);
}

// The side numbers are this function's own convention, 1 for source and 2 for target; the result
// of the copy is passed on unchanged.
bool CopyBranchFileToOutput(int aSide, const QString &aSourceBranchFile,
                            const QString &aTargetBranchFile, const QString &aOutputFile)
{
    switch (aSide) {
    case 1:
        return TakeSourceBranchFile(aSourceBranchFile, aOutputFile);
    case 2:
        return KeepTargetBranchFile(aTargetBranchFile, aOutputFile);
    default:
        return false;
    }
}

} // namespace output
