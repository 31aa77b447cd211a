// The details under a repository page's trees, driven as a person drives them: a changed row
// of each page is pressed in the left tree, and both sides' panes show the item's sections with
// the changed rows in the changed colour; the changes-only view keeps exactly the sections that
// changed; an added item shows its text instead; clearing empties the panes. The files are
// corpus files (or small edits of them) compared as a version-control client compares two
// files, and a loaded corpus project pair.

#include "compare_app/side_handles.h"
#include "compare_window_fixture.h"

#include "compare_app/app/file_comparison.h"
#include "compare_app/compare/repository_details.h"
#include "compare_app/compare/repository_lists.h"
#include "compare_app/ui/main_window.h"
#include "compare_app/views/ui/data_source_detail_windows.h"
#include "compare_app/views/ui/detail_panes.h"
#include "compare_app/views/ui/foreign_key_details_window.h"
#include "compare_app/views/ui/index_details_window.h"
#include "compare_app/views/ui/repository_tree_pair.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using compare_app::compare::RepositoryItemDetails;
using compare_app::ui::TForm1;
using compare_app::views::ui::ComparedTree;
using compare_app::views::ui::DetailPanePair;
using records::TRepository;

// The first row that stands on both sides, not blank, with the left row marked aMark (for
// itself, or with aForEntries for the entries below it); -1 when none.
template<class Row>
int detailTestRow(const std::vector<Row> &aLeft, const std::vector<Row> &aRight, const char *aMark,
                  bool aForEntries = false)
{
    for (size_t i = 0; i < aLeft.size() && i < aRight.size(); ++i) {
        bool forEntries = false;
        if constexpr (requires { aLeft[i].HeaderMarkedForChangedSubs; })
            forEntries = aLeft[i].HeaderMarkedForChangedSubs;
        if (aLeft[i].vMode == QLatin1String(aMark) && !aLeft[i].BlankLine && !aRight[i].BlankLine
            && forEntries == aForEntries)
            return int(i);
    }
    return -1;
}

int detailTestRowOf(const TForm1 &window, TRepository aRepository, const char *aMark)
{
    const compare_app::compare::RepositoryLists &l = window.comparedProjects().lists;
    switch (aRepository) {
    case records::rpModels:
        return detailTestRow(l.LeftModels, l.RightModels, aMark);
    case records::rpDataSources:
        return detailTestRow(l.LeftDataSources, l.RightDataSources, aMark);
    case records::rpHelps:
        return detailTestRow(l.LeftHelps, l.RightHelps, aMark);
    case records::rpRights:
        return detailTestRow(l.LeftRights, l.RightRights, aMark);
    case records::rpMenus:
        return detailTestRow(l.LeftMenus, l.RightMenus, aMark);
    default:
        return detailTestRow(l.LeftComponents, l.RightComponents, aMark);
    }
}

// The first rights row deleted on the right (a "D" row facing a blank one); -1 when none.
int detailTestRowOfDeleted(const TForm1 &window)
{
    const compare_app::compare::RepositoryLists &l = window.comparedProjects().lists;
    for (size_t i = 0; i < l.LeftRights.size() && i < l.RightRights.size(); ++i) {
        if (l.LeftRights[i].vMode == QLatin1String("D") && l.RightRights[i].BlankLine)
            return int(i);
    }
    return -1;
}

// Presses a row of a tree with the mouse, as a person picks an item.
void pressDetailRow(ComparedTree *aTree, int aRow)
{
    const QModelIndex index = aTree->indexOfRow(aRow, 1);
    ASSERT_TRUE(index.isValid()) << aRow;
    aTree->scrollTo(index);
    QTest::mouseClick(aTree->viewport(), Qt::LeftButton, {}, aTree->visualRect(index).center());
}

// Whether a tree paints the row in the colour (in any of its columns).
bool paintedIn(const ComparedTree *aTree, int aRow, const QColor &aColour)
{
    for (int column = 0; column < int(aTree->columns().size()); ++column) {
        if (aTree->source()->background(aRow, column) == aColour)
            return true;
    }
    return false;
}

QStringList shownSections(const DetailPanePair *aPanes, int aSide)
{
    QStringList shown;
    for (const QString &section : aPanes->side(side_handles::pane(aSide))->sections()) {
        if (aPanes->side(side_handles::pane(aSide))->sectionShown(section))
            shown << section;
    }
    return shown;
}

class DetailPanesTest : public CompareWindowTest
{
protected:
    // A corpus or fixture file copied under aName with its version lowered to one the program
    // reads, each (old, new) edit applied once; empty when the file is not here or an edit did
    // not apply.
    QString editedCopy(const QString &aSource, const char *aName,
                       const std::vector<std::pair<QString, QString>> &aEdits = {}) const
    {
        QFile in(aSource);
        if (!in.open(QIODevice::ReadOnly))
            return QString();
        QString text = QString::fromUtf8(in.readAll());
        text.replace(QRegularExpression(QStringLiteral("<Version val=\"[^\"]*\"")),
                     QStringLiteral("<Version val=\"14081.00\""));
        for (const auto &[from, to] : aEdits) {
            const int at = text.indexOf(from);
            if (at < 0)
                return QString();
            text.replace(at, from.size(), to);
        }
        const QString path = dir.filePath(QLatin1String(aName));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0)
            return QString();
        return path;
    }

    static compare_app::app::FileComparisonResult
    compareFiles(records::TObjectType aKind, const QString &aLeft, const QString &aRight)
    {
        compare_app::app::StartupState &s = compare_app::app::startupState();
        s.CommandLineDiffMode = true;
        s.LeftFileName = aLeft;
        s.RightFileName = aRight;
        s.kinds = compare_app::app::KindFlagsOf(aKind, aKind);
        return compare_app::app::CompareTwoFiles(aLeft, aRight, s.kinds);
    }

    // Shows the window on a repository's page, as large as the details need.
    static void showOnPage(TForm1 &aWindow, TRepository aRepository)
    {
        aWindow.resize(1200, 900);
        aWindow.show();
        aWindow.showPage(aWindow.repositoryPage(aRepository)->Tab);
    }

    // Presses the page's first changed item in the left tree, as a person picks it; its row in
    // aRow.
    static void pressFirstChanged(TForm1 &aWindow, TRepository aRepository, int &aRow)
    {
        aRow = detailTestRowOf(aWindow, aRepository, "C");
        ASSERT_GE(aRow, 0) << "no changed item";
        pressDetailRow(aWindow.repositoryTrees().pair(aRepository)->left(), aRow);
    }

    // A corpus data source's foreign key "fk001_LIVRO" renamed on the right: the two files
    // copied under aFolder and compared, the window shown on the data sources with the changed
    // one pressed. aRow stays -1 where the corpus is not here.
    void showRenamedForeignKey(TForm1 &aWindow, const std::string &aFolder, int &aRow)
    {
        aRow = -1;
        const QString source = QStringLiteral(
            VELTRANE_CORPUS_DIR "/compare/lucaskup_ESPROSIS-MAGIC-5d05c3d4-vs-659108b9/"
                                "left/Source/DataSources.xml");
        if (!QFile::exists(source))
            return;
        const QString left = editedCopy(source, (aFolder + "/l/DataSources.xml").c_str());
        const QString right = editedCopy(source, (aFolder + "/r/DataSources.xml").c_str(),
                                         { { "name=\"fk001_LIVRO\"", "name=\"fk001_LIVROS\"" } });
        ASSERT_FALSE(right.isEmpty());
        compare_app::app::FileComparisonResult compared
            = compareFiles(records::obDataSource, left, right);
        ASSERT_TRUE(compared.compared);
        // The window shows what the comparison found, as the start-up hands it over.
        aWindow.comparedProjects() = std::move(compared.projects);
        showOnPage(aWindow, records::rpDataSources);
        pressFirstChanged(aWindow, records::rpDataSources, aRow);
    }

    static void showAgain(TForm1 &aWindow, TRepository aRepository, int aRow)
    {
        aWindow.ShowSelectedRepositoryDetails(aRepository, 0, aRow);
    }
};

TEST_F(DetailPanesTest, APressedChangedItemShowsBothSidesWithItsChangedRowsMarked)
{
    const QString corpus = QStringLiteral(VELTRANE_CORPUS_DIR "/");
    const QString fixtures = QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_run/");
    const QString project
        = corpus + QStringLiteral("projects/jayveevilladelrey_test-xpa-merge-4d4bc390/Source/");
    // Helps are in no corpus project: the small fixture pair renames a help. A corpus model's
    // picture, a corpus menu entry's text and a corpus component's description are edited on
    // the right.
    const struct
    {
        TRepository repository;
        records::TObjectType kind;
        QString left;
        QString right;
        const char *name;
    } cases[] = {
        { records::rpModels, records::obModel,
          editedCopy(corpus + "cases/amitbermagic_Ogen-d7318776-Models/base.xml", "m/l/Models.xml"),
          editedCopy(corpus + "cases/amitbermagic_Ogen-d7318776-Models/base.xml", "m/r/Models.xml",
                     { { "valUnicode=\"9P0Z\"", "valUnicode=\"9P2Z\"" } }),
          "models" },
        { records::rpDataSources, records::obDataSource,
          editedCopy(corpus + "cases/bkdeveloper21_newRepoC-f1a027a1-DataSources/base.xml",
                     "d/l/DataSources.xml"),
          editedCopy(corpus + "cases/bkdeveloper21_newRepoC-f1a027a1-DataSources/ours.xml",
                     "d/r/DataSources.xml"),
          "data sources" },
        { records::rpHelps, records::obHelp,
          editedCopy(fixtures + "Helps_source.xml", "h/l/Helps.xml"),
          editedCopy(fixtures + "Helps_target.xml", "h/r/Helps.xml"), "helps" },
        { records::rpRights, records::obRight,
          editedCopy(fixtures + "Rights_source.xml", "r/l/Rights.xml"),
          editedCopy(fixtures + "Rights_target.xml", "r/r/Rights.xml"), "rights" },
        { records::rpMenus, records::obMenu, editedCopy(project + "Menus.xml", "u/l/Menus.xml"),
          editedCopy(project + "Menus.xml", "u/r/Menus.xml",
                     { { "&amp;Open Application", "&amp;Open Project" } }),
          "menus" },
        { records::rpCRR, records::obComponent, editedCopy(project + "Comps.xml", "c/l/Comps.xml"),
          editedCopy(project + "Comps.xml", "c/r/Comps.xml",
                     { { "Handles the Range, Locate", "Handles Range and Locate" } }),
          "components" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.left.isEmpty() || c.right.isEmpty())
            GTEST_SKIP() << "the corpus is not here";
        compare_app::app::FileComparisonResult compared = compareFiles(c.kind, c.left, c.right);
        ASSERT_TRUE(compared.compared);
        TForm1 window;
        window.comparedProjects() = std::move(compared.projects);
        showOnPage(window, c.repository);
        const int row = detailTestRowOf(window, c.repository, "C");
        ASSERT_GE(row, 0) << "no changed item";
        DetailPanePair *panes = window.detailPanes(c.repository);
        ASSERT_NE(panes, nullptr);
        EXPECT_FALSE(panes->contentShown(side_handles::pane(0)));

        pressDetailRow(window.repositoryTrees().pair(c.repository)->left(), row);

        ASSERT_TRUE(panes->contentShown(side_handles::pane(0)));
        ASSERT_TRUE(panes->contentShown(side_handles::pane(1)));
        EXPECT_TRUE(window.repositoryPage(c.repository)->BottomPanel->isVisible());
        const RepositoryItemDetails &lists = *window.comparedProjects().details.of(c.repository);
        EXPECT_TRUE(lists.Shown[0] && lists.Shown[1]);
        // Some section differs, and every changed row stands in its tree in the changed colour
        // on both sides.
        const QStringList changed = compare_app::compare::ChangedDetailSections(
            window.comparedProjects().details, c.repository);
        ASSERT_FALSE(changed.isEmpty());
        const QColor changedColour
            = compare_app::views::ui::ColorOfStored(window.colors().ChangedColor);
        int markedRows = 0;
        if (compare_app::views::ui::ComparedTreePair *trees
            = window.detailTrees(c.repository, compare_app::compare::kPropertiesSection)) {
            for (int side = 0; side < 2; ++side) {
                const auto &properties = lists.Properties[side];
                for (int i = 0; i < int(properties.size()); ++i) {
                    if (properties[i].vMode != QLatin1String("C"))
                        continue;
                    ++markedRows;
                    EXPECT_TRUE(trees->tree(side_handles::pane(side))->rowShown(i))
                        << side << " " << i;
                    EXPECT_TRUE(paintedIn(trees->tree(side_handles::pane(side)), i, changedColour))
                        << side << " " << i;
                }
            }
            if (changed.contains(compare_app::compare::kPropertiesSection)) {
                EXPECT_GT(markedRows, 0);
                EXPECT_TRUE(panes->side(side_handles::pane(0))
                                ->sectionShown(compare_app::compare::kPropertiesSection));
                EXPECT_TRUE(panes->side(side_handles::pane(1))
                                ->sectionShown(compare_app::compare::kPropertiesSection));
            }
        }
        // The sections are stacked one under another without overlapping.
        for (int side = 0; side < 2; ++side) {
            int bottom = -1;
            for (QWidget *control : panes->side(side_handles::pane(side))->controls()) {
                if (panes->side(side_handles::pane(side))->marked(control))
                    continue;
                EXPECT_GT(control->y(), bottom) << control->objectName().toStdString();
                bottom = control->y() + control->height();
            }
        }

        // The changes-only view shows exactly the sections that changed, on both sides.
        window.treeLook().ShowChangesOnly = true;
        showAgain(window, c.repository, row);
        EXPECT_EQ(shownSections(panes, 0), changed);
        EXPECT_EQ(shownSections(panes, 1), changed);
        window.treeLook().ShowChangesOnly = false;

        // A menu marked only for its changed entries says so on both sides.
        if (c.repository == records::rpMenus) {
            const compare_app::compare::RepositoryLists &l = window.comparedProjects().lists;
            const int parent = detailTestRow(l.LeftMenus, l.RightMenus, "C", true);
            ASSERT_GE(parent, 0);
            pressDetailRow(window.repositoryTrees().pair(c.repository)->left(), parent);
            EXPECT_FALSE(panes->contentShown(side_handles::pane(0)));
            EXPECT_EQ(panes->panelBG(side_handles::pane(0))->text(),
                      QStringLiteral("Menu has changes in submenus."));
            EXPECT_EQ(panes->panelBG(side_handles::pane(1))->text(),
                      QStringLiteral("Menu has changes in submenus."));
        }

        // Clearing empties the lists, the trees and the panes.
        window.ClearRepositoryDetails(c.repository);
        EXPECT_FALSE(lists.Shown[0] || lists.Shown[1]);
        EXPECT_TRUE(lists.Properties[0].empty() && lists.Properties[1].empty());
        EXPECT_FALSE(panes->contentShown(side_handles::pane(0))
                     || panes->contentShown(side_handles::pane(1)));
        EXPECT_TRUE(panes->panelBG(side_handles::pane(0))->text().isEmpty());
        for (const QString &section : panes->side(side_handles::pane(0))->sections()) {
            if (compare_app::views::ui::ComparedTreePair *trees
                = window.detailTrees(c.repository, section)) {
                EXPECT_EQ(trees->left()->lineCount(), 0) << section.toStdString();
                EXPECT_EQ(trees->right()->lineCount(), 0) << section.toStdString();
            }
        }
        window.close();
    }
}

TEST_F(DetailPanesTest, AlignLinesLevelsTheTwoSidesOfTheShownPair)
{
    // "Guest", renamed on the right, gets a comment of one line on the left and of three
    // lines on the right.
    const QString fixtures = QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_run/");
    const QString left = editedCopy(fixtures + "Rights_source.xml", "a/l/Rights.xml",
                                    { { "<Right id=\"3\" name=\"Guest\"/>",
                                        "<Right id=\"3\" name=\"Guest\"><Comment val=\"Guests\"/>"
                                        "</Right>" } });
    const QString right = editedCopy(
        fixtures + "Rights_target.xml", "a/r/Rights.xml",
        { { "<Right id=\"3\" name=\"Visitor\"/>",
            "<Right id=\"3\" name=\"Visitor\"><Comment val=\"Visitors see the public pages."
            "&#10;They change nothing.&#10;Their sessions end after an hour.\"/></Right>" } });
    ASSERT_FALSE(left.isEmpty());
    ASSERT_FALSE(right.isEmpty());
    compare_app::app::FileComparisonResult compared = compareFiles(records::obRight, left, right);
    ASSERT_TRUE(compared.compared);
    TForm1 window;
    window.comparedProjects() = std::move(compared.projects);
    showOnPage(window, records::rpRights);
    int row = -1;
    ASSERT_NO_FATAL_FAILURE(pressFirstChanged(window, records::rpRights, row));
    DetailPanePair *panes = window.detailPanes(records::rpRights);
    const RepositoryItemDetails &lists = *window.comparedProjects().details.of(records::rpRights);
    ASSERT_EQ(lists.Comments[0], QStringLiteral("Guests"));
    QWidget *leftComment = panes->commentPane(side_handles::pane(0));
    QWidget *rightComment = panes->commentPane(side_handles::pane(1));
    EXPECT_LT(leftComment->height(), rightComment->height());
    // Differing comments colour both panes.
    EXPECT_EQ(panes->commentPane(side_handles::pane(0))->paneColor(),
              compare_app::views::ui::ColorOfStored(window.colors().ChangedColor));

    window.cbALignLines->click();
    EXPECT_EQ(leftComment->height(), rightComment->height());
    EXPECT_TRUE(panes->contentShown(side_handles::pane(0)));
    window.cbALignLines->click();
    EXPECT_LT(leftComment->height(), rightComment->height());

    // "Auditor" is deleted on the right: the left says so, and nothing is filled on the right.
    const int deleted = detailTestRowOfDeleted(window);
    ASSERT_GE(deleted, 0);
    pressDetailRow(window.repositoryTrees().pair(records::rpRights)->left(), deleted);
    EXPECT_FALSE(panes->contentShown(side_handles::pane(0))
                 || panes->contentShown(side_handles::pane(1)));
    EXPECT_EQ(panes->panelBG(side_handles::pane(0))->text(), QStringLiteral("Deleted"));
    EXPECT_EQ(panes->panelBG(side_handles::pane(1))->text(), QString());
    EXPECT_TRUE(lists.Shown[0]);
    EXPECT_FALSE(lists.Shown[1]);
    window.close();
}

TEST_F(DetailPanesTest, AChangedForeignKeyShowsWithTheTableItRefersTo)
{
    TForm1 window;
    int row = -1;
    ASSERT_NO_FATAL_FAILURE(showRenamedForeignKey(window, "k", row));
    if (row < 0)
        GTEST_SKIP() << "the corpus is not here";

    DetailPanePair *panes = window.detailPanes(records::rpDataSources);
    EXPECT_EQ(compare_app::compare::ChangedDetailSections(window.comparedProjects().details,
                                                          records::rpDataSources),
              QStringList { compare_app::compare::kForeignKeysSection });
    const RepositoryItemDetails &lists
        = *window.comparedProjects().details.of(records::rpDataSources);
    compare_app::views::ui::ComparedTreePair *keys
        = window.detailTrees(records::rpDataSources, compare_app::compare::kForeignKeysSection);
    ASSERT_NE(keys, nullptr);
    for (int side = 0; side < 2; ++side) {
        EXPECT_TRUE(panes->side(side_handles::pane(side))
                        ->sectionShown(compare_app::compare::kForeignKeysSection));
        ASSERT_FALSE(lists.ForeignKeys[side].empty());
        const records::TForeignKey &key = lists.ForeignKeys[side].front();
        EXPECT_FALSE(key.Referenced_Table_Name.isEmpty()) << side;
        // The tree's reference column shows the table's name.
        EXPECT_EQ(keys->tree(side_handles::pane(side))->source()->text(0, 3),
                  key.Referenced_Table_Name)
            << side;
    }
    // Columns and indexes are there, unchanged, and so not shown, whatever the changes-only
    // view says.
    EXPECT_FALSE(lists.Columns[0].empty());
    EXPECT_FALSE(
        panes->side(side_handles::pane(0))->sectionShown(compare_app::compare::kColumnsSection));
    window.treeLook().ShowChangesOnly = true;
    window.ShowSelectedRepositoryDetails(records::rpDataSources, 0, row);
    EXPECT_FALSE(
        panes->side(side_handles::pane(0))->sectionShown(compare_app::compare::kColumnsSection));
    EXPECT_TRUE(panes->side(side_handles::pane(1))
                    ->sectionShown(compare_app::compare::kForeignKeysSection));
    window.close();
}

TEST_F(DetailPanesTest, ADoubleClickOnAForeignKeyOrIndexOfTheDetailsOpensItsComparison)
{
    // The same renamed foreign key: a double-click on its row in the data source's details
    // opens the foreign-key comparison with both names.
    TForm1 window;
    int row = -1;
    ASSERT_NO_FATAL_FAILURE(showRenamedForeignKey(window, "d", row));
    if (row < 0)
        GTEST_SKIP() << "the corpus is not here";
    compare_app::views::ui::ComparedTreePair *keys
        = window.detailTrees(records::rpDataSources, compare_app::compare::kForeignKeysSection);
    ASSERT_NE(keys, nullptr);
    ASSERT_NE(window.m_dataSourceWindows, nullptr);

    ComparedTree *tree = keys->left();
    const QRect rect = tree->visualRect(tree->indexOfRow(0, 1));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
    compare_app::views::ui::TForeignKeyDetails_form &keyWindow
        = window.m_dataSourceWindows->foreignKeyWindow();
    ASSERT_TRUE(keyWindow.isVisible());
    saveGrab(&window, "data_source_details_page.png");
    saveGrab(&keyWindow, "data_source_foreign_key_window.png");
    EXPECT_EQ(keyWindow.nameLabel(side_handles::pane(0))->text(), QStringLiteral("fk001_LIVRO"));
    EXPECT_EQ(keyWindow.nameLabel(side_handles::pane(1))->text(), QStringLiteral("fk001_LIVROS"));
    keyWindow.close();

    // The index of the same data source opens with its settings listed on both sides.
    compare_app::views::ui::ComparedTreePair *indexes
        = window.detailTrees(records::rpDataSources, compare_app::compare::kIndexesSection);
    ASSERT_NE(indexes, nullptr);
    ComparedTree *indexTree = indexes->left();
    const QRect indexRect = indexTree->visualRect(indexTree->indexOfRow(0, 1));
    QTest::mouseClick(indexTree->viewport(), Qt::LeftButton, {}, indexRect.center());
    QTest::mouseDClick(indexTree->viewport(), Qt::LeftButton, {}, indexRect.center());
    compare_app::views::ui::TIndexDetails_form &indexWindow
        = window.m_dataSourceWindows->indexWindow();
    ASSERT_TRUE(indexWindow.isVisible());
    EXPECT_FALSE(indexWindow.IndexPropertiesLeft.empty());
    EXPECT_EQ(indexWindow.IndexPropertiesLeft.size(), indexWindow.IndexPropertiesRight.size());
    for (const records::TCompareProperty &row : indexWindow.IndexPropertiesLeft)
        EXPECT_TRUE(row.vMode.isEmpty()) << row.PropName.toStdString();
    indexWindow.close();
    window.close();
}

// Whatever the changes-only option says, a pair of equal models says "No changes found" on
// both sides, and a pair of changed models shows only the sections in which they differ.
TEST_F(DetailPanesTest, APairOfModelsShowsOnlyWhatDiffersOrSaysNothingDiffers)
{
    TForm1 window;
    if (!loadUsersPair(window))
        GTEST_SKIP() << "the corpus is not here";
    ASSERT_FALSE(window.treeLook().ShowChangesOnly);
    window.showPage(window.ModelsTab);
    const auto &lists = window.comparedProjects().lists;
    int unchanged = -1;
    int changed = -1;
    for (int i = 0; i < int(lists.LeftModels.size()); ++i) {
        const auto &l = lists.LeftModels[std::size_t(i)];
        const auto &r = lists.RightModels[std::size_t(i)];
        if (l.BlankLine || r.BlankLine)
            continue;
        if (l.vMode.isEmpty() && unchanged < 0)
            unchanged = i;
        if (l.vMode == QLatin1String("C") && changed < 0)
            changed = i;
    }
    ASSERT_GE(unchanged, 0);
    DetailPanePair *panes = window.detailPanes(records::rpModels);
    ComparedTree *leftTree = window.repositoryTrees().pair(records::rpModels)->left();

    pressDetailRow(leftTree, unchanged);
    for (int side = 0; side < 2; ++side) {
        EXPECT_FALSE(panes->contentShown(side_handles::pane(side))) << side;
        EXPECT_EQ(panes->panelBG(side_handles::pane(side))->text(),
                  QStringLiteral("No changes found"))
            << side;
    }
    saveGrab(window.ModelsTab, "models_unchanged_pair.png");

    if (changed < 0)
        return;
    pressDetailRow(leftTree, changed);
    const QStringList differing = compare_app::compare::ChangedDetailSections(
        window.comparedProjects().details, records::rpModels);
    ASSERT_FALSE(differing.isEmpty());
    for (int side = 0; side < 2; ++side) {
        EXPECT_TRUE(panes->contentShown(side_handles::pane(side))) << side;
        for (const QString &section : panes->side(side_handles::pane(side))->sections())
            EXPECT_EQ(panes->side(side_handles::pane(side))->sectionShown(section),
                      differing.contains(section))
                << side << " " << section.toStdString();
    }
    saveGrab(window.ModelsTab, "models_changed_pair.png");
    window.close();
}

TEST_F(DetailPanesTest, OneSidedAndUnchangedItemsShowTheirTexts)
{
    TForm1 window;
    if (!loadUsersPair(window))
        GTEST_SKIP() << "the corpus is not here";
    window.showPage(window.ModelsTab);
    const auto &models = window.comparedProjects().lists;
    int added = -1;
    int unchanged = -1;
    for (int i = 0; i < int(models.LeftModels.size()); ++i) {
        if (models.LeftModels[i].BlankLine && added < 0)
            added = i;
        if (models.LeftModels[i].vMode.isEmpty() && !models.LeftModels[i].BlankLine
            && unchanged < 0)
            unchanged = i;
    }
    ASSERT_GE(added, 0);
    DetailPanePair *panes = window.detailPanes(records::rpModels);
    ComparedTree *rightTree = window.repositoryTrees().pair(records::rpModels)->right();

    // The change counts of the pages can ask for both sides.
    window.ShowSelectBothSidesHint();
    for (TRepository repository : { records::rpModels, records::rpPrograms, records::rpCRR })
        EXPECT_EQ(window.repositoryPage(repository)->ChangesLabel->text(),
                  QStringLiteral("Select both sides to compare"));

    // Only the repository trees are taken for repository trees when pressed.
    EXPECT_TRUE(rightTree->rules().repositoryTree);
    EXPECT_FALSE(window.detailTrees(records::rpModels, compare_app::compare::kPropertiesSection)
                     ->left()
                     ->rules()
                     .repositoryTree);

    // An added model: its right row pressed, the left shows nothing and the right "Added".
    pressDetailRow(rightTree, added);
    EXPECT_FALSE(panes->contentShown(side_handles::pane(0)));
    EXPECT_FALSE(panes->contentShown(side_handles::pane(1)));
    EXPECT_EQ(panes->panelBG(side_handles::pane(0))->text(), QString());
    EXPECT_EQ(panes->panelBG(side_handles::pane(1))->text(), QStringLiteral("Added"));
    const RepositoryItemDetails &lists = *window.comparedProjects().details.of(records::rpModels);
    EXPECT_FALSE(lists.Shown[0]);
    EXPECT_TRUE(lists.Shown[1]);

    // An unchanged model in the changes-only view: both sides say so.
    if (unchanged >= 0) {
        window.treeLook().ShowChangesOnly = true;
        window.ShowSelectedRepositoryDetails(records::rpModels, 0, unchanged);
        EXPECT_FALSE(panes->contentShown(side_handles::pane(0)));
        EXPECT_EQ(panes->panelBG(side_handles::pane(0))->text(),
                  QStringLiteral("No changes found"));
        EXPECT_EQ(panes->panelBG(side_handles::pane(1))->text(),
                  QStringLiteral("No changes found"));

        // A left row chosen while the right tree has nothing selected shows nothing new.
        rightTree->clearSelection();
        window.ShowSelectedRepositoryDetails(records::rpModels, 0, added);
        EXPECT_EQ(panes->panelBG(side_handles::pane(1))->text(),
                  QStringLiteral("No changes found"));
        EXPECT_TRUE(lists.Shown[0]);
    }
    window.close();
}

} // namespace
