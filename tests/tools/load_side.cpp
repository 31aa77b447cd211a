// load_side: loads a project folder (its repositories and every program file) or one program
// file into a slot of the store and prints one JSON object with the row count of every array
// of the slot and the load time. A file that does not parse is named on the standard error and
// the command exits with 1; wrong arguments exit with 2.
//
//   load_side <project source folder | Prg_<n>.xml> [slot]     (slot 300 by default)

#include "side_loading.h"

#include "foundation/messages.h"
#include "model/store.h"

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
    if (args.size() < 2 || args.size() > 3) {
        err << "usage: load_side <project source folder | program file> [slot]\n";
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

    const QFileInfo info(path);
    side_loading::SideLoadReport report;
    if (info.isDir())
        report = side_loading::LoadProjectFolderIntoSlot(info.absoluteFilePath(), slot);
    else if (info.isFile())
        report = side_loading::LoadProgramFileIntoSlot(info.absoluteFilePath(), slot);
    else {
        err << "load_side: no such file or folder: " << path << "\n";
        return 2;
    }

    const model::TComp_Data *side = model::sideData(slot);
    const QByteArray json = side_loading::ReportJson(info.absoluteFilePath(), slot, report,
                                                     side ? *side : model::TComp_Data {});
    std::fwrite(json.constData(), 1, std::size_t(json.size()), stdout);
    if (!report.ok) {
        for (const QString &file : report.failedFiles)
            err << "load_side: could not read " << file << "\n";
        return 1;
    }
    return 0;
}
