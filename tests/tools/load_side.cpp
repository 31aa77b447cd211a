// load_side: loads a project folder (its repositories and every program file) or one program
// file into a slot of the store and prints one JSON object with the row count of every array
// of the slot and the load time. A file that does not parse is named on the standard error and
// the command exits with 1; wrong arguments exit with 2.
//
//   load_side <project folder | source folder | Prg_<n>.xml> [slot]   (slot 300 by default)
//
// A project folder is one that holds a project file (.edp) and no sources itself: its sources
// are read from the folder the project file names. A single file is read as the kind of source
// its content shows; a file of a kind that is never loaded (an index, the program headers, not
// a source at all) is refused with exit 2.

#include "side_loading.h"

#include "compare/source_kind.h"
#include "foundation/data_unit.h"
#include "foundation/document_memory.h"
#include "foundation/messages.h"
#include "model/project_file.h"
#include "model/store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

int main(int argc, char *argv[])
{
    foundation::UseLoadingHeapSettings(); // as the merge program does
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() < 2 || args.size() > 3) {
        err << "usage: load_side <project folder | source folder | program file> [slot]\n";
        return 2;
    }
    const QString path = args.at(1);
    bool slotOk = true;
    const int slot = args.size() == 3 ? args.at(2).toInt(&slotOk) : 300;
    if (!slotOk || slot < 0) {
        err << "load_side: the slot must be a number of 0 or more\n";
        return 2;
    }

    // Messages of the loaders go to the standard error, keeping the standard output JSON only.
    QFile messagesOut;
    if (!messagesOut.open(stderr, QIODevice::WriteOnly))
        return 2;
    foundation::ConsoleMessageService console(&messagesOut, &messagesOut);
    foundation::ScopedMessageService scoped(console);

    QFileInfo info(path);
    if (info.isDir() && side_loading::ProgramFilesOf(info.absoluteFilePath()).isEmpty()) {
        const QDir folder(info.absoluteFilePath());
        const QStringList projects = folder.entryList({ QStringLiteral("*.edp") }, QDir::Files);
        if (projects.isEmpty()) {
            err << "load_side: no program files and no project file in " << path << "\n";
            return 2;
        }
        const QString sources
            = model::ReadProjectFile(folder.filePath(projects.first())).sourceFolder;
        if (sources.isEmpty()) {
            err << "load_side: the project file " << folder.filePath(projects.first())
                << " names no source folder that exists\n";
            return 1;
        }
        info = QFileInfo(sources);
    }
    side_loading::SideLoadReport report;
    if (info.isDir())
        report = side_loading::LoadProjectFolderIntoSlot(info.absoluteFilePath(), slot);
    else if (info.isFile()) {
        QString version;
        const records::TObjectType kind
            = compare::XMLSourceContentTypeAndVersion(info.absoluteFilePath(), version);
        if (!side_loading::CanLoadKind(kind)) {
            if (!side_loading::ParsesAsXml(info.absoluteFilePath())) {
                err << "load_side: could not read " << info.absoluteFilePath() << "\n";
                return 1;
            }
            const QString kindName = foundation::GetObjectTypeName(kind);
            err << "load_side: " << path << " is not a source file that can be loaded"
                << (kindName.isEmpty() ? QString() : QStringLiteral(" (") + kindName + ")") << "\n";
            return 2;
        }
        report = side_loading::LoadSourceFileIntoSlot(info.absoluteFilePath(), kind, slot);
    } else {
        err << "load_side: no such file or folder: " << path << "\n";
        return 2;
    }

    // The counts are read from the slot in place: a copy of a whole loaded side would add its
    // size to the memory the command reports on.
    const model::TComp_Data *side = model::sideData(slot);
    const model::TComp_Data none;
    const QByteArray json
        = side_loading::ReportJson(info.absoluteFilePath(), slot, report, side ? *side : none);
    std::fwrite(json.constData(), 1, std::size_t(json.size()), stdout);
    if (!report.ok) {
        for (const QString &file : report.failedFiles)
            err << "load_side: could not read " << file << "\n";
        return 1;
    }
    return 0;
}
