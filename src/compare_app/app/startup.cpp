#include "compare_app/app/startup.h"
#include "compare_app/compare/repositories_loaded.h"

#include "compare_app/app/compare_settings.h"
#include "compare_app/app/shell_helpers.h"
#include "compare_app/loading/project_loading.h"
#include "compare_app/readers/repository_readers.h"
#include "compare_app/readers/source_versions.h"

#include "foundation/app_control.h"
#include "foundation/argument_file_names.h"
#include "foundation/command_line.h"
#include "foundation/data_unit.h"
#include "foundation/exit_controller.h"
#include "foundation/file_utils.h"
#include "foundation/first_run_rule.h"
#include "foundation/input_archive.h"
#include "foundation/messages.h"
#include "foundation/registry.h"
#include "foundation/startup_steps.h"
#include "foundation/translation.h"
#include "foundation/user_messages.h"
#include "model/source_document.h"
#include "text/object_names.h"

#include <QFileInfo>
#include <QProcess>

#include <optional>

namespace compare_app::app {

using namespace foundation;
using records::TObjectType;

namespace {

const QString crlf = QStringLiteral("\r\n");
const QString title = QStringLiteral("Corbisant");

bool hasSwitch(const char *aName)
{
    return CommandLineHasSwitch(QLatin1String(aName));
}

// The start-up's refusals of the two files, each naming the files and why: a message box with
// the title as caption and one OK button, a warning so that without a window it is said on the
// standard error, where a version-control client looks for it.
void refuse(const QString &aText)
{
    messageService().warn(aText, title);
}

// The refusal of a file that is not compared, for the standard error whatever a window shows or
// a switch keeps quiet: the file and what is wrong with it, as the loaders see it, or else
// aReason.
void sayNotCompared(const QString &aFile, const QString &aReason)
{
    const QString failure
        = ::model::SourceFailureText(ShownFileName(aFile), ::model::InspectSourceFile(aFile));
    messageService().writeConsoleError(
        TranslateUIText(QStringLiteral("Cannot compare non-Magic files.")) + crlf
        + (failure.isEmpty() ? ShownFileName(aFile) + QStringLiteral(" - ") + aReason : failure));
}

QString willNowClose()
{
    return TranslatePhrase(QStringLiteral("Corbisant will now close."));
}

// The refusal that names the files, with the closing line.
QString listedPaths(const QString &aHeading, const QStringList &aPaths)
{
    return ListedPathsText(aHeading, aPaths, willNowClose());
}

StartupResult end(int aCode)
{
    exitController().setExitCode(aCode);
    startupState().CommandLineDiffMode = false;
    return { false, aCode };
}

// Presence, size and platform of the two files; a refusal gives its result.
std::optional<StartupResult> checkFiles(StartupScreens &aScreens)
{
    // The names are the files the arguments name, as given: a blank at either end is part of
    // the name, and a file of the trimmed name is another file.
    const StartupState &s = startupState();
    const QString left = s.LeftFileName;
    const QString right = s.RightFileName;
    const bool leftThere = !left.isEmpty() && QFileInfo::exists(left);
    const bool rightThere = !right.isEmpty() && QFileInfo::exists(right);
    if (!leftThere || !rightThere) {
        QStringList missing;
        if (!leftThere)
            missing.append(ShownFileName(left));
        if (!rightThere)
            missing.append(ShownFileName(right));
        refuse(listedPaths(QStringLiteral("Trying to compare missing files:"), missing));
        return end(leftThere ? CompareExit::SecondFileMissingOrEmpty
                             : CompareExit::FirstFileMissing);
    }
    // A file that is there but cannot be read (no permission, a folder, a pipe, a device) says
    // why, rather than passing for an empty one.
    const QString files[2] = { left, right };
    const TInputFileLook looks[2]
        = { TFileUtils::LookAtInputFile(left), TFileUtils::LookAtInputFile(right) };
    QStringList unreadable;
    QStringList empty;
    for (int i = 0; i < 2; ++i) {
        if (!looks[i].Opened)
            unreadable.append(ShownFileName(files[i]) + QStringLiteral(" - ") + looks[i].Why);
        else if (looks[i].Size <= 0)
            empty.append(ShownFileName(files[i]));
    }
    if (!unreadable.isEmpty()) {
        refuse(listedPaths(QStringLiteral("These files cannot be read:"), unreadable));
        return end(CompareExit::SecondFileMissingOrEmpty);
    }
    if (!empty.isEmpty()) {
        refuse(listedPaths(QStringLiteral("File size = 0 KB :"), empty));
        return end(CompareExit::SecondFileMissingOrEmpty);
    }
    for (int i = 0; i < 2; ++i) {
        const QString &p = files[i];
        if (!looks[i].MagicSource) {
            sayNotCompared(p, QStringLiteral("it is not a Magic xpa XML source"));
            aScreens.hideSplash();
            aScreens.showMessageWindow(
                TranslateUIText(QStringLiteral("Cannot compare non-Magic files.")));
            return end(CompareExit::CannotCompare);
        }
    }
    for (const QString &p : { left, right }) {
        if (!compare_app::readers::IsSourceVersionSupported(
                compare_app::readers::GetVersionFromXMLSource(p))) {
            aScreens.hideSplash();
            compare_app::readers::ShowIncompatibleVersionWarning(p);
            return end(CompareExit::NotCompared);
        }
    }
    return std::nullopt;
}

// Stores a setting a switch gives, unless it holds that value already: each write rewrites the
// settings file.
void storeSwitchSetting(const QString &aName, const QString &aValue)
{
    if (ReadRegistryString(aName) != aValue)
        WriteRegistryString(aName, aValue);
}

void storeSwitchSettings()
{
    QString project;
    GetCmdLineSwitchValue(QStringLiteral("source"), true, project);
    if (!project.isEmpty()) {
        storeSwitchSetting(QStringLiteral("CurrentProjectFile_single"), project);
        storeSwitchSetting(QStringLiteral("MultipleProjectsSVN"), QStringLiteral("0"));
    }
    if (hasSwitch("hide_proj_info")) {
        for (const SettingValue &setting : FirstRunHiddenSettings())
            storeSwitchSetting(setting.name, setting.value);
    }
}

// The source folder of the current project, which lets the comparison resolve references of
// the two files; empty when no current project is set or it cannot be used.
QString readReferenceSourceFolder()
{
    const bool single
        = ReadRegistryString(QStringLiteral("MultipleProjectsSVN")) == QLatin1String("0");
    const QString project
        = ReadRegistryString(single ? QStringLiteral("CurrentProjectFile_single")
                                    : QStringLiteral("CurrentProjectFile_multiple"));
    if (!FileNameExists(project))
        return QString();
    return compare_app::loading::ReadProjectFile(project.trimmed());
}

// The folder whose repositories name what the two files refer to: the current project's source
// folder; without a usable current project, the project source folder the files lie in, so that
// a version-control client's comparison of a working copy's file names its data sources,
// programs and components as that project does.
void takeReferenceSourceFolder()
{
    StartupState &s = startupState();
    s.ReferenceSourceFolder = readReferenceSourceFolder();
    s.CommandLineWithSourceFolder = false;
    if (!s.ReferenceSourceFolder.trimmed().isEmpty())
        return;
    s.ReferenceSourceFolder = SourceFolderOfComparedFiles(s.LeftFileName, s.RightFileName);
    s.CommandLineWithSourceFolder = !s.ReferenceSourceFolder.isEmpty();
}

bool isIndexOrHeaders(TObjectType aKind)
{
    return aKind == records::obDataSourcesIndex || aKind == records::obProgramHeaders;
}

std::optional<StartupResult> handOver()
{
    if (ReadRegistryString(QStringLiteral("RunExternalTool")) == QLatin1String("1")) {
        QStringList arguments;
        for (int n = 1; n <= 4; ++n)
            arguments.append(GetCommandLineParameter(n));
        const QString parameters = ExternalToolParameterLine(
            ReadRegistryString(QStringLiteral("ExternalToolParameters")).trimmed(), arguments);
        // A tool that does not start is not reported: the client gets the same code either way.
        QProcess::startDetached(ReadRegistryString(QStringLiteral("ExternalToolCommand")).trimmed(),
                                QProcess::splitCommand(parameters));
        return end(CompareExit::CannotCompare);
    }
    // Exports of a kind no repository reader knows are compared as indented text (the
    // supporting-files page); a file among them that is not XML is refused by that comparison.
    return std::nullopt;
}

std::optional<StartupResult> checkKinds()
{
    StartupState &s = startupState();
    s.LeftKind
        = compare_app::readers::XMLSourceContentTypeAndVersion(s.LeftFileName, s.LeftSourceVersion);
    s.RightKind = compare_app::readers::XMLSourceContentTypeAndVersion(s.RightFileName,
                                                                       s.RightSourceVersion);
    s.kinds = KindFlagsOf(s.LeftKind, s.RightKind);
    // Two exports of an empty repository tell no kind, but they are sources all the same.
    if (s.LeftKind == records::obNone && s.RightKind == records::obNone
        && compare_app::readers::IsHeaderOnlySource(s.LeftFileName.trimmed())
        && compare_app::readers::IsHeaderOnlySource(s.RightFileName.trimmed())) {
        s.kinds = CompareKindFlags {};
        s.kinds.FilesHoldHeadersOnly = true;
    }
    if (IsIndexOrHeadersSourcePair(s.LeftKind, s.RightKind)) {
        refuse(TranslatePhrase(QStringLiteral("Corbisant can not compare ProgramHeaders.xml and "
                                              "DataSourcesIndex.xml XML source files."))
               + crlf + crlf
               + TranslatePhrase(
                   QStringLiteral("These source files are dynamically generated by Magic studio."))
               + crlf + crlf + willNowClose());
        return end(CompareExit::NotCompared);
    }
    if (s.kinds.FilesHoldSupportingFiles)
        return handOver();
    return std::nullopt;
}

void showFirstRunWhenAsked(StartupScreens &aScreens)
{
    if (!FirstRunWindowDue())
        return;
    aScreens.showFirstRun();
    takeReferenceSourceFolder();
}

} // namespace

QString SourceFolderOfComparedFiles(const QString &aLeftFile, const QString &aRightFile)
{
    for (const QString &file : { aLeftFile, aRightFile }) {
        const QString trimmed = file.trimmed();
        if (trimmed.isEmpty())
            continue;
        const QString folder = QFileInfo(trimmed).absolutePath();
        if (QFileInfo(foundation::FileInFolderAnyCase(folder, QStringLiteral("Progs.xml")))
                .isFile())
            return folder;
    }
    return QString();
}

CompareKindFlags KindFlagsOf(TObjectType aLeft, TObjectType aRight)
{
    using namespace records;
    CompareKindFlags f;
    const auto either = [&](TObjectType k) { return aLeft == k || aRight == k; };
    if (aLeft == aRight) {
        f.FilesHoldModels = aLeft == obModel;
        f.FilesHoldDataSources = aLeft == obDataSource;
        f.FilesHoldPrograms = aLeft == obProgram;
        f.FilesHoldHelps = aLeft == obHelp;
        f.FilesHoldRights = aLeft == obRight;
        f.FilesHoldMenus = aLeft == obMenu;
        f.FilesHoldComponents = aLeft == obComponent;
        f.FilesHoldProgs = aLeft == obProgs;
        // Two project-properties files are compared as such, as a pair of mixed kinds with one
        // of them is: left without a flag, they would be neither compared nor refused.
        f.FilesHoldProjProps = aLeft == obProjProps;
        f.FilesHoldSupportingFiles = isIndexOrHeaders(aLeft) || aLeft == obSupportingFile;
    } else if (aLeft != obNone || aRight != obNone) {
        f.FilesHoldModels = either(obModel);
        f.FilesHoldDataSources = either(obDataSource);
        f.FilesHoldPrograms = either(obProgram);
        f.FilesHoldHelps = either(obHelp);
        f.FilesHoldRights = either(obRight);
        f.FilesHoldMenus = either(obMenu);
        f.FilesHoldComponents = either(obComponent);
        f.FilesHoldProgs = either(obProgs);
        f.FilesHoldProjProps = either(obProjProps);
        f.FilesHoldSupportingFiles = isIndexOrHeaders(aLeft) || aLeft == obSupportingFile;
    }
    const bool anyRepository = f.FilesHoldModels || f.FilesHoldDataSources || f.FilesHoldPrograms
        || f.FilesHoldHelps || f.FilesHoldRights || f.FilesHoldMenus || f.FilesHoldComponents
        || f.FilesHoldProjProps;
    if (!anyRepository && aLeft == obNone && aRight == obNone && !f.FilesHoldProgs)
        f.FilesHoldSupportingFiles = true;
    return f;
}

records::TRepository ComparedRepository(const CompareKindFlags &aFlags)
{
    using namespace records;
    const std::pair<bool, TRepository> order[] = {
        { aFlags.FilesHoldModels, rpModels }, { aFlags.FilesHoldDataSources, rpDataSources },
        { aFlags.FilesHoldHelps, rpHelps },   { aFlags.FilesHoldRights, rpRights },
        { aFlags.FilesHoldMenus, rpMenus },   { aFlags.FilesHoldComponents, rpCRR },
        { aFlags.FilesHoldProgs, rpProgs },   { aFlags.FilesHoldProjProps, rpProjProps },
    };
    for (const auto &[set, repository] : order) {
        if (set)
            return repository;
    }
    return rpNone;
}

bool IsTwoFileCommandLine(const QStringList &aArguments)
{
    if (aArguments.isEmpty() || aArguments.first().isEmpty())
        return false;
    int files = 0;
    for (const QString &a : aArguments) {
        // A "/" that starts an absolute path does not make a switch (foundation's rule), or no
        // file named by its full path could ever be compared here.
        const bool isSwitch = IsCommandLineSwitch(a) || a.startsWith(QLatin1Char('\\'));
        files += isSwitch ? 0 : 1;
    }
    return files >= 2;
}

QString ExternalToolParameterLine(const QString &aParameters, const QStringList &aArguments)
{
    QString line = aParameters;
    for (int n = 1; n <= 4; ++n) {
        const QString mark = QLatin1Char('%') + QString::number(n);
        const qsizetype at = line.indexOf(mark);
        if (at < 0)
            continue;
        const QString argument = n <= aArguments.size() ? aArguments.at(n - 1) : QString();
        line.replace(at, mark.size(), QStringLiteral(" \"") + argument + QStringLiteral("\" "));
        line = line.trimmed();
    }
    return line.trimmed();
}

namespace {

StartupState g_startupState;

} // namespace

StartupState &startupState()
{
    return g_startupState;
}

foundation::CompareOptions WithRepositoriesLoaded(foundation::CompareOptions aOptions)
{
    return compare_app::compare::WithRepositoriesLoaded(startupState().RepositoriesLoaded,
                                                        std::move(aOptions));
}

void HeadlessStartupScreens::showMessageWindow(const QString &aText)
{
    calls.append(QStringLiteral("message"));
    messageText = aText;
}

StartupResult RunStartup(const QStringList &aArguments, StartupScreens &aScreens)
{
    StartupState &s = startupState();
    s.reset();
    AppCtrl().Japanese_version = false;
    RegistryConfig().RegistryKey = QStringLiteral("Software\\Corbisant 4");
    RegistryConfig().RegistryRoot = rrCurrentUser;
    ParseCommandLine(aArguments);

    // The machine-wide settings count as an installation; a missing one is told in a box.
    if (!InstallationPresent(title, true, false)) {
        exitController().setExitCode(CompareExit::Success);
        return { false, CompareExit::Success };
    }
    // The program runs on without the copy: the user's settings are written at the next save.
    if (!CopyMachineSettingsToUser())
        AddLoadingLog(
            QStringLiteral("Machine settings could not be copied to the user's settings"));
    ResetUserInterface();
    SoftwareSettings().UILanguage
        = IsJapaneseLanguageCode(ReadRegistryString(QStringLiteral("Language"))) ? laJAPANESE
                                                                                 : laDefault;
    StartLoadingStopwatch();
    AddLoadingLog(QStringLiteral("Compare tool starting..."));

    const QStringList arguments = aArguments.mid(1);
    s.CommandLineDiffMode = IsTwoFileCommandLine(arguments);
    s.RepositoriesLoaded = {};
    s.RepositoriesLoaded.CommandLineMode = s.CommandLineDiffMode;
    s.CompareResultSwitch = hasSwitch("cmp_result");
    if (s.CommandLineDiffMode)
        aScreens.showSplash(hasSwitch("dbg_splash"));
    exitController().setExitCode(CompareExit::NotCompared);

    LoadProgramTranslation();
    InitCompareUserMessages();
    // The placeholder of a component's unnamed items is a line text like any other; the lines,
    // the columns and the comparisons of this run all read this one wording.
    ::text::SetInComponentText(TranslatePhrase(::text::kInComponentText));
    if (!s.CommandLineDiffMode)
        return { true, CompareExit::NotCompared };

    if (hasSwitch("show_cmd"))
        aScreens.showCommandLineDetails(FormatCommandLineForMemo(CommandLine().CommandLine));
    // The first two arguments are the two files, even when they look like switches.
    s.LeftFileName = GetCommandLineParameter(1);
    s.RightFileName = GetCommandLineParameter(2);
    if (const auto refused = checkFiles(aScreens))
        return *refused;
    storeSwitchSettings();
    takeReferenceSourceFolder();
    if (const auto refused = checkKinds())
        return *refused;
    showFirstRunWhenAsked(aScreens);
    return { true, CompareExit::NotCompared };
}

} // namespace compare_app::app
