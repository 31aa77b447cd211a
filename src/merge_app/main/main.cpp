// veltrane: the three-way merge program that a version-control client starts with the
// source-branch, target-branch, ancestor and output files. The executable holds the engine and
// needs QtCore only; the windows are in a module beside it, loaded when a window may be shown.
#include "merge_app/crash_report.h"
#include "merge_app/startup.h"
#include "merge_app/summary_answer.h"
#include "merge_app/windowless_run.h"

#include "foundation/document_memory.h"
#include "foundation/executable_place.h"
#include "foundation/exit_controller.h"
#include "foundation/messages.h"
#include "foundation/product_info.h"
#include "foundation/registry.h"
#include "foundation/window_module.h"

#include "model/source_document.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringDecoder>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

bool isMergeChangesArgument(const char *aArgument)
{
    return (aArgument[0] == '-' || aArgument[0] == '/')
        && qstricmp(aArgument + 1, "merge_changes") == 0;
}

// An unattended merge ("merge_changes") needs no window.
bool unattendedRun(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (isMergeChangesArgument(argv[i]))
            return true;
    }
    return false;
}

// Whether this run can do without windows altogether: an unattended run on the offscreen
// platform (no display) shows nothing and asks nobody; it answers the merge summary itself
// unless a scripted answer sends it on to the merge screens. Such a run starts QtCore only: the
// window module is not loaded, nor a platform plugin, style or fonts. Decided before the
// application object exists, as a QApplication cannot take over from a QCoreApplication.
bool windowsNeverNeeded(bool aUnattended)
{
    if (!aUnattended || qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return false;
    const std::optional<merge_app::SummaryButton> answer
        = merge_app::SummaryAnswerFromEnvironment();
    return !answer
        || (*answer != merge_app::SummaryButton::ViewChanges
            && *answer != merge_app::SummaryButton::ResolveConflicts);
}

// The program's texts hold file names as Unicode: a name whose bytes are not UTF-8 cannot be
// held and would be read, or written, under another name. Such a run is refused before anything
// is read, naming the argument with its odd bytes shown as \xNN. True when all are usable.
bool fileNamesUsable(int argc, char *argv[])
{
    bool usable = true;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        QStringDecoder decoder(QStringDecoder::Utf8);
        [[maybe_unused]] const QString decoded = decoder(argument);
        if (!decoder.hasError())
            continue;
        QByteArray shown;
        for (const char c : argument) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80) {
                shown += c;
                continue;
            }
            shown += "\\x";
            shown += QByteArray::number(byte, 16).rightJustified(2, '0');
        }
        const QByteArray text = "Veltrane cannot use the file name \"" + shown
            + "\": it is not valid UTF-8.\nNo merged output was written.\n";
        std::fputs(text.constData(), stderr);
        usable = false;
    }
    std::fflush(stderr);
    return usable;
}

// The run where a window may be shown, in the window module: gives its exit code, or ends
// without merging, saying why, when the module cannot be loaded.
int runWithWindows(int argc, char *argv[], bool aUnattended, bool aPlatformsChosen)
{
    using WindowedRun = int (*)(int, char *[], bool, bool);
    QString why;
    const auto run = reinterpret_cast<WindowedRun>(foundation::LoadWindowModuleRun(
        argv[0], QStringLiteral(VELTRANE_WINDOW_MODULE), "veltrane_run_with_windows",
        foundation::MergeExit::NotMerged, why));
    if (run == nullptr) {
        foundation::ReportWindowModuleMissing("Veltrane", why, "No merged output was written.\n");
        return foundation::MergeExit::NotMerged;
    }
    return run(argc, argv, aUnattended, aPlatformsChosen);
}

} // namespace

int main(int argc, char *argv[])
{
    // A console whose reader is gone, or a file grown past the size limit, must not end the run
    // with a code of its own: the write fails instead, and the run ends as documented.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    foundation::UseLoadingHeapSettings(foundation::InputFileBytes(argc, argv, 3));
    if (!fileNamesUsable(argc, argv))
        return foundation::MergeExit::NotMerged;
    const bool unattended = unattendedRun(argc, argv);
    const bool platformsChosen = foundation::ChooseWindowPlatforms();
    if (!windowsNeverNeeded(unattended))
        return runWithWindows(argc, argv, unattended, platformsChosen);

    // This run waits on nothing but its own threads and files, which the plain event dispatcher
    // serves: the GLib main loop would be set up (and torn down) at every start for nothing.
    const bool glibTurnedOff = !qEnvironmentVariableIsSet("QT_NO_GLIB");
    if (glibTurnedOff)
        qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    // Programs started from here (the external tool) choose their own platform and loop.
    if (platformsChosen)
        qunsetenv("QT_QPA_PLATFORM");
    if (glibTurnedOff)
        qunsetenv("QT_NO_GLIB");
    QCoreApplication::setApplicationName(QStringLiteral("Veltrane"));
    QCoreApplication::setApplicationVersion(foundation::ProductVersion());

    // The three inputs, as the loader will ask for them, are parsed while the run starts up.
    const QStringList arguments = QCoreApplication::arguments();
    std::unique_ptr<model::SourcePrefetch> inputsAhead;
    if (arguments.size() > 4 && !arguments.at(1).startsWith(QLatin1Char('-')))
        inputsAhead = model::SourcePrefetch::Early(
            { arguments.at(1).trimmed(), arguments.at(2).trimmed(), arguments.at(3).trimmed() });

    merge_app::InstallCrashReporter();
    // Nobody changes the settings while this run lasts: one settings object serves all of them.
    foundation::SharedRegistryKeys settingsOnce;
    // Nobody can be asked: the messages go to the console and questions get no answer.
    foundation::ConsoleMessageService messages;
    foundation::ScopedMessageService installed(messages);
    merge_app::HeadlessStartupScreens screens;
    merge_app::SetMainWindowRun([] { return merge_app::RunWindowlessMerge(); });
    return merge_app::RunMergeProgram(arguments, screens);
}
