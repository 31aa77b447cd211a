// Logic lines of corpus program files read on the compare program's two sides, each line paired
// with the line of the same task and ISN on the other side: the item test finds a pair changed
// exactly when the lines' XML differs, read independently here with what the comparison does
// not weigh left out (the line's ISN and the position of its block's end). Lines that differ in
// their modifier or direction alone are not judged here.

#include "../corpus_file_pairs.h"
#include "compare/item_equality.h"
#include "compare_app/compare/item_equality.h"
#include "compare_app/compare/logic_line_details.h"
#include "compare_app/detail_pane_text.h"
#include "compare_app/model/loading_arrays.h"
#include "compare_app/model/project_store.h"
#include "compare_app/readers/program_readers.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/reading_lookups.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/side_handles.h"
#include "fresh_state.h"
#include "model/capacities.h"
#include "repository_slots.h"
#include "side_loading.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

namespace {

using ::model::TComp_Data;

// One line of a kind in a file: where it stands (its task's ISN and its own) and its text.
struct XmlLine
{
    QString task;
    int isn = 0;
    std::string text;
    // The line's modifier and direction, which the reader keeps as generic properties of the
    // line or drops, by the kinds of its task and logic unit.
    std::string flow;
};

// The text of a line's element as the comparison weighs it: its attributes but the ISN and the
// end-of-block positions, then its children as written.
bool isFlowSetting(const pugi::xml_node &aChild)
{
    const std::string name = aChild.name();
    return name == "Modifier" || name == "Direction";
}

std::string weighedText(const pugi::xml_node &aLine)
{
    std::ostringstream out;
    for (const pugi::xml_attribute &a : aLine.attributes()) {
        const std::string name = a.name();
        if (name == "FlowIsn" || name == "EndBlock" || name == "EndBlockSegment")
            continue;
        out << name << '=' << a.value() << ';';
    }
    for (const pugi::xml_node &child : aLine.children()) {
        if (!isFlowSetting(child))
            child.print(out, "", pugi::format_raw);
    }
    return out.str();
}

std::string flowSettings(const pugi::xml_node &aLine)
{
    std::ostringstream out;
    for (const pugi::xml_node &child : aLine.children()) {
        if (isFlowSetting(child))
            child.print(out, "", pugi::format_raw);
    }
    return out.str();
}

// The task that holds a node: its header's ISN, the top task by its id.
QString taskOf(pugi::xml_node aNode)
{
    for (pugi::xml_node n = aNode.parent(); n; n = n.parent()) {
        if (QLatin1String(n.name()) != QLatin1String("Task"))
            continue;
        const pugi::xml_node header = n.child("Header");
        const char *isn = header.attribute("ISN_2").value();
        return QString::fromUtf8(*isn ? isn : header.attribute("id").value());
    }
    return QString();
}

// The definition of the variable a Select line selects, in the resources of its task.
std::string variableDefinition(const pugi::xml_node &aSelect)
{
    for (pugi::xml_node n = aSelect.parent(); n; n = n.parent()) {
        if (QLatin1String(n.name()) != QLatin1String("Task"))
            continue;
        const pugi::xml_node column
            = n.child("Resource")
                  .child("Columns")
                  .find_child_by_attribute("Column", "id",
                                           aSelect.child("Column").attribute("val").value());
        std::ostringstream out;
        column.print(out, "", pugi::format_raw);
        return out.str();
    }
    return std::string();
}

// The lines of one element name, in the order of the file.
std::vector<XmlLine> xmlLines(const QString &aFile, const char *aElement)
{
    std::vector<XmlLine> lines;
    pugi::xml_document doc;
    if (!doc.load_file(aFile.toUtf8().constData()))
        return lines;
    const std::string path = std::string("//LogicLine/") + aElement;
    for (const pugi::xpath_node &found : doc.select_nodes(path.c_str())) {
        const pugi::xml_node line = found.node();
        std::string text = weighedText(line);
        // A variable is also what its task defines it as: its name, model and properties.
        if (std::string(aElement) == "Select")
            text += variableDefinition(line);
        lines.push_back(
            { taskOf(line), line.attribute("FlowIsn").as_int(), text, flowSettings(line) });
    }
    return lines;
}

struct Kind
{
    const char *element;
    records::TOperationType kind;
    int (*count)(const TComp_Data &);
    int (*isn)(const TComp_Data &, int);
};

template<class Row> int flowISNOf(const std::vector<Row> &aRows, int aIndex)
{
    return aRows[std::size_t(aIndex)].FlowISN;
}

const Kind kKinds[] = {
    { "Update", records::otUpdate,
      [](const TComp_Data &d) { return int(d.Operations_Update.size()); },
      [](const TComp_Data &d, int i) { return flowISNOf(d.Operations_Update, i); } },
    { "BLOCK", records::otBlock, [](const TComp_Data &d) { return int(d.Operations_Block.size()); },
      [](const TComp_Data &d, int i) { return flowISNOf(d.Operations_Block, i); } },
    { "Evaluate", records::otEvaluate,
      [](const TComp_Data &d) { return int(d.Operations_Evaluate.size()); },
      [](const TComp_Data &d, int i) { return flowISNOf(d.Operations_Evaluate, i); } },
    { "RaiseEvent", records::otRaiseEvent,
      [](const TComp_Data &d) { return int(d.Operations_Raise_Event.size()); },
      [](const TComp_Data &d, int i) { return flowISNOf(d.Operations_Raise_Event, i); } },
};

class LogicLineCorpusTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        if (!QDir(QStringLiteral(VELTRANE_CORPUS_DIR)).exists())
            GTEST_SKIP() << "the corpus is not there: " << VELTRANE_CORPUS_DIR;
    }
    void TearDown() override
    {
        compare_app::model::compareStore().reset();
        FreshStateTest::TearDown();
    }

    // Reads the two files as a command-line run does, each its side's one program; a file of a
    // version the compare program refuses is read through a copy with its version lowered.
    bool readPair(const compare_test::FilePair &aPair, const QString &aScratch)
    {
        compare_app::model::compareStore().reset();
        compare_app::readers::readersState().versions.reset();
        compare_app::readers::readersState().programs.reset();
        compare_app::readers::readersState().lookups.reset();
        compare_app::readers::readersState().lookups.CommandLineDiffMode = true;
        compare_app::model::InitGlobalTables();
        const QString files[2] = { aPair.left, aPair.right };
        for (int side = 0; side < 2; ++side) {
            QString input = files[side];
            if (!compare_app::readers::IsSourceVersionSupported(
                    compare_app::readers::GetVersionFromXMLSource(input))) {
                const QString folder = QDir(aScratch).filePath(QString::number(side));
                QDir().mkpath(folder);
                input = side_loading::CopyWithSupportedVersion(input, folder);
            }
            if (!compare_app::readers::LoadProgramOnDemand(side, 1, input).loaded)
                return false;
        }
        compare_app::readers::readersState().lookups.CommandLineDiffMode = false;
        return true;
    }
};

// What the check of the pairs found.
struct Tally
{
    int paired = 0;
    int changed = 0;
};

// A copy of a program file in which lines of the four kinds are changed: the condition of every
// third line of a kind, and of every third line after it a setting of its own (an Update's forced
// update, a block's type, an Evaluate's expression, a Raise Event's wait).
QString changedCopy(const QString &aFile, const QString &aFolder)
{
    pugi::xml_document doc;
    if (!doc.load_file(aFile.toUtf8().constData()))
        return QString();
    for (const Kind &kind : kKinds) {
        const std::string path = std::string("//LogicLine/") + kind.element;
        int n = 0;
        for (const pugi::xpath_node &found : doc.select_nodes(path.c_str())) {
            pugi::xml_node line = found.node();
            const int turn = n++ % 3;
            if (turn == 0) {
                pugi::xml_node condition = line.child("Condition");
                if (!condition)
                    condition = line.append_child("Condition");
                const bool yes
                    = QLatin1String(condition.attribute("val").value()) == QLatin1String("Y");
                condition.remove_attribute("Exp");
                condition.remove_attribute("val");
                condition.append_attribute("val") = yes ? "N" : "Y";
            } else if (turn == 1) {
                const auto flip
                    = [](pugi::xml_attribute aValue, const char *aOne, const char *aOther) {
                          aValue.set_value(std::string(aValue.value()) == aOne ? aOther : aOne);
                      };
                const std::string name = kind.element;
                if (name == "Update" && line.child("ForcedUpdate"))
                    flip(line.child("ForcedUpdate").attribute("val"), "Y", "N");
                else if (name == "BLOCK" && line.attribute("Type"))
                    flip(line.attribute("Type"), "I", "L");
                else if (name == "Evaluate" && line.child("Expression"))
                    line.child("Expression")
                        .attribute("val")
                        .set_value(line.child("Expression").attribute("val").as_int() + 1);
                else if (name == "RaiseEvent" && line.child("Wait"))
                    flip(line.child("Wait").attribute("val"), "89", "78");
            }
        }
    }
    const QString copy = QDir(aFolder).filePath(QFileInfo(aFile).fileName());
    return doc.save_file(copy.toUtf8().constData(), "  ") ? copy : QString();
}

class LogicLineCorpusPairs : public LogicLineCorpusTest
{
protected:
    // Every line of the four kinds that stands in the same task with the same ISN on both sides
    // is asked to the item test, which must find it changed exactly when its XML differs.
    void checkPair(const compare_test::FilePair &aPair, Tally &aTally)
    {
        QTemporaryDir scratch;
        if (!readPair(aPair, scratch.path())) {
            ADD_FAILURE() << aPair.name.toStdString() << ": not read";
            return;
        }
        const foundation::CompareOptions options;
        const TComp_Data *left = compare_app::model::compareStore().CompData.find(0);
        const TComp_Data *right = compare_app::model::compareStore().CompData.find(1);
        ASSERT_TRUE(left != nullptr && right != nullptr);
        const ::compare::ComparedSides sides { compare_app::model::CompareSide(0),
                                               compare_app::model::CompareSide(1) };
        for (const Kind &kind : kKinds) {
            const std::vector<XmlLine> leftXml = xmlLines(aPair.left, kind.element);
            const std::vector<XmlLine> rightXml = xmlLines(aPair.right, kind.element);
            // The rows of a kind are read in the order of the file.
            ASSERT_EQ(kind.count(*left), int(leftXml.size()))
                << aPair.name.toStdString() << " " << kind.element;
            ASSERT_EQ(kind.count(*right), int(rightXml.size()))
                << aPair.name.toStdString() << " " << kind.element;
            QMap<QPair<QString, int>, int> rightRows;
            for (int i = 0; i < int(rightXml.size()); ++i) {
                ASSERT_EQ(kind.isn(*right, i), rightXml[std::size_t(i)].isn);
                rightRows.insert({ rightXml[std::size_t(i)].task, rightXml[std::size_t(i)].isn },
                                 i);
            }
            for (int i = 0; i < int(leftXml.size()); ++i) {
                const XmlLine &line = leftXml[std::size_t(i)];
                ASSERT_EQ(kind.isn(*left, i), line.isn);
                const auto found = rightRows.constFind({ line.task, line.isn });
                if (found == rightRows.constEnd())
                    continue;
                const XmlLine &other = rightXml[std::size_t(*found)];
                // Lines that differ in their modifier or direction alone are changed or not by
                // their units' kinds, which this reading does not follow: they are left out.
                if (line.text == other.text && line.flow != other.flow)
                    continue;
                const bool xmlDiffers = line.text != other.text;
                const bool equal = compare_app::compare::AreSectionItemsEqual(
                    options, sides, kind.kind, kind.kind, QString(), QString(),
                    ::compare::kNoLogicLineColumns, ::compare::kNoLogicLineColumns, i, *found, -1,
                    -1);
                EXPECT_EQ(equal, !xmlDiffers)
                    << aPair.name.toStdString() << " " << kind.element << " task "
                    << line.task.toStdString() << " line " << line.isn << "\n  left:  " << line.text
                    << "\n  right: " << other.text;
                ++aTally.paired;
                if (xmlDiffers)
                    ++aTally.changed;
            }
        }
    }
};

TEST_F(LogicLineCorpusPairs, APairedLineIsChangedExactlyWhenItsXmlDiffers)
{
    Tally tally;
    for (const compare_test::FilePair &pair : compare_test::CorpusProgramPairs())
        checkPair(pair, tally);
    EXPECT_GT(tally.paired, 0) << "the corpus holds paired lines";
}

TEST_F(LogicLineCorpusPairs, LinesChangedInACopyAreChangedAndNoOthers)
{
    Tally tally;
    QTemporaryDir changed;
    int file = 0;
    for (const compare_test::FilePair &pair : compare_test::CorpusProgramPairs()) {
        const QString folder = changed.filePath(QString::number(file++));
        QDir().mkpath(folder);
        const QString copy = changedCopy(pair.left, folder);
        if (copy.isEmpty())
            continue;
        checkPair({ pair.name + QStringLiteral(" changed"), pair.left, copy }, tally);
    }
    EXPECT_GT(tally.changed, 0) << "the copies hold changed lines";
    EXPECT_GT(tally.paired, tally.changed) << "and lines left as they were";
}

// Variables are shown, never keyed: a pair of Select lines is never equal here (the item test
// weighs variables itself), and two variables whose XML is the same show no red item.
TEST_F(LogicLineCorpusPairs, AlikeVariablesShowNothingRed)
{
    int shown = 0;
    for (const compare_test::FilePair &pair : compare_test::CorpusProgramPairs()) {
        QTemporaryDir scratch;
        if (!readPair(pair, scratch.path()))
            continue;
        const TComp_Data *left = compare_app::model::compareStore().CompData.find(0);
        const TComp_Data *right = compare_app::model::compareStore().CompData.find(1);
        const std::vector<XmlLine> leftXml = xmlLines(pair.left, "Select");
        const std::vector<XmlLine> rightXml = xmlLines(pair.right, "Select");
        ASSERT_EQ(int(left->Operations_Select.size()), int(leftXml.size()))
            << pair.name.toStdString();
        ASSERT_EQ(int(right->Operations_Select.size()), int(rightXml.size()));
        QMap<QPair<QString, int>, int> rightRows;
        for (int i = 0; i < int(rightXml.size()); ++i)
            rightRows.insert({ rightXml[std::size_t(i)].task, rightXml[std::size_t(i)].isn }, i);
        // The programs page is shown: its panes are ready.
        const compare_app::compare::LogicLineSwitches switches
            = compare_app::compare::CurrentLogicLineSwitches({}, true);
        for (int i = 0; i < int(leftXml.size()); ++i) {
            const XmlLine &line = leftXml[std::size_t(i)];
            const auto found = rightRows.constFind({ line.task, line.isn });
            if (found == rightRows.constEnd())
                continue;
            compare_app::compare::LogicLineRequest request;
            request.LeftKind = records::otSelect;
            request.RightKind = records::otSelect;
            request.LeftIndex = i;
            request.RightIndex = *found;
            EXPECT_FALSE(compare_app::compare::CompareLogicLines(true, request, switches,
                                                                 side_handles::sides()));
            if (line.text != rightXml[std::size_t(*found)].text
                || line.flow != rightXml[std::size_t(*found)].flow)
                continue;
            compare_app::compare::DetailLinePanes panes;
            compare_app::compare::CompareLogicLines(false, request, switches, side_handles::sides(),
                                                    &panes);
            ASSERT_FALSE(panes.left.empty()) << pair.name.toStdString() << " line " << line.isn;
            ASSERT_EQ(panes.left.size(), panes.right.size()) << pair.name.toStdString();
            for (std::size_t p = 0; p < panes.left.size(); ++p) {
                EXPECT_EQ(panes.left[p].colour, compare_app::compare::kDetailSameColor)
                    << pair.name.toStdString() << " line " << line.isn << ": "
                    << panes.left[p].text.toStdString();
                // The variable's number is its place among the task's variables, which lines
                // added before it change: it is shown, never coloured.
                EXPECT_EQ(panes.right[p].colour, compare_app::compare::kDetailSameColor)
                    << pair.name.toStdString() << " line " << line.isn << ": "
                    << panes.right[p].text.toStdString();
            }
            ++shown;
        }
    }
    EXPECT_GT(shown, 0) << "the corpus holds variables on both sides";
}

// Whether a variable's definition holds a property that its property list shows: one with a
// value, other than its model and picture.
bool hasListedProperty(const pugi::xml_node &aSelect)
{
    for (pugi::xml_node n = aSelect.parent(); n; n = n.parent()) {
        if (QLatin1String(n.name()) != QLatin1String("Task"))
            continue;
        const pugi::xml_node column
            = n.child("Resource")
                  .child("Columns")
                  .find_child_by_attribute("Column", "id",
                                           aSelect.child("Column").attribute("val").value());
        for (const pugi::xml_node &p : column.child("PropertyList").children()) {
            const std::string name = p.name();
            if (name != "Model" && name != "CellModel" && name != "Picture"
                && !QString::fromUtf8(p.attribute("val").value()).trimmed().isEmpty())
                return true;
        }
        return false;
    }
    return false;
}

// A virtual variable against a column: the virtual one's property list is shown whole, red,
// against the column's, which is not built.
TEST_F(LogicLineCorpusPairs, AVirtualAgainstAColumnShowsItsPropertiesRed)
{
    int shown = 0;
    QTemporaryDir changed;
    int file = 0;
    compare_app::compare::LogicLineSwitches switches;
    for (const compare_test::FilePair &pair : compare_test::CorpusProgramPairs()) {
        pugi::xml_document doc;
        if (!doc.load_file(pair.left.toUtf8().constData()))
            continue;
        std::vector<bool> listed;
        for (const pugi::xpath_node &found : doc.select_nodes("//LogicLine/Select")) {
            pugi::xml_node type = found.node().child("Type");
            const bool isVirtual
                = QLatin1String(type.attribute("val").value()) == QLatin1String("V");
            listed.push_back(isVirtual && hasListedProperty(found.node()));
            if (isVirtual)
                type.attribute("val").set_value("R");
        }
        if (std::find(listed.begin(), listed.end(), true) == listed.end())
            continue;
        const QString folder = changed.filePath(QString::number(file++));
        QDir().mkpath(folder);
        const QString copy = QDir(folder).filePath(QFileInfo(pair.left).fileName());
        ASSERT_TRUE(doc.save_file(copy.toUtf8().constData(), "  "));
        QTemporaryDir scratch;
        ASSERT_TRUE(readPair({ pair.name, pair.left, copy }, scratch.path()));
        for (int i = 0; i < int(listed.size()); ++i) {
            if (!listed[std::size_t(i)])
                continue;
            compare_app::compare::LogicLineRequest request;
            request.LeftKind = records::otSelect;
            request.RightKind = records::otSelect;
            request.LeftIndex = i;
            request.RightIndex = i;
            compare_app::compare::DetailLinePanes panes;
            compare_app::compare::CompareLogicLines(false, request, switches, side_handles::sides(),
                                                    &panes);
            const auto reds = [](const std::vector<compare_app::compare::DetailPiece> &aPane) {
                return std::count_if(aPane.begin(), aPane.end(), [](const auto &aPiece) {
                    return aPiece.colour == compare_app::compare::kDetailDiffColor;
                });
            };
            ASSERT_FALSE(panes.left.empty()) << pair.name.toStdString();
            EXPECT_EQ(panes.left.front().colour, compare_app::compare::kDetailDiffColor)
                << "the kinds differ: " << pair.name.toStdString();
            EXPECT_GT(reds(panes.left), reds(panes.right))
                << pair.name.toStdString() << " variable " << i << "\n  "
                << compare_app::compare::DetailPaneText(panes.left).toStdString();
            ++shown;
        }
    }
    EXPECT_GT(shown, 0) << "the corpus holds virtual variables with properties";
}

} // namespace
