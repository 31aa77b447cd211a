// The blocks of the logic-line comparison for variable definitions (Select lines) and for the
// items of the task sections and repositories.

#include "compare/property_alignment.h"
#include "compare_app/compare/logic_line_items.h"
#include "compare_app/compare/property_lists.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/text/code_texts.h"
#include "compare_app/text/property_display_texts.h"
#include "compare_app/text/side_names.h"
#include "foundation/app_control.h"
#include "foundation/event_names.h"
#include "foundation/translation.h"
#include "text/logic_line_texts.h"
#include "text/model_types.h"
#include "text/property_captions.h"
#include "text/property_decoders.h"
#include "text/side_addressing.h"
#include "text/value_texts.h"

namespace compare_app::compare::logic_lines {

using D = ::model::TComp_Data;

// ---- Select lines ---------------------------------------------------------------------------

namespace {

// Everything about one side's Select line that the block shows or compares, gathered before
// anything is written. A default-constructed value stands for a side without such a line, which is
// why CompareSelectLines tests Row before it reads the rest.
struct SelectItems
{
    // Points at the side's own record and owns nothing, so the project data must outlive this
    // value. Null means that no row was found and the other members hold their defaults.
    const records::TOperation_Select *Row = nullptr;
    // The lookup key for the variable's attribute, picture and property list. It is worked out
    // from Field_ISN, so it must be set before the properties are filled.
    int FieldKey = 0;
    ::text::RangeLocateLine Line;
    QString Kind;
    QString NumberAndName;
    QString Size;
    // Stays empty for a row whose Select_MOD is R. CompareSelectLines relies on this to recognise
    // a pair where just one side has properties.
    std::vector<records::TCompareProperty> Properties;
};

// Finds the record first and stops there if it is missing. It then derives the field key, the
// formatted line and the texts built from it, and lastly the property list, which needs the key.
SelectItems selectItems(const ProjectSideRef &aSide, int aIndex)
{
    SelectItems s;
    s.Row = rowOf(aSide, &D::Operations_Select, aIndex);
    if (s.Row == nullptr)
        return s;
    const ::model::SideRef side = aSide.Rows;
    const records::TOperation_Select &o = *s.Row;
    s.FieldKey = ::text::GetVirtualFieldIDFromV10ID(side, o.Program_ID, o.Task_ID, o.Field_ISN);
    s.Line = ::text::FormatRangeLocateLine(side, aIndex, true);
    s.Kind = foundation::TranslateUIText(s.Line.kindWord);
    s.NumberAndName = s.Line.fieldNumber + kGap + s.Line.name;
    bool whole = false;
    // The size is bracketed only when it is a positive whole number: "20" gives "[20]", while
    // "10.2" fails the conversion and "0" fails the test, and both leave Size empty.
    const int size = s.Line.numberText.toInt(&whole);
    if (whole && size > 0)
        s.Size = QLatin1Char('[') + s.Line.numberText + QLatin1Char(']');
    // Only rows with another mode than R have a property list read for them. Filling it for R rows
    // too would change the one-sided test in CompareSelectLines, which looks at which lists are
    // empty.
    if (o.Select_MOD != QLatin1Char('R'))
        s.Properties = FillVariableCompareProperties(aSide, o.Program_ID, s.FieldKey, o.Task_ID);
    return s;
}

// Turns a stored property value into the text shown after its name. aItems.Row is dereferenced
// without a test, so the caller must have checked it; CompareSelectLines gets here only when both
// sides have a row.
QString variablePropertyValue(const ProjectSideRef &aSide, const SelectItems &aItems,
                              const records::TCompareProperty &aRow, bool aTranslate)
{
    const ::model::SideRef side = aSide.Rows;
    const int p = aItems.Row->Program_ID;
    const int t = aItems.Row->Task_ID;
    // A default value can be formatted only with the variable's own attribute and picture, so both
    // are looked up here through FieldKey instead of being taken from the property row.
    if (aRow.PropName == QLatin1String("DefaultValue"))
        return compare_app::text::FormatValueByAttributeAndPicture(
            ::text::GetVirtualFieldAttributeName(side, p, t, aItems.FieldKey),
            ::text::GetVirtualFieldPropertyValue(side, p, t, QStringLiteral("Picture"),
                                                 aItems.FieldKey),
            aRow.PropValue);
    // A null value is formatted for date and time attributes alone, matched without regard to
    // case. For other attributes the stored text is returned unchanged.
    if (aRow.PropName == QLatin1String("NullValue")) {
        const QString attribute = ::text::GetVirtualFieldAttributeName(side, p, t, aItems.FieldKey);
        if (attribute.compare(QLatin1String("FIELD_DATE"), Qt::CaseInsensitive) == 0
            || attribute.compare(QLatin1String("FIELD_TIME"), Qt::CaseInsensitive) == 0)
            return compare_app::text::FormatValueByAttribute(attribute, aRow.PropValue, QString());
        return aRow.PropValue;
    }
    return compare_app::text::FormatPropertyValueText(aSide.lookupSlot(), aRow.PropName,
                                                      aRow.PropValue, compare_app::text::prOther,
                                                      aTranslate, aRow);
}

// Writes a Select line that has no counterpart on the other side. Kind, name, size and type are
// put even when empty, whereas the locate and range texts are left out when they are empty. No
// property rows are written here.
void writeSelectAlone(PaneWriter &w, const ProjectSideRef &aSide, const SelectItems &s)
{
    w.put(aSide, s.Kind);
    w.put(aSide, s.NumberAndName);
    w.put(aSide, s.Size);
    w.put(aSide, s.Line.typeText + kGap + s.Line.picture);
    for (const QString &text :
         { s.Line.locateFrom, s.Line.locateTo, s.Line.rangeFrom, s.Line.rangeTo }) {
        if (!text.isEmpty())
            w.put(aSide, text);
    }
    // The init text appears only for a positive expression number; an empty or non-numeric text
    // converts to 0 and is skipped. It ends the line, so it is put without a following gap.
    if (s.Line.initExpressionNumber.toInt() > 0)
        w.put(aSide, tr("Init:") + QLatin1Char(' ') + s.Line.initText, false);
}

} // namespace

// Display step for variable definitions. It gathers both sides, writes a lone line directly, or
// else writes the paired line piece by piece and then the property rows below it. The order of the
// linePair calls is the order of the pieces on the line.
void CompareSelectLines(Frame &aFrame)
{
    const bool left = aFrame.kind(ProjectSide::Left) == records::otSelect;
    const bool right = aFrame.kind(ProjectSide::Right) == records::otSelect;
    // Select pairs are never equal here: the item test compares variables itself.
    if (!(left || right) || !aFrame.display())
        return;
    PaneWriter &w = aFrame.Writer;
    const ProjectSideRef leftSide = aFrame.side(ProjectSide::Left);
    const ProjectSideRef rightSide = aFrame.side(ProjectSide::Right);
    // A side of another kind gets an empty SelectItems, and its index is not used to read a Select
    // row, where it could point at an unrelated record.
    SelectItems l = left ? selectItems(leftSide, aFrame.index(leftSide)) : SelectItems {};
    SelectItems r = right ? selectItems(rightSide, aFrame.index(rightSide)) : SelectItems {};
    // Covers a line on one side only, and also a side whose row could not be found. Past this
    // block both Row pointers are set, which the code below depends on.
    if (!(l.Row && r.Row)) {
        if (l.Row)
            writeSelectAlone(w, leftSide, l);
        if (r.Row)
            writeSelectAlone(w, rightSide, r);
        return;
    }
    w.clearBoth();
    const auto number = [](qint64 aValue) { return QString::number(aValue); };
    w.linePair(l.Kind, r.Kind, true, l.Kind, r.Kind);
    // A column's name is told apart only where either side gave it a name of its own.
    const bool nameColoured = r.Row->Select_MOD != QLatin1Char('R')
        || !(l.Row->Changed_Name + r.Row->Changed_Name).isEmpty();
    // The panes show the field number with the name, but only the names are handed over for
    // comparison, so a field number that moved does not count as a different name.
    w.linePair(l.NumberAndName, r.NumberAndName, nameColoured, l.Line.name, r.Line.name);
    w.linePair(l.Size, r.Size, false, QString(), QString());
    w.linePair(l.Line.typeText, r.Line.typeText, true, l.Line.typeText, r.Line.typeText);
    w.linePair(l.Line.picture, r.Line.picture, true, l.Line.picture, r.Line.picture);
    // The four locate and range pieces show formatted text but are compared by the numbers from
    // the line. If both sides hold the same number, a difference in the text alone is not passed
    // on as a difference.
    w.linePair(l.Line.locateFrom, r.Line.locateFrom, true, number(l.Line.Locate_Min),
               number(r.Line.Locate_Min));
    w.linePair(l.Line.locateTo, r.Line.locateTo, true, number(l.Line.Locate_Max),
               number(r.Line.Locate_Max));
    w.linePair(l.Line.rangeFrom, r.Line.rangeFrom, true, number(l.Line.Range_Min),
               number(r.Line.Range_Min));
    w.linePair(l.Line.rangeTo, r.Line.rangeTo, true, number(l.Line.Range_Max),
               number(r.Line.Range_Max));
    // Gives an empty text when ASS is not positive, so that a side without an init leaves its
    // piece blank. Otherwise the expression number stands before the text, as in "Init: 7"
    // followed by the expression.
    const auto init = [](const SelectItems &s) {
        return s.Line.ASS > 0 ? tr("Init:") + QLatin1Char(' ') + s.Line.initExpressionNumber
                + QLatin1Char(' ') + s.Line.initText
                              : QString();
    };
    w.linePair(init(l), init(r), true, number(l.Line.ASS), number(r.Line.ASS));

    // A list against an empty one (a virtual variable against a column) is shown whole, each of
    // its rows a difference; two lists are paired by property name.
    const bool oneSided = l.Properties.empty() != r.Properties.empty();
    if (oneSided) {
        for (SelectItems *s : { &l, &r }) {
            // Rows of the left list are marked D and those of the right list A. Any non-empty
            // vMode is enough to colour the row in writeRows, so without this the rows would
            // appear as unchanged.
            for (records::TCompareProperty &row : s->Properties)
                row.vMode = s == &l ? QStringLiteral("D") : QStringLiteral("A");
        }
    } else if (!::compare::AlignAndCompareProperties(l.Properties, r.Properties,
                                                     aFrame.Switches.Options)) {
        return;
    }
    const bool translate = foundation::AppCtrl().Japanese_version;
    const auto writeRows = [&](const ProjectSideRef &aSide, const SelectItems &s) {
        for (const records::TCompareProperty &row : s.Properties) {
            const QString name = ::text::GetPropertyDisplayName(row.PropName, translate);
            // A property without a display name is left out, even if it is marked as different.
            if (name.isEmpty())
                continue;
            w.colour(!row.vMode.isEmpty());
            w.put(aSide,
                  name + QStringLiteral(": ") + variablePropertyValue(aSide, s, row, translate));
        }
    };
    writeRows(leftSide, l);
    writeRows(rightSide, r);
}

// ---- Section and repository items ----------------------------------------------------------

namespace {

// One item of a section: its caption and value, the value compared, whether the item keeps its
// gap, and (for menu entries) whether it is a flag item and set.
struct SectionItem
{
    // The text put into the pane, usually caption and value together, such as "Size: 10".
    QString Show;
    // Decides whether a displayed pair is coloured, and goes into the key unless the section
    // builds its own. It may differ from Show, for instance when an expression number is replaced
    // by what it refers to.
    QString Compare;
    // The value without its caption. Menu entries use it to find differences and to drop empty
    // items, which Show could not tell because its caption is always there.
    QString Value;
    bool Gap = true;
    bool Flag = false;
    // Has a meaning only when Flag is set. A clear flag is not written, so a pane lists just the
    // flags that are on.
    bool FlagSet = false;
};

// One side's item, broken into its parts. Both sides of a pair come from the same section branch,
// so the same position in Items means the same part on either side.
struct SectionItems
{
    // Becomes true only once a record or list row was found. An unknown section or an index
    // without a row leaves it false, and the side is then treated as having no item.
    bool Present = false;
    std::vector<SectionItem> Items;
    // The values that decide equality in the compare-only run. Some sections choose them apart
    // from the Compare texts, so a part can be coloured in the display and still not count here.
    QStringList Key;
};

// Builds the common form of an item, where the caption is part of both the shown and the compared
// text. Both sides carry the same caption, so only the value can make them differ.
SectionItem captioned(const char *aCaption, const QString &aValue)
{
    const QString text = tr(aCaption) + QStringLiteral(": ") + aValue;
    return SectionItem { text, text, aValue };
}

SectionItem bare(const QString &aText, bool aGap)
{
    SectionItem item { aText, aText, aText };
    item.Gap = aGap;
    return item;
}

QString showsOf(const SectionItem &aItem)
{
    return aItem.Show;
}

// A field that may name an expression: its FlowISN or text when it is a positive number.
QString expressionReference(const Frame &aFrame, const ProjectSideRef &aSide, int aProgram,
                            int aTask, const QString &aField, const QString &aShown)
{
    // For a field reading "12" the expression 12 is looked up, while an empty text, "0" or a word
    // returns aShown. Fields reading 12 and 15 thus compare as equal if the expressions behind
    // them have the same text, although the panes show different numbers.
    bool whole = false;
    const int n = aField.trimmed().toInt(&whole);
    if (!whole || n <= 0)
        return aShown;
    return aFrame.Switches.CompareByISN
        ? num(::text::GetExpressionFlowISN(aSide.Rows, aProgram, aTask, n))
        : compare_app::text::GetExpressionText(aSide.lookupSlot(), aProgram, aTask, n);
}

// Returns a pointer into the caller's list, valid as long as that list is not changed. A missing
// list and an index outside it both give null, so callers need a single test.
const records::TCompareProperty *listRow(const std::vector<records::TCompareProperty> *aList,
                                         int aIndex)
{
    if (aList == nullptr || aIndex < 0 || aIndex >= static_cast<int>(aList->size()))
        return nullptr;
    return &(*aList)[std::size_t(aIndex)];
}

// Scans the whole argument table for each call and matches on menu and entry together, since both
// identifiers are needed to single out an entry.
int countMenuArguments(const ProjectSideRef &aSide, int aMenu, int aEntry)
{
    const D *data = aSide.data();
    if (data == nullptr)
        return 0;
    int count = 0;
    for (const records::TMenu_Arguments &a : data->Menu_Arguments) {
        if (a.Main_Menu_ID == aMenu && a.Menu_Entry_ID == aEntry)
            ++count;
    }
    return count;
}

// Picks the branch for the section name, reads the row at the side's index and turns it into
// items. A branch either returns early with Present false or fills all of its items, so a
// half-filled result does not occur.
SectionItems sectionItems(const Frame &aFrame, const QString &aSection, const ProjectSideRef &aSide)
{
    SectionItems s;
    const int index = aFrame.index(aSide);
    // Takes a list of any length, from one item to the seventeen of a menu entry. It appends each
    // Compare text to Key, so a section that wants another key must replace it after this call,
    // not before.
    const auto fiveOrFour = [&](std::initializer_list<SectionItem> aItems) {
        s.Present = true;
        s.Items.assign(aItems);
        for (const SectionItem &item : s.Items)
            s.Key << item.Compare;
    };
    if (aSection == QLatin1String("IODEVICE")) {
        const records::TIOFile *d = rowOf(aSide, &D::IOFiles, index);
        if (d == nullptr)
            return s;
        const auto word = [](const char *aName, const QString &aCode) {
            return ::text::DecodeIODeviceProperty(QString::fromLatin1(aName), aCode);
        };
        SectionItem exp = captioned("Exp/Var", d->Expression);
        exp.Compare = expressionReference(aFrame, aSide, d->Program_ID, d->Task_ID, d->Expression,
                                          exp.Show);
        SectionItem dialog = captioned("PDlg", d->PDialog);
        dialog.Compare = expressionReference(aFrame, aSide, d->Program_ID, d->Task_ID, d->PDialog,
                                             dialog.Show);
        // The dialog is the last item of the line, so no gap follows it.
        dialog.Gap = false;
        fiveOrFour({ captioned("Name", d->Name), captioned("Media", word("MEDIA", d->Media)),
                     captioned("Printer", d->Printer),
                     captioned("Access", word("ACCESS", d->Access)),
                     captioned("Format", word("FORMAT", d->Format)), exp, dialog });
        return s;
    }
    if (aSection == QLatin1String("EVENT")) {
        const records::TEvent *e = rowOf(aSide, &D::Events, index);
        if (e == nullptr)
            return s;
        const auto word = [](const char *aName, const QString &aCode) {
            return ::text::DecodeEventProperty(QString::fromLatin1(aName), aCode);
        };
        QString trigger;
        // The trigger type decides which field of the event holds the trigger: an internal action,
        // a system key, an expression number or a time. Any other type leaves the text empty.
        if (e->Trigger_Type == QLatin1String("I"))
            trigger
                = foundation::TranslateUIText(foundation::GetInternalEventName(e->Trigger_Action));
        else if (e->Trigger_Type == QLatin1String("S"))
            trigger = foundation::GetSystemEventName(e->Trigger_Key);
        else if (e->Trigger_Type == QLatin1String("E"))
            trigger = num(e->Trigger_Expression);
        else if (e->Trigger_Type == QLatin1String("T"))
            trigger = num(e->Trigger_Time);
        SectionItem triggerItem = captioned("Trigger", trigger);
        // An empty trigger is shown as blank, without its caption, but still takes its place in
        // the list. Dropping it would shift Parameters and Force Exit and pair them with the wrong
        // items of the other side.
        if (trigger.isEmpty())
            triggerItem = bare(QString(), true);
        fiveOrFour({ captioned("Description", e->Description),
                     captioned("Trigger type", word("TRIGGER_TYPE", e->Trigger_Type)), triggerItem,
                     captioned("Parameters", num(e->ParametersNo)),
                     captioned("Force Exit", word("FORCE_EXIT", e->Force_Exit)) });
        return s;
    }
    if (aSection == QLatin1String("SORT")) {
        const records::TSort_Variable *v = rowOf(aSide, &D::Sort_Variables, index);
        if (v == nullptr)
            return s;
        SectionItem var = captioned("Var", v->Variable_AA);
        // The panes show the variable's letters, while the colour depends on the field identifier
        // behind its number, because letters alone do not say which field is meant.
        var.Compare
            = num(VariableV10FieldIDByNumber(aSide, v->Program_ID, v->Task_ID, v->Variable_ID));
        fiveOrFour(
            { var,
              captioned("Variable Name",
                        compare_app::text::GetVariableNameByLetters(
                            aSide.lookupSlot(), v->Program_ID, v->Task_ID, v->Variable_AA)),
              captioned("Size", num(v->Size)),
              captioned("Direction",
                        ::text::DecodeSortProperty(QStringLiteral("DIRECTION"), v->Direction)) });
        // Replaces the collected key with the variable's number, size (item 2) and direction (item
        // 3). The name (item 1) is left out, so a renamed variable is coloured but does not make
        // the key differ. Reordering the items above would break these positions.
        s.Key = QStringList { num(v->Variable_ID), s.Items[2].Compare, s.Items[3].Compare };
        return s;
    }
    if (aSection == QLatin1String("RANGEVARS")) {
        const records::TRange_Field *v = rowOf(aSide, &D::Range_Fields, index);
        if (v == nullptr)
            return s;
        SectionItem var = captioned("Var", v->Variable_AA);
        var.Compare = num(v->Variable_ID);
        fiveOrFour({ var, captioned("Mode", v->Mode), captioned("Exp", num(v->Exp)) });
        s.Key = QStringList { num(v->Variable_ID), s.Items[1].Compare, s.Items[2].Compare };
        return s;
    }
    if (aSection == QLatin1String("EXPRESSION")) {
        const records::TExpression *e = rowOf(aSide, &D::Expressions, index);
        if (e == nullptr)
            return s;
        fiveOrFour({ bare(e->Expression, false) });
        return s;
    }
    if (aSection == QLatin1String("RANGE") || aSection == QLatin1String("PROPERTIES")) {
        const bool range = aSection == QLatin1String("RANGE");
        // These two sections index the property lists held by the frame instead of the project's
        // records, so the index must belong to the same side's list.
        const auto *list = range
            ? (aSide == ProjectSide::Left ? aFrame.Lists.LeftRanges : aFrame.Lists.RightRanges)
            : (aSide == ProjectSide::Left ? aFrame.Lists.LeftTaskProperties
                                          : aFrame.Lists.RightTaskProperties);
        const records::TCompareProperty *row = listRow(list, index);
        if (row == nullptr)
            return s;
        SectionItem item = bare(row->PropName + kGap + row->PropValue, false);
        // Only the value decides the colour, while the key below joins name and value. Rows with
        // different names and equal values therefore differ in the compare-only run.
        item.Compare = row->PropValue;
        fiveOrFour({ item });
        s.Key = QStringList { row->PropName + row->PropValue };
        return s;
    }
    if (aSection == QLatin1String("SQL")) {
        const QStringList &lines
            = aSide == ProjectSide::Left ? aFrame.Lists.LeftSQLLines : aFrame.Lists.RightSQLLines;
        if (index < 0 || index >= lines.size())
            return s;
        fiveOrFour({ bare(lines.at(index), false) });
        return s;
    }
    if (aSection == QLatin1String("DATASOURCE")) {
        const records::TTable *t = rowOf(aSide, &D::Tables, index);
        if (t == nullptr)
            return s;
        fiveOrFour({ captioned("Name", t->Desc), captioned("Data source name", t->Name),
                     captioned("Database", t->DBName), captioned("Folder", t->Folder),
                     captioned("Public name", t->Public_Name) });
        return s;
    }
    if (aSection == QLatin1String("MODELS")) {
        const records::TModel *m = rowOf(aSide, &D::Models, index);
        if (m == nullptr)
            return s;
        fiveOrFour({ captioned("Name", m->Desc), captioned("Class", m->MClass),
                     captioned("Attribute", m->Attribute), captioned("Folder", m->Folder),
                     captioned("Public name", m->Pub_name) });
        return s;
    }
    if (aSection == QLatin1String("HELPS")) {
        const records::THelp *h = rowOf(aSide, &D::Help, index);
        if (h == nullptr)
            return s;
        fiveOrFour({ captioned("Name", h->Desc), captioned("Type", h->HType),
                     captioned("Folder", h->Folder), captioned("Public name", h->Public_Name) });
        return s;
    }
    if (aSection == QLatin1String("RIGHTS")) {
        const records::TRight *r = rowOf(aSide, &D::Rights, index);
        if (r == nullptr)
            return s;
        fiveOrFour({ captioned("Name", r->Name), captioned("Key", r->Key),
                     captioned("Public", r->PublicRight ? tr("Yes") : tr("No")),
                     captioned("Folder", r->Folder), captioned("Public name", r->Public_Name) });
        return s;
    }
    if (aSection == QLatin1String("MENUS")) {
        const records::TMenu_Entry *m = rowOf(aSide, &D::Menu_Entries, index);
        if (m == nullptr)
            return s;
        bool ok = false;
        // Flags that are not a number count as 0, so the entry is still listed with its other
        // items.
        int flags = m->Flag.trimmed().toInt(&ok);
        if (!ok)
            flags = 0;
        const compare_app::text::MenuToolbarFlags decoded
            = compare_app::text::DecodeMenuToolbarFlags(flags);
        const auto flag = [](const char *aCaption, bool aSet) {
            SectionItem item = captioned(aCaption, tr("True"));
            item.Flag = true;
            item.FlagSet = aSet;
            // The key holds one fixed text for a set flag and another for a clear one.
            item.Compare = aSet ? QStringLiteral("1") : QStringLiteral("0");
            item.Value = item.Compare;
            return item;
        };
        fiveOrFour({ captioned("Rights", num(m->Rights)), captioned("Help", num(m->Help)),
                     captioned("Prompt", num(m->Prompt)),
                     captioned("Arguments",
                               num(countMenuArguments(aSide, m->Main_Menu_ID, m->Menu_Entry_ID))),
                     captioned("Returned Context ID", num(m->ReturnedContextID)),
                     captioned("Source Context", m->SourceContext),
                     captioned("Destination Context", m->Destination_Context),
                     captioned("Show", num(m->Show)), captioned("Wait", m->Wait),
                     captioned("Image for", decoded.Placement),
                     captioned("Tool image", m->ToolImage),
                     captioned("Tool number", num(m->ToolNumber)),
                     captioned("Tool group", num(m->ToolGroup)), captioned("Tooltip", m->Tooltip),
                     flag("Checked", decoded.Checked), flag("Visible", decoded.Visible),
                     flag("Enabled", decoded.Enabled) });
        // The key is rebuilt from the plain values, so that it holds the same values the display
        // tests for a menu entry, without captions.
        s.Key.clear();
        for (const SectionItem &item : s.Items)
            s.Key << item.Value;
        return s;
    }
    if (aSection == QLatin1String("CRR")) {
        const records::TMagic_Component *c = rowOf(aSide, &D::Magic_Components, index);
        if (c == nullptr)
            return s;
        QString type = tr(".Net");
        // Only code U is told apart here; all other codes get the .Net text. The name for U
        // depends on a switch shared by both sides, so it cannot by itself make a pair differ.
        if (c->ComponentType == QLatin1String("U"))
            type = aFrame.Switches.LaterSourceVersion ? QStringLiteral("Magic xpa")
                                                      : QStringLiteral("uniPaaS");
        fiveOrFour({ captioned("Name", c->Component_Name),
                     captioned("Description", c->Component_Description), captioned("Type", type),
                     captioned("Folder", c->Folder) });
        return s;
    }
    return s;
}

} // namespace

// Handles one section for the frame in two ways. In the compare-only run it passes both keys on
// for the decision and writes nothing; otherwise it writes the items, as a pair or for one side
// alone. It does nothing when neither side is in aSection.
void CompareSectionItems(Frame &aFrame, const QString &aSection)
{
    const bool left = aFrame.section(ProjectSide::Left) == aSection;
    const bool right = aFrame.section(ProjectSide::Right) == aSection;
    if (!(left || right))
        return;
    const SectionItems l
        = left ? sectionItems(aFrame, aSection, aFrame.side(ProjectSide::Left)) : SectionItems {};
    const SectionItems r
        = right ? sectionItems(aFrame, aSection, aFrame.side(ProjectSide::Right)) : SectionItems {};
    PaneWriter &w = aFrame.Writer;
    const bool menus = aSection == QLatin1String("MENUS");
    // A pair needs a row on both sides. If one was not found, control falls through to the
    // one-sided output at the end and no decision is made here.
    if (l.Present && r.Present) {
        if (aFrame.CompareOnly) {
            aFrame.decide(l.Key, r.Key);
            return;
        }
        if (!aFrame.display())
            return;
        w.clearBoth();
        for (std::size_t i = 0; i < l.Items.size() && i < r.Items.size(); ++i) {
            const SectionItem &a = l.Items[i];
            const SectionItem &b = r.Items[i];
            if (!menus) {
                // A lone expression runs to the end of its pane; paired, it keeps its gap.
                w.pair(a.Show, b.Show, a.Compare != b.Compare,
                       a.Gap || aSection == QLatin1String("EXPRESSION"));
                continue;
            }
            // A menu entry lists only what differs, each side's item where it has a value.
            if (a.Value == b.Value)
                continue;
            w.colour(true);
            // A flag set on the left and clear on the right writes "Checked: True" to the left
            // pane and nothing to the right one.
            if (a.Flag ? a.FlagSet : !a.Value.trimmed().isEmpty())
                w.put(ProjectSide::Left, a.Show);
            if (b.Flag ? b.FlagSet : !b.Value.trimmed().isEmpty())
                w.put(ProjectSide::Right, b.Show);
        }
        // Each difference switches the colour on, so it is switched off again for whatever is
        // written next.
        w.colour(false);
        return;
    }
    if (!aFrame.display())
        return;
    // Reached when at most one side has an item, so at most one pane is written. Each item keeps
    // its own gap setting.
    for (const ProjectSide side : kBothSides) {
        const SectionItems &items = side == ProjectSide::Left ? l : r;
        if (!items.Present)
            continue;
        for (const SectionItem &item : items.Items) {
            // Applies the same rule as the paired menu output: clear flags and blank values are
            // not listed.
            if (menus && (item.Flag ? !item.FlagSet : item.Value.trimmed().isEmpty()))
                continue;
            w.put(side, showsOf(item), item.Gap);
        }
    }
}

} // namespace compare_app::compare::logic_lines
