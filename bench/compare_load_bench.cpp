// The compare program's whole-project load of the largest corpus project (its project file, its
// repositories and every program its outline lists, with the passes after reading), against a
// bare single-thread pugixml parse of the same files that keeps every document; then the same
// at two and four times the programs (the outline and the program files repeated under new
// numbers, the repositories once), to show that time and memory grow in step with the input.
//
// Each measured run is a process of its own, started fresh from this executable, so that its
// peak resident memory is its own: "seconds" is the wall time of the parse or the load alone,
// "peak MiB" the process's peak. Every figure is the best of three runs.
//
// The corpus project is exported by a version the compare program does not read: it is read
// through a copy of its project file whose version is lowered and whose source folder names a
// folder of links to the original sources.

#include "compare_app/loading/project_loading.h"
#include "compare_project_bench.h"
#include "foundation/messages.h"
#include "model/capacities.h"
#include "model/program_loader.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstring>

namespace {

using namespace compare_project_bench;

// One measured run, in its own process: prints "seconds peak-KiB ok".
int measure(const std::string &aMode, const QString &aProjectFile)
{
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped(messages);
    bool ok = true;
    QElapsedTimer timer;
    if (aMode == "parse") {
        const QStringList files = filesOfProject(aProjectFile);
        timer.start();
        ok = parseKeepingAll(files);
    } else {
        // The start-up tables a run builds before it loads anything.
        model::InitGlobalTables();
        model::InitMagicEventTables();
        timer.start();
        ok = compare_app::loading::LoadProjectIntoSide(aProjectFile, 0).loaded();
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("%.4f %ld %d\n", seconds, peakKiB(), ok ? 1 : 0);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--measure") == 0)
        return measure(argv[2], QString::fromLocal8Bit(argv[3]));

    const QString projectFile = largestProjectFile();
    if (projectFile.isEmpty()) {
        std::fprintf(stderr, "no corpus project under %s\n", VELTRANE_CORPUS_DIR);
        return 1;
    }
    QTemporaryDir work;
    const std::string self
        = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().toStdString();
    std::printf("compare program's project load of %s\n", qPrintable(projectFile));
    std::printf("%-5s %6s %9s %9s %9s %6s %9s %9s %6s %7s %7s\n", "size", "files", "MB", "parse s",
                "load s", "x", "parse MiB", "load MiB", "x", "time/1x", "peak/1x");
    Measured first;
    for (const int copies : { 1, 2, 4 }) {
        const QString copy
            = projectCopy(projectFile, copies, work.path(), QStringLiteral("x%1").arg(copies));
        const QStringList files = filesOfProject(copy);
        const Measured parse = bestOf(self, { "parse", copy.toStdString() });
        const Measured load = bestOf(self, { "load", copy.toStdString() });
        if (copies == 1)
            first = load;
        std::printf("%-5s %6lld %9.1f %9.3f %9.3f %6.2f %9.1f %9.1f %6.2f %7.2f %7.2f%s\n",
                    qPrintable(QStringLiteral("%1x").arg(copies)), qlonglong(files.size()),
                    double(bytesOf(files)) / 1e6, parse.seconds, load.seconds,
                    load.seconds / parse.seconds, double(parse.peakKiB) / 1024.0,
                    double(load.peakKiB) / 1024.0, double(load.peakKiB) / double(parse.peakKiB),
                    load.seconds / first.seconds, double(load.peakKiB) / double(first.peakKiB),
                    parse.ok && load.ok ? "" : "  (a run failed)");
        std::fflush(stdout);
    }
    return 0;
}
