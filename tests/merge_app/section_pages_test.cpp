// The page buttons above the merge panes: the colour of a page's button from the sections that
// hold conflicts and changes (a conflict is never hidden by a change), the faces the buttons
// are painted with, and the Tasks button that answers at the program level only.
#include "merge_app/ui/section_pages.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace merge_app::ui;
using namespace records;

namespace {

merge::SectionSet setOf(std::initializer_list<TSection> aSections)
{
    merge::SectionSet set;
    for (TSection s : aSections)
        set.set(std::size_t(s));
    return set;
}

// The colour in the middle of the button's left edge, inside its border: the face.
QColor faceOf(QToolButton *aButton)
{
    const QImage image = aButton->grab().toImage();
    return image.pixelColor(3, image.height() / 2);
}

} // namespace

TEST(SectionPagesTest, APageButtonShowsWhatIsLeftToMergeOnItsPage)
{
    struct Case
    {
        const char *name;
        TSection page;
        merge::SectionSet conflicts;
        merge::SectionSet changes;
        PageScheme expected;
    };
    const Case cases[] = {
        { "nothing anywhere", sLogic, {}, {}, PageScheme::NothingToMerge },
        { "a change elsewhere", sLogic, {}, setOf({ sForms }), PageScheme::NothingToMerge },
        { "a change", sLogic, {}, setOf({ sLogic }), PageScheme::Changes },
        { "a conflict", sLogic, setOf({ sLogic }), {}, PageScheme::Conflicts },
        // The change colour must not hide the conflict.
        { "a conflict and a change", sLogic, setOf({ sLogic }), setOf({ sLogic }),
          PageScheme::Conflicts },
        { "an argument list's conflict",
          sTaskProps,
          setOf({ sArguments }),
          {},
          PageScheme::Conflicts },
        { "a task-properties change and an argument conflict", sTaskProps, setOf({ sArguments }),
          setOf({ sTaskProps }), PageScheme::Conflicts },
        { "a form's items changed", sForms, {}, setOf({ sFormItems }), PageScheme::Changes },
        { "a form's tags in conflict", sForms, setOf({ sFormTags }), setOf({ sForms }),
          PageScheme::Conflicts },
        { "a data source's columns in conflict",
          sDataSources,
          setOf({ sDataSourcesColumns }),
          {},
          PageScheme::Conflicts },
        { "folders changed", sFolders, {}, setOf({ sFolders }), PageScheme::Changes },
        { "folders changed, aliases page",
          sAliases,
          {},
          setOf({ sFolders }),
          PageScheme::NothingToMerge },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PageButtonScheme(c.page, c.conflicts, c.changes), c.expected);
    }
}

TEST(SectionPagesTest, TheButtonsArePaintedInTheColoursOfTheirScheme)
{
    SectionPageButtons buttons;
    const TSection shown[] = { sTaskProps, sLogic, sForms };
    buttons.showPages(shown);
    buttons.resize(600, 40);
    buttons.show();
    QApplication::processEvents();
    EXPECT_FALSE(buttons.button(sDataView)->isVisible());
    struct Case
    {
        PageScheme scheme;
        QColor face;
    };
    // The faces FFFFFF, FCE8CA and CDC7FF (blue, green, red from the right).
    const Case cases[] = {
        { PageScheme::NothingToMerge, QColor(0xFF, 0xFF, 0xFF) },
        { PageScheme::Changes, QColor(0xCA, 0xE8, 0xFC) },
        { PageScheme::Conflicts, QColor(0xFF, 0xC7, 0xCD) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.scheme));
        buttons.setScheme(sLogic, c.scheme);
        EXPECT_EQ(buttons.scheme(sLogic), c.scheme);
        EXPECT_EQ(faceOf(buttons.button(sLogic)), c.face);
        EXPECT_EQ(ColoursOfPageScheme(c.scheme).face, c.face);
    }
    EXPECT_EQ(ColoursOfPageScheme(PageScheme::Conflicts).checked, QColor(0xFF, 0x66, 0x75));
    EXPECT_EQ(ColoursOfPageScheme(PageScheme::Changes).hot, QColor(0x56, 0xB6, 0xF5));

    // A click presses the page's button alone and tells which page.
    std::vector<TSection> clicked;
    buttons.Clicked = [&](TSection aSection) { clicked.push_back(aSection); };
    QTest::mouseClick(buttons.button(sForms), Qt::LeftButton);
    EXPECT_EQ(buttons.pressed(), sForms);
    QTest::mouseClick(buttons.button(sLogic), Qt::LeftButton);
    EXPECT_EQ(buttons.pressed(), sLogic);
    EXPECT_FALSE(buttons.button(sForms)->isChecked());
    EXPECT_EQ(clicked, (std::vector<TSection> { sForms, sLogic }));
}

TEST(SectionPagesTest, TheTasksButtonBelowTheProgramLevelDoesNotStayPressed)
{
    SectionPageButtons buttons;
    const TSection shown[] = { sLogic, sTasks };
    buttons.showPages(shown);
    buttons.show();
    buttons.press(sLogic);
    buttons.setTasksUsable(false);
    QApplication::processEvents();
    QTest::mouseClick(buttons.button(sTasks), Qt::LeftButton);
    EXPECT_FALSE(buttons.button(sTasks)->isChecked());
    EXPECT_EQ(buttons.pressed(), sLogic);
    // Silver text on white.
    EXPECT_EQ(faceOf(buttons.button(sTasks)), QColor(Qt::white));
    EXPECT_FALSE(buttons.button(sTasks)->toolTip().isEmpty());

    buttons.setTasksUsable(true);
    QTest::mouseClick(buttons.button(sTasks), Qt::LeftButton);
    EXPECT_EQ(buttons.pressed(), sTasks);
}

namespace {

QColor stripColour(const QWidget *aStrip)
{
    return aStrip->palette().color(QPalette::Window);
}

// Whether the strip is shown right under the button, as wide as it.
bool standsUnder(const QWidget *aStrip, const QToolButton *aButton)
{
    return !aStrip->isHidden() && aStrip->x() == aButton->x()
        && aStrip->width() == aButton->width();
}

void enter(QToolButton *aButton)
{
    QEnterEvent event(QPointF(2, 2), aButton->mapToGlobal(QPointF(2, 2)),
                      aButton->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(aButton, &event);
}

void leave(QToolButton *aButton)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(aButton, &event);
}

} // namespace

// The hot strip follows the mouse in the button's hot colour; a left press puts the set strip
// and the line under the row in the button's checked colour; a right press moves nothing; the
// Tasks button below the program level draws no strip; a repository button has strips of its
// own, and pressing one takes the task strips' mark away.
TEST(SectionPagesTest, IndicatorStripsFollowTheMouseAndThePressedButton)
{
    SectionPageButtons buttons;
    const TSection shown[] = { sTaskProps, sLogic, sTasks, sFolders };
    buttons.showPages(shown);
    buttons.resize(700, 40);
    buttons.setScheme(sLogic, PageScheme::Conflicts);
    buttons.setScheme(sFolders, PageScheme::Changes);
    buttons.show();
    QApplication::processEvents();
    QWidget *hot = buttons.hotStrip(false);
    QWidget *set = buttons.setStrip(false);
    QToolButton *logic = buttons.button(sLogic);
    EXPECT_EQ(hot->objectName(), QStringLiteral("MrgPgBtnIndicatorHotPnl"));
    // Nothing pressed yet (the hot strip may stand where the pointer happens to be).
    EXPECT_TRUE(set->isHidden());

    enter(logic);
    EXPECT_TRUE(standsUnder(hot, logic));
    EXPECT_EQ(stripColour(hot), ColoursOfPageScheme(PageScheme::Conflicts).hot);
    leave(logic);
    EXPECT_TRUE(hot->isHidden());

    QTest::mousePress(logic, Qt::RightButton);
    QTest::mouseRelease(logic, Qt::RightButton);
    EXPECT_TRUE(set->isHidden());
    QTest::mouseClick(logic, Qt::LeftButton);
    EXPECT_TRUE(standsUnder(set, logic));
    EXPECT_EQ(stripColour(set), ColoursOfPageScheme(PageScheme::Conflicts).checked);
    EXPECT_FALSE(buttons.underline(false)->isHidden());
    EXPECT_EQ(stripColour(buttons.underline(false)), stripColour(set));
    // The conflict resolved: the mark takes the colour of what is left.
    buttons.setScheme(sLogic, PageScheme::Changes);
    EXPECT_EQ(stripColour(set), ColoursOfPageScheme(PageScheme::Changes).checked);

    // The row laid out again (a button before it hidden): the strip moves with its button.
    const int before = logic->x();
    const TSection fewer[] = { sLogic, sTasks, sFolders };
    buttons.showPages(fewer);
    QApplication::processEvents();
    ASSERT_NE(logic->x(), before);
    EXPECT_TRUE(standsUnder(set, logic));

    buttons.setTasksUsable(false);
    QToolButton *tasks = buttons.button(sTasks);
    enter(tasks);
    QTest::mouseClick(tasks, Qt::LeftButton);
    EXPECT_TRUE(hot->isHidden());
    EXPECT_TRUE(standsUnder(set, logic));

    // Choosing a page from elsewhere marks its button and hides the hot strip.
    buttons.setTasksUsable(true);
    enter(tasks);
    EXPECT_TRUE(standsUnder(hot, tasks));
    buttons.press(sLogic);
    EXPECT_TRUE(hot->isHidden());
    EXPECT_TRUE(standsUnder(set, logic));

    QToolButton *folders = buttons.button(sFolders);
    enter(folders);
    EXPECT_TRUE(standsUnder(buttons.hotStrip(true), folders));
    EXPECT_TRUE(hot->isHidden());
    leave(folders);
    EXPECT_TRUE(buttons.hotStrip(true)->isHidden());
    QTest::mouseClick(folders, Qt::LeftButton);
    EXPECT_TRUE(standsUnder(buttons.setStrip(true), folders));
    EXPECT_EQ(stripColour(buttons.underline(true)),
              ColoursOfPageScheme(PageScheme::Changes).checked);
    EXPECT_TRUE(set->isHidden());
    EXPECT_TRUE(buttons.underline(false)->isHidden());
}
