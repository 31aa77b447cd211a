// compare_sides: compares two versions of a project, or two source files, as the compare
// program compares them, and prints one JSON object with, per compared list (each repository,
// the programs list "Progs", the project properties, the programs and their tasks), the rows of
// each side and the number of lines marked "A", "D" and "C".
//
// Two projects go through the load and comparison that the window's "Load && Compare" runs: the
// project files are read, the sources they name loaded with every reading rule, version check
// and reference pass of the compare program, and compared with the window's default options
// (lines matched by ISN, a changed last update not marked). Two source files go through the
// comparison of a two-file command line. A file that does not parse, or a project that does not
// load, is named on the standard error and the command exits with 1; wrong arguments, and files
// that the compare program does not compare (of no kind, of two kinds, generated index files),
// exit with 2.
//
//   compare_sides <left project file | folder holding one> <right project file | folder>
//   compare_sides <left source file> <right source file>

#include "compare_program_sides.h"
#include "side_comparison.h"
#include "side_loading.h"

#include "compare_app/app/file_comparison.h"
#include "compare_app/app/project_comparison.h"
#include "compare_app/app/startup.h"
#include "compare_app/compare/repositories_loaded.h"
#include "compare_app/readers/repository_readers.h"
#include "foundation/data_unit.h"
#include "foundation/messages.h"
#include "foundation/user_messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

namespace {

// The project file a path names: the path itself when it is a file, else the one project file
// (*.edp) of the folder; empty when there is none or more than one.
QString projectFileOf(const QFileInfo &aPath)
{
    if (aPath.isFile())
        return aPath.absoluteFilePath();
    const QFileInfoList projects
        = QDir(aPath.absoluteFilePath()).entryInfoList({ QStringLiteral("*.edp") }, QDir::Files);
    return projects.size() == 1 ? projects.first().absoluteFilePath() : QString();
}

bool isProjectFile(const QFileInfo &aPath)
{
    return aPath.suffix().compare(QStringLiteral("edp"), Qt::CaseInsensitive) == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: compare_sides <left project | file> <right project | file>\n";
        return 2;
    }

    // Messages of the loaders go to the standard error, keeping the standard output JSON only.
    QFile messagesOut;
    if (!messagesOut.open(stderr, QIODevice::WriteOnly))
        return 2;
    foundation::ConsoleMessageService console(&messagesOut, &messagesOut);
    foundation::ScopedMessageService scoped(console);
    foundation::InitCompareUserMessages();

    const QFileInfo left(args.at(1));
    const QFileInfo right(args.at(2));
    const bool projects
        = (left.isDir() || isProjectFile(left)) && (right.isDir() || isProjectFile(right));
    if (projects) {
        const QString files[2] = { projectFileOf(left), projectFileOf(right) };
        for (int side = 0; side < 2; ++side) {
            if (files[side].isEmpty()) {
                err << "compare_sides: no single project file in "
                    << (side == 0 ? left : right).filePath() << "\n";
                return 2;
            }
        }
        compare_app::app::startupState().RepositoriesLoaded.reset();
        foundation::CompareOptions options = compare_app::app::WithRepositoriesLoaded();
        options.cbCompareWithISN = true;
        options.cbMarkChangedIfLastUpdateHasChanged = false;
        const compare_app::app::ProjectComparisonResult result
            = compare_app::app::LoadAndCompareProjects(files[0], files[1], {}, true, options);
        if (result.outcome != compare_app::app::ProjectComparisonOutcome::Compared) {
            err << "compare_sides: could not load " << result.failedFile << " ("
                << result.failureReason << ")\n";
            return 1;
        }
        const QByteArray json = side_comparison::ReportJson(
            files[0], files[1], true, {},
            compare_program_sides::CountComparedLists(result.projects));
        std::fwrite(json.constData(), 1, std::size_t(json.size()), stdout);
        return 0;
    }

    if (!left.isFile() || !right.isFile()) {
        err << "compare_sides: give two project files or folders, or two source files\n";
        return 2;
    }
    records::TObjectType kinds[2];
    for (int side = 0; side < 2; ++side) {
        const QString file = (side == 0 ? left : right).absoluteFilePath();
        if (!side_loading::ParsesAsXml(file)) {
            err << "compare_sides: could not read " << file << "\n";
            return 1;
        }
        kinds[side] = compare_app::readers::XMLSourceContentType(file);
    }
    if (kinds[0] != kinds[1]) {
        err << "compare_sides: the two files hold different kinds of source ("
            << foundation::GetObjectTypeName(kinds[0]) << ", "
            << foundation::GetObjectTypeName(kinds[1]) << ")\n";
        return 2;
    }
    const compare_app::app::CompareKindFlags flags
        = compare_app::app::KindFlagsOf(kinds[0], kinds[1]);
    if (flags.FilesHoldSupportingFiles || kinds[0] == records::obDataSourcesIndex
        || kinds[0] == records::obProgramHeaders) {
        err << "compare_sides: " << left.filePath()
            << " is not a source file that the compare program compares\n";
        return 2;
    }
    compare_app::app::startupState().reset();
    const compare_app::app::FileComparisonResult result = compare_app::app::CompareTwoFiles(
        left.absoluteFilePath(), right.absoluteFilePath(), flags);
    if (!result.compared) {
        err << "compare_sides: could not read " << left.absoluteFilePath() << " or "
            << right.absoluteFilePath() << ": " << result.failure << "\n";
        return 1;
    }
    const QByteArray json
        = side_comparison::ReportJson(left.absoluteFilePath(), right.absoluteFilePath(), true, {},
                                      compare_program_sides::CountComparedLists(result.projects));
    std::fwrite(json.constData(), 1, std::size_t(json.size()), stdout);
    return 0;
}
