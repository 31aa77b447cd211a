// The ribbon's groups in a narrow window: which groups fold for a given width, that a folded
// group offers the commands it shows in its drop-down (in their state, pressing them), and that
// the program's own showing and hiding of a command holds across a fold.
#include "platform/ui/ribbon_group.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::FitRibbonGroups;
using platform::RibbonGroup;

// A tab of three groups of fixed-width commands: "Wide" (three of 100), "Pair" (two of 60) and
// "Last" (two of 60), each group with no margins or spacing of its own to count.
class RibbonTab
{
public:
    RibbonTab()
    {
        auto *row = new QHBoxLayout(&tab);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        groups
            = { group(row, "Wide", 3, 100), group(row, "Pair", 2, 60), group(row, "Last", 2, 60) };
        row->addStretch(1);
    }

    std::vector<bool> folded() const
    {
        std::vector<bool> f;
        for (const RibbonGroup *g : groups)
            f.push_back(g->isFolded());
        return f;
    }

    QToolButton *command(int aGroup, int aIndex) const
    {
        return groups[aGroup]->commands().at(aIndex);
    }

    QWidget tab;
    std::vector<RibbonGroup *> groups;

private:
    RibbonGroup *group(QHBoxLayout *aRow, const char *aName, int aCommands, int aWidth)
    {
        auto *g = new RibbonGroup(QString::fromLatin1(aName), &tab);
        g->setObjectName(QString::fromLatin1(aName));
        g->layout()->setContentsMargins(0, 0, 0, 0);
        g->row()->setSpacing(0);
        for (int i = 0; i < aCommands; ++i) {
            auto *b = new QToolButton(g);
            b->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(aName)).arg(i));
            b->setText(QStringLiteral("%1 %2").arg(QLatin1String(aName)).arg(i));
            b->setFixedSize(aWidth, 48);
            g->row()->addWidget(b);
        }
        aRow->addWidget(g);
        return g;
    }
};

TEST(RibbonGroupFit, TheLastGroupsFoldFirstAndEachOpensAgainWhereThereIsRoom)
{
    RibbonTab probe;
    const int wide = probe.groups[0]->openWidth();
    const int pair = probe.groups[1]->openWidth();
    const int last = probe.groups[2]->openWidth();
    const int folded = probe.groups[2]->foldedWidth();
    ASSERT_EQ(wide, 300);
    ASSERT_EQ(pair, 120);
    ASSERT_GT(pair, folded) << "a folded group must be narrower for the cases below";
    const struct
    {
        const char *name;
        int width;
        std::vector<bool> folded;
    } cases[] = {
        { "room for all", wide + pair + last, { false, false, false } },
        { "one pixel short", wide + pair + last - 1, { false, false, true } },
        { "room for the first open only", wide + 2 * folded, { false, true, true } },
        // Folding the last two is not enough: the first folds, and the room it makes lets the
        // other two open again.
        { "the first folds, the others open", folded + pair + last, { true, false, false } },
        { "every group folded", 3 * folded, { true, true, true } },
        // Too narrow even folded: all stay folded, and the width says it does not fit.
        { "too narrow", folded, { true, true, true } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RibbonTab t;
        const int width = FitRibbonGroups(&t.tab, c.width);
        EXPECT_EQ(t.folded(), c.folded);
        EXPECT_EQ(width <= c.width, std::string(c.name) != "too narrow") << width;
        // A second fit to the same width changes nothing; a wide one opens every group again.
        FitRibbonGroups(&t.tab, c.width);
        EXPECT_EQ(t.folded(), c.folded);
        FitRibbonGroups(&t.tab, 10000);
        EXPECT_EQ(t.folded(), (std::vector<bool> { false, false, false }));
    }
}

TEST(RibbonGroupFit, AFoldedGroupOffersItsShownCommandsInItsDropDown)
{
    RibbonTab t;
    t.tab.show();
    QToolButton *pressed = t.command(1, 0);
    pressed->setCheckable(true);
    int presses = 0;
    QObject::connect(pressed, &QToolButton::clicked, [&] { ++presses; });
    t.command(1, 1)->setEnabled(false);

    t.groups[1]->setFolded(true);
    QApplication::processEvents();
    QToolButton *dropDown = t.groups[1]->dropDown();
    EXPECT_TRUE(dropDown->isVisible());
    EXPECT_EQ(dropDown->text(), QStringLiteral("Pair"));
    EXPECT_FALSE(pressed->isVisible());
    EXPECT_TRUE(t.groups[1]->caption()->isVisible());

    // A person opens the drop-down and chooses the first entry.
    QStringList entries;
    bool secondEnabled = true;
    QTimer::singleShot(0, [&] {
        QMenu *menu = dropDown->menu();
        for (QAction *a : menu->actions())
            entries << a->text();
        secondEnabled = menu->actions().value(1) && menu->actions().at(1)->isEnabled();
        if (QAction *first = menu->actions().value(0))
            first->trigger();
        menu->close();
    });
    dropDown->showMenu();
    EXPECT_EQ(entries, (QStringList { QStringLiteral("Pair 0"), QStringLiteral("Pair 1") }));
    EXPECT_FALSE(secondEnabled);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(pressed->isChecked());

    // The next opening shows the command's down state.
    bool checkedEntry = false;
    QTimer::singleShot(0, [&] {
        QMenu *menu = dropDown->menu();
        checkedEntry = menu->actions().value(0) && menu->actions().at(0)->isChecked();
        menu->close();
    });
    dropDown->showMenu();
    EXPECT_TRUE(checkedEntry);
}

TEST(RibbonGroupFit, TheProgramsShowingAndHidingOfACommandHoldsAcrossAFold)
{
    RibbonTab t;
    t.tab.show();
    QToolButton *hiddenBefore = t.command(2, 0);
    QToolButton *hiddenWhileFolded = t.command(2, 1);
    hiddenBefore->hide();
    const int openWithOne = t.groups[2]->openWidth();
    t.groups[2]->setFolded(true);
    hiddenWhileFolded->hide();
    hiddenBefore->show();
    // The open width counts the commands shown, folded or not.
    EXPECT_EQ(t.groups[2]->openWidth(), openWithOne);
    EXPECT_EQ(t.groups[2]->shownCommands(), (QList<QToolButton *> { hiddenBefore }));
    t.groups[2]->setFolded(false);
    QApplication::processEvents();
    EXPECT_TRUE(hiddenBefore->isVisible());
    EXPECT_FALSE(hiddenWhileFolded->isVisible());
    EXPECT_EQ(hiddenBefore->parentWidget(), t.groups[2]);
    EXPECT_FALSE(t.groups[2]->dropDown()->isVisible());
    // The commands keep their order in the row.
    EXPECT_EQ(t.groups[2]->commands(), (QList<QToolButton *> { hiddenBefore, hiddenWhileFolded }));
}

TEST(RibbonGroupFit, AGroupHiddenWhileEmptyFollowsItsCommands)
{
    RibbonTab t;
    t.tab.show();
    RibbonGroup *g = t.groups[1];
    g->setHiddenWhileEmpty(true);
    EXPECT_TRUE(g->isVisible());
    for (QToolButton *b : g->commands())
        b->hide();
    EXPECT_TRUE(g->isHidden());
    t.command(1, 1)->show();
    EXPECT_FALSE(g->isHidden());
    // A command added later counts as well, folded or open.
    auto *added = new QToolButton(&t.tab);
    g->row()->addWidget(added);
    // The layout shows a widget added to a shown window once the events have gone round.
    QApplication::processEvents();
    t.command(1, 1)->hide();
    EXPECT_FALSE(g->isHidden());
    g->setFolded(true);
    added->hide();
    EXPECT_TRUE(g->isHidden());
    // Folding and opening the group leave it as its commands say.
    g->setFolded(false);
    EXPECT_TRUE(g->isHidden());
}

} // namespace
