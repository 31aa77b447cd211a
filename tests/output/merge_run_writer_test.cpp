// The merge run writing through the merged-source writer: a repository file whose branches both
// changed it is written with both changes and the run ends with success; and every program case
// of the corpus that merges without a conflict writes a file that parses, that the program's
// own reader loads again, and that holds what each branch changed.
#include "compare/comparison_store.h"
#include "foundation/app_control.h"
#include "foundation/command_line.h"
#include "foundation/exit_controller.h"
#include "foundation/messages.h"
#include "foundation/user_messages.h"
#include "fresh_state.h"
#include "merge/forms_merge.h"
#include "merge/merge_counts.h"
#include "merge/merge_lines.h"
#include "merge/merge_run.h"
#include "merge/merge_screens.h"
#include "merge/merge_store.h"
#include "model/capacities.h"
#include "model/project_store.h"
#include "model/repository_loader.h"
#include "model/store.h"
#include "output/merge_run_writer.h"
#include "output/output_state.h"
#include "output/source_format.h"
#include "records/xml_node_ref.h"
#include "side_loading.h"
#include "written_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>

using namespace merge;
using namespace records;

namespace {

const QString kFixtures = QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_run/");
const QString kSmallProject = QStringLiteral(VELTRANE_FIXTURES_DIR "/repositories/small_project/");

class MergeRunWriterTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        foundation::InitUserMessages();
        foundation::exitController().setTerminateHook(
            [this](int aCode) { codes.push_back(aCode); });
        context.Merge.Section.Screens = &paneScreens;
        context.Screens = &runScreens;
        context.Progress = &progressScreens;
    }
    void TearDown() override
    {
        FreshStateTest::TearDown();
        foundation::exitController().setTerminateHook({});
    }

    // The three inputs, copied with the newest version the merge accepts where they were
    // exported after it (the start-up refuses such files before any merge).
    bool load(TObjectType aKind, const QString &aSource, const QString &aTarget,
              const QString &aBase)
    {
        model::projectStore().Comp_Data.resize(303);
        const std::pair<QString, int> inputs[] = { { aSource, LeftProjectSlot },
                                                   { aTarget, RightProjectSlot },
                                                   { aBase, BaseProjectSlot } };
        int n = 0;
        for (const auto &[file, slot] : inputs) {
            const QString folder = dir.filePath(QStringLiteral("in%1").arg(n++));
            QDir().mkpath(folder);
            const QString copy = side_loading::CopyWithSupportedVersion(file, folder);
            if (copy.isEmpty())
                return false;
            // Read as the start-up reads an input: its document kept for the writer.
            model::InitGlobalTables();
            const model::SourceSide side = slot == LeftProjectSlot ? model::SourceSide::Source
                : slot == RightProjectSlot                         ? model::SourceSide::Target
                                                                   : model::SourceSide::Ancestor;
            if (!model::LoadRepository(side_loading::RepositoryOfKind(aKind), slot, copy, side)
                     .loaded())
                return false;
            model::StoreParsedSourcesToSide(QFileInfo(copy).completeBaseName(), QString(), slot);
        }
        return true;
    }

    QString outputFile() const { return dir.filePath(QStringLiteral("merged.xml")); }
    // Merges a data-sources file of each branch against the fixtures' ancestor, as a headless
    // run with merge_changes does, writing to outputFile() when nothing is left to resolve.
    bool mergeDataSources(const QString &aSource, const QString &aTarget)
    {
        if (!load(obDataSource, aSource, aTarget, kFixtures + "ds_base.xml"))
            return false;
        mergeState().Run.Loaded.DataSourcesFileLoaded = true;
        foundation::AppCtrl().CLI.Switches.MergeChangesWithoutUI = true;
        output::TMergedWriteRequest request
            = output::DefaultMergedWriteRequest(merge::mergeState());
        request.OutputFile = outputFile();
        runAndWrite(request);
        return true;
    }

    // A headless run as the merge session makes it: the run, then the write it asks for (never
    // of an incomplete merge) and the exit code it ends with.
    void runAndWrite(const output::TMergedWriteRequest &aRequest)
    {
        const MergeOutcome outcome = RunMergeOnStart(context);
        bool written = foundation::exitController().outputWritten();
        if (outcome.next == MergeOutcome::Next::Write
            && outcome.result != MergeOutcome::Result::Incomplete) {
            written = output::SaveMergedXMLToFile(
                CompleteRunWriteRequest(aRequest, mergeState().Run.Loaded));
            foundation::exitController().setOutputWritten(written);
        }
        if (outcome.next != MergeOutcome::Next::ShowScreens)
            codes.push_back(ExitCodeOfRun(outcome, written));
    }

    HeadlessMergeScreens paneScreens;
    HeadlessMergeRunScreens runScreens;
    HeadlessProgressScreens progressScreens;
    MergeRunContext context;
    QTemporaryDir dir;
    std::vector<int> codes;
};

QStringList rightNames(const pugi::xml_document &aDocument)
{
    QStringList names;
    for (pugi::xml_node right :
         aDocument.document_element().child("RightsRepository").child("Rights").children("Right"))
        names << QString::fromUtf8(right.attribute("name").value());
    return names;
}

TEST_F(MergeRunWriterTest, RepositoryChangedOnBothBranchesIsWrittenWithBothChanges)
{
    // The source adds a right; the target renames another.
    ASSERT_TRUE(load(obRight, kFixtures + "Rights_source.xml", kFixtures + "Rights_target.xml",
                     kSmallProject + "Rights.xml"));
    mergeState().Run.Loaded.RightsFileLoaded = true;
    foundation::AppCtrl().CLI.Switches.MergeChangesWithoutUI = true;
    output::TMergedWriteRequest request = output::DefaultMergedWriteRequest(merge::mergeState());
    request.OutputFile = outputFile();
    runAndWrite(request);

    EXPECT_EQ(mergeState().Progress.TotalChanges, 2);
    EXPECT_EQ(codes, std::vector<int> { foundation::MergeExit::Merged });
    EXPECT_TRUE(foundation::exitController().outputWritten());
    EXPECT_TRUE(runScreens.summaries.isEmpty());
    pugi::xml_document written;
    ASSERT_TRUE(LoadSourceDocument(outputFile(), written));
    EXPECT_EQ(rightNames(written),
              (QStringList { QStringLiteral("Admin"), QStringLiteral("User"),
                             QStringLiteral("Visitor"), QStringLiteral("Auditor") }));
}

TEST_F(MergeRunWriterTest, DataSourceBothBranchesAddedAlikeIsWrittenOnce)
{
    ASSERT_TRUE(mergeDataSources(kFixtures + "ds_added.xml", kFixtures + "ds_added.xml"));

    EXPECT_EQ(codes, std::vector<int> { foundation::MergeExit::Merged });
    pugi::xml_document written;
    ASSERT_TRUE(LoadSourceDocument(outputFile(), written));
    QStringList objects;
    for (pugi::xml_node object : written.document_element()
                                     .child("DataSourceRepository")
                                     .child("DataObjects")
                                     .children("DataObject"))
        objects << QStringLiteral("%1:%2:%3")
                       .arg(QString::fromUtf8(object.attribute("id").value()),
                            QString::fromUtf8(object.attribute("name").value()))
                       .arg(std::distance(object.child("Columns").children("Column").begin(),
                                          object.child("Columns").children("Column").end()));
    EXPECT_EQ(objects,
              (QStringList { QStringLiteral("1:ORDERS:1"), QStringLiteral("2:CUSTOMERS:1") }));
}

// "id:name" of every data source of a written data-sources file, in file order.
QStringList dataObjectsOf(const QString &aFile)
{
    pugi::xml_document written;
    QStringList objects;
    if (!LoadSourceDocument(aFile, written))
        return objects;
    for (pugi::xml_node object : written.document_element()
                                     .child("DataSourceRepository")
                                     .child("DataObjects")
                                     .children("DataObject"))
        objects << QStringLiteral("%1:%2").arg(QString::fromUtf8(object.attribute("id").value()),
                                               QString::fromUtf8(object.attribute("name").value()));
    return objects;
}

// Each branch adds a data source under the next free id (2), the source branch before the
// ancestor's ORDERS, the target branch after it: the two additions stand on rows of their own.
// Different data sources under one id are a conflict, where both were dropped without a word
// (their rows were taken for one item moved, and each row took the other branch's filler).
TEST_F(MergeRunWriterTest, DataSourcesAddedByBothUnderOneIdAtTwoPlacesAreAConflict)
{
    ASSERT_TRUE(
        mergeDataSources(kFixtures + "ds_added_first.xml", kFixtures + "ds_added_other.xml"));

    EXPECT_FALSE(runScreens.summaries.isEmpty()) << "the conflicts are shown in the summary";
    EXPECT_TRUE(codes.empty());
    EXPECT_FALSE(QFileInfo::exists(outputFile()));
    const SectionArrays &set = *WorkingSet(sDataSources);
    int conflictRows = 0;
    for (std::size_t i = 0; i < set.Base.size(); ++i) {
        const bool added = (i < set.Left.size() && set.Left[i].FlowISN == 2)
            || (i < set.Right.size() && set.Right[i].FlowISN == 2);
        if (added) {
            EXPECT_EQ(set.Base[i].ChangeSide, csBoth) << "row " << i;
            ++conflictRows;
        }
    }
    EXPECT_EQ(conflictRows, 2);
}

// The same data source added by both branches at two places is written once, where the source
// branch put it.
TEST_F(MergeRunWriterTest, DataSourceAddedAlikeAtTwoPlacesIsWrittenOnce)
{
    ASSERT_TRUE(mergeDataSources(kFixtures + "ds_added_first.xml", kFixtures + "ds_added.xml"));

    EXPECT_EQ(codes, std::vector<int> { foundation::MergeExit::Merged });
    EXPECT_EQ(dataObjectsOf(outputFile()),
              (QStringList { QStringLiteral("2:CUSTOMERS"), QStringLiteral("1:ORDERS") }));
}

// ---- program cases of the corpus -------------------------------------------------------------

// Each element of the kinds below, printed whole, counted.
using ElementTexts = std::map<std::string, int>;

const char *const kComparedElements[] = { "LogicLine", "Column", "Expression", "Control" };

// A property element with nothing but its id states no value; the studio adds and drops such
// elements at will, and the merge of a form does not carry them.
// The lines of a file with the blanks that open each: the indentation, and the rest.
std::vector<std::pair<QByteArray, QByteArray>> indentedLines(const QString &aFile)
{
    QFile file(aFile);
    std::vector<std::pair<QByteArray, QByteArray>> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        qsizetype text = 0;
        while (text < line.size() && (line[text] == ' ' || line[text] == '\t'))
            ++text;
        lines.emplace_back(line.left(text), line.mid(text));
    }
    return lines;
}

// The element a line opens ("DataObject" of "<DataObject id=...>"); empty for any other line.
QByteArray openedElement(const QByteArray &aText)
{
    if (!aText.startsWith('<') || aText.startsWith("</") || aText.startsWith("<?"))
        return {};
    qsizetype end = 1;
    while (end < aText.size() && aText[end] != ' ' && aText[end] != '>' && aText[end] != '/')
        ++end;
    return aText.mid(1, end - 1);
}

// Both branches added a data source to a file laid out as the studio lays out data sources (the
// elements at the margin, blank lines between them): the one the source branch added is written
// among the target's lines with the indentation the target's file gives every element of its
// kind, not with the writer's own.
TEST_F(MergeRunWriterTest, AnAddedElementTakesTheIndentationOfItsSiblingsInTheKeptLayout)
{
    const QString corpusCase = QStringLiteral(
        VELTRANE_CORPUS_DIR "/cases/bkdeveloper21_magicgit3-553fdc01-DataSources/");
    if (!QDir(corpusCase).exists())
        GTEST_SKIP() << "corpus case not found at " << corpusCase.toStdString();
    // The client's order: the branch merged in (theirs) is the source branch.
    ASSERT_TRUE(load(obDataSource, corpusCase + "theirs.xml", corpusCase + "ours.xml",
                     corpusCase + "base.xml"));
    mergeState().Run.Loaded.DataSourcesFileLoaded = true;
    foundation::AppCtrl().CLI.Switches.MergeChangesWithoutUI = true;
    output::TMergedWriteRequest request = output::DefaultMergedWriteRequest(merge::mergeState());
    request.OutputFile = outputFile();
    // As the program writes: in the layout of the target's file, the file the user has.
    request.LayoutFile = dir.filePath(QStringLiteral("in1/ours.xml"));
    request.OutputLineEnds = output::LineEndsOfFile(request.LayoutFile);
    runAndWrite(request);
    ASSERT_EQ(codes, std::vector<int> { foundation::MergeExit::Merged });

    // The indentations the target's file gives each kind of element.
    std::map<QByteArray, std::set<QByteArray>> indentsOfKind;
    std::set<QByteArray> targetLines;
    for (const auto &[indent, text] : indentedLines(dir.filePath(QStringLiteral("in1/ours.xml")))) {
        targetLines.insert(indent + text);
        if (const QByteArray kind = openedElement(text); !kind.isEmpty())
            indentsOfKind[kind].insert(indent);
    }
    int added = 0;
    int addedDataSources = 0;
    for (const auto &[indent, text] : indentedLines(request.OutputFile)) {
        const QByteArray kind = openedElement(text);
        if (kind.isEmpty() || targetLines.count(indent + text))
            continue;
        ++added;
        addedDataSources += kind == "DataObject";
        const auto kindIndents = indentsOfKind.find(kind);
        // Kinds the target's file indents one way only.
        if (kindIndents == indentsOfKind.end() || kindIndents->second.size() != 1)
            continue;
        EXPECT_EQ(indent.toStdString(), kindIndents->second.begin()->toStdString())
            << text.left(120).toStdString();
    }
    EXPECT_EQ(addedDataSources, 1) << "the source branch's data source";
    EXPECT_GT(added, 5) << "the data source's properties";
}

bool isValuelessProperty(const pugi::xml_node &aNode)
{
    if (aNode.first_child())
        return false;
    for (pugi::xml_attribute a : aNode.attributes())
        if (std::string(a.name()) != "id")
            return false;
    return aNode.attribute("id");
}

void pruneValueless(pugi::xml_node aNode)
{
    for (pugi::xml_node child = aNode.first_child(); child;) {
        const pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_element) {
            if (isValuelessProperty(child))
                aNode.remove_child(child);
            else
                pruneValueless(child);
        }
        child = next;
    }
}

std::string canonicalText(const pugi::xml_node &aElement)
{
    pugi::xml_document copy;
    pruneValueless(copy.append_copy(aElement));
    std::ostringstream text;
    copy.first_child().print(text, "", pugi::format_raw);
    return text.str();
}

void collect(const pugi::xml_node &aNode, ElementTexts &aTexts)
{
    for (pugi::xml_node child : aNode.children()) {
        if (child.type() != pugi::node_element)
            continue;
        for (const char *name : kComparedElements) {
            if (std::string(child.name()) == name)
                ++aTexts[canonicalText(child)];
        }
        collect(child, aTexts);
    }
}

// Which element a compared element is, whatever its content: its own and its ancestors' names
// with their keys ("id", a task's header ISN, a logic line's operation FlowIsn).
std::string identityOf(const pugi::xml_node &aElement)
{
    std::string out;
    for (pugi::xml_node n = aElement; n && n.type() == pugi::node_element; n = n.parent()) {
        std::string key = n.attribute("id").value();
        if (std::strcmp(n.name(), "Task") == 0)
            key = n.child("Header").attribute("ISN_2").value();
        else if (std::strcmp(n.name(), "LogicLine") == 0)
            key = n.first_child().attribute("FlowIsn").value();
        out = std::string(n.name()) + '[' + key + "]/" + out;
    }
    return out;
}

// The element text of each compared element that a branch changed or added, by identity.
std::map<std::string, std::string> changedIdentities(const QString &aBranch,
                                                     const ElementTexts &aBase)
{
    pugi::xml_document document;
    std::map<std::string, std::string> out;
    if (!LoadSourceDocument(aBranch, document))
        return out;
    for (const char *name : kComparedElements)
        for (const pugi::xpath_node &found :
             document.select_nodes((std::string("//") + name).c_str())) {
            const std::string text = canonicalText(found.node());
            if (aBase.find(text) == aBase.end())
                out[identityOf(found.node())] = text;
        }
    return out;
}

ElementTexts elementTexts(const QString &aFile)
{
    pugi::xml_document document;
    ElementTexts texts;
    if (LoadSourceDocument(aFile, document))
        collect(document, texts);
    return texts;
}

// Elements a branch has more often than the ancestor: what it added or changed.
ElementTexts changesOf(const ElementTexts &aBranch, const ElementTexts &aBase)
{
    ElementTexts changes;
    for (const auto &[text, count] : aBranch) {
        const auto base = aBase.find(text);
        const int more = count - (base == aBase.end() ? 0 : base->second);
        if (more > 0)
            changes[text] = more;
    }
    return changes;
}

TEST_F(MergeRunWriterTest, CorpusProgramCasesWithoutConflictWriteWhatBothBranchesChanged)
{
    const QStringList folders
        = side_loading::CorpusCaseFolders(VELTRANE_CORPUS_DIR, { QStringLiteral("*-Prg_*") });
    if (folders.isEmpty())
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    int written = 0;
    int withConflicts = 0;
    for (const QString &folder : folders) {
        const QString name = QFileInfo(folder).fileName();
        SCOPED_TRACE(name.toStdString());
        ResetAllState();
        foundation::InitUserMessages();
        codes.clear();
        paneScreens = HeadlessMergeScreens {};
        runScreens = HeadlessMergeRunScreens {};
        progressScreens = HeadlessProgressScreens {};
        foundation::RecordingMessageService messages;
        foundation::ScopedMessageService scoped(messages);
        QTemporaryDir caseDir;
        const QString source = QDir(folder).filePath("ours.xml");
        const QString target = QDir(folder).filePath("theirs.xml");
        const QString base = QDir(folder).filePath("base.xml");
        // Inputs copied with the newest version the merge accepts (most of the corpus is newer).
        QString copies[3];
        const QString inputs[3] = { source, target, base };
        const int sideSlots[3] = { LeftProjectSlot, RightProjectSlot, BaseProjectSlot };
        model::projectStore().Comp_Data.resize(303);
        for (int i = 0; i < 3; ++i) {
            const QString folder = caseDir.filePath(QString::number(i));
            QDir().mkpath(folder);
            copies[i] = side_loading::CopyWithSupportedVersion(inputs[i], folder);
            ASSERT_FALSE(copies[i].isEmpty());
            ASSERT_TRUE(side_loading::LoadProgramFileIntoSlot(copies[i], sideSlots[i]).ok);
        }
        mergeState().Run.Loaded.ProgramFileLoaded = true;
        foundation::AppCtrl().CLI.Switches.MergeChangesWithoutUI = true;
        foundation::AppCtrl().MergeConfig.FrameFormsMergeSingleSide = true;
        foundation::AppCtrl().MergeConfig.NewParentTaskIsTooComplexToMerge = true;

        TaskMergeContext tasks;
        tasks.Section.Screens = &paneScreens;
        tasks.Section.FirstTaskNode = output::FirstTaskNodeOfKeptInputs();
        tasks.Config = foundation::AppCtrl().MergeConfig;
        FormsMergeContext forms;
        forms.Config = tasks.Config;
        tasks.MergeForm = MakeTaskFormMerger(forms);
        context.Merge.Task = tasks;
        context.Merge.TaskProgress = &progressScreens;
        output::TMergedWriteRequest request
            = output::DefaultMergedWriteRequest(merge::mergeState());
        request.OutputFile = caseDir.filePath(QStringLiteral("merged.xml"));
        request.Messages = &messages;
        runAndWrite(request);

        if (!runScreens.summaries.isEmpty() || codes.empty()) {
            // Conflicts to resolve: the summary was asked and nothing written.
            EXPECT_TRUE(codes.empty());
            EXPECT_FALSE(QFileInfo::exists(request.OutputFile));
            ++withConflicts;
            continue;
        }
        if (codes != std::vector<int> { foundation::MergeExit::Merged }) {
            std::cout << "[          ] " << name.toStdString() << " ended with "
                      << (codes.empty() ? -1 : codes.front()) << ": "
                      << (messages.shown.isEmpty()
                              ? std::string()
                              : messages.shown.front().text.left(300).toStdString())
                      << "\n";
            // Refused before or while writing: nothing may have been written.
            EXPECT_FALSE(QFileInfo::exists(request.OutputFile));
            EXPECT_FALSE(foundation::exitController().outputWritten());
            continue;
        }
        ++written;
        ASSERT_TRUE(side_loading::ParsesAsXml(request.OutputFile));
        model::projectStore().Comp_Data.resize(304);
        EXPECT_TRUE(side_loading::LoadProgramFileIntoSlot(request.OutputFile, 303).ok);
        const model::TComp_Data *reloaded = model::sideData(303);
        ASSERT_NE(reloaded, nullptr);
        EXPECT_GE(reloaded->Programs.size(), 2u);

        const ElementTexts out = elementTexts(request.OutputFile);
        const ElementTexts ancestor = elementTexts(copies[2]);
        // An element both branches changed, each in its own way, is merged property by
        // property and equals neither branch's text: the independent merge judges those.
        const std::map<std::string, std::string> changed[2]
            = { changedIdentities(copies[0], ancestor), changedIdentities(copies[1], ancestor) };
        std::set<std::string> changedByBoth;
        for (const auto &[identity, text] : changed[0]) {
            const auto other = changed[1].find(identity);
            if (other != changed[1].end() && other->second != text) {
                changedByBoth.insert(text);
                changedByBoth.insert(other->second);
            }
        }
        for (const QString &branch : { copies[0], copies[1] }) {
            for (const auto &[text, count] : changesOf(elementTexts(branch), ancestor)) {
                if (changedByBoth.count(text) > 0)
                    continue;
                const auto found = out.find(text);
                if (found == out.end() || found->second < count)
                    ADD_FAILURE() << "missing from the output: " << text.substr(0, 300);
            }
        }
    }
    std::cout << "[          ] program cases written: " << written
              << ", with conflicts: " << withConflicts << " of " << folders.size() << "\n";
    EXPECT_GT(written + withConflicts, 0);
}

} // namespace

namespace {

// The output as the last check before the save sees it, without the time stamps each write
// puts in.
std::string checkedText(const pugi::xml_document &aOutput)
{
    pugi::xml_document copy;
    copy.reset(aOutput);
    for (const pugi::xpath_node &stamp : copy.select_nodes("//LastModified"))
        stamp.node().parent().remove_child(stamp.node());
    // What the writer removed is kept aside in the document, never written.
    while (pugi::xml_node removed = copy.child(records::RemovedNodesHolderName))
        copy.remove_child(removed);
    std::ostringstream text;
    copy.save(text);
    return text.str();
}

} // namespace

// A write the last check refuses leaves the merge open, and the user presses "Merge" again:
// the second write must start from the merge, not from the first write's output (the ancestor's
// document edited in place, counters stamped into the branches). Each write is refused once and
// then let through; both see the same output, which is the file written.
TEST_F(MergeRunWriterTest, AWriteAfterARefusedOneWritesTheSameOutput)
{
    struct Case
    {
        const char *name;
        TObjectType kind; // obNone: a program file
        QString source, target, base;
    };
    const QString open = QStringLiteral(VELTRANE_CORPUS_DIR "/open-cases/");
    const Case cases[] = {
        { "a rights repository", obRight, kFixtures + "Rights_source.xml",
          kFixtures + "Rights_target.xml", kSmallProject + "Rights.xml" },
        { "a form's custom properties added", obNone,
          open + "SupriyaPitke_EventManagement-275c6366-Prg_3/ours.xml",
          open + "SupriyaPitke_EventManagement-275c6366-Prg_3/theirs.xml",
          open + "SupriyaPitke_EventManagement-275c6366-Prg_3/base.xml" },
        { "a link's views changed", obNone,
          open + "sheetalmadre_MovieTicket-c697ebfc-Prg_2/ours.xml",
          open + "sheetalmadre_MovieTicket-c697ebfc-Prg_2/theirs.xml",
          open + "sheetalmadre_MovieTicket-c697ebfc-Prg_2/base.xml" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!QFileInfo::exists(c.base)) {
            std::cout << "[  SKIPPED ] " << c.name << ": not found at " << c.base.toStdString()
                      << "\n";
            continue;
        }
        ResetAllState();
        foundation::InitUserMessages();
        codes.clear();
        foundation::RecordingMessageService messages;
        foundation::ScopedMessageService scoped(messages);
        foundation::AppCtrl().CLI.Switches.MergeChangesWithoutUI = true;
        if (c.kind == obNone) {
            model::projectStore().Comp_Data.resize(303);
            const QString inputs[3] = { c.source, c.target, c.base };
            const int sideSlots[3] = { LeftProjectSlot, RightProjectSlot, BaseProjectSlot };
            for (int i = 0; i < 3; ++i) {
                const QString folder = dir.filePath(QStringLiteral("%1_%2").arg(c.name).arg(i));
                QDir().mkpath(folder);
                const QString copy = side_loading::CopyWithSupportedVersion(inputs[i], folder);
                ASSERT_FALSE(copy.isEmpty());
                ASSERT_TRUE(side_loading::LoadProgramFileIntoSlot(copy, sideSlots[i]).ok);
            }
            mergeState().Run.Loaded.ProgramFileLoaded = true;
            TaskMergeContext tasks;
            tasks.Section.Screens = &paneScreens;
            tasks.Section.FirstTaskNode = output::FirstTaskNodeOfKeptInputs();
            tasks.Config = foundation::AppCtrl().MergeConfig;
            FormsMergeContext forms;
            forms.Config = tasks.Config;
            tasks.MergeForm = MakeTaskFormMerger(forms);
            context.Merge.Task = tasks;
            context.Merge.TaskProgress = &progressScreens;
        } else {
            ASSERT_TRUE(load(c.kind, c.source, c.target, c.base));
            mergeState().Run.Loaded.RightsFileLoaded = true;
        }
        const MergeOutcome outcome = RunMergeOnStart(context);
        ASSERT_EQ(outcome.next, MergeOutcome::Next::Write);

        output::TMergedWriteRequest request = CompleteRunWriteRequest(
            output::DefaultMergedWriteRequest(mergeState()), mergeState().Run.Loaded);
        request.OutputFile = dir.filePath(QStringLiteral("%1.xml").arg(c.name));
        request.Messages = &messages;
        std::vector<std::string> seen;
        bool letThrough = false;
        request.Hooks.CheckBeforeSave = [&](const pugi::xml_document &aOutput) {
            seen.push_back(checkedText(aOutput));
            return letThrough;
        };
        EXPECT_FALSE(output::SaveMergedXMLToFile(request));
        EXPECT_FALSE(QFileInfo::exists(request.OutputFile));
        letThrough = true;
        ASSERT_TRUE(output::SaveMergedXMLToFile(request));
        // Once more after a write: the merge is still the same.
        ASSERT_TRUE(output::SaveMergedXMLToFile(request));
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_EQ(seen[1], seen[0]);
        EXPECT_EQ(seen[2], seen[0]);
        pugi::xml_document written;
        ASSERT_TRUE(LoadSourceDocument(request.OutputFile, written));
        EXPECT_EQ(checkedText(written), seen[0]);
    }
}
