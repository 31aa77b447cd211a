// The main window's relationships page as a person uses it, offscreen: the page button shows the
// data repository's relationships in the three-way grid frame, a click on a row describes the
// relationship in seven entries on every side, a take button writes the choice into the merge
// store and "Merge" into the written file, and "Next" conflict and the layouts work on the page.
//
// No corpus case has relationships: the inputs are a corpus data-source merge with a generated
// edit that gives all three sides a relationships section, one relationship renamed on both
// branches (a conflict), a comment and a referenced data source's name changed on the target
// branch and a relationship added on the source branch. The corpus sources were exported by a newer
// platform version than the merge accepts; the copies have the version lowered to the newest
// accepted one.
#include "edited_input_copy.h"
#include "main_window_run.h"
#include "merge_judgement.h"

#include "merge_app/merge_session.h"
#include "merge_app/ui/main_window.h"
#include "merge_app/ui/merge_summary.h"
#include "merge_app/ui/section_pages.h"

#include "foundation/exit_controller.h"
#include "foundation/translation.h"
#include "merge/merge_counts.h"
#include "merge/merge_store.h"
#include "merge_views/ui/detail_strip.h"
#include "merge_views/ui/grid_frame.h"
#include "merge_views/ui/section_panes.h"
#include "platform/ui/virtual_tree.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <pugixml.hpp>

#include <array>
#include <memory>
#include <tuple>

using namespace merge_app;
using namespace merge_app::ui;
using namespace records;

namespace {

const QString kRelationshipsCase
    = QStringLiteral(VELTRANE_CORPUS_DIR "/cases/SupriyaPitke_TestBranching-face3fd1-DataSources");

// The relationships section of one side. Tables 4194312 "Address Book Header", 4194313 "Phone
// Numbers", 4194314 "Addresses", 4194310 "eMail" and 4194311 "eMail Attachments" are the same
// on every side.
QByteArray relationshipsSection(const char *aPhonesName, const char *aAddressesComment,
                                bool aWithAttachments)
{
    QByteArray xml = "<DataRepositoryProperties>\n"
                     "  <Relationships relationshipLastIsn=\"";
    xml += aWithAttachments ? "3" : "2";
    xml += "\">\n"
           "    <Relationship id=\"1\" name=\"";
    xml += aPhonesName;
    xml += "\" type=\"1\">\n"
           "      <Comment val=\"every phone of a contact\"/>\n"
           "      <SourceTable obj=\"4194312\"/>\n"
           "      <ReferencesTable obj=\"4194313\"/>\n"
           "      <RelationshipFields>\n"
           "        <Field id=\"1\"><Source criteria=\"1\" field=\"1\"/>"
           "<References criteria=\"1\" field=\"1\"/></Field>\n"
           "      </RelationshipFields>\n"
           "    </Relationship>\n"
           "    <Relationship id=\"2\" name=\"Addresses of contact\" type=\"2\">\n"
           "      <Comment val=\"";
    xml += aAddressesComment;
    xml += "\"/>\n"
           "      <SourceTable obj=\"4194312\"/>\n"
           "      <ReferencesTable obj=\"4194314\"/>\n"
           "    </Relationship>\n";
    if (aWithAttachments)
        xml += "    <Relationship id=\"3\" name=\"Mail attachments\" type=\"3\">\n"
               "      <SourceTable obj=\"4194310\"/>\n"
               "      <ReferencesTable obj=\"4194311\"/>\n"
               "    </Relationship>\n";
    xml += "  </Relationships>\n"
           "</DataRepositoryProperties>\n"
           " <DataSourceRepository>";
    return xml;
}

std::vector<InputTextEdit> withRelationships(const QByteArray &aSection)
{
    return { { " <DataSourceRepository>", aSection } };
}

// The target branch also renames the data source that the first relationship references: its
// pane reads the new name in its own project, the other sides keep theirs.
std::vector<InputTextEdit> withRelationshipsAndRenamedPhones(const QByteArray &aSection)
{
    std::vector<InputTextEdit> edits = withRelationships(aSection);
    edits.push_back({ "name=\"Phone Numbers\"", "name=\"Phone Numbers (work)\"" });
    return edits;
}

QString relationshipCell(platform::VirtualTree *aTree, int aRow, int aColumn)
{
    return aTree->treeModel()->data(aTree->indexOfRow(aRow, aColumn)).toString();
}

int selectedRelationshipRow(platform::VirtualTree *aTree)
{
    const QModelIndexList rows = aTree->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : aTree->rowHandle(rows.front());
}

void pressButton(QWidget *aButton)
{
    QTest::mouseClick(aButton, Qt::LeftButton, Qt::NoModifier, aButton->rect().center());
    QApplication::processEvents();
}

// Clicks a cell of a tree as the user does.
void clickCell(platform::VirtualTree *aTree, int aRow, int aColumn)
{
    aTree->scrollTo(aTree->indexOfRow(aRow, aColumn));
    QApplication::processEvents();
    const QRect cell = aTree->visualRect(aTree->indexOfRow(aRow, aColumn));
    ASSERT_TRUE(cell.isValid()) << "row " << aRow << " not on screen";
    QTest::mouseClick(aTree->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QApplication::processEvents();
}

class RelationshipsPageTest : public MainWindowRunFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        foundation::InitUserMessages();
    }

    // Starts the program on the edited case as the version-control client does (the branch
    // merged in, theirs, is the source branch) and answers the summary "Resolve conflicts".
    std::unique_ptr<TForm1> openEditedCase()
    {
        folder = temp(QStringLiteral("relationships"));
        base = EditedSupportedCopy(
            kRelationshipsCase + "/base.xml", folder + "/base",
            withRelationships(relationshipsSection("Phones of contact", "home", false)));
        ours = EditedSupportedCopy(kRelationshipsCase + "/ours.xml", folder + "/ours",
                                   withRelationshipsAndRenamedPhones(
                                       relationshipsSection("Phone list", "home and work", false)));
        theirs = EditedSupportedCopy(
            kRelationshipsCase + "/theirs.xml", folder + "/theirs",
            withRelationships(relationshipsSection("Contact phones", "home", true)));
        return openCopiedInputs();
    }

    // Shows the relationships page by its button; the frame, or null with the test failed.
    static merge_views::ui::GridFrame *showRelationships(TForm1 &aWindow)
    {
        QToolButton *button = aWindow.MrgPageButtons->button(sRelationships);
        if (!button || !button->isVisible()) {
            ADD_FAILURE() << "no Relationships page button";
            return nullptr;
        }
        pressButton(button);
        EXPECT_EQ(aWindow.GetActiveSection(), sRelationships);
        EXPECT_EQ(aWindow.MrgPageButtons->pressed(), sRelationships);
        auto *frame
            = dynamic_cast<merge_views::ui::GridFrame *>(aWindow.SectionTabs->currentWidget());
        EXPECT_NE(frame, nullptr) << "the page is not the grid frame";
        return frame;
    }

    // The row whose pane of the side shows the name.
    static int rowNamed(merge_views::ui::GridFrame &aFrame, TMrgSide aSide, const QString &aName)
    {
        platform::VirtualTree *tree = aFrame.panes()->paneTree(aSide);
        for (int row = 0; row < tree->lineCount(); ++row)
            if (relationshipCell(tree, row, 1) == aName)
                return row;
        return -1;
    }
};

} // namespace

TEST_F(RelationshipsPageTest, ThePageShowsTheRelationshipsOfEverySideInTheGridFrame)
{
    if (!QDir(kRelationshipsCase).exists())
        GTEST_SKIP() << "corpus not found at " << kRelationshipsCase.toStdString();
    std::unique_ptr<TForm1> window = openEditedCase();
    ASSERT_TRUE(window);
    // The page button carries the conflict's colour.
    EXPECT_EQ(window->MrgPageButtons->scheme(sRelationships), PageScheme::Conflicts);
    merge_views::ui::GridFrame *frame = showRelationships(*window);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame, window->RelationshipsFrame);
    EXPECT_EQ(window->sectionPanes(sRelationships), nullptr) << "no section panes page as well";
    // The frame has its own strip; the strip of the section pages is out of sight.
    EXPECT_FALSE(window->LineDetails->isVisible());
    EXPECT_TRUE(frame->detailStrips()->isVisible());
    EXPECT_EQ(frame->conflictsLabel()->text(),
              foundation::TranslatePhrase(QStringLiteral("Conflicts")) + QStringLiteral(": 1"));

    // Every side's own relationships, one aligned row each; the one the source branch added has
    // fillers elsewhere.
    struct Row
    {
        std::array<const char *, 4> names; // Left, Right, Base, Result
        const char *sourceTable;
        const char *type;
        const char *referencedTable;
        // Where the target branch's pane reads another name; null: the same.
        const char *referencedOnTarget;
    };
    const Row rows[] = {
        { { "Contact phones", "Phone list", "Phones of contact", "Phones of contact" },
          "Address Book Header",
          "1:N",
          "Phone Numbers",
          "Phone Numbers (work)" },
        { { "Addresses of contact", "Addresses of contact", "Addresses of contact",
            "Addresses of contact" },
          "Address Book Header",
          "1:1",
          "Addresses",
          nullptr },
        { { "Mail attachments", " ", " ", "Mail attachments" },
          "eMail",
          "N:N",
          "eMail Attachments",
          nullptr },
    };
    const int conflictRow = rowNamed(*frame, msLeft, QStringLiteral("Contact phones"));
    ASSERT_GE(conflictRow, 0);
    for (const Row &r : rows) {
        const int row = rowNamed(*frame, msLeft, QString::fromLatin1(r.names[0]));
        SCOPED_TRACE(r.names[0]);
        ASSERT_GE(row, 0);
        for (TMrgSide side : { msLeft, msRight, msBase, msResult }) {
            platform::VirtualTree *tree = frame->panes()->paneTree(side);
            EXPECT_EQ(tree->lineCount(), 3) << int(side);
            const QString name = QString::fromLatin1(r.names[std::size_t(side) - 1]);
            EXPECT_EQ(relationshipCell(tree, row, 1), name) << int(side);
            if (name == QLatin1String(" "))
                continue;
            // Table names read in the side's own project.
            EXPECT_TRUE(relationshipCell(tree, row, 2).endsWith(QString::fromLatin1(r.sourceTable)))
                << relationshipCell(tree, row, 2).toStdString();
            EXPECT_EQ(relationshipCell(tree, row, 3), QString::fromLatin1(r.type));
            const char *referenced = side == msRight && r.referencedOnTarget ? r.referencedOnTarget
                                                                             : r.referencedTable;
            EXPECT_TRUE(relationshipCell(tree, row, 4).endsWith(QString::fromLatin1(referenced)))
                << relationshipCell(tree, row, 4).toStdString() << " on side " << int(side);
        }
    }
    // A row beyond the arrays shows blank rather than reading past them.
    EXPECT_EQ(frame->panes()->paneSource(msLeft)->text(7, 1), QStringLiteral(" "));
    window->close();
}

TEST_F(RelationshipsPageTest, AClickDescribesTheRelationshipAndATakeReachesTheStoreAndTheFile)
{
    if (!QDir(kRelationshipsCase).exists())
        GTEST_SKIP() << "corpus not found at " << kRelationshipsCase.toStdString();
    QString why;
    if (!merge_judgement::Xml3WayAvailable(why))
        GTEST_SKIP() << why.toStdString();
    // Outlives the window that reports into it.
    std::vector<std::tuple<TSection, int, int>> selections;
    std::unique_ptr<TForm1> window = openEditedCase();
    ASSERT_TRUE(window);
    window->LineSelected = [&](TSection aSection, int aSide, int aLine) {
        selections.emplace_back(aSection, aSide, aLine);
    };
    merge_views::ui::GridFrame *frame = showRelationships(*window);
    ASSERT_NE(frame, nullptr);
    const int row = rowNamed(*frame, msLeft, QStringLiteral("Contact phones"));
    ASSERT_GE(row, 0);

    // A click on the row of the target branch's pane describes it on every side, once.
    clickCell(frame->panes()->paneTree(msRight), row, 1);
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections.back(), std::make_tuple(sRelationships, int(msRight), row));
    const merge_views::ui::DetailStrips *strips = frame->detailStrips();
    for (TMrgSide side : { msLeft, msRight, msBase })
        EXPECT_EQ(strips->strip(side)->runs().size(), 7) << int(side);
    const QString left = strips->strip(msLeft)->text();
    for (const char *entry : { "Name: Contact phones", "Source Table: ", "Address Book Header",
                               "Type: 1:N", "Referenced Table: ", "Phone Numbers",
                               "Comment: every phone of a contact", "Current Table:  Column #" })
        EXPECT_TRUE(left.contains(QString::fromUtf8(entry)))
            << entry << " in " << left.toStdString();
    EXPECT_TRUE(
        strips->strip(msRight)->text().startsWith(QStringLiteral("Name: Phone list      ")));
    // Each side names the tables as its own project does.
    EXPECT_TRUE(strips->strip(msRight)->text().contains(QStringLiteral("Phone Numbers (work)")));
    EXPECT_FALSE(left.contains(QStringLiteral("(work)")));
    // Only the renamed entry differs from the ancestor.
    EXPECT_EQ(strips->strip(msLeft)->runColour(0), merge_views::ui::kDetailChangedColour);
    for (int i = 1; i < 7; ++i)
        EXPECT_EQ(strips->strip(msLeft)->runColour(i), merge_views::ui::kDetailUnchangedColour)
            << i;

    // The Result's take button of the source branch.
    platform::VirtualTree *buttons = frame->panes()->buttonsTree(msResult);
    clickCell(buttons, row, 0);
    const TSectionData &stored = merge::mergeState().MergeStore[0].Sections[sRelationships];
    ASSERT_GT(stored.DataResult.size(), std::size_t(row));
    EXPECT_EQ(stored.DataResult[std::size_t(row)].Relationship()->Name,
              QStringLiteral("Contact phones"));
    EXPECT_EQ(stored.DataResult[std::size_t(row)].TakeLine, tlLeft);
    EXPECT_EQ(relationshipCell(frame->panes()->paneTree(msResult), row, 1),
              QStringLiteral("Contact phones"));
    EXPECT_EQ(frame->conflictsLabel()->text(),
              foundation::TranslatePhrase(QStringLiteral("Conflicts")) + QStringLiteral(": 0 (1)"));
    // The Result strip describes the line taken.
    EXPECT_TRUE(strips->strip(msResult)->text().startsWith(QStringLiteral("Name: Contact phones")))
        << strips->strip(msResult)->text().toStdString();
    // What a person sees after the take.
    EXPECT_TRUE(window->grab().save(QDir(QCoreApplication::applicationDirPath())
                                        .filePath(QStringLiteral("window_relationships.png"))));

    // The ribbon's "Merge" writes the choices.
    pressButton(window->MergeSourcesBtn);
    ASSERT_TRUE(QFileInfo::exists(output)) << "not written: " << lastMessage().toStdString();
    EXPECT_EQ(foundation::exitController().exitCode(), foundation::MergeExit::Merged);
    pugi::xml_document written;
    ASSERT_TRUE(written.load_file(output.toUtf8().constData()));
    const pugi::xpath_node_set relationships
        = written.select_nodes("/Application/DataRepositoryProperties/Relationships/Relationship");
    ASSERT_EQ(relationships.size(), 3u);
    EXPECT_STREQ(relationships[0].node().attribute("name").value(), "Contact phones");
    EXPECT_STREQ(relationships[1].node().child("Comment").attribute("val").value(),
                 "home and work");
    EXPECT_STREQ(relationships[2].node().attribute("name").value(), "Mail attachments");

    // Judged against the independent merge with the conflict resolved as the user chose: the
    // target branch's everywhere, then the source branch's name put in.
    const merge_judgement::ChoiceVerdict choice = merge_judgement::Xml3WayChoice(
        base, ours, theirs, "name=\"Phone list\"", "name=\"Contact phones\"", folder);
    ASSERT_EQ(choice.exitCode, 1) << "the rename on both branches is the tool's conflict too";
    ASSERT_EQ(choice.replaced, 1);
    ASSERT_TRUE(choice.verdict.ran) << "the expected merge was not written";
    const merge_judgement::Judgement judged
        = merge_judgement::JudgeWrittenMerge(output, choice.verdict, base, ours, theirs);
    // Both branches gave two data sources the same position index: one change, written as
    // the independent merge has it. Every difference but the writer's deliberate ones is a fault.
    EXPECT_TRUE(judged.right()) << judged.error.toStdString() << "\n"
                                << judged.describeFaults(12).toStdString();
}

TEST_F(RelationshipsPageTest, NavigationAndLayoutsWorkOnThePage)
{
    if (!QDir(kRelationshipsCase).exists())
        GTEST_SKIP() << "corpus not found at " << kRelationshipsCase.toStdString();
    // Outlives the window that reports into it.
    std::vector<std::tuple<TSection, int, int>> selections;
    std::unique_ptr<TForm1> window = openEditedCase();
    ASSERT_TRUE(window);
    merge_views::ui::GridFrame *frame = showRelationships(*window);
    ASSERT_NE(frame, nullptr);
    const int row = rowNamed(*frame, msLeft, QStringLiteral("Contact phones"));
    ASSERT_GE(row, 0);
    platform::VirtualTree *result = frame->panes()->paneTree(msResult);
    ASSERT_EQ(selectedRelationshipRow(result), -1);

    // The walk uses the section's lists of conflict and change rows; the conflict is listed
    // here as a run of the engine lists the navigated sections, so that the buttons' way to
    // the frame's trees is what is tested.
    merge::TMrgChangeDetails &lists = merge::mergeState().Progress.ChangesNavigation.Relationships;
    merge::TMrgChangeIndexDetail stop;
    stop.IdxToData = row;
    lists.ListOfConflicts = { stop };
    lists.CurrentPos = -1;
    window->LineSelected = [&](TSection aSection, int aSide, int aLine) {
        selections.emplace_back(aSection, aSide, aLine);
    };
    pressButton(window->menuNextConflictBtn);
    // Reported once, from the Result pane the walk moved.
    EXPECT_EQ(selections,
              (std::vector<std::tuple<TSection, int, int>> { { sRelationships, msResult, row } }));
    EXPECT_EQ(window->GetActiveSection(), sRelationships);
    EXPECT_EQ(selectedRelationshipRow(result), row);
    for (TMrgSide side : { msLeft, msRight, msBase })
        EXPECT_EQ(selectedRelationshipRow(frame->panes()->paneTree(side)), row) << int(side);
    // The row reached is described.
    EXPECT_TRUE(frame->detailStrips()->strip(msLeft)->text().startsWith(
        QStringLiteral("Name: Contact phones")));
    // "Prev" before the only conflict stays.
    pressButton(window->menuPrevConflictBtn);
    EXPECT_EQ(selectedRelationshipRow(result), row);

    // The layout buttons arrange the frame's panes as those of every page.
    struct Case
    {
        QToolButton *button;
        merge_views::ui::PaneLayout layout;
        bool baseShown;
    };
    const Case cases[] = {
        { window->menuMergeSplitLayout, merge_views::ui::PaneLayout::Split, false },
        { window->menuMergeSplitWicthAncLayout, merge_views::ui::PaneLayout::SplitWithAncestor,
          true },
        { window->menuMergeVerticalLayout, merge_views::ui::PaneLayout::Vertical, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.layout));
        pressButton(c.button);
        EXPECT_EQ(frame->panes()->paneLayout(), c.layout);
        EXPECT_EQ(frame->panes()->singleSide(), msNone);
        EXPECT_EQ(frame->panes()->panel(msBase)->isVisible(), c.baseShown);
        EXPECT_TRUE(frame->panes()->panel(msResult)->isVisible());
        EXPECT_TRUE(frame->panes()->panel(msLeft)->isVisible());
    }
    // Another page and back: the frame keeps its rows and its page.
    const TSection other
        = window->MrgPageButtons->button(sDataSources)->isVisible() ? sDataSources : sFolders;
    pressButton(window->MrgPageButtons->button(other));
    EXPECT_EQ(window->GetActiveSection(), other);
    EXPECT_TRUE(window->LineDetails->isVisible());
    ASSERT_NE(showRelationships(*window), nullptr);
    EXPECT_EQ(result->lineCount(), 3);

    // "Reload" merges the sources again: the take made on the page is gone from the page.
    clickCell(frame->panes()->buttonsTree(msResult), row, 0);
    ASSERT_EQ(relationshipCell(result, row, 1), QStringLiteral("Contact phones"));
    pressButton(window->ReloadMenuBtn);
    for (int i = 0; i < 50; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    ASSERT_NE(showRelationships(*window), nullptr);
    EXPECT_EQ(result->lineCount(), 3);
    EXPECT_EQ(relationshipCell(result, row, 1), QStringLiteral("Phones of contact"));
    EXPECT_EQ(frame->conflictsLabel()->text(),
              foundation::TranslatePhrase(QStringLiteral("Conflicts")) + QStringLiteral(": 1"));

    // Cleared (the loaded sources go): no row is left to show or to take.
    window->clearAllTrees();
    EXPECT_EQ(result->lineCount(), 0);
    EXPECT_FALSE(frame->panes()->clickTakeButton(msResult, row, 0));
    EXPECT_TRUE(frame->detailStrips()->strip(msLeft)->text().isEmpty());
    window->close();
}

// A run lists the page's own conflicts: "Next" conflict reaches the renamed relationship on the
// page and from the data-source page before it, as on every other page.
TEST_F(RelationshipsPageTest, NextConflictReachesTheRelationshipConflictFromAnyPage)
{
    if (!QDir(kRelationshipsCase).exists())
        GTEST_SKIP() << "corpus not found at " << kRelationshipsCase.toStdString();
    std::unique_ptr<TForm1> window = openEditedCase();
    ASSERT_TRUE(window);
    merge_views::ui::GridFrame *frame = showRelationships(*window);
    ASSERT_NE(frame, nullptr);
    const int row = rowNamed(*frame, msLeft, QStringLiteral("Contact phones"));
    ASSERT_GE(row, 0);
    platform::VirtualTree *result = frame->panes()->paneTree(msResult);
    ASSERT_EQ(selectedRelationshipRow(result), -1);

    pressButton(window->menuNextConflictBtn);
    EXPECT_EQ(selectedRelationshipRow(result), row);

    // From the data sources' page: the walk moves on to the relationships page.
    QToolButton *dataSources = window->MrgPageButtons->button(sDataSources);
    ASSERT_TRUE(dataSources && dataSources->isVisible());
    pressButton(dataSources);
    ASSERT_EQ(window->GetActiveSection(), sDataSources);
    result->clearSelection();
    pressButton(window->menuNextConflictBtn);
    EXPECT_EQ(window->GetActiveSection(), sRelationships);
    EXPECT_EQ(selectedRelationshipRow(result), row);
    // The only conflict: "Next" past it stays where it is.
    pressButton(window->menuNextConflictBtn);
    EXPECT_EQ(window->GetActiveSection(), sRelationships);
    EXPECT_EQ(selectedRelationshipRow(result), row);
    window->close();
}
