// A run that shows no pane lets the branch sides of a section no branch changed share the
// ancestor's lines. Over every program merge of the corpus: such a run decides, counts, checks
// and writes what a run with panes does, and a run with panes keeps every branch line of its own.
//
// The corpus sources were exported by a newer platform version than the merge accepts; they are
// merged from copies with the version lowered to the newest accepted one.
#include "merge/merge_run.h"
#include "merge/merge_store.h"
#include "merge/task_merge.h"
#include "program_case_merge.h"
#include "side_loading.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

using namespace merge;
using namespace records;

namespace {

// ---- the rule ---------------------------------------------------------------------------------

TMrgCommon plainLine(int aIsn)
{
    TMrgCommon line;
    line.FlowISN = aIsn;
    return line;
}

MrgLines plainLines()
{
    MrgLines lines;
    lines.rows() = { plainLine(1), plainLine(2) };
    return lines;
}

struct UnchangedCase
{
    const char *name;
    std::function<void(SectionArrays &)> edit;
    bool unchanged;
};

TEST(UnchangedSectionTest, AnyMarkFillerConflictOrBranchTakeKeepsTheSides)
{
    const UnchangedCase cases[] = {
        { "nothing changed", [](SectionArrays &) {}, true },
        { "a branch line marked changed",
          [](SectionArrays &s) { s.Left[1].vMode = QStringLiteral("C"); }, false },
        { "a branch filler", [](SectionArrays &s) { s.Right[0].BlankLine = true; }, false },
        { "an ancestor line decided for a branch",
          [](SectionArrays &s) { s.Base[0].ChangeSide = csRight; }, false },
        { "an ancestor line taken by the user",
          [](SectionArrays &s) { s.Base[1].TakeLine = tlLeft; }, false },
        { "a comparison mark on the ancestor line",
          [](SectionArrays &s) { s.Base[0].RightSideCompare.vMode = QStringLiteral("D"); }, false },
        { "a connected conflict", [](SectionArrays &s) { s.Right[1].ConnectedConflict = true; },
          false },
        { "a form item's side mark",
          [](SectionArrays &s) { s.Left[0].LeftSideMode = QStringLiteral("A"); }, false },
        { "a Result filler", [](SectionArrays &s) { s.Result[1].BlankLine = true; }, false },
        { "a Result line taking a branch", [](SectionArrays &s) { s.Result[0].TakeLine = tlRight; },
          false },
        { "a pointer taking a branch", [](SectionArrays &s) { s.Pointers[1].TakeLine = tlLeft; },
          false },
        { "a branch side longer", [](SectionArrays &s) { s.Left.rows().push_back(plainLine(3)); },
          false },
    };
    for (const UnchangedCase &c : cases) {
        SCOPED_TRACE(c.name);
        SectionArrays set;
        set.Left = plainLines();
        set.Right = plainLines();
        set.Base = plainLines();
        set.Result = plainLines();
        set.Pointers.rows().resize(2);
        c.edit(set);
        EXPECT_EQ(IsSectionUnchanged(set.Left, set.Right, set.Base, set.Result, set.Pointers),
                  c.unchanged);
    }
}

// ---- the corpus -------------------------------------------------------------------------------

const QString kCases = QStringLiteral(VELTRANE_CORPUS_DIR "/cases/");

// What the merge decided: the ancestor's and the Result lines and the take pointers of every
// stored section, which nothing of this change may alter.
QStringList decidedState()
{
    QStringList state;
    const std::vector<TMrgFullData> &store = mergeState().MergeStore;
    for (std::size_t row = 0; row < store.size(); ++row) {
        for (std::size_t s = 0; s < store[row].Sections.size(); ++s) {
            const TSectionData &d = store[row].Sections[s];
            const QString where = QStringLiteral("row %1 s%2").arg(row).arg(s);
            ListMergeLines(state, where + QStringLiteral(" B"), d.DataBase);
            ListMergeLines(state, where + QStringLiteral(" M"), d.DataResult);
            for (std::size_t p = 0; p < d.DataResultPointers.size(); ++p)
                state << QStringLiteral("%1 P/%2: %3")
                             .arg(where)
                             .arg(p)
                             .arg(int(d.DataResultPointers[p].TakeLine));
        }
    }
    return state;
}

// The stored task sections whose branch sides share the ancestor's array ("row r sN").
QStringList sectionsSharingTheAncestor()
{
    QStringList shared;
    const std::vector<TMrgFullData> &store = mergeState().MergeStore;
    for (std::size_t row = 0; row < store.size(); ++row) {
        for (std::size_t s = 0; s < store[row].Sections.size(); ++s) {
            const TSectionData &d = store[row].Sections[s];
            if (d.DataBase.empty())
                continue;
            if (d.DataLeft.sharesWith(d.DataBase) || d.DataRight.sharesWith(d.DataBase))
                shared << QStringLiteral("row %1 s%2").arg(row).arg(s);
        }
    }
    return shared;
}

class UnchangedSideLinesCorpusTest : public ProgramCaseMergeTest
{
protected:
    struct Run
    {
        QStringList decided;
        QStringList shared;
        int changes = 0;
        int conflicts = 0;
        bool incomplete = false;
        QString written;
        QString said;
    };

    // Merges the case as the start of an unattended run does, with or without panes, and
    // writes it.
    Run mergeCase(const QString &aCaseFolder, bool aPanes)
    {
        loadProgramCase(aCaseFolder);
        context.Merge.Task.KeepsSideLinesForPanes = aPanes;
        context.Merge.DeferAlikeDetails = true;
        RunMergeOnStart(context);
        Run run;
        run.decided = decidedState();
        run.shared = sectionsSharingTheAncestor();
        run.changes = mergeState().Progress.TotalChanges;
        run.conflicts = mergeState().Progress.TotalConflicts;
        run.incomplete = mergeState().Run.MergeIncomplete;
        const QByteArray text = writeMerged(&run.said);
        run.written = text.isNull() ? QStringLiteral("not written") : QString::fromUtf8(text);
        return run;
    }
};

TEST_F(UnchangedSideLinesCorpusTest, ARunWithoutPanesWritesWhatARunWithPanesWrites)
{
    const QStringList cases
        = side_loading::CorpusCaseFolders(VELTRANE_CORPUS_DIR, { QStringLiteral("*-Prg_*") });
    if (cases.isEmpty() || !QDir(kCases).exists())
        GTEST_SKIP() << "corpus not found at " << kCases.toStdString();
    int sharedSections = 0;
    for (const QString &folder : cases) {
        SCOPED_TRACE(QFileInfo(folder).fileName().toStdString());
        const Run panes = mergeCase(folder + QLatin1Char('/'), true);
        // The panes show each branch's own lines.
        EXPECT_EQ(panes.shared, QStringList());
        const Run windowless = mergeCase(folder + QLatin1Char('/'), false);
        EXPECT_EQ(windowless.decided, panes.decided);
        EXPECT_EQ(windowless.changes, panes.changes);
        EXPECT_EQ(windowless.conflicts, panes.conflicts);
        EXPECT_EQ(windowless.incomplete, panes.incomplete);
        EXPECT_EQ(windowless.said, panes.said);
        EXPECT_EQ(windowless.written, panes.written);
        sharedSections += int(windowless.shared.size());
    }
    EXPECT_GT(sharedSections, 0) << "no run without panes let go of an unchanged section's sides";
}

} // namespace
