// The compare program loading and comparing the largest corpus project against a copy of it with
// about 1 % of its programs edited (every repository, the programs list and every program down
// to its tasks compared), against bare single-thread pugixml parses of both projects' files
// that keep every document; then the same at two and four times the programs (the outline and
// the program files repeated under new numbers, the repositories once), to show that time and
// memory grow in step with the input. Each size is measured a second time against a copy with
// every program edited ("all"), where no program file of the right side has the bytes of one of
// the left side's.
//
// Each measured run is a process of its own, started fresh from this executable, so that its
// peak resident memory is its own: "seconds" is the wall time of the parses or of the load and
// comparison alone, "peak MiB" the process's peak. Every figure is the best of three runs.
//
// The corpus project is exported by a version the compare program does not read: both sides
// are read through copies of its project file whose version is lowered and whose source folder
// names a folder of links to the original sources (the edited programs are files of their own
// on the right side).

#include "compare_app/app/project_comparison.h"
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
int measure(const std::string &aMode, const QString &aLeftProject, const QString &aRightProject)
{
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped(messages);
    bool ok = true;
    QElapsedTimer timer;
    if (aMode == "parse") {
        const QStringList files = filesOfProject(aLeftProject) + filesOfProject(aRightProject);
        timer.start();
        ok = parseKeepingAll(files);
    } else {
        // The start-up tables a run builds before it loads anything.
        model::InitGlobalTables();
        model::InitMagicEventTables();
        timer.start();
        const compare_app::app::ProjectComparisonResult result
            = compare_app::app::LoadAndCompareProjects(aLeftProject, aRightProject);
        ok = result.outcome == compare_app::app::ProjectComparisonOutcome::Compared
            && result.totalChanges > 0;
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("%.4f %ld %d\n", seconds, peakKiB(), ok ? 1 : 0);
    return ok ? 0 : 1;
}

// Edits a program file's copy: the first remark of its logic gets a text of its own, or, in
// a program without remarks, its first task a new name. False when the file does not parse.
bool editProgram(const QString &aOriginal, const QString &aCopy)
{
    pugi::xml_document document;
    if (!document.load_file(QFile::encodeName(aOriginal).constData()))
        return false;
    const pugi::xpath_node remark = document.select_node("//LogicLine/Remark/Text");
    if (remark)
        remark.node().attribute("val").set_value("edited for the benchmark");
    else
        document.select_node("//Task/Header")
            .node()
            .attribute("Description")
            .set_value("edited for the benchmark");
    return document.save_file(QFile::encodeName(aCopy).constData(), "  ");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--measure") == 0)
        return measure(argv[2], QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));

    const QString projectFile = largestProjectFile();
    if (projectFile.isEmpty()) {
        std::fprintf(stderr, "no corpus project under %s\n", VELTRANE_CORPUS_DIR);
        return 1;
    }
    QTemporaryDir work;
    const std::string self
        = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().toStdString();
    std::printf("compare program's load and comparison of %s against 1 %% of its programs "
                "edited (1%%) and against every program edited (all)\n",
                qPrintable(projectFile));
    std::printf("%-5s %-4s %6s %9s %9s %9s %6s %9s %9s %6s %7s %7s\n", "size", "edit", "files",
                "MB", "parse s", "cmp s", "x", "parse MiB", "cmp MiB", "x", "time/1x", "peak/1x");
    struct EditCase
    {
        const char *name;
        int every;
        Measured first;
    };
    EditCase cases[] = { { "1%", 100, {} }, { "all", 1, {} } };
    for (const int copies : { 1, 2, 4 }) {
        const QString left
            = projectCopy(projectFile, copies, work.path(), QStringLiteral("x%1l").arg(copies));
        for (EditCase &edit : cases) {
            const QString right = projectCopy(projectFile, copies, work.path(),
                                              QStringLiteral("x%1r%2").arg(copies).arg(edit.every),
                                              editProgram, edit.every);
            const QStringList files = filesOfProject(left) + filesOfProject(right);
            const Measured parse
                = bestOf(self, { "parse", left.toStdString(), right.toStdString() });
            const Measured compared
                = bestOf(self, { "compare", left.toStdString(), right.toStdString() });
            if (copies == 1)
                edit.first = compared;
            std::printf("%-5s %-4s %6lld %9.1f %9.3f %9.3f %6.2f %9.1f %9.1f %6.2f %7.2f %7.2f%s\n",
                        qPrintable(QStringLiteral("%1x").arg(copies)), edit.name,
                        qlonglong(files.size()), double(bytesOf(files)) / 1e6, parse.seconds,
                        compared.seconds, compared.seconds / parse.seconds,
                        double(parse.peakKiB) / 1024.0, double(compared.peakKiB) / 1024.0,
                        double(compared.peakKiB) / double(parse.peakKiB),
                        compared.seconds / edit.first.seconds,
                        double(compared.peakKiB) / double(edit.first.peakKiB),
                        parse.ok && compared.ok ? "" : "  (a run failed)");
            std::fflush(stdout);
        }
    }
    return 0;
}
