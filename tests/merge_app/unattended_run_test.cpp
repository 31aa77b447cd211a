// The unattended run ("merge_changes") builds no window unless it has something to show: a
// clean merge, and a merge with conflicts that nobody can answer, end without a single widget;
// an answer that goes on to the merge screens builds the main window then. The summary answered
// without its window says and does what the window says and does for the same answer. Runs over
// the bundled three-way cases of tests/fixtures/merge_run, offscreen (the QApplication is the one
// windows_test.cpp sets up).
#include "startup_fixture.h"

#include "merge_app/merge_session.h"
#include "merge_app/ui/main_window.h"
#include "merge_app/ui/merge_summary.h"
#include "merge_app/ui/unattended_run.h"

#include "merge/merge_store.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QSet>

using namespace merge_app;
using namespace merge_app::ui;
namespace MergeExit = foundation::MergeExit;

namespace {

// Gives the top-level widgets as a set, so that two snapshots can be subtracted. Only the
// addresses are compared; a widget in an old snapshot may be gone by now.
QSet<QWidget *> topLevelWidgetSet()
{
    // The list is kept in a local because begin() and end() must belong to the same container; two
    // calls of topLevelWidgets() would give iterators into two temporaries.
    const QWidgetList widgets = QApplication::topLevelWidgets();
    return QSet<QWidget *>(widgets.begin(), widgets.end());
}

// Sets an environment variable for the life of the object, then restores it.
class ScopedEnvironment
{
public:
    // The old value is read in the initialiser list, before the body overwrites it. The name is
    // kept as a pointer and not copied, so it must outlive the object; a string literal does.
    ScopedEnvironment(const char *aName, const QByteArray &aValue)
        : m_name(aName)
        , m_had(qEnvironmentVariableIsSet(aName))
        , m_old(qgetenv(aName))
    {
        qputenv(aName, aValue);
    }
    ~ScopedEnvironment()
    {
        // A variable that was not set before is removed, not set to an empty value, since a
        // set-but-empty variable can be told apart from an absent one.
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

// Compares the widgets that exist before a run with those that exist when its terminate hook
// fires. The hook only records, so control comes back to the test, which can then check the exit
// code, the console lines and the written file.
class UnattendedRunTest : public StartupFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        foundation::InitUserMessages();
        // A value left in the environment by whoever started the tests would answer the summary
        // for every run here. A test that wants an answer sets it afterwards, through
        // ScopedEnvironment.
        qunsetenv("VELTRANE_SUMMARY_ANSWER");
        // Taken after the base fixture is set up, so that widgets already there do not count as
        // built by the run.
        before = topLevelWidgetSet();
        // What exists when the run ends: the hook is called from inside the run.
        foundation::exitController().setTerminateHook([this](int aCode) {
            // A run that never terminates leaves both fields as they were. An empty atEnd would
            // make builtByRun() empty as well, so the widget check means something only together
            // with the check of terminatedWith.
            terminatedWith = aCode;
            atEnd = topLevelWidgetSet();
        });
    }

    static QString runFixture(const char *aName)
    {
        return QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_run/") + QLatin1String(aName);
    }

    // Points the shell at one set of fixture files: (true, false) gives program_source.xml,
    // program_target.xml and program_base.xml. A conflict changes the target file alone, to
    // program_target_conflict.xml.
    void prepareRun(bool aProgram, bool aConflict)
    {
        ShellState &s = Shell();
        const QString kind = aProgram ? QStringLiteral("program") : QStringLiteral("models");
        s.SourceBranchFile = runFixture("") + kind + QStringLiteral("_source.xml");
        s.TargetBranchFile = runFixture("") + kind
            + (aConflict ? QStringLiteral("_target_conflict.xml") : QStringLiteral("_target.xml"));
        s.BaseFile = runFixture("") + kind + QStringLiteral("_base.xml");
        s.MergedOutputFile = output();
        s.MergePrograms = aProgram;
        s.MergeModels = !aProgram;
        foundation::AppCtrl().CLI.Switches.MergeChangesWithoutUI = true;
        // Starts from the failing code, so that a Merged code at the end has to come from the run
        // itself.
        foundation::exitController().setExitCode(MergeExit::NotMerged);
    }

    QString output() const { return temp(QStringLiteral("merged.xml")); }

    // The widgets built by the run and still there when it ended.
    QSet<QWidget *> builtByRun() const { return atEnd - before; }

    QSet<QWidget *> before;
    QSet<QWidget *> atEnd;
};

} // namespace

// Runs the two clean and the two conflicting merges in one test body, with the summary left
// unanswered, and looks at the exit code, the output file, the widgets and the console after each.
TEST_F(UnattendedRunTest, RunsThatNobodyIsAskedAboutEndWithoutBuildingAWidget)
{
    struct Case
    {
        const char *name;
        bool program;
        bool conflict;
        int exitCode;
        bool written;
        const char *summaryLine; // empty: the summary is not reached
    };
    const Case cases[] = {
        { "clean models", false, false, MergeExit::Merged, true, "" },
        { "clean program", true, false, MergeExit::Merged, true, "" },
        { "models with a conflict", false, true, MergeExit::NotMerged, false,
          "Merge Summary  -  Models: No of Changes: " },
        { "program with a conflict", true, true, MergeExit::NotMerged, false,
          "Merge Summary  -  Program: No of Changes: " },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so what the last one left is cleared first. The file
        // matters most: "clean program" writes merged.xml, and the next case, which expects no
        // file, would find it there.
        resetAll();
        foundation::InitUserMessages();
        QFile::remove(output());
        messages.consoleLines.clear();
        terminatedWith = -1;
        atEnd.clear();
        prepareRun(c.program, c.conflict);
        int splashClosed = 0;

        // Returns here because the hook does not end the process; the returned code and the one
        // given to the hook must agree.
        const int code = RunUnattendedMerge([&] { ++splashClosed; });

        EXPECT_EQ(terminatedWith, c.exitCode);
        EXPECT_EQ(code, c.exitCode);
        EXPECT_EQ(QFileInfo::exists(output()), c.written);
        EXPECT_TRUE(builtByRun().isEmpty()) << "widgets built: " << builtByRun().size();
        const QString line = QString::fromLatin1(c.summaryLine);
        // A clean merge has no summary line, so the checks of its wording and of the splash
        // callback are skipped for it.
        if (line.isEmpty()) {
            EXPECT_TRUE(messages.consoleLines.filter(QStringLiteral("Merge Summary")).isEmpty());
            continue;
        }
        // Stops the test on a wrong count, because first() below may not be called on an empty
        // list.
        ASSERT_EQ(messages.consoleLines.filter(QStringLiteral("Merge Summary")).size(), 1)
            << messages.consoleLines.join(QLatin1Char('\n')).toStdString();
        const QString shown = messages.consoleLines.filter(QStringLiteral("Merge Summary")).first();
        EXPECT_TRUE(shown.startsWith(line)) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("No of Conflicts: "))) << shown.toStdString();
        // The conflict count closes the line, so this rules out exactly zero: "No of Conflicts: 2"
        // passes, and so does 10, since the colon and space must stand right before the 0.
        EXPECT_FALSE(shown.endsWith(QStringLiteral("No of Conflicts: 0"))) << shown.toStdString();
        EXPECT_GE(splashClosed, 1);
    }
}

TEST_F(UnattendedRunTest, AnAnswerThatGoesOnToTheScreensBuildsTheMainWindowThen)
{
    // Must stay alive until the run has started, as its destructor takes the answer away again.
    const ScopedEnvironment answer("VELTRANE_SUMMARY_ANSWER", "resolve");
    prepareRun(false, true);
    // Held by the test itself, so that the window can still be examined after StartDiffTool
    // returns.
    UnattendedScreens screens({});
    SetOnStartup();
    StartDiffTool(screens, screens.runner());

    // Still the untouched start value: the run went on to the screens and the terminate hook was
    // not called.
    EXPECT_EQ(terminatedWith, -1);
    ASSERT_NE(screens.window(), nullptr) << "the merge screens are in the main window";
    EXPECT_TRUE(topLevelWidgetSet().contains(screens.window()));
    EXPECT_TRUE(mergeSession().MergeScreensReady);
    EXPECT_TRUE(screens.window()->RepositoriesMenuTab->isEnabled());
    EXPECT_TRUE(screens.window()->SummaryLabel->text().contains(
        QStringLiteral("No of Conflicts: %1").arg(merge::mergeState().Progress.TotalConflicts)));
    // Keeps the label check above from being met by a count of zero.
    EXPECT_GE(merge::mergeState().Progress.TotalConflicts, 1);
    EXPECT_FALSE(QFileInfo::exists(output()));

    // The window's commands act on the run: Exit closes it without writing.
    screens.window()->ExitBtnClick();
    EXPECT_TRUE(screens.closed());
    EXPECT_EQ(foundation::exitController().exitCode(), MergeExit::NotMerged);
}

// Puts each of the six count rows through each of the five buttons, 30 pairs, once without the
// window and once with it, and compares result, exit code and console lines.
TEST_F(UnattendedRunTest, TheSummaryWithoutItsWindowAnswersAsTheWindowDoes)
{
    struct Counts
    {
        TRepository repository;
        int changes;
        int conflicts;
    };
    const Counts counts[] = {
        { records::rpModels, 3, 0 },   { records::rpDataSources, 5, 2 },
        { records::rpPrograms, 4, 1 }, { records::rpModels, 0, 0 },
        { records::rpProgs, 1, 0 },    { records::rpNone, 2, 0 },
    };
    const SummaryButton buttons[] = {
        SummaryButton::ViewChanges, SummaryButton::ResolveConflicts,
        SummaryButton::Merge,       SummaryButton::CancelMerge,
        SummaryButton::Close,
    };
    // The request holds only a pointer to this vector, so it is declared outside the loops and
    // outlives every request.
    std::vector<merge::TChangeByTask> tasks(2);
    for (const Counts &c : counts) {
        for (const SummaryButton button : buttons) {
            SCOPED_TRACE(testing::Message()
                         << "repository " << int(c.repository) << ", " << c.changes << " changes, "
                         << c.conflicts << " conflicts, button " << int(button));
            MergeSummaryRequest request;
            request.Repository = c.repository;
            request.Changes = c.changes;
            request.Conflicts = c.conflicts;
            request.ChangeByTask = &tasks;

            // Both halves start from the same cleared state. The results of the first are copied
            // into locals before the second reset wipes them.
            foundation::exitController().reset();
            terminatedWith = -1;
            messages.consoleLines.clear();
            const std::optional<int> headless = AnswerSummaryWithoutWindow(request, button);
            const int headlessTerminated = terminatedWith;
            const QStringList headlessLines = messages.consoleLines;

            foundation::exitController().reset();
            terminatedWith = -1;
            messages.consoleLines.clear();
            TMergeResults_form form;
            form.SetRepository(c.repository);
            // Set before showModal, so that the form has its answer without anyone pressing a
            // button.
            form.Answer = button;
            const int windowed = form.showModal(request);

            // An assertion and not an expectation, because the next line dereferences the
            // optional.
            ASSERT_TRUE(headless.has_value());
            EXPECT_EQ(*headless, windowed);
            EXPECT_EQ(headlessTerminated, terminatedWith);
            EXPECT_EQ(headlessLines, messages.consoleLines);
            EXPECT_EQ(headlessLines.size(), 1);
        }
    }
}

// An empty optional means that the caller has to show the window. With no changes at all, sending
// files gives that, with nothing printed and nothing terminated; with two changes the same button
// ends the run as not merged.
TEST_F(UnattendedRunTest, SendingTheFilesIsLeftToTheWindow)
{
    MergeSummaryRequest nothingFound;
    nothingFound.Repository = records::rpModels;
    EXPECT_FALSE(AnswerSummaryWithoutWindow(nothingFound, SummaryButton::SendFiles).has_value());
    EXPECT_TRUE(messages.consoleLines.isEmpty()) << "the window says it when it shows";
    EXPECT_EQ(terminatedWith, -1);

    // Where the button is not there to press, the answer is the summary's cancel.
    MergeSummaryRequest changes = nothingFound;
    changes.Changes = 2;
    EXPECT_EQ(AnswerSummaryWithoutWindow(changes, SummaryButton::SendFiles),
              std::optional<int>(SummaryResult::None));
    EXPECT_EQ(terminatedWith, MergeExit::NotMerged);
}
