// A merge in which only one branch changed anything must equal that branch. The veltrane program
// is run as a version-control client runs it for an unattended merge over such cases, and each
// written file is compared with the changed branch's file by the independent three-way merge
// tool (merge_judgement.h), the writer's listed deliberate differences allowed:
//  - single edits: one attribute of one element of a corpus file (program files and every
//    repository file the program merges, that is all but the two the platform regenerates) set
//    to another value on one branch, the other branch and the ancestor the file as read; the
//    same edit once on the source branch and once on the target branch;
//  - the compare pairs: each repository file that differs between the two versions of a pair,
//    one version as the ancestor and one branch, the other version as the other branch, every way
//    round.
//
// The single edits are drawn per kind of file from the element kinds that the corpus files of
// the kind hold. An element kind is a tag under its parent's tag (a logic unit's handler
// condition is not a logic line's), apart again inside a task marked empty (whose header the
// writer stamps like any other); its values are its attributes. By default every element kind
// is edited once, on a branch and at an attribute drawn, the edits of kinds that share a corpus
// file made in one merge of that file (a merge that is stopped is run again edit by edit, so
// that the kind that stops it is named); every attribute of every element kind, each in a merge
// of its own, when VELTRANE_SWEEP_EDITS is "all"; n attributes per kind of file and branch, each
// alone, when it is a number; VELTRANE_SWEEP_FILES narrows those two to the edits drawn in some
// files (one program file at a time, say). VELTRANE_SWEEP_SEED sets the seed. The new value is one
// that the same attribute of the element kind has elsewhere in the corpus, or else a flipped Y/N, a
// number one higher, or a longer text.
//
// As in the other corpus tests, inputs exported after the newest version the program accepts are
// copied with their version lowered (CopyWithSupportedVersion) before the edit.
#include "edit_generator.h"
#include "merge_judgement.h"
#include "side_loading.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

namespace {

using namespace merge_judgement;

const QString sweepCorpus = QStringLiteral(VELTRANE_CORPUS_DIR);

// Program files above this size make the sample slow without adding element kinds.
constexpr qint64 largestSweptProgramFile = 80000;
constexpr quint64 defaultSweepSeed = 1;
// Edits of the default run made together in one merge of a file, at most.
constexpr int editsPerMerge = 24;
// What one more merge costs beside the size of its file: the program's start and the judgement
// of a file of about this size take as long.
constexpr qint64 costOfAMergeInBytes = 300000;
// The program files' element kinds are many: their edits are split over this many tests.
constexpr int programGroups = 4;

// Attributes that are no value of an element but tell it apart from its siblings, values the
// comparison does not judge, and the version the inputs were lowered to.
bool sweepsAttribute(const pugi::xml_node aNode, const char *aAttribute)
{
    static const std::set<std::string> keys = { "id",        "ISN_2",         "ISN",
                                                "FlowIsn",   "key",           "Index",
                                                "LastIsn",   "LastIsnFolder", "relationshipLastIsn",
                                                "_last_isn", "_last_test_id" };
    // "WithIsn" switches the whole file to the form without ids, which the program leaves to an
    // external tool by design; a Select's toolkit index is numbered again from the merged form
    // by the writer, as the platform does on export.
    static const std::set<std::string> unjudged
        = { "LastModified", "ItemIsn",       "SourceFileTimeStamp",
            "LastIsn",      "LastIsnFolder", "IndexesLastIsn",
            "Version",      "WithIsn",       "_DitIndexForToolkit" };
    if (keys.count(aAttribute) || unjudged.count(aNode.name()))
        return false;
    // The byte positions of the data-source index are rewritten against the merged file.
    if (std::strcmp(aNode.name(), "DataObject") == 0
        && (std::strcmp(aAttribute, "offset") == 0 || std::strcmp(aAttribute, "length") == 0))
        return false;
    return true;
}

QString fileKindOf(const QString &aFile)
{
    const QString name = QFileInfo(aFile).fileName();
    return name.startsWith(QStringLiteral("Prg_")) ? QStringLiteral("Prg") : name.chopped(4);
}

// The two files the platform regenerates, which the program refuses to merge by design.
bool mergedByTheProgram(const QString &aFileKind)
{
    return aFileKind != QLatin1String("ProgramHeaders")
        && aFileKind != QLatin1String("DataSourcesIndex");
}

// One attribute of one element kind of one kind of file: where it occurs and the values it
// takes.
struct SweptKind
{
    std::vector<std::pair<int, int>> occurrences; // file, element number in document order
    std::vector<std::string> values; // distinct, at most a few
};

struct FileKindIndex
{
    QStringList files;
    std::map<std::string, SweptKind> kinds; // "Parent/Tag@attribute"
    // The attributes of each element kind ("Parent/Tag"), and the files that hold the kind.
    std::map<std::string, std::vector<std::string>> elementKinds;
    std::map<std::string, std::set<int>> filesOf;
    std::vector<qint64> sizes; // of each file
};

// Inside a task marked empty, elements are kinds of their own: the header of such a task is
// written apart from the others'.
bool marksEmptyTask(pugi::xml_node aNode)
{
    return std::strcmp(aNode.name(), "Task") == 0 && aNode.child("Header").attribute("ISEMPTY_TSK");
}

std::string elementKindOf(pugi::xml_node aNode, bool aInEmptyTask)
{
    return std::string(aNode.parent().name()) + "/" + aNode.name()
        + (aInEmptyTask ? " (empty task)" : "");
}

void indexElements(pugi::xml_node aNode, int aFile, int &aNumber, bool aInEmptyTask,
                   FileKindIndex &aIndex)
{
    for (pugi::xml_node c = aNode.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        const int number = aNumber++;
        const bool inEmptyTask
            = std::strcmp(c.name(), "Task") == 0 ? marksEmptyTask(c) : aInEmptyTask;
        const std::string element = elementKindOf(c, inEmptyTask);
        for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute()) {
            if (!sweepsAttribute(c, a.name()))
                continue;
            const std::string name = element + "@" + a.name();
            SweptKind &kind = aIndex.kinds[name];
            if (kind.occurrences.empty())
                aIndex.elementKinds[element].push_back(name);
            kind.occurrences.emplace_back(aFile, number);
            aIndex.filesOf[element].insert(aFile);
            if (kind.values.size() < 6
                && std::find(kind.values.begin(), kind.values.end(), a.value())
                    == kind.values.end())
                kind.values.emplace_back(a.value());
        }
        indexElements(c, aFile, aNumber, inEmptyTask, aIndex);
    }
}

// Every project file of the corpus of one kind, and the element kinds they hold.
const FileKindIndex &indexOf(const QString &aFileKind)
{
    static std::map<QString, FileKindIndex> indexes;
    const auto found = indexes.find(aFileKind);
    if (found != indexes.end())
        return found->second;
    FileKindIndex &index = indexes[aFileKind];
    QDirIterator it(QDir(sweepCorpus).filePath(QStringLiteral("projects")),
                    { QStringLiteral("*.xml") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (fileKindOf(file) == aFileKind
            && (aFileKind != QLatin1String("Prg")
                || QFileInfo(file).size() <= largestSweptProgramFile))
            index.files << file;
    }
    index.files.sort();
    for (const QString &file : index.files)
        index.sizes.push_back(QFileInfo(file).size());
    for (int f = 0; f < index.files.size(); ++f) {
        pugi::xml_document doc;
        if (!doc.load_file(index.files[f].toUtf8().constData()))
            continue;
        int number = 0;
        indexElements(doc, f, number, false, index);
    }
    return index;
}

QStringList fileKinds()
{
    QSet<QString> kinds;
    QDirIterator it(QDir(sweepCorpus).filePath(QStringLiteral("projects")),
                    { QStringLiteral("*.xml") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (const QString kind = fileKindOf(it.next()); mergedByTheProgram(kind))
            kinds.insert(kind);
    QStringList out(kinds.begin(), kinds.end());
    out.sort();
    return out;
}

// splitmix64, as the edit generator draws.
struct SweepRng
{
    quint64 state;
    quint64 next()
    {
        quint64 z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int aCount) { return aCount <= 0 ? 0 : int(next() % quint64(aCount)); }
};

quint64 sweepSeed()
{
    bool ok = false;
    const quint64 seed = qEnvironmentVariable("VELTRANE_SWEEP_SEED").toULongLong(&ok);
    return ok ? seed : defaultSweepSeed;
}

// What the sweep edits: every element kind once, together per file (0); every attribute of
// every element kind alone (-1); n attributes per kind of file and branch, alone.
int editsPerKind()
{
    const QString asked = qEnvironmentVariable("VELTRANE_SWEEP_EDITS");
    if (asked == QLatin1String("all"))
        return -1;
    bool ok = false;
    const int n = asked.toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// With VELTRANE_SWEEP_FILES (wildcards, comma-separated, each matched against a file's name or
// its path under the corpus projects), the attribute-by-attribute sweep makes only the edits
// whose drawn place is in a matching file: the places are drawn as without it, so that runs over
// files that together match every file make the whole sweep, one slice at a time.
QList<QRegularExpression> pickedFiles()
{
    QList<QRegularExpression> out;
    for (const QString &pattern :
         qEnvironmentVariable("VELTRANE_SWEEP_FILES").split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << QRegularExpression::fromWildcard(pattern.trimmed(), Qt::CaseInsensitive);
    return out;
}

bool isPicked(const QList<QRegularExpression> &aPicked, const QString &aFile)
{
    if (aPicked.isEmpty())
        return true;
    const QString name = QFileInfo(aFile).fileName();
    const QString underProjects
        = QDir(QDir(sweepCorpus).filePath(QStringLiteral("projects"))).relativeFilePath(aFile);
    return std::any_of(aPicked.begin(), aPicked.end(), [&](const QRegularExpression &aPattern) {
        return aPattern.match(name).hasMatch() || aPattern.match(underProjects).hasMatch();
    });
}

// Another value for an attribute: one the element kind has elsewhere, or else one made from it.
std::string otherValue(const SweptKind &aKind, const std::string &aWas, SweepRng &aRng)
{
    std::vector<std::string> others;
    for (const std::string &v : aKind.values)
        if (v != aWas)
            others.push_back(v);
    if (!others.empty())
        return others[std::size_t(aRng.below(int(others.size())))];
    if (aWas == "Y" || aWas == "N")
        return aWas == "Y" ? "N" : "Y";
    char *end = nullptr;
    const long long number = std::strtoll(aWas.c_str(), &end, 10);
    if (!aWas.empty() && end && *end == 0)
        return std::to_string(number + 1);
    return aWas + " edited";
}

pugi::xml_node elementNumber(pugi::xml_node aNode, int &aLeft)
{
    for (pugi::xml_node c = aNode.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        if (aLeft-- == 0)
            return c;
        if (const pugi::xml_node found = elementNumber(c, aLeft))
            return found;
    }
    return {};
}

// The one-sided changes that the program stops, with exit code 2 and its reason on the console,
// so nothing wrong is written. Keyed "file kind: element kind" ("Prg: LogicUnit/Condition@val",
// or "Prg: CLS@val" for the tag under any parent) for the single edits and "pair: file" for the
// compare pairs. Such a case is counted and not failed while it is stopped with that code;
// written, it must equal the changed branch like any other.
//
// Kinds of which some changes are not to be merged without a person, by design: the same kind
// with another value, or at another element, is written right.
const QSet<QString> refusedByDesign = {
    // A task of another type, a control made a table on one branch: too complex for the merge
    // (the issues report lets a person take one branch's task).
    QStringLiteral("Prg: Header/TaskType@val"),
    QStringLiteral("Prg: Control/PropertyList@model"),
    // A variable given the column or the field id another one has, or made a real one whose
    // column number another real one reads: the task would hold a variable twice (the same
    // report).
    QStringLiteral("Prg: Select/Column@val"),
    QStringLiteral("Prg: Select/Type@val"),
    QStringLiteral("Prg: LogicLine/Select@FieldID"),
    // The record-main unit made another kind of unit: its data view would be a handler's lines
    // (the check finds the unit written twice).
    QStringLiteral("Prg: LogicUnit/Level@val"),
    QStringLiteral("Prg: LogicUnit/Type@val"),
    // A main source made a query without the task's SQL flag: the writer marks such a task's
    // header as SQL, a value no input has.
    QStringLiteral("Prg: LogicLine/DATAVIEW_SRC@Type"),
    // A loop's opening line made an Else: an Else outside any If, which closes no block the
    // file opens, so the branch's own file is inconsistent (the check finds the block's end
    // line lost).
    QStringLiteral("Prg: LogicLine/BLOCK@Type"),
    // A column's model is "FIELD" in every corpus file: another text is no model the platform
    // writes, and the merge shows the variable as a conflict for a person to decide.
    QStringLiteral("Prg: Column/PropertyList@model"),
};
// Kinds whose one-branch change the program still loses at some elements (the check stops it),
// and is written right at others: not mended yet.
const QSet<QString> lostAtSomeElements = {};
// Kinds whose one-branch change the program loses wherever it is made (the check stops it): an
// entry leaves the list when its merge is mended, and a kind listed here that is written right
// fails the test until it does.
const QSet<QString> stillStopped = {};

// Whether a list names the kind: by its whole name ("Prg: Parent/Tag@attribute"), or by its tag
// and attribute alone ("Prg: Tag@attribute"), for any parent.
bool listedIn(const QSet<QString> &aList, const QString &aKey)
{
    if (aList.contains(aKey))
        return true;
    const qsizetype colon = aKey.indexOf(QStringLiteral(": "));
    const qsizetype slash = aKey.indexOf(QLatin1Char('/'), colon);
    if (colon < 0 || slash < 0)
        return false;
    QString tagOnly = aKey.left(colon + 2) + aKey.mid(slash + 1);
    tagOnly.remove(QStringLiteral(" (empty task)"));
    return aList.contains(tagOnly);
}

bool listedAsStopped(const QString &aKey)
{
    return listedIn(refusedByDesign, aKey) || listedIn(lostAtSomeElements, aKey)
        || listedIn(stillStopped, aKey);
}

// One edit to make: an attribute kind at one of its places.
struct PlannedEdit
{
    std::string kind; // "Parent/Tag@attribute"
    int file;
    int element; // number in document order
};

// One merge of the sweep: one or more edits of one file on one branch.
struct SweptMerge
{
    QString file;
    QString what;
    QStringList kinds;
    QByteArray base;
    QByteArray changed;
    std::vector<SweptMerge> singles; // each edit alone, where there are several
};

quint64 textHash(const QByteArray &aText)
{
    quint64 h = 1469598103934665603ull; // FNV-1a, the same in every process
    for (const char c : aText)
        h = (h ^ quint8(c)) * 1099511628211ull;
    return h;
}

// Makes the planned edits of one file, all in one merge, with each alone beside it.
bool makeMerge(const FileKindIndex &aIndex, const std::vector<PlannedEdit> &aEdits,
               const QString &aLowered, quint64 aSeed, std::vector<SweptMerge> &aOut, QString &aWhy)
{
    const QString path = aIndex.files[aEdits.front().file];
    const QByteArray bytes = ReadAll(side_loading::CopyWithSupportedVersion(path, aLowered));
    std::vector<SweptMerge> singles;
    edit_generator::SourceText all;
    if (bytes.isEmpty() || !all.load(bytes)) {
        aWhy = QStringLiteral("could not read ") + path;
        return false;
    }
    for (const PlannedEdit &e : aEdits) {
        const SweptKind &kind = aIndex.kinds.at(e.kind);
        SweepRng rng { aSeed ^ textHash(QByteArray::fromStdString(e.kind)) };
        const std::string attribute = e.kind.substr(e.kind.find('@') + 1);
        edit_generator::SourceText one;
        one.load(bytes);
        for (edit_generator::SourceText *text : { &all, &one }) {
            int left = e.element;
            // The element count of the document as read: its root is element 0.
            pugi::xml_attribute a = elementNumber(text->doc, left).attribute(attribute.c_str());
            if (!a) {
                aWhy = QStringLiteral("%1 not found in %2")
                           .arg(QString::fromStdString(e.kind), path);
                return false;
            }
            SweepRng draw = rng;
            const std::string was = a.value();
            const std::string now = otherValue(kind, was, draw);
            a.set_value(now.c_str());
            if (text == &one) {
                SweptMerge m;
                m.file = path;
                m.kinds << QString::fromStdString(e.kind);
                m.what = QStringLiteral("%1 element %2: %3 \"%4\" -> \"%5\"")
                             .arg(QFileInfo(path).fileName())
                             .arg(e.element)
                             .arg(m.kinds.front(), QString::fromStdString(was),
                                  QString::fromStdString(now));
                m.base = bytes;
                m.changed = one.save();
                if (m.changed != m.base)
                    singles.push_back(std::move(m));
            }
        }
    }
    if (singles.size() == 1) {
        aOut.push_back(std::move(singles.front()));
        return true;
    }
    if (singles.empty())
        return true;
    SweptMerge m;
    m.file = path;
    for (const SweptMerge &one : singles)
        m.kinds << one.kinds;
    m.what = QStringLiteral("%1: %2 edits (%3)")
                 .arg(QFileInfo(path).fileName())
                 .arg(singles.size())
                 .arg(m.kinds.join(QStringLiteral(", ")));
    m.base = bytes;
    m.changed = all.save();
    m.singles = std::move(singles);
    aOut.push_back(std::move(m));
    return true;
}

// The merges of one test: the element kinds (or attributes) of its group, each edited once at a
// drawn place.
std::vector<SweptMerge> editsFor(const QString &aFileKind, bool aOnSource, int aGroup, int aGroups,
                                 QString &aWhy)
{
    const FileKindIndex &index = indexOf(aFileKind);
    // Each kind's own draw, so that the sample of one kind of file does not move when another
    // kind comes or goes.
    const quint64 seed
        = sweepSeed() ^ textHash(aFileKind.toUtf8()) ^ (aOnSource ? 0x5EEDull : 0ull);
    const auto drawOf = [&](const std::string &aName) {
        return SweepRng { seed ^ textHash(QByteArray::fromStdString(aName)) }.next();
    };
    const auto byDraw = [&](std::vector<std::string> &aNames) {
        std::sort(aNames.begin(), aNames.end(), [&](const std::string &a, const std::string &b) {
            return drawOf(a) < drawOf(b);
        });
    };
    const int perKind = editsPerKind();
    QTemporaryDir lowered;
    std::vector<SweptMerge> out;
    if (perKind != 0) {
        const QList<QRegularExpression> picked = pickedFiles();
        // Attributes alone: every one, or the first n drawn.
        std::vector<std::string> names;
        for (const auto &[name, kind] : index.kinds)
            names.push_back(name);
        byDraw(names);
        if (perKind > 0 && int(names.size()) > perKind * aGroups)
            names.resize(std::size_t(perKind * aGroups));
        for (std::size_t n = std::size_t(aGroup); n < names.size(); n += std::size_t(aGroups)) {
            const SweptKind &kind = index.kinds.at(names[n]);
            SweepRng rng { drawOf(names[n]) };
            const auto [file, number]
                = kind.occurrences[std::size_t(rng.below(int(kind.occurrences.size())))];
            if (!isPicked(picked, index.files[file]))
                continue;
            if (!makeMerge(index, { { names[n], file, number } }, lowered.path(), seed, out, aWhy))
                return {};
        }
        return out;
    }
    // Every element kind of the group once, at one attribute, in few files, large ones only
    // where they hold kinds no other does: the file that holds the most kinds still left for
    // what its merge costs first.
    // Each element kind on the branch its draw names (both branches with "all").
    std::vector<std::string> elements;
    const quint64 branchSeed = sweepSeed() ^ textHash(aFileKind.toUtf8());
    for (const auto &[element, attributes] : index.elementKinds)
        if (bool(SweepRng { branchSeed ^ textHash(QByteArray::fromStdString(element)) }.next() & 1)
            == aOnSource)
            elements.push_back(element);
    byDraw(elements);
    std::set<std::string> left;
    for (std::size_t n = std::size_t(aGroup); n < elements.size(); n += std::size_t(aGroups))
        left.insert(elements[n]);
    std::map<int, std::vector<PlannedEdit>> byFile;
    while (!left.empty()) {
        std::map<int, int> held;
        for (const std::string &element : left)
            for (const int file : index.filesOf.at(element))
                ++held[file];
        const auto worth = [&](const std::pair<const int, int> &aHeld) {
            return double(aHeld.second)
                / double(index.sizes[std::size_t(aHeld.first)] + costOfAMergeInBytes);
        };
        const int file
            = std::max_element(held.begin(), held.end(), [&](const auto &a, const auto &b) {
                  return worth(a) < worth(b);
              })->first;
        for (auto it = left.begin(); it != left.end();) {
            if (!index.filesOf.at(*it).count(file)) {
                ++it;
                continue;
            }
            SweepRng rng { drawOf(*it) };
            std::vector<std::pair<std::string, int>> places; // attribute kind, element
            for (const std::string &name : index.elementKinds.at(*it))
                for (const auto &[f, number] : index.kinds.at(name).occurrences)
                    if (f == file)
                        places.emplace_back(name, number);
            const auto &[name, number] = places[std::size_t(rng.below(int(places.size())))];
            byFile[file].push_back({ name, file, number });
            it = left.erase(it);
        }
    }
    for (auto &[file, edits] : byFile) {
        // The kinds the program is known to stop would stop the others with them: they are
        // merged apart, together, and such a merge is expected to be stopped.
        const auto stopped
            = std::stable_partition(edits.begin(), edits.end(), [&](const PlannedEdit &aEdit) {
                  return !listedAsStopped(aFileKind + QStringLiteral(": ")
                                          + QString::fromStdString(aEdit.kind));
              });
        const std::vector<PlannedEdit> written(edits.begin(), stopped);
        const std::vector<PlannedEdit> listed(stopped, edits.end());
        for (const std::vector<PlannedEdit> *part : { &written, &listed })
            for (std::size_t from = 0; from < part->size(); from += editsPerMerge) {
                const std::vector<PlannedEdit> chunk(
                    part->begin() + std::ptrdiff_t(from),
                    part->begin() + std::ptrdiff_t(std::min(part->size(), from + editsPerMerge)));
                if (!makeMerge(index, chunk, lowered.path(), seed, out, aWhy))
                    return {};
            }
    }
    return out;
}

// One merge whose only change is on one branch.
struct OneSidedMerge
{
    QString label;
    QByteArray base;
    QByteArray changed;
    QString fileName;
    bool onSource;
    QString key; // as in stillStopped; empty where the merge holds several edits
    // Each edit of a merge of several alone: run when the merge is stopped, to name the kind.
    std::vector<OneSidedMerge> singles;
};

struct OneSidedOutcome
{
    int cases = 0;
    int written = 0;
    int equal = 0;
    QStringList stoppedAsKnown;
    QStringList faults;
};

// With VELTRANE_SWEEP_RECHECK set, a merge of kinds all listed as stopped is run again edit by
// edit when it is stopped, so that the listed kinds the program now writes are named.
bool recheckListed()
{
    return !qEnvironmentVariableIsEmpty("VELTRANE_SWEEP_RECHECK");
}

// Runs every merge and judges the written files against the changed branch's file.
OneSidedOutcome runOneSidedMerges(const std::vector<OneSidedMerge> &aMerges, const QString &aWork)
{
    struct Run
    {
        QString base, ours, theirs, out, folder;
        ProgramRun run;
        bool written = false;
    };
    std::vector<Run> runs;
    for (std::size_t i = 0; i < aMerges.size(); ++i) {
        const OneSidedMerge &m = aMerges[i];
        Run r;
        r.folder = QDir(aWork).filePath(QStringLiteral("merge_%1").arg(i));
        QDir().mkpath(r.folder);
        // The same file name on every side, as a version-control client hands them over.
        for (const char *side : { "base", "ours", "theirs" })
            QDir(r.folder).mkpath(QString::fromLatin1(side));
        r.base = QDir(r.folder).filePath(QStringLiteral("base/") + m.fileName);
        r.ours = QDir(r.folder).filePath(QStringLiteral("ours/") + m.fileName);
        r.theirs = QDir(r.folder).filePath(QStringLiteral("theirs/") + m.fileName);
        r.out = QDir(r.folder).filePath(QStringLiteral("merged_by_veltrane.xml"));
        WriteAll(r.base, m.base);
        WriteAll(r.ours, m.onSource ? m.base : m.changed);
        WriteAll(r.theirs, m.onSource ? m.changed : m.base);
        r.run = RunVeltrane(QDir(r.folder).filePath(QStringLiteral("settings")),
                            UnattendedMergeArguments(r.theirs, r.ours, r.base, r.out));
        r.written = QFileInfo::exists(r.out);
        runs.push_back(std::move(r));
    }
    std::vector<MergeJob> mergeJobs;
    for (const Run &r : runs)
        mergeJobs.push_back({ r.base, r.ours, r.theirs, r.folder });
    const std::vector<Xml3WayVerdict> verdicts = Xml3WayMergeAll(mergeJobs, aWork);
    std::vector<JudgeJob> judgeJobs;
    std::vector<std::size_t> judged;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].written && verdicts[i].clean) {
            judgeJobs.push_back(
                { runs[i].out, &verdicts[i], runs[i].base, runs[i].ours, runs[i].theirs });
            judged.push_back(i);
        }
    }
    const std::vector<Judgement> judgements = JudgeWrittenMerges(judgeJobs, aWork);

    OneSidedOutcome outcome;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Run &r = runs[i];
        const QString label
            = aMerges[i].label + QStringLiteral(" (files in ") + r.folder + QLatin1Char(')');
        ++outcome.cases;
        outcome.written += r.written ? 1 : 0;
        if (!verdicts[i].ran || !verdicts[i].clean) {
            // A change on one branch alone never conflicts: the tool says so too.
            outcome.faults << QStringLiteral("%1: the independent merge is not clean: %2 %3")
                                  .arg(label, verdicts[i].error,
                                       verdicts[i].conflicts.join(QStringLiteral("; ")));
            continue;
        }
        const auto listedOnes = [](const std::vector<OneSidedMerge> &aSingles) {
            QStringList keys;
            for (const OneSidedMerge &single : aSingles)
                if (listedAsStopped(single.key))
                    keys << single.key;
            return keys;
        };
        if (!r.written && r.run.exitCode == 2 && !aMerges[i].singles.empty()
            && listedOnes(aMerges[i].singles).size() == qsizetype(aMerges[i].singles.size())
            && !recheckListed()) {
            // Only kinds the program is known to stop: stopped, as expected.
            outcome.cases += int(aMerges[i].singles.size()) - 1;
            outcome.stoppedAsKnown << listedOnes(aMerges[i].singles);
            continue;
        }
        if (!r.written && r.run.exitCode == 2 && !aMerges[i].singles.empty()) {
            // Several edits stopped together: which of them stops the merge?
            QTemporaryDir apart(QDir(r.folder).filePath(QStringLiteral("apart_XXXXXX")));
            const OneSidedOutcome singles = runOneSidedMerges(aMerges[i].singles, apart.path());
            if (!singles.faults.isEmpty())
                apart.setAutoRemove(false);
            // Counted as its single merges.
            --outcome.cases;
            outcome.cases += singles.cases;
            outcome.written += singles.written;
            outcome.equal += singles.equal;
            outcome.stoppedAsKnown << singles.stoppedAsKnown;
            outcome.faults << singles.faults;
            if (singles.stoppedAsKnown.isEmpty() && singles.faults.isEmpty())
                outcome.faults << QStringLiteral(
                                      "%1: stopped together, written one by one:\n    %2")
                                      .arg(label,
                                           r.run.output.right(600).trimmed().replace(
                                               QLatin1Char('\n'), QStringLiteral("\n    ")));
            continue;
        }
        if (!r.written && r.run.exitCode == 2 && !aMerges[i].key.isEmpty()
            && listedAsStopped(aMerges[i].key)) {
            outcome.stoppedAsKnown << aMerges[i].key;
            continue;
        }
        if (!r.written) {
            outcome.faults << QStringLiteral("%1: not written, exit code %2:\n    %3")
                                  .arg(label)
                                  .arg(r.run.exitCode)
                                  .arg(r.run.output.right(600).trimmed().replace(
                                      QLatin1Char('\n'), QStringLiteral("\n    ")));
            continue;
        }
        const Judgement &j
            = judgements[std::size_t(std::find(judged.begin(), judged.end(), i) - judged.begin())];
        // The tool's merge of a one-sided change is the changed file; the written file must be
        // the same.
        if (!j.ran) {
            outcome.faults << label + QStringLiteral(": ") + j.error;
        } else if (!j.right()) {
            outcome.faults << QStringLiteral("%1: differs (%2):\n    %3")
                                  .arg(label, j.faultCounts(),
                                       j.describeFaults(4).replace(QLatin1Char('\n'),
                                                                   QStringLiteral("\n    ")));
        } else {
            ++outcome.equal;
            // A kind listed as stopped that is written right is mended: the list must say so.
            QStringList written;
            if (listedIn(stillStopped, aMerges[i].key))
                written << aMerges[i].key;
            for (const QString &key : listedOnes(aMerges[i].singles))
                if (listedIn(stillStopped, key))
                    written << key;
            for (const QString &key : written)
                outcome.faults << QStringLiteral("%1: written right, yet listed in stillStopped: "
                                                 "take it off the list")
                                      .arg(key);
        }
    }
    return outcome;
}

bool corpusReady(QString &aWhy)
{
    if (!ProgramBuilt()) {
        aWhy = QStringLiteral("the veltrane program is not built");
        return false;
    }
    if (!QFileInfo(QDir(sweepCorpus).filePath(QStringLiteral("projects"))).isDir()) {
        aWhy = QStringLiteral("no corpus projects at ") + sweepCorpus;
        return false;
    }
    return Xml3WayAvailable(aWhy);
}

void reportOutcome(const QString &aName, const OneSidedOutcome &aOutcome)
{
    std::printf("%s: %d merges, %d written, %d equal to the changed branch, %d stopped as "
                "listed (%s)\n",
                qPrintable(aName), aOutcome.cases, aOutcome.written, aOutcome.equal,
                int(aOutcome.stoppedAsKnown.size()),
                qPrintable(aOutcome.stoppedAsKnown.join(QStringLiteral(", "))));
    for (const QString &fault : aOutcome.faults)
        ADD_FAILURE() << fault.toStdString();
}

// ---------------------------------------------------------------- single edits

struct SweepGroup
{
    std::string fileKind;
    bool onSource;
    int group;
    int groups;
};

void PrintTo(const SweepGroup &aGroup, std::ostream *aOut)
{
    *aOut << aGroup.fileKind << (aGroup.onSource ? " on the source" : " on the target") << " group "
          << aGroup.group + 1;
}

std::vector<SweepGroup> sweepGroups()
{
    std::vector<SweepGroup> out;
    for (const QString &kind : fileKinds()) {
        const int groups = kind == QLatin1String("Prg") ? programGroups : 1;
        for (const bool onSource : { true, false })
            for (int g = 0; g < groups; ++g)
                out.push_back({ kind.toStdString(), onSource, g, groups });
    }
    if (out.empty())
        out.push_back({ "NoCorpus", true, 0, 1 });
    return out;
}

class OneBranchEdit : public testing::TestWithParam<SweepGroup>
{
};

TEST_P(OneBranchEdit, MergesToTheChangedBranch)
{
    const SweepGroup &g = GetParam();
    QString why;
    if (!corpusReady(why))
        GTEST_SKIP() << why.toStdString();
    const QString fileKind = QString::fromStdString(g.fileKind);
    const std::vector<SweptMerge> edits = editsFor(fileKind, g.onSource, g.group, g.groups, why);
    ASSERT_TRUE(why.isEmpty()) << why.toStdString();
    if (edits.empty() && !pickedFiles().isEmpty() && editsPerKind() != 0)
        GTEST_SKIP() << "no edit of the " << g.fileKind << " sweep is drawn in the files "
                     << qPrintable(qEnvironmentVariable("VELTRANE_SWEEP_FILES"));
    if (edits.empty())
        GTEST_SKIP() << "the corpus's " << g.fileKind << " files hold no value to change";
    const auto asMerge = [&](const SweptMerge &e) {
        return OneSidedMerge {
            e.what + QStringLiteral(" on the ")
                + (g.onSource ? QStringLiteral("source") : QStringLiteral("target")),
            e.base,
            e.changed,
            QFileInfo(e.file).fileName(),
            g.onSource,
            e.kinds.size() == 1 ? fileKind + QStringLiteral(": ") + e.kinds.front() : QString(),
            {}
        };
    };
    std::vector<OneSidedMerge> merges;
    for (const SweptMerge &e : edits) {
        merges.push_back(asMerge(e));
        for (const SweptMerge &single : e.singles)
            merges.back().singles.push_back(asMerge(single));
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const OneSidedOutcome outcome = runOneSidedMerges(merges, dir.path());
    if (!outcome.faults.isEmpty())
        dir.setAutoRemove(false);
    reportOutcome(
        QStringLiteral("%1 %2 group %3")
            .arg(fileKind, g.onSource ? QStringLiteral("source") : QStringLiteral("target"))
            .arg(g.group + 1),
        outcome);
}

INSTANTIATE_TEST_SUITE_P(Corpus, OneBranchEdit, testing::ValuesIn(sweepGroups()),
                         [](const testing::TestParamInfo<SweepGroup> &aInfo) {
                             return TestNameOf(QString::fromStdString(aInfo.param.fileKind))
                                 + (aInfo.param.onSource ? "_source_" : "_target_")
                                 + std::to_string(aInfo.param.group + 1);
                         });

// ---------------------------------------------------------------- the compare pairs

std::vector<std::string> comparePairs()
{
    const QStringList names = QDir(QDir(sweepCorpus).filePath(QStringLiteral("compare")))
                                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::vector<std::string> out;
    for (const QString &name : names)
        out.push_back(name.toStdString());
    if (out.empty())
        out.push_back("NoCorpus");
    return out;
}

class ComparePairAsMerge : public testing::TestWithParam<std::string>
{
};

TEST_P(ComparePairAsMerge, EachRepositoryFileMergesToTheChangedSide)
{
    QString why;
    if (!corpusReady(why))
        GTEST_SKIP() << why.toStdString();
    const QDir pair(QDir(sweepCorpus)
                        .filePath(QStringLiteral("compare/") + QString::fromStdString(GetParam())));
    const QJsonObject about
        = QJsonDocument::fromJson(ReadAll(pair.filePath(QStringLiteral("compare.json")))).object();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::vector<OneSidedMerge> merges;
    for (const QJsonValue &modified : about.value(QStringLiteral("modified")).toArray()) {
        const QString relative = modified.toString();
        const QString kind = fileKindOf(relative);
        if (kind == QLatin1String("Prg") || !mergedByTheProgram(kind))
            continue;
        QByteArray sides[2];
        for (int s = 0; s < 2; ++s) {
            const QString folder = dir.filePath(QStringLiteral("lowered_%1").arg(s));
            QDir().mkpath(folder);
            sides[s] = ReadAll(side_loading::CopyWithSupportedVersion(
                pair.filePath((s == 0 ? QStringLiteral("left/") : QStringLiteral("right/"))
                              + relative),
                folder));
        }
        if (sides[0].isEmpty() || sides[1].isEmpty() || sides[0] == sides[1])
            continue;
        // Each side as the change from the other, on each branch.
        for (int from = 0; from < 2; ++from)
            for (const bool onSource : { true, false })
                merges.push_back(
                    { QStringLiteral("%1 %2 -> %3 on the %4")
                          .arg(relative,
                               from == 0 ? QStringLiteral("left") : QStringLiteral("right"),
                               from == 0 ? QStringLiteral("right") : QStringLiteral("left"),
                               onSource ? QStringLiteral("source") : QStringLiteral("target")),
                      sides[from],
                      sides[1 - from],
                      QFileInfo(relative).fileName(),
                      onSource,
                      QString::fromStdString(GetParam()) + QStringLiteral(": ")
                          + QFileInfo(relative).fileName(),
                      {} });
    }
    if (merges.empty())
        GTEST_SKIP() << "the pair changes no repository file";
    const OneSidedOutcome outcome = runOneSidedMerges(merges, dir.path());
    if (!outcome.faults.isEmpty())
        dir.setAutoRemove(false);
    reportOutcome(QString::fromStdString(GetParam()), outcome);
}

INSTANTIATE_TEST_SUITE_P(Corpus, ComparePairAsMerge, testing::ValuesIn(comparePairs()),
                         [](const testing::TestParamInfo<std::string> &aInfo) {
                             return TestNameOf(QString::fromStdString(aInfo.param));
                         });

} // namespace
