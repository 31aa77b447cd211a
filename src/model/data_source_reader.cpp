/*
 * Reads a DataObject element into flat workspace arrays: the table, its columns with properties,
 * sub-properties and triggers, its indexes and foreign keys with their segments. Readers are
 * nested like the XML and share two sets of numbers: counters that name the next free row of each
 * array, and per-table numbers that restart for each data source. A parent's counter moves on only
 * after its children are read, because they take their parent's number from it. Once the tables
 * are loaded, ResolveDataSourceReferences turns table references and older column positions into
 * their final numbers.
 */
#include "model/data_source_reader.h"
#include "model/capacities.h"

#include "foundation/text_helpers.h"
#include "foundation/version_rules.h"
#include "model/component_reader.h"
#include "model/interned_texts.h"
#include "model/loaded_lookups.h"
#include "model/loading/workspace.h"
#include "model/project_file.h"
#include "model/reading_conventions.h"
#include "model/store.h"
#include "model/xml_names.h"
#include "model/xml_read.h"

#include <QCoreApplication>
#include <QHash>

#include <cstring>

namespace model {

namespace {

using foundation::TPropertyClass;

// The window processes its pending messages every this many data sources.
constexpr int kTablesPerMessagePump = 100;

// Looks the row up through the counter on each call, so callers get the table now being read even
// after the array has moved in memory. It changes meaning as soon as the counter is raised.
TTable &currentTable()
{
    LoadingWorkspace &state = loadingWorkspace();
    return rowAt(state.current.Tables, state.counters.Tables);
}

// The column counterpart of currentTable(): the row at the column counter, which stays the same
// until ReadColumnsXML finishes the column.
TTable_Field &currentColumn()
{
    LoadingWorkspace &state = loadingWorkspace();
    return rowAt(state.current.Table_Fields, state.counters.Table_Fields);
}

// Sets the column's flag of a display-style element and gives its style number; 0 for any
// other name.
int applyDisplayStyle(XmlName aProperty, TTable_Field &aColumn)
{
    // Sets the flag through a member pointer and hands the number back, which keeps each case to
    // one line. The numbers run from 1 to 7, then 9 and 10; they end up in the sub-property rows,
    // so they must not be renumbered.
    const auto style = [&](int aNumber, bool TTable_Field::*aFlag) {
        aColumn.*aFlag = true;
        return aNumber;
    };
    switch (aProperty) {
    case XmlName::Browser:
        return style(1, &TTable_Field::BrowserStyle);
    case XmlName::BrowserTable:
        return style(2, &TTable_Field::BrowserTableStyle);
    case XmlName::GuiDisplay:
        return style(3, &TTable_Field::GUIDisplayStyle);
    case XmlName::GuiDisplayTable:
        return style(4, &TTable_Field::GUIDisplayTableStyle);
    case XmlName::GuiOutput:
        return style(5, &TTable_Field::GUIOutputStyle);
    case XmlName::GuiOutputTable:
        return style(6, &TTable_Field::GUIOutputTableStyle);
    case XmlName::TextBased:
        return style(7, &TTable_Field::TextBasedStyle);
    case XmlName::RichClient:
        return style(9, &TTable_Field::RichClientStyle);
    case XmlName::RichClientTable:
        return style(10, &TTable_Field::RichClientTableStyle);
    default:
        return 0;
    }
}

// Stores a child of a DataObject element into the table by its name.
void storeTableDetail(TTable &aTable, const pugi::xml_node &aChild, const QString &aValue)
{
    struct TextEntry
    {
        const char *name;
        QString TTable::*field;
        bool schemaDetail = false; // read only where the rules ask for such details
    };
    struct CharEntry
    {
        const char *name;
        QChar TTable::*field;
    };
    // Pairs element names with members of the table. The third value marks details that are kept
    // only under a reading rule; entries without it are stored in either case.
    static constexpr TextEntry texts[] = {
        { "Info", &TTable::SQL_Details },
        { "Owner", &TTable::Owner },
        { "Hint", &TTable::Hint },
        { "SchemaDoc", &TTable::SchemaDoc, true },
        { "SchemaLocation", &TTable::SchemaLocation, true },
        { "RootName", &TTable::RootName, true },
        { "CompoundInViewIsn", &TTable::CompoundInViewIsn, true },
        { "MetaTreeRTIndex", &TTable::MetaTreeRTIndex, true },
        { "MetaTreeBuffer", &TTable::MetaTreeBuffer, true },
    };
    static constexpr CharEntry chars[] = {
        { "Encrypt", &TTable::Encrypt_table },
        { "Cache", &TTable::Cache_strategy },
        { "IdentifyRowModifications", &TTable::Identify_modified_row },
        { "Position", &TTable::Position },
        { "CheckExistence", &TTable::Check_Existence },
        { "ObjectType", &TTable::Table_Type },
        { "HasHint", &TTable::Has_Hint },
        { "Cursor", &TTable::Cursor },
    };
    if (NameIs(aChild, "PositionIndex")) {
        // The position index is the table's index only for a user-defined position.
        if (aTable.Position == QLatin1Char('U'))
            aTable.Index = TextToIntOrZero(aValue);
        else
            aTable.Default_Position = TextToIntOrZero(aValue);
        return;
    }
    if (NameIs(aChild, "ArraySize")) {
        aTable.Array_size = TextToIntOrZero(aValue);
        return;
    }
    for (const TextEntry &entry : texts) {
        if (NameIs(aChild, entry.name)) {
            // The name is known but the rules do not ask for it, so the value is dropped and the
            // search ends.
            if (entry.schemaDetail && !loadingWorkspace().load.rules.dataObjectSchemaDetails)
                return;
            aTable.*entry.field = aValue;
            return;
        }
    }
    for (const CharEntry &entry : chars) {
        if (NameIs(aChild, entry.name)) {
            // These fields hold a single character, so the rest of the value is not kept.
            aTable.*entry.field = FirstCharOrBlank(aValue);
            return;
        }
    }
}

// Sub-properties that refer to a field or index of some table but do not name the table
// themselves; it is the one remembered from the latest SourceTable element.
bool takesSourceTable(const pugi::xml_node &aNode)
{
    return NameIsOneOf(aNode, { "_DisplayField", "_LinkField", "_Index" });
}

} // namespace

void ReadDataObjectsXML(const pugi::xml_node &aDataObject)
{
    if (!NameIs(aDataObject, "DataObject"))
        return;
    LoadingWorkspace &state = loadingWorkspace();
    FillCounters &n = state.counters;
    // Row 0 is never a data source, and a column counter left at -1 by the array preparation
    // must not address a row before the first.
    if (n.Tables < 1)
        n.Tables = 1;
    if (n.Table_Fields < 0)
        n.Table_Fields = 0;
    // The source table read last carries across the data sources of a file, not from an
    // earlier load.
    if (n.Tables == 1) {
        state.reading.LastSourceTableObj = 0;
        state.reading.LastSourceTableComp = 0;
    }
    // Happens at table numbers 100, 200 and so on, and not at all in a process without an
    // application object. It comes before the row reference is taken, so event handlers do not run
    // while that reference is held.
    if (n.Tables % kTablesPerMessagePump == 0 && QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents();

    TTable &table = currentTable();
    // Clears what the row held before, so an absent element leaves a default and not a value of an
    // earlier table.
    table = TTable {};
    table.ID = n.Tables;
    table.Desc = AttrText(aDataObject, "name");
    table.Name = AttrText(aDataObject, "PhysicalName");
    table.DBName = AttrText(aDataObject, "data_source");
    table.Folder = ReadFolderReference(aDataObject);
    table.Public_Name = AttrText(aDataObject, "Public");
    table.Resident = FirstCharOrBlank(AttrBytes(aDataObject, "Resident"));
    table.Comment = AddCommentRecord(AttrText(aDataObject, "Comment"));
    table.v10_ID = AttrInt(aDataObject, "id");
    table.XMLNode = aDataObject;
    table.IsXML = HasXMLSchemaChild(aDataObject);
    table.IsJSON = IsJSONDatabaseName(table.DBName);
    table.IsInnerDataSource = foundation::StrIsY(AttrText(aDataObject, "IsInnerDataSource"));

    DataSourceReadingState &ds = state.reading.dataSource;
    // Numbers within a table restart here. The array counters in n do not: they run on across
    // tables, so rows of different tables follow one another in the same arrays.
    ds = DataSourceReadingState {};
    ds.columnNumber = 1;
    ds.propertyNumber = 0;
    ds.indexNumber = 1;
    ds.foreignKeyNumber = 1;

    // Must come before the counter is raised: columns, indexes and foreign keys take n.Tables as
    // their Table_ID.
    ReadDataObjectDetailsXML(aDataObject);
    ++n.Tables;
}

void ReadDataObjectDetailsXML(const pugi::xml_node &aDataObject)
{
    for (pugi::xml_node child : aDataObject.children()) {
        if (!IsElement(child))
            continue;
        // Called for the container elements too; their names match nothing in it, so they pass
        // through without effect. The table is looked up anew for each child.
        storeTableDetail(currentTable(), child, GetXMLPropertyValue(child, false));
        if (NameIs(child, "Columns"))
            ReadColumnsXML(child);
        else if (NameIs(child, "Indexes"))
            ReadIndexXML(child);
        else if (NameIs(child, "ForeignKeys"))
            ReadForeignKeyXML(child);
    }
}

void ReadColumnsXML(const pugi::xml_node &aColumns)
{
    LoadingWorkspace &state = loadingWorkspace();
    FillCounters &n = state.counters;
    ReadingState &reading = state.reading;
    DataSourceReadingState &ds = reading.dataSource;
    // An empty Columns element leaves the flag as it was.
    if (FirstElementChild(aColumns))
        currentTable().Table_Has_Fields = true;

    for (pugi::xml_node column : aColumns.children()) {
        if (!IsElement(column))
            continue;
        // A style or property type left from the previous column would otherwise be written into
        // this column's sub-properties.
        ds.propertyNumber = 1;
        reading.CurrentStyleNumber = 0;
        reading.CurrentPropertyType = 0;
        TTable_Field &row = currentColumn();
        row = TTable_Field {};
        row.Table_ID = n.Tables;
        row.Field_ID = ds.columnNumber;
        row.Field_Name = AttrText(column, "name");
        row.ISN = AttrInt(column, "id");
        row.XMLNode = column;
        ds.pictureSeen.clear();
        ds.physicalPicture.clear();

        for (pugi::xml_node child : column.children()) {
            if (!IsElement(child))
                continue;
            if (NameIs(child, "Comment"))
                currentColumn().Comment = AddCommentRecord(AttrText(child, "val"));
            // Properties sit one level below the column's children, and the names of the elements
            // that group them are not checked.
            for (pugi::xml_node property : child.children()) {
                if (!IsElement(property))
                    continue;
                // The name is looked up once; the branches below go by its number.
                const char *rawName = property.name();
                const XmlName kind = NameOf(rawName);
                const QString name = NodeName(property, kind);
                bool appended = false;
                // The model goes into fields of the column itself. No property row is written, so
                // appended stays false and the property number does not advance.
                if (kind == XmlName::Model) {
                    TTable_Field &field = currentColumn();
                    field.Attribute = AttrText(property, "attr_obj");
                    field.Magic_Component_ID
                        = ResolveLoadedComponentID(AttrInt(property, "comp"), 0);
                    field.Model = AttrInt(property, "obj");
                } else if (kind == XmlName::SelectProgram || kind == XmlName::HelpScreen
                           || kind == XmlName::Tooltip || kind == XmlName::HelpPrompt
                           || kind == XmlName::JsonDefinition) {
                    appended = AddTableFieldProperty(
                        name, AttrText(property, "obj"),
                        ResolveLoadedComponentID(AttrInt(property, "comp"), 0));
                } else if (SameName(rawName, "_FieldPhysical")) {
                    // Only set aside here, since a Picture property may still follow; the choice
                    // between the two is made once the whole column is read.
                    ds.physicalPicture = AttrText(property, "PIC_U");
                } else {
                    QString value = AttrText(property, "val");
                    // The plain attribute wins; the Unicode one is used when that is missing or
                    // empty.
                    if (value.isEmpty())
                        value = AttrText(property, "valUnicode");
                    appended = AddTableFieldProperty(name, value, 0);
                    if (name == QLatin1String("Picture") && !value.isEmpty())
                        ds.pictureSeen = value;
                    // Changed only by a style element, so properties without a style of their own
                    // keep the number of the last one seen in this column.
                    if (const int style = applyDisplayStyle(kind, currentColumn()))
                        reading.CurrentStyleNumber = style;
                    // Sub-properties belong to a property row; "Picture" and "DbColumnName"
                    // have none, so children of theirs would land on a row never written.
                    if (appended && FirstElementChild(property)) {
                        ds.subPropertyNumber = 1;
                        // Has to run before the two counters below move: it overwrites the value
                        // of the property row just added and copies its number into the
                        // sub-property rows.
                        ReadColumnSubPropertiesXML(property);
                    }
                }
                // Moves past the row only when one was written. Advancing after a Picture would
                // leave an unused row and a gap in the property numbers.
                if (appended) {
                    ++ds.propertyNumber;
                    ++n.Table_Fields_Props;
                }
            }
        }
        // A non-empty Picture property takes precedence over the physical picture. With PIC_U "30"
        // and no Picture value, the column's picture becomes "30". The return value is not needed,
        // as a picture adds no row.
        if (ds.pictureSeen.isEmpty() && !ds.physicalPicture.isEmpty())
            AddTableFieldProperty(QStringLiteral("Picture"), ds.physicalPicture, 0);
        // From here on currentColumn() means the next column, so nothing about this one may be
        // stored below.
        ++n.Table_Fields;
        ++ds.columnNumber;
    }
}

// Puts a picture or database name into the column and gives false; other names get a property row
// and give true. The row is written at the counter without moving it: the caller must advance the
// counter and the property number, or the next call overwrites the row.
bool AddTableFieldProperty(const QString &aName, const QString &aValue, int aComponentID)
{
    LoadingWorkspace &state = loadingWorkspace();
    if (aName == QLatin1String("Picture")) {
        currentColumn().Picture = aValue;
        return false;
    }
    if (aName == QLatin1String("DbColumnName")) {
        currentColumn().DB_Name = aValue;
        return false;
    }
    const TTable_Field &column = currentColumn();
    // Table and column numbers are copied from the column row, so that row must be filled before
    // its properties are added.
    TTable_Field_Property &row
        = rowAt(state.current.Table_Fields_Props, state.counters.Table_Fields_Props);
    row = TTable_Field_Property {};
    row.Table_ID = column.Table_ID;
    row.Field_ID = column.Field_ID;
    row.Property_ID = state.reading.dataSource.propertyNumber;
    row.Name = aName;
    row.Value = aValue;
    row.Magic_Component_ID = TPropertyClass::NonNegative(aComponentID);
    return true;
}

void ReadColumnSubPropertiesXML(const pugi::xml_node &aProperty)
{
    LoadingWorkspace &state = loadingWorkspace();
    FillCounters &n = state.counters;
    ReadingState &reading = state.reading;
    DataSourceReadingState &ds = reading.dataSource;
    // Sub-properties are the children of the first element below the property; further elements
    // beside it are not read.
    const pugi::xml_node first = FirstElementChild(aProperty);
    if (!first)
        return;
    const QString modelName = AttrText(first, "model");
    // The type depends on both the style last seen in the column and the model name, so the style
    // must be set before this call.
    reading.CurrentPropertyType = GetPropertyTypeID(quint8(reading.CurrentStyleNumber), modelName);
    // Replaces the value stored a moment ago by AddTableFieldProperty: a property with
    // sub-properties is recorded by its model name, even when that is empty.
    rowAt(state.current.Table_Fields_Props, n.Table_Fields_Props).Value = modelName;

    for (pugi::xml_node sub : first.children()) {
        if (!IsElement(sub))
            continue;
        QString value;
        int componentID = 0;
        if (NameIsOneOf(sub, { "SelectProgram", "HelpScreen", "Tooltip", "HelpPrompt", "Model" })) {
            value = AttrText(sub, "obj");
            componentID = ResolveLoadedComponentID(AttrInt(sub, "comp"), 0);
        } else if (NameIs(sub, "SourceTable")) {
            value = GetXMLPropertyValue(sub, false);
            componentID = ResolveLoadedComponentID(AttrInt(sub, "comp"), 0);
            // Kept for the siblings that follow. After a SourceTable with obj 5, a later
            // _LinkField row gets SourceTable 5, while a _LinkField placed before it gets the
            // table remembered earlier.
            RememberSourceTable(sub);
        } else {
            value = GetXMLPropertyValue(sub, false);
        }

        const TTable_Field &column = currentColumn();
        TTable_Field_Sub_Property &row
            = rowAt(state.current.Table_Fields_Sub_Props, n.Table_Fields_Sub_Props);
        row = TTable_Field_Sub_Property {};
        row.Table_ID = column.Table_ID;
        row.Field_ID = column.Field_ID;
        row.Property_ID = ds.propertyNumber;
        row.Sub_Property_ID = ds.subPropertyNumber;
        // Under this rule the model is kept as a number, and the row's Name and Value stay at
        // their defaults; readers of such rows cannot find it by name.
        if (NameIs(sub, "Model") && state.load.rules.columnModelSubPropertyAsNumber) {
            row.Model_ID = TextToIntOrZero(value);
        } else {
            row.Name = NodeName(sub);
            row.Value = value;
        }
        row.Value_Type = 0;
        row.Magic_Component_ID = TPropertyClass::NonNegative(componentID);
        // Despite the member's name this is the style number, from 0 for no style up to 10, so it
        // fits in a byte.
        row.PropertyName = quint8(reading.CurrentStyleNumber);
        row.PropertyType = quint8(reading.CurrentPropertyType);
        if (takesSourceTable(sub)) {
            row.SourceTable = reading.LastSourceTableObj;
            row.SourceTable_MagicComponent = reading.LastSourceTableComp;
        }
        // Read before the sub-property number is raised, since the trigger row stores that number
        // to point back to this one.
        if (NameIs(sub, "RaiseEvent") && FirstElementChild(sub))
            ReadColumnPropertyTriggerXML(sub);
        ++ds.subPropertyNumber;
        ++n.Table_Fields_Sub_Props;
    }
}

void ReadColumnPropertyTriggerXML(const pugi::xml_node &aRaiseEvent)
{
    LoadingWorkspace &state = loadingWorkspace();
    FillCounters &n = state.counters;
    const DataSourceReadingState &ds = state.reading.dataSource;
    QString triggerType;
    QString trigger;
    int componentID = 0;
    // The parts are gathered first and the row is written after the loop, so a RaiseEvent gives
    // one trigger row whichever parts it has.
    for (pugi::xml_node child : aRaiseEvent.children()) {
        if (!IsElement(child))
            continue;
        const QString value = GetXMLPropertyValue(child, false);
        if (NameIs(child, "EventType")) {
            triggerType = value;
        } else if (NameIsOneOf(child, { "InternalEventID", "KeyCombinationID" })) {
            trigger = value;
        } else if (NameIs(child, "PublicObject")) {
            componentID = ResolveLoadedComponentID(AttrInt(child, "comp"), 1);
            // An empty object leaves a trigger found earlier in place. When both an event number
            // and an object are given, the one that comes later in the source is kept.
            const QString object = AttrText(child, "obj");
            if (!object.isEmpty())
                trigger = object;
        }
    }
    const TTable_Field &column = currentColumn();
    TTable_Field_Sub_Property_Trigger &row = rowAt(state.current.Table_Field_Sub_Property_Triggers,
                                                   n.Table_Field_Sub_Property_Triggers);
    row = TTable_Field_Sub_Property_Trigger {};
    row.Table_ID = column.Table_ID;
    row.Field_ID = column.Field_ID;
    row.Property_ID = ds.propertyNumber;
    row.Sub_Property_ID = ds.subPropertyNumber;
    row.Trigger_Type = triggerType;
    row.Trigger = trigger;
    row.Magic_Component_ID = TPropertyClass::NonNegative(componentID);
    // Moves the trigger array's own counter; the sub-property counters are raised by the caller
    // after this returns.
    ++n.Table_Field_Sub_Property_Triggers;
}

void ReadIndexXML(const pugi::xml_node &aIndexes)
{
    LoadingWorkspace &state = loadingWorkspace();
    FillCounters &n = state.counters;
    DataSourceReadingState &ds = state.reading.dataSource;
    struct TextEntry
    {
        const char *name;
        QString TTable_Key::*field;
    };
    struct FlagEntry
    {
        const char *name;
        PooledText TTable_Key::*field;
    };
    // Split in two because a table entry can point at members of one type only: these are QString,
    // the ones below PooledText.
    static constexpr TextEntry texts[] = {
        { "PhysicalName", &TTable_Key::DB_Index_Name },
        { "Info", &TTable_Key::SQL_Details },
        { "Hint", &TTable_Key::Hint },
    };
    static constexpr FlagEntry flags[] = {
        { "Mode", &TTable_Key::Key_Type },    { "Order", &TTable_Key::Direction },
        { "Range", &TTable_Key::Range_Mode }, { "IndexType", &TTable_Key::Index_Type },
        { "HasHint", &TTable_Key::Has_Hint }, { "Clustered", &TTable_Key::Clustered },
        { "Primary", &TTable_Key::Primary },
    };
    for (pugi::xml_node index : aIndexes.children()) {
        if (!IsElement(index))
            continue;
        {
            // The braces end the life of this reference before the children are read, so that it
            // cannot be used after the arrays have grown.
            TTable_Key &row = rowAt(state.current.Table_Keys, n.Table_Keys);
            row = TTable_Key {};
            row.Table_ID = n.Tables;
            row.Key_ID = ds.indexNumber;
            row.Name = AttrText(index, "name");
            row.ISN = AttrInt(index, "id");
            row.XMLNode = index;
            // Handed to the segment rows through the shared state. Uniqueness starts as false, so
            // an index without a Mode element counts as not unique.
            ds.indexISN = row.ISN;
            ds.indexIsUnique = false;
        }
        for (pugi::xml_node child : index.children()) {
            if (!IsElement(child))
                continue;
            // The row is looked up again after each child: reading the segments may grow the
            // arrays.
            TTable_Key &row = rowAt(state.current.Table_Keys, n.Table_Keys);
            if (NameIs(child, "Comment")) {
                row.Comment = AddCommentRecord(AttrText(child, "val"));
            } else if (NameIs(child, "Segments")) {
                ds.segmentNumber = 1;
                ReadIndexSegmentsXML(child);
            } else {
                // A generic lambda, so that one search serves both entry types. It tells whether
                // the name was found, which lets the second table be tried only after the first
                // has failed.
                const auto store = [&](const auto &aEntries) {
                    for (const auto &entry : aEntries) {
                        if (NameIs(child, entry.name)) {
                            row.*entry.field = AttrText(child, "val");
                            return true;
                        }
                    }
                    return false;
                };
                if (!store(flags))
                    store(texts);
                // Only the mode "S" marks the index as unique. Segments copy the flag as they are
                // read, so Mode has to come before Segments in the source for them to receive it.
                if (NameIs(child, "Mode"))
                    ds.indexIsUnique = row.Key_Type == QLatin1String("S");
            }
        }
        // Raised after the children, because the loop above finds the row through this counter and
        // the segments take their Key_ID from indexNumber.
        ++n.Table_Keys;
        ++ds.indexNumber;
    }
}

void ReadIndexSegmentsXML(const pugi::xml_node &aSegments)
{
    LoadingWorkspace &state = loadingWorkspace();
    FillCounters &n = state.counters;
    DataSourceReadingState &ds = state.reading.dataSource;
    for (pugi::xml_node segment : aSegments.children()) {
        if (!IsElement(segment))
            continue;
        TTable_Key_Segment &row = rowAt(state.current.Table_Key_Segments, n.Table_Key_Segments);
        row = TTable_Key_Segment {};
        row.Table_ID = n.Tables;
        // The segment carries both the index's number within the table and its ISN, so it can be
        // matched by either without going through the index row.
        row.Key_ID = ds.indexNumber;
        row.Key_ISN = ds.indexISN;
        row.Segment_ID = ds.segmentNumber;
        row.In_Unique_Key = ds.indexIsUnique;
        for (pugi::xml_node child : segment.children()) {
            if (!IsElement(child))
                continue;
            if (NameIs(child, "Size"))
                row.Size = AttrInt(child, "val");
            else if (NameIs(child, "Column"))
                row.Column = AttrInt(child, "val");
            else if (NameIs(child, "Order"))
                row.Order = AttrText(child, "val");
        }
        ++n.Table_Key_Segments;
        ++ds.segmentNumber;
    }
}

void ReadForeignKeyXML(const pugi::xml_node &aForeignKeys)
{
    LoadingWorkspace &state = loadingWorkspace();
    FillCounters &n = state.counters;
    DataSourceReadingState &ds = state.reading.dataSource;
    for (pugi::xml_node key : aForeignKeys.children()) {
        if (!IsElement(key))
            continue;
        {
            // Follows the same pattern as the indexes: fill the row in its own scope, keep the ISN
            // for the segments, then look the row up again for each child.
            TTable_Foreign_Key &row = rowAt(state.current.Table_Foreign_Keys, n.Table_Foreign_Keys);
            row = TTable_Foreign_Key {};
            row.Table_ID = n.Tables;
            row.Key_ID = ds.foreignKeyNumber;
            row.Name = AttrText(key, "name");
            row.ISN = AttrInt(key, "id");
            row.XMLNode = key;
            ds.foreignKeyISN = row.ISN;
        }
        for (pugi::xml_node child : key.children()) {
            if (!IsElement(child))
                continue;
            TTable_Foreign_Key &row = rowAt(state.current.Table_Foreign_Keys, n.Table_Foreign_Keys);
            if (NameIs(child, "ReferencedTable")) {
                // The referenced table is kept as the ISN of the source together with its
                // component; this reader does not turn it into a table number.
                row.Referenced_Table_ISN = AttrInt(child, "obj");
                row.Magic_Component_ID = ResolveLoadedComponentID(AttrInt(child, "comp"), 0);
            } else if (NameIs(child, "PrimaryKey")) {
                row.Referenced_Key_ISN = AttrInt(child, "val");
            } else if (NameIs(child, "Create")) {
                row.CreateInDB = FirstCharOrBlank(AttrBytes(child, "val"));
            } else if (NameIs(child, "Comment")) {
                row.Comment = AddCommentRecord(AttrText(child, "val"));
            } else if (NameIs(child, "Segments")) {
                // Shared with the index segments. That works because both readers set it to 1
                // before reading a Segments element and neither runs inside the other.
                ds.segmentNumber = 1;
                ReadForeignKeySegmentsXML(child);
            }
        }
        ++n.Table_Foreign_Keys;
        ++ds.foreignKeyNumber;
    }
}

void ReadForeignKeySegmentsXML(const pugi::xml_node &aSegments)
{
    LoadingWorkspace &state = loadingWorkspace();
    FillCounters &n = state.counters;
    DataSourceReadingState &ds = state.reading.dataSource;
    for (pugi::xml_node segment : aSegments.children()) {
        if (!IsElement(segment))
            continue;
        TTable_Foreign_Key_Segment &row
            = rowAt(state.current.Table_Foreign_Key_Segments, n.Table_Foreign_Key_Segments);
        row = TTable_Foreign_Key_Segment {};
        row.Table_ID = n.Tables;
        row.Key_ID = ds.foreignKeyNumber;
        row.Key_ISN = ds.foreignKeyISN;
        row.Segment_ID = ds.segmentNumber;
        for (pugi::xml_node child : segment.children()) {
            // A segment has one thing to read, its column. Without a Column element the field
            // keeps its default.
            if (IsElement(child) && NameIs(child, "Column"))
                row.Column = AttrInt(child, "val");
        }
        ++n.Table_Foreign_Key_Segments;
        ++ds.segmentNumber;
    }
}

// Run after the data sources are read, since a reference may point to a table further on in the
// file. It must run once per load: for older sources a second run would take the ISNs already
// written for positions and look them up again.
void ResolveDataSourceReferences()
{
    TComp_Data &current = loadingWorkspace().current;
    for (TSource_Table &row : current.Source_Tables) {
        // Rows that name another component keep the number they have; only references with
        // component 0 and a positive number are looked up.
        if (row.ST_Table_ID > 0 && row.ST_Magic_Component_ID == 0)
            row.ST_Table_ID = ResolveLoadedTableID(row.ST_Table_ID, 0);
    }
    // Generic because relationships and their fields share these member names. An ID other than 0
    // counts as resolved and is left alone, so the two ends of a row are handled independently.
    const auto resolveTables = [](auto &row) {
        if (row.SourceTable_ID == 0)
            row.SourceTable_ID = ResolveLoadedTableID(row.SourceTable_ISN, row.SourceTable_CompID);
        if (row.ReferencesTable_ID == 0)
            row.ReferencesTable_ID
                = ResolveLoadedTableID(row.ReferencesTable_ISN, row.ReferencesTable_CompID);
    };
    for (TDataRepositoryRelationship &row : current.DataRelationships)
        resolveTables(row);
    for (TRelationshipField &row : current.DataRelationshipFields)
        resolveTables(row);

    // From version 13 on, segments name their columns by ISN already.
    if (foundation::SourceVersionFlags().SourceIsV13Or14A)
        return;

    // Earlier sources give the column's position in its table. The columns just read are
    // looked up directly: this pass runs before the tables' index ranges are built, so a
    // lookup through them would find no column at all.
    QHash<quint64, int> columnISNs;
    columnISNs.reserve(qsizetype(current.Table_Fields.size()));
    for (const TTable_Field &field : current.Table_Fields) {
        // Packs both numbers into one key: table 2, field 3 gives 2 * 4294967296 + 3 = 8589934595.
        // The casts to 32 bits keep a negative field number from spreading its sign into the table
        // half.
        const quint64 key = (quint64(quint32(field.Table_ID)) << 32) | quint32(field.Field_ID);
        // When a table and field number occur twice, the first row read is the one kept.
        if (!columnISNs.contains(key))
            columnISNs.insert(key, field.ISN);
    }
    const auto columnISN = [&columnISNs](int table, int fieldID) {
        // The key must be built exactly as above. A position that no column has gives 0, which
        // replaces the position in the segment.
        return columnISNs.value((quint64(quint32(table)) << 32) | quint32(fieldID), 0);
    };
    for (TTable_Foreign_Key_Segment &row : current.Table_Foreign_Key_Segments) {
        // Zero means that no column was given, so there is nothing to look up.
        if (row.Column > 0)
            row.Column = columnISN(row.Table_ID, row.Column);
    }
    for (TTable_Key_Segment &row : current.Table_Key_Segments) {
        if (row.Column > 0)
            row.Column = columnISN(row.Table_ID, row.Column);
    }
}

// Keeps the numbers for the sub-properties that depend on a source table. The component is stored
// as the source gives it, not resolved as in the SourceTable's own row, so whoever reads
// SourceTable_MagicComponent has to resolve it. The values last until the next SourceTable element
// or the first table of a new load.
void RememberSourceTable(const pugi::xml_node &aSourceTable)
{
    ReadingState &reading = loadingWorkspace().reading;
    reading.LastSourceTableObj = AttrInt(aSourceTable, "obj");
    reading.LastSourceTableComp = TPropertyClass::NonNegative(AttrInt(aSourceTable, "comp"));
}

} // namespace model
