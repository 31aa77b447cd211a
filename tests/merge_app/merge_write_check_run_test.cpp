// The last check of an unattended write in the running merge: a merge made wrong on purpose
// (an input changed on disk after the engine read it, so the merge misses that change) is not
// written, the output stays as it was, the run ends with 2 and the message names the output,
// the element and the branch. A person's write is checked as well.
#include "startup_fixture.h"

#include "merge_app/engine_run.h"
#include "merge_app/merge_session.h"

#include "merge/merge_counts.h"
#include "output/issues_report.h"
#include "output/output_state.h"

#include <QFile>

#include <functional>
#include <utility>

using namespace merge_app;
namespace MergeExit = foundation::MergeExit;

namespace {

// Called when the merge has counted its conflicts: after the load and the merge, before the
// write. The tests change an input file there, which makes the merge lose that change.
class SabotagingProgress : public merge::HeadlessProgressScreens
{
public:
    void setConflictCounter(int aConflicts) override
    {
        HeadlessProgressScreens::setConflictCounter(aConflicts);
        // Once: a program's merge counts more than once.
        if (sabotage)
            std::exchange(sabotage, nullptr)();
    }
    std::function<void()> sabotage;
};

QByteArray readCheckedFile(const QString &aPath)
{
    QFile f(aPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void replaceInFile(const QString &aPath, const QByteArray &aFrom, const QByteArray &aTo)
{
    QByteArray bytes = readCheckedFile(aPath);
    ASSERT_TRUE(bytes.contains(aFrom)) << aFrom.constData();
    bytes.replace(aFrom, aTo);
    QFile f(aPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class MergeWriteCheckRun : public StartupFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        foundation::InitUserMessages();
    }

    // The three inputs of a bundled case copied beside an output that already holds a file.
    void prepare(const char *aStem, bool aMergeChanges)
    {
        ShellState &s = Shell();
        s.SourceBranchFile = copyRun(aStem, "_source.xml");
        s.TargetBranchFile = copyRun(aStem, "_target.xml");
        s.BaseFile = copyRun(aStem, "_base.xml");
        s.MergedOutputFile = temp(QStringLiteral("merged.xml"));
        QFile previous(s.MergedOutputFile);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write(kPrevious);
        previous.close();
        if (QByteArray(aStem) == "models")
            s.MergeModels = true;
        else
            s.MergePrograms = true;
        foundation::AppCtrl().CLI.Switches.MergeChangesWithoutUI = aMergeChanges;
        foundation::exitController().setExitCode(MergeExit::NotMerged);
    }

    QString copyRun(const char *aStem, const char *aSuffix)
    {
        const QString name = QLatin1String(aStem) + QLatin1String(aSuffix);
        const QString to = temp(name);
        EXPECT_TRUE(QFile::copy(QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_run/") + name, to));
        return to;
    }

    void start()
    {
        SetOnStartup();
        StartDiffTool(screens, runner);
    }

    // For the next case of a table: the last case's files gone and every state and screen as a
    // new run finds them.
    void startAfresh()
    {
        for (const QString &file : { Shell().SourceBranchFile, Shell().TargetBranchFile,
                                     Shell().BaseFile, Shell().MergedOutputFile })
            if (!file.isEmpty())
                QFile::remove(file);
        resetAll();
        foundation::InitUserMessages();
        terminatedWith = -1;
        messages.shown.clear();
        messages.consoleLines.clear();
        screens = HeadlessMainWindowScreens();
    }

    QString allMessages() const
    {
        QString text;
        for (const foundation::Message &m : messages.shown)
            text += m.text + QLatin1Char('\n');
        return text + messages.consoleLines.join(QLatin1Char('\n'));
    }

    static constexpr char kPrevious[] = "the output as it was before the run\n";
    HeadlessMainWindowScreens screens;
    SabotagingProgress progress;
    EngineMergeRunner runner { screens, nullptr, &progress };
};

} // namespace

TEST_F(MergeWriteCheckRun, AModelsMergeThatLostTheSourcesChangeIsNotWritten)
{
    prepare("models", true);
    // The source branch renames model 2 after the engine read it.
    progress.sabotage = [] {
        replaceInFile(Shell().SourceBranchFile, "name=\"Customer name\"", "name=\"Client name\"");
    };
    start();

    EXPECT_EQ(terminatedWith, MergeExit::NotMerged);
    EXPECT_FALSE(foundation::exitController().outputWritten());
    EXPECT_EQ(readCheckedFile(Shell().MergedOutputFile), QByteArray(kPrevious)) << "output touched";
    const QString said = allMessages();
    EXPECT_TRUE(said.contains(QFileInfo(Shell().MergedOutputFile).absoluteFilePath()))
        << said.toStdString();
    EXPECT_TRUE(
        said.contains(QStringLiteral("/Application/ModelsRepository/Models/Object[id=2]@name: "
                                     "change of the source branch lost")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("\"Client name\""))) << said.toStdString();
}

TEST_F(MergeWriteCheckRun, AProgramMergeThatLostTheTargetsChangeIsNotWritten)
{
    prepare("program", true);
    progress.sabotage = [] {
        replaceInFile(Shell().TargetBranchFile, "<ExpSyntax val=\"1+1\"/>",
                      "<ExpSyntax val=\"1+3\"/>");
    };
    start();

    EXPECT_EQ(terminatedWith, MergeExit::NotMerged);
    EXPECT_EQ(readCheckedFile(Shell().MergedOutputFile), QByteArray(kPrevious)) << "output touched";
    const QString said = allMessages();
    EXPECT_TRUE(said.contains(QStringLiteral("Expression[id=1]/ExpSyntax@val")))
        << said.toStdString();
    // Both branches changed expression 1 now (the source to 1+2): a conflict nobody resolved.
    EXPECT_TRUE(said.contains(QStringLiteral("unresolved conflict of both branches")))
        << said.toStdString();
}

TEST_F(MergeWriteCheckRun, ARightUnattendedMergeIsWritten)
{
    prepare("models", true);
    start();
    EXPECT_EQ(terminatedWith, MergeExit::Merged) << allMessages().toStdString();
    EXPECT_TRUE(foundation::exitController().outputWritten());
    EXPECT_NE(readCheckedFile(Shell().MergedOutputFile), QByteArray(kPrevious));
}

TEST_F(MergeWriteCheckRun, APersonsWriteFromTheSummaryIsCheckedToo)
{
    // The summary's "Merge": the merge that lost a change is not written, and instead of ending
    // the run the merge is shown, for the person to see what the message named.
    screens.summaryAnswer = SummaryResult::MergeAndExit;
    prepare("models", false);
    progress.sabotage = [] {
        replaceInFile(Shell().SourceBranchFile, "name=\"Customer name\"", "name=\"Client name\"");
    };
    start();
    EXPECT_EQ(terminatedWith, -1) << allMessages().toStdString();
    EXPECT_TRUE(screens.calls.join(QLatin1Char(','))
                    .contains(QStringLiteral("screens %1 ").arg(int(records::rpModels))))
        << screens.calls.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(foundation::exitController().outputWritten());
    EXPECT_EQ(foundation::exitController().exitCode(), MergeExit::NotMerged);
    EXPECT_EQ(readCheckedFile(Shell().MergedOutputFile), QByteArray(kPrevious)) << "output touched";
    const QString said = allMessages();
    EXPECT_TRUE(
        said.contains(QStringLiteral("Object[id=2]@name: change of the source branch lost")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("press \"Merge\" again"))) << said.toStdString();

    // Untouched, the same answer writes.
    for (const QString &file : { Shell().SourceBranchFile, Shell().TargetBranchFile,
                                 Shell().BaseFile, Shell().MergedOutputFile })
        QFile::remove(file);
    resetAll();
    terminatedWith = -1;
    messages.shown.clear();
    screens = HeadlessMainWindowScreens();
    screens.summaryAnswer = SummaryResult::MergeAndExit;
    prepare("models", false);
    start();
    EXPECT_EQ(terminatedWith, MergeExit::Merged) << allMessages().toStdString();
    EXPECT_NE(readCheckedFile(Shell().MergedOutputFile), QByteArray(kPrevious));
}

// A run that ends with its write lets the merge and the loaded inputs go before the check: a
// task that a person took whole in the issues report must still be named to the check by where
// it stands in each input, or the other branch's changes inside it read as lost and the person's
// decision is refused.
TEST_F(MergeWriteCheckRun, ATaskTakenWholeInTheIssuesReportIsWrittenAsTaken)
{
    struct Case
    {
        const char *name;
        records::TMrgTakeLine take;
        QByteArray kept; // the taken branch's values
        QByteArray dropped; // the other branch's change
    };
    const Case cases[] = {
        { "the source branch's task", records::tlLeft, "<TaskType val=\"B\"/>", "'Open orders'" },
        { "the target branch's task", records::tlRight, "'Open orders'",
          "<ExpSyntax val=\"1+2\"/>" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startAfresh();
        prepare("program", true);
        // The source branch makes the online task a batch task: too complex to merge line by
        // line, so the issues report asks which branch's task to take.
        replaceInFile(Shell().SourceBranchFile, "<TaskType val=\"O\"/>", "<TaskType val=\"B\"/>");
        MergeWriterWindows windows;
        windows.InstallIssuesReport = [&c](output::TProgramFileServices &aServices) {
            aServices.ShowIssuesReport = [&c] {
                ASSERT_FALSE(output::outputState().IssuesByTask.isEmpty());
                EXPECT_TRUE(output::ChooseIssueTask(0, c.take));
                output::outputState().IssuesReportOutcome = 2;
            };
        };
        SetMergeWriterWindows(std::move(windows));
        start();

        EXPECT_EQ(terminatedWith, MergeExit::Merged) << allMessages().toStdString();
        const QByteArray written = readCheckedFile(Shell().MergedOutputFile);
        EXPECT_TRUE(written.contains(c.kept)) << written.constData();
        EXPECT_FALSE(written.contains(c.dropped)) << written.constData();
    }
    SetMergeWriterWindows({});
}

// An input that holds one id twice among elements of one tag cannot be paired with the others
// element by element: whatever the merge wrote could be wrong, also where the check before the
// write finds nothing. The run ends with 2 before merging, naming the input, the element and
// the id, and the output stays as it was.
TEST_F(MergeWriteCheckRun, InputsHoldingAnIdTwiceAreNotMerged)
{
    const QByteArray secondModel = "      <Object id=\"2\" name=\"Customer name copy\">\n"
                                   "        <PropertyList model=\"FIELD\">\n"
                                   "          <Model attr_obj=\"FIELD_ALPHA\" id=\"1\"/>\n"
                                   "        </PropertyList>\n"
                                   "      </Object>\n"
                                   "    </Models>";
    struct Case
    {
        const char *name;
        const char *stem;
        QString ShellState::*file;
        QByteArray from;
        QByteArray to;
        const char *said;
    };
    const Case cases[] = {
        // The target branch's change to model 2 cannot be told to belong to one of the two.
        { "a model added twice by the source branch", "models", &ShellState::SourceBranchFile,
          "    </Models>", secondModel,
          "(source branch): two Object elements with id=\"2\" in "
          "/Application/ModelsRepository/Models" },
        { "a model twice in the ancestor", "models", &ShellState::BaseFile, "    </Models>",
          secondModel, "(ancestor): two Object elements with id=\"2\"" },
        { "an expression twice in the target branch", "program", &ShellState::TargetBranchFile,
          "          <Expression id=\"2\">",
          "          <Expression id=\"2\">\n"
          "            <ExpSyntax val=\"'Closed orders'\"/>\n"
          "            <ExpAttribute val=\"A\"/>\n"
          "          </Expression>\n"
          "          <Expression id=\"2\">",
          "(target branch): two Expression elements with id=\"2\" in "
          "/Application/ProgramsRepository/Programs/Task/Expressions" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startAfresh();
        prepare(c.stem, true);
        replaceInFile(Shell().*c.file, c.from, c.to);
        start();

        EXPECT_EQ(terminatedWith, MergeExit::NotMerged);
        EXPECT_FALSE(foundation::exitController().outputWritten());
        EXPECT_EQ(readCheckedFile(Shell().MergedOutputFile), QByteArray(kPrevious));
        const QString said = allMessages();
        EXPECT_TRUE(said.contains(Shell().*c.file + QLatin1String(" ") + QLatin1String(c.said)))
            << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("duplicates ISNs"))) << said.toStdString();
        EXPECT_FALSE(screens.calls.join(QLatin1Char(',')).contains(QStringLiteral("summary")))
            << "nothing was merged";
    }
}
