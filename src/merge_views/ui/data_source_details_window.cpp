#include "merge_views/ui/data_source_details_window.h"

#include "foundation/translation.h"
#include "foundation/user_messages.h"
#include "foundation/version_rules.h"
#include "merge/manual_resolution.h"
#include "merge/merge_counts.h"
#include "merge/merge_store.h"
#include "merge_views/ui/check_window_support.h"
#include "merge_views/ui/detail_strip.h"
#include "merge_views/ui/grid_frame.h"
#include "platform/ui/virtual_tree.h"
#include "text/object_names.h"
#include "text/property_captions.h"
#include "text/property_decoders.h"
#include "text/property_value_texts.h"
#include "text/side_addressing.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <QWheelEvent>
#include <array>

#include <algorithm>

namespace merge_views::ui {

using namespace records;

namespace {

constexpr TSection DataSourceDetailSections[]
    = { sDataSourcesProperties, sDataSourcesColumns, sDataSourcesIndexes, sDataSourcesForeignKeys };
const char *const DataSourceDetailCaptions[]
    = { "Properties", "Columns", "Indexes", "Foreign keys" };

DataSourceDetailsWindow::AnswerHook &answerHook()
{
    static DataSourceDetailsWindow::AnswerHook hook;
    return hook;
}

int sectionIndex(TSection aSection)
{
    for (int i = 0; i < 4; ++i)
        if (DataSourceDetailSections[i] == aSection)
            return i;
    return -1;
}

QString dsLabel(const char *aText)
{
    return foundation::TranslatePhrase(QString::fromUtf8(aText)) + QStringLiteral(": ");
}

DataSourceDetailItem dsItem(const char *aLabel, const QString &aValue, const QString &aCompare)
{
    DataSourceDetailItem i;
    i.ToShow = dsLabel(aLabel) + aValue;
    i.ToCompare = aCompare;
    return i;
}

// The data source's stored sections; null where the store has none.
TSectionData *storedSection(int aRow, TSection aSection)
{
    std::vector<TMrgFullData> &store = merge::mergeState().MergeStore;
    if (store.empty() || aRow < 0 || aRow >= int(store[0].DS.size()))
        return nullptr;
    std::vector<TSectionData> &sections = store[0].DS[std::size_t(aRow)].Sections;
    return int(sections.size()) > int(aSection) ? &sections[std::size_t(aSection)] : nullptr;
}

MrgPointers clonePointers(const MrgPointers &aPointers)
{
    return aPointers.clone();
}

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

// Copies the stored arrays of the data source into the working set of the section.
void loadWorkingSet(int aRow, TSection aSection)
{
    merge::SectionArrays *working = merge::WorkingSet(aSection);
    if (!working)
        return;
    *working = merge::SectionArrays {};
    const merge::SectionArrays a = merge::FetchMrgSectionArrays(aSection, sNA, 0, 0, aRow);
    merge::StoreSectionWorkingArrays(aSection, a.Left, a.Right, a.Pointers, a.Result, a.Base);
}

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
        if (field.Table_ID == aLine.DataSource_id && field.Field_ID == aLine.DSColumn->ColumnID)
            return &field;
    return nullptr;
}

const TTable_Key *tableKeyOf(const model::TComp_Data &aSide, const TMrgCommon &aLine)
{
    for (const TTable_Key &key : aSide.Table_Keys)
        if (key.Table_ID == aLine.DataSource_id && key.Key_ID == aLine.DSIndex->IndexID)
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
            aSlot, aName, aValue, aField.Picture, kind, context, 0, 0, 0);
        return texts.Caption + QStringLiteral(": ") + texts.Value;
    };
    const auto sameField = [&](const auto &aRow) {
        return aRow.Table_ID == aField.Table_ID && aRow.Field_ID == aField.Field_ID;
    };
    for (const TTable_Field_Property &property : aSide.Table_Fields_Props) {
        if (!sameField(property) || property.Value.trimmed().isEmpty())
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
            if (sub.Name != QLatin1String("RaiseEvent")) {
                aItems.push_back({ formatted(sub.Name, sub.Value), sub.Value });
                aItems.push_back({});
            }
            for (const TTable_Field_Sub_Property_Trigger &trigger :
                 aSide.Table_Field_Sub_Property_Triggers) {
                if (!sameField(trigger) || trigger.Property_ID != sub.Property_ID
                    || trigger.Sub_Property_ID != sub.Sub_Property_ID)
                    continue;
                const text::TPropertyLineTexts texts
                    = text::FormatPropertyLine(aSlot, QStringLiteral("RaiseEvent"), trigger.Trigger,
                                               aField.Picture, kind, context, 0, 0, 0);
                aItems.push_back({ dsLabel("Raise event") + texts.Value,
                                   trigger.Trigger + QString::number(trigger.Magic_Component_ID) });
            }
        }
    }
}

std::vector<DataSourceDetailItem> columnItems(const TMrgCommon &aLine, int aSlot)
{
    const TMrgDataSourcesColumn &c = *aLine.DSColumn;
    const model::TComp_Data *side = text::sideOf(aSlot);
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
    const TMrgDataSourcesIndex &x = *aLine.DSIndex;
    std::vector<DataSourceDetailItem> items { dsItem("Name", x.Name, x.Name),
                                              dsItem("Type", x.IndexType, x.IndexType),
                                              dsItem("Primary", x.Primary, x.Primary) };
    const model::TComp_Data *side = text::sideOf(aSlot);
    const TTable_Key *key = side ? tableKeyOf(*side, aLine) : nullptr;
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
        DataSourceDetailItem id;
        id.ToShow
            = QStringLiteral("#") + QString::number(segment.Segment_ID) + QStringLiteral(" - ");
        id.ToCompare = QString::number(segment.Segment_ID);
        id.IndexSegment = true;
        id.IndexSegmentID = true;
        items.push_back(id);
        const int fieldId = text::GetTableFieldIDByISN(aSlot, segment.Table_ID, segment.Column);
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

std::vector<DataSourceDetailItem> foreignKeyItems(const TMrgCommon &aLine)
{
    const TMrgDataSourcesForeignKey &k = *aLine.DSForeignKey;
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
            TMrgDataSourcesProperty &p = l.DSProperty.edit();
            p.PropName_toShow = text::GetPropertyDisplayName(p.PropName, true);
            p.PropValue_toShow = p.PropValue;
            if (!aNamedReferences)
                continue;
            const int slot = SlotOfLine(aSide, l);
            if (p.PropName == QLatin1String("Folder"))
                p.PropValue_toShow = text::GetFolderName(slot, 2, p.PropValue.toInt());
            else if (p.PropName == QLatin1String("Index"))
                p.PropValue_toShow
                    = text::GetTableKeyNumberAndName(slot, p.SourceTable, p.PropValue.toInt());
        }
    }
    if (MrgLines *columns = WorkingLines(sDataSourcesColumns, aSide)) {
        for (TMrgCommon &l : *columns) {
            if (l.BlankLine || l.DSColumn->Model <= 0)
                continue;
            const int slot = SlotOfLine(aSide, l);
            TMrgDataSourcesColumn &c = l.DSColumn.edit();
            c.Model_Name_toShow = c.Magic_Component_ID != 0
                ? text::GetComponentModelName(slot, c.Magic_Component_ID, c.Model, true)
                : text::GetModelNumberAndName(slot, c.Model);
        }
    }
    if (!aNamedReferences)
        return;
    if (MrgLines *keys = WorkingLines(sDataSourcesForeignKeys, aSide)) {
        for (TMrgCommon &l : *keys) {
            if (l.BlankLine)
                continue;
            const int slot = SlotOfLine(aSide, l);
            TMrgDataSourcesForeignKey &k = l.DSForeignKey.edit();
            if (k.Magic_Component_ID < 1) {
                k.Referenced_Table_ID = text::FindTableIndexByV10ID(slot, k.Referenced_Table_ISN);
                k.Referenced_Table_Name = text::GetTableName(slot, k.Referenced_Table_ID);
                k.Referenced_Table_toShow = QString::number(k.Referenced_Table_ID)
                    + QStringLiteral(" ") + k.Referenced_Table_Name;
                k.Referenced_Key_ID
                    = text::GetTableKeyIDByISN(slot, k.Referenced_Table_ID, k.Referenced_Key_ISN);
                k.Referenced_Key_Name
                    = text::GetTableKeyName(slot, k.Referenced_Table_ID, k.Referenced_Key_ID);
                k.Referenced_Key_toShow = QString::number(k.Referenced_Key_ID) + QStringLiteral(" ")
                    + k.Referenced_Key_Name;
            } else {
                k.Referenced_Table_ID = 0;
                k.Referenced_Table_Name = text::GetComponentTableName(
                    slot, k.Magic_Component_ID, k.Referenced_Table_ISN, false);
                k.Referenced_Table_toShow = k.Referenced_Table_Name;
                k.Referenced_Key_ID = 0;
                k.Referenced_Key_Name = foundation::TranslatePhrase(QStringLiteral("in Comp"));
                k.Referenced_Key_toShow = k.Referenced_Key_Name;
            }
        }
    }
}

} // namespace

std::vector<DataSourceDetailItem> DataSourceDetailItems(TSection aSection, const TMrgCommon &aLine,
                                                        int aSlot)
{
    if (aLine.BlankLine)
        return {};
    switch (aSection) {
    case sDataSourcesProperties: {
        const TMrgDataSourcesProperty &p = *aLine.DSProperty;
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
    : QDialog(aParent)
{
    setWindowTitle(QStringLiteral("Data Source details"));
    auto *layout = new QVBoxLayout(this);
    // Shown with its counts once a data source is loaded.
    m_conflicts = new QLabel(this);
    m_conflicts->setObjectName(QStringLiteral("MrgDataSourcesDetailsConflictsNo"));
    m_conflicts->hide();
    layout->addWidget(m_conflicts);

    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    auto *content = new QWidget(m_scroll);
    auto *stackLayout = new QVBoxLayout(content);
    // The first group starts 5 pixels down, every later one 30 below the one above it.
    stackLayout->setContentsMargins(0, 5, 0, 5);
    stackLayout->setSpacing(30);
    std::array<QVBoxLayout *, 4> groupLayouts {};
    for (int i = 0; i < 4; ++i) {
        auto *group = new QWidget(content);
        auto *groupLayout = new QVBoxLayout(group);
        groupLayout->setContentsMargins(0, 0, 0, 0);
        groupLayout->setSpacing(4);
        auto *caption = new QLabel(QString::fromUtf8(DataSourceDetailCaptions[i]), group);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        groupLayout->addWidget(caption);
        stackLayout->addWidget(group);
        m_groups[std::size_t(i)] = group;
        groupLayouts[std::size_t(i)] = groupLayout;
    }
    stackLayout->addStretch(1);
    m_scroll->setWidget(content);
    m_scroll->viewport()->installEventFilter(this);
    layout->addWidget(m_scroll, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_save->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_save, &QPushButton::clicked, this, [this] { done(DataSourceDetailsSaved); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });

    // The window's own texts pass the translator here; the panes and strips made below
    // translate their captions as they build them.
    TranslateWindow(this);

    for (int i = 0; i < 4; ++i) {
        const TSection section = DataSourceDetailSections[i];
        auto *panes = new DetailSectionPanes(section, true, m_groups[std::size_t(i)]);
        panes->setRowHandler([this, section](int aRow) { showLineDetails(section, aRow); });
        panes->setTakeHandler([this, section](int aRow) {
            updateConflictsLabel();
            showLineDetails(section, aRow);
        });
        groupLayouts[std::size_t(i)]->addWidget(panes);
        m_panes[std::size_t(i)] = panes;
        for (TMrgSide side : { msLeft, msRight, msBase, msResult }) {
            panes->paneTree(side)->viewport()->installEventFilter(this);
            panes->buttonsTree(side)->viewport()->installEventFilter(this);
        }
    }
    m_strips = new DetailStrips(this);
    layout->insertWidget(layout->count() - 1, LabelledDetailStrips(m_strips, this));
    resize(1400, 800);
}

DataSourceDetailsWindow::~DataSourceDetailsWindow() = default;

void DataSourceDetailsWindow::setAnswerHook(AnswerHook aHook)
{
    answerHook() = std::move(aHook);
}

void DataSourceDetailsWindow::setResolutionScreens(merge::ResolutionScreens *aScreens)
{
    for (DetailSectionPanes *panes : m_panes)
        panes->setResolutionScreens(aScreens);
}

DetailSectionPanes *DataSourceDetailsWindow::panes(TSection aSection) const
{
    const int i = sectionIndex(aSection);
    return i < 0 ? nullptr : m_panes[std::size_t(i)];
}

bool DataSourceDetailsWindow::groupShown(TSection aSection) const
{
    const int i = sectionIndex(aSection);
    return i >= 0 && !m_groups[std::size_t(i)]->isHidden();
}

void DataSourceDetailsWindow::ClearDataSourceDetailsData()
{
    for (TSection s : DataSourceDetailSections)
        if (merge::SectionArrays *set = merge::WorkingSet(s))
            *set = merge::SectionArrays {};
}

void DataSourceDetailsWindow::load(int aDataSourceRow)
{
    m_row = aDataSourceRow;
    m_strips->ClearLineDetails();
    m_conflicts->hide();
    ClearDataSourceDetailsData();
    for (TSection s : DataSourceDetailSections)
        loadWorkingSet(aDataSourceRow, s);
    prepareDisplayTexts();
    // The sections with conflicts and changes of this data source; the previous sets are kept
    // for the closing.
    merge::GetSectionsWithConflicts(aDataSourceRow, 0, sDataSources, sDataSources, false);
    m_sectionSetsKept = true;
    // What Cancel puts back: the store as it is now, display texts included.
    saveStoreEntries();

    // A side without the data source shows no details at all.
    const bool leftAbsent = sideLineBlank(msLeft, aDataSourceRow);
    const bool rightAbsent = sideLineBlank(msRight, aDataSourceRow);
    for (DetailSectionPanes *panes : m_panes) {
        panes->setSideAbsent(msLeft, leftAbsent);
        panes->setSideAbsent(msRight, rightAbsent);
        panes->fill(aDataSourceRow);
    }
    stack();
    updateConflictsLabel();
    m_scroll->verticalScrollBar()->setValue(0);
    m_scroll->horizontalScrollBar()->setValue(0);
}

void DataSourceDetailsWindow::prepareDisplayTexts()
{
    const bool named = foundation::SourceVersionFlags().SourceIsV13Or14B;
    for (TMrgSide side : { msLeft, msRight, msBase, msResult })
        prepareSideTexts(side, named);
}

void DataSourceDetailsWindow::stack()
{
    // A section without lines on any side takes no room.
    for (int i = 0; i < 4; ++i)
        m_groups[std::size_t(i)]->setVisible(m_panes[std::size_t(i)]->rowCount() > 0);
}

void DataSourceDetailsWindow::updateConflictsLabel()
{
    const int all = merge::UpdateSectionConflictsCount(m_row, 0, sDataSourcesColumns, false);
    const int open = merge::UpdateSectionConflictsCount(m_row, 0, sDataSourcesColumns, true);
    QString count = QString::number(all);
    if (open != all)
        count = QStringLiteral("%1 (%2)").arg(open).arg(all);
    m_conflicts->setText(foundation::TranslatePhrase(QStringLiteral("Conflicts"))
                         + QStringLiteral(": ") + count);
    m_conflicts->show();
}

void DataSourceDetailsWindow::showLineDetails(TSection aSection, int aRow)
{
    m_strips->ClearLineDetails();
    DetailSectionPanes *panes = this->panes(aSection);
    if (!panes)
        return;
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
        result = take == tlLeft ? left : take == tlRight ? right : base;
    }
    const std::size_t count = std::max({ left.size(), right.size(), base.size() });
    const auto compareText = [](const std::vector<DataSourceDetailItem> &aItems, std::size_t i) {
        return i < aItems.size() ? aItems[i].ToCompare : QString();
    };
    for (std::size_t i = 0; i < count; ++i) {
        const QString separator = i < left.size() && left[i].IndexSegment
            ? QStringLiteral(" ")
            : kDetailPropertySeparator;
        const QColor leftColour = compareText(left, i) != compareText(base, i)
            ? kDetailChangedColour
            : kDetailUnchangedColour;
        const QColor rightColour = compareText(right, i) != compareText(base, i)
            ? kDetailChangedColour
            : kDetailUnchangedColour;
        const auto append = [&](TMrgSide aSide, const std::vector<DataSourceDetailItem> &aItems,
                                const QColor &aColour) {
            if (i < aItems.size())
                m_strips->strip(aSide)->appendRun({ aItems[i].ToShow + separator, aColour });
        };
        append(msLeft, left, leftColour);
        append(msBase, base, QColor());
        append(msRight, right, rightColour);
        append(msResult, result, QColor());
    }
    m_strips->FitDetailPanesWidth();
}

void DataSourceDetailsWindow::saveStoreEntries()
{
    for (int i = 0; i < 4; ++i) {
        SavedSection &saved = m_saved[std::size_t(i)];
        saved = SavedSection {};
        const TSectionData *stored = storedSection(m_row, DataSourceDetailSections[i]);
        if (!stored)
            continue;
        saved.present = true;
        saved.data.DataLeft = stored->DataLeft.clone();
        saved.data.DataRight = stored->DataRight.clone();
        saved.data.DataBase = stored->DataBase.clone();
        saved.data.DataResult = stored->DataResult.clone();
        saved.data.DataResultPointers = stored->DataResultPointers.clone();
    }
    m_savedTakeRecords.clear();
    for (const TMrgDataSourcesDetailsPointer &record :
         merge::mergeState().DataSourcesDetailsPointers)
        m_savedTakeRecords.push_back(cloneTakeRecord(record));
    m_savedChangedByUser = merge::IsMergeChangedByUser();
}

void DataSourceDetailsWindow::restoreStoreEntries()
{
    for (int i = 0; i < 4; ++i) {
        const TSection section = DataSourceDetailSections[i];
        const SavedSection &saved = m_saved[std::size_t(i)];
        TSectionData *stored = storedSection(m_row, section);
        if (saved.present && stored) {
            stored->DataLeft = saved.data.DataLeft.clone();
            stored->DataRight = saved.data.DataRight.clone();
            stored->DataBase = saved.data.DataBase.clone();
            stored->DataResult = saved.data.DataResult.clone();
            stored->DataResultPointers = saved.data.DataResultPointers.clone();
        }
        loadWorkingSet(m_row, section);
    }
    std::vector<TMrgDataSourcesDetailsPointer> &records
        = merge::mergeState().DataSourcesDetailsPointers;
    records.clear();
    for (const TMrgDataSourcesDetailsPointer &record : m_savedTakeRecords)
        records.push_back(cloneTakeRecord(record));
    merge::SetMergeChangedByUser(m_savedChangedByUser);
}

void DataSourceDetailsWindow::cancelWindow()
{
    if (m_row < 0)
        return;
    restoreStoreEntries();
    for (DetailSectionPanes *panes : m_panes)
        panes->refresh();
    updateConflictsLabel();
}

void DataSourceDetailsWindow::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    for (DetailSectionPanes *panes : m_panes)
        panes->fitHeights();
}

void DataSourceDetailsWindow::done(int aResult)
{
    QDialog::done(aResult);
    if (!m_sectionSetsKept)
        return;
    m_sectionSetsKept = false;
    merge::MergeProgress &progress = merge::mergeState().Progress;
    progress.SectionsWithConflicts = progress.PreviousSectionsWithConflicts;
    progress.SectionsWithChanges = progress.PreviousSectionsWithChanges;
}

void DataSourceDetailsWindow::reject()
{
    cancelWindow();
    QDialog::reject();
}

int DataSourceDetailsWindow::exec()
{
    if (!answerHook())
        return QDialog::exec();
    setResult(0);
    show();
    QApplication::processEvents();
    const int answer = answerHook()(*this);
    // A hook that answered without closing the window closes it with its answer.
    if (isVisible()) {
        if (answer == DataSourceDetailsSaved)
            done(DataSourceDetailsSaved);
        else
            reject();
    }
    return result();
}

bool DataSourceDetailsWindow::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aEvent->type() == QEvent::Wheel) {
        // One notch moves every side by the same fixed step.
        const auto *wheel = static_cast<QWheelEvent *>(aEvent);
        const int notches = wheel->angleDelta().y() / 120;
        if (notches != 0) {
            QScrollBar *bar = m_scroll->verticalScrollBar();
            bar->setValue(bar->value() - notches * WheelStep);
        }
        return true;
    }
    return QDialog::eventFilter(aWatched, aEvent);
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
    TMrgCommon *left = lineAt(set->Left);
    TMrgCommon *right = lineAt(set->Right);
    TMrgCommon *base = lineAt(set->Base);
    TMrgCommon *result = lineAt(set->Result);
    const auto idOf = [](const TMrgCommon *aLine) { return aLine ? aLine->DataSource_id : 0; };
    if (idOf(left) == 0 && idOf(right) == 0 && idOf(base) == 0)
        return DataSourceDetailsOutcome::NoDataSource;
    const auto isXml = [](const TMrgCommon *aLine) { return aLine && aLine->DataSource_IsXML; };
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
