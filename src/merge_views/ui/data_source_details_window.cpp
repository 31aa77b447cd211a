/*
 * Shows and merges the details of one data source in four stacked sections: properties, columns,
 * indexes and foreign keys. OpenDataSourceDetails checks the row, loads the window, runs it
 * modally and writes the outcome back to the data source list. Loading resolves display names into
 * the working lines before the panes are filled. For one line, showLineDetails builds a list of
 * label and value items per side, compares left and right with the base by position and colours
 * the differences in the strips. The take records can be saved and restored as clones.
 */
#include "merge_views/ui/data_source_details_window.h"

#include "foundation/translation.h"
#include "foundation/user_messages.h"
#include "foundation/version_rules.h"
#include "merge/manual_resolution.h"
#include "merge/merge_counts.h"
#include "merge/merge_store.h"
#include "merge_views/ui/detail_strip.h"
#include "merge_views/ui/grid_frame.h"
#include "platform/ui/virtual_tree.h"
#include "text/object_names.h"
#include "text/property_captions.h"
#include "text/property_decoders.h"
#include "text/property_value_texts.h"
#include "text/side_addressing.h"
#include "views/ui/check_window_support.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace merge_views::ui {

using views::ui::TranslateWindow;

using namespace records;

namespace {

// The captions below stand in the same order as these sections, so a section added or moved here
// needs the same change there.
constexpr TSection DataSourceDetailSections[]
    = { sDataSourcesProperties, sDataSourcesColumns, sDataSourcesIndexes, sDataSourcesForeignKeys };
const char *const DataSourceDetailCaptions[]
    = { "Properties", "Columns", "Indexes", "Foreign keys" };

DataSourceDetailsWindow::AnswerHook &answerHook()
{
    static DataSourceDetailsWindow::AnswerHook hook;
    return hook;
}

// The colon is added after translation, so the translator is asked for the bare phrase, such as
// "Name" and not "Name: ".
QString dsLabel(const char *aText)
{
    return foundation::TranslatePhrase(QString::fromUtf8(aText)) + QStringLiteral(": ");
}

// ToShow is what the strip prints, ToCompare what decides the colour. Keeping them apart lets
// labels, punctuation and looked-up names stay out of the comparison: a size of 10 shows as "Size:
// 10," and compares as "10".
DataSourceDetailItem dsItem(const char *aLabel, const QString &aValue, const QString &aCompare)
{
    DataSourceDetailItem i;
    i.ToShow = dsLabel(aLabel) + aValue;
    i.ToCompare = aCompare;
    return i;
}

MrgPointers clonePointers(const MrgPointers &aPointers)
{
    return aPointers.clone();
}

// Copies the record list by list through clone(), so a pointer list added to the record has to be
// added here too, or it is lost on restore.
TMrgDataSourcesDetailsPointer cloneTakeRecord(const TMrgDataSourcesDetailsPointer &aRecord)
{
    TMrgDataSourcesDetailsPointer copy;
    copy.DataSourcesResultPointers = clonePointers(aRecord.DataSourcesResultPointers);
    copy.PropertiesPointers = clonePointers(aRecord.PropertiesPointers);
    copy.ColumnsPointers = clonePointers(aRecord.ColumnsPointers);
    copy.IndexesPointers = clonePointers(aRecord.IndexesPointers);
    copy.ForeignKeysPointer = clonePointers(aRecord.ForeignKeysPointer);
    return copy;
}

// A missing list or a row out of range counts as not blank, so load() marks a side absent only
// when a blank line really stands at the row.
bool sideLineBlank(TMrgSide aSide, int aRow)
{
    const MrgLines *lines = WorkingLines(sDataSources, aSide);
    return lines && aRow >= 0 && aRow < int(lines->size()) && (*lines)[std::size_t(aRow)].BlankLine;
}

// The table field of a column line: the field of the data source with the column's id. The
// lines carry no position in the side's arrays, so the field is found by its ids.
const TTable_Field *tableFieldOf(const model::TComp_Data &aSide, const TMrgCommon &aLine)
{
    for (const TTable_Field &field : aSide.Table_Fields)
        if (field.Table_ID == aLine.DataSource_id && field.Field_ID == aLine.DSColumn()->ColumnID)
            return &field;
    return nullptr;
}

// Both ids have to match. The result points into the side's own array and is null when the side
// has no such key, a case indexItems handles.
const TTable_Key *tableKeyOf(const model::TComp_Data &aSide, const TMrgCommon &aLine)
{
    for (const TTable_Key &key : aSide.Table_Keys)
        if (key.Table_ID == aLine.DataSource_id && key.Key_ID == aLine.DSIndex()->IndexID)
            return &key;
    return nullptr;
}

// The column's properties that have a value, each followed by an empty item, with their
// sub-properties and the events those raise.
void appendColumnProperties(std::vector<DataSourceDetailItem> &aItems, int aSlot,
                            const model::TComp_Data &aSide, const TTable_Field &aField)
{
    const text::TValueKind kind = aField.Attribute == QLatin1String("FIELD_DATE") ? text::vkDate
        : aField.Attribute == QLatin1String("FIELD_TIME")                         ? text::vkTime
                                                                                  : text::vkOther;
    text::TReferenceContext context;
    context.TableID = aField.Table_ID;
    const auto formatted = [&](const QString &aName, const QString &aValue) {
        const text::TPropertyLineTexts texts = text::FormatPropertyLine(
            model::SideInSlot(aSlot), aName, aValue, aField.Picture, kind, context, 0, 0, 0);
        return texts.Caption + QStringLiteral(": ") + texts.Value;
    };
    const auto sameField = [&](const auto &aRow) {
        return aRow.Table_ID == aField.Table_ID && aRow.Field_ID == aField.Field_ID;
    };
    for (const TTable_Field_Property &property : aSide.Table_Fields_Props) {
        // A property whose value is only spaces is dropped together with its sub-properties, as
        // their loop lies below this test. A property that is merely not visible adds no item of
        // its own, but its sub-properties are still walked.
        if (!sameField(property) || property.Value.text().trimmed().isEmpty())
            continue;
        if (text::IsPropertyVisible(property.Name)) {
            aItems.push_back({ formatted(property.Name, property.Value), property.Value });
            aItems.push_back({});
        }
        for (const TTable_Field_Sub_Property &sub : aSide.Table_Fields_Sub_Props) {
            if (!sameField(sub) || sub.Property_ID != property.Property_ID)
                continue;
            if (sub.Name == QLatin1String("Placement") && sub.Value.isEmpty())
                continue;
            // RaiseEvent is not printed from the sub-property's own value; its text comes from the
            // matching triggers in the loop below.
            if (sub.Name != QLatin1String("RaiseEvent")) {
                aItems.push_back({ formatted(sub.Name, sub.Value), sub.Value });
                aItems.push_back({});
            }
            for (const TTable_Field_Sub_Property_Trigger &trigger :
                 aSide.Table_Field_Sub_Property_Triggers) {
                if (!sameField(trigger) || trigger.Property_ID != sub.Property_ID
                    || trigger.Sub_Property_ID != sub.Sub_Property_ID)
                    continue;
                const text::TPropertyLineTexts texts = text::FormatPropertyLine(
                    model::SideInSlot(aSlot), QStringLiteral("RaiseEvent"), trigger.Trigger,
                    aField.Picture, kind, context, 0, 0, 0);
                // The component id is appended to the compared text only, so equal triggers from
                // different components count as a change: trigger "5" in component 2 compares as
                // "52".
                aItems.push_back({ dsLabel("Raise event") + texts.Value,
                                   trigger.Trigger + QString::number(trigger.Magic_Component_ID) });
            }
        }
    }
}

// The first four items are produced on each side, with an empty database name when the field is
// not found, so their positions match across sides. Property items follow only with a field, and a
// found field implies that side is not null.
std::vector<DataSourceDetailItem> columnItems(const TMrgCommon &aLine, int aSlot)
{
    const TMrgDataSourcesColumn &c = *aLine.DSColumn();
    const model::TComp_Data *side = text::sideOf(model::SideInSlot(aSlot));
    const TTable_Field *field = side ? tableFieldOf(*side, aLine) : nullptr;
    const QString dbName = field ? field->DB_Name : QString();
    std::vector<DataSourceDetailItem> items { dsItem("Name", c.Name, c.Name),
                                              dsItem("Attribute", c.Attribute, c.Attribute),
                                              dsItem("Picture", c.Picture, c.Picture),
                                              dsItem("DB Column name", dbName, dbName) };
    if (field)
        appendColumnProperties(items, aSlot, *side, *field);
    return items;
}

std::vector<DataSourceDetailItem> indexItems(const TMrgCommon &aLine, int aSlot)
{
    const TMrgDataSourcesIndex &x = *aLine.DSIndex();
    std::vector<DataSourceDetailItem> items { dsItem("Name", x.Name, x.Name),
                                              dsItem("Type", x.IndexType, x.IndexType),
                                              dsItem("Primary", x.Primary, x.Primary) };
    const model::TComp_Data *side = text::sideOf(model::SideInSlot(aSlot));
    const TTable_Key *key = side ? tableKeyOf(*side, aLine) : nullptr;
    // Direction and Range mode are added empty when the key is not found, so the first five items
    // keep the same places on each side for the comparison by position.
    if (!key) {
        items.push_back(dsItem("Direction", QString(), QString()));
        items.push_back(dsItem("Range mode", QString(), QString()));
        return items;
    }
    const auto decode = [](const char *aName, const QString &aCode, const QString &aHint = {}) {
        return text::DecodeIndexProperty(QString::fromLatin1(aName), aCode, aHint);
    };
    items.push_back(dsItem("Direction", decode("DIRECTION", key->Direction), key->Direction));
    items.push_back(dsItem("Range mode", decode("RANGE_MODE", key->Range_Mode), key->Range_Mode));
    // The optional items from here on appear only when they have a value. This one prints just its
    // caption but compares the whole SQL details, so a change in them shows as a coloured caption.
    if (!key->SQL_Details.isEmpty()) {
        DataSourceDetailItem sql;
        sql.ToShow = foundation::TranslatePhrase(QStringLiteral("Information for SQL Database"));
        sql.ToCompare = key->SQL_Details;
        items.push_back(sql);
    }
    if (!key->DB_Index_Name.isEmpty())
        items.push_back(dsItem("DB Index Name", key->DB_Index_Name, key->DB_Index_Name));
    if (!key->Index_Type.isEmpty())
        items.push_back(
            dsItem("Index type", decode("SQL_INDEX_TYPE", key->Index_Type), key->Index_Type));
    if (!key->Hint.isEmpty())
        items.push_back(dsItem("Hint", decode("HINT", key->Has_Hint, key->Hint), key->Hint));
    if (!key->Clustered.isEmpty())
        items.push_back(dsItem("Clustered", decode("CLUSTERED", key->Clustered), key->Clustered));
    bool header = false;
    for (const TTable_Key_Segment &segment : side->Table_Key_Segments) {
        if (segment.Table_ID != key->Table_ID || segment.Key_ID != key->Key_ID)
            continue;
        if (!header) {
            DataSourceDetailItem h;
            h.ToShow = QStringLiteral("--  ") + dsLabel("Segments");
            h.IndexSegment = true;
            h.IndexSegmentsHeader = true;
            items.push_back(h);
            header = true;
        }
        // Each segment gives four items: id, column, size and order. Segment 1 on field 3 with
        // size 10 reads "#1 - ", "Column: 3,", "Size: 10," and then the order text closed by ";".
        // The column shows the field id found for the stored ISN, while the comparison stays on
        // the ISN itself.
        DataSourceDetailItem id;
        id.ToShow
            = QStringLiteral("#") + QString::number(segment.Segment_ID) + QStringLiteral(" - ");
        id.ToCompare = QString::number(segment.Segment_ID);
        id.IndexSegment = true;
        id.IndexSegmentID = true;
        items.push_back(id);
        const int fieldId = text::GetTableFieldIDByISN(model::SideInSlot(aSlot), segment.Table_ID,
                                                       segment.Column);
        DataSourceDetailItem column
            = dsItem("Column", QString::number(fieldId) + QStringLiteral(","),
                     QString::number(segment.Column));
        column.IndexSegment = true;
        items.push_back(column);
        DataSourceDetailItem size
            = dsItem("Size", QString::number(segment.Size) + QStringLiteral(","),
                     QString::number(segment.Size));
        size.IndexSegment = true;
        items.push_back(size);
        DataSourceDetailItem order
            = dsItem("Order",
                     text::GetPropertyValueDisplayText(QStringLiteral("Order"), segment.Order, true)
                         + QStringLiteral(";"),
                     segment.Order);
        order.IndexSegment = true;
        order.IndexSegmentLastValue = true;
        items.push_back(order);
    }
    return items;
}

// Shows number and name but compares the number alone: table 12 named Orders prints as "Referenced
// Table: 12 Orders" and compares as "12". The numbers are read from the line, where
// prepareSideTexts may have set them before.
std::vector<DataSourceDetailItem> foreignKeyItems(const TMrgCommon &aLine)
{
    const TMrgDataSourcesForeignKey &k = *aLine.DSForeignKey();
    const QString createInDb = k.CreateInDB.isNull() ? QString() : QString(k.CreateInDB);
    return { dsItem("Name", k.Name, k.Name),
             dsItem("Referenced Table",
                    QString::number(k.Referenced_Table_ID) + QStringLiteral(" ")
                        + k.Referenced_Table_Name,
                    QString::number(k.Referenced_Table_ID)),
             dsItem("Primary",
                    QString::number(k.Referenced_Key_ID) + QStringLiteral(" ")
                        + k.Referenced_Key_Name,
                    QString::number(k.Referenced_Key_ID)),
             dsItem("Create in DB", createInDb, createInDb) };
}

// The names the lines of a side show, read in the slot of the side (for a Result line, of the
// side it takes).
void prepareSideTexts(TMrgSide aSide, bool aNamedReferences)
{
    if (MrgLines *properties = WorkingLines(sDataSourcesProperties, aSide)) {
        for (TMrgCommon &l : *properties) {
            if (l.BlankLine)
                continue;
            TMrgDataSourcesProperty &p = l.DSProperty().edit();
            p.PropName_toShow = text::GetPropertyDisplayName(p.PropName, true);
            // The raw value is the default text; Folder and Index values are replaced by looked-up
            // names below, and only when aNamedReferences is set.
            p.PropValue_toShow = p.PropValue;
            if (!aNamedReferences)
                continue;
            const int slot = SlotOfLine(aSide, l);
            if (p.PropName == QLatin1String("Folder"))
                p.PropValue_toShow
                    = text::GetFolderName(model::SideInSlot(slot), 2, p.PropValue.toInt());
            else if (p.PropName == QLatin1String("Index"))
                p.PropValue_toShow = text::GetTableKeyNumberAndName(
                    model::SideInSlot(slot), p.SourceTable, p.PropValue.toInt());
        }
    }
    if (MrgLines *columns = WorkingLines(sDataSourcesColumns, aSide)) {
        for (TMrgCommon &l : *columns) {
            // A column without a model has nothing to look up. Unlike the folder, index and
            // foreign key names, model names are resolved whatever aNamedReferences says.
            if (l.BlankLine || l.DSColumn()->Model <= 0)
                continue;
            const int slot = SlotOfLine(aSide, l);
            TMrgDataSourcesColumn &c = l.DSColumn().edit();
            c.Model_Name_toShow = c.Magic_Component_ID != 0
                ? text::GetComponentModelName(model::SideInSlot(slot), c.Magic_Component_ID,
                                              c.Model, true)
                : text::GetModelNumberAndName(model::SideInSlot(slot), c.Model);
        }
    }
    if (!aNamedReferences)
        return;
    if (MrgLines *keys = WorkingLines(sDataSourcesForeignKeys, aSide)) {
        for (TMrgCommon &l : *keys) {
            if (l.BlankLine)
                continue;
            const int slot = SlotOfLine(aSide, l);
            TMrgDataSourcesForeignKey &k = l.DSForeignKey().edit();
            // The steps depend on each other: the ISN gives the table id, the table id gives the
            // table name and, with the key ISN, the key id, and both ids give the key name. The
            // results are stored in the line, since foreignKeyItems reads the ids and names from
            // there.
            if (k.Magic_Component_ID < 1) {
                k.Referenced_Table_ID
                    = text::FindTableIndexByV10ID(model::SideInSlot(slot), k.Referenced_Table_ISN);
                k.Referenced_Table_Name
                    = text::GetTableName(model::SideInSlot(slot), k.Referenced_Table_ID);
                k.Referenced_Table_toShow = QString::number(k.Referenced_Table_ID)
                    + QStringLiteral(" ") + k.Referenced_Table_Name;
                k.Referenced_Key_ID = text::GetTableKeyIDByISN(
                    model::SideInSlot(slot), k.Referenced_Table_ID, k.Referenced_Key_ISN);
                k.Referenced_Key_Name = text::GetTableKeyName(
                    model::SideInSlot(slot), k.Referenced_Table_ID, k.Referenced_Key_ID);
                k.Referenced_Key_toShow = QString::number(k.Referenced_Key_ID) + QStringLiteral(" ")
                    + k.Referenced_Key_Name;
            } else {
                // For a table of another component both ids are set to 0, the table shows by name
                // without a number, and the key reads as the translated "in Comp".
                k.Referenced_Table_ID = 0;
                k.Referenced_Table_Name = text::GetComponentTableName(
                    model::SideInSlot(slot), k.Magic_Component_ID, k.Referenced_Table_ISN, false);
                k.Referenced_Table_toShow = k.Referenced_Table_Name;
                k.Referenced_Key_ID = 0;
                k.Referenced_Key_Name = foundation::TranslatePhrase(QStringLiteral("in Comp"));
                k.Referenced_Key_toShow = k.Referenced_Key_Name;
            }
        }
    }
}

} // namespace

// A blank line gives an empty list, just as showLineDetails does for a missing line. Property and
// foreign key items use texts already in the line, so prepareDisplayTexts has to run first; column
// and index items are also looked up in the project data of aSlot.
std::vector<DataSourceDetailItem> DataSourceDetailItems(TSection aSection, const TMrgCommon &aLine,
                                                        int aSlot)
{
    if (aLine.BlankLine)
        return {};
    switch (aSection) {
    case sDataSourcesProperties: {
        const TMrgDataSourcesProperty &p = *aLine.DSProperty();
        DataSourceDetailItem i;
        i.ToShow
            = foundation::TranslatePhrase(p.PropName) + QStringLiteral(": ") + p.PropValue_toShow;
        i.ToCompare = p.PropValue;
        return { i };
    }
    case sDataSourcesColumns:
        return columnItems(aLine, aSlot);
    case sDataSourcesIndexes:
        return indexItems(aLine, aSlot);
    case sDataSourcesForeignKeys:
        return foreignKeyItems(aLine);
    default:
        return {};
    }
}

DataSourceDetailsWindow::DataSourceDetailsWindow(QWidget *aParent)
    : StackedDetailWindow(
        { std::begin(DataSourceDetailSections), std::end(DataSourceDetailSections) },
        sDataSourcesColumns, DataSourceDetailsSaved, aParent)
{
    setWindowTitle(QStringLiteral("Data Source details"));
    auto *layout = new QVBoxLayout(this);
    conflictsLabel()->setObjectName(QStringLiteral("MrgDataSourcesDetailsConflictsNo"));
    layout->addWidget(conflictsLabel());
    QStringList captions;
    for (const char *caption : DataSourceDetailCaptions)
        captions << QString::fromUtf8(caption);
    layout->addWidget(underFileHeaders(buildStack(captions, 4), DataSourceDetailsHeaders()), 1);
    layout->addLayout(buttonRow());

    // The window's own texts pass the translator here; the panes and strips made below
    // translate their captions as they build them.
    TranslateWindow(this);

    buildPanes();
    // The layout holds the label, the stack and the button row by now, so count() - 1 is 2 and the
    // strips go between the stack and the buttons.
    layout->insertWidget(layout->count() - 1, buildStrips());
    resize(1400, 800);
}

DataSourceDetailsWindow::~DataSourceDetailsWindow() = default;

void DataSourceDetailsWindow::setAnswerHook(AnswerHook aHook)
{
    answerHook() = std::move(aHook);
}

// An empty function tells the caller that there is no hook. The returned call captures this and
// looks the hook up when it runs, so it must not outlive the window, and the hook must still be
// set then.
std::function<int()> DataSourceDetailsWindow::answerHookCall()
{
    if (!answerHook())
        return {};
    return [this] { return answerHook()(*this); };
}

// Null when the store is empty, the row is out of range or the row has no entry for the section.
// Sections are indexed by the enum value. The pointer leads into the store's vectors, so growing
// them makes it stale.
TSectionData *DataSourceDetailsWindow::storedSection(TSection aSection) const
{
    std::vector<TMrgFullData> &store = merge::mergeState().MergeStore;
    const int row = storeRow();
    if (store.empty() || row < 0 || row >= int(store[0].DS.size()))
        return nullptr;
    std::vector<TSectionData> &sections = store[0].DS[std::size_t(row)].Sections;
    return int(sections.size()) > int(aSection) ? &sections[std::size_t(aSection)] : nullptr;
}

void DataSourceDetailsWindow::load(int aDataSourceRow)
{
    openObject(aDataSourceRow, 0);
    // Names are resolved after the object is opened and before the panes are filled, so the
    // working lines already hold their display texts by then.
    prepareDisplayTexts();
    // The sections with conflicts and changes of this data source.
    keepSectionSets(sDataSources);
    saveStoreEntries();

    // A side without the data source shows no details at all.
    const bool leftAbsent = sideLineBlank(msLeft, aDataSourceRow);
    const bool rightAbsent = sideLineBlank(msRight, aDataSourceRow);
    // The absent flags are set before fill(), so the panes know of a missing side when they take
    // in the row.
    for (DetailSectionPanes *panes : allPanes()) {
        panes->setSideAbsent(msLeft, leftAbsent);
        panes->setSideAbsent(msRight, rightAbsent);
        panes->fill(aDataSourceRow);
    }
    stack();
    updateConflictsLabel();
    scrollToTop();
}

void DataSourceDetailsWindow::prepareDisplayTexts()
{
    const bool named = foundation::SourceVersionFlags().SourceIsV13Or14B;
    for (TMrgSide side : { msLeft, msRight, msBase, msResult })
        prepareSideTexts(side, named);
}

void DataSourceDetailsWindow::showLineDetails(TSection aSection, int aRow)
{
    detailStrips()->ClearLineDetails();
    DetailSectionPanes *panes = this->panes(aSection);
    if (!panes)
        return;
    // Items are read in the slot of the side itself. A missing source or line yields an empty
    // list, which leaves that side's strip without text.
    const auto itemsOf = [&](TMrgSide aSide) -> std::vector<DataSourceDetailItem> {
        const DetailLinesSource *source = panes->paneSource(aSide);
        const TMrgCommon *line = source ? source->line(aRow) : nullptr;
        return line ? DataSourceDetailItems(aSection, *line, SlotOfSide(aSide))
                    : std::vector<DataSourceDetailItem> {};
    };
    const std::vector<DataSourceDetailItem> left = itemsOf(msLeft);
    const std::vector<DataSourceDetailItem> base = itemsOf(msBase);
    const std::vector<DataSourceDetailItem> right = itemsOf(msRight);
    // The Result shows the items of the side its take names.
    std::vector<DataSourceDetailItem> result;
    if (const merge::SectionArrays *set = merge::WorkingSet(aSection);
        set && aRow >= 0 && aRow < int(set->Pointers.size())) {
        const TMrgTakeLine take = set->Pointers[std::size_t(aRow)].TakeLine;
        // Takes other than left or right, tlNone included, fall to the base items. The Result is
        // thus a copy of one of the three lists, or empty, which is why the count below need not
        // include it.
        result = take == tlLeft ? left : take == tlRight ? right : base;
    }
    const std::size_t count = std::max({ left.size(), right.size(), base.size() });
    // An item past the end of a list compares as empty text, so an extra item with an empty value
    // is not coloured as a change, while one with a value is.
    const auto compareText = [](const std::vector<DataSourceDetailItem> &aItems, std::size_t i) {
        return i < aItems.size() ? aItems[i].ToCompare : QString();
    };
    for (std::size_t i = 0; i < count; ++i) {
        const QString separator = i < left.size() && left[i].IndexSegment
            ? QStringLiteral(" ")
            : kDetailPropertySeparator;
        // Items are paired by index, not by label, and each side is judged against the base alone.
        // If the base holds "10", the left "12" and the right "10", only the left item gets the
        // changed colour.
        const QColor leftColour = compareText(left, i) != compareText(base, i)
            ? kDetailChangedColour
            : kDetailUnchangedColour;
        const QColor rightColour = compareText(right, i) != compareText(base, i)
            ? kDetailChangedColour
            : kDetailUnchangedColour;
        const auto append = [&](TMrgSide aSide, const std::vector<DataSourceDetailItem> &aItems,
                                const QColor &aColour) {
            if (i < aItems.size())
                detailStrips()->strip(aSide)->appendRun({ aItems[i].ToShow + separator, aColour });
        };
        append(msLeft, left, leftColour);
        // Base and Result are given an invalid QColor, so only left and right carry change
        // colours.
        append(msBase, base, QColor());
        append(msRight, right, rightColour);
        append(msResult, result, QColor());
    }
    detailStrips()->FitDetailPanesWidth();
}

// The records are cloned on the way in and again in restoreTakeRecords, so the saved set stays
// separate from the working one and can be restored more than once.
void DataSourceDetailsWindow::saveTakeRecords()
{
    m_savedTakeRecords.clear();
    for (const TMrgDataSourcesDetailsPointer &record :
         merge::mergeState().DataSourcesDetailsPointers)
        m_savedTakeRecords.push_back(cloneTakeRecord(record));
}

void DataSourceDetailsWindow::restoreTakeRecords()
{
    std::vector<TMrgDataSourcesDetailsPointer> &records
        = merge::mergeState().DataSourcesDetailsPointers;
    records.clear();
    for (const TMrgDataSourcesDetailsPointer &record : m_savedTakeRecords)
        records.push_back(cloneTakeRecord(record));
}

DataSourceDetailsOutcome
OpenDataSourceDetails(int aRow, DataSourceDetailsWindow &aWindow,
                      merge::ResolutionScreens &aScreens,
                      const std::function<void(const QString &)> &aShowMessage)
{
    merge::SectionArrays *set = merge::WorkingSet(sDataSources);
    if (!set)
        return DataSourceDetailsOutcome::NoDataSource;
    const auto lineAt = [aRow](MrgLines &aLines) -> TMrgCommon * {
        return aRow >= 0 && aRow < int(aLines.size()) ? &aLines[std::size_t(aRow)] : nullptr;
    };
    // These pointers lead into the working lists and are used again after exec(), so the lists
    // must not be resized while the window is open.
    TMrgCommon *left = lineAt(set->Left);
    TMrgCommon *right = lineAt(set->Right);
    TMrgCommon *base = lineAt(set->Base);
    TMrgCommon *result = lineAt(set->Result);
    const auto idOf = [](const TMrgCommon *aLine) { return aLine ? aLine->DataSource_id : 0; };
    // A row outside the lists gives id 0 on the three sides and ends here, which is why the later
    // access to Pointers tests only the upper bound.
    if (idOf(left) == 0 && idOf(right) == 0 && idOf(base) == 0)
        return DataSourceDetailsOutcome::NoDataSource;
    const auto isXml = [](const TMrgCommon *aLine) { return aLine && aLine->DataSource_IsXML; };
    // One XML side is enough to refuse the window, and this happens before loading, so no working
    // line has been touched yet. The message callback may be empty.
    if (isXml(left) || isXml(right) || isXml(base)) {
        if (aShowMessage)
            aShowMessage(foundation::UserMessages().Merge_Single_Side_XML_DataSources);
        return DataSourceDetailsOutcome::XmlDataSource;
    }

    aWindow.setResolutionScreens(&aScreens);
    aWindow.load(aRow);
    if (aWindow.exec() != DataSourceDetailsSaved)
        return DataSourceDetailsOutcome::Cancelled;

    TMrgPointer *pointer
        = aRow < int(set->Pointers.size()) ? &set->Pointers[std::size_t(aRow)] : nullptr;
    if (!merge::DataSourceDetailsConflictsTaken()) {
        // A conflict is left in the details: the row stays an open conflict.
        if (pointer)
            pointer->TakeLine = tlNone;
        if (result) {
            result->ChangeSide = csBoth;
            result->SubConflictsResolved = false;
        }
        if (base)
            base->TakeLine = tlNone;
        return DataSourceDetailsOutcome::Open;
    }
    // With the details settled, the row itself is marked tlLeft in the pointer, Result and Base,
    // whichever sides the details were taken from. The marks are set before
    // StoreSectionWorkingArrays, so the arrays passed to it carry them, and the base, result and
    // pointer updates that follow work on the same marked lists. The conflict counters are
    // refreshed last, after those updates.
    if (pointer)
        pointer->TakeLine = tlLeft;
    if (result) {
        result->SubConflictsResolved = true;
        result->TakeLine = tlLeft;
    }
    if (base)
        base->TakeLine = tlLeft;
    merge::StoreSectionWorkingArrays(sDataSources, set->Left, set->Right, set->Pointers,
                                     set->Result, set->Base);
    merge::SetBaseLineTakeLine(sDataSources, 0, 0, set->Base, tlLeft, aRow);
    merge::SetMrgSectionResult(sDataSources, 0, aRow, set->Result);
    merge::SetMrgResultPointers(sDataSources, 0, 0, set->Base, set->Pointers, aRow);
    merge::UpdateConflictsCounters(aRow, 0, sDataSources, aScreens);
    return DataSourceDetailsOutcome::Resolved;
}

} // namespace merge_views::ui
