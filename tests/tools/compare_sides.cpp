// compare_sides: loads two versions of a project, or two source files of one kind, into the
// compare program's store, slots 0 (left) and 1 (right), as that program stores them, compares them
// as the compare program does (every repository, the programs list, the project properties and
// the programs with their tasks)
// and prints one JSON object with, per compared list, the rows of each side and the number of
// lines marked "A", "D" and "C". A file that does not parse is named on the
// standard error and the command exits with 1; wrong arguments, and files of a kind that is never
// loaded or of two different kinds, exit with 2.
//
//   compare_sides <left folder> <right folder>
//   compare_sides <left source file> <right source file>

#include "compare_program_sides.h"
#include "side_comparison.h"
#include "side_loading.h"

#include "compare/source_kind.h"
#include "compare_app/model/project_store.h"
#include "foundation/data_unit.h"
#include "foundation/messages.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: compare_sides <left folder | file> <right folder | file>\n";
        return 2;
    }

    // Messages of the loaders go to the standard error, keeping the standard output JSON only.
    QFile messagesOut;
    if (!messagesOut.open(stderr, QIODevice::WriteOnly))
        return 2;
    foundation::ConsoleMessageService console(&messagesOut, &messagesOut);
    foundation::ScopedMessageService scoped(console);

    const QFileInfo left(args.at(1));
    const QFileInfo right(args.at(2));
    const bool files = left.isFile() && right.isFile();
    if (!files && !(left.isDir() && right.isDir())) {
        err << "compare_sides: give two folders or two source files\n";
        return 2;
    }

    QStringList inputs;
    records::TObjectType kinds[2] = { records::obNone, records::obNone };
    for (int side = 0; side < 2; ++side) {
        const QFileInfo &info = side == 0 ? left : right;
        if (files) {
            QString version;
            kinds[side] = compare::XMLSourceContentTypeAndVersion(info.absoluteFilePath(), version);
            if (!side_loading::CanLoadKind(kinds[side])) {
                if (!side_loading::ParsesAsXml(info.absoluteFilePath())) {
                    err << "compare_sides: could not read " << info.absoluteFilePath() << "\n";
                    return 1;
                }
                err << "compare_sides: " << info.filePath()
                    << " is not a source file that can be loaded\n";
                return 2;
            }
            inputs.append(info.absoluteFilePath());
            continue;
        }
        const QString folder = side_comparison::SourceFolderOf(info.absoluteFilePath());
        if (folder.isEmpty()) {
            err << "compare_sides: no sources and no project file naming them in "
                << info.filePath() << "\n";
            return 2;
        }
        inputs.append(folder);
    }
    if (files && kinds[0] != kinds[1]) {
        err << "compare_sides: the two files hold different kinds of source ("
            << foundation::GetObjectTypeName(kinds[0]) << ", "
            << foundation::GetObjectTypeName(kinds[1]) << ")\n";
        return 2;
    }

    // Each side is appended to the compare store, the left one first, as the compare program
    // stores a whole project.
    const side_loading::SideStore intoCompareStore = [](const QString &aProjectName, int) {
        compare_app::model::StoreLoadedProjectIntoCompData(aProjectName, QString(), -1);
    };
    bool ok = true;
    QStringList failed;
    for (int side = 0; side < 2; ++side) {
        const side_loading::SideLoadReport report = files
            ? side_loading::LoadSourceFileIntoSlot(inputs.at(side), kinds[side], side,
                                                   intoCompareStore)
            : side_loading::LoadProjectFolderIntoSlot(inputs.at(side), side, intoCompareStore);
        ok = ok && report.ok;
        failed.append(report.failedFiles);
    }
    if (!ok) {
        for (const QString &file : failed)
            err << "compare_sides: could not read " << file << "\n";
        return 1;
    }
    if (compare_app::model::compareStore().CompData.size() != 2) {
        err << "compare_sides: the compare store holds "
            << compare_app::model::compareStore().CompData.size() << " slots, not 2\n";
        return 1;
    }
    foundation::CompareOptions options;
    const QByteArray json = side_comparison::ReportJson(
        inputs.at(0), inputs.at(1), ok, failed, compare_program_sides::CompareStoreSides(options));
    std::fwrite(json.constData(), 1, std::size_t(json.size()), stdout);
    return 0;
}
