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
// The single edits are drawn per kind of file from the element kinds (tag and attribute) that
// the corpus files of the kind hold: by default a seeded sample of them, every one of them when
// VELTRANE_SWEEP_EDITS is "all", n of them per kind and branch when it is a number;
// VELTRANE_SWEEP_SEED sets the seed. The new value is one that the same element kind has
// elsewhere in the corpus, or else a flipped Y/N, a number one higher, or a longer text.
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
constexpr int defaultEditsPerKind = 8;
constexpr quint64 defaultSweepSeed = 1;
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
    // external tool by design.
    static const std::set<std::string> unjudged
        = { "LastModified", "ItemIsn",       "SourceFileTimeStamp",
            "LastIsn",      "LastIsnFolder", "IndexesLastIsn",
            "Version",      "WithIsn" };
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

// One element kind of one kind of file: where it occurs and the values it takes.
struct SweptKind
{
    std::vector<std::pair<int, int>> occurrences; // file, element number in document order
    std::vector<std::string> values; // distinct, at most a few
};

struct FileKindIndex
{
    QStringList files;
    std::map<std::string, SweptKind> kinds; // "Tag@attribute"
};

void indexElements(pugi::xml_node aNode, int aFile, int &aNumber, FileKindIndex &aIndex)
{
    for (pugi::xml_node c = aNode.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        const int number = aNumber++;
        for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute()) {
            if (!sweepsAttribute(c, a.name()))
                continue;
            SweptKind &kind = aIndex.kinds[std::string(c.name()) + "@" + a.name()];
            kind.occurrences.emplace_back(aFile, number);
            if (kind.values.size() < 6
                && std::find(kind.values.begin(), kind.values.end(), a.value())
                    == kind.values.end())
                kind.values.emplace_back(a.value());
        }
        indexElements(c, aFile, aNumber, aIndex);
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
    for (int f = 0; f < index.files.size(); ++f) {
        pugi::xml_document doc;
        if (!doc.load_file(index.files[f].toUtf8().constData()))
            continue;
        int number = 0;
        indexElements(doc, f, number, index);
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

// The number of element kinds edited per kind of file and branch; -1: all of them.
int editsPerKind()
{
    const QString asked = qEnvironmentVariable("VELTRANE_SWEEP_EDITS");
    if (asked == QLatin1String("all"))
        return -1;
    bool ok = false;
    const int n = asked.toInt(&ok);
    return ok && n > 0 ? n : defaultEditsPerKind;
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

struct OneEdit
{
    QString kind; // "Tag@attribute"
    QString file;
    QString what;
    QByteArray base;
    QByteArray changed;
};

// The element kinds of one test, each edited once at a drawn place.
std::vector<OneEdit> editsFor(const QString &aFileKind, bool aOnSource, int aGroup, int aGroups,
                              QString &aWhy)
{
    const FileKindIndex &index = indexOf(aFileKind);
    std::vector<std::string> names;
    for (const auto &[name, kind] : index.kinds)
        names.push_back(name);
    const auto hashOf = [](const QByteArray &aText) {
        quint64 h = 1469598103934665603ull; // FNV-1a, the same in every process
        for (const char c : aText)
            h = (h ^ quint8(c)) * 1099511628211ull;
        return h;
    };
    // Each element kind's own draw, so that the sample of one kind of file does not move when
    // another element kind comes or goes: the kinds with the smallest draws are taken.
    const quint64 seed = sweepSeed() ^ hashOf(aFileKind.toUtf8()) ^ (aOnSource ? 0x5EEDull : 0ull);
    const auto drawOf = [&](const std::string &aName) {
        return SweepRng { seed ^ hashOf(QByteArray::fromStdString(aName)) }.next();
    };
    std::sort(names.begin(), names.end(),
              [&](const std::string &a, const std::string &b) { return drawOf(a) < drawOf(b); });
    const int perKind = editsPerKind();
    if (perKind >= 0 && int(names.size()) > perKind * aGroups)
        names.resize(std::size_t(perKind * aGroups));
    QTemporaryDir lowered;
    std::vector<OneEdit> out;
    for (std::size_t n = std::size_t(aGroup); n < names.size(); n += std::size_t(aGroups)) {
        const SweptKind &kind = index.kinds.at(names[n]);
        SweepRng rng { drawOf(names[n]) };
        const auto [file, number]
            = kind.occurrences[std::size_t(rng.below(int(kind.occurrences.size())))];
        const QByteArray bytes
            = ReadAll(side_loading::CopyWithSupportedVersion(index.files[file], lowered.path()));
        edit_generator::SourceText text;
        if (bytes.isEmpty() || !text.load(bytes)) {
            aWhy = QStringLiteral("could not read ") + index.files[file];
            return {};
        }
        int left = number;
        // The element count of the document as read: its root is element 0.
        pugi::xml_node element = elementNumber(text.doc, left);
        const std::string attribute = names[n].substr(names[n].find('@') + 1);
        pugi::xml_attribute a = element.attribute(attribute.c_str());
        if (!a) {
            aWhy = QStringLiteral("%1 not found in %2")
                       .arg(QString::fromStdString(names[n]), index.files[file]);
            return {};
        }
        const std::string was = a.value();
        const std::string now = otherValue(kind, was, rng);
        a.set_value(now.c_str());
        OneEdit e;
        e.kind = QString::fromStdString(names[n]);
        e.file = index.files[file];
        e.what = QStringLiteral("%1 element %2: %3 \"%4\" -> \"%5\"")
                     .arg(QFileInfo(e.file).fileName())
                     .arg(number)
                     .arg(e.kind, QString::fromStdString(was), QString::fromStdString(now));
        e.base = bytes;
        e.changed = text.save();
        if (e.changed != e.base)
            out.push_back(std::move(e));
    }
    return out;
}

// The one-sided changes that the program still stops instead of writing: the check before the
// write finds the change missing from the merge and the run ends with exit code 2, so nothing
// wrong is written, but a person has to merge what needs no one. Keyed "file kind: element kind"
// for the single edits and "pair: file" for the compare pairs. Such a case is counted and not
// failed while it is stopped with that code; written, it must equal the changed branch like any
// other. An entry leaves the list when its merge is mended.
const QSet<QString> stillStopped = {
    QStringLiteral("Comps: CompId@val"),
    QStringLiteral("Comps: MciFile@val"),
    QStringLiteral("Comps: UseSpecificVersion@val"),
    QStringLiteral("Comps: isGuiThreadExecution@val"),
    QStringLiteral("Menus: AccessKeyID@val"),
    QStringLiteral("Menus: EventType@val"),
    QStringLiteral("Menus: Help@comp"),
    QStringLiteral("Menus: InternalEventID@val"),
    QStringLiteral("Menus: Program@ObjIsn"),
    QStringLiteral("Menus: Program@comp"),
    QStringLiteral("Menus: Program@obj"),
    QStringLiteral("Menus: PublicObject@obj"),
    QStringLiteral("Menus: Right@comp"),
    QStringLiteral("Prg: BottomPositionInterval@val"),
    QStringLiteral("Prg: CLS@val"),
    QStringLiteral("Prg: ColumnTitle@valUnicode"),
    QStringLiteral("Prg: Event@FieldID"),
    QStringLiteral("Prg: ForegroundWindow@val"),
    QStringLiteral("Prg: IsParameter@val"),
    QStringLiteral("Prg: ParametersCount@val"),
    QStringLiteral("Prg: Range@MIN"),
    QStringLiteral("Prg: STR_U_LEN@val"),
    QStringLiteral("Prg: TXT@val"),
    QStringLiteral("Prg: TopBorder@val"),
    QStringLiteral("Prg: TypeLibrary@GUID"),
    QStringLiteral("Prg: TypeLibrary@MAJOR"),
    QStringLiteral("Prg: _InternalTask@val"),
    QStringLiteral("Prg: _TotalVirtuals@val"),
    QStringLiteral("Progs: Exe@comp"),
    QStringLiteral("lucaskup_ESPROSIS-MAGIC-5d05c3d4-vs-659108b9: DataSources.xml"),
};

// One merge whose only change is on one branch.
struct OneSidedMerge
{
    QString label;
    QByteArray base;
    QByteArray changed;
    QString fileName;
    bool onSource;
    QString key; // as in stillStopped
};

struct OneSidedOutcome
{
    int cases = 0;
    int written = 0;
    int equal = 0;
    QStringList stoppedAsKnown;
    QStringList faults;
};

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
        if (!r.written && r.run.exitCode == 2 && stillStopped.contains(aMerges[i].key)) {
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
    const std::vector<OneEdit> edits = editsFor(fileKind, g.onSource, g.group, g.groups, why);
    ASSERT_TRUE(why.isEmpty()) << why.toStdString();
    if (edits.empty())
        GTEST_SKIP() << "the corpus's " << g.fileKind << " files hold no value to change";
    std::vector<OneSidedMerge> merges;
    for (const OneEdit &e : edits)
        merges.push_back({ e.what + QStringLiteral(" on the ")
                               + (g.onSource ? QStringLiteral("source") : QStringLiteral("target")),
                           e.base, e.changed, QFileInfo(e.file).fileName(), g.onSource,
                           fileKind + QStringLiteral(": ") + e.kind });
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
                      sides[from], sides[1 - from], QFileInfo(relative).fileName(), onSource,
                      QString::fromStdString(GetParam()) + QStringLiteral(": ")
                          + QFileInfo(relative).fileName() });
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
