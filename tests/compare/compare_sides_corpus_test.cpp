// Compares the two versions of every project pair of the corpus, and each version against
// itself, through the repositories whose comparisons stand.
#include "compare/comparison_store.h"
#include "compare/source_kind.h"
#include "foundation/messages.h"
#include "fresh_state.h"
#include "model/project_store.h"
#include "side_comparison.h"
#include "side_loading.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <map>

namespace {

class CompareSidesCorpusTest : public FreshStateTest
{
protected:
    // Loads the two folders into slots 0 and 1 and compares them.
    std::map<QString, side_comparison::SectionCounts> compareFolders(const QString &aLeft,
                                                                     const QString &aRight)
    {
        // One test calls this several times, so the model is reset before each load and nothing of
        // an earlier pair can be counted.
        model::ResetModel();
        foundation::RecordingMessageService messages;
        // messages is declared before scoped and so outlives it, since locals are destroyed in
        // reverse order.
        foundation::ScopedMessageService scoped(messages);
        // EXPECT, not ASSERT: a function that returns a value cannot use the fatal form, so after
        // a failed load the comparison still runs.
        EXPECT_TRUE(side_loading::LoadProjectFolderIntoSlot(aLeft, 0).ok) << aLeft.toStdString();
        EXPECT_TRUE(side_loading::LoadProjectFolderIntoSlot(aRight, 1).ok) << aRight.toStdString();
        std::map<QString, side_comparison::SectionCounts> bySection;
        for (const auto &counts : side_comparison::CompareLoadedSides(options))
            bySection[counts.name] = counts;
        return bySection;
    }

    // Left at their defaults throughout, so the whole corpus is compared under one setting.
    foundation::CompareOptions options;
};

QStringList projectPairs()
{
    const QDir pairs(QStringLiteral(VELTRANE_CORPUS_DIR "/compare"));
    QStringList result;
    for (const QString &name : pairs.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Only the left side decides whether a pair is listed; the test itself demands that the
        // right side exists.
        const QString left = side_comparison::SourceFolderOf(pairs.filePath(name + "/left"));
        // Single-file pairs hold a program file each: no repository to compare.
        if (!left.isEmpty())
            result.append(pairs.filePath(name));
    }
    return result;
}

} // namespace

TEST_F(CompareSidesCorpusTest, EveryProjectPairComparesAndAVersionMatchesItself)
{
    const QStringList pairs = projectPairs();
    if (pairs.isEmpty())
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    for (const QString &pair : pairs) {
        SCOPED_TRACE(pair.toStdString());
        const QString left = side_comparison::SourceFolderOf(pair + "/left");
        const QString right = side_comparison::SourceFolderOf(pair + "/right");
        ASSERT_FALSE(right.isEmpty());

        // The same folder goes into both slots, so any mark or difference in row counts comes from
        // loading or comparing, not from the data.
        for (const auto &[name, counts] : compareFolders(left, left)) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(counts.added + counts.deleted + counts.changed, 0);
            EXPECT_EQ(counts.leftRows, counts.rightRows);
        }

        // Each comparison resets the model, so the side pointers are fetched only after this last
        // one.
        const auto counts = compareFolders(left, right);
        const model::TComp_Data *leftSide = model::sideData(0);
        const model::TComp_Data *rightSide = model::sideData(1);
        ASSERT_TRUE(leftSide && rightSide);
        // at() throws for a section that was not compared, which fails the test instead of adding
        // an empty entry.
        EXPECT_EQ(counts.at("Progs").leftRows, int(leftSide->Progs.size()));
        EXPECT_EQ(counts.at("Progs").rightRows, int(rightSide->Progs.size()));
        EXPECT_EQ(counts.at("ProjProps").rightRows, int(rightSide->ProjectProperties.size()));
        // Every program is found on the other side, or counted added or deleted.
        const auto &progs = counts.at("Progs");
        // What is left after the one-sided rows must be the same pairs seen from both sides: with
        // 10 left rows, 2 deleted, and 11 right rows, 3 added, both sides give 8.
        EXPECT_EQ(progs.leftRows - progs.deleted, progs.rightRows - progs.added);
    }
}

// Every three-way case of the corpus: the ancestor and the source branch of each case are
// compared when their kind can be loaded; the ancestor compared with itself gives no marks.
TEST_F(CompareSidesCorpusTest, EveryCaseComparesItsAncestorWithItsSourceBranch)
{
    const QStringList names = side_loading::CorpusCaseFolders(VELTRANE_CORPUS_DIR);
    if (names.isEmpty())
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    int compared = 0;
    for (const QString &folder : names) {
        const QString name = QFileInfo(folder).fileName();
        const QDir cases = QFileInfo(folder).dir();
        SCOPED_TRACE(name.toStdString());
        const QString base = cases.filePath(name + "/base.xml");
        const QString ours = cases.filePath(name + "/ours.xml");
        QString version;
        // The ancestor alone decides the kind, and both files are then loaded as that kind; the
        // version is filled in but not used.
        const records::TObjectType kind = compare::XMLSourceContentTypeAndVersion(base, version);
        // A kind that is skipped must be recognisable by its folder name, so a kind refused by
        // mistake fails here; skipped cases do not count as compared.
        if (!side_loading::CanLoadKind(kind)) {
            // Index files, program headers and empty data-source files are never loaded.
            EXPECT_TRUE(name.endsWith("Index") || name.endsWith("ProgramHeaders")
                        || name.endsWith("DataSources"));
            continue;
        }
        if (!side_loading::ParsesAsXml(base) || !side_loading::ParsesAsXml(ours)) {
            // A broken export is refused: its load fails.
            model::ResetModel();
            foundation::RecordingMessageService messages;
            foundation::ScopedMessageService scoped(messages);
            // When both files are broken, the ancestor is the one tried.
            const QString broken = side_loading::ParsesAsXml(base) ? ours : base;
            EXPECT_FALSE(side_loading::LoadSourceFileIntoSlot(broken, kind, 0).ok);
            continue;
        }
        // The single-file counterpart of compareFolders: both files are loaded as one kind, and
        // the counts are keyed by section name.
        const auto loadBoth = [&](const QString &left, const QString &right) {
            model::ResetModel();
            foundation::RecordingMessageService messages;
            foundation::ScopedMessageService scoped(messages);
            EXPECT_TRUE(side_loading::LoadSourceFileIntoSlot(left, kind, 0).ok);
            EXPECT_TRUE(side_loading::LoadSourceFileIntoSlot(right, kind, 1).ok);
            std::map<QString, side_comparison::SectionCounts> bySection;
            for (const auto &counts : side_comparison::CompareLoadedSides(options))
                bySection[counts.name] = counts;
            return bySection;
        };
        for (const auto &[section, counts] : loadBoth(base, base)) {
            SCOPED_TRACE(section.toStdString());
            EXPECT_EQ(counts.added + counts.deleted + counts.changed, 0);
            EXPECT_EQ(counts.leftRows, counts.rightRows);
        }
        const auto counts = loadBoth(base, ours);
        const model::TComp_Data *left = model::sideData(0);
        const model::TComp_Data *right = model::sideData(1);
        ASSERT_TRUE(left && right);
        // The lists of models, tables and programs start with an empty record, as hand-made test
        // data does too, so one element means nothing was loaded; project properties need just
        // one.
        if (kind == records::obProjProps) {
            EXPECT_GT(left->ProjectProperties.size(), 0u);
            EXPECT_EQ(counts.at("ProjProps").rightRows, int(right->ProjectProperties.size()));
        } else if (kind == records::obModel) {
            EXPECT_GT(left->Models.size(), 1u);
        } else if (kind == records::obDataSource) {
            EXPECT_GT(left->Tables.size(), 1u);
        } else if (kind == records::obProgram) {
            EXPECT_GT(left->Programs.size(), 1u);
        }
        ++compared;
    }
    // Guards against a pass in which every case was skipped or refused.
    EXPECT_GT(compared, 0);
}
