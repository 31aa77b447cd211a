// Data-sources merge: the combination of the two comparisons against the ancestor (change
// sections, regrouping, padding), the three-way property marking and its Result, and the
// corpus's data-source cases merged end to end.
#include "compare/comparison_store.h"
#include "compare/source_kind.h"
#include "foundation/merge_options.h"
#include "foundation/messages.h"
#include "foundation/version_rules.h"
#include "fresh_state.h"
#include "merge/data_source_merge.h"
#include "merge/merge_lines.h"
#include "merge/merge_store.h"
#include "merge/repository_merge.h"
#include "merge/section_merge.h"
#include "merge/three_way_alignment.h"
#include "model/project_store.h"
#include "print_qt.h"
#include "side_loading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <set>

using namespace merge;
using namespace records;

namespace {

class DataSourceMergeTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        // One element per ancestor data source: both ancestor lists point into it.
        for (const char *name : { "A", "B", "C", "D" })
            nodes[name] = ancestor.append_child(name);
    }

    // A data-source line: "A" .. "D" are ancestor objects (ISN 1 .. 4 with their element),
    // "N<isn>" an object the ancestor lacks, "_" a filler; an optional mark follows a colon.
    TMrgCommon ds(const std::string &lineText)
    {
        const auto colon = lineText.find(':');
        const std::string name = lineText.substr(0, colon);
        TMrgCommon line;
        if (colon != std::string::npos)
            line.vMode = QString::fromStdString(lineText.substr(colon + 1));
        if (name == "_") {
            line.BlankLine = true;
            return line;
        }
        if (name[0] == 'N') {
            line.FlowISN = std::stoi(name.substr(1));
        } else {
            line.FlowISN = name[0] - 'A' + 1;
            line.XMLNode = nodes.at(name);
        }
        line.DataSource_id = line.FlowISN;
        line.DS().edit().DataSourceID = line.FlowISN;
        return line;
    }
    MrgLines lines(const std::vector<std::string> &lineTexts)
    {
        MrgLines out;
        for (const std::string &lineText : lineTexts)
            out.rows().push_back(ds(lineText));
        return out;
    }

    pugi::xml_document document;
    pugi::xml_node ancestor = document.append_child("ancestor");
    std::map<std::string, pugi::xml_node> nodes;
};

// "isn" per row, "_" for a filler.
QString shape(const MrgLines &aLines)
{
    QStringList parts;
    for (const TMrgCommon &line : aLines)
        parts << (line.BlankLine ? QStringLiteral("_") : QString::number(line.FlowISN));
    return parts.join(' ');
}

// The merge of the repository as the repository merge runs it: each comparison's own marks,
// the pairing, the combination, both comparisons' marks onto the Base, then the decision.
struct Combined
{
    MrgLines left, right, base;
};

Combined combineAndDecide(MrgLines aLeft, MrgLines aBase1, MrgLines aRight, MrgLines aBase2)
{
    StoreOwnCompareMarks(aLeft, 1);
    StoreOwnCompareMarks(aBase1, 1);
    StoreOwnCompareMarks(aRight, 2);
    StoreOwnCompareMarks(aBase2, 2);
    PairBaseLinesOfComparisons(aBase1, aBase2);
    CombineRepositorySides(sDataSources, aLeft, aRight, aBase1, aBase2,
                           foundation::CompareOptions {});
    CopySideCompareMarks(aLeft, aBase1, 1, sNA);
    CopySideCompareMarks(aRight, aBase1, 2, sNA);
    MarkConflictsBySideCompare(aLeft, aRight, aBase1, sDataSources);
    return { aLeft, aRight, aBase1 };
}

TEST_F(DataSourceMergeTest, CombinationGivesEveryChangeItsRowAndSide)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> left, base1, right, base2;
        const char *left_, *right_, *base_; // expected shapes
        std::vector<int> sides; // expected ChangeSide per Base row
    };
    const Case cases[] = {
        { "both unchanged",
          { "A", "B" },
          { "A", "B" },
          { "A", "B" },
          { "A", "B" },
          "1 2",
          "1 2",
          "1 2",
          { csNone, csNone } },
        // The target-only addition stands in the gap after A: a filler on the Left and in Base.
        { "added on the target only",
          { "A", "B" },
          { "A", "B" },
          { "A", "N9:A", "B" },
          { "A", "_", "B" },
          "1 _ 2",
          "1 9 2",
          "1 _ 2",
          { csNone, csRight, csNone } },
        { "added on the source only",
          { "A", "N9:A", "B" },
          { "A", "_", "B" },
          { "A", "B" },
          { "A", "B" },
          "1 9 2",
          "1 _ 2",
          "1 _ 2",
          { csNone, csLeft, csNone } },
        // The same new data source shares a row (a conflict, settled later by its details),
        // different ones get rows of their own.
        { "same addition on both",
          { "A", "N9:A" },
          { "A", "_" },
          { "A", "N9:A" },
          { "A", "_" },
          "1 9",
          "1 9",
          "1 _",
          { csNone, csBoth } },
        { "different additions in one gap",
          { "N8:A", "A" },
          { "_", "A" },
          { "N9:A", "A" },
          { "_", "A" },
          "_ 8 1",
          "9 _ 1",
          "_ _ 1",
          { csRight, csLeft, csNone } },
        { "deleted on one, changed on the other",
          { "_", "B" },
          { "A:D", "B" },
          { "A:C", "B" },
          { "A:C", "B" },
          "_ 2",
          "1 2",
          "1 2",
          { csBoth, csNone } },
        { "changed on the source",
          { "A", "B:C" },
          { "A", "B:C" },
          { "A", "B" },
          { "A", "B" },
          "1 2",
          "1 2",
          "1 2",
          { csNone, csLeft } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Combined r
            = combineAndDecide(lines(c.left), lines(c.base1), lines(c.right), lines(c.base2));
        EXPECT_EQ(shape(r.left), QString::fromLatin1(c.left_));
        EXPECT_EQ(shape(r.right), QString::fromLatin1(c.right_));
        EXPECT_EQ(shape(r.base), QString::fromLatin1(c.base_));
        std::vector<int> sides;
        for (const TMrgCommon &line : r.base)
            sides.push_back(line.ChangeSide);
        EXPECT_EQ(sides, c.sides);
    }
}

TEST_F(DataSourceMergeTest, NumberingWalkEndsAndNumbersEveryLine)
{
    // Lists of unequal length, and ancestor objects met in another order: the walk ends and
    // leaves no line unnumbered (an unnumbered line would fall out of the combined lists).
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> inputs {
        { { "A", "B", "C", "D" }, { "A" } },
        { { "A" }, { "_", "_", "A", "_", "_" } },
        { { "A", "B", "C" }, { "C", "B", "A" } },
        { {}, { "_", "_" } },
        { { "_", "A", "_", "_", "B" }, { "A", "B", "_", "_", "_", "_" } },
    };
    for (const auto &[first, second] : inputs) {
        MrgLines base1 = lines(first);
        MrgLines base2 = lines(second);
        PairBaseLinesOfComparisons(base1, base2);
        for (const MrgLines *list : { &base1, &base2 })
            for (const TMrgCommon &line : *list)
                EXPECT_GT(line.ChangeSectionID, 0) << shape(*list).toStdString();
        // Every line of both branch lists is kept by the combination.
        MrgLines left = base1.clone();
        MrgLines right = base2.clone();
        CombineRepositorySides(sDataSources, left, right, base1, base2,
                               foundation::CompareOptions {});
        EXPECT_EQ(static_cast<int>(NonBlankLines(left).size()),
                  static_cast<int>(NonBlankLines(lines(first)).size()));
        EXPECT_EQ(static_cast<int>(NonBlankLines(right).size()),
                  static_cast<int>(NonBlankLines(lines(second)).size()));
        EXPECT_EQ(left.size(), right.size());
        EXPECT_EQ(base1.size(), left.size());
    }
}

TEST_F(DataSourceMergeTest, ProjectPropertiesAreRegroupedByName)
{
    const auto prop = [](const char *name, const char *value) {
        TMrgCommon line;
        line.ProjProps().edit().PropertyName = QString::fromLatin1(name);
        // A project property's value is read into its arguments.
        line.ProjProps().edit().Arg_Val = QString::fromLatin1(value);
        return line;
    };
    // One gap group holding a property that both branches added with different values and
    // one that only the target added.
    MrgLines left, right, base1, base2;
    left.rows() = { prop("X", "1") };
    right.rows() = { prop("Y", "3"), prop("X", "2") };
    base1.rows() = { TMrgCommon {} };
    base2.rows() = { TMrgCommon {}, TMrgCommon {} };
    for (MrgLines *l : { &base1, &base2 })
        for (TMrgCommon &line : *l)
            line.BlankLine = true;
    PairBaseLinesOfComparisons(base1, base2);
    CombineRepositorySides(sProjProps, left, right, base1, base2, foundation::CompareOptions {});
    ASSERT_EQ(left.size(), 2u);
    ASSERT_EQ(right.size(), 2u);
    EXPECT_EQ(base1.size(), 2u);
    EXPECT_TRUE(left[0].BlankLine);
    EXPECT_EQ(right[0].ProjProps()->PropertyName, QStringLiteral("Y"));
    EXPECT_EQ(left[1].ProjProps()->PropertyName, QStringLiteral("X"));
    EXPECT_EQ(left[1].vMode, QStringLiteral("C"));
    EXPECT_EQ(right[1].vMode, QStringLiteral("C"));
}

// ---- Properties -------------------------------------------------------------------------

TMrgCommon property(const char *name, const char *value, bool heading = false)
{
    TMrgCommon line;
    TMrgDataSourcesProperty &p = line.DSProperty().edit();
    p.PropName = QString::fromLatin1(name);
    p.PropValue = QString::fromLatin1(value);
    p.SectionHeader = heading;
    return line;
}

// A heading, then one line per property.
MrgLines props(const std::vector<std::pair<const char *, const char *>> &rows)
{
    MrgLines out;
    out.rows().push_back(property("SQL", "", true));
    for (const auto &[name, value] : rows)
        out.rows().push_back(property(name, value));
    return out;
}

const TMrgCommon *byName(const MrgLines &aLines, const char *aName)
{
    const int i = FindDSPropertyByName(QString::fromLatin1(aName), aLines, true);
    return i < 0 ? nullptr : &aLines[i];
}

TEST_F(DataSourceMergeTest, PropertiesMergeThreeWayByName)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<const char *, const char *>> left, base, right;
        const char *mark; // the Base line's mark of property P
        TChangeSide side;
        const char *result; // the Result's value of P, "-" for a removed property
    };
    const Case cases[] = {
        { "changed on the source",
          { { "P", "2" } },
          { { "P", "1" } },
          { { "P", "1" } },
          "C",
          csLeft,
          "2" },
        { "changed on the target",
          { { "P", "1" } },
          { { "P", "1" } },
          { { "P", "3" } },
          "C",
          csRight,
          "3" },
        // The same change on both branches is one change, taken from the source branch.
        { "same change on both",
          { { "P", "2" } },
          { { "P", "1" } },
          { { "P", "2" } },
          "C",
          csLeft,
          "2" },
        // Different changes: a conflict, the Result keeps the ancestor's line until a take.
        { "different changes on both",
          { { "P", "2" } },
          { { "P", "1" } },
          { { "P", "3" } },
          "CC",
          csBoth,
          "1" },
        { "added on the target",
          { { "Q", "0" } },
          { { "Q", "0" } },
          { { "Q", "0" }, { "P", "5" } },
          "A",
          csRight,
          "5" },
        // Removed on one branch and left alone on the other: the removal is taken.
        { "removed on the source",
          { { "Q", "0" } },
          { { "Q", "0" }, { "P", "1" } },
          { { "Q", "0" }, { "P", "1" } },
          "D",
          csLeft,
          "-" },
        { "removed on the target",
          { { "Q", "0" }, { "P", "1" } },
          { { "Q", "0" }, { "P", "1" } },
          { { "Q", "0" } },
          "D",
          csRight,
          "-" },
        { "removed on one, changed on the other",
          { { "Q", "0" } },
          { { "Q", "0" }, { "P", "1" } },
          { { "Q", "0" }, { "P", "7" } },
          "CC",
          csBoth,
          "1" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MrgLines left = props(c.left);
        MrgLines base = props(c.base);
        MrgLines right = props(c.right);
        MarkDSPropertiesThreeWay(left, right, base, true, true);
        const TMrgCommon *p = byName(base, "P");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->vMode, QString::fromLatin1(c.mark));
        EXPECT_EQ(p->ChangeSide, c.side);
        EXPECT_TRUE(byName(base, "SQL") == nullptr); // headings are never looked up or marked
        EXPECT_TRUE(base[0].vMode.isEmpty());

        const MrgLines result = BuildDSPropertiesResultLines(left, right, base);
        const int at = FindDSPropertyByName(QStringLiteral("P"), result, true);
        ASSERT_GE(at, 0);
        if (QLatin1String(c.result) == QLatin1String("-")) {
            EXPECT_TRUE(result[at].BlankLine);
            EXPECT_EQ(result[at].TakeLine, c.side == csLeft ? tlLeft : tlRight);
        } else {
            EXPECT_FALSE(result[at].BlankLine);
            EXPECT_EQ(result[at].DSProperty()->PropValue, QString::fromLatin1(c.result));
        }
        // No property is lost or doubled in the Result.
        std::set<QString> names;
        for (const TMrgCommon &line : result)
            EXPECT_TRUE(names.insert(line.DSProperty()->PropName).second);
    }
}

TEST_F(DataSourceMergeTest, MissingDataSourceIsNoRemovalAndEmptyAncestorTakesBranchLines)
{
    // The target has no such data source (its line is a filler): its missing properties are
    // not removals, and the source's change is taken.
    MrgLines left = props({ { "P", "2" } });
    MrgLines base = props({ { "P", "1" } });
    MrgLines right;
    MarkDSPropertiesThreeWay(left, right, base, true, false);
    EXPECT_EQ(byName(base, "P")->ChangeSide, csLeft);
    EXPECT_EQ(byName(BuildDSPropertiesResultLines(left, right, base), "P")->DSProperty()->PropValue,
              QStringLiteral("2"));

    // No ancestor data source: nothing is marked; the Result holds the source's lines, then the
    // target's lines of other names.
    left = props({ { "P", "2" } });
    right = props({ { "P", "3" }, { "R", "4" } });
    const MrgLines result = BuildDSPropertiesResultLines(left, right, MrgLines {});
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[1].DSProperty()->PropValue, QStringLiteral("2"));
    EXPECT_EQ(result[1].TakeLine, tlLeft);
    EXPECT_EQ(result[2].DSProperty()->PropName, QStringLiteral("R"));
    EXPECT_EQ(result[2].TakeLine, tlRight);
    EXPECT_EQ(result[2].Seq, 3);
}

// ---- Corpus -------------------------------------------------------------------------------

QByteArray fileBytes(const QString &aPath)
{
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A copy of an input as the only repository of a project folder. Most of the corpus was
// exported after the newest platform version the merge accepts: its copy has the header's
// version lowered to that one, since the version rule refuses it before any merge.
QString inputFolder(const QTemporaryDir &aDir, const QString &aName, const QString &aFile)
{
    const QString folder = aDir.filePath(aName);
    QDir().mkpath(folder);
    QByteArray bytes = fileBytes(aFile);
    QString version;
    compare::XMLSourceContentTypeAndVersion(aFile, version);
    if (!foundation::IsSourceVersionSupported(version)) {
        const QByteArray from = "<Version val=\"" + version.toUtf8() + "\"";
        bytes.replace(from, "<Version val=\"14081.00\"");
    }
    QFile out(folder + QStringLiteral("/DataSources.xml"));
    if (out.open(QIODevice::WriteOnly))
        out.write(bytes);
    return folder;
}

// Data-source ISNs of the non-filler lines, each counted.
std::multiset<int> isns(const MrgLines &aLines)
{
    std::multiset<int> out;
    for (const TMrgCommon &line : aLines)
        if (!line.BlankLine && line.FlowISN > 0)
            out.insert(line.FlowISN);
    return out;
}

std::multiset<int> tableIsns(int aSlot)
{
    std::multiset<int> out;
    const model::TComp_Data *side = model::sideData(aSlot);
    for (std::size_t j = 1; side && j < side->Tables.size(); ++j)
        if (side->Tables[j].v10_ID > 0)
            out.insert(side->Tables[j].v10_ID);
    return out;
}

// Loads a corpus case's three files (source, target, ancestor) into their project slots and
// merges the data-source rows headlessly, as a merge run does before the rows' details.
void mergeCorpusDataSourceRows(const QTemporaryDir &aDir, const QString (&aFiles)[3],
                               foundation::MergeOptions &aOptions, SectionMergeContext &aContext)
{
    const int sideSlots[3] = { LeftProjectSlot, RightProjectSlot, BaseProjectSlot };
    model::projectStore().Comp_Data.resize(303);
    for (int side = 0; side < 3; ++side) {
        const QString folder = inputFolder(aDir, QString::number(side), aFiles[side]);
        QString version;
        compare::XMLSourceContentTypeAndVersion(folder + "/DataSources.xml", version);
        ASSERT_TRUE(foundation::IsSourceVersionSupported(version));
        ASSERT_TRUE(side_loading::LoadProjectFolderIntoSlot(folder, sideSlots[side]).ok);
    }
    BuildDataSourceMergeLines(aOptions);
    aContext.SuppressPaneFilling = true;
    SaveTaskRowToStore(0);
    MergeSection(aContext, 0, sDataSources, false, sNA, 0);
}

TEST_F(DataSourceMergeTest, CorpusDataSourceCasesMergeWholly)
{
    const QStringList names
        = side_loading::CorpusCaseFolders(VELTRANE_CORPUS_DIR, { QStringLiteral("*-DataSources") });
    if (names.isEmpty())
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    int merged = 0;
    int refused = 0;
    for (const QString &folder : names) {
        const QString name = QFileInfo(folder).fileName();
        const QDir cases = QFileInfo(folder).dir();
        SCOPED_TRACE(name.toStdString());
        const QString files[3]
            = { cases.filePath(name + "/ours.xml"), cases.filePath(name + "/theirs.xml"),
                cases.filePath(name + "/base.xml") };
        model::ResetModel();
        compare::comparisonStore().reset();
        mergeState().reset();
        foundation::RecordingMessageService messages;
        foundation::ScopedMessageService scoped(messages);
        QTemporaryDir dir;
        // A broken export is refused: its load fails, and nothing is merged.
        bool broken = false;
        for (const QString &file : files) {
            if (!side_loading::ParsesAsXml(file)) {
                EXPECT_FALSE(side_loading::LoadProjectFolderIntoSlot(
                                 inputFolder(dir, QStringLiteral("broken"), file), 0)
                                 .ok);
                broken = true;
            }
        }
        if (broken) {
            ++refused;
            continue;
        }
        foundation::MergeOptions options;
        SectionMergeContext context;
        mergeCorpusDataSourceRows(dir, files, options, context);
        if (HasFatalFailure())
            return;
        // The details as the repository merge goes through them once the rows are merged.
        RepositoryMergeContext repository;
        repository.Section = context;
        repository.Options = &options;
        MergeRepositoryDetails(repository, rpDataSources);

        const SectionArrays &set = *WorkingSet(sDataSources);
        EXPECT_EQ(set.Left.size(), set.Right.size());
        EXPECT_EQ(set.Left.size(), set.Base.size());
        EXPECT_EQ(set.Left.size(), set.Result.size());
        // Every data source of every side stands on exactly one row of its side.
        EXPECT_EQ(isns(set.Left), tableIsns(LeftProjectSlot));
        EXPECT_EQ(isns(set.Right), tableIsns(RightProjectSlot));
        EXPECT_EQ(isns(set.Base), tableIsns(BaseProjectSlot));
        // A branch identical to the ancestor changed no row.
        for (int branch : { 0, 1 }) {
            if (fileBytes(files[branch]) != fileBytes(files[2]))
                continue;
            for (const TMrgCommon &line : set.Base) {
                const TSideCompare &marks
                    = branch == 0 ? line.LeftSideCompare : line.RightSideCompare;
                EXPECT_TRUE(marks.vMode.isEmpty()) << line.FlowISN;
            }
        }
        ++merged;
    }
    EXPECT_GT(merged, 0);
    // The corpus holds one data-source case with a broken ancestor.
    EXPECT_GE(refused, 1);
}

// In the committed history of this case the target branch (ours) renumbered the ancestor's two
// data sources (DB1 1 -> 3, DB2 2 -> 4) and added DB3 as 5, while the source branch (theirs)
// added DB3 as 3. Two additions under id 3 (DB3 of the source, DB1 of the target) stand on
// rows of their own; they were taken for one item moved, each row took the other branch's
// filler, and DB1 vanished from the merge without a conflict. Now both rows are conflicts.
TEST_F(DataSourceMergeTest, CorpusCaseOfARenumberingBranchKeepsBothAdditionsOfOneId)
{
    const QString name = QStringLiteral("Dhruvshelat_GITTESTNEW-b52ca27e-DataSources");
    const QDir cases(QStringLiteral(VELTRANE_CORPUS_DIR "/cases"));
    if (!cases.exists(name))
        GTEST_SKIP() << "corpus case not found: " << name.toStdString();
    // As a version-control client hands them over: the branch merged in is the source.
    const QString files[3]
        = { cases.filePath(name + "/theirs.xml"), cases.filePath(name + "/ours.xml"),
            cases.filePath(name + "/base.xml") };
    QTemporaryDir dir;
    foundation::MergeOptions options;
    SectionMergeContext context;
    mergeCorpusDataSourceRows(dir, files, options, context);
    if (HasFatalFailure())
        return;

    const SectionArrays &set = *WorkingSet(sDataSources);
    ASSERT_EQ(set.Result.size(), set.Base.size());
    QStringList taken;
    int conflicts = 0;
    for (std::size_t i = 0; i < set.Base.size(); ++i) {
        const TMrgCommon &left = set.Left[i];
        const TMrgCommon &right = set.Right[i];
        if ((!left.BlankLine && left.FlowISN == 3) || (!right.BlankLine && right.FlowISN == 3)) {
            EXPECT_EQ(set.Base[i].ChangeSide, csBoth) << "row " << i;
            ++conflicts;
        }
        const TMrgCommon &result = set.Result[i];
        if (!result.BlankLine && result.ChangeSide != csBoth)
            taken << QStringLiteral("%1:%2")
                         .arg(result.FlowISN)
                         .arg(result.Extras()->DataSource_name);
    }
    EXPECT_EQ(conflicts, 2) << "the source's DB3 and the target's DB1, both under id 3";
    // The ancestor's 1 and 2 are gone (the target renumbered them), its 4 and 5 are added.
    EXPECT_EQ(taken, (QStringList { QStringLiteral("4:DB2"), QStringLiteral("5:DB3") }));
}

} // namespace
