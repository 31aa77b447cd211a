// The main window's pages beside the repository pages, driven as a person drives them: the
// INI, colour and font comparisons opened from the start page and the "Magic files" ribbon tab,
// the supporting-files page over corpus files, the About page, "Report issues" answered through
// the window's hook, and where the load bars stand while two projects load.

#include "compare_window_fixture.h"

#include "compare_app/files/supporting_xml_lines.h"
#include "compare_app/files/ui/magic_files_frames.h"
#include "compare_app/files/ui/supporting_files_view.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/ui/main_window.h"
#include "compare_app/views/ui/repository_tree_pair.h"

#include "foundation/file_utils.h"
#include "platform/ui/virtual_tree.h"
#include "views/ui/about_page.h"
#include "views/ui/send_files.h"
#include "views/ui/supporting_file_trees.h"

#include <QAction>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using compare_app::files::ui::TframeCustomFileComparison;
using compare_app::ui::TForm1;

class MainWindowFilesTest : public CompareWindowTest
{
protected:
    static void press(QAbstractButton *aButton) { QTest::mouseClick(aButton, Qt::LeftButton); }

    // The ten ribbon buttons of the frames' actions, in the order of the frame's action values.
    static std::vector<QToolButton *> frameButtons(const TForm1 &aWindow)
    {
        return { aWindow.menubtnPrevSection,    aWindow.menubtnNextSection,
                 aWindow.menubtnPrevDifference, aWindow.menubtnNextDifference,
                 aWindow.menubtnShowAll,        aWindow.menubtnShowDifferences,
                 aWindow.menubtnShowSame,       aWindow.menubtnBoldKeys,
                 aWindow.menubtnHideComments,   aWindow.menubtnSortByKeys };
    }

    // "e" enabled, "E" enabled and down, "-" disabled, per ribbon button.
    static QString buttonStates(const TForm1 &aWindow)
    {
        QString states;
        for (const QToolButton *b : frameButtons(aWindow))
            states += !b->isEnabled() ? QLatin1Char('-')
                : b->isChecked()      ? QLatin1Char('E')
                                      : QLatin1Char('e');
        return states;
    }

    static QString fixture(const char *aName)
    {
        return QStringLiteral(VELTRANE_FIXTURES_DIR "/text_files/") + QLatin1String(aName);
    }

    static void compareIn(TframeCustomFileComparison *aFrame, const QString &aLeft,
                          const QString &aRight)
    {
        aFrame->edtFilename1->setText(aLeft);
        aFrame->edtFilename2->setText(aRight);
        QTest::keyClick(aFrame->edtFilename2, Qt::Key_Return);
    }
};

TEST_F(MainWindowFilesTest, StartPageAndRibbonOpenTheFramesAndTheRibbonRunsTheirActions)
{
    TForm1 window;
    window.show();
    EXPECT_EQ(window.dxRibbon1->tabText(window.dxRibbon1->indexOf(window.MagicFilesTab)),
              QStringLiteral("Magic files"));
    EXPECT_TRUE(window.dxRibbon1->isTabVisible(window.dxRibbon1->indexOf(window.MagicFilesTab)));
    // Every frame action starts off.
    EXPECT_EQ(buttonStates(window), QStringLiteral("----------"));

    // The start page's INI button: the INI page over the repository pages, its ribbon tab and
    // button shown.
    window.showPage(window.ComparisonOverviewTab);
    ASSERT_TRUE(window.btnCompareINIFiles->isVisible());
    EXPECT_EQ(window.btnCompareINIFiles->size(), QSize(215, 34));
    press(window.btnCompareINIFiles);
    EXPECT_EQ(window.TopPageControl->currentWidget(), window.MagicINITab);
    EXPECT_EQ(window.dxRibbon1->currentWidget(), window.MagicFilesTab);
    EXPECT_TRUE(window.menubtnMagicINIFiles->isChecked());
    TframeCustomFileComparison *ini
        = window.MagicFilesFrameActions->Frame(compare_app::files::fcINIFile);
    ASSERT_NE(ini, nullptr);
    EXPECT_TRUE(ini->isVisible());
    EXPECT_EQ(buttonStates(window), QStringLiteral("----------"));

    // Two installations' INI files compared: the ribbon's buttons follow the comparison, and a
    // click on "Diffs" filters the frame's grids.
    compareIn(ini, fixture("magic_left.ini"), fixture("magic_right.ini"));
    ASSERT_NE(ini->Comparer(), nullptr);
    EXPECT_EQ(buttonStates(window), QStringLiteral("eeeeEeeEee"));
    const int allRows = ini->vstFile1->lineCount();
    press(window.menubtnShowDifferences);
    EXPECT_TRUE(ini->Comparer()->IsShowDifferences());
    EXPECT_EQ(buttonStates(window), QStringLiteral("eeeeeEeEee"));
    EXPECT_LT(ini->vstFile1->lineCount(), allRows);

    // "Colors" on the ribbon: a frame never compared switches every action off; "INI" twice
    // brings back the same frame with its comparison and its filter.
    press(window.menubtnMagicColorsFiles);
    EXPECT_EQ(window.TopPageControl->currentWidget(), window.ColorsTab);
    EXPECT_TRUE(window.menubtnMagicColorsFiles->isChecked());
    EXPECT_FALSE(window.menubtnMagicINIFiles->isChecked());
    EXPECT_EQ(buttonStates(window), QStringLiteral("----------"));
    const auto *comparer = ini->Comparer();
    press(window.menubtnMagicINIFiles);
    press(window.menubtnMagicINIFiles);
    EXPECT_EQ(window.MagicFilesFrameActions->Frame(compare_app::files::fcINIFile), ini);
    EXPECT_EQ(ini->Comparer(), comparer);
    EXPECT_EQ(buttonStates(window), QStringLiteral("eeeeeEeEee"));
    EXPECT_TRUE(window.menubtnMagicINIFiles->isChecked());

    // The fonts start button opens the third page; a page of MainPageControl brings MainPage
    // back over the frames.
    window.btnCompareFontFilesClick(window.btnCompareFontFiles);
    EXPECT_EQ(window.TopPageControl->currentWidget(), window.FontsTab);
    EXPECT_NE(window.MagicFilesFrameActions->Frame(compare_app::files::fcFontFile), nullptr);
    window.showPage(window.ProjectsSettingsTab);
    EXPECT_EQ(window.TopPageControl->currentWidget(), window.MainPage);

    // How the window looks with the INI comparison.
    press(window.menubtnMagicINIFiles);
    press(window.menubtnShowAll);
    window.resize(1200, 800);
    QApplication::processEvents();
    saveGrab(&window, "magic_ini.png");
}

// The fonts page names every character set a font line gives, the ANSI set (0) too, and its
// column captions are whole.
TEST_F(MainWindowFilesTest, FontsPageNamesEveryCharacterSetAndShowsWholeCaptions)
{
    TForm1 window;
    window.resize(1200, 800);
    window.show();
    press(window.menubtnMagicFontFiles);
    TframeCustomFileComparison *fonts
        = window.MagicFilesFrameActions->Frame(compare_app::files::fcFontFile);
    ASSERT_NE(fonts, nullptr);
    compareIn(fonts, fixture("fonts_left.fnt"), fixture("fonts_right.fnt"));
    ASSERT_NE(fonts->Comparer(), nullptr);
    QApplication::processEvents();
    const struct
    {
        platform::VirtualTree *tree;
        int row;
        const char *charset;
    } cells[] = {
        { fonts->vstFile1, 0, "0 (ANSI)" },
        { fonts->vstFile1, 1, "204 (RUSSIAN)" },
        { fonts->vstFile2, 1, "1 (DEFAULT)" },
        { fonts->vstFile2, 2, "128 (ShiftJIS)" },
        { fonts->vstFile2, 3, "" }, // the line gives no character set
    };
    for (const auto &c : cells)
        EXPECT_EQ(c.tree->source()->text(c.row, 6), QLatin1String(c.charset)) << c.charset;
    for (platform::VirtualTree *tree : { fonts->vstFile1, fonts->vstFile2 }) {
        const QHeaderView *header = tree->header();
        for (int column = 0; column < header->count() - 1; ++column) {
            const QString caption = tree->model()->headerData(column, Qt::Horizontal).toString();
            EXPECT_GE(header->sectionSize(column), header->fontMetrics().horizontalAdvance(caption))
                << caption.toStdString();
        }
    }
    saveGrab(&window, "magic_fonts.png");
}

// Two exports of a kind no repository reader knows, handed over on the command line as a
// version-control client does: the start-up lets them through, and the window opens on the
// supporting-files page with the differing lines marked. One that is no XML is refused.
TEST_F(MainWindowFilesTest, TwoSupportingFilesOnTheCommandLineShowAsTextLines)
{
    const auto exportOf = [&](const char *aName, const QByteArray &aBody) {
        const QString path = dir.filePath(QLatin1String(aName));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n<Application>\n"
                  "  <Header>\n    <Version val=\"14081.00\"/>\n  </Header>\n"
                  + aBody + "</Application>\n");
        return path;
    };
    const QString left = exportOf("left/Glossary.xml",
                                  "  <Glossary>\n    <Term id=\"1\" text=\"Order\"/>\n"
                                  "    <Term id=\"2\" text=\"Invoice\"/>\n  </Glossary>\n");
    const QString right = exportOf("right/Glossary.xml",
                                   "  <Glossary>\n    <Term id=\"1\" text=\"Order\"/>\n"
                                   "    <Term id=\"2\" text=\"Bill\"/>\n"
                                   "    <Term id=\"3\" text=\"Refund\"/>\n  </Glossary>\n");
    const QString broken = exportOf("broken/Glossary.xml", "  <Glossary>\n");

    // The client's files reach the comparison.
    compare_app::app::HeadlessStartupScreens screens;
    const compare_app::app::StartupResult startup
        = compare_app::app::RunStartup({ QStringLiteral("corbisant"), left, right }, screens);
    ASSERT_TRUE(startup.proceed) << startup.exitCode;
    const compare_app::app::StartupState &state = compare_app::app::startupState();
    ASSERT_TRUE(state.CommandLineDiffMode);
    ASSERT_TRUE(state.kinds.FilesHoldSupportingFiles);
    const compare_app::app::FileComparisonResult result
        = compare_app::app::CompareTwoFiles(left, right, state.kinds);
    ASSERT_TRUE(result.compared) << result.failure.toStdString();
    // Line for line: the second term's text differs and the right adds a third.
    EXPECT_EQ(result.changes, 2);

    // The window the running program opens on the comparison.
    bool shown = false;
    const int exitCode = compare_app::ui::RunMainWindow({}, result, [&](TForm1 &window) {
        shown = true;
        QApplication::processEvents();
        EXPECT_EQ(window.activePage(), window.SupportingFilesTab);
        const compare_app::files::ui::TSupportingFilesView *view = window.SupportingFilesView;
        EXPECT_EQ(view->SupportingXMLFileNameLeft->text(), left);
        EXPECT_EQ(view->SupportingXMLFileNameRight->text(), right);
        const auto &lines = view->lines();
        EXPECT_EQ(lines.RightSupportingLines.size(), lines.LeftSupportingLines.size() + 1);
        EXPECT_EQ(view->SupportingXMLTV1->lineCount(), int(lines.LeftSupportingLines.size()));
        EXPECT_EQ(view->SupportingXMLTV2->lineCount(), int(lines.RightSupportingLines.size()));
        QStringList marked;
        for (const records::TXMLTextLine &line : lines.RightSupportingLines) {
            if (line.vMode == QLatin1String("C")) {
                marked << line.Text.trimmed();
                EXPECT_EQ(line.LineBgColor, records::RgbColor(window.colors().ChangedColor));
            }
        }
        EXPECT_EQ(marked,
                  (QStringList { QStringLiteral("<Term id=\"2\" text=\"Bill\" />"),
                                 QStringLiteral("<Term id=\"3\" text=\"Refund\" />") }));
        EXPECT_EQ(view->lblSupportingChanges->text(), QStringLiteral("Changes: 2"));
        // "XML files" is the command line's page button and comes back to the page.
        EXPECT_TRUE(window.CompareSupportingXMLFilesMenu->isVisible());
        EXPECT_TRUE(window.CompareSupportingXMLFilesMenu->isEnabled());
        press(window.AboutMenu);
        press(window.CompareSupportingXMLFilesMenu);
        EXPECT_EQ(window.activePage(), window.SupportingFilesTab);
        saveGrab(&window, "supporting_files.png");
        window.close();
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(exitCode, compare_app::app::CompareExit::Success);

    // A file that is not XML: refused as before, with the "Message" window and code 13, its
    // reason naming the file, and no window opened.
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped(messages);
    compare_app::app::HeadlessStartupScreens refusing;
    ASSERT_TRUE(
        compare_app::app::RunStartup({ QStringLiteral("corbisant"), left, broken }, refusing)
            .proceed);
    bool opened = false;
    EXPECT_EQ(compare_app::app::RunWindowlessComparison(
                  refusing,
                  [&](const compare_app::app::FileComparisonResult &) {
                      opened = true;
                      return 0;
                  }),
              compare_app::app::CompareExit::CannotCompare);
    EXPECT_FALSE(opened);
    EXPECT_EQ(refusing.messageText, QStringLiteral("Cannot compare non-Magic files."));
    EXPECT_TRUE(messages.consoleLines.join(QLatin1Char('\n')).contains(broken))
        << messages.consoleLines.join(QLatin1Char('\n')).toStdString();
}

// Two versions of a project-properties file handed over on the command line: the window opens on
// their page, and once it is laid out the columns take the width of what they hold.
TEST_F(MainWindowFilesTest, TwoProjectPropertiesFilesFitTheirColumnsOnceShown)
{
    const QString pair = QStringLiteral(VELTRANE_CORPUS_DIR
                                        "/cases/sheetalmadre_MovieTicketSystem-164b8817-ProjProps");
    const QString left = pair + QStringLiteral("/base.xml");
    const QString right = pair + QStringLiteral("/ours.xml");
    if (!QFileInfo::exists(left) || !QFileInfo::exists(right))
        GTEST_SKIP() << "the corpus is not at " VELTRANE_CORPUS_DIR;
    compare_app::app::HeadlessStartupScreens screens;
    const compare_app::app::StartupResult startup
        = compare_app::app::RunStartup({ QStringLiteral("corbisant"), left, right }, screens);
    ASSERT_TRUE(startup.proceed) << startup.exitCode;
    const compare_app::app::StartupState &state = compare_app::app::startupState();
    ASSERT_TRUE(state.kinds.FilesHoldProjProps);
    const compare_app::app::FileComparisonResult result
        = compare_app::app::CompareTwoFiles(left, right, state.kinds);
    ASSERT_TRUE(result.compared) << result.failure.toStdString();

    bool shown = false;
    compare_app::ui::RunMainWindow({}, result, [&](TForm1 &window) {
        shown = true;
        EXPECT_EQ(window.activePage(), window.repositoryPage(records::rpProjProps)->Tab);
        QTreeView *tree = window.repositoryTrees().pair(records::rpProjProps)->left();
        QHeaderView *header = tree->header();
        // The designed width until the page is laid out.
        const int designed = header->sectionSize(0);
        EXPECT_EQ(designed, 250);
        for (int waited = 0; waited < 2000 && header->sectionSize(0) == designed; waited += 20)
            QTest::qWait(20);
        const QAbstractItemView *view = tree;
        EXPECT_EQ(header->sectionSize(0),
                  std::max(view->sizeHintForColumn(0), header->sectionSizeHint(0)));
        const QHeaderView *rightHeader
            = window.repositoryTrees().pair(records::rpProjProps)->right()->header();
        EXPECT_NE(rightHeader->sectionSize(0), designed);
        // Each property shows its value: the theme the left file names.
        const auto *rows = window.repositoryTrees().pair(records::rpProjProps)->left()->rows();
        ASSERT_NE(rows, nullptr);
        QStringList values;
        for (int row = 0; row < rows->listLength(); ++row)
            values << rows->text(row, 1);
        EXPECT_TRUE(values.contains(QStringLiteral("Material Design Exposed Functionality")))
            << values.join(QLatin1Char('|')).toStdString();
        saveGrab(&window, "project_properties_fitted.png");
        window.close();
    });
    EXPECT_TRUE(shown);
}

TEST_F(MainWindowFilesTest, AboutPageShowsTheVersionAndTheVersionsItReads)
{
    const QString ownVersion = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("4.2.7"));
    TForm1 window;
    window.show();
    press(window.AboutMenu);
    EXPECT_EQ(window.activePage(), window.AboutTab);
    EXPECT_TRUE(window.AboutMenu->isChecked());
    const auto *version = window.findChild<QLabel *>(QStringLiteral("SCLabel27"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("version 4.2.7"));
    // Filled at each showing.
    window.showPage(window.ProjectsSettingsTab);
    QCoreApplication::setApplicationVersion(QStringLiteral("4.3"));
    press(window.AboutMenu);
    EXPECT_EQ(version->text(), QStringLiteral("version 4.3.0"));
    QCoreApplication::setApplicationVersion(ownVersion);
    const auto *memo
        = window.findChild<QPlainTextEdit *>(QStringLiteral("memoCompatibleMagicVersions"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->toPlainText(),
              compare_app::readers::GetSupportedVersionsText().replace("\r\n", "\n"));
    EXPECT_EQ(window.AboutTab->lblProductName->text(), QStringLiteral("Corbisant"));
    saveGrab(&window, "about.png");
    // The About page is no two-sided page.
    EXPECT_FALSE(window.ColorsLegend_panel->isVisible());
    EXPECT_FALSE(window.ProjectFilenamesPanel->isVisible());

    window.showPage(window.ProjectsSettingsTab);
    EXPECT_FALSE(window.AboutMenu->isChecked());
}

TEST_F(MainWindowFilesTest, ReportIssuesShowsTheSendFilesWindowThroughTheAnswerHook)
{
    compare_app::app::startupState().LeftFileName = QStringLiteral("C:/src/left/Models.xml");
    compare_app::app::startupState().RightFileName = QStringLiteral("C:/src/right/Models.xml");
    compare_app::app::startupState().CommandLineDiffMode = true;
    TForm1 window;
    QStringList seen;
    window.AnswerModal = [&](QDialog &aWindow) {
        seen << aWindow.windowTitle();
        auto *send = dynamic_cast<::views::ui::TSendFiles_form *>(&aWindow);
        ASSERT_NE(send, nullptr);
        EXPECT_TRUE(send->isVisible());
        // The two compared files of the command line are the ones offered.
        QStringList labels;
        for (const QLabel *l : send->findChildren<QLabel *>())
            labels << l->text();
        EXPECT_TRUE(labels.join('\n').contains("C:/src/left/Models.xml"))
            << labels.join('|').toStdString();
        EXPECT_TRUE(labels.join('\n').contains("C:/src/right/Models.xml"));
        send->btnClose->click();
    };
    press(window.dxBarLargeButton39);
    EXPECT_EQ(seen, QStringList { QStringLiteral("Reporting issues") });
    // A command-line comparison shows only its own files: no "Magic files" tab.
    EXPECT_FALSE(window.dxRibbon1->isTabVisible(window.dxRibbon1->indexOf(window.MagicFilesTab)));
}

QByteArray readAll(const QString &aPath)
{
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// After "Load && Compare" the report sends the two compared projects: "Copy to folder" copies
// each project file with its source folder (left under "server_", right under "local_") and
// writes "cmd.txt" naming the copies; "Save as Zip" packs the same files.
TEST_F(MainWindowFilesTest, ReportIssuesAfterAProjectComparisonSendsBothProjects)
{
    TForm1 window;
    if (!loadUsersPair(window))
        GTEST_SKIP() << "the corpus is not here";
    const QString projects[2]
        = { window.CompareProject1FileName->text(), window.CompareProject2FileName->text() };
    const QString target = dir.filePath(QStringLiteral("report")) + QLatin1Char('/');
    const QString archive = dir.filePath(QStringLiteral("report.zip"));
    QStringList exported;
    bool answered = false;
    window.AnswerModal = [&](QDialog &aWindow) {
        auto *send = dynamic_cast<::views::ui::TSendFiles_form *>(&aWindow);
        ASSERT_NE(send, nullptr);
        answered = true;
        // The two projects are what it offers to send.
        EXPECT_TRUE(send->pnlDiffToolDetails->isVisible());
        EXPECT_EQ(send->Label9->text(), projects[0]);
        EXPECT_EQ(send->Label15->text(), projects[1]);
        // The steps speak of comparing, in plain words.
        QStringList texts;
        for (const QLabel *l : send->findChildren<QLabel *>())
            texts << l->text();
        const QString steps = texts.join(QLatin1Char('\n'));
        EXPECT_TRUE(steps.contains(
            QStringLiteral("2) Send the source files in which the issue was found")));
        EXPECT_TRUE(steps.contains(QStringLiteral("source files that are being compared,")));
        for (const char *wrong : { "being merged", "you where" })
            EXPECT_FALSE(steps.contains(QLatin1String(wrong))) << wrong;
        saveGrab(send, QStringLiteral("report_issues_projects.png"));
        send->ShowDataExported = [&](const QString &, const QString &aText, const QString &,
                                     ::views::ui::TDataExportedMode) { exported << aText; };
        send->edtDestinationFolder->setText(target);
        QTest::mouseClick(send->btnCopyToFolder, Qt::LeftButton);
        send->edtZipFile->setText(archive);
        QTest::mouseClick(send->btnSaveAsZip, Qt::LeftButton);
        send->btnClose->click();
    };
    press(window.dxBarLargeButton39);
    ASSERT_TRUE(answered);
    for (const foundation::Message &m : messages.shown)
        ADD_FAILURE() << "said: " << m.text.toStdString();
    EXPECT_EQ(exported.size(), 2);

    const struct
    {
        const char *prefix;
        QString project;
    } sides[] = { { "server_", projects[0] }, { "local_", projects[1] } };
    for (const auto &side : sides) {
        const QFileInfo project(side.project);
        const QString root = target + side.prefix + project.completeBaseName() + '/';
        EXPECT_EQ(readAll(root + project.fileName()), readAll(side.project)) << side.prefix;
        const QDir sources(project.absoluteDir().filePath(QStringLiteral("Source")));
        const QStringList files = sources.entryList(QDir::Files);
        ASSERT_FALSE(files.isEmpty());
        for (const QString &file : files)
            EXPECT_EQ(readAll(root + "Source/" + file), readAll(sources.filePath(file)))
                << side.prefix << file.toStdString();
    }
    const QString details = QString::fromUtf8(readAll(target + "cmd.txt"));
    EXPECT_TRUE(details.contains(target + "server_TwoUsers/TwoUsers.edp")) << details.toStdString();
    EXPECT_TRUE(details.contains(target + "local_TwoUsers/TwoUsers.edp"));
    EXPECT_TRUE(QFileInfo(archive).size() > 0);
}

TEST_F(MainWindowFilesTest, LoadBarsStandAtTheHeightOfTheProjectBeingLoaded)
{
    const QString left = corpusProject(kUsersLeft);
    const QString right = corpusProject(kUsersRight);
    if (left.isEmpty() || right.isEmpty())
        GTEST_SKIP() << "the corpus is not here";

    struct Case
    {
        bool single;
        // Heights of Progress seen while loading, and whether the second bar showed.
        QList<int> tops;
        bool secondBar;
    };
    Case cases[] = { { false, { 199, 240 }, true }, { true, { 112 }, false } };
    for (const Case &c : cases) {
        TForm1 window;
        window.show();
        QList<int> tops;
        bool secondBar = false;
        int secondBarTop = -1;
        window.LoadProgressObserver = [&](int, int) {
            if (tops.isEmpty() || tops.last() != window.Progress->y())
                tops << window.Progress->y();
            if (window.SCProgress2->isVisible()) {
                secondBar = true;
                secondBarTop = window.SCProgress2->y();
                // The first project's bar stays full while the second loads.
                EXPECT_EQ(window.SCProgress2->value(), window.SCProgress2->maximum());
            }
            EXPECT_TRUE(window.Progress->isVisible());
            EXPECT_TRUE(window.Progress->styleSheet().toLower().contains("#a6caf0"))
                << window.Progress->styleSheet().toStdString();
        };
        if (c.single) {
            window.rbCompareWithinSameProject->click();
            window.rbLoadCompleteProjects->setChecked(true);
            window.CompareSingleProjectFileName->setText(left);
        } else {
            window.rbCompare2Projects->click();
            window.rbLoadCompareImmediately->setChecked(true);
            window.CompareProject1FileName->setText(left);
            window.CompareProject2FileName->setText(right);
        }
        press(window.LoadCompareBtn);
        ASSERT_TRUE(window.state().ProjectsLoaded) << c.single;
        EXPECT_EQ(tops, c.tops) << c.single;
        EXPECT_EQ(secondBar, c.secondBar) << c.single;
        if (c.secondBar)
            EXPECT_EQ(secondBarTop, 199);
        // Loaded: the bar takes the light colour of a finished load, full.
        EXPECT_FALSE(window.Progress->styleSheet().toLower().contains("#a6caf0"));
        EXPECT_EQ(window.Progress->value(), window.Progress->maximum());
    }
}

} // namespace
