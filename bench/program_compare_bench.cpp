// The compare program loading and comparing the largest corpus project against a copy of it with
// about 1 % of its programs edited (every repository, the programs list and every program down
// to its tasks compared), against bare single-thread pugixml parses of both projects' files
// that keep every document; then the same at two and four times the programs (the outline and
// the program files repeated under new numbers, the repositories once), to show that time and
// memory grow in step with the input.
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
#include "foundation/messages.h"
#include "model/capacities.h"
#include "model/program_loader.h"
#include "process_measure.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kRuns = 3;

QString largestProjectFile()
{
    const QDir projects(QStringLiteral(VELTRANE_CORPUS_DIR "/projects"));
    QString best;
    qint64 bestBytes = -1;
    for (const QString &name : projects.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir project(projects.filePath(name));
        const QStringList edps = project.entryList({ QStringLiteral("*.edp") }, QDir::Files);
        if (edps.isEmpty())
            continue;
        qint64 bytes = 0;
        for (const QFileInfo &file : QDir(project.filePath(QStringLiteral("Source")))
                                         .entryInfoList({ QStringLiteral("*.xml") }, QDir::Files))
            bytes += file.size();
        if (bytes > bestBytes) {
            bestBytes = bytes;
            best = project.filePath(edps.first());
        }
    }
    return best;
}

// The files a load of the project reads: the project file, the repositories it reads and the
// program files of the outline.
QStringList filesOfProject(const QString &aProjectFile)
{
    QStringList files { aProjectFile };
    const QDir source(QFileInfo(aProjectFile).absolutePath() + QStringLiteral("/Source"));
    for (const char *name :
         { "Comps.xml", "Rights.xml", "Models.xml", "DataSources.xml", "Helps.xml", "Menus.xml" }) {
        if (source.exists(QLatin1String(name)))
            files.append(source.filePath(QLatin1String(name)));
    }
    const QString progs = source.filePath(QStringLiteral("Progs.xml"));
    files.append(progs);
    pugi::xml_document outline;
    outline.load_file(QFile::encodeName(progs).constData());
    for (const pugi::xpath_node &entry :
         outline.select_nodes("/Application/ProgramsRepositoryOutLine/Programs/*[@id]"))
        files.append(source.filePath(
            QStringLiteral("Prg_%1.xml").arg(entry.node().attribute("id").as_int())));
    return files;
}

long peakKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One measured run, in its own process: prints "seconds peak-KiB ok".
int measure(const std::string &aMode, const QString &aLeftProject, const QString &aRightProject)
{
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped(messages);
    bool ok = true;
    QElapsedTimer timer;
    if (aMode == "parse") {
        const QStringList files = filesOfProject(aLeftProject) + filesOfProject(aRightProject);
        std::vector<std::unique_ptr<pugi::xml_document>> kept;
        timer.start();
        for (const QString &file : files) {
            auto document = std::make_unique<pugi::xml_document>();
            ok = ok && bool(document->load_file(QFile::encodeName(file).constData()));
            kept.push_back(std::move(document));
        }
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

// A copy of the project at aCopies times its programs: the project file with its version
// lowered and its source folder beside it, a folder of links to the original repositories and
// program files, and an outline that lists every program aCopies times under new numbers.
// With aEdited, every hundredth program of the outline is an edited copy instead of a link.
QString projectCopy(const QString &aProjectFile, int aCopies, bool aEdited, const QString &aWork)
{
    const QDir original(QFileInfo(aProjectFile).absolutePath() + QStringLiteral("/Source"));
    const QDir folder(aWork + QStringLiteral("/x%1%2").arg(aCopies).arg(aEdited ? "r" : "l"));
    folder.mkpath(QStringLiteral("Source"));
    const QDir source(folder.filePath(QStringLiteral("Source")));

    QFile in(aProjectFile);
    in.open(QIODevice::ReadOnly);
    QString project = QString::fromUtf8(in.readAll());
    project.replace(QRegularExpression(QStringLiteral("<SourceVersion val=\"[^\"]*\"")),
                    QStringLiteral("<SourceVersion val=\"14081.00\""));
    project.replace(QRegularExpression(QStringLiteral("<SourceDirectory val=\"[^\"]*\"")),
                    QStringLiteral("<SourceDirectory val=\"Source\""));
    const QString copy = folder.filePath(QFileInfo(aProjectFile).fileName());
    QFile out(copy);
    out.open(QIODevice::WriteOnly);
    out.write(project.toUtf8());
    out.close();

    for (const QString &name : original.entryList({ QStringLiteral("*.xml") }, QDir::Files)) {
        if (!name.startsWith(QLatin1String("Prg_")) && name != QLatin1String("Progs.xml"))
            QFile::link(original.filePath(name), source.filePath(name));
    }
    pugi::xml_document outline;
    outline.load_file(
        QFile::encodeName(original.filePath(QStringLiteral("Progs.xml"))).constData());
    pugi::xml_node programs
        = outline.document_element().child("ProgramsRepositoryOutLine").child("Programs");
    std::vector<pugi::xml_node> entries;
    int largest = 0;
    for (pugi::xml_node entry : programs.children()) {
        if (entry.type() == pugi::node_element) {
            entries.push_back(entry);
            largest = std::max(largest, entry.attribute("id").as_int());
        }
    }
    int position = 0;
    for (int copyNumber = 0; copyNumber < aCopies; ++copyNumber) {
        for (const pugi::xml_node &entry : entries) {
            const int id = entry.attribute("id").as_int();
            const int newId = id + copyNumber * (largest + 1);
            if (copyNumber > 0)
                programs.append_copy(entry).attribute("id").set_value(newId);
            const QString from = original.filePath(QStringLiteral("Prg_%1.xml").arg(id));
            const QString to = source.filePath(QStringLiteral("Prg_%1.xml").arg(newId));
            if (aEdited && ++position % 100 == 50 && QFileInfo::exists(from))
                editProgram(from, to);
            else
                QFile::link(from, to);
        }
    }
    outline.save_file(QFile::encodeName(source.filePath(QStringLiteral("Progs.xml"))).constData());
    return copy;
}

struct Measured
{
    double seconds = 0;
    long peakKiB = 0;
    bool ok = true;
};

Measured bestOf(const std::string &aSelf, const char *aMode, const QString &aLeftProject,
                const QString &aRightProject)
{
    Measured best;
    for (int run = 0; run < kRuns; ++run) {
        const auto report = bench_process::runAndRead(
            { aSelf, "--measure", aMode, aLeftProject.toStdString(), aRightProject.toStdString() },
            {});
        Measured m;
        int ok = 0;
        if (!report || std::sscanf(report->c_str(), "%lf %ld %d", &m.seconds, &m.peakKiB, &ok) != 3)
            ok = 0;
        m.ok = ok == 1;
        best.ok = best.ok && m.ok;
        best.seconds = run == 0 ? m.seconds : std::min(best.seconds, m.seconds);
        best.peakKiB = run == 0 ? m.peakKiB : std::min(best.peakKiB, m.peakKiB);
    }
    return best;
}

qint64 bytesOf(const QStringList &aFiles)
{
    qint64 bytes = 0;
    for (const QString &file : aFiles)
        bytes += QFileInfo(file).size();
    return bytes;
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
                "edited\n",
                qPrintable(projectFile));
    std::printf("%-5s %6s %9s %9s %9s %6s %9s %9s %6s %7s %7s\n", "size", "files", "MB", "parse s",
                "cmp s", "x", "parse MiB", "cmp MiB", "x", "time/1x", "peak/1x");
    Measured first;
    for (const int copies : { 1, 2, 4 }) {
        const QString left = projectCopy(projectFile, copies, false, work.path());
        const QString right = projectCopy(projectFile, copies, true, work.path());
        const QStringList files = filesOfProject(left) + filesOfProject(right);
        const Measured parse = bestOf(self, "parse", left, right);
        const Measured compared = bestOf(self, "compare", left, right);
        if (copies == 1)
            first = compared;
        std::printf(
            "%-5s %6lld %9.1f %9.3f %9.3f %6.2f %9.1f %9.1f %6.2f %7.2f %7.2f%s\n",
            qPrintable(QStringLiteral("%1x").arg(copies)), qlonglong(files.size()),
            double(bytesOf(files)) / 1e6, parse.seconds, compared.seconds,
            compared.seconds / parse.seconds, double(parse.peakKiB) / 1024.0,
            double(compared.peakKiB) / 1024.0, double(compared.peakKiB) / double(parse.peakKiB),
            compared.seconds / first.seconds, double(compared.peakKiB) / double(first.peakKiB),
            parse.ok && compared.ok ? "" : "  (a run failed)");
        std::fflush(stdout);
    }
    return 0;
}
