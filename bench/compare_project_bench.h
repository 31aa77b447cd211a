#pragma once
// What the compare program's benchmarks share: the largest corpus project, the files a load of
// it reads, copies of it at a multiple of its programs (their version lowered, the sources
// linked), and measured runs of the benchmark's own executable, each a process of its own.

#include "process_measure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace compare_project_bench {

constexpr int kRuns = 3;

// Writes an edited copy of a program file (original, copy); false when it cannot.
using ProgramEdit = std::function<bool(const QString &aOriginal, const QString &aCopy)>;

inline QString largestProjectFile()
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
inline QStringList filesOfProject(const QString &aProjectFile)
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

inline long peakKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A copy of the project at aCopies times its programs: the project file with its version
// lowered and its source folder beside it, a folder of links to the original repositories and
// program files, and an outline that lists every program aCopies times under new numbers.
// With aEdit, one program in aEditEvery of the outline (every one for 1) is a copy that aEdit
// writes (from the original file to the copy's) instead of a link. The copy is made in
// aWork/aFolderName.
inline QString projectCopy(const QString &aProjectFile, int aCopies, const QString &aWork,
                           const QString &aFolderName, const ProgramEdit &aEdit = {},
                           int aEditEvery = 100)
{
    const QDir original(QFileInfo(aProjectFile).absolutePath() + QStringLiteral("/Source"));
    const QDir folder(aWork + QLatin1Char('/') + aFolderName);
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
            if (aEdit && ++position % aEditEvery == aEditEvery / 2 && QFileInfo::exists(from))
                aEdit(from, to);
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

// The best of kRuns measured runs of this executable with "--measure" and aArguments.
inline Measured bestOf(const std::string &aSelf, const std::vector<std::string> &aArguments)
{
    Measured best;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<std::string> command { aSelf, "--measure" };
        command.insert(command.end(), aArguments.begin(), aArguments.end());
        const auto report = bench_process::runAndRead(command, {});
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

// Parses every file with pugixml, keeping every document until all are read, as a load keeps
// its sides; false when one does not parse.
inline bool parseKeepingAll(const QStringList &aFiles)
{
    bool ok = true;
    std::vector<std::unique_ptr<pugi::xml_document>> kept;
    for (const QString &file : aFiles) {
        auto document = std::make_unique<pugi::xml_document>();
        ok = ok && bool(document->load_file(QFile::encodeName(file).constData()));
        kept.push_back(std::move(document));
    }
    return ok;
}

inline qint64 bytesOf(const QStringList &aFiles)
{
    qint64 bytes = 0;
    for (const QString &file : aFiles)
        bytes += QFileInfo(file).size();
    return bytes;
}

} // namespace compare_project_bench
