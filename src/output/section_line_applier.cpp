#include "output/section_line_applier.h"

#include "foundation/messages.h"
#include "foundation/translation.h"
#include "merge/forms_merge.h"
#include "merge/merge_store.h"
#include "merge/section_table.h"
#include "model/xml_read.h"
#include "output/merge_line_checks.h"
#include "output/merged_source_steps.h"
#include "output/output_state.h"
#include "output/property_elements.h"
#include "output/xml_access.h"
#include "output/xml_edits.h"
#include "text/menu_texts.h"
#include "text/property_decoders.h"
#include "text/value_texts.h"

#include <QHash>

#include <cstring>
#include <exception>
#include <optional>
#include <vector>

namespace output {

using namespace records;

namespace {

bool named(pugi::xml_node aNode, const char *aName)
{
    return aNode && std::strcmp(aNode.name(), aName) == 0;
}

QString attr(pugi::xml_node aNode, const char *aName)
{
    return QString::fromUtf8(aNode.attribute(aName).value());
}

void setAttr(pugi::xml_node aNode, const QString &aName, const QString &aValue)
{
    if (!aNode || aName.isEmpty())
        return;
    const QByteArray name = aName.toUtf8();
    pugi::xml_attribute a = aNode.attribute(name.constData());
    if (!a)
        a = aNode.append_attribute(name.constData());
    a.set_value(aValue.toUtf8().constData());
}

// A row that cannot be applied: caught by the row loop, which records it and goes on.
struct RowError
{
    QString Reason;
};

[[noreturn]] void fail(const QString &aReason)
{
    throw RowError { aReason };
}

// Puts a clone of aSource into aParent before aBefore; at the end when there is no reference
// or the reference lies under another parent.
pugi::xml_node insertClone(pugi::xml_node aParent, pugi::xml_node aSource, pugi::xml_node aBefore)
{
    if (!aParent)
        fail(QStringLiteral("no place for the new element \"%1\" in the output")
                 .arg(QString::fromUtf8(aSource.name())));
    pugi::xml_node clone = aBefore && aBefore.parent() == aParent
        ? aParent.insert_copy_before(aSource, aBefore)
        : aParent.append_copy(aSource);
    if (!clone)
        fail(QStringLiteral("the element \"%1\" could not be copied into the output")
                 .arg(QString::fromUtf8(aSource.name())));
    return clone;
}

// Replaces aOld (of the output) by a clone of aSource at its place.
pugi::xml_node replaceByClone(pugi::xml_node aOld, pugi::xml_node aSource)
{
    const pugi::xml_node clone = insertClone(aOld.parent(), aSource, aOld);
    DeleteXmlNode(aOld);
    return clone;
}

TMrgCommon *lineAt(MrgLines aLines, int aIndex)
{
    return aIndex >= 0 && aIndex < int(aLines.size()) ? &aLines[std::size_t(aIndex)] : nullptr;
}

// Menu-entry properties that the source stores together in one "Flags" element.
bool isMenuFlagName(const QString &aName)
{
    return aName == QLatin1String("Image for") || aName == QLatin1String("Checked")
        || aName == QLatin1String("Visible") || aName == QLatin1String("Enabled");
}

void AdjustMenuEntryNameProperty(TSection aSection, QString &aDisplayName, const TMrgCommon &aLine)
{
    if (aSection == sMenuProperties && aDisplayName == QLatin1String("Entry Name")
        && aLine.Extras()->MenuEntryID == 0)
        aDisplayName = QStringLiteral("Entry Text");
}

void CombineMenuEntryFlags(const std::vector<TMrgCommon> &aLines, QString &aDisplayName,
                           QString &aValue, std::vector<TMrgPointer> &aPointers)
{
    aDisplayName = QStringLiteral("Flags");
    QString image;
    bool checked = false;
    bool visible = false;
    bool enabled = false;
    for (std::size_t i = 0; i < aLines.size(); ++i) {
        const QString &name = aLines[i].MenuProperty()->PropName;
        const QString &value = aLines[i].MenuProperty()->PropValue;
        if (name == QLatin1String("Image for"))
            image = value;
        else if (name == QLatin1String("Checked"))
            checked = text::IsYesText(value);
        else if (name == QLatin1String("Visible"))
            visible = text::IsYesText(value);
        else if (name == QLatin1String("Enabled"))
            enabled = text::IsYesText(value);
        else
            continue;
        if (i < aPointers.size())
            aPointers[i].Processed = true;
    }
    aValue = QString::number(text::EncodeMenuEntryFlags(image, checked, visible, enabled));
}

// Marks processed the rows that came with a logic unit copied whole.
void MarkUnitLinesProcessed(std::vector<TMrgPointer> &aPointers,
                            const std::vector<TMrgCommon> &aLeft,
                            const std::vector<TMrgCommon> &aRight, int aRow)
{
    aPointers[std::size_t(aRow)].Processed = true;
    const TMrgTakeLine take = aPointers[std::size_t(aRow)].TakeLine;
    const std::vector<TMrgCommon> &lines = take == tlRight ? aRight : aLeft;
    for (std::size_t j = std::size_t(aRow) + 1; j < aPointers.size(); ++j) {
        if (j >= lines.size() || lines[j].Logic()->LogicUnitHeader || aPointers[j].TakeLine != take
            || lines[j].BlankLine)
            break;
        aPointers[j].Processed = true;
    }
}

// For each row, the nearest unit-header line (Level 0 with a break level) at or before it, or
// -1. The levels do not change while the lines are applied, so it is made once per array.
std::vector<int> unitHeadersUpTo(const std::vector<TMrgCommon> &aLines)
{
    std::vector<int> headers(aLines.size(), -1);
    int last = -1;
    for (std::size_t i = 0; i < aLines.size(); ++i) {
        if (aLines[i].Level == 0 && !aLines[i].Logic()->Break_Level.isEmpty())
            last = int(i);
        headers[i] = last;
    }
    return headers;
}

// The nearest unit-header line before the row, or -1; aHeaders is unitHeadersUpTo of the lines.
int earlierUnitHeader(const std::vector<int> &aHeaders, int aRow)
{
    if (aRow <= 0 || aRow > int(aHeaders.size()))
        return -1;
    return aHeaders[std::size_t(aRow - 1)];
}

bool HasEarlierCreatedLogicUnit(const std::vector<TMrgCommon> &aLines,
                                const std::vector<int> &aHeaders, int aRow)
{
    for (int i = earlierUnitHeader(aHeaders, aRow); i >= 0; i = earlierUnitHeader(aHeaders, i)) {
        if (aLines[std::size_t(i)].Extras()->NewlyCreatedLogicUnitHeaderNode)
            return true;
    }
    return false;
}

pugi::xml_node GetEarlierCreatedLogicUnit(const std::vector<TMrgCommon> &aLines,
                                          const std::vector<int> &aHeaders, int aRow)
{
    const int i = earlierUnitHeader(aHeaders, aRow);
    return i < 0 ? pugi::xml_node()
                 : aLines[std::size_t(i)].Extras()->NewlyCreatedLogicUnitHeaderNode;
}

pugi::xml_node GetEarlierLogicUnitNode(const std::vector<TMrgCommon> &aLines,
                                       const std::vector<int> &aHeaders, int aRow)
{
    const int i = earlierUnitHeader(aHeaders, aRow);
    return i < 0 ? pugi::xml_node() : aLines[std::size_t(i)].XMLNode;
}

// The output element under aContainer that stands where aSource's parent stands under
// aSourceContainer ("Tool" of a menu entry), made in the branch's order where missing;
// aContainer itself when aSource lies right under aSourceContainer or not under it at all.
pugi::xml_node mirroredParent(pugi::xml_node aContainer, pugi::xml_node aSourceContainer,
                              pugi::xml_node aSource)
{
    std::vector<pugi::xml_node> steps;
    pugi::xml_node n = aSource.parent();
    for (; n && n != aSourceContainer; n = n.parent())
        steps.push_back(n);
    if (!n)
        return aContainer;
    pugi::xml_node out = aContainer;
    for (auto step = steps.rbegin(); step != steps.rend() && out; ++step) {
        pugi::xml_node next = out.child(step->name());
        out = next ? next : InsertCopyInBranchOrder(out, *step, false);
    }
    return out;
}

// A project property belongs in the output's section of the name the branch keeps it under
// ("ProjectData", "WebClientData"): a section the output lacks is made where the branch has it,
// never merged into another section.
pugi::xml_node projectPropertySection(pugi::xml_node aProperties, pugi::xml_node aSourceElement)
{
    const pugi::xml_node section = aSourceElement.parent();
    if (!aProperties || !section || section.type() != pugi::node_element)
        return {};
    if (const pugi::xml_node found = aProperties.child(section.name()))
        return found;
    return InsertCopyInBranchOrder(aProperties, section, false);
}

// The state of one call that later rows can see.
struct ApplyContext
{
    SectionLines Lines;
    TSection Section = sNA;
    int FormColumn = -1;
    pugi::xml_node Output;
    pugi::xml_node Source;
    pugi::xml_node Target;
    pugi::xml_node LastCreatedUnit;
    // The output forms' controls by id, for placing the new controls of a form.
    std::vector<FormControlIndex> FormControls;
    // The ancestor lines' rows that hold a node, made when first needed.
    std::optional<LineNodeIndex> BaseNodes;
    // unitHeadersUpTo of the ancestor and Result lines, made when first needed.
    std::optional<std::vector<int>> BaseUnitHeaders;
    std::optional<std::vector<int>> ResultUnitHeaders;
    // The variables of the branch and output tasks by id, while selections bring theirs.
    std::vector<ColumnIndex> Columns;
};

const std::vector<int> &unitHeaders(std::optional<std::vector<int>> &aCache,
                                    const std::vector<TMrgCommon> &aLines)
{
    if (!aCache)
        aCache = unitHeadersUpTo(aLines);
    return *aCache;
}

const LineNodeIndex &baseNodes(ApplyContext &aContext)
{
    if (!aContext.BaseNodes)
        aContext.BaseNodes.emplace(aContext.Lines.Base.rows());
    return *aContext.BaseNodes;
}

// Sets the node of the ancestor line aBase of row k; every such change goes through here so
// that the index of the rows with a node stays right.
void setBaseNode(ApplyContext &aContext, int k, TMrgCommon *aBase, pugi::xml_node aNode)
{
    aBase->XMLNode = aNode;
    if (aContext.BaseNodes)
        aContext.BaseNodes->changed(k);
}

FormControlIndex &formControls(ApplyContext &aContext, pugi::xml_node aForm)
{
    const pugi::xml_node entry = GetFormEntryNode(aForm);
    for (FormControlIndex &index : aContext.FormControls) {
        if (index.entry() == entry)
            return index;
    }
    return aContext.FormControls.emplace_back(aForm);
}

// To be called before an element of the output is removed, so that no index holds it.
void forgetRemovedElement(ApplyContext &aContext, pugi::xml_node aNode)
{
    std::erase_if(aContext.FormControls,
                  [&](FormControlIndex &aIndex) { return !aIndex.removing(aNode); });
    std::erase_if(aContext.Columns, [&](ColumnIndex &aIndex) { return !aIndex.removing(aNode); });
}

void noteAddedElement(ApplyContext &aContext, pugi::xml_node aNode)
{
    for (FormControlIndex &index : aContext.FormControls)
        index.added(aNode);
    for (ColumnIndex &index : aContext.Columns)
        index.added(aNode);
}

ColumnIndex &columnIndex(ApplyContext &aContext, pugi::xml_node aColumns)
{
    for (ColumnIndex &index : aContext.Columns) {
        if (index.columns() == aColumns)
            return index;
    }
    return aContext.Columns.emplace_back(aColumns);
}

// The column of that id under aColumns.
pugi::xml_node columnById(ApplyContext &aContext, pugi::xml_node aColumns, int aId)
{
    return aColumns ? columnIndex(aContext, aColumns).FindColumnById(aId) : pugi::xml_node();
}

// Where a column new to the output goes: where the branch has it among its columns, after the
// nearest of its earlier columns that the output holds, else before the nearest later one. The
// branch's list of columns need not follow its data view (a variable defined in the middle of
// the view may be the last column). Unset where the output holds none of the branch's columns.
std::optional<pugi::xml_node> branchPlaceOfColumn(ApplyContext &aContext, pugi::xml_node aSource,
                                                  pugi::xml_node aColumns)
{
    for (pugi::xml_node before = aSource.previous_sibling("Column"); before;
         before = before.previous_sibling("Column"))
        if (const pugi::xml_node there
            = columnById(aContext, aColumns, before.attribute("id").as_int()))
            return there.next_sibling(); // none: at the end
    for (pugi::xml_node after = aSource.next_sibling("Column"); after;
         after = after.next_sibling("Column"))
        if (const pugi::xml_node there
            = columnById(aContext, aColumns, after.attribute("id").as_int()))
            return there;
    return std::nullopt;
}

// Copies the taken branch's variable definition with id aColumn into the output task; a new one
// goes where the branch has it, or before aBefore where the output holds none of the branch's
// columns.
void copyColumnDefinition(ApplyContext &aContext, pugi::xml_node aBranchTask, int aColumn,
                          pugi::xml_node aBefore = {})
{
    const pugi::xml_node source = columnById(aContext, GetTaskColumnsNode(aBranchTask), aColumn);
    const pugi::xml_node columns = GetTaskColumnsNode(aContext.Output);
    if (!source || !columns)
        return;
    if (const pugi::xml_node existing = columnById(aContext, columns, aColumn)) {
        // A unit taken from a branch brings the columns of all its lines, also those the
        // branch left as they were: the column stays the element it is, so that a change the
        // other branch made inside it, set after the lines, still finds it.
        if (model::SameXmlContent(existing, source))
            return;
        forgetRemovedElement(aContext, existing);
        noteAddedElement(aContext, replaceByClone(existing, source));
        return;
    }
    const std::optional<pugi::xml_node> place = branchPlaceOfColumn(aContext, source, columns);
    noteAddedElement(aContext, insertClone(columns, source, place ? *place : aBefore));
}

void deletePropertyOfBlankLine(ApplyContext &aContext, int k, pugi::xml_node aContainer)
{
    TMrgCommon *base = lineAt(aContext.Lines.Base, k);
    if (!base || base->BlankLine)
        return;
    const auto propertyName = merge::SectionRowOf(aContext.Section).PropertyName;
    if (!propertyName)
        return;
    QString name = propertyName(*base);
    if (aContext.Section == sMenuProperties) {
        // The flags are written together from the rows that have them.
        if (isMenuFlagName(name))
            return;
        AdjustMenuEntryNameProperty(aContext.Section, name, *base);
    }
    if (name.isEmpty())
        return;
    bool isAttribute = false;
    const pugi::xml_node node
        = FindPropertyNode(aContext.Section, name, aContainer, false, isAttribute);
    if (isAttribute) {
        const QString element = GetSectionPropertyElementName(aContext.Section, name);
        pugi::xml_node holder = node ? node : aContainer;
        holder.remove_attribute(element.toUtf8().constData());
        return;
    }
    if (node && DeleteXmlNode(node) && base->XMLNode == node)
        setBaseNode(aContext, k, base, {});
}

void applyReturnValue(ApplyContext &aContext, int k, pugi::xml_node aBranchTask)
{
    const QStringList path { QStringLiteral("Header"), QStringLiteral("ReturnValue"),
                             QStringLiteral("ReturnValueAttr") };
    const pugi::xml_node source = FindXMLNodeByPath(aBranchTask, path, false);
    pugi::xml_node output = FindXMLNodeByPath(aContext.Output, path, true);
    DeleteXmlNode(aContext.Output.child("ReturnValueExpression"));
    if (source) {
        const pugi::xml_node clone = replaceByClone(output, source);
        if (TMrgCommon *base = lineAt(aContext.Lines.Base, k))
            setBaseNode(aContext, k, base, clone);
    } else {
        DeleteNodeAttributes(output);
        while (output.first_child())
            if (!DeleteXmlNode(output.first_child()))
                break;
    }
    if (const pugi::xml_node expression = aBranchTask.child("ReturnValueExpression")) {
        const pugi::xml_node header = aContext.Output.child("Header");
        const pugi::xml_node clone = header ? aContext.Output.insert_copy_after(expression, header)
                                            : aContext.Output.prepend_copy(expression);
        if (!clone)
            fail(QStringLiteral("the return value's expression could not be copied"));
    }
}

// A data source's hint is one property with two elements: "HasHint", whether the hint shows,
// and "Hint", its text. The taken branch's "HasHint" goes with its hint, as it has it: without
// this a branch that only switched the hint on or off lost the switch.
void applyHasHint(pugi::xml_node aOutput, pugi::xml_node aBranch)
{
    if (!aOutput || !aBranch)
        return;
    const pugi::xml_node source = aBranch.child("HasHint");
    const pugi::xml_node output = aOutput.child("HasHint");
    if (!source) {
        if (output)
            DeleteXmlNode(output);
    } else if (output) {
        replaceByClone(output, source);
    } else if (!InsertCopyInBranchOrder(aOutput, source)) {
        fail(QStringLiteral("the property \"HasHint\" could not be copied into the output"));
    }
}

// The branch's line of the form property that aRow stands for; null when the branch has none.
const TMrgCommon *branchFormProperty(MrgLines aLines, const TMrgCommon &aRow)
{
    const QString &name = aRow.FormProperty()->PropName;
    for (int i = 0; i < int(aLines.size()); ++i)
        if (aLines[std::size_t(i)].FormProperty()->PropName == name)
            return lineAt(aLines, i);
    return nullptr;
}

void applyPropertyRow(ApplyContext &aContext, int k)
{
    SectionLines &L = aContext.Lines;
    const TMrgPointer &pointer = L.Pointers[std::size_t(k)];
    const bool right = pointer.TakeLine == tlRight;
    MrgLines S = right ? L.Right : L.Left;
    const TMrgCommon *line = lineAt(S, k);
    if (aContext.Section == sFormProperties) {
        // A form's property rows are the ancestor's lines and the additions after them, while a
        // branch's array holds only the properties that branch has, in its own order: its line
        // of the row is found by name, and an ancestor's property whose row is a filler of the
        // result was removed by the branch. Taken by position, such a removal wrote another
        // property instead and was lost.
        const TMrgCommon *row = lineAt(L.Result, k);
        const TMrgCommon *base = lineAt(L.Base, k);
        if (row && !row->BlankLine)
            line = branchFormProperty(S, *row);
        else if (row && base && !base->BlankLine)
            line = row;
    }
    if (!line)
        return;
    const pugi::xml_node top = right ? aContext.Target : aContext.Source;

    pugi::xml_node container = aContext.Output;
    if (aContext.Section == sFormProperties) {
        const TMrgCommon *form = lineAt(L.ParentBase, aContext.FormColumn - 1);
        container
            = form ? GetSectionPropertyContainer(sFormProperties, form->XMLNode) : pugi::xml_node();
        if (!container)
            fail(QStringLiteral("the output has no form for the property"));
    }

    if (line->BlankLine) {
        // The taken branch has no such property: the ancestor's goes too.
        deletePropertyOfBlankLine(aContext, k, container);
        return;
    }

    QString name;
    QString value;
    pugi::xml_node sourceContainer;
    MrgLines PS = right ? L.ParentRight : L.ParentLeft;
    switch (aContext.Section) {
    case sFormProperties: {
        name = line->FormProperty()->PropName;
        value = line->FormProperty()->PropValue;
        if (const TMrgCommon *form = lineAt(PS, line->FormProperty()->Display_ID - 1))
            sourceContainer = form->XMLNode;
        break;
    }
    case sTaskProps: {
        name = line->TaskProp()->PropName;
        value = line->TaskProp()->PropValue;
        if (const TMrgCommon *task = lineAt(L.TaskList, line->TaskProp()->TaskID))
            sourceContainer = right ? task->TaskSides()->TaskXMLNode_Right
                                    : task->TaskSides()->TaskXMLNode_Left;
        break;
    }
    case sDataSourcesProperties: {
        name = line->DSProperty()->PropName;
        value = line->DSProperty()->PropValue;
        const TMrgCommon *ds = lineAt(S, line->DataSource_id - 1);
        sourceContainer = ds && ds->XMLNode ? ds->XMLNode : top;
        if (name == QLatin1String("Hint"))
            applyHasHint(container, sourceContainer);
        break;
    }
    case sMenuProperties:
        name = line->MenuProperty()->PropName;
        value = line->MenuProperty()->PropValue;
        sourceContainer = top;
        break;
    default: // component item properties
        name = line->CompItem()->ItemXMLName;
        value = line->CompItem()->ItemXMLValue;
        sourceContainer = top;
        break;
    }
    AdjustMenuEntryNameProperty(aContext.Section, name, *line);
    const bool menuFlags = aContext.Section == sMenuProperties && isMenuFlagName(name);
    if (menuFlags) {
        CombineMenuEntryFlags(S.rows(), name, value, L.Pointers.rows());
        // The table knows the "Flags" element by the name of its first displayed part.
        name = QStringLiteral("Image for");
    }

    bool sourceIsAttribute = false;
    pugi::xml_node source
        = FindPropertyNode(aContext.Section, name, sourceContainer, false, sourceIsAttribute);
    if (!source && (name == QLatin1String("Width") || name == QLatin1String("Height"))) {
        source
            = FindOrAddChild(GetSectionPropertyContainer(aContext.Section, sourceContainer), name);
        setAttr(source, QStringLiteral("id"),
                name == QLatin1String("Width") ? QStringLiteral("23") : QStringLiteral("24"));
        if (!value.isEmpty())
            setAttr(source, QStringLiteral("val"), value);
    }
    const QString elementName = GetSectionPropertyElementName(aContext.Section, name);
    // A data-source or menu-entry property element the ancestor lacks is made only from the
    // branch's element, where the branch keeps it (below): a name the branch keeps nowhere as
    // an element makes none, and a new element does not land after its later siblings.
    const bool inBranchOrder
        = aContext.Section == sDataSourcesProperties || aContext.Section == sMenuProperties;
    bool isAttribute = false;
    // Looked up first without making anything: a property the taken branch removed is not to be
    // made in the output.
    pugi::xml_node output = FindPropertyNode(aContext.Section, name, container, false, isAttribute);

    if (aContext.Section == sTaskProps && name == QLatin1String("Return value")) {
        applyReturnValue(aContext, k, sourceContainer);
        return;
    }
    if (!isAttribute && !source) {
        // The taken branch keeps this property nowhere as an element: where its element for the
        // task is known, it removed the property, and the ancestor's goes too; so does a data
        // source's element that the ancestor has and the taken branch no longer has.
        const bool removed = (aContext.Section == sTaskProps && sourceContainer)
            || aContext.Section == sDataSourcesProperties;
        if (removed && output) {
            if (TMrgCommon *base = lineAt(L.Base, k); base && base->XMLNode == output)
                setBaseNode(aContext, k, base, {});
            DeleteXmlNode(output);
        }
        return;
    }
    const bool made = !output && !inBranchOrder;
    if (made)
        output = FindPropertyNode(aContext.Section, name, container, true, isAttribute);
    if (isAttribute) {
        // Form, data-source and component properties sit on their container, task
        // properties on the element their path reaches.
        const pugi::xml_node holder = aContext.Section == sTaskProps ? output : container;
        if (!holder)
            fail(QStringLiteral("the output has no element for the property \"%1\"").arg(name));
        // A data source's row shows a coded value in words ("On Demand"); the file holds the
        // code, which the taken branch's own attribute gives.
        if (aContext.Section == sDataSourcesProperties && source) {
            const QString code = attr(source, elementName.toUtf8().constData());
            if (code != value && ::text::DecodeDataSourceProperty(elementName, code, {}) == value)
                value = code;
        }
        setAttr(holder, elementName, value);
        return;
    }
    TMrgCommon *base = lineAt(L.Base, k);
    if (output) {
        const pugi::xml_node clone = replaceByClone(output, source);
        // A form property the output lacked is made at the end of the form's properties: it
        // goes where the taken branch has it, among the properties both keep.
        if (made && aContext.Section == sFormProperties)
            MoveIntoBranchOrder(clone, source);
        if (menuFlags)
            setAttr(clone, QStringLiteral("val"), value);
        if (base)
            setBaseNode(aContext, k, base, clone);
        return;
    }
    if (!container)
        fail(QStringLiteral("the output has no container for the property \"%1\"").arg(name));
    if (inBranchOrder) {
        const pugi::xml_node clone
            = InsertCopyInBranchOrder(mirroredParent(container, sourceContainer, source), source);
        if (!clone)
            fail(QStringLiteral("the property \"%1\" could not be copied into the output")
                     .arg(name));
        if (menuFlags)
            setAttr(clone, QStringLiteral("val"), value);
        if (base)
            setBaseNode(aContext, k, base, clone);
        return;
    }
    const pugi::xml_node parent
        = FindSectionParentNode(aContext.Section, S.rows(), k, ciNA, elementName, container);
    const pugi::xml_node clone = parent == container
        ? (container.first_child() ? insertClone(container, source, container.first_child())
                                   : insertClone(container, source, {}))
        : insertClone(parent, source, FindNextLineNodeUnder(baseNodes(aContext), k, {}));
    if (menuFlags)
        setAttr(clone, QStringLiteral("val"), value);
    if (base)
        setBaseNode(aContext, k, base, clone);
}

// What the general step of an element row works with.
struct ElementRow
{
    pugi::xml_node SourceElement;
    pugi::xml_node OutputElement;
    pugi::xml_node OutputParent;
    bool IsAttribute = false;
    QString AttributeName;
    QString AttributeValue;
    bool Done = false; // the special step finished the row
};

void applySqlRow(ApplyContext &aContext, int k, const TMrgCommon &aLine, ElementRow &aRow)
{
    const pugi::xml_node task = aContext.Output;
    switch (aLine.SQL()->ArgumentType) {
    case sqNone: {
        const QString name = aLine.SQL()->PropName;
        const pugi::xml_node sourceParent = aLine.XMLNode;
        const QString element = GetSectionPropertyElementName(sSQL, name);
        aRow.IsAttribute = IsPropertyElementAttribute(sSQL, element);
        aRow.AttributeName = element;
        aRow.AttributeValue = aLine.SQL()->PropValue;
        const pugi::xml_node sourceForm = named(sourceParent, "SQL_FORM")
            ? sourceParent
            : FindOrAddChild(sourceParent, QStringLiteral("SQL_FORM"));
        if (element == QLatin1String("SQL_STMT_U")) {
            aRow.SourceElement = FindOrAddChild(sourceForm, element);
            aRow.OutputElement = FindOrAddChild(GetSQLFormNode(task), element);
        } else if (element == QLatin1String("DB") || element == QLatin1String("RESTAB")) {
            aRow.SourceElement = sourceForm;
            aRow.OutputElement = GetSQLFormNode(task);
        } else {
            bool unused = false;
            aRow.SourceElement = FindPropertyNode(sSQL, name, sourceParent, false, unused);
            aRow.OutputElement = FindPropertyNode(sSQL, name, task, true, unused);
        }
        if (aRow.OutputElement)
            aRow.OutputParent = aRow.OutputElement.parent();
        return;
    }
    case sqRetCode: {
        if (aLine.BlankLine || (aLine.SQL()->FieldISN <= 0 && aLine.SQL()->ExprISN <= 0)) {
            DeleteXmlNode(task.child("SQL_FORM").child("RETARG"));
            aRow.Done = true;
            return;
        }
        const bool right = aContext.Lines.Pointers[std::size_t(k)].TakeLine == tlRight;
        const pugi::xml_node branch = right ? aContext.Target : aContext.Source;
        aRow.SourceElement = FindOrAddChild(GetSQLFormNode(branch), QStringLiteral("RETARG"));
        aRow.OutputElement = FindOrAddChild(GetSQLFormNode(task), QStringLiteral("RETARG"));
        aRow.OutputParent = aRow.OutputElement.parent();
        return;
    }
    case sqInputArg:
    case sqOutputArg:
        if (!aLine.BlankLine) {
            aRow.SourceElement = aLine.XMLNode;
            aRow.OutputParent
                = GetSQLArgumentsNode(GetSQLFormNode(task), aLine.SQL()->ArgumentType);
        }
        return;
    default:
        // Headers and the statement line stand for no element of their own.
        aRow.Done = !aLine.BlankLine;
        return;
    }
}

void applyRangeRow(ApplyContext &aContext, int k, const TMrgCommon &aLine, ElementRow &aRow)
{
    const bool right = aContext.Lines.Pointers[std::size_t(k)].TakeLine == tlRight;
    const pugi::xml_node branch = right ? aContext.Target : aContext.Source;
    const TDataType type = aLine.Range()->DataType;
    pugi::xml_node sourceElement;
    pugi::xml_node sourceParent;
    FindTaskInformationNode(branch, type, sourceElement, sourceParent);
    pugi::xml_node outputElement;
    pugi::xml_node outputParent;
    FindOrCreateTaskInformationNode(aContext.Output, type, outputElement, outputParent);
    aRow.SourceElement = sourceElement;
    aRow.OutputElement = outputElement;
    aRow.OutputParent = outputParent;
    aRow.IsAttribute = IsTaskInformationAttribute(type);
    if (aRow.IsAttribute) {
        aRow.AttributeName = GetTaskInformationElementName(type);
        aRow.AttributeValue = aLine.Range()->PropValue;
        const pugi::xml_attribute taken
            = FindAttributeNode(sourceElement ? sourceElement : sourceParent, aRow.AttributeName);
        if (taken)
            aRow.AttributeValue = QString::fromUtf8(taken.value());
        if (!aRow.OutputElement)
            aRow.OutputElement = outputParent;
    }
    if (type != dtRangeDBSQLWhere)
        return;
    if (aRow.IsAttribute && !aLine.BlankLine)
        setAttr(aRow.OutputElement, aRow.AttributeName, aRow.AttributeValue);
    aRow.Done = true;
    const QString exists = attr(sourceParent.child("Header").child("SqlWhereExist"), "val");
    setAttr(FindOrAddChild(FindOrAddChild(outputParent, QStringLiteral("Header")),
                           QStringLiteral("SqlWhereExist")),
            QStringLiteral("val"), exists);
    const pugi::xml_node outputWhere = outputParent.child("SQL_WHERE_U");
    if (exists == QLatin1String("Y")) {
        if (const pugi::xml_node where = sourceParent.child("SQL_WHERE_U")) {
            if (outputWhere)
                replaceByClone(outputWhere, where);
            else
                insertClone(outputParent, where, outputParent.child("TaskLogic"));
        }
    } else if (exists == QLatin1String("N")) {
        DeleteXmlNode(outputWhere);
    }
}

void applyMainDataSource(ApplyContext &aContext, int k, const TMrgCommon &aLine)
{
    if (aLine.DataView()->OpType != otNone || !IsMainDataViewSource(aLine.XMLNode))
        return;
    const bool right = aContext.Lines.Pointers[std::size_t(k)].TakeLine == tlRight;
    const pugi::xml_node branch = right ? aContext.Target : aContext.Source;
    for (const QString &name : { QStringLiteral("DB"), QStringLiteral("Key") }) {
        const pugi::xml_node output = FindTaskPropertyNode(name, aContext.Output);
        const pugi::xml_node source = FindTaskPropertyNode(name, branch);
        if (output && source)
            replaceByClone(output, source);
    }
    const TMrgCommon *base = lineAt(aContext.Lines.Base, k);
    const pugi::xml_node outputUnit
        = GetEnclosingLogicUnit(base ? base->XMLNode : pugi::xml_node());
    const pugi::xml_node branchUnit = GetEnclosingLogicUnit(aLine.XMLNode);
    if (!outputUnit || !branchUnit)
        return;
    const pugi::xml_node outputComment = outputUnit.child("Comment");
    const pugi::xml_node branchComment = branchUnit.child("Comment");
    if (!branchComment)
        DeleteXmlNode(outputComment);
    else if (!outputComment)
        insertClone(outputUnit, branchComment, outputUnit.first_child());
    else
        replaceByClone(outputComment, branchComment);
}

// Logic unit taken from a branch.
void applyLogicUnit(ApplyContext &aContext, int k, const TMrgCommon &aLine, ElementRow &aRow,
                    bool aWholeUnit, pugi::xml_node aTaskLogic)
{
    SectionLines &L = aContext.Lines;
    const pugi::xml_node source = aRow.SourceElement;
    if (aRow.OutputElement && !aWholeUnit) {
        // The ancestor's unit stays with its lines; its own settings follow the branch.
        DeleteNodeAttributes(aRow.OutputElement);
        DeleteUnitHeaderChildren(aRow.OutputElement);
        CopyNodeAttributes(source, aRow.OutputElement);
        CopyUnitHeaderChildren(source, aRow.OutputElement);
    } else {
        // A whole unit of the branch at the ancestor's unit takes its place: added beside it,
        // the ancestor's unit was left for the duplicate sweep, which finds it only while both
        // handle the same event, so a unit whose event the branch changed was written twice.
        pugi::xml_node clone;
        if (aRow.OutputElement) {
            forgetRemovedElement(aContext, aRow.OutputElement);
            clone = replaceByClone(aRow.OutputElement, source);
            if (TMrgCommon *base = lineAt(L.Base, k))
                setBaseNode(aContext, k, base, clone);
        } else {
            clone = insertClone(aTaskLogic, source, {});
        }
        MarkCreatedByMergeTool(clone, aLine.ConnectedConflict);
        if (!aWholeUnit)
            DeleteXmlNode(clone.child("LogicLines"));
        aContext.LastCreatedUnit = clone;
        if (TMrgCommon *result = lineAt(L.Result, k))
            result->Extras().edit().NewlyCreatedLogicUnitHeaderNode = clone;
        if (aWholeUnit) {
            MarkFullCopy(clone);
            MarkUnitLinesProcessed(L.Pointers.rows(), L.Left.rows(), L.Right.rows(), k);
        }
    }
    if (!HasSelectLine(source))
        return;
    const bool right = L.Pointers[std::size_t(k)].TakeLine == tlRight;
    const pugi::xml_node branch = right ? aContext.Target : aContext.Source;
    QList<int> columns;
    GetSelectColumns(source, columns);
    for (const int column : columns)
        copyColumnDefinition(aContext, branch, column);
}

// The parent of a new logic line or unit of the output.
pugi::xml_node logicOutputParent(ApplyContext &aContext, int k, pugi::xml_node aSource,
                                 pugi::xml_node aSourceUnit, pugi::xml_node aTaskLogic)
{
    SectionLines &L = aContext.Lines;
    if (named(aSource, "LogicUnit"))
        return aTaskLogic;
    pugi::xml_node unit;
    if (named(aSource, "LogicLine")) {
        const std::vector<int> &resultHeaders
            = unitHeaders(aContext.ResultUnitHeaders, L.Result.rows());
        if (HasEarlierCreatedLogicUnit(L.Result.rows(), resultHeaders, k))
            unit = GetEarlierCreatedLogicUnit(L.Result.rows(), resultHeaders, k);
        if (!unit)
            unit = GetEarlierLogicUnitNode(L.Base.rows(),
                                           unitHeaders(aContext.BaseUnitHeaders, L.Base.rows()), k);
    }
    if (!unit && aSourceUnit)
        unit = FindLogicUnitById(attr(aSourceUnit, "id"), aTaskLogic);
    pugi::xml_node parent = unit;
    if (unit && named(aSource, "LogicLine") && !named(unit, "LogicLines"))
        parent = GetLogicLinesNode(unit);
    if (!parent && named(aSource, "LogicLine")) {
        MrgLines S = L.Pointers[std::size_t(k)].TakeLine == tlRight ? L.Right : L.Left;
        parent = FindPrecedingBreakLevelUnitNode(S.rows(), k);
        if (!parent)
            parent = aContext.LastCreatedUnit;
        if (!parent)
            parent = FindPrecedingTopLevelNode(S.rows(), L.Base.rows(), k);
    }
    return parent;
}

void insertLogicLine(ApplyContext &aContext, int k, pugi::xml_node aSource,
                     pugi::xml_node aSourceUnit, pugi::xml_node aParent)
{
    int position = 0;
    const pugi::xml_node neighbour
        = FindNeighbourLogicLine(baseNodes(aContext), k, aSourceUnit, position);
    pugi::xml_node parent = aParent;
    if (!parent)
        fail(QStringLiteral("no logic unit in the output for the new line"));
    if (neighbour) {
        if (named(neighbour, "LogicLine") && !named(parent, "LogicLines"))
            parent = FindOrAddChildElement(parent, QStringLiteral("LogicLines"));
        insertClone(parent, aSource, position == 2 ? neighbour : pugi::xml_node());
        return;
    }
    if (!named(parent, "LogicLines"))
        parent = FindOrAddChildElement(parent, QStringLiteral("LogicLines"));
    insertClone(parent, aSource, {});
}

// Variables of a taken virtual selection come with it.
void copySelectedVariable(ApplyContext &aContext, int k, const TMrgCommon &aLine)
{
    const TMrgDataView &view = aContext.Section == sDataView ? *aLine.DataView() : *aLine.Logic();
    if (view.OpType != otSelect || view.Select_Mode != u'V')
        return;
    int column = 0;
    if (!GetSelectColumn(aLine.XMLNode, column) || column <= 0)
        return;
    const bool right = aContext.Lines.Pointers[std::size_t(k)].TakeLine == tlRight;
    const pugi::xml_node branch = right ? aContext.Target : aContext.Source;
    const pugi::xml_node columns = GetTaskColumnsNode(aContext.Output);
    int nextColumn = 0;
    GetSelectColumn(FindNextLineNodeUnder(baseNodes(aContext), k + 1, {}), nextColumn);
    copyColumnDefinition(aContext, branch, column,
                         nextColumn > 0 ? columnById(aContext, columns, nextColumn)
                                        : pugi::xml_node());
}

void deleteElementOfBlankLine(ApplyContext &aContext, int k)
{
    TMrgCommon *base = lineAt(aContext.Lines.Base, k);
    if (!base)
        return;
    if (aContext.Section == sDataView || aContext.Section == sLogic) {
        int column = 0;
        const pugi::xml_node logic = aContext.Output.child("TaskLogic");
        if (GetSelectColumn(base->XMLNode, column) && column > 0
            && !IsColumnUsedBySelect(logic, column, base->XMLNode)) {
            const pugi::xml_node unused
                = columnById(aContext, GetTaskColumnsNode(aContext.Output), column);
            forgetRemovedElement(aContext, unused);
            DeleteXmlNode(unused);
        }
    }
    if (base->XMLNode && base->XMLNode.parent()) {
        forgetRemovedElement(aContext, base->XMLNode);
        DeleteXmlNode(base->XMLNode);
        setBaseNode(aContext, k, base, {});
    }
}

void applyElementRow(ApplyContext &aContext, int k)
{
    SectionLines &L = aContext.Lines;
    const TSection section = aContext.Section;
    const bool right = L.Pointers[std::size_t(k)].TakeLine == tlRight;
    MrgLines S = right ? L.Right : L.Left;
    if (S.empty())
        return;
    const TMrgCommon *lineP = lineAt(S, k);
    if (!lineP)
        fail(QStringLiteral("the taken branch has no line for this row"));
    const TMrgCommon line = *lineP;
    if (section == sCompItems && line.CompItem()->Item_Type == ciProperty)
        return;

    ElementRow row;
    row.SourceElement = line.XMLNode;
    pugi::xml_node sourceUnit;
    bool unitRow = false;
    bool wholeUnit = false;
    pugi::xml_node taskLogic;
    if (section == sLogic) {
        if (named(row.SourceElement.parent(), "LogicLines"))
            sourceUnit = row.SourceElement.parent().parent();
        if (named(row.SourceElement, "LogicUnit")) {
            unitRow = true;
            sourceUnit = row.SourceElement;
            wholeUnit = IsLogicUnitTakenFromOneSide(L.Base.rows(), L.Left.rows(), L.Right.rows(),
                                                    L.Pointers.rows(), k);
        }
        taskLogic = aContext.Output.child("TaskLogic");
        if (!taskLogic)
            taskLogic = InsertChildInOrder(aContext.Output, QStringLiteral("TaskLogic"),
                                           TaskChildOrder());
    }

    TMrgCommon *base = lineAt(L.Base, k);
    row.OutputElement = base ? base->XMLNode : pugi::xml_node();
    if (row.OutputElement) {
        row.OutputParent = unitRow ? taskLogic : row.OutputElement.parent();
    } else if (section == sFolders) {
        row.OutputParent = aContext.Output;
    } else if (section == sCompItems) {
        row.OutputParent = FindSectionParentNode(sCompItems, baseNodes(aContext), k,
                                                 line.CompItem()->Item_Type, {}, aContext.Output);
    } else if (section == sLogic) {
        row.OutputParent = logicOutputParent(aContext, k, row.SourceElement, sourceUnit, taskLogic);
    } else if (section == sProjProps && row.SourceElement) {
        row.OutputParent = projectPropertySection(aContext.Output, row.SourceElement);
    } else {
        row.OutputParent
            = FindSectionParentNode(section, baseNodes(aContext), k, ciNA, {}, aContext.Output);
    }

    if (section == sSQL)
        applySqlRow(aContext, k, line, row);
    else if (section == sRange)
        applyRangeRow(aContext, k, line, row);
    else if (section == sDataView && !line.BlankLine)
        applyMainDataSource(aContext, k, line);
    if (row.Done)
        return;

    if (line.BlankLine) {
        deleteElementOfBlankLine(aContext, k);
        return;
    }

    if (row.IsAttribute) {
        if (row.AttributeName.isEmpty())
            return;
        // A taken "0" is a value like any other: skipping it would keep the ancestor's.
        if (!row.OutputElement)
            fail(QStringLiteral("the output has no element for \"%1\"").arg(row.AttributeName));
        setAttr(row.OutputElement, row.AttributeName, row.AttributeValue);
        return;
    }
    if (!row.SourceElement)
        return;
    if (unitRow) {
        applyLogicUnit(aContext, k, line, row, wholeUnit, taskLogic);
        return;
    }
    if (row.OutputElement) {
        // A control both branches changed in different parts: the other branch's parts go into
        // the taken one, measured against the ancestor's control before it is replaced.
        const TMrgCommon *other = lineAt(right ? L.Left : L.Right, k);
        pugi::xml_document ancestorControl;
        const bool mergeControl = section == sFormItems && other && !other->BlankLine
            && other->FlowISN == line.FlowISN && other->XMLNode
            && merge::ControlChangesApart(row.OutputElement, row.SourceElement, other->XMLNode);
        if (mergeControl)
            ancestorControl.append_copy(row.OutputElement);
        forgetRemovedElement(aContext, row.OutputElement);
        const pugi::xml_node clone = replaceByClone(row.OutputElement, row.SourceElement);
        if (mergeControl)
            merge::MergeControlChanges(clone, ancestorControl.first_child(), other->XMLNode);
        noteAddedElement(aContext, clone);
        if (base)
            setBaseNode(aContext, k, base, clone);
    } else {
        pugi::xml_node before;
        const pugi::xml_node parent = row.OutputParent;
        if (section == sLogic) {
            insertLogicLine(aContext, k, row.SourceElement, sourceUnit, parent);
        } else {
            if (parent == aContext.Output) {
                if (section == sEvents)
                    before = FindResourceOrEventAnchor(sEvents, parent, row.SourceElement);
                if (!before)
                    before = FindLastTaskChild(parent);
            } else if (section == sFormItems) {
                before = formControls(aContext, parent).destinationAfter(row.SourceElement);
            } else if (section == sSQL || section == sCompItems) {
                before = FindNextLineNodeUnder(baseNodes(aContext), k, parent);
            } else {
                before = FindNextLineNodeUnder(baseNodes(aContext), k, {});
                if (!before && section == sDBTables)
                    before = FindResourceOrEventAnchor(sDBTables, parent, row.SourceElement);
            }
            noteAddedElement(aContext, insertClone(parent, row.SourceElement, before));
        }
    }
    if (section == sDataView || section == sLogic)
        copySelectedVariable(aContext, k, line);
}

} // namespace

TSection GetParentSection(TSection aSection)
{
    return merge::SectionRowOf(aSection).Parent;
}

bool IsPropertySection(TSection aSection)
{
    return merge::SectionRowOf(aSection).PropertySection;
}

QList<TRowFailure> ApplySectionLines(const SectionLines &aLines, TSection aSection, int aRow,
                                     pugi::xml_node aOutput, pugi::xml_node aSource,
                                     pugi::xml_node aTarget, int aFormColumn)
{
    // The lookups below read the property tables; build those still empty.
    if (outputState().TaskPropertyElements.isEmpty())
        InitTaskPropertyElements();
    if (outputState().DataSourcePropertyElements.isEmpty())
        InitDataSourcePropertyElements();
    if (outputState().MenuEntryPropertyElements.isEmpty())
        InitMenuEntryPropertyElements();
    InitFormPropertyElements();
    InitTaskInformationElements();
    InitSQLElements();
    ApplyContext context;
    context.Lines = aLines;
    context.Section = aSection;
    context.FormColumn = aFormColumn;
    context.Output = aOutput;
    context.Source = aSource;
    context.Target = aTarget;
    QList<TRowFailure> failures;
    auto loop = [&](auto &&aApply, bool aPropertyPass) {
        for (int k = 0; k < int(context.Lines.Pointers.size()); ++k) {
            const TMrgPointer &pointer = context.Lines.Pointers[std::size_t(k)];
            if ((pointer.TakeLine != tlLeft && pointer.TakeLine != tlRight) || pointer.Processed)
                continue;
            if (aSection == sCompItems) {
                const MrgLines S = pointer.TakeLine == tlRight ? aLines.Right : aLines.Left;
                const bool property
                    = k < int(S.size()) && S[std::size_t(k)].CompItem()->Item_Type == ciProperty;
                if (property != aPropertyPass)
                    continue;
            }
            // Each row on its own: one row that cannot be written must not stop the others,
            // but it is reported, never passed off as written.
            try {
                aApply(context, k);
            } catch (const RowError &error) {
                failures.push_back({ aSection, aRow, k, error.Reason });
            } catch (const std::exception &error) {
                failures.push_back({ aSection, aRow, k, QString::fromLocal8Bit(error.what()) });
            }
        }
    };
    if (IsPropertySection(aSection) || aSection == sCompItems)
        loop(applyPropertyRow, true);
    if (!IsPropertySection(aSection))
        loop(applyElementRow, false);
    return failures;
}

QList<TRowFailure> ApplyMergedSectionLines(int aRow, TSection aSection, pugi::xml_node aOutput,
                                           pugi::xml_node aSource, pugi::xml_node aTarget,
                                           int aFormColumn)
{
    SectionLines lines;
    const auto fetch = [&](TSection aFrom, TMrgSide aSide) {
        return aFormColumn == -1 ? merge::GetMrgSectionData(aRow, aFrom, aSide, 0, sNA)
                                 : merge::GetMrgTaskSectionData(aRow, aFormColumn, aFrom, aSide);
    };
    lines.Left = fetch(aSection, msLeft);
    lines.Right = fetch(aSection, msRight);
    lines.Base = fetch(aSection, msBase);
    lines.Result = fetch(aSection, msResult);
    lines.Pointers
        = merge::GetMrgResultPointers(aRow, aFormColumn == -1 ? 0 : aFormColumn, aSection);
    const TSection parent = GetParentSection(aSection);
    if (parent != sNA) {
        const int column = aFormColumn == -1 ? 0 : aFormColumn;
        lines.ParentLeft = merge::GetMrgTaskSectionData(aRow, column, parent, msLeft);
        lines.ParentRight = merge::GetMrgTaskSectionData(aRow, column, parent, msRight);
        lines.ParentBase = merge::GetMrgTaskSectionData(aRow, column, parent, msBase);
    }
    lines.TaskList = outputState().TaskList;
    return ApplySectionLines(lines, aSection, aRow, aOutput, aSource, aTarget, aFormColumn);
}

bool ConfirmSaveDespiteRowFailures(const QList<TRowFailure> &aFailures,
                                   foundation::MessageService &aMessages)
{
    if (aFailures.isEmpty())
        return true;
    QString text = foundation::TranslateUIText(
                       QStringLiteral("Some merged lines could not be written to the output:"))
        + QStringLiteral("\n");
    for (const TRowFailure &failure : aFailures)
        text += QStringLiteral("\n%1 %2, %3 %4: %5")
                    .arg(foundation::TranslateUIText(QStringLiteral("Row")))
                    .arg(failure.Row)
                    .arg(foundation::TranslateUIText(QStringLiteral("line")))
                    .arg(failure.Line + 1)
                    .arg(failure.Reason);
    text += QStringLiteral("\n\n")
        + foundation::TranslateUIText(QStringLiteral("Save the output without these lines?"));
    return aMessages.ask(text, { foundation::MessageButton::Yes, foundation::MessageButton::No })
        == foundation::MessageButton::Yes;
}

} // namespace output
