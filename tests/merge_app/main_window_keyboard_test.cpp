// The keys F7 and F8 as a person uses them on a real merge, offscreen: they walk the changes and
// conflicts as soon as a merge shows, without a click into a pane first, and again at once after
// a details window opened from a pane has closed.
//
// The corpus sources were exported by a newer platform version than the merge accepts; the
// inputs are copies with the version lowered to the newest accepted one.
#include "main_window_run.h"

#include "merge_app/merge_session.h"
#include "merge_app/ui/main_window.h"
#include "merge_app/ui/merge_summary.h"
#include "merge_app/ui/section_pages.h"

#include "merge/merge_counts.h"
#include "merge_views/ui/form_details_window.h"
#include "merge_views/ui/section_panes.h"
#include "platform/ui/virtual_tree.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace merge_app;
using namespace merge_app::ui;
using namespace records;

namespace {

const QString kKeyboardCases = QStringLiteral(VELTRANE_CORPUS_DIR "/cases/");

int selectedResultLine(TForm1 &aWindow, TSection aSection)
{
    merge_views::ui::SectionPanes *panes = aWindow.sectionPanes(aSection);
    if (!panes)
        return -1;
    platform::VirtualTree *result = panes->paneTree(msResult);
    const QModelIndexList rows = result->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : result->rowHandle(rows.front());
}

class MainWindowKeyboardTest : public MainWindowRunFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        foundation::InitUserMessages();
    }

    void TearDown() override
    {
        merge_views::ui::FormDetailsWindow::setAnswerHook({});
        StartupFixture::TearDown();
    }

    // A key as the window system delivers it: to the widget that holds the keyboard, else to the
    // active window. False when nothing of the program would receive it.
    static bool typeKey(Qt::Key aKey, Qt::KeyboardModifiers aModifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget();
        if (!target)
            target = QApplication::activeWindow();
        if (!target)
            return false;
        QTest::keyClick(target, aKey, aModifiers);
        QApplication::processEvents();
        return true;
    }
};

} // namespace

// A repository merge opens on its page once the summary closes, with nothing selected yet: F8
// goes to its conflict and F7 walks its changes before the user has clicked anything.
TEST_F(MainWindowKeyboardTest, F7AndF8WalkARepositoryMergeRightAfterTheSummary)
{
    if (!QDir(kKeyboardCases).exists())
        GTEST_SKIP() << "corpus not found at " << kKeyboardCases.toStdString();
    std::unique_ptr<TForm1> window = openCorpusCaseThroughTheSummary(
        kKeyboardCases + "bkdeveloper21_newRepoC-982a5733-DataSources");
    ASSERT_TRUE(window);
    const TSection page = window->GetActiveSection();
    ASSERT_EQ(page, sDataSources);
    const std::vector<merge::TMrgChangeIndexDetail> conflicts
        = merge::GetNavigationDetails(page).ListOfConflicts;
    const std::vector<merge::TMrgChangeIndexDetail> changes
        = merge::GetNavigationDetails(page).ListOfChanges;
    ASSERT_EQ(conflicts.size(), 1u);
    ASSERT_GE(changes.size(), 2u);
    ASSERT_EQ(selectedResultLine(*window, page), -1);

    ASSERT_TRUE(typeKey(Qt::Key_F8)) << "no window of the program takes the keyboard";
    EXPECT_EQ(selectedResultLine(*window, page), conflicts.front().IdxToData);
    // Back to the change before the conflict, and on to the one after it.
    int before = -1;
    for (const merge::TMrgChangeIndexDetail &d : changes)
        if (d.IdxToData < conflicts.front().IdxToData)
            before = d.IdxToData;
    ASSERT_GE(before, 0);
    ASSERT_TRUE(typeKey(Qt::Key_F7, Qt::ShiftModifier));
    EXPECT_EQ(selectedResultLine(*window, page), before);
    GrabForALook(*window, QStringLiteral("keyboard_repository_after_summary"));
    window->close();
}

// A form's details window opened from the Forms page with Return, and closed: the keyboard is
// back on the pane it left, and Shift+F8 goes on to the task's conflict on another page.
TEST_F(MainWindowKeyboardTest, F8WalksOnAtOnceAfterAFormDetailsWindowCloses)
{
    if (!QDir(kKeyboardCases).exists())
        GTEST_SKIP() << "corpus not found at " << kKeyboardCases.toStdString();
    // The source's copy gives the task another name: a conflict of its properties beside the
    // forms both branches changed alike.
    std::unique_ptr<TForm1> window = openEditedCorpusCase(
        kKeyboardCases + "douglasmagic_TestGit-fe4fd747-Prg_1048578", {},
        { { "Description=\"NovoPrograma\"", "Description=\"NovoPrograma (theirs)\"" } });
    ASSERT_TRUE(window);
    ASSERT_EQ(window->GetActiveSection(), sTaskProps);
    const std::vector<merge::TMrgChangeIndexDetail> conflicts
        = merge::GetNavigationDetails(sTaskProps).ListOfConflicts;
    ASSERT_FALSE(conflicts.empty());

    QToolButton *forms = window->MrgPageButtons->button(sForms);
    ASSERT_TRUE(forms && forms->isVisible());
    QTest::mouseClick(forms, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(window->GetActiveSection(), sForms);
    platform::VirtualTree *result = window->sectionPanes(sForms)->paneTree(msResult);
    QTest::mouseClick(result->viewport(), Qt::LeftButton, Qt::NoModifier,
                      result->visualRect(result->indexOfRow(0, 1)).center());
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), result);

    bool opened = false;
    merge_views::ui::FormDetailsWindow::setAnswerHook([&](merge_views::ui::FormDetailsWindow &w) {
        opened = w.isVisible();
        GrabForALook(w, QStringLiteral("keyboard_form_details_open"));
        return 0;
    });
    ASSERT_TRUE(typeKey(Qt::Key_Return));
    ASSERT_TRUE(opened) << "Return on the form's line opens its window";
    EXPECT_EQ(QApplication::activeWindow(), window.get());
    EXPECT_EQ(QApplication::focusWidget(), result);

    // The properties' page comes before the forms' one: back to its conflict.
    ASSERT_TRUE(typeKey(Qt::Key_F8, Qt::ShiftModifier))
        << "no window of the program takes the keyboard";
    EXPECT_EQ(int(window->GetActiveSection()), int(sTaskProps));
    EXPECT_EQ(selectedResultLine(*window, sTaskProps), conflicts.front().IdxToData);
    GrabForALook(*window, QStringLiteral("keyboard_after_form_details"));
    window->close();
}
