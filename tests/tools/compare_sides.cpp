// compare_sides: loads two versions of a project into project slots 0 (left) and 1 (right),
// compares them repository by repository and prints one JSON object with, per compared list,
// the rows of each side and the number of lines marked "A", "D" and "C". A file that does not
// parse is named on the standard error and the command exits with 1; wrong arguments exit
// with 2.
//
//   compare_sides <left project or source folder> <right project or source folder>

#include "side_comparison.h"
#include "side_loading.h"

#include "foundation/messages.h"
#include "model/project_store.h"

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
        err << "usage: compare_sides <left folder> <right folder>\n";
        return 2;
    }

    // Messages of the loaders go to the standard error, keeping the standard output JSON only.
    QFile messagesOut;
    if (!messagesOut.open(stderr, QIODevice::WriteOnly))
        return 2;
    foundation::ConsoleMessageService console(&messagesOut, &messagesOut);
    foundation::ScopedMessageService scoped(console);

    QStringList sources;
    for (int side = 0; side < 2; ++side) {
        const QString path = args.at(side + 1);
        if (!QFileInfo(path).isDir()) {
            err << "compare_sides: not a folder: " << path << "\n";
            return 2;
        }
        const QString folder = side_comparison::SourceFolderOf(path);
        if (folder.isEmpty()) {
            err << "compare_sides: no sources and no project file naming them in " << path << "\n";
            return 2;
        }
        sources.append(folder);
    }

    bool ok = true;
    QStringList failed;
    for (int side = 0; side < 2; ++side) {
        const side_loading::SideLoadReport report
            = side_loading::LoadProjectFolderIntoSlot(sources.at(side), side);
        ok = ok && report.ok;
        failed.append(report.failedFiles);
    }
    if (!ok) {
        for (const QString &file : failed)
            err << "compare_sides: could not read " << file << "\n";
        return 1;
    }

    const foundation::MergeOptions options;
    const QByteArray json = side_comparison::ReportJson(
        sources.at(0), sources.at(1), ok, failed, side_comparison::CompareLoadedSides(options));
    std::fwrite(json.constData(), 1, std::size_t(json.size()), stdout);
    return 0;
}
