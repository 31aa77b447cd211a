// The programs and tasks of two program files compared as the command line compares them: the
// tasks marked added, deleted and changed against a count of what differs in each task's XML,
// a program compared with itself, edited copies of a real program (among them the first
// section in which a program pair differs, and programs that gain or lose all their subtasks),
// the repository rows of a program and the rule of which task properties apply to a task.

#include "../corpus_file_pairs.h"
#include "compare_app/app/file_comparison.h"
#include "compare_app/app/project_comparison.h"
#include "compare_app/compare/change_counts.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/task_pair_comparison.h"
#include "compare_app/model/project_store.h"
#include "compare_app/side_handles.h"
#include "compare_app/text/event_texts.h"
#include "compared_files_test.h"
#include "foundation/messages.h"
#include "fresh_state.h"
#include "side_loading.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

using namespace compare_app::compare;
using records::TProgram_Array;

// ---- What the XML says changed ----------------------------------------------------------

// What a task holds that is no change of the task: the counter of the ISNs given out inside
// it (LastIsn, ItemIsn), its last-update stamp, which counts only with its own option, and the
// studio's marks of a task still to be migrated from an older version.
//
// Besides, a form control's references written only as "obj" (the display field, linked field
// and index of a combo or list box) are not read from program files, so the comparison cannot
// weigh them; they are left out here too, and the lead knows of it.
bool isBookkeepingElement(const pugi::xml_node &aNode)
{
    const std::string name = aNode.name();
    return name == "ItemIsn" || name == "LastModified" || name == "ToBeMigrated"
        || name == "ToBeMigratedFrom1x" || name == "_DisplayField" || name == "_LinkField"
        || name == "_Index";
}

bool isBookkeepingAttribute(const pugi::xml_node &aOwner, const pugi::xml_attribute &aAttribute)
{
    return std::string(aOwner.name()) == "Header" && std::string(aAttribute.name()) == "LastIsn";
}

// Everything a task element holds, its subtasks left out, as one text: two tasks whose texts
// are equal hold the same elements with the same attributes and texts in the same order.
void appendTaskText(const pugi::xml_node &aNode, std::string &aText)
{
    aText += '<';
    aText += aNode.name();
    for (const pugi::xml_attribute &attribute : aNode.attributes()) {
        if (isBookkeepingAttribute(aNode, attribute))
            continue;
        aText += ' ';
        aText += attribute.name();
        aText += "=\"";
        aText += attribute.value();
        aText += '"';
    }
    aText += '>';
    for (const pugi::xml_node &child : aNode.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            aText += child.value();
            continue;
        }
        if (child.type() != pugi::node_element || isBookkeepingElement(child)
            || std::string(child.name()) == "Task")
            continue;
        appendTaskText(child, aText);
    }
    aText += "</>";
}

// A program file as the test reads it: the program's own task element (the program level) and
// the tasks nested in it, by the ISN of their header, each with its text.
struct XmlProgram
{
    std::string program;
    std::map<int, std::string> tasks;
};

XmlProgram xmlProgram(const QString &aFile)
{
    XmlProgram read;
    pugi::xml_document document;
    if (!document.load_file(aFile.toUtf8().constData()))
        return read;
    for (const pugi::xpath_node &found : document.select_nodes("//Task")) {
        const pugi::xml_node task = found.node();
        std::string text;
        appendTaskText(task, text);
        if (std::string(task.parent().name()) == "Programs")
            read.program = text;
        else
            read.tasks[task.child("Header").attribute("ISN_2").as_int()] = text;
    }
    return read;
}

struct TaskCounts
{
    int added = 0;
    int deleted = 0;
    int changed = 0;
    bool operator==(const TaskCounts &) const = default;
};

std::ostream &operator<<(std::ostream &aOut, const TaskCounts &aCounts)
{
    return aOut << "A " << aCounts.added << " D " << aCounts.deleted << " C " << aCounts.changed;
}

TaskCounts xmlTaskChanges(const XmlProgram &aLeftProgram, const XmlProgram &aRightProgram)
{
    const std::map<int, std::string> &left = aLeftProgram.tasks;
    const std::map<int, std::string> &right = aRightProgram.tasks;
    TaskCounts counts;
    for (const auto &[isn, text] : left) {
        const auto other = right.find(isn);
        if (other == right.end())
            ++counts.deleted;
        else if (other->second != text)
            ++counts.changed;
    }
    for (const auto &entry : right)
        counts.added += left.count(entry.first) == 0 ? 1 : 0;
    return counts;
}

// ---- What the comparison marked ---------------------------------------------------------

bool isTaskRow(const TProgram_Array &aRow)
{
    return aRow.Level > 0 && !aRow.BlankLine;
}

TaskCounts markedTasks(const compare_app::compare::ComparedProjects &aProjects)
{
    const ProgramComparisonState &s = aProjects.programs;
    TaskCounts counts;
    for (const TProgram_Array &row : s.LeftProgramRows) {
        if (!isTaskRow(row))
            continue;
        counts.deleted += row.vMode == QLatin1String("D") ? 1 : 0;
        counts.changed += row.vMode == QLatin1String("C") ? 1 : 0;
    }
    for (const TProgram_Array &row : s.RightProgramRows)
        counts.added += isTaskRow(row) && row.vMode == QLatin1String("A") ? 1 : 0;
    return counts;
}

int markedRows(const compare_app::compare::ComparedProjects &aProjects)
{
    int count = 0;
    for (const auto *rows :
         { &aProjects.programs.LeftProgramRows, &aProjects.programs.RightProgramRows }) {
        for (const TProgram_Array &row : *rows)
            count += row.vMode.isEmpty() ? 0 : 1;
    }
    return count;
}

class ProgramComparisonTest : public ComparedFilesTest
{
protected:
    // A readable copy of the file with the edit applied to its XML.
    QString edited(const QString &aFile, const std::function<void(pugi::xml_document &)> &aEdit)
    {
        const QString copy = readable(aFile);
        pugi::xml_document document;
        if (!document.load_file(copy.toUtf8().constData()))
            return QString();
        aEdit(document);
        return document.save_file(copy.toUtf8().constData(), "  ") ? copy : QString();
    }
};

const QString kNestedProgram = QStringLiteral(
    VELTRANE_CORPUS_DIR "/cases/g64z5qthvz-beep_MagicXPA-tips-Feature-vs-main-Prg_3/base.xml");

TEST_F(ProgramComparisonTest, TasksMarkedAreTheTasksWhoseXmlDiffers)
{
    const std::vector<compare_test::FilePair> pairs = compare_test::CorpusProgramPairs();
    if (pairs.empty())
        GTEST_SKIP() << "no corpus program files at " VELTRANE_CORPUS_DIR;
    int changedPairs = 0;
    for (const compare_test::FilePair &pair : pairs) {
        SCOPED_TRACE(pair.name.toStdString());
        const QString left = readable(pair.left);
        const QString right = readable(pair.right);
        const compare_app::app::FileComparisonResult result = compareProgramFiles(left, right);
        ASSERT_TRUE(result.compared) << result.failure.toStdString();
        const XmlProgram leftXml = xmlProgram(pair.left);
        const XmlProgram rightXml = xmlProgram(pair.right);
        const TaskCounts expected = xmlTaskChanges(leftXml, rightXml);
        EXPECT_EQ(markedTasks(projects), expected);
        // The program row stands for the program's own task: it is changed when that differs
        // or when any task below it does.
        const bool programChanged
            = leftXml.program != rightXml.program || expected != TaskCounts {};
        const ProgramComparisonState &s = projects.programs;
        ASSERT_FALSE(s.LeftProgramRows.empty());
        EXPECT_EQ(s.LeftProgramRows.front().vMode,
                  programChanged ? QStringLiteral("C") : QString());
        EXPECT_EQ(result.changes > 0, programChanged);
        changedPairs += programChanged ? 1 : 0;
    }
    EXPECT_GT(changedPairs, 0);
}

TEST_F(ProgramComparisonTest, AProgramComparedWithItselfMarksNothing)
{
    const std::vector<compare_test::FilePair> pairs = compare_test::CorpusProgramPairs();
    if (pairs.empty())
        GTEST_SKIP() << "no corpus program files at " VELTRANE_CORPUS_DIR;
    std::set<QString> seen;
    for (const compare_test::FilePair &pair : pairs) {
        for (const QString &file : { pair.left, pair.right }) {
            if (!seen.insert(file).second)
                continue;
            SCOPED_TRACE(file.toStdString());
            const QString copy = readable(file);
            const compare_app::app::FileComparisonResult result = compareProgramFiles(copy, copy);
            ASSERT_TRUE(result.compared);
            EXPECT_EQ(result.changes, 0);
            EXPECT_EQ(markedRows(projects), 0);
            EXPECT_FALSE(projects.programs.LeftProgramRows.empty());
        }
    }
}

// The last task element of the document: a subtask without subtasks of its own.
pugi::xml_node lastTask(pugi::xml_document &aDocument)
{
    pugi::xml_node last;
    for (const pugi::xpath_node &found : aDocument.select_nodes("//Task"))
        last = found.node();
    return last;
}

int rowIndexOfTask(const std::vector<TProgram_Array> &aRows, int aISN)
{
    for (std::size_t i = 0; i < aRows.size(); ++i) {
        if (aRows[i].Level > 0 && !aRows[i].BlankLine && aRows[i].FlowISN == aISN)
            return int(i);
    }
    return -1;
}

// Compares the loaded sides again with other options.
void compareAgain(compare_app::compare::ComparedProjects &aProjects,
                  const foundation::CompareOptions &aOptions)
{
    ProgramComparisonState &s = aProjects.programs;
    s.LeftProgramRows = BuildProgramRows(compare_app::model::CompareSide(0));
    s.RightProgramRows = BuildProgramRows(compare_app::model::CompareSide(1));
    CompareProgramsAndTasks(s, true, aOptions, side_handles::sides());
}

TEST_F(ProgramComparisonTest, ASubtaskRemovedOnTheRightIsDeletedUnderAChangedProgram)
{
    if (!QFileInfo::exists(kNestedProgram))
        GTEST_SKIP() << "no corpus program at " << kNestedProgram.toStdString();
    int removedISN = 0;
    const QString right = edited(kNestedProgram, [&](pugi::xml_document &aDocument) {
        pugi::xml_node task = lastTask(aDocument);
        removedISN = task.child("Header").attribute("ISN_2").as_int();
        task.parent().remove_child(task);
    });
    ASSERT_FALSE(right.isEmpty());
    ASSERT_GT(removedISN, 1);
    const compare_app::app::FileComparisonResult result
        = compareProgramFiles(readable(kNestedProgram), right);
    ASSERT_TRUE(result.compared);

    const ProgramComparisonState &s = projects.programs;
    ASSERT_EQ(s.LeftProgramRows.size(), s.RightProgramRows.size());
    EXPECT_EQ(markedTasks(projects), (TaskCounts { 0, 1, 0 }));
    const int row = rowIndexOfTask(s.LeftProgramRows, removedISN);
    ASSERT_GE(row, 0);
    EXPECT_EQ(s.LeftProgramRows[std::size_t(row)].vMode, QStringLiteral("D"));
    // The filler opposite stands at the removed task's depth and takes its colour.
    const TProgram_Array &filler = s.RightProgramRows[std::size_t(row)];
    EXPECT_TRUE(filler.BlankLine);
    EXPECT_EQ(filler.Level, s.LeftProgramRows[std::size_t(row)].Level);
    EXPECT_EQ(filler.LineBgColor, s.LeftProgramRows[std::size_t(row)].LineBgColor);
    EXPECT_TRUE(filler.vMode.isEmpty());
    // The programs themselves are equal: they are marked as holders of a changed task.
    for (const auto *rows : { &s.LeftProgramRows, &s.RightProgramRows }) {
        EXPECT_EQ(rows->front().Level, 0);
        EXPECT_EQ(rows->front().vMode, QStringLiteral("C"));
        EXPECT_TRUE(rows->front().HeaderMarkedForChangedSubs);
    }
    EXPECT_GE(result.changes, 1);

    // With "Changed" not shown no pair is compared in detail, but the program still holds a
    // task of one side only.
    foundation::CompareOptions options;
    options.cbShowChanged = false;
    compareAgain(projects, options);
    EXPECT_EQ(markedTasks(projects), (TaskCounts { 0, 1, 0 }));
    EXPECT_TRUE(projects.programs.LeftProgramRows.front().HeaderMarkedForChangedSubs);
}

TEST_F(ProgramComparisonTest, ATaskRenamedIsOneChangedTaskByISNAndTwoTasksByName)
{
    if (!QFileInfo::exists(kNestedProgram))
        GTEST_SKIP() << "no corpus program at " << kNestedProgram.toStdString();
    int renamedISN = 0;
    const QString right = edited(kNestedProgram, [&](pugi::xml_document &aDocument) {
        pugi::xml_node header = lastTask(aDocument).child("Header");
        renamedISN = header.attribute("ISN_2").as_int();
        header.attribute("Description").set_value("Renamed by the test");
    });
    ASSERT_FALSE(right.isEmpty());
    ASSERT_TRUE(compareProgramFiles(readable(kNestedProgram), right).compared);
    EXPECT_EQ(markedTasks(projects), (TaskCounts { 0, 0, 1 }));
    const int row = rowIndexOfTask(projects.programs.RightProgramRows, renamedISN);
    ASSERT_GE(row, 0);
    EXPECT_EQ(projects.programs.RightProgramRows[std::size_t(row)].Display_Text,
              QStringLiteral("Renamed by the test"));

    foundation::CompareOptions byName;
    byName.cbCompareWithISN = false;
    compareAgain(projects, byName);
    EXPECT_EQ(markedTasks(projects), (TaskCounts { 1, 1, 0 }));

    // With "Changed" not shown the renamed task matched by its ISN is not looked into.
    foundation::CompareOptions unchangedHidden;
    unchangedHidden.cbShowChanged = false;
    compareAgain(projects, unchangedHidden);
    EXPECT_EQ(markedRows(projects), 0);
}

TEST_F(ProgramComparisonTest, ARemarkEditedChangesOnlyItsTask)
{
    if (!QFileInfo::exists(kNestedProgram))
        GTEST_SKIP() << "no corpus program at " << kNestedProgram.toStdString();
    int editedISN = 0;
    const QString right = edited(kNestedProgram, [&](pugi::xml_document &aDocument) {
        const pugi::xpath_node remark = aDocument.select_node("//Task/Task//LogicLine/Remark/Text");
        ASSERT_TRUE(remark);
        pugi::xml_node task = remark.node();
        while (std::string(task.name()) != "Task")
            task = task.parent();
        editedISN = task.child("Header").attribute("ISN_2").as_int();
        remark.node().attribute("val").set_value("A remark the test wrote");
    });
    ASSERT_FALSE(right.isEmpty());
    ASSERT_TRUE(compareProgramFiles(readable(kNestedProgram), right).compared);
    EXPECT_EQ(markedTasks(projects), (TaskCounts { 0, 0, 1 }));
    const int row = rowIndexOfTask(projects.programs.LeftProgramRows, editedISN);
    ASSERT_GE(row, 0);
    EXPECT_EQ(projects.programs.LeftProgramRows[std::size_t(row)].vMode, QStringLiteral("C"));
    EXPECT_EQ(projects.programs.RightProgramRows[std::size_t(row)].vMode, QStringLiteral("C"));
}

std::ostream &operator<<(std::ostream &aOut, TaskPairSection aSection)
{
    return aOut << int(aSection);
}

// One edit of the program's own task element each, and the first section in which the edited
// copy then differs from the file as it is.
TEST_F(ProgramComparisonTest, TheFirstDifferingSectionOfAProgramPairIsTheOneEdited)
{
    if (!QFileInfo::exists(kNestedProgram))
        GTEST_SKIP() << "no corpus program at " << kNestedProgram.toStdString();
    const struct
    {
        const char *name;
        const char *path; // below the program's own task element
        const char *attribute;
        const char *value; // empty: the copy is left as it is
        TaskPairSection expected;
    } cases[] = {
        { "unchanged", "Information/Range", "Direction", "", TaskPairSection::None },
        { "range order", "Information/Range", "Direction", "D", TaskPairSection::Ranges },
        { "locate order", "Information/Locate", "Direction", "D", TaskPairSection::Ranges },
        { "sort type", "Information/Sort/CLS", "val", "U", TaskPairSection::Sorts },
        { "task name", "Header", "Description", "Renamed by the test",
          TaskPairSection::Properties },
    };
    const QString left = readable(kNestedProgram);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString right = edited(kNestedProgram, [&](pugi::xml_document &aDocument) {
            const std::string path = std::string("//Programs/Task/") + c.path;
            pugi::xml_node node = aDocument.select_node(path.c_str()).node();
            ASSERT_TRUE(node) << path;
            pugi::xml_attribute attribute = node.attribute(c.attribute);
            ASSERT_TRUE(attribute) << c.attribute;
            // An edit that writes what the file already holds would test nothing.
            if (*c.value != 0) {
                ASSERT_STRNE(attribute.value(), c.value);
                attribute.set_value(c.value);
            }
        });
        ASSERT_FALSE(right.isEmpty());
        ASSERT_TRUE(compareProgramFiles(left, right).compared);
        const ProgramComparisonState &s = projects.programs;
        ASSERT_FALSE(s.LeftProgramRows.empty());
        const int leftProgram = s.LeftProgramRows.front().Program_ID;
        const int rightProgram = s.RightProgramRows.front().Program_ID;
        const foundation::CompareOptions options;
        EXPECT_EQ(
            FirstDifferingSection(side_handles::sides(), leftProgram, 0, rightProgram, 0, options),
            c.expected);
        EXPECT_EQ(
            IsTaskPairChanged(side_handles::sides(), leftProgram, 0, rightProgram, 0, options),
            c.expected != TaskPairSection::None);
    }
}

// A program whose subtasks are all gone on one side: the tasks of the other side are added or
// deleted under a program marked as a holder of changed tasks, and every task row counts as a
// change on both sides, the blank rows opposite them included.
TEST_F(ProgramComparisonTest, AProgramThatGainsOrLosesAllItsSubtasksHasChangedTasks)
{
    if (!QFileInfo::exists(kNestedProgram))
        GTEST_SKIP() << "no corpus program at " << kNestedProgram.toStdString();
    int taskCount = 0;
    const QString withoutTasks = edited(kNestedProgram, [&](pugi::xml_document &aDocument) {
        pugi::xml_node program = aDocument.select_node("//Programs/Task").node();
        ASSERT_TRUE(program);
        while (pugi::xml_node task = program.child("Task"))
            program.remove_child(task);
    });
    ASSERT_FALSE(withoutTasks.isEmpty());
    {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file(kNestedProgram.toUtf8().constData()));
        taskCount = int(document.select_nodes("//Task").size()) - 1; // the program's own
    }
    ASSERT_GT(taskCount, 0);

    const struct
    {
        const char *name;
        bool gained; // the right side has the subtasks, the left none
    } cases[] = { { "gains its first subtasks", true }, { "loses all its subtasks", false } };
    const QString whole = readable(kNestedProgram);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const compare_app::app::FileComparisonResult result = c.gained
            ? compareProgramFiles(withoutTasks, whole)
            : compareProgramFiles(whole, withoutTasks);
        ASSERT_TRUE(result.compared);
        const ProgramComparisonState &s = projects.programs;
        ASSERT_EQ(s.LeftProgramRows.size(), s.RightProgramRows.size());
        EXPECT_EQ(markedTasks(projects),
                  c.gained ? (TaskCounts { taskCount, 0, 0 }) : (TaskCounts { 0, taskCount, 0 }));
        for (const auto *rows : { &s.LeftProgramRows, &s.RightProgramRows }) {
            ASSERT_FALSE(rows->empty());
            EXPECT_EQ(rows->front().vMode, QStringLiteral("C"));
            EXPECT_TRUE(rows->front().HeaderMarkedForChangedSubs);
        }
        for (int side = 0; side < 2; ++side)
            EXPECT_EQ(CountProgramRowChanges(projects.programs, side_handles::pane(side)),
                      1 + taskCount)
                << "side " << side;
        EXPECT_GE(result.changes, 1 + taskCount);
    }
}

// The compared rows of a side nest each task one level below the task that holds it in the
// XML; the program row, which stands for the outermost task element, comes first.
TEST_F(ProgramComparisonTest, RepositoryRowsNestTasksAsTheXmlDoes)
{
    if (!QFileInfo::exists(kNestedProgram))
        GTEST_SKIP() << "no corpus program at " << kNestedProgram.toStdString();
    const QString file = readable(kNestedProgram);
    ASSERT_TRUE(compareProgramFiles(file, file).compared);

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(file.toUtf8().constData()));
    std::map<int, int> depthByISN;
    std::vector<int> isnsInOrder;
    for (const pugi::xpath_node &found : document.select_nodes("//Task")) {
        int depth = 0;
        for (pugi::xml_node up = found.node(); up; up = up.parent())
            depth += std::string(up.name()) == "Task" ? 1 : 0;
        // The outermost task element is the program itself: its row is the program row, and
        // a task directly below it stands at level 1.
        if (depth == 1)
            continue;
        const int isn = found.node().child("Header").attribute("ISN_2").as_int();
        depthByISN[isn] = depth - 1;
        isnsInOrder.push_back(isn);
    }
    ASSERT_GT(depthByISN.size(), 2u);

    const std::vector<TProgram_Array> &rows = projects.programs.LeftProgramRows;
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().Level, 0);
    EXPECT_TRUE(rows.front().Display_Text.startsWith(QStringLiteral("#1  ")))
        << rows.front().Display_Text.toStdString();
    std::vector<int> rowISNs;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].Display_Text.toStdString());
        ASSERT_EQ(depthByISN.count(rows[i].FlowISN), 1u);
        EXPECT_EQ(rows[i].Level, depthByISN[rows[i].FlowISN]);
        rowISNs.push_back(rows[i].FlowISN);
    }
    EXPECT_EQ(rowISNs, isnsInOrder);
    EXPECT_TRUE(BuildProgramRows(compare_app::model::CompareSide(5)).empty());
}

// A handler of a user event is named by the event's description, looked up by the ISN that the
// handler's public object gives; the descriptions are read here from the XML.
TEST_F(ProgramComparisonTest, UserEventHandlersAreNamedByTheirEvents)
{
    const QString corpusFile = QStringLiteral(
        VELTRANE_CORPUS_DIR "/cases/g64z5qthvz-beep_MagicXPA-tips-Feature-vs-main-Prg_1/base.xml");
    if (!QFileInfo::exists(corpusFile))
        GTEST_SKIP() << "no corpus program at " << corpusFile.toStdString();
    const QString file = readable(corpusFile);
    ASSERT_TRUE(compareProgramFiles(file, file).compared);

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(file.toUtf8().constData()));
    std::map<int, QString> descriptions;
    for (const pugi::xpath_node &event : document.select_nodes("//EVNT"))
        descriptions[event.node().attribute("id").as_int()]
            = QString::fromUtf8(event.node().attribute("DESC").value());
    std::multiset<int> handled;
    for (const pugi::xpath_node &object :
         document.select_nodes("//Event[EventType/@val='U']/PublicObject"))
        handled.insert(object.node().attribute("obj").as_int());
    ASSERT_FALSE(handled.empty());

    const ::model::TComp_Data *side = compare_app::model::compareStore().CompData.find(0);
    ASSERT_NE(side, nullptr);
    std::multiset<int> named;
    for (const records::TEvent_Handler &handler : side->Event_Handlers) {
        if (handler.Event_Type != QLatin1Char('U'))
            continue;
        SCOPED_TRACE(handler.v10_UserEventID);
        EXPECT_EQ(compare_app::text::GetHandlerEventText(0, handler.Program_ID, handler.Task_ID,
                                                         handler.Break_ID),
                  descriptions[handler.v10_UserEventID]);
        named.insert(handler.v10_UserEventID);
    }
    EXPECT_EQ(named, handled);
    EXPECT_TRUE(compare_app::text::GetHandlerEventText(0, 1, 0, 9999).isEmpty());
}

TEST(TaskPropertyApplicability, TheTaskTypeDecidesWhichPropertiesApply)
{
    const struct
    {
        const char *property;
        const char *taskType;
        int task;
        bool applies;
    } cases[] = {
        { "Headers", "B", 3, true },
        { "Headers", "O", 3, false },
        { "Exit URL", "B", 1, false },
        { "Interactive", "O", 0, false },
        { "Interactive", "C", 2, true },
        { "Single instance", "C", 2, false },
        { "Keep created context", "R", 2, false },
        { "Exit URL", "R", 2, true },
        { "Folder", "", 4, false },
        { "Folder", "", 0, true },
        { "Last update", "W", 1, false },
        { "Task name", "W", 1, true },
        // Names are matched exactly.
        { "headers", "O", 3, true },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(IsPropertyApplicableToTask(QLatin1String(c.property), QLatin1String(c.taskType),
                                             c.task),
                  c.applies)
            << c.property << " / " << c.taskType << " / " << c.task;
    }
}

} // namespace
