// The veltrane program over three-way cases made from real sources by seeded edits (see
// edit_generator.h), run as a version-control client runs it for an unattended merge, and judged
// with the independent three-way merge tool:
//  - wherever the program writes, the written file equals the tool's merge but for the writer's
//    deliberate differences (merge_judgement.h);
//  - edits that overlap (one value set two ways, an element deleted on one branch and changed
//    on the other) are never written without a person: the run ends with a code other than 0
//    and the output is not written;
//  - the kinds of clean edits that the program merges today are written (writtenKinds below).
//
// The ancestor is a corpus file copied with its version lowered to the newest one the program
// accepts (most corpus sources were exported by a newer version, which the version rule
// refuses); both branches are made from that copy.
//
// One test per kind of edit and group of cases, so that the groups run side by side. The seed and
// the number of cases per kind come from VELTRANE_GENERATED_SEED and VELTRANE_GENERATED_CASES
// when they are set. Each test prints its row of the outcome table (generated, written, equal,
// refused, and of those refused the ones the independent merge finds clean) and writes it into
// generated_merge_rows/; generated_merge_outcomes.md is rebuilt from the rows present.
#include "edit_generator.h"
#include "merge_judgement.h"
#include "side_loading.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

using namespace merge_judgement;
using edit_generator::Overlap;

const QString corpusFolder = QStringLiteral(VELTRANE_CORPUS_DIR);
const QString fixturesFolder = QStringLiteral(VELTRANE_FIXTURES_DIR);

constexpr quint64 defaultSeed = 1;
constexpr int defaultCasesPerKind = 10;
// Each kind's cases are split over this many tests.
constexpr int groupsPerKind = 2;

// The kinds of clean edits that the program merges and writes right today: their cases must be
// written. A kind whose cases are refused or written wrong is added here once its merge is
// mended.
const QSet<QString> writtenKinds = {
    QStringLiteral("logic_line_deleted"),
    QStringLiteral("data_source_renamed"),
    QStringLiteral("data_source_added"),
    QStringLiteral("data_source_deleted"),
    QStringLiteral("column_changed"),
    QStringLiteral("column_added"),
    QStringLiteral("model_changed"),
    QStringLiteral("model_added"),
    QStringLiteral("help_changed"),
    QStringLiteral("help_added"),
    QStringLiteral("menu_entry_changed"),
    QStringLiteral("program_added"),
    QStringLiteral("program_removed"),
    QStringLiteral("program_moved"),
    QStringLiteral("subtask_deleted"),
    QStringLiteral("data_source_property"),
    QStringLiteral("index_changed"),
    QStringLiteral("alike_deletion"),
    QStringLiteral("program_added_at_two_places"),
    QStringLiteral("subtasks_added_under_one_parent"),
    QStringLiteral("valueless_form_property_removed"),
    QStringLiteral("alike_variable_length"),
    QStringLiteral("form_changed_controls_reordered"),
    QStringLiteral("subtask_form_property_removed_control_renamed"),
    QStringLiteral("variable_moved"),
    QStringLiteral("alike_variable_moved"),
    QStringLiteral("control_two_properties"),
    QStringLiteral("alike_addition"),
    QStringLiteral("alike_change"),
    QStringLiteral("control_deleted"),
    QStringLiteral("logic_line_changed"),
    QStringLiteral("menu_entry_added"),
    QStringLiteral("task_header"),
    QStringLiteral("variable_added"),
    QStringLiteral("shared_program_added_with_neighbours"),
    QStringLiteral("form_property_inserted_mid_list"),
    QStringLiteral("custom_properties_added"),
    QStringLiteral("select_added_inside_link"),
};

quint64 seedFromEnvironment()
{
    bool ok = false;
    const quint64 seed = qEnvironmentVariable("VELTRANE_GENERATED_SEED").toULongLong(&ok);
    return ok ? seed : defaultSeed;
}

int casesPerKind()
{
    bool ok = false;
    const int n = qEnvironmentVariable("VELTRANE_GENERATED_CASES").toInt(&ok);
    return ok && n > 0 ? n : defaultCasesPerKind;
}

struct Group
{
    std::string kind;
    int group;
};

void PrintTo(const Group &aGroup, std::ostream *aOut)
{
    *aOut << aGroup.kind << " group " << aGroup.group + 1;
}

std::vector<Group> groups()
{
    std::vector<Group> out;
    for (const edit_generator::EditKind &kind : edit_generator::EditKinds())
        for (int g = 0; g < groupsPerKind; ++g)
            out.push_back({ kind.name, g });
    return out;
}

struct Tally
{
    int generated = 0;
    int written = 0;
    int equal = 0;
    int refused = 0;
    int refusedClean = 0; // refused, though the independent merge finds no conflict
};

// The generator itself: a seed, a kind and a case number always give the same files; the
// ancestor is the source file as read, byte for byte; each branch differs from it.
TEST(GeneratedCases, AreTheSameForTheSameSeedAndKeepTheSourceText)
{
    if (!QFileInfo(QDir(corpusFolder).filePath(QStringLiteral("projects"))).isDir())
        GTEST_SKIP() << "no corpus projects at " << corpusFolder.toStdString();
    const edit_generator::SourceReader read = [](const QString &aFile) { return ReadAll(aFile); };
    for (const edit_generator::EditKind &kind : edit_generator::EditKinds()) {
        SCOPED_TRACE(kind.name);
        QString why;
        const auto first = edit_generator::GenerateCase(QString::fromLatin1(kind.name), 7, 3,
                                                        corpusFolder, fixturesFolder, read, why);
        ASSERT_TRUE(first.has_value()) << why.toStdString();
        const auto again = edit_generator::GenerateCase(QString::fromLatin1(kind.name), 7, 3,
                                                        corpusFolder, fixturesFolder, read, why);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(first->ours, again->ours);
        EXPECT_EQ(first->theirs, again->theirs);
        EXPECT_EQ(first->origin, again->origin);
        EXPECT_EQ(first->base, ReadAll(first->origin));
        EXPECT_NE(first->ours, first->base);
        EXPECT_NE(first->theirs, first->base);
        // Alike edits are the same edit on both branches; all others differ.
        EXPECT_EQ(first->ours == first->theirs, first->alike);
    }
}

class GeneratedMerge : public testing::TestWithParam<Group>
{
};

TEST_P(GeneratedMerge, WritesOnlyTheIndependentMergeAndNeverOverlappingEdits)
{
    const QString kind = QString::fromStdString(GetParam().kind);
    const int group = GetParam().group;
    if (!ProgramBuilt())
        GTEST_SKIP() << "the veltrane program is not built";
    if (!QFileInfo(QDir(corpusFolder).filePath(QStringLiteral("projects"))).isDir())
        GTEST_SKIP() << "no corpus projects at " << corpusFolder.toStdString();
    QString why;
    if (!Xml3WayAvailable(why))
        GTEST_SKIP() << why.toStdString();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString scratch = dir.filePath(QStringLiteral("lowered"));
    QDir().mkpath(scratch);
    // The ancestor: the corpus file with its version lowered, as said at the top.
    const edit_generator::SourceReader read = [&](const QString &aFile) {
        return ReadAll(side_loading::CopyWithSupportedVersion(aFile, scratch));
    };
    const quint64 seed = seedFromEnvironment();
    const int count = casesPerKind();

    // The cases and the program's runs first; then the independent merges and comparisons of
    // all of them in one run of the tool each.
    struct Case
    {
        edit_generator::GeneratedCase made;
        QString work;
        QString base;
        QString ours;
        QString theirs;
        QString out;
        ProgramRun run;
        bool written = false;
        std::string context;
    };
    std::vector<Case> cases;
    for (int index = group; index < count; index += groupsPerKind) {
        QString whyNot;
        std::optional<edit_generator::GeneratedCase> made = edit_generator::GenerateCase(
            kind, seed, index, corpusFolder, fixturesFolder, read, whyNot);
        ASSERT_TRUE(made.has_value()) << whyNot.toStdString();
        Case c { std::move(*made), dir.filePath(QStringLiteral("case_%1").arg(index)) };
        ASSERT_TRUE(QDir().mkpath(c.work));
        c.base = QDir(c.work).filePath(QStringLiteral("base.xml"));
        c.ours = QDir(c.work).filePath(QStringLiteral("ours.xml"));
        c.theirs = QDir(c.work).filePath(QStringLiteral("theirs.xml"));
        c.out = QDir(c.work).filePath(QStringLiteral("merged_by_veltrane.xml"));
        ASSERT_TRUE(WriteAll(c.base, c.made.base) && WriteAll(c.ours, c.made.ours)
                    && WriteAll(c.theirs, c.made.theirs));
        c.context = QStringLiteral("case %1 of %2 (seed %3) from %4\n  target: %5\n  source: "
                                   "%6\n  files in %7")
                        .arg(index)
                        .arg(kind)
                        .arg(seed)
                        .arg(c.made.origin, c.made.oursEdit, c.made.theirsEdit, c.work)
                        .toStdString();
        c.run = RunVeltrane(QDir(c.work).filePath(QStringLiteral("settings")),
                            UnattendedMergeArguments(c.theirs, c.ours, c.base, c.out));
        c.written = QFileInfo::exists(c.out);
        cases.push_back(std::move(c));
    }
    std::vector<MergeJob> mergeJobs;
    for (const Case &c : cases)
        mergeJobs.push_back({ c.base, c.ours, c.theirs, c.work });
    const std::vector<Xml3WayVerdict> verdicts = Xml3WayMergeAll(mergeJobs, dir.path());
    std::vector<JudgeJob> judgeJobs;
    std::vector<std::size_t> judgedCases;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].written && cases[i].made.overlap == Overlap::None && verdicts[i].clean) {
            judgeJobs.push_back(
                { cases[i].out, &verdicts[i], cases[i].base, cases[i].ours, cases[i].theirs });
            judgedCases.push_back(i);
        }
    }
    const std::vector<Judgement> judgements = JudgeWrittenMerges(judgeJobs, dir.path());

    Tally tally;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        const Xml3WayVerdict &verdict = verdicts[i];
        SCOPED_TRACE(c.context);
        ++tally.generated;
        tally.written += c.written ? 1 : 0;
        tally.refused += c.written ? 0 : 1;
        if (!c.written && verdict.ran && verdict.clean) {
            ++tally.refusedClean;
            // Named, so that a refused clean case of a kind not yet required can be looked up.
            std::printf("refused, clean by the independent merge: %s\n%s\n", c.context.c_str(),
                        qPrintable(c.run.output.right(600)));
        }
        EXPECT_TRUE(IsDocumentedExitCode(c.run.exitCode)) << "exit code " << c.run.exitCode << "\n"
                                                          << c.run.output.toStdString();
        EXPECT_EQ(c.written, c.run.exitCode == 0) << c.run.output.toStdString();
        ASSERT_TRUE(verdict.ran) << verdict.error.toStdString();
        if (c.made.overlap != Overlap::None) {
            // The generator's own check: the edits do overlap.
            EXPECT_FALSE(verdict.clean) << "the independent merge finds no conflict";
            EXPECT_NE(c.run.exitCode, 0) << "overlapping edits merged without a person";
            EXPECT_FALSE(c.written) << "overlapping edits written without a person";
            continue;
        }
        // The generator's own check: the edits do not overlap.
        EXPECT_TRUE(verdict.clean) << "the independent merge finds a conflict:\n  "
                                   << verdict.conflicts.join(QStringLiteral("\n  ")).toStdString();
        if (writtenKinds.contains(kind)) {
            EXPECT_TRUE(c.written) << "a kind the program merges was not written:\n"
                                   << c.run.output.right(3000).toStdString();
        }
        const auto at = std::find(judgedCases.begin(), judgedCases.end(), i);
        if (at == judgedCases.end())
            continue;
        const Judgement &j = judgements[std::size_t(at - judgedCases.begin())];
        ASSERT_TRUE(j.ran) << j.error.toStdString();
        tally.equal += j.right() ? 1 : 0;
        EXPECT_TRUE(j.right()) << "the written merge differs from the independent merge:\n"
                               << j.describeFaults(12).toStdString();
    }
    if (HasFailure())
        dir.setAutoRemove(false);

    const QString row = QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 |")
                            .arg(kind)
                            .arg(group + 1)
                            .arg(tally.generated)
                            .arg(tally.written)
                            .arg(tally.equal)
                            .arg(tally.refused)
                            .arg(tally.refusedClean);
    WriteRowAndRebuildTable(QStringLiteral("generated_merge_rows"),
                            QStringLiteral("%1_%2").arg(kind).arg(group + 1), row,
                            QStringLiteral("generated_merge_outcomes.md"),
                            { QStringLiteral("| kind | group | generated | written | equal | "
                                             "refused | refused, clean by the tool |"),
                              QStringLiteral("|---|---|---|---|---|---|---|") });
    std::printf("%s\n", qPrintable(row));
}

INSTANTIATE_TEST_SUITE_P(Kind, GeneratedMerge, testing::ValuesIn(groups()),
                         [](const testing::TestParamInfo<Group> &aInfo) {
                             return aInfo.param.kind + "_" + std::to_string(aInfo.param.group + 1);
                         });

} // namespace
