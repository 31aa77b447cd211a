// The headless merge of whole corpus cases, as an unattended "veltrane ... -merge_changes" run
// does it in process: the three inputs loaded into their slots, compared and merged, counted,
// and the output written when nothing is left to resolve (with a conflict the run stops at the
// merge summary, which is answered without waiting). Measured on the largest program case and
// on the largest DataSources.xml case, each next to `git merge-file -p` on the same three files
// in the same run; the times and their ratio are printed.
//
// The corpus files are exported after the newest version the merge accepts; the benchmark
// reads copies, in a temporary folder, whose version is lowered to that one (git merge-file gets
// the same copies).
#include "side_loading.h"

#include "merge_app/engine_run.h"
#include "merge_app/merge_session.h"
#include "merge_app/shell_state.h"

#include "compare/comparison_store.h"
#include "merge/merge_store.h"
#include "model/store.h"
#include "output/output_state.h"

#include "foundation/app_control.h"
#include "foundation/exit_controller.h"
#include "foundation/messages.h"
#include "foundation/settings_table.h"
#include "foundation/user_messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Repeats = 5;

// The case of the pattern whose ancestor file is the largest.
QString largestCase(const QString &aPattern)
{
    const QDir cases(QStringLiteral(VELTRANE_CORPUS_DIR "/cases"));
    QString best;
    qint64 bestBytes = -1;
    for (const QString &name : cases.entryList({ aPattern }, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const qint64 bytes = QFileInfo(cases.filePath(name + QStringLiteral("/base.xml"))).size();
        if (bytes > bestBytes) {
            bestBytes = bytes;
            best = cases.filePath(name);
        }
    }
    return best;
}

struct MergeOutcome
{
    double milliseconds = 0;
    int exitCode = -1; // -1: the run went on to the merge screens
    int conflicts = 0;
    int changes = 0;
};

void resetAll()
{
    merge_app::mergeSession().reset();
    merge_app::ResetShell();
    model::ResetModel();
    merge::mergeState().reset();
    output::outputState().reset();
    compare::comparisonStore().reset();
    foundation::ResetSettingsTable();
    foundation::exitController().reset();
}

MergeOutcome headlessMerge(const QString &aSource, const QString &aTarget, const QString &aBase,
                           const QString &aOutput, bool aProgram)
{
    resetAll();
    QFile::remove(aOutput);
    merge_app::ShellState &s = merge_app::Shell();
    s.SourceBranchFile = aSource;
    s.TargetBranchFile = aTarget;
    s.BaseFile = aBase;
    s.MergedOutputFile = aOutput;
    s.MergePrograms = aProgram;
    s.MergeDataSources = !aProgram;
    foundation::AppCtrl().CLI.Switches.MergeChangesWithoutUI = true;

    MergeOutcome outcome;
    foundation::exitController().setTerminateHook([&](int aCode) { outcome.exitCode = aCode; });
    merge_app::HeadlessMainWindowScreens screens;
    // A conflict stops an unattended run at the summary; the benchmark goes on to the screens.
    screens.summaryAnswer = merge_app::SummaryResult::ViewChanges;
    merge_app::EngineMergeRunner runner(screens);
    QElapsedTimer timer;
    timer.start();
    merge_app::StartDiffTool(screens, runner);
    outcome.milliseconds = double(timer.nsecsElapsed()) / 1e6;
    outcome.conflicts = merge::mergeState().Progress.TotalConflicts;
    outcome.changes = merge::mergeState().Progress.TotalChanges;
    return outcome;
}

double gitMergeFile(const QString &aSource, const QString &aTarget, const QString &aBase,
                    int &aExit)
{
    QElapsedTimer timer;
    timer.start();
    QProcess git;
    git.setProcessChannelMode(QProcess::SeparateChannels);
    git.start(QStringLiteral("git"),
              { QStringLiteral("merge-file"), QStringLiteral("-p"), aTarget, aBase, aSource });
    git.waitForFinished(120000);
    git.readAllStandardOutput();
    aExit = git.exitStatus() == QProcess::NormalExit ? git.exitCode() : -1;
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> aValues)
{
    std::sort(aValues.begin(), aValues.end());
    return aValues[aValues.size() / 2];
}

void benchCase(const QString &aCase, bool aProgram, const QString &aFolder)
{
    if (aCase.isEmpty()) {
        std::printf("no such case in the corpus\n");
        return;
    }
    const QString work = QDir(aFolder).filePath(QFileInfo(aCase).fileName());
    QDir().mkpath(work);
    const QString source
        = side_loading::CopyWithSupportedVersion(aCase + QStringLiteral("/theirs.xml"), work);
    const QString target
        = side_loading::CopyWithSupportedVersion(aCase + QStringLiteral("/ours.xml"), work);
    const QString base
        = side_loading::CopyWithSupportedVersion(aCase + QStringLiteral("/base.xml"), work);
    const QString output = QDir(work).filePath(QStringLiteral("merged.xml"));

    std::vector<double> merges;
    std::vector<double> gits;
    MergeOutcome last;
    int gitExit = 0;
    for (int i = 0; i < Repeats; ++i) {
        last = headlessMerge(source, target, base, output, aProgram);
        merges.push_back(last.milliseconds);
        gits.push_back(gitMergeFile(source, target, base, gitExit));
    }
    const double merge = median(merges);
    const double git = median(gits);
    std::printf("%s (%lld bytes of ancestor)\n", qPrintable(QFileInfo(aCase).fileName()),
                qint64(QFileInfo(base).size()));
    std::printf("  headless merge   %9.2f ms  (median of %d; changes %d, conflicts %d, %s)\n",
                merge, Repeats, last.changes, last.conflicts,
                last.exitCode == 0        ? "written, exit 0"
                    : last.exitCode == -1 ? "stopped at the summary"
                                          : "not written");
    std::printf("  git merge-file   %9.2f ms  (median of %d; exit %d = conflict hunks)\n", git,
                Repeats, gitExit);
    std::printf("  ratio            %9.1f x\n", git > 0 ? merge / git : 0.0);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // Settings in the temporary folder, never the user's.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       dir.filePath(QStringLiteral("user")));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                       dir.filePath(QStringLiteral("system")));
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService installed(messages);
    foundation::InitUserMessages();
    if (!QFileInfo(QStringLiteral(VELTRANE_CORPUS_DIR "/cases")).isDir()) {
        std::printf("no corpus at %s\n", VELTRANE_CORPUS_DIR);
        return 0;
    }
    benchCase(largestCase(QStringLiteral("*-Prg_*")), true, dir.path());
    benchCase(largestCase(QStringLiteral("*-DataSources")), false, dir.path());
    resetAll();
    return 0;
}
