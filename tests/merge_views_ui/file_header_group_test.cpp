// File header groups filled from the two options, the run's captions and the command line: the
// four files' paths and captions, the "File label:" rows, the details column, and the path menu.
#include "merge_views/ui/file_header_group.h"

#include "foundation/app_control.h"
#include "foundation/command_line.h"
#include "foundation/translation.h"
#include "foundation/ui/window_support.h"
#include "fresh_state.h"
#include "platform/ui/virtual_tree.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using merge_views::ui::FileHeaderGroup;
using merge_views::ui::FileHeaderGroupOptions;
using merge_views::ui::ShowSourceFileNameLabels;
using merge_views::ui::TFileNameCtrl;

namespace {

// The fixture holds two header groups built with opposite options, so that each test can check a
// feature where it is on and where it is absent. "logic" has the details column and no path menu;
// "models" has the path menu and no details column. A test first sets the command line and, where
// needed, the captions or the translation, then calls ShowSourceFileNameLabels, which takes no
// group and fills each one that exists, and then reads the labels through controls().
class FileHeaderGroups : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs; both
        // group pointers are then null, and resetting them does nothing.
        ASSERT_TRUE(dir.isValid());
        foundation::AppCtrl().FileCaptions = foundation::DefaultFileCaptions();
        logic = std::make_unique<FileHeaderGroup>(FileHeaderGroupOptions {
            QStringLiteral("MrgLogic"), true, QStringLiteral("Mrg"), false });
        models = std::make_unique<FileHeaderGroup>(
            FileHeaderGroupOptions { QStringLiteral("MrgModels"), false, QString(), true });
    }
    void TearDown() override
    {
        // The groups go before the base class takes its state down. A test may already have reset
        // one of them, which makes the second reset a no-op.
        logic.reset();
        models.reset();
        FreshStateTest::TearDown();
    }

    // Only joins the name to the temporary folder. None of the named files is created, so the
    // headers are filled from paths that do not exist on disk.
    QString path(const char *aName) const
    {
        return QDir(dir.path()).filePath(QLatin1String(aName));
    }

    // The program's command line: the four files, then the labels when given.
    void commandLine(const QStringList &aLabels)
    {
        // The order of the four files is left, right, base, result, the same as in sidesOf(). The
        // first item is the program's own name, so an empty label list leaves five items.
        foundation::ParseCommandLine(QStringList { QStringLiteral("veltrane"), path("Prg_1.xml"),
                                                   path("Prg_1_theirs.xml"), path("Prg_1_base.xml"),
                                                   path("merged.xml") }
                                     + aLabels);
    }

    QTemporaryDir dir;
    std::unique_ptr<FileHeaderGroup> logic;
    std::unique_ptr<FileHeaderGroup> models;
};

// Plain pointers to the controls of one side; the group keeps ownership, so a value must not be
// used after its group is reset.
struct SideControls
{
    QLabel *name;
    QLabel *path;
    QWidget *labelPanel;
    QLabel *labelCaption;
    QLabel *label;
    QWidget *bottom;
    // Null in a group made without the details column.
    QLabel *details;
};

// The sides come as left, right, base, result, and the expected lists of the tests are indexed the
// same way. Each row must follow the field order of SideControls: several fields share the type
// QLabel, so two swapped entries would still compile.
QList<SideControls> sidesOf(const TFileNameCtrl &c)
{
    return {
        { c.NameLblLeft, c.FileNameLeft, c.FileLabelPanelLeft, c.FileLabelLblLeft, c.FileLabelLeft,
          c.FileNameBottomPanelLeft, c.DetailsLabelLeft },
        { c.NameLblRight, c.FileNameRight, c.FileLabelPanelRight, c.FileLabelLblRight,
          c.FileLabelRight, c.FileNameBottomPanelRight, c.DetailsLabelRight },
        { c.NameLblBase, c.FileNameBase, c.FileLabelPanelBase, c.FileLabelLblBase, c.FileLabelBase,
          c.FileNameBottomPanelBase, c.DetailsLabelBase },
        { c.NameLblResult, c.FileNameResult, c.FileLabelPanelResult, c.FileLabelLblResult,
          c.FileLabelResult, c.FileNameBottomPanelResult, c.DetailsLabelResult },
    };
}

TEST_F(FileHeaderGroups, EveryGroupShowsTheFourFilesAsTheOptionsSay)
{
    commandLine({ QStringLiteral("feature/1.4"), QStringLiteral("main"), QStringLiteral("ancestor"),
                  QStringLiteral("result of merge") });
    const QStringList captions { QStringLiteral("Source branch:"), QStringLiteral("Target branch:"),
                                 QStringLiteral("Original version:"),
                                 QStringLiteral("Merged output:") };
    const QStringList paths { path("Prg_1.xml"), path("Prg_1_theirs.xml"), path("Prg_1_base.xml"),
                              path("merged.xml") };
    const QStringList labels { QStringLiteral("feature/1.4"), QStringLiteral("main"),
                               QStringLiteral("ancestor"), QStringLiteral("result of merge") };
    struct Mode
    {
        bool fileNames;
        bool fileLabels;
        bool pathsShown;
        bool labelRows;
    };
    // Paths follow the first option alone and label rows the second alone. The order matters too,
    // as the same groups are reused: the paths are shown, cleared in the second mode and shown
    // again in the fourth, while the label rows go from hidden to shown in the third.
    const Mode modes[] = {
        { true, false, true, false },
        { false, false, false, false },
        { false, true, false, true },
        { true, true, true, true },
    };
    for (const Mode &m : modes) {
        SCOPED_TRACE(testing::Message() << "names " << m.fileNames << " labels " << m.fileLabels);
        ShowSourceFileNameLabels(m.fileNames, m.fileLabels);
        for (FileHeaderGroup *group : { logic.get(), models.get() }) {
            SCOPED_TRACE(group->objectName().toStdString());
            const QList<SideControls> sides = sidesOf(group->controls());
            for (int i = 0; i < 4; ++i) {
                SCOPED_TRACE(i);
                const SideControls &s = sides.at(i);
                EXPECT_EQ(s.name->text(), captions.at(i));
                EXPECT_EQ(s.path->text(), m.pathsShown ? paths.at(i) : QString());
                // The groups are never shown on screen, so isVisible() would be false for every
                // control. isHidden() tells whether the control itself was hidden.
                EXPECT_EQ(s.labelPanel->isHidden(), !m.labelRows);
                // The bottom panel is the reverse of the label row: exactly one of the two is
                // shown in each mode.
                EXPECT_EQ(s.bottom->isHidden(), m.labelRows);
                if (m.labelRows) {
                    EXPECT_EQ(s.labelCaption->text(), QStringLiteral("File label:"));
                    EXPECT_EQ(s.label->text(), labels.at(i));
                    // The two rows of a header line up.
                    EXPECT_EQ(s.name->minimumWidth(), s.labelCaption->minimumWidth());
                    // With equal minimum widths, these two checks mean the shared width fits the
                    // wider of the two captions, whichever that is in the current font.
                    EXPECT_GE(s.name->minimumWidth(), s.name->sizeHint().width());
                    EXPECT_GE(s.name->minimumWidth(), s.labelCaption->sizeHint().width());
                }
                if (group == logic.get()) {
                    EXPECT_EQ(s.details->text(), captions.at(i));
                    // The column beside the strips shows each caption whole, its colon too.
                    EXPECT_GE(logic->detailsLabelsPanel()->width(),
                              s.details->fontMetrics().horizontalAdvance(captions.at(i)) + 4)
                        << captions.at(i).toStdString();
                } else
                    EXPECT_EQ(s.details, nullptr);
            }
        }
    }
    // The column keeps at least this width, however short the captions are.
    EXPECT_GE(logic->detailsLabelsPanel()->width(), 90);
    // The details labels take their name from the third option, "Mrg", and not from the group's
    // own "MrgLogic"; the path labels below start with the first option, "MrgModels".
    EXPECT_EQ(logic->controls().DetailsLabelLeft->objectName(),
              QStringLiteral("MrgDetailsServerLbl"));
    EXPECT_EQ(models->controls().FileNameRight->objectName(),
              QStringLiteral("MrgModelsRightFileName"));
    // The result side has no colour panel, so code that walks the four sides must allow for null
    // here.
    EXPECT_EQ(models->controls().ColorPanelResult, nullptr);
    EXPECT_NE(models->controls().ColorPanelBase, nullptr);
}

TEST_F(FileHeaderGroups, CaptionsFromTheRunAndACommandLineWithoutLabels)
{
    commandLine({});
    // Set after SetUp built the groups, so the new captions can reach the labels only through the
    // fill below. They are given without a colon: "Mine" is shown as "Mine:".
    foundation::AppCtrl().FileCaptions = { QStringLiteral("Mine"), QStringLiteral("Theirs"),
                                           QStringLiteral("Common"), QStringLiteral("Output") };
    ShowSourceFileNameLabels(true, true);
    const TFileNameCtrl &c = logic->controls();
    EXPECT_EQ(c.NameLblLeft->text(), QStringLiteral("Mine:"));
    EXPECT_EQ(c.NameLblRight->text(), QStringLiteral("Theirs:"));
    EXPECT_EQ(c.NameLblBase->text(), QStringLiteral("Common:"));
    EXPECT_EQ(c.NameLblResult->text(), QStringLiteral("Output:"));
    EXPECT_EQ(c.DetailsLabelBase->text(), QStringLiteral("Common:"));
    for (QLabel *label : { c.FileLabelLeft, c.FileLabelRight, c.FileLabelBase, c.FileLabelResult })
        EXPECT_EQ(label->text(), QString());
    // The row depends on the option, not on its text: with no labels on the command line it is
    // shown with an empty value.
    EXPECT_FALSE(c.FileLabelPanelLeft->isHidden());

    // A later call with the options off takes the rows away again, in every group.
    ShowSourceFileNameLabels(false, false);
    for (FileHeaderGroup *group : { logic.get(), models.get() }) {
        EXPECT_TRUE(group->controls().FileLabelPanelResult->isHidden());
        EXPECT_EQ(group->controls().FileNameLeft->text(), QString());
        EXPECT_FALSE(group->controls().FileNameBottomPanelBase->isHidden());
    }
}

TEST_F(FileHeaderGroups, CaptionsPassTheTranslator)
{
    // The groups were built before this translation was loaded, so the Japanese texts show that a
    // fill translates the captions again instead of keeping those from construction.
    foundation::SoftwareSettings().UILanguage = foundation::laJAPANESE;
    foundation::LoadTranslationFile(QStringLiteral(VELTRANE_FIXTURES_DIR "/translation"));
    commandLine(
        { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d") });
    ShowSourceFileNameLabels(true, true);
    const TFileNameCtrl &c = models->controls();
    EXPECT_EQ(c.NameLblLeft->text(), QStringLiteral("ソースブランチ:"));
    EXPECT_EQ(c.NameLblResult->text(), QStringLiteral("マージ結果:"));
    EXPECT_EQ(c.FileLabelLblRight->text(), QStringLiteral("ファイルラベル:"));
}

TEST_F(FileHeaderGroups, OnlyGroupsThatExistAreFilled)
{
    commandLine({});
    // The list is in order of creation, which is the order in SetUp.
    EXPECT_EQ(merge_views::ui::FileHeaderGroups(),
              (QList<FileHeaderGroup *> { logic.get(), models.get() }));
    // Destroying a group must take it off the list, since the list holds plain pointers and the
    // next fill would otherwise reach a deleted widget.
    logic.reset();
    EXPECT_EQ(merge_views::ui::FileHeaderGroups(), QList<FileHeaderGroup *> { models.get() });
    // A window made on demand after the headers were filled shows them as filled last.
    ShowSourceFileNameLabels(true, false);
    EXPECT_EQ(models->controls().FileNameBase->text(), path("Prg_1_base.xml"));
    // No fill follows this line: the new group has to pick up the last options by itself while it
    // is constructed.
    const auto arguments = std::make_unique<FileHeaderGroup>(
        FileHeaderGroupOptions { QStringLiteral("MrgArguments"), false, QString(), false });
    EXPECT_EQ(arguments->controls().FileNameBase->text(), path("Prg_1_base.xml"));
    EXPECT_EQ(merge_views::ui::FileHeaderGroups(),
              (QList<FileHeaderGroup *> { models.get(), arguments.get() }));
}

TEST_F(FileHeaderGroups, ThePathMenuCopiesThePathAndOpensItsFolder)
{
    commandLine({});
    ShowSourceFileNameLabels(true, false);
    QList<QUrl> opened;
    // The opener is replaced so that the test records the folder's URL instead of opening it on
    // the desktop.
    foundation::ui::SetUrlOpener([&](const QUrl &u) { opened.append(u); });
    QLabel *right = models->controls().FileNameRight;
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3),
                            right->mapToGlobal(QPoint(3, 3)));
    // sendEvent delivers at once, so the event can live on the stack and the menu exists on
    // return. The menu must open without blocking, or the test would never reach the checks.
    QApplication::sendEvent(right, &event);
    ASSERT_NE(models->pathMenu(), nullptr);
    // The menu is shared by the path labels of the group, so it remembers the label it was opened
    // on; the actions work on that label.
    EXPECT_EQ(models->pathMenuLabel(), right);
    const QList<QAction *> items = models->pathMenu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(0)->text(), QStringLiteral("&Copy"));
    EXPECT_EQ(items.at(1)->text(), QStringLiteral("&Open file location"));
    models->pathMenu()->hide();

    // Triggering an action does not need the menu to be open, so the items still work after
    // hide().
    items.at(0)->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), path("Prg_1_theirs.xml"));
    items.at(1)->trigger();
    // The folder is opened, not the file: for "Prg_1_theirs.xml" in the temporary folder the URL
    // is that of the folder itself.
    EXPECT_EQ(opened, QList<QUrl> { QUrl::fromLocalFile(dir.path()) });

    // With the paths hidden the label is empty: opening its location does nothing.
    ShowSourceFileNameLabels(false, false);
    // Emptied first, so that the URL from the earlier trigger is not taken for a new one.
    opened.clear();
    items.at(1)->trigger();
    EXPECT_TRUE(opened.isEmpty());
    // Groups without the menu leave the path labels' context menu alone.
    EXPECT_EQ(logic->pathMenu(), nullptr);
    EXPECT_EQ(logic->controls().FileNameLeft->contextMenuPolicy(), Qt::DefaultContextMenu);
    // The opener refers to the local list "opened", so it is replaced before that list goes out of
    // scope.
    foundation::ui::SetUrlOpener({});
}

TEST_F(FileHeaderGroups, AGroupIsGrabbedForALook)
{
    commandLine({ QStringLiteral("feature/1.4"), QStringLiteral("main"), QStringLiteral("ancestor"),
                  QStringLiteral("result") });
    ShowSourceFileNameLabels(true, true);
    // The group is never shown, so it gets its size here: a fixed width, and the height its own
    // layout asks for with the label rows on.
    models->resize(1200, models->sizeHint().height());
    const QImage image = models->grab().toImage();
    EXPECT_FALSE(image.isNull());
    // Nothing compares the picture; it is left beside the test executable for a person to open.
    EXPECT_TRUE(image.save(QDir(QCoreApplication::applicationDirPath())
                               .filePath(QStringLiteral("file_header_group.png"))));
}

TEST(MainTreesLook, TreesAndSplittersOfTheWindowTakeTheCommonLook)
{
    QWidget window;
    auto *splitter = new QSplitter(&window);
    auto *left = new platform::VirtualTree(splitter);
    auto *right = new platform::VirtualTree(splitter);
    splitter->addWidget(left);
    splitter->addWidget(right);
    auto *outside = new QLabel(QStringLiteral("kept"), &window);
    // Taken before the call. A label inherits its window's font, so a look set on the window
    // itself instead of on the trees would show up as a change here.
    const QFont labelFont = outside->font();
    merge_views::ui::ApplyMainTreesLook(&window);
    for (platform::VirtualTree *tree : { left, right }) {
        EXPECT_EQ(tree->font().family(), QStringLiteral("Tahoma"));
        // The size has to be set in pixels: pixelSize() gives -1 for a font sized in points.
        EXPECT_EQ(tree->font().pixelSize(), 11);
    }
    // Handle 1 is the one between the two trees; a splitter's handle 0 is always hidden.
    EXPECT_EQ(splitter->handle(1)->palette().color(QPalette::Window), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(outside->font(), labelFont);
}

} // namespace
