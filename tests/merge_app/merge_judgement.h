#pragma once
// Running the veltrane program the way a version-control client runs it for an unattended merge,
// and judging what it wrote with the independent element-level three-way merge of
// ../shared/tools/xml3way.py: the tool's merge is the expected file, and the only differences
// allowed between the two are the writer's deliberate ones, listed once in this helper.
//
// Shared by the corpus test and the generated three-way test; the program never calls the tool.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace merge_judgement {

// ---------------------------------------------------------------- the program

struct ProgramRun
{
    int exitCode = -1; // -2: the program crashed, -1: it did not finish in time
    QString output;
};

// Whether the test executable knows where the veltrane program was built.
bool ProgramBuilt();

// Runs veltrane with its settings in aSettings (the installation's key in place), offscreen, the
// merge summary answered "Cancel Merge" where it shows.
ProgramRun RunVeltrane(const QString &aSettings, const QStringList &aArguments);

// "SOURCE TARGET ANCESTOR OUTPUT -merge_changes -hide_proj_info -no_msg": the source branch is
// the branch merged in (theirs), the target branch the current one (ours).
QStringList UnattendedMergeArguments(const QString &aSource, const QString &aTarget,
                                     const QString &aAncestor, const QString &aOutput);

// Every code the program documents for a run's end.
bool IsDocumentedExitCode(int aCode);

// "No of Conflicts: n" of the program's console text, or an empty text.
QString ConflictsOf(const QString &aLog);

QByteArray ReadAll(const QString &aPath);
bool WriteAll(const QString &aPath, const QByteArray &aBytes);

// ---------------------------------------------------------------- the independent merge

// The python3 interpreter that runs the tool (the real one behind a version manager's shim, so
// that each start costs only the interpreter's own), or an empty text when there is none.
QString PythonInterpreter();

// The tool and an interpreter for it; aWhy says what is missing when they are not there.
bool Xml3WayAvailable(QString &aWhy);

struct Xml3WayVerdict
{
    bool ran = false; // the tool ran and printed a verdict
    bool clean = false;
    bool brokenInput = false; // an input is not well-formed XML
    QStringList conflicts; // "kind: path"
    QString expected; // the tool's merge (written when clean)
    QString verdictFile; // the verdict as printed, for the comparison
    QString error;
};

// xml3way.py BASE OURS THEIRS -o EXPECTED, with files written into aFolder.
Xml3WayVerdict Xml3WayMerge(const QString &aBase, const QString &aOurs, const QString &aTheirs,
                            const QString &aFolder);

// The merge of a choice the tool leaves to the user: the tool's merge giving every conflict to
// the side it reads first (xml3way.py BASE FIRST SECOND --partial), with aFrom replaced by aTo
// (when aFrom is not empty). The expected file and the verdict are written into aFolder, for
// JudgeWrittenMerge.
struct ChoiceVerdict
{
    int exitCode = -1; // the tool's: 0 clean, 1 with conflicts
    int replaced = 0; // how often aFrom stood in the tool's merge
    QString output; // what the tool printed
    Xml3WayVerdict verdict;
};
ChoiceVerdict Xml3WayChoice(const QString &aBase, const QString &aFirst, const QString &aSecond,
                            const QByteArray &aFrom, const QByteArray &aTo, const QString &aFolder);

struct MergeJob
{
    QString base;
    QString ours;
    QString theirs;
    QString folder; // where the tool's merge and verdict go
};

// The same for several cases at once, in one run of the interpreter (aScratch: a folder for its
// files).
std::vector<Xml3WayVerdict> Xml3WayMergeAll(const std::vector<MergeJob> &aJobs,
                                            const QString &aScratch);

struct Difference
{
    QString kind; // the tool's class: ours-change-lost, invented, order...
    QString path;
    QString out;
    QString expected;
    QString reason; // for a deliberate difference, why the writer makes it
};

struct Judgement
{
    bool ran = false;
    QString error;
    QList<Difference> deliberate; // allowed: listed in DeliberateDifferences()
    QList<Difference> faults; // every other difference

    bool right() const { return ran && faults.isEmpty(); }
    // "ours-change-lost 2, invented 1"
    QString faultCounts() const;
    // The first aLimit faults, one a line.
    QString describeFaults(int aLimit) const;
};

// xml3way.py --compare OUT EXPECTED --inputs BASE OURS THEIRS --verdict VERDICT, the differences
// split into the writer's deliberate ones and faults.
Judgement JudgeWrittenMerge(const QString &aWritten, const Xml3WayVerdict &aVerdict,
                            const QString &aBase, const QString &aOurs, const QString &aTheirs);

struct JudgeJob
{
    QString written;
    const Xml3WayVerdict *verdict;
    QString base;
    QString ours;
    QString theirs;
};

// The same for several written merges at once, in one run of the interpreter.
std::vector<Judgement> JudgeWrittenMerges(const std::vector<JudgeJob> &aJobs,
                                          const QString &aScratch);

// A difference the writer makes on purpose, with the reason.
struct DeliberateDifference
{
    const char *kind; // the tool's class of the difference
    const char *pathPattern; // a regular expression the whole path matches
    const char *reason;
};

const std::vector<DeliberateDifference> &DeliberateDifferences();

// The entry of DeliberateDifferences() that allows the difference, or null.
const DeliberateDifference *DeliberateEntryFor(const Difference &aDifference);

// ---------------------------------------------------------------- the layout kept

// The lines of aWritten that differ from aTarget (the target branch's file, the one the output
// replaces) which stand for no element the merge changed, one description each; empty when the
// written file differs from the target's only in the lines of elements that differ between the
// two (added, removed, or with other attributes or text: what the merge changed), with the blank
// lines beside them. The lines are compared by `git diff --no-index` (aWhy says why when it
// cannot run; the result is then empty).
QStringList LinesChangedBeyondMergedElements(const QString &aTarget, const QString &aWritten,
                                             QString &aWhy);

// ---------------------------------------------------------------- outcome tables

// Writes aRow as the row aName of the rows folder and rebuilds aTable (a Markdown table with the
// header lines aHeader) from every row present, in name order. Test processes that run at the
// same time each write their own row; the rebuild is done under a lock file.
void WriteRowAndRebuildTable(const QString &aRowsFolder, const QString &aName, const QString &aRow,
                             const QString &aTable, const QStringList &aHeader);

// A test name made of letters, digits and "_" only.
std::string TestNameOf(const QString &aText);

} // namespace merge_judgement
