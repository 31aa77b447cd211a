// The file headers of the panes and the detail windows: each window's group, made with its
// panes, stands on top of the panes' panels (or above the stacked panes), its details column
// beside the line-detail strips; a group made after a fill shows that fill at once, and a later
// fill reaches every window.
#include "merge_views/ui/arguments_window.h"
#include "merge_views/ui/component_items_window.h"
#include "merge_views/ui/data_source_details_window.h"
#include "merge_views/ui/file_header_group.h"
#include "merge_views/ui/form_details_window.h"
#include "merge_views/ui/grid_frame.h"
#include "merge_views/ui/menu_entry_window.h"
#include "merge_views/ui/section_panes.h"

#include "foundation/app_control.h"
#include "foundation/command_line.h"
#include "fresh_state.h"
#include "platform/ui/virtual_tree.h"

#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace merge_views::ui;
using namespace records;

namespace {

class PaneFileHeaders : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        ResetFileHeaders();
        ASSERT_TRUE(dir.isValid());
        foundation::AppCtrl().FileCaptions = foundation::DefaultFileCaptions();
        foundation::ParseCommandLine({ QStringLiteral("veltrane"), path("source.xml"),
                                       path("target.xml"), path("base.xml"), path("merged.xml"),
                                       QStringLiteral("src-label"), QStringLiteral("tgt-label"),
                                       QStringLiteral("base-label"), QStringLiteral("out-label") });
    }
    void TearDown() override
    {
        ResetFileHeaders();
        FreshStateTest::TearDown();
    }

    QString path(const char *aName) const
    {
        return QDir(dir.path()).filePath(QLatin1String(aName));
    }

    QTemporaryDir dir;
};

struct DetailWindowCase
{
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<FileHeaderGroup *(QWidget &)> headers;
    const char *pathName; // the object name of the source branch's path label
    const char *detailsName; // of the details label of the source branch; empty: none
    // Whether each side's header stands on its own pane panel (else in one row above a stack).
    bool onPanels;
};

// Whether the header of the side is inside a panel that also holds a pane tree.
bool standsOnPane(QWidget *aHeader)
{
    for (QWidget *w = aHeader->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (!w->findChildren<platform::VirtualTree *>(Qt::FindDirectChildrenOnly).isEmpty())
            return true;
    }
    return false;
}

} // namespace

TEST_F(PaneFileHeaders, EveryDetailWindowNamesTheFourFilesAndFollowsEveryFill)
{
    const DetailWindowCase cases[] = {
        { "arguments",
          [] {
              auto w = std::make_unique<ArgumentsWindow>();
              w->prepare();
              return w;
          },
          [](QWidget &w) { return static_cast<ArgumentsWindow &>(w).panes()->fileHeaders(); },
          "MrgArgumentsLeftFileName", "", true },
        { "menu entry", [] { return std::make_unique<MenuEntryWindow>(); },
          [](QWidget &w) { return static_cast<MenuEntryWindow &>(w).panes()->fileHeaders(); },
          "MrgMenuPropertiesLeftFileName", "", true },
        { "component items", [] { return std::make_unique<ComponentItemsWindow>(); },
          [](QWidget &w) { return static_cast<ComponentItemsWindow &>(w).panes()->fileHeaders(); },
          "MrgCompItemsLeftFileName", "", true },
        { "child controls", [] { return std::make_unique<ChildControlsWindow>(); },
          [](QWidget &w) {
              return static_cast<ChildControlsWindow &>(w).frame()->panes()->fileHeaders();
          },
          "MrgDataLeftFileName", "MrgDataDetailsServerLbl", true },
        { "data source details", [] { return std::make_unique<DataSourceDetailsWindow>(); },
          [](QWidget &w) { return static_cast<DataSourceDetailsWindow &>(w).fileHeaders(); },
          "MrgDataSourcesLeftFileName", "MrgDataSourcesDetailsServerLbl", false },
        { "form details", [] { return std::make_unique<FormDetailsWindow>(); },
          [](QWidget &w) { return static_cast<FormDetailsWindow &>(w).fileHeaders(); },
          "MrgFormLeftFileName", "MrgDetailsServerLbl", false },
    };
    for (const DetailWindowCase &c : cases) {
        SCOPED_TRACE(c.name);
        ResetFileHeaders();
        // Labels only, before the window exists: the window shows them as it is made.
        ShowSourceFileNameLabels(false, true);
        const std::unique_ptr<QWidget> window = c.make();
        FileHeaderGroup *group = c.headers(*window);
        ASSERT_NE(group, nullptr);
        const TFileNameCtrl &h = group->controls();
        EXPECT_EQ(h.FileNameLeft->objectName(), QLatin1String(c.pathName));
        EXPECT_EQ(h.NameLblLeft->text(), QStringLiteral("Source branch:"));
        EXPECT_EQ(h.NameLblBase->text(), QStringLiteral("Original version:"));
        EXPECT_EQ(h.FileNameLeft->text(), QString());
        EXPECT_FALSE(h.FileLabelPanelResult->isHidden());
        EXPECT_EQ(h.FileLabelRight->text(), QStringLiteral("tgt-label"));
        EXPECT_EQ(h.FileLabelResult->text(), QStringLiteral("out-label"));

        if (*c.detailsName == 0) {
            EXPECT_EQ(h.DetailsLabelLeft, nullptr);
        } else {
            ASSERT_NE(h.DetailsLabelLeft, nullptr);
            EXPECT_EQ(h.DetailsLabelLeft->objectName(), QLatin1String(c.detailsName));
            EXPECT_EQ(h.DetailsLabelResult->text(), QStringLiteral("Merged output:"));
            // Beside the strips, in their order: source branch, ancestor, target branch, Result.
            EXPECT_FALSE(group->detailsLabelsPanel()->isHidden());
            EXPECT_TRUE(window->isAncestorOf(group->detailsLabelsPanel()));
            group->detailsLabelsPanel()->layout()->activate();
            EXPECT_LT(h.DetailsLabelLeft->pos().y(), h.DetailsLabelBase->pos().y());
            EXPECT_LT(h.DetailsLabelBase->pos().y(), h.DetailsLabelRight->pos().y());
            EXPECT_LT(h.DetailsLabelRight->pos().y(), h.DetailsLabelResult->pos().y());
        }
        for (QWidget *header :
             { h.MainPanelLeft, h.MainPanelRight, h.MainPanelBase, h.MainPanelResult }) {
            EXPECT_TRUE(window->isAncestorOf(header));
            EXPECT_EQ(standsOnPane(header), c.onPanels) << header->objectName().toStdString();
        }

        // A later fill reaches the window: the paths, no label rows.
        ShowSourceFileNameLabels(true, false);
        EXPECT_EQ(h.FileNameLeft->text(), path("source.xml"));
        EXPECT_EQ(h.FileNameResult->text(), path("merged.xml"));
        EXPECT_TRUE(h.FileLabelPanelLeft->isHidden());
        EXPECT_FALSE(h.FileNameBottomPanelLeft->isHidden());
    }
}

TEST_F(PaneFileHeaders, AHeaderGoesAndComesWithItsPane)
{
    ShowSourceFileNameLabels(true, false);
    merge_views::ui::SectionPanes panes(sLogic);
    panes.resize(1200, 600);
    FileHeaderGroup *group = panes.fileHeaders();
    ASSERT_NE(group, nullptr);
    const TFileNameCtrl &h = group->controls();
    EXPECT_EQ(h.DetailsLabelLeft->objectName(), QStringLiteral("MrgDetailsServerLbl"));
    // The group's own row stays empty: the headers are on the panels.
    EXPECT_TRUE(group->isHidden());
    struct Arrangement
    {
        const char *name;
        PaneLayout layout;
        TMrgSide single;
        bool left, right, base, result;
    };
    const Arrangement arrangements[] = {
        { "vertical", PaneLayout::Vertical, msNone, true, true, false, true },
        { "split with the ancestor", PaneLayout::SplitWithAncestor, msNone, true, true, true,
          true },
        { "the target branch alone", PaneLayout::Split, msRight, false, true, false, false },
        { "the ancestor alone", PaneLayout::Vertical, msBase, false, false, true, false },
    };
    for (const Arrangement &a : arrangements) {
        SCOPED_TRACE(a.name);
        panes.arrange(a.layout, a.single);
        EXPECT_EQ(h.MainPanelLeft->isVisibleTo(&panes), a.left);
        EXPECT_EQ(h.MainPanelRight->isVisibleTo(&panes), a.right);
        EXPECT_EQ(h.MainPanelBase->isVisibleTo(&panes), a.base);
        EXPECT_EQ(h.MainPanelResult->isVisibleTo(&panes), a.result);
        EXPECT_TRUE(panes.panel(msBase)->isAncestorOf(h.MainPanelBase));
    }
    // Sections without headers: the aliases.
    merge_views::ui::SectionPanes aliases(sAliases);
    EXPECT_EQ(aliases.fileHeaders(), nullptr);
}
