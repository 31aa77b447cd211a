// The property list of a variable of a program read on the compare program's path: its
// properties with a value, a style's sub-model, its sub-properties and the events they raise,
// checked against the XML the program was read from.

#include "compare_app/compare/property_lists.h"
#include "compare_app/model/project_store.h"
#include "compare_app/readers/program_readers.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/reading_lookups.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/side_handles.h"
#include "fresh_state.h"
#include "model/capacities.h"
#include "model/program_loader.h"
#include "model/project_store.h"
#include "side_loading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

using namespace compare_app::compare;
using records::TCompareProperty;

// The XML is built so that each rule checked below has a case. HelpScreen carries its value in
// obj, Description holds only spaces, and GuiDisplay nests a second property list. The subtask's
// column repeats id 1, so a lookup that ignored the task would return Format 30 instead of 5. The
// header id 7 plays no part in addressing: the tests read the file in as program 1.
constexpr const char *kProgram = R"(<?xml version="1.0" encoding="utf-8"?>
<Application>
  <Header><Version val="14081.00"/></Header>
  <ProgramsRepository>
    <Programs>
      <Task MainProgram="N">
        <Header Description="Orders" id="7"><TaskType val="O"/></Header>
        <Resource>
          <Columns>
            <Column id="1" name="Status">
              <PropertyList model="FIELD">
                <Model attr_obj="FIELD_ALPHA" comp="-1" id="1" obj="21"/>
                <Format id="82" val="30"/>
                <Description id="90" val="   "/>
                <GuiDisplay id="158">
                  <PropertyList model="CTRL_GUI0_PUSHBUTTON">
                    <Model comp="-1" obj="4"/>
                    <Format id="82" val="OK"/>
                    <RaiseEvent id="234"><EventType val="U"/><Parent val="5"/><PublicObject comp="-1" obj="3"/></RaiseEvent>
                    <Width id="3" val="12"/>
                  </PropertyList>
                </GuiDisplay>
                <HelpScreen id="70" obj="2" comp="-1"/>
              </PropertyList>
            </Column>
            <Column id="2" name="Total">
              <PropertyList model="FIELD">
                <Model attr_obj="FIELD_NUMERIC" comp="-1" id="1" obj="22"/>
                <Format id="82" val="8.2"/>
              </PropertyList>
            </Column>
          </Columns>
        </Resource>
        <Task>
          <Header Description="Sub"/>
          <Resource>
            <Columns>
              <Column id="1" name="Line">
                <PropertyList model="FIELD"><Format id="82" val="5"/></PropertyList>
              </Column>
            </Columns>
          </Resource>
        </Task>
      </Task>
    </Programs>
  </ProgramsRepository>
</Application>
)";

// "level name=value", with "[header]" for a group header and "*" for a row compared by value.
QStringList rowTexts(const PropertyRows &aRows)
{
    QStringList texts;
    // The four texts go through one multi-argument arg call, which substitutes them in a single
    // pass, so a property value that itself contains something like %4 stays as it is. A level 1
    // row named RaiseEvent with value 3, compared by value, becomes "1 RaiseEvent=3*".
    for (const TCompareProperty &r : aRows)
        texts << QStringLiteral("%1 %2=%3%4%5")
                     .arg(r.Level)
                     .arg(r.PropName, r.PropValue,
                          r.IsHeader ? QStringLiteral("[header]") : QString(),
                          r.ComparePropValueForCompare ? QStringLiteral("*") : QString());
    return texts;
}

// Reads one program file on the compare program's path into slot 0 as program 1.
void readProgramIntoLeftSlot(const QString &aFile)
{
    // The corpus test calls this once per file, so the store and the reader's versions, programs
    // and lookups start over each time; otherwise rows of the previous program could end up in the
    // lists of the next.
    compare_app::model::compareStore().reset();
    compare_app::readers::readersState().versions.reset();
    compare_app::readers::readersState().programs.reset();
    compare_app::readers::readersState().lookups.reset();
    ::model::InitDataCapacities();
    ::model::PresizeProgramArrays();
    ::model::SetReadingProgram(1);
    // ASSERT_TRUE returns from the enclosing function on failure, so this helper has to return
    // void.
    ASSERT_TRUE(compare_app::readers::ReadProgramFile(0, 1, aFile).loaded) << aFile.toStdString();
    ::model::TrimProgramArrays();
    // The index has to be built before the store step, because storing moves the current data into
    // the slot and leaves the current lists empty.
    compare_app::model::BuildNewIndexes();
    compare_app::model::compareStore().CompData.resize(2);
    compare_app::model::StoreLoadedProjectIntoCompData(QStringLiteral("left"), QString(), 0);
}

// The first attribute present wins, in the order val, valUnicode, obj, even if its text is empty.
// HelpScreen with obj="2" and comp="-1" gives "2"; a node with none of the three gives an empty
// string.
QString xmlValue(const pugi::xml_node &aNode)
{
    for (const char *name : { "val", "valUnicode", "obj" }) {
        if (const pugi::xml_attribute value = aNode.attribute(name))
            return QString::fromUtf8(value.value());
    }
    return QString();
}

// Matches whole names, case included. A nested list under any other name still yields its level 1
// rows, but its own row is no header and its Model child gives no row.
bool styleFlag(const QString &aName)
{
    return QStringList { "GuiDisplay",     "GuiDisplayTable", "GuiOutput",
                         "GuiOutputTable", "Browser",         "BrowserTable",
                         "TextBased",      "RichClient",      "RichClientTable" }
        .contains(aName);
}

// The rows a variable's property list should hold, written from its XML.
QStringList expectedRows(const pugi::xml_node &aColumn)
{
    QStringList rows;
    for (pugi::xml_node property : aColumn.child("PropertyList").children()) {
        const QString name = QString::fromUtf8(property.name());
        if (name == QLatin1String("Model") || name == QLatin1String("CellModel")
            || name == QLatin1String("Picture"))
            continue;
        // Without a nested list this is a null node, which pugixml lets the code query: it tests
        // false here and has no children for the loop below.
        const pugi::xml_node inner = property.child("PropertyList");
        // A property with a nested list takes the list's model name as its value, so GuiDisplay,
        // which has no val of its own, reads CTRL_GUI0_PUSHBUTTON.
        const QString value
            = inner ? QString::fromUtf8(inner.attribute("model").value()) : xmlValue(property);
        // A blank value drops the whole property, nested rows included, since the loop over the
        // sub-properties is never reached.
        if (value.trimmed().isEmpty())
            continue;
        const bool header = styleFlag(name);
        rows << QStringLiteral("0 %1=%2%3")
                    .arg(name, value, header ? QStringLiteral("[header]") : QString());
        for (pugi::xml_node sub : inner.children()) {
            const QString subName = QString::fromUtf8(sub.name());
            if (subName == QLatin1String("Model")) {
                // as_int gives 0 for a missing obj, so a Model without a positive number is left
                // out, as is one below a property that is no header.
                if (header && sub.attribute("obj").as_int() > 0)
                    rows << QStringLiteral("1 Model=%1").arg(sub.attribute("obj").as_int());
            } else if (subName == QLatin1String("RaiseEvent")) {
                if (!sub.first_child())
                    continue;
                QString trigger;
                // If several children qualify, the last one in the file decides. In the sample,
                // EventType and Parent are passed over and PublicObject gives "3". An event that
                // has children but no match is still listed, with an empty trigger.
                for (pugi::xml_node t : sub.children()) {
                    const QString tag = QString::fromUtf8(t.name());
                    if (tag == QLatin1String("InternalEventID")
                        || tag == QLatin1String("KeyCombinationID"))
                        trigger = xmlValue(t);
                    else if (tag == QLatin1String("PublicObject") && t.attribute("obj"))
                        trigger = QString::fromUtf8(t.attribute("obj").value());
                }
                rows << QStringLiteral("1 RaiseEvent=%1*").arg(trigger);
            } else {
                // These four names get the by-value mark at level 1. Unlike the outer properties,
                // a sub-property with an empty value keeps its row.
                const bool byValue = subName == QLatin1String("SelectProgram")
                    || subName == QLatin1String("HelpScreen") || subName == QLatin1String("Tooltip")
                    || subName == QLatin1String("HelpPrompt");
                rows << QStringLiteral("1 %1=%2%3")
                            .arg(subName, xmlValue(sub), byValue ? QStringLiteral("*") : QString());
            }
        }
    }
    return rows;
}

// Gives each test the sample program, loaded as program 1 of slot 0. The steps and their order are
// those of readProgramIntoLeftSlot.
class VariablePropertiesTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        compare_app::model::compareStore().reset();
        compare_app::readers::readersState().versions.reset();
        compare_app::readers::readersState().programs.reset();
        compare_app::readers::readersState().lookups.reset();
        ::model::InitDataCapacities();
        ::model::PresizeProgramArrays();
        ::model::SetReadingProgram(1);

        const QString file = scratch.filePath(QStringLiteral("Prg_7.xml"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(kProgram);
        // Closing flushes the buffered bytes, so the reader, which opens the file by path, finds
        // the complete XML.
        out.close();
        ASSERT_TRUE(compare_app::readers::ReadProgramFile(0, 1, file).loaded);
        ::model::TrimProgramArrays();
        compare_app::model::BuildNewIndexes();
        // Two slots are made but only slot 0 is filled, which leaves side 1 as an existing side
        // without a program for the test of empty lists.
        compare_app::model::compareStore().CompData.resize(2);
        compare_app::model::StoreLoadedProjectIntoCompData(QStringLiteral("left"), QString(), 0);
    }

    QTemporaryDir scratch;
};

TEST_F(VariablePropertiesTest, PropertiesSubModelSubPropertiesAndRaisedEvents)
{
    // The blank description gives no row; the style's Model child is its sub-model, not a
    // sub-property; the raised event is listed by its trigger, the event's number.
    const PropertyRows rows = FillVariableCompareProperties(side_handles::side(0), 1, 1, 0);
    EXPECT_EQ(
        rowTexts(rows),
        (QStringList { "0 Format=30", "0 GuiDisplay=CTRL_GUI0_PUSHBUTTON[header]", "1 Model=4",
                       "1 Format=OK", "1 RaiseEvent=3*", "1 Width=12", "0 HelpScreen=2*" }));
    // Stops the test before the indexed checks below, which reach up to rows[6].
    ASSERT_EQ(rows.size(), 7U);
    EXPECT_EQ(rows[2].PropValueForCompare, QStringLiteral("4"));
    // The type comes from the EventType child, while the value compared is the PublicObject's
    // number, 3.
    EXPECT_EQ(rows[4].Trigger_Type, QStringLiteral("U"));
    EXPECT_EQ(rows[4].PropValueForCompare, QStringLiteral("3"));
    EXPECT_EQ(rows[6].PropValueForCompare, QStringLiteral("2"));

    // The other variable of the program, and the subtask's own first variable.
    EXPECT_EQ(rowTexts(FillVariableCompareProperties(side_handles::side(0), 1, 2, 0)),
              QStringList { "0 Format=8.2" });
    // The last argument picks the task, 0 being the program itself, and the field is counted
    // within that task.
    EXPECT_EQ(rowTexts(FillVariableCompareProperties(side_handles::side(0), 1, 1, 1)),
              QStringList { "0 Format=5" });
}

TEST_F(VariablePropertiesTest, UnknownVariablesAndSidesGiveEmptyLists)
{
    struct Case
    {
        int side, program, field, task;
    };
    // In order: field zero, a negative field, a field past the two declared, a program that was
    // not read, the empty side 1 and a side beyond the two slots.
    for (const Case c : { Case { 0, 1, 0, 0 }, Case { 0, 1, -1, 0 }, Case { 0, 1, 9, 0 },
                          Case { 0, 2, 1, 0 }, Case { 1, 1, 1, 0 }, Case { 5, 1, 1, 0 } }) {
        SCOPED_TRACE(testing::Message()
                     << c.side << '/' << c.program << '/' << c.field << '/' << c.task);
        EXPECT_TRUE(
            FillVariableCompareProperties(side_handles::side(c.side), c.program, c.field, c.task)
                .empty());
    }
}

// Every corpus program whose variables hold nested properties: each of the program's own
// variables lists what its XML holds.
class VariablePropertiesCorpusTest : public FreshStateTest
{
};

TEST_F(VariablePropertiesCorpusTest, ProgramVariablesListWhatTheirXmlHolds)
{
    const QDir projects(QStringLiteral(VELTRANE_CORPUS_DIR "/projects"));
    if (!projects.exists())
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    int variables = 0;
    int nested = 0;
    for (const QString &project : projects.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QString &file :
             side_loading::ProgramFilesOf(projects.filePath(project + QStringLiteral("/Source")))) {
            if (QFileInfo(file).size() > 40000)
                continue;
            pugi::xml_document document;
            ASSERT_TRUE(document.load_file(QFile::encodeName(file).constData()));
            // The path names only the Task directly under Programs, so subtask columns stay out,
            // in line with the task 0 passed below.
            const pugi::xpath_node_set columns = document.select_nodes(
                "/Application/ProgramsRepository/Programs/Task/Resource/Columns/Column");
            // One nested list anywhere among the columns is enough to keep the file; all its
            // columns are then compared, the flat ones too.
            if (document
                    .select_nodes("/Application/ProgramsRepository/Programs/Task/Resource/"
                                  "Columns/Column/PropertyList/*/PropertyList")
                    .empty())
                continue;
            SCOPED_TRACE(file.toStdString());
            readProgramIntoLeftSlot(file);
            int field = 0;
            for (const pugi::xpath_node &column : columns) {
                // Variables are addressed by their position from 1, not by the column's id
                // attribute.
                ++field;
                SCOPED_TRACE(field);
                const QStringList expected = expectedRows(column.node());
                EXPECT_EQ(
                    rowTexts(FillVariableCompareProperties(side_handles::side(0), 1, field, 0)),
                    expected);
                ++variables;
                nested += int(expected.filter(QRegularExpression(QStringLiteral("^1 "))).size());
            }
        }
    }
    // Both counts must be above zero, or a corpus in which no file passed the filters would let
    // the test succeed without comparing anything.
    EXPECT_GT(variables, 0);
    EXPECT_GT(nested, 0);
}

} // namespace
