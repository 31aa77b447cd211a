#include "merge_app/startup.h"

#include "merge_app/external_tool.h"
#include "merge_app/input_sources.h"
#include "merge_app/shell_state.h"

#include "compare/source_kind.h"
#include "foundation/app_control.h"
#include "foundation/command_line.h"
#include "foundation/data_unit.h"
#include "foundation/exit_controller.h"
#include "foundation/file_utils.h"
#include "foundation/first_run_rule.h"
#include "foundation/input_archive.h"
#include "foundation/merge_shell_utils.h"
#include "foundation/messages.h"
#include "foundation/product_info.h"
#include "foundation/registry.h"
#include "foundation/startup_steps.h"
#include "foundation/translation.h"
#include "foundation/user_messages.h"
#include "foundation/version_rules.h"
#include "model/source_document.h"

#include <QFileInfo>
#include <QSettings>

#include <vector>

namespace merge_app {

using namespace foundation;
using records::TObjectType;

namespace {

const QString crlf = QStringLiteral("\r\n");

MainWindowRun mainWindowRun;

bool hasSwitch(const char *aName)
{
    return CommandLineHasSwitch(QLatin1String(aName));
}

// An unattended run ("no_msg") must never wait on a window: its messages go to the console.
bool noMessages()
{
    return hasSwitch("no_msg");
}

// The start-up's message boxes: the title as caption, one OK button.
void tell(const QString &aText)
{
    if (noMessages())
        messageService().writeConsoleError(aText);
    else
        messageService().inform(aText, Shell().Title);
}

QString willNowClose()
{
    return TranslatePhrase(Shell().Title + QStringLiteral(" will now close."));
}

// The refusal that names the files, with the closing line.
QString listedPaths(const QString &aHeading, const QStringList &aPaths)
{
    return ListedPathsText(aHeading, aPaths, willNowClose());
}

// Ends the process at once with the code, after the input archive has had its chance to finish.
StartupResult endAtOnce(int aCode)
{
    WaitForSaveInputSourcesTask(ArchiveWaitMilliseconds);
    TerminateWithExitCode(aCode);
    return { false, aCode };
}

// Ends the start-up normally with the code; main returns it after the clean-up.
StartupResult endNormally(int aCode)
{
    exitController().setExitCode(aCode);
    return { false, aCode };
}

void setCaptions()
{
    TFileCaptions &captions = AppCtrl().FileCaptions;
    const QString &value = AppCtrl().CLI.Switches.Captions;
    if (value.isEmpty()) {
        captions = DefaultFileCaptions();
        return;
    }
    captions = TFileCaptions();
    ParseCaptions(value, captions.LeftFileCaption, captions.RightFileCaption,
                  captions.BaseFileCaption, captions.MergedFileCaption);
}

void startSaveSourcesArchive()
{
    AddLoadingLog(QStringLiteral("savesrc"));
    const QString destination = ReadRegistryString(QStringLiteral("ZipSourcesDestination"));
    if (destination.trimmed().isEmpty()) {
        // Asking for the archive without saying where is noted, and the merge goes on.
        AddLoadingLog(
            QStringLiteral("zipsrc_onstart command found, but no Zip Sources Destination is set."));
    } else {
        QString c;
        QString u;
        GetCmdLineSwitchValue(QStringLiteral("c"), true, c);
        GetCmdLineSwitchValue(QStringLiteral("u"), true, u);
        const ShellState &s = Shell();
        StartSaveInputSourcesTask(
            SaveSourcesArchivePath(destination.trimmed(), c, u),
            { s.SourceBranchFile, s.BaseFile, s.TargetBranchFile },
            { QStringLiteral("source_"), QStringLiteral("base_"), QStringLiteral("target_") },
            QStringLiteral("cmd.txt"), CommandLine().CommandLine);
    }
    AddLoadingLog(QStringLiteral("END savesrc"));
}

// The three inputs, trimmed, in the order source, target, ancestor.
QStringList trimmedInputs()
{
    const ShellState &s = Shell();
    return { s.SourceBranchFile.trimmed(), s.TargetBranchFile.trimmed(), s.BaseFile.trimmed() };
}

// The checks of presence, size and platform; a refusal gives its result.
std::optional<StartupResult> checkInputFiles(StartupScreens &aScreens)
{
    const QStringList inputs = trimmedInputs();
    if (inputs.at(0).isEmpty()) {
        tell(TranslatePhrase(QStringLiteral("No source files received.")) + crlf + crlf + crlf
             + TranslatePhrase(QStringLiteral("Veltrane will now close.")));
        return endAtOnce(MergeExit::NoSourceFile);
    }
    QStringList missing;
    for (const QString &p : inputs) {
        if (!FileNameExists(p))
            missing.append(p);
    }
    if (!missing.isEmpty()) {
        tell(listedPaths(QStringLiteral("Trying to merge missing files:"), missing));
        const bool sourceMissing = !FileNameExists(inputs.at(0));
        return endAtOnce(sourceMissing ? MergeExit::NoSourceFile : MergeExit::InputMissingOrEmpty);
    }
    // What follows asks of each input whether it can be read, its size and its first bytes.
    std::vector<TInputFileLook> looks;
    for (const QString &p : inputs)
        looks.push_back(TFileUtils::LookAtInputFile(p));
    // A file that is there but cannot be read says why, rather than passing for an empty one.
    QStringList unreadable;
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        if (!looks[i].Opened)
            unreadable.append(inputs.at(i) + QStringLiteral(" - ") + looks[i].Why);
    }
    if (!unreadable.isEmpty()) {
        tell(listedPaths(QStringLiteral("These files cannot be read:"), unreadable));
        return endAtOnce(MergeExit::InputMissingOrEmpty);
    }
    QStringList empty;
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        if (looks[i].Size == 0)
            empty.append(inputs.at(i));
    }
    if (!empty.isEmpty()) {
        tell(listedPaths(QStringLiteral("File size = 0 KB :"), empty));
        return endAtOnce(MergeExit::InputMissingOrEmpty);
    }
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        const QString &p = inputs.at(i);
        if (!looks[i].MagicSource) {
            // Why the file is not taken (UTF-16, a leading NUL byte, not a platform source), for
            // the console; the window says it in its own words.
            const QString failure = model::SourceFailureText(p, model::InspectSourceFile(p));
            const QString text = TranslateUIText(
                QStringLiteral("Cannot merge some Magic or any non-Magic files."));
            if (noMessages()) {
                messageService().writeConsoleError(
                    text + crlf + p + (failure.isEmpty() ? QString() : crlf + failure));
            } else {
                aScreens.hideSplash();
                aScreens.showUnmergeableInput(text);
            }
            return endAtOnce(MergeExit::HandedOver);
        }
    }
    // Without an output file the merge could only end by failing to write it.
    if (Shell().MergedOutputFile.trimmed().isEmpty()) {
        tell(TranslatePhrase(QStringLiteral("No merged output file received.")) + crlf + crlf + crlf
             + willNowClose());
        return endAtOnce(MergeExit::InputMissingOrEmpty);
    }
    return std::nullopt;
}

// Stores a setting that a switch gives, unless the user's settings hold that value already:
// each write rewrites the settings file and waits for the disk, which would cost every
// unattended run more than a small merge does.
void storeSwitchSetting(const QString &aName, const QString &aValue)
{
    const auto settings = OpenRegistryKey();
    if (settings->status() == QSettings::NoError && settings->contains(aName)
        && settings->value(aName).toString() == aValue)
        return;
    WriteRegistryString(aName, aValue);
}

void storeSwitchSettings()
{
    for (const char *name : { "source", "target" }) {
        QString value;
        GetCmdLineSwitchValue(QLatin1String(name), true, value);
        if (value.isEmpty())
            continue;
        storeSwitchSetting(QLatin1String(name) == QLatin1String("source")
                               ? QStringLiteral("SourceBranchProjectFile")
                               : QStringLiteral("TargetBranchProjectFile"),
                           value);
    }
    if (hasSwitch("hide_proj_info")) {
        for (const SettingValue &setting : FirstRunHiddenSettings())
            storeSwitchSetting(setting.name, setting.value);
    }
}

void sniffInputs()
{
    ShellState &s = Shell();
    s.SourceBranchKind = compare::XMLSourceContentTypeAndVersion(s.SourceBranchFile.trimmed(),
                                                                 s.SourceBranchVersion);
    s.TargetBranchKind = compare::XMLSourceContentTypeAndVersion(s.TargetBranchFile.trimmed(),
                                                                 s.TargetBranchVersion);
    s.BaseKind = compare::XMLSourceContentTypeAndVersion(s.BaseFile.trimmed(), s.BaseVersion);
}

// Two different known kinds among the inputs would be read as one kind, and a wrong merged file
// written. A side of no known kind (a repository left without items) does not count.
bool kindsMixed()
{
    const ShellState &s = Shell();
    TObjectType known = records::obNone;
    for (const TObjectType kind : { s.SourceBranchKind, s.TargetBranchKind, s.BaseKind }) {
        if (kind == records::obNone)
            continue;
        if (known != records::obNone && kind != known)
            return true;
        known = kind;
    }
    return false;
}

void setMergeKindFlags()
{
    ShellState &s = Shell();
    const TObjectType a = s.SourceBranchKind;
    const TObjectType b = s.TargetBranchKind;
    const auto either = [&](TObjectType k) { return a == k || b == k; };
    s.MergeModels = either(records::obModel);
    s.MergeDataSources = either(records::obDataSource);
    s.MergePrograms = either(records::obProgram);
    s.MergeHelps = either(records::obHelp);
    s.MergeRights = either(records::obRight);
    s.MergeMenus = either(records::obMenu);
    s.MergeComponents = either(records::obComponent);
    s.MergeProgs = either(records::obProgs);
    s.MergeProjProps = either(records::obProjProps);
    s.UseExternalTool = either(records::obSupportingFile)
        || (a == records::obNone && b == records::obNone) || kindsMixed();
}

// Why the inputs go to an external tool, for the standard error of a run that shows no
// message: each input with what it holds, or what is wrong with it.
QString handOverReasons(const QString &aHeading)
{
    const ShellState &s = Shell();
    QString text = aHeading;
    const std::pair<QString, TObjectType> inputs[] = { { s.SourceBranchFile, s.SourceBranchKind },
                                                       { s.TargetBranchFile, s.TargetBranchKind },
                                                       { s.BaseFile, s.BaseKind } };
    for (const auto &[file, kind] : inputs) {
        const QString failure
            = model::SourceFailureText(file.trimmed(), model::InspectSourceFile(file.trimmed()));
        text += crlf
            + (!failure.isEmpty() ? failure
                                  : file.trimmed() + QStringLiteral(" - ")
                       + (kind == records::obNone || kind == records::obSupportingFile
                              ? QStringLiteral("holds no repository that Veltrane merges")
                              : GetObjectTypeName(kind)));
    }
    return text;
}

StartupResult handOver(StartupScreens &aScreens)
{
    if (ReadRegistryString(QStringLiteral("RunExternalTool")) == QLatin1String("1")) {
        const QString command = ReadRegistryString(QStringLiteral("ExternalToolCommand"));
        QStringList paths;
        for (int n = 1; n <= 4; ++n)
            paths.append(GetCommandLineFileParameter(n));
        const QStringList arguments = BuildExternalToolArguments(
            ReadRegistryString(QStringLiteral("ExternalToolParameters")), paths);
        if (StartExternalTool(command, arguments))
            return endAtOnce(MergeExit::HandedOver);
        // A tool that did not start merged nothing: say so instead of claiming it took over.
        if (!noMessages()) {
            tell(TranslatePhrase(QStringLiteral("The external merge tool could not be started:"))
                 + crlf + crlf + command.trimmed() + crlf + crlf + crlf + willNowClose());
        } else {
            messageService().writeConsoleError(
                TranslatePhrase(QStringLiteral("The external merge tool could not be started:"))
                + QLatin1Char(' ') + command.trimmed());
        }
        return endAtOnce(MergeExit::CannotMerge);
    }
    if (!noMessages()) {
        aScreens.hideSplash();
        aScreens.showUnmergeableInput(
            TranslateUIText(QStringLiteral("Cannot merge some Magic or any non-Magic files.")));
    } else {
        // Without a message the client's log is the only place the user learns why.
        messageService().writeConsoleError(handOverReasons(
            TranslateUIText(QStringLiteral("Cannot merge some Magic or any non-Magic files."))));
    }
    return endAtOnce(MergeExit::CannotMerge);
}

// A version is two digits of major and three of minor. A text that does not begin with them (a
// damaged header: "14O50.00", "14") names no version at all and must not pass as the version its
// digits would make, whichever input holds it.
bool versionAccepted(const QString &aVersion)
{
    constexpr qsizetype versionDigits = 5;
    if (aVersion.size() < versionDigits)
        return false;
    for (qsizetype i = 0; i < versionDigits; ++i) {
        if (aVersion.at(i) < QLatin1Char('0') || aVersion.at(i) > QLatin1Char('9'))
            return false;
    }
    return IsSourceVersionSupported(aVersion);
}

// A refused input as its user knows it: a version-control client hands over copies under
// names of its own, so the file being merged (the output) comes first, then which input and
// its name, and the platform version that exported it.
QString refusedFileText(const QString &aFile, const QString &aVersion, const char *aSide)
{
    // A client that writes the merge into a temporary file of its own (git's merge driver:
    // ".merge_file_XXXXXX") gives the file's real name as the output's label, argument 8.
    const QString label = GetCommandLineFileParameter(8).trimmed();
    const QString merged = label.isEmpty() ? Shell().MergedOutputFile.trimmed() : label;
    QString text = merged.isEmpty() || merged == aFile.trimmed()
        ? aFile.trimmed()
        : merged + QStringLiteral(" (") + TranslatePhrase(QLatin1String(aSide))
            + QStringLiteral(": ") + aFile.trimmed() + QLatin1Char(')');
    const QString magic = MagicVersionOfSource(aVersion);
    if (!magic.isEmpty())
        text += crlf + TranslatePhrase(QStringLiteral("Exported by Magic xpa %1.")).arg(magic);
    return text;
}

std::optional<StartupResult> checkKindsAndVersions(StartupScreens &aScreens)
{
    sniffInputs();
    const ShellState &s = Shell();
    const struct
    {
        QString file;
        QString version;
        const char *side;
    } versions[] = {
        { s.SourceBranchFile, s.SourceBranchVersion, "source branch" },
        { s.TargetBranchFile, s.TargetBranchVersion, "target branch" },
        { s.BaseFile, s.BaseVersion, "ancestor" },
    };
    for (const auto &[file, version, side] : versions) {
        if (!versionAccepted(version)) {
            // A file that does not even load (UTF-16, a leading NUL byte, cut before its
            // version) is told as what it is, not as a version the program does not take.
            const QString failure = model::SourceFailureText(
                file.trimmed(), model::InspectSourceFile(file.trimmed()));
            if (!failure.isEmpty()) {
                if (noMessages()) {
                    messageService().writeConsoleError(failure);
                } else {
                    aScreens.hideSplash();
                    messageService().error(failure);
                }
            } else if (noMessages()) {
                messageService().writeConsoleError(
                    SourceNotCompatibleText(refusedFileText(file, version, side)));
            } else {
                aScreens.hideSplash();
                ShowSourceNotCompatibleMessage(refusedFileText(file, version, side));
            }
            return endNormally(MergeExit::NotMerged);
        }
    }
    if (compare::IsIndexOrHeadersSource(s.SourceBranchKind, s.TargetBranchKind, s.BaseKind)) {
        tell(TranslatePhrase(UserMessages().DataSourcesIndexesAndProgramHeaders) + crlf + crlf
             + crlf + TranslateUIText(Shell().Title + QStringLiteral(" will now close.")));
        return endAtOnce(MergeExit::CannotMerge);
    }
    setMergeKindFlags();
    if (Shell().UseExternalTool)
        return handOver(aScreens);
    return std::nullopt;
}

void showFirstRunWhenAsked(StartupScreens &aScreens)
{
    if (!FirstRunWindowDue())
        return;
    aScreens.hideSplash();
    aScreens.showFirstRun();
    aScreens.restoreSplash();
}

} // namespace

void HeadlessStartupScreens::restoreSplash()
{
    calls.append(QStringLiteral("restore splash"));
}

void HeadlessStartupScreens::setBusyCursor(bool) { }

void HeadlessStartupScreens::showUnmergeableInput(const QString &aText)
{
    calls.append(QStringLiteral("unmergeable"));
    unmergeableText = aText;
}

StartupResult RunStartup(const QStringList &aArguments, StartupScreens &aScreens)
{
    ShellState &s = Shell();
    AppCtrl().ProductKind = 2;
    s.IsMergeProgram = true;
    s.Title = ProductName().isEmpty() ? QStringLiteral("Veltrane") : ProductName();
    s.TS_Version = true;
    AppCtrl().Japanese_version = false;

    RegistryConfig().RegistryKey = QStringLiteral("Software\\Corbisant 4");
    RegistryConfig().RegistryRoot = rrCurrentUser;

    // The command line is known before anything can fail, so that every way out has it.
    ParseCommandLine(aArguments);

    // Without its settings the program cannot run; it must not end as if it had merged.
    if (!InstallationPresent(Shell().Title, Shell().TS_Version, noMessages()))
        return endNormally(MergeExit::NotMerged);

    records::TMergeConfig &config = AppCtrl().MergeConfig;
    config.TableIsSingleControl = true;
    config.TabIsSingleControl = false;
    config.FrameFormsMergeSingleSide = true;
    config.NewParentTaskIsTooComplexToMerge = true;
    config.ShowChangedNames = true;
    config.DisableMergingArguments = true;
    config.DetectFormsAPG = true;
    ResetUserInterface();
    SoftwareSettings().UILanguage
        = IsJapaneseLanguageCode(ReadRegistryString(QStringLiteral("Language"))) ? laJAPANESE
                                                                                 : laDefault;

    StartLoadingStopwatch();
    AddLoadingLog(QStringLiteral("Merge starting..."));

    ReadMergeSwitches();
    setCaptions();

    if (!AppCtrl().CLI.Switches.MergeChangesWithoutUI)
        aScreens.showSplash(hasSwitch("dbg_splash"));

    exitController().setExitCode(MergeExit::NotMerged);
    aScreens.setBusyCursor(true);

    AddLoadingLog(QStringLiteral("CMD Line..."));
    // A switch written among the file names (too few names given) leaves that file not given:
    // it is refused below, instead of being both a switch and the file written.
    s.SourceBranchFile = GetCommandLineFileParameter(1);
    s.TargetBranchFile = GetCommandLineFileParameter(2);
    s.BaseFile = GetCommandLineFileParameter(3);
    s.MergedOutputFile = GetCommandLineFileParameter(4);

    if (hasSwitch("dbg_savesrc_onstart")) {
        AddLoadingLog(QStringLiteral("dbg_savesrc_onstart"));
        QString copyFolder;
        // A diagnostic copy that fails must not stop the merge.
        (void)CopyXMLSourceFilesToFolder(QString(), QStringLiteral("_onstart"), copyFolder);
        AddLoadingLog(QStringLiteral("END dbg_savesrc_onstart"));
    }
    if (hasSwitch("savesrc"))
        startSaveSourcesArchive();

    LoadProgramTranslation();
    InitUserMessages();
    s.CommandLineRun = true;

    if (hasSwitch("show_cmd"))
        aScreens.showCommandLineDetails(FormatCommandLineForMemo(CommandLine().CommandLine));

    if (const auto refused = checkInputFiles(aScreens))
        return *refused;
    storeSwitchSettings();
    if (const auto refused = checkKindsAndVersions(aScreens))
        return *refused;

    showFirstRunWhenAsked(aScreens);
    aScreens.setBusyCursor(false);
    return { true, exitController().exitCode() };
}

void SetMainWindowRun(MainWindowRun aRun)
{
    mainWindowRun = std::move(aRun);
}

int ReportMergeNotAvailable()
{
    const QString text
        = TranslatePhrase(QStringLiteral("Merging these files is not available in this build of "))
        + Shell().Title + QLatin1Char('.') + crlf + crlf
        + TranslatePhrase(QStringLiteral("No merged output was written."));
    ShowMessageOrConsole(text, !noMessages());
    exitController().setExitCode(MergeExit::NotMerged);
    return MergeExit::NotMerged;
}

int RunMergeProgram(const QStringList &aArguments, StartupScreens &aScreens)
{
    const StartupResult startup = RunStartup(aArguments, aScreens);
    int code = startup.exitCode;
    if (startup.proceed) {
        if (mainWindowRun) {
            code = mainWindowRun();
        } else {
            aScreens.hideSplash();
            code = ReportMergeNotAvailable();
        }
    }
    WaitForSaveInputSourcesTask(ArchiveWaitMilliseconds);
    return code;
}

} // namespace merge_app
