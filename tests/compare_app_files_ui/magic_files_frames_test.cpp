// The main window's three comparison frames and the ten actions of its "Magic files" tab,
// driven as the window drives them: a frame opened on its page, compared, switched away from
// and back to.
#include "files_ui_fixture.h"

#include "compare_app/files/ui/magic_files_frames.h"
#include "foundation/messages.h"
#include "platform/ui/virtual_tree.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace compare_app::files;
using compare_app::files::ui::TframeCustomFileComparison;
using compare_app::files::ui::TMagicFilesFrames;

namespace {

using FrameAction = TframeCustomFileComparison::TAction;

// "e" for an enabled action, "E" when it is also checked, "-" for a disabled one ("X" if it were
// checked all the same), in the order of the frame's action values.
QString actionStates(const TMagicFilesFrames &aFrames)
{
    QString states;
    for (int i = 0; i < TframeCustomFileComparison::kActionCount; ++i) {
        const QAction *action = aFrames.Action(FrameAction(i));
        const QChar state = action->isEnabled() ? QLatin1Char('e') : QLatin1Char('-');
        states += action->isChecked()
            ? state.toUpper() == state ? QLatin1Char('X') : state.toUpper()
            : state;
    }
    return states;
}

class MagicFilesFramesTest : public FilesUiTest
{
protected:
    void SetUp() override
    {
        FilesUiTest::SetUp();
        pages.resize(900, 600);
        for (QWidget *&page : tabs) {
            page = new QWidget(&pages);
            pages.addWidget(page);
        }
        frames = std::make_unique<TMagicFilesFrames>(tabs[0], tabs[1], tabs[2]);
        frames->ActivePage = [this] { return pages.currentWidget(); };
        pages.show();
    }
    void TearDown() override
    {
        frames.reset();
        FilesUiTest::TearDown();
    }

    // What a click on "INI", "Colors" or "Fonts" does.
    TframeCustomFileComparison *openKind(TFileComparerType aKind)
    {
        TframeCustomFileComparison *frame = frames->PrepareFrame(aKind);
        pages.setCurrentWidget(tabs[aKind]);
        return frame;
    }

    void compareIn(TframeCustomFileComparison *aFrame, const QString &aLeft, const QString &aRight)
    {
        aFrame->edtFilename1->setText(aLeft);
        aFrame->edtFilename2->setText(aRight);
        QTest::keyClick(aFrame->edtFilename2, Qt::Key_Return);
    }

    QStackedWidget pages;
    QWidget *tabs[3] {};
    std::unique_ptr<TMagicFilesFrames> frames;
};

} // namespace

// Order of the states: prev/next section, prev/next difference, all, diffs, same, bold keys,
// hide comments, sort by keys.
TEST_F(MagicFilesFramesTest, ActionsFollowTheFrameShown)
{
    EXPECT_EQ(actionStates(*frames), QStringLiteral("----------"));
    EXPECT_EQ(frames->Action(TframeCustomFileComparison::actShowDifferences)->text(), "Diffs");

    // The colour frame opened for the first time: all off; compared: no sections, no comments.
    TframeCustomFileComparison *colours = openKind(fcColorfile);
    EXPECT_EQ(actionStates(*frames), QStringLiteral("----------"));
    compareIn(colours, write("l.clr", "Red,00000000,000000FF,0,0\n"),
              write("r.clr", "Red,00000000,000000FE,0,0\n"));
    EXPECT_EQ(actionStates(*frames), QStringLiteral("--eeEeeE-e"));

    // The INI frame compared, sorted and without comments.
    TframeCustomFileComparison *ini = openKind(fcINIFile);
    EXPECT_EQ(actionStates(*frames), QStringLiteral("----------"));
    compareIn(ini, write("l.ini", "; a\n[A]\nb=1\na=2\n"), write("r.ini", "; a\n[A]\nb=1\na=3\n"));
    EXPECT_EQ(actionStates(*frames), QStringLiteral("eeeeEeeEee"));
    frames->Action(TframeCustomFileComparison::actSortByKeys)->trigger();
    frames->Action(TframeCustomFileComparison::actHideComments)->trigger();
    frames->Action(TframeCustomFileComparison::actShowDifferences)->trigger();
    EXPECT_EQ(actionStates(*frames), QStringLiteral("eeeeeEeEEE"));
    EXPECT_TRUE(static_cast<TINIComparer *>(ini->Comparer())->IgnoresComments());
    EXPECT_FALSE(colours->Comparer()->SortedByKeys());

    // A font frame never compared switches every action off; back on the INI page they show
    // its comparison's states again.
    openKind(fcFontFile);
    EXPECT_EQ(actionStates(*frames), QStringLiteral("----------"));
    frames->Action(TframeCustomFileComparison::actNextDiff)->trigger();
    const TBaseFileComparer *compared = ini->Comparer();
    EXPECT_EQ(openKind(fcINIFile), ini);
    EXPECT_EQ(ini->Comparer(), compared);
    EXPECT_EQ(actionStates(*frames), QStringLiteral("eeeeeEeEEE"));
    // "INI" again: the same frame and comparison.
    EXPECT_EQ(openKind(fcINIFile), ini);
    EXPECT_EQ(ini->Comparer(), compared);
    EXPECT_EQ(ini->edtFilename1->text(), dir.filePath("l.ini"));

    // An action runs on the frame of the page shown only.
    frames->Action(TframeCustomFileComparison::actShowAll)->trigger();
    EXPECT_TRUE(ini->Comparer()->IsShowAll());
    pages.setCurrentWidget(tabs[fcColorfile]);
    frames->Action(TframeCustomFileComparison::actSortByKeys)->trigger();
    EXPECT_TRUE(colours->Comparer()->SortedByKeys());
    EXPECT_TRUE(ini->Comparer()->SortedByKeys());
}
