// The names of the two files of a command-line comparison above the repository pages' trees:
// shown on the compared kind's page only, with the programs page's third and fourth arguments
// when the setting asks for them, and the folder icons opening the folder of the file named
// beside them.
#include "compare_window_fixture.h"

#include "compare_app/files/ui/supporting_files_view.h"
#include "compare_app/ui/main_window.h"

#include "foundation/command_line.h"
#include "foundation/registry.h"
#include "foundation/ui/window_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using compare_app::app::CompareKindFlags;
using compare_app::ui::RepositoryPage;
using compare_app::ui::TForm1;

constexpr records::TRepository kNamedPages[] = {
    records::rpModels, records::rpDataSources, records::rpPrograms,
    records::rpHelps,  records::rpRights,      records::rpMenus,
    records::rpCRR,    records::rpProgs,       records::rpProjProps,
};

constexpr std::pair<const char *, records::TRepository> kFieldPrefixes[] = {
    { "Models", records::rpModels },
    { "DataSources", records::rpDataSources },
    { "Programs", records::rpPrograms },
    { "Helps", records::rpHelps },
    { "Rights", records::rpRights },
    { "Menus", records::rpMenus },
    { "CRR", records::rpCRR },
    { "Progs", records::rpProgs },
    { "ProjProps", records::rpProjProps },
};

class FileNamesTest : public CompareWindowTest
{
protected:
    void SetUp() override
    {
        CompareWindowTest::SetUp();
        foundation::ui::SetUrlOpener([this](const QUrl &aUrl) { opened.append(aUrl); });
    }
    void TearDown() override
    {
        foundation::ui::SetUrlOpener({});
        CompareWindowTest::TearDown();
    }

    // A command line as a version-control client writes it, and the start-up's reading of it.
    static void startCommandLine(const CompareKindFlags &aKinds, const QStringList &aArguments)
    {
        foundation::ParseCommandLine(QStringList { QStringLiteral("corbisant") } + aArguments);
        compare_app::app::StartupState &s = compare_app::app::startupState();
        s.CommandLineDiffMode = true;
        s.LeftFileName = aArguments.value(0);
        s.RightFileName = aArguments.value(1);
        s.kinds = aKinds;
    }

    static bool panelsShown(const RepositoryPage &aPage)
    {
        return aPage.FileNamePanelLeft->isVisibleTo(aPage.Tab)
            && aPage.FileNamePanelRight->isVisibleTo(aPage.Tab);
    }

    QList<QUrl> opened;
};

// Each kind a command line compares shows its own page's two names; every other page keeps its
// panels hidden and its fields empty. Supporting files have a page that names them always.
TEST_F(FileNamesTest, OnlyTheComparedKindsPageNamesTheTwoFiles)
{
    const struct
    {
        const char *name;
        bool CompareKindFlags::*flag;
        records::TRepository page;
    } cases[] = {
        { "models", &CompareKindFlags::FilesHoldModels, records::rpModels },
        { "data sources", &CompareKindFlags::FilesHoldDataSources, records::rpDataSources },
        { "programs", &CompareKindFlags::FilesHoldPrograms, records::rpPrograms },
        { "helps", &CompareKindFlags::FilesHoldHelps, records::rpHelps },
        { "rights", &CompareKindFlags::FilesHoldRights, records::rpRights },
        { "menus", &CompareKindFlags::FilesHoldMenus, records::rpMenus },
        { "components", &CompareKindFlags::FilesHoldComponents, records::rpCRR },
        { "programs list", &CompareKindFlags::FilesHoldProgs, records::rpProgs },
        { "project properties", &CompareKindFlags::FilesHoldProjProps, records::rpProjProps },
        { "supporting files", &CompareKindFlags::FilesHoldSupportingFiles, records::rpNone },
    };
    const QString left = QStringLiteral("/work/left side/Source/File.xml");
    const QString right = QStringLiteral("/tmp/right/File.xml");
    for (const auto &c : cases) {
        CompareKindFlags kinds;
        kinds.*c.flag = true;
        startCommandLine(kinds, { left, right });
        TForm1 window;
        window.show();
        for (const records::TRepository repository : kNamedPages) {
            const RepositoryPage *page = window.repositoryPage(repository);
            ASSERT_NE(page, nullptr) << c.name;
            const bool compared = repository == c.page;
            EXPECT_EQ(panelsShown(*page), compared) << c.name << " on " << int(repository);
            EXPECT_EQ(page->FileNameLeft->text(), compared ? left : QString())
                << c.name << " on " << int(repository);
            EXPECT_EQ(page->FileNameRight->text(), compared ? right : QString())
                << c.name << " on " << int(repository);
            EXPECT_TRUE(page->FileNameLeft->isReadOnly());
            EXPECT_TRUE(page->FileNameRight->isReadOnly());
        }
        // The fields carry the names other code finds them by.
        for (const auto &[prefix, repository] : kFieldPrefixes) {
            const RepositoryPage *page = window.repositoryPage(repository);
            EXPECT_EQ(window.findChild<QLineEdit *>(QLatin1String(prefix) + "FileNameLeft"),
                      page->FileNameLeft)
                << prefix;
            EXPECT_EQ(window.findChild<QWidget *>(QLatin1String(prefix) + "FileNamePanelRight"),
                      page->FileNamePanelRight)
                << prefix;
        }
        const bool supporting = c.page == records::rpNone;
        EXPECT_EQ(window.SupportingFilesView->SupportingXMLFileNameLeft->text(),
                  supporting ? left : QString())
            << c.name;
        EXPECT_EQ(window.SupportingFilesView->SupportingXMLFileNameRight->text(),
                  supporting ? right : QString())
            << c.name;
        // Two files are no programs with arguments beyond them.
        EXPECT_FALSE(window.Parameter3Panel->isVisibleTo(window.ProgramsTab)) << c.name;
        window.close();
    }
}

// An interactive comparison names its projects above the pages: no page shows file panels, and
// the changes label keeps the head row to itself.
TEST_F(FileNamesTest, AnInteractiveComparisonShowsNoFilePanels)
{
    const QString left = corpusProject(kUsersLeft);
    const QString right = corpusProject(kUsersRight);
    if (left.isEmpty() || right.isEmpty())
        GTEST_SKIP() << "the corpus is not here";
    TForm1 window;
    window.resize(1200, 800);
    window.show();
    ASSERT_TRUE(loadTwoProjectsNow(window, left, right));
    window.showPage(window.ModelsTab);
    QApplication::processEvents();
    for (const records::TRepository repository : kNamedPages) {
        const RepositoryPage *page = window.repositoryPage(repository);
        EXPECT_FALSE(page->FileNamePanelLeft->isVisibleTo(page->Tab)) << int(repository);
        EXPECT_FALSE(page->FileNamePanelRight->isVisibleTo(page->Tab)) << int(repository);
        EXPECT_TRUE(page->FileNameLeft->text().isEmpty()) << int(repository);
    }
    const RepositoryPage *models = window.repositoryPage(records::rpModels);
    EXPECT_TRUE(models->ChangesLabel->isVisible());
    EXPECT_TRUE(models->ChangesLabel->text().startsWith(QStringLiteral("Changes: ")));
    // The label is centred in the row, not pushed aside by the hidden panels.
    const int middle
        = models->ChangesLabel->mapTo(models->Tab, models->ChangesLabel->rect().center()).x();
    EXPECT_NEAR(middle, models->Tab->width() / 2, 8);
    EXPECT_TRUE(window.ProjectFilenamesPanel->isVisible());
    saveGrab(window.ModelsTab, "file_names_interactive.png");
}

// The programs page adds the third and fourth arguments under the two names when "Show 3rd and
// 4th parameter, when applicable" is on and the command line holds them: both lines for three
// arguments (the fourth empty), neither for two, and neither with the setting off.
TEST_F(FileNamesTest, TheProgramsPageShowsTheThirdAndFourthArgumentsPerTheSetting)
{
    // Two versions of a real program (lowered-version copies the program reads) where the
    // corpus is here, else two names only: the arguments do not depend on the files.
    const QString left
        = corpusFile("cases/SupriyaPitke_Master1303-afd20571-Prg_3145730/base.xml", "l/Prg_3.xml");
    const QString right
        = corpusFile("cases/SupriyaPitke_Master1303-afd20571-Prg_3145730/ours.xml", "r/Prg_3.xml");
    const bool corpus = !left.isEmpty() && !right.isEmpty();
    const QString leftFile = corpus ? left : dir.filePath(QStringLiteral("l/Prg_3.xml"));
    const QString rightFile = corpus ? right : dir.filePath(QStringLiteral("r/Prg_3.xml"));
    const QString base = QStringLiteral("C:\\work\\base\\Prg_3.xml");
    const QString merged = QStringLiteral("C:\\work\\merged\\Prg_3.xml");
    const struct
    {
        const char *name;
        QStringList extra;
        const char *setting;
        bool shown;
        QString third;
        QString fourth;
    } cases[] = {
        { "two files", {}, "1", false, QString(), QString() },
        { "three arguments", { base }, "1", true, base, QString() },
        { "four arguments", { base, merged }, "1", true, base, merged },
        { "four arguments, setting off", { base, merged }, "0", false, QString(), QString() },
    };
    CompareKindFlags programs;
    programs.FilesHoldPrograms = true;
    for (const auto &c : cases) {
        ASSERT_TRUE(foundation::WriteRegistryString(QStringLiteral("Show3rdAnd4thParameter"),
                                                    QLatin1String(c.setting)));
        startCommandLine(programs, QStringList { leftFile, rightFile } + c.extra);
        TForm1 window;
        ASSERT_EQ(window.cbShow3rdAnd4thParameter->isChecked(), c.setting[0] == '1') << c.name;
        if (corpus)
            compareFilesInWindow(window, leftFile, rightFile);
        else
            window.show();
        const RepositoryPage *page = window.repositoryPage(records::rpPrograms);
        EXPECT_TRUE(panelsShown(*page)) << c.name;
        EXPECT_EQ(page->FileNameLeft->text(), leftFile) << c.name;
        EXPECT_EQ(page->FileNameRight->text(), rightFile) << c.name;
        EXPECT_EQ(window.Parameter3Panel->isVisibleTo(window.ProgramsTab), c.shown) << c.name;
        EXPECT_EQ(window.Parameter4Panel->isVisibleTo(window.ProgramsTab), c.shown) << c.name;
        EXPECT_EQ(window.Parameter3->text(), c.third) << c.name;
        EXPECT_EQ(window.Parameter4->text(), c.fourth) << c.name;
        if (corpus && c.extra.size() == 2 && c.shown) {
            window.showPage(window.ProgramsTab);
            QApplication::processEvents();
            EXPECT_TRUE(window.Parameter4->isVisible());
            // The names stay readable beside the changes label.
            EXPECT_GT(page->FileNameLeft->width(), 300);
            EXPECT_TRUE(page->ChangesLabel->isVisible());
            saveGrab(window.ProgramsTab, "file_names_programs.png");
        }
        window.close();
    }
}

// The settings pane's check box shows or hides the argument lines at once.
TEST_F(FileNamesTest, TheCheckBoxShowsOrHidesTheArgumentLines)
{
    TForm1 window;
    window.show();
    window.showPage(window.LayoutTab);
    QApplication::processEvents();
    for (const bool checked : { false, true, false }) {
        window.cbShow3rdAnd4thParameter->setChecked(!checked);
        QTest::mouseClick(window.cbShow3rdAnd4thParameter, Qt::LeftButton, {},
                          QPoint(8, window.cbShow3rdAnd4thParameter->height() / 2));
        ASSERT_EQ(window.cbShow3rdAnd4thParameter->isChecked(), checked);
        EXPECT_EQ(window.Parameter3Panel->isHidden(), !checked);
        EXPECT_EQ(window.Parameter4Panel->isHidden(), !checked);
    }
}

// A folder icon opens the folder of the file named in its own field; an empty field opens
// nothing.
TEST_F(FileNamesTest, AFolderIconOpensTheFolderOfItsFieldsFile)
{
    CompareKindFlags models;
    models.FilesHoldModels = true;
    // Two versions of a real models file where the corpus is here (lowered-version copies the
    // program reads), else two names only.
    const QString copiedLeft
        = corpusFile("cases/amitbermagic_Ogen-d7318776-Models/base.xml", "left/Models.xml");
    const QString copiedRight
        = corpusFile("cases/amitbermagic_Ogen-d7318776-Models/ours.xml", "right side/Models.xml");
    const bool corpus = !copiedLeft.isEmpty() && !copiedRight.isEmpty();
    const QString left = dir.filePath(QStringLiteral("left/Models.xml"));
    const QString right = dir.filePath(QStringLiteral("right side/Models.xml"));
    startCommandLine(models, { left, right });
    TForm1 window;
    if (corpus) {
        compare_app::app::FileComparisonResult result
            = compare_app::app::CompareTwoFiles(left, right, models);
        ASSERT_TRUE(result.compared);
        window.comparedProjects() = std::move(result.projects);
    }
    window.show();
    const RepositoryPage *page = window.repositoryPage(records::rpModels);
    ASSERT_EQ(window.activePage(), page->Tab);
    QApplication::processEvents();
    ASSERT_TRUE(page->LeftFolder->isVisible());
    if (corpus)
        saveGrab(page->Tab, "file_names_models.png");
    QTest::mouseClick(page->RightFolder, Qt::LeftButton);
    QTest::mouseClick(page->LeftFolder, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.at(0), QUrl::fromLocalFile(dir.filePath(QStringLiteral("right side"))));
    EXPECT_EQ(opened.at(1), QUrl::fromLocalFile(dir.filePath(QStringLiteral("left"))));
    // The field is what counts, not the command line.
    page->FileNameLeft->setText(QStringLiteral("/elsewhere/Models.xml"));
    QTest::mouseClick(page->LeftFolder, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened.at(2), QUrl::fromLocalFile(QStringLiteral("/elsewhere")));

    // The pages of kinds not compared have empty fields: their icons open nothing.
    for (const records::TRepository repository : kNamedPages) {
        if (repository == records::rpModels)
            continue;
        const RepositoryPage *other = window.repositoryPage(repository);
        other->LeftFolder->click();
        other->RightFolder->click();
    }
    page->FileNameRight->setText(QStringLiteral("   "));
    page->RightFolder->click();
    EXPECT_EQ(opened.size(), 3);
}

// A folder icon shows an existing file selected in its folder where the desktop's file manager
// takes the request; where it does not, and for a file that is not there, the folder opens.
TEST_F(FileNamesTest, AFolderIconSelectsItsFileWhereTheDesktopCan)
{
    CompareKindFlags models;
    models.FilesHoldModels = true;
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("left"))));
    const QString left = dir.filePath(QStringLiteral("left/Models.xml"));
    {
        QFile file(left);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString gone = dir.filePath(QStringLiteral("left/Gone.xml"));
    startCommandLine(models, { left, gone });
    TForm1 window;
    window.show();
    const RepositoryPage *page = window.repositoryPage(records::rpModels);
    QStringList selected;
    bool fileManagerTakesIt = true;
    foundation::ui::SetFileSelector([&](const QString &aFile) {
        selected << aFile;
        return fileManagerTakesIt;
    });
    const struct
    {
        const char *what;
        QToolButton *icon;
        bool takes;
        QStringList selectedAfter;
        int foldersOpenedAfter;
    } cases[] = {
        { "an existing file, the file manager takes it", page->LeftFolder, true, { left }, 0 },
        { "an existing file, no file manager", page->LeftFolder, false, { left, left }, 1 },
        { "a file that is not there", page->RightFolder, true, { left, left }, 2 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fileManagerTakesIt = c.takes;
        QTest::mouseClick(c.icon, Qt::LeftButton);
        EXPECT_EQ(selected, c.selectedAfter);
        ASSERT_EQ(opened.size(), c.foldersOpenedAfter);
        if (c.foldersOpenedAfter > 0)
            EXPECT_EQ(opened.last(), QUrl::fromLocalFile(dir.filePath(QStringLiteral("left"))));
    }
    foundation::ui::SetFileSelector({});
}

} // namespace
