#include "compare_app/loading/project_loading.h"

#include "compare_app/loading/derived_lists.h"
#include "compare_app/loading/reference_passes.h"
#include "compare_app/model/loading_arrays.h"
#include "compare_app/model/project_store.h"
#include "compare_app/readers/program_post_read.h"
#include "compare_app/readers/program_readers.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/reading_lookups.h"
#include "compare_app/readers/repository_readers.h"
#include "compare_app/readers/source_versions.h"
#include "foundation/file_utils.h"
#include "foundation/messages.h"
#include "foundation/regular_file.h"
#include "foundation/translation.h"
#include "model/capacities.h"
#include "model/program_loader.h"
#include "model/program_reader.h"
#include "model/project_store.h"
#include "model/reading_conventions.h"
#include "model/repository_loader.h"
#include "model/source_document.h"
#include "model/store.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace compare_app::loading {

namespace {

using namespace records;

ProjectLoadingState g_projectLoading;

// The slot a whole load reads its programs against: none, since every lookup of a whole load
// searches the current data. The documents the program reader keeps for it move to the side's
// slot once the side is stored.
constexpr int kCurrentData = -1;

// The messages of a project file that cannot be used, as the platform words them: the
// translated sentence, a blank line and the file's name.
QString projectFileMessage(const char *aSentence, const QString &aFile)
{
    return foundation::TranslatePhrase(QString::fromLatin1(aSentence)) + QStringLiteral("\r\n\r\n")
        + aFile.trimmed();
}

void tellUser(const QString &aText)
{
    foundation::ShowMessageOrConsole(aText, true);
}

QString unreadableMark()
{
    return foundation::TranslatePhrase(QStringLiteral("unreadable"));
}

// The progress of one load: a position counted in steps of one hundredth of the estimated
// program count, handed to the caller's hook, which may stop the load.
class Progress
{
public:
    Progress(const LoadProgressHook &aHook, int aMaximum)
        : m_hook(aHook)
        , m_maximum(std::max(aMaximum, 0))
        , m_step(std::max(aMaximum / 100, 1))
    { }

    // Advances by a number of steps; false when the user asked to stop.
    bool advance(int aSteps) { return moveTo(m_position + aSteps * m_step); }
    // Advances by a number of positions: the programs count one position each.
    bool advanceBy(int aPositions) { return moveTo(m_position + aPositions); }
    bool moveTo(int aPosition)
    {
        m_position = aPosition;
        if (m_hook && !m_hook(m_position, m_maximum))
            m_cancelled = true;
        return !m_cancelled;
    }
    bool cancelled() const { return m_cancelled; }
    // The hook the merge program's loaders call after each repository.
    ::model::LoadProgress repositoryHook()
    {
        return [this] { return advance(1); };
    }

private:
    LoadProgressHook m_hook;
    int m_maximum = 0;
    int m_step = 1;
    int m_position = 0;
    bool m_cancelled = false;
};

// The program documents the program reader keeps, by the slot their rows are in.
std::map<int, std::vector<std::shared_ptr<pugi::xml_document>>> &programDocuments()
{
    return compare_app::readers::readersState().programs.documents;
}

// Everything one load may leave behind, released when the load does not complete: the rows of
// the current data and the documents they point into, both those every parse keeps and those
// the program reader keeps for the rows it read. Documents read before the load began (the
// other side's) stay.
class LoadTransaction
{
public:
    LoadTransaction()
        : m_documents(::model::projectStore().readDocuments.size())
    {
        programDocuments().erase(kCurrentData);
    }

    void discard()
    {
        ::model::TComp_Data dropped;
        ::model::MoveCurrentDataIntoSide(dropped, QString());
        auto &documents = ::model::projectStore().readDocuments;
        if (documents.size() > m_documents)
            documents.resize(m_documents);
        programDocuments().erase(kCurrentData);
    }

    // The side is stored: the program documents read for it are its own from now on, in place
    // of those of any earlier load of the side.
    static void keepForSide(int aSide)
    {
        auto &bySlot = programDocuments();
        const auto read = bySlot.find(kCurrentData);
        if (read == bySlot.end()) {
            bySlot.erase(aSide);
            return;
        }
        bySlot[aSide] = std::move(read->second);
        bySlot.erase(kCurrentData);
    }

private:
    std::size_t m_documents;
};

// An empty slot for a side whose load did not complete: nothing of an earlier load of that
// side may be taken for the project the user asked for. The program documents kept for the
// side's rows go with them.
void emptySideSlot(int aSide)
{
    compare_app::model::CompDataSlots &sideSlots = compare_app::model::compareStore().CompData;
    if (std::size_t(aSide) >= sideSlots.size())
        sideSlots.resize(std::size_t(aSide) + 1);
    if (::model::TComp_Data *slot = sideSlots.replaceable(aSide))
        *slot = ::model::TComp_Data {};
    compare_app::readers::readersState().programs.documents.erase(aSide);
}

SideLoadResult failed(const QString &aFile, const QString &aReason)
{
    SideLoadResult result;
    result.outcome = SideLoadOutcome::Failed;
    result.failedFile = aFile;
    result.failureReason = aReason;
    g_projectLoading.LoadAborted = true;
    return result;
}

SideLoadResult cancelled()
{
    SideLoadResult result;
    result.outcome = SideLoadOutcome::Cancelled;
    g_projectLoading.LoadAborted = true;
    return result;
}

// The outcome of the merge program's repository loader as the side's outcome: a file it could
// not use fails the side (its message was shown), a cancel cancels it.
std::optional<SideLoadResult> repositoriesOutcome(const ::model::ProjectLoadResult &aLoaded,
                                                  const Progress &aProgress)
{
    if (!aLoaded.failedFiles.isEmpty())
        return failed(aLoaded.failedFiles.first(), QStringLiteral("cannot be read"));
    if (aLoaded.aborted || aProgress.cancelled())
        return cancelled();
    return std::nullopt;
}

// The programs outline: the Folders element of its header, read as the programs' folder list
// from 13.21 on and as the older folder outline before it.
void readProgramFolders(const QString &aProgsFile, bool aProgramsRead)
{
    if (aProgsFile.isEmpty())
        return;
    const ::model::SourceDocument source = ::model::ParseSourceFile(aProgsFile);
    if (!source.parsed())
        return;
    const pugi::xml_node folders = source.root().child("Header").child("Folders");
    if (compare_app::readers::readersState().versions.flags.IsSource1321OrLater) {
        if (folders)
            compare_app::readers::ReadFolderListXML(rpProgs, folders);
    } else if (aProgramsRead) {
        compare_app::readers::ReadProgramFolderOutline(folders);
    }
}

// The files of a source folder, listed once: a load of many programs looks each up by its
// name in any letter case, and a folder read again for each would cost as much as the load.
class ProgramFilesOfFolder
{
public:
    explicit ProgramFilesOfFolder(const QString &aFolder)
        : m_folder(aFolder)
    {
        // Pipes and devices are listed too: a program file that is one is found, and refused
        // by what it is rather than taken for missing.
        const QStringList names = m_folder.entryList(QDir::Files | QDir::System | QDir::Hidden);
        for (const QString &name : names) {
            if (::model::IsProgramFileName(name))
                ++m_programFiles;
            m_byFoldedName.insert(name.toCaseFolded(), name);
        }
    }

    // The folder's file of that name in any letter case; the path of the name as asked when
    // no file matches.
    QString file(const QString &aName) const
    {
        const auto found = m_byFoldedName.constFind(aName.toCaseFolded());
        return m_folder.filePath(found == m_byFoldedName.cend() ? aName : *found);
    }
    qsizetype programFiles() const { return m_programFiles; }

private:
    QDir m_folder;
    QHash<QString, QString> m_byFoldedName;
    qsizetype m_programFiles = 0;
};

// Program files an outline may name beyond those the folder holds before it is taken for
// another folder's outline (the missing ones are shown as unreadable).
constexpr qsizetype kMissingProgramFilesAllowed = 100;

// Reads a program file of a whole load with what its readers say held back: a file that cannot
// be read is named in one message with the others at the end of the load, not in a message of
// its own that stops the load until answered. What the readers say of a file that was read is
// passed on as it was said.
compare_app::readers::ProgramFileRead readProgramQuietly(int aProgram, const QString &aFile)
{
    // A name that leads to no file, or to something other than a file, is not read at all.
    const QFileInfo info(aFile);
    if (!info.isFile()) {
        compare_app::readers::ProgramFileRead refused;
        refused.failedFile = aFile;
        refused.reason = info.exists() || info.isSymLink() ? foundation::NotARegularFileReason()
                                                           : QStringLiteral("file not found");
        return refused;
    }
    foundation::MessageService &outer = foundation::messageService();
    foundation::RecordingMessageService held;
    compare_app::readers::ProgramFileRead read;
    {
        const foundation::ScopedMessageService quiet(held);
        read = ReadProgramSourceFile(aProgram, aFile);
    }
    if (read.loaded) {
        for (const foundation::Message &message : std::as_const(held.shown))
            outer.show(message);
        for (const QString &line : std::as_const(held.consoleLines))
            outer.writeConsole(line);
    }
    return read;
}

// The row of a program whose file cannot be read: it keeps the program's place, number and
// folder, so that the programs tree shows it, marked unreadable with the reason, beside the
// other side's program, and the programs after it keep their numbers.
void addUnreadableProgram(int aProgram, const TProgsDetail &aEntry, const QString &aReason)
{
    std::vector<TProgram> &programs = ::model::sideData(-1)->Programs;
    if (programs.size() < std::size_t(aProgram) + 1)
        programs.resize(std::size_t(aProgram) + 1);
    TProgram &row = programs[std::size_t(aProgram)];
    row.Program_ID = aProgram;
    row.v10_ID = aEntry.ProgISN;
    const QString name = aEntry.ProgramName.isEmpty()
        ? QStringLiteral("Prg_%1.xml").arg(aEntry.ProgISN)
        : aEntry.ProgramName;
    row.Name = name + QStringLiteral(" - ") + unreadableMark() + QStringLiteral(": ") + aReason;
    row.Folder = QString::number(aEntry.FolderISN);
    ::model::SetNextProgramNumber(aProgram + 1);
}

// Reads the repositories, the outline and every program it lists into the current data.
std::optional<SideLoadResult> loadProjectSources(const QString &aFolder, Progress &aProgress,
                                                 int &aProgramFiles,
                                                 QList<UnreadableProgram> &aUnreadable)
{
    ::model::TComp_Data &current = *::model::sideData(-1);
    ::model::projectStore().SourceProjectInfo.SourceFolder = aFolder;
    if (const auto outcome = repositoriesOutcome(
            ::model::LoadProjectWithoutPrograms(0, aProgress.repositoryHook()), aProgress))
        return outcome;
    // The data sources count five steps: one was reported after them.
    if (!aProgress.advance(4))
        return cancelled();

    const QString progsFile = foundation::FileInFolderAnyCase(aFolder, QStringLiteral("Progs.xml"));
    if (!QFileInfo(progsFile).isFile())
        return std::nullopt;
    const ::model::RepositoryLoadResult outline
        = compare_app::readers::LoadRepository(rpProgs, 0, progsFile);
    if (outline.outcome == ::model::LoadOutcome::Invalid)
        return failed(outline.failedFile, outline.failureReason);
    // Each program of the outline is named its folder from the outline's own folder list.
    for (TProgsDetail &entry : current.Progs) {
        if (entry.ProgISN > 0)
            GetFolderNameByISN(entry.FolderISN, entry.Folder);
    }

    // Each program the outline lists, in its order, from its own file. The folder is listed
    // once: looking each name up in it would read the folder once per program.
    const ProgramFilesOfFolder folderFiles(aFolder);
    QStringList files;
    std::vector<TProgsDetail> entries;
    for (const TProgsDetail &entry : current.Progs) {
        if (entry.ProgISN <= 0)
            continue;
        files.append(folderFiles.file(QStringLiteral("Prg_%1.xml").arg(entry.ProgISN)));
        entries.push_back(entry);
    }
    // An outline that names far more programs than the folder holds is not this folder's: it
    // is refused before any program is looked for, not after a long load of what is missing.
    const qsizetype missing = files.size() - folderFiles.programFiles();
    if (missing > kMissingProgramFilesAllowed && missing > folderFiles.programFiles()) {
        const QString reason
            = QStringLiteral("it names %1 programs, and the folder holds %2 program files")
                  .arg(files.size())
                  .arg(folderFiles.programFiles());
        tellUser(::model::FileErrorText(progsFile, reason));
        return failed(progsFile, reason);
    }
    ::model::PresizeProgramArrays();
    current.Programs.reserve(std::size_t(files.size()) + 1);
    ::model::SetNextProgramNumber(1);
    compare_app::readers::ClearProgramsByISNIndex();
    auto &flags = compare_app::readers::readersState().versions.flags;
    flags.SavedIsSource1310OrLater = flags.IsSource1310OrLater;

    QStringList unreadable;
    const ::model::SourcePrefetch ahead(files);
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString &file = files[i];
        const TProgsDetail &entry = entries[std::size_t(i)];
        const int before = ::model::NextProgramNumber();
        const compare_app::readers::ProgramFileRead read = readProgramQuietly(before, file);
        if (!read.loaded) {
            // A reader that failed part-way has left rows of the program behind: the side
            // cannot be told apart from a whole one, and is not compared.
            if (::model::NextProgramNumber() != before
                || current.Programs.size() > std::size_t(before)) {
                tellUser(::model::FileErrorText(file, read.reason));
                return failed(read.failedFile.isEmpty() ? file : read.failedFile, read.reason);
            }
            // One program that cannot be read leaves the rest to compare: it stands in the
            // programs tree as unreadable, and the user is told of every such file at the end.
            const QString reason
                = read.reason.isEmpty() ? QStringLiteral("file cannot be read") : read.reason;
            unreadable.append(::model::FileErrorText(file, reason));
            aUnreadable.append({ file, reason, entry.ProgISN });
            addUnreadableProgram(before, entry, reason);
        } else {
            ++aProgramFiles;
        }
        const int after = ::model::NextProgramNumber();
        if (after > before && std::size_t(after - 1) < current.Programs.size())
            current.Programs[std::size_t(after - 1)].Folder = QString::number(entry.FolderISN);
        if ((i + 1) % 10 == 0 && !aProgress.advanceBy(10))
            return cancelled();
    }
    if (!unreadable.isEmpty())
        tellUser(foundation::TranslatePhrase(QStringLiteral(
                     "These program files cannot be read; the other programs are compared:"))
                 + QStringLiteral("\r\n\r\n") + unreadable.join(QStringLiteral("\r\n")));
    flags.IsSource1310OrLater = flags.SavedIsSource1310OrLater;
    ::model::TrimProgramArrays();
    compare_app::readers::AfterPrograms();
    // Once per side: the program references of older sources name programs by ISN, and only
    // now are all the side's programs there to be found.
    compare_app::readers::ResolveProgramISNReferences();
    readProgramFolders(progsFile, true);
    return std::nullopt;
}

// The passes that make a side's data consistent once all of it is read, then the move into the
// side's slot.
void finishSide(int aSide, const QString &aProjectFile, const QString &aName)
{
    // The right-hand project carries the lists that name objects through literals and
    // properties; a project read from its XML export has no source-table list to build.
    const bool rightSide = aSide == 1;
    if (rightSide) {
        BuildExpressionLiterals(true);
        BuildProgIdxValues();
        BuildSelectProgramList();
    }
    compare_app::model::BuildNewIndexes();
    // The left-hand project keeps the empty marks its program files carry; the right-hand
    // one's are worked out from what its programs hold.
    if (rightSide)
        compare_app::readers::MarkEmptyPrograms();
    ::model::InitMagicEventTables();
    ::model::ConvertModeLiteralsInExpressions();
    RunPostLoadReferencePasses();
    compare_app::readers::RecordSideReferenceForms(aSide);
    if (rightSide)
        BuildKeyLiterals(true);
    NormalizeReaderComponentReferences();
    compare_app::readers::FillAllSubTasks();
    ::model::sideData(-1)->ProjectName = aName;
    compare_app::model::StoreLoadedProjectIntoCompData(aName, aProjectFile, aSide);
}

} // namespace

ProjectLoadingState &projectLoadingState()
{
    return g_projectLoading;
}

QString ReadProjectFile(const QString &aProjectFile, QString *aFailureReason)
{
    const auto refuse = [&](const char *aSentence, const QString &aReason) {
        tellUser(projectFileMessage(aSentence, aProjectFile));
        g_projectLoading.LoadAborted = true;
        if (aFailureReason)
            *aFailureReason = aReason;
        return QString();
    };
    const QString file = aProjectFile.trimmed();
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return refuse("Project file seems invalid.", QStringLiteral("file not found"));
    const ::model::SourceDocument source = ::model::ParseSourceFile(file);
    if (!source.parsed())
        return refuse(
            "Project file seems invalid.",
            ::model::WithSourceDetail(::model::SourceFailureReason(source.status), source));
    const pugi::xml_node project = compare_app::readers::FindProjectElement(source.root());
    if (!project)
        return refuse("Project file seems invalid.", QStringLiteral("holds no project"));
    // The folder is the project file's own joined with the one it names; a folder written with
    // backslashes is read on any platform.
    QString directory
        = QString::fromUtf8(project.child("SourceDirectory").attribute("val").value());
    directory.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString folder = QDir(QFileInfo(file).absolutePath()).filePath(directory);
    g_projectLoading.CurrentSourceFolder = folder;
    compare_app::readers::ApplySourceVersion(project);
    ::model::ApplySourceVersion(project);
    if (!QFileInfo(folder).isDir())
        return refuse("Source files are missing.", QStringLiteral("source folder not found"));
    return folder;
}

void SetSourceFolders(const QString &aLeftProjectFile, const QString &aRightProjectFile)
{
    g_projectLoading.ProjectInfo[0].SourceFolder = ReadProjectFile(aLeftProjectFile);
    g_projectLoading.ProjectInfo[1].SourceFolder = ReadProjectFile(aRightProjectFile);
}

void GetFolderNameByISN(int aFolderISN, QString &aName)
{
    for (const TFolderRec &folder : ::model::sideData(-1)->gFolders) {
        if (folder.FolderIsn == aFolderISN) {
            aName = folder.FolderName;
            return;
        }
    }
}

int GetProgramFolderISN(int aSide, int aProgramID)
{
    const ::model::TComp_Data *side = compare_app::model::compareStore().CompData.find(aSide);
    if (side == nullptr)
        return 0;
    for (const TProgsDetail &entry : side->Progs) {
        if (entry.ProgramID == aProgramID)
            return entry.FolderISN;
    }
    return 0;
}

void FinishProgramReadAlone(int aSide, int aProgram)
{
    std::vector<TProgram> &programs = ::model::sideData(-1)->Programs;
    if (aSide >= 0 && aSide <= 1 && aProgram > 0 && std::size_t(aProgram) < programs.size()) {
        programs[std::size_t(aProgram)].Folder
            = QString::number(GetProgramFolderISN(aSide, aProgram));
        // Older outlines give each folder a range of program positions; the rows before the
        // program's are empty here and go nowhere.
        if (!compare_app::readers::readersState().versions.flags.IsSource1321OrLater) {
            const QString progsFile = foundation::FileInFolderAnyCase(
                g_projectLoading.ProjectInfo[aSide].SourceFolder, QStringLiteral("Progs.xml"));
            if (QFileInfo(progsFile).isFile()) {
                const ::model::SourceDocument source = ::model::ParseSourceFile(progsFile);
                if (source.parsed())
                    compare_app::readers::ReadProgramFolderOutline(
                        source.root().child("Header").child("Folders"));
            }
        }
    }
    // The rest of what a whole load of the side does, in its order, over this program's rows:
    // the right-hand project's literal lists and empty-program marks, the mode literals, the
    // references, the key literals, and the component references as the comparison reads them.
    const bool rightSide = aSide == 1;
    if (rightSide) {
        BuildExpressionLiterals(true);
        BuildProgIdxValues();
        BuildSelectProgramList();
        compare_app::readers::MarkEmptyPrograms();
    }
    ::model::ConvertModeLiteralsInExpressions();
    RunProgramReferencePasses(aSide);
    if (rightSide)
        BuildKeyLiterals(true);
    NormalizeReaderComponentReferences();
}

compare_app::readers::ProgramFileRead ReadProgramSourceFile(int aProgram, const QString &aFile)
{
    return compare_app::readers::ReadProgramFile(kCurrentData, aProgram, aFile);
}

SideLoadResult LoadProjectIntoSide(const QString &aProjectFile, int aSide,
                                   const LoadProgressHook &aProgress)
{
    g_projectLoading.LoadAborted = false;
    compare_app::model::LoadingArraysState &arrays = compare_app::model::compareStore().Arrays;
    arrays.ProjectFileImport = false;
    if (QFileInfo(aProjectFile).suffix().compare(QStringLiteral("edp"), Qt::CaseInsensitive) != 0) {
        tellUser(projectFileMessage("Project file seems invalid.", aProjectFile));
        emptySideSlot(aSide);
        return failed(aProjectFile, QStringLiteral("not a project file"));
    }

    LoadTransaction transaction;
    const auto abandon = [&](SideLoadResult aResult) {
        transaction.discard();
        emptySideSlot(aSide);
        return aResult;
    };
    compare_app::model::ClearRepositoryArrays();
    arrays.ProjectFileImport = true;
    compare_app::model::InitGlobalTables();
    QString reason;
    const QString folder = ReadProjectFile(aProjectFile, &reason);
    if (folder.isEmpty())
        return abandon(failed(aProjectFile, reason));
    // The project's version decides whether it can be read at all.
    if (!compare_app::readers::IsSourceVersionSupported(
            compare_app::readers::GetVersionFromXMLSource(aProjectFile))) {
        compare_app::readers::ShowIncompatibleVersionWarning(aProjectFile);
        return abandon(failed(aProjectFile, QStringLiteral("version not supported")));
    }

    const ::model::ScopedReadingRules rules(compare_app::readers::CompareReadingRules());
    Progress progress(aProgress, compare_app::readers::EstimateProgramCountFromOutline(folder));
    if (!progress.moveTo(0))
        return abandon(cancelled());
    int programFiles = 0;
    QList<UnreadableProgram> unreadable;
    if (const auto outcome = loadProjectSources(folder, progress, programFiles, unreadable))
        return abandon(*outcome);
    finishSide(aSide, aProjectFile,
               aSide == 0 ? QStringLiteral("Project1") : QStringLiteral("Project2"));
    LoadTransaction::keepForSide(aSide);
    // The side's sources are known from here on, as after a load of its repositories alone;
    // its program names are read later from its outline and headers, in this folder.
    if (aSide == 0 || aSide == 1) {
        g_projectLoading.ProjectInfo[aSide].SourceFolder = folder;
        compare_app::readers::readersState().programs.SourceFolders[aSide] = folder;
    }
    SideLoadResult result;
    result.outcome = SideLoadOutcome::Loaded;
    result.programFiles = programFiles;
    result.unreadablePrograms = unreadable;
    return result;
}

SideLoadResult LoadProjectWithoutProgramsIntoSide(int aSide, const LoadProgressHook &aProgress)
{
    g_projectLoading.LoadAborted = false;
    if (aSide < 0 || aSide > 1)
        return failed(QString(), QStringLiteral("no such side"));
    const QString folder = g_projectLoading.ProjectInfo[aSide].SourceFolder;
    if (folder.isEmpty()) {
        emptySideSlot(aSide);
        return failed(QString(), QStringLiteral("no source folder"));
    }
    LoadTransaction transaction;
    const auto abandon = [&](SideLoadResult aResult) {
        transaction.discard();
        emptySideSlot(aSide);
        return aResult;
    };
    compare_app::model::ClearRepositoryArrays();
    ::model::InitDataCapacities();
    const ::model::ScopedReadingRules rules(compare_app::readers::CompareReadingRules());
    Progress progress(aProgress, 0);
    if (!progress.moveTo(0))
        return abandon(cancelled());
    ::model::projectStore().SourceProjectInfo.SourceFolder = folder;
    if (const auto outcome = repositoriesOutcome(
            ::model::LoadProjectWithoutPrograms(0, progress.repositoryHook()), progress))
        return abandon(*outcome);
    readProgramFolders(foundation::FileInFolderAnyCase(folder, QStringLiteral("Progs.xml")), false);
    compare_app::model::BuildNewIndexes();
    compare_app::readers::ResolveProgramISNReferences();
    // The repository rows are resolved here, once: the passes over a program read later keep
    // them out. Sub-model references stay identifiers, as a whole load leaves them and as the
    // model's details name them.
    RunRepositoryReferencePasses();
    compare_app::readers::RecordSideReferenceForms(aSide);
    NormalizeReaderComponentReferences();
    compare_app::model::CompDataSlots &sideSlots = compare_app::model::compareStore().CompData;
    if (std::size_t(aSide) >= sideSlots.size())
        sideSlots.resize(std::size_t(aSide) + 1);
    emptySideSlot(aSide);
    // The index ranges go with the rows: without them the side's data sources would show no
    // columns, and their changes would go unseen.
    const QString name = aSide == 0 ? QStringLiteral("Project1") : QStringLiteral("Project2");
    ::model::sideData(-1)->ProjectName = name;
    compare_app::model::StoreLoadedProjectIntoCompData(name, QString(), aSide);
    SideLoadResult result;
    result.outcome = SideLoadOutcome::Loaded;
    return result;
}

} // namespace compare_app::loading
