// The page buttons above the merge panes: the colour of a page's button from the sections that
// hold conflicts and changes (a conflict is never hidden by a change), the faces the buttons
// are painted with, and the Tasks button that answers at the program level only.
#include "merge_app/ui/section_pages.h"

#include <QApplication>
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
