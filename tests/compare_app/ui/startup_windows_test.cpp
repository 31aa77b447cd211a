// The compare program's start-up windows on screen: each modal window is handed to the answer
// hook instead of waiting for a click, the splash window in both modes, the "Message" window
// with the files and further parameters of the command line, and the status window.

#include "compare_window_fixture.h"

#include "compare_app/ui/compare_windows.h"
#include "compare_app/ui/main_window.h"
#include "views/ui/first_run.h"

#include "foundation/data_unit.h"
#include "foundation/translation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using compare_app::ui::TfrmSplashScreen;
using compare_app::ui::TNoChanges_form;
using compare_app::ui::WidgetStartupScreens;

// Runs the start-up windows without a person: WidgetStartupScreens passes its modal windows to
// AnswerModal, where the test reads the window and then clicks a button or rejects it. Some tests
// show single windows; others pass a command line to RunStartup and, when it says to proceed, run
// the comparison and match the exit code and the messages. The handler has to be set before a
// window is shown. The startup state and the parsed command line are shared between windows and
// runs, so they are prepared first. The project check is answered by a polling timer instead of
// the hook.
class StartupWindowsTest : public CompareWindowTest
{
};

TEST_F(StartupWindowsTest, EveryModalStartupWindowGoesToTheAnswerHook)
{
    // No startup runs in this test, so the names are put into the shared state by hand; the
    // message window takes its two file labels from there.
    compare_app::app::startupState().LeftFileName = QStringLiteral("/w/left/Models.xml");
    compare_app::app::startupState().RightFileName = QStringLiteral("/w/right/Models.xml");
    WidgetStartupScreens screens;
    QStringList seen;
    // The hook gets a window that is already visible and has to close it. The window's type
    // decides which contents are checked and which button is clicked.
    screens.AnswerModal = [&](QDialog &aWindow) {
        seen.append(aWindow.windowTitle());
        EXPECT_TRUE(aWindow.isVisible());
        if (auto *form = dynamic_cast<TNoChanges_form *>(&aWindow)) {
            EXPECT_EQ(form->Label3->text(), QStringLiteral("Cannot compare non-Magic files."));
            EXPECT_EQ(form->FileLabel1->text(), QStringLiteral("/w/left/Models.xml"));
            EXPECT_EQ(form->FileLabel2->text(), QStringLiteral("/w/right/Models.xml"));
            EXPECT_TRUE(form->AdditionalParametersPanel->isHidden());
            QTest::mouseClick(form->btnClose, Qt::LeftButton);
        } else if (auto *cmd = dynamic_cast<::views::ui::TShowCMD_form *>(&aWindow)) {
            EXPECT_EQ(cmd->Memo1->toPlainText(), QStringLiteral("corbisant\n\"a b.xml\"\nc.xml"));
            QTest::mouseClick(cmd->btnClose, Qt::LeftButton);
        } else if (auto *first = dynamic_cast<::views::ui::TDiffFirstRun_form *>(&aWindow)) {
            // The compare program's choice of one or several projects is offered.
            EXPECT_FALSE(first->ProjectChoicePanel->isHidden());
            EXPECT_EQ(first->rbMultipleProjects->text(), QStringLiteral("Multiple projects"));
            EXPECT_FALSE(first->btnSetComponents->isHidden());
            QTest::mouseClick(first->btnClose, Qt::LeftButton);
        }
        // Checks that the click closed the window. A window of a type that no branch handles would
        // still be visible here and fail too.
        EXPECT_FALSE(aWindow.isVisible());
    };
    screens.showCommandLineDetails(QStringLiteral("corbisant\n\"a b.xml\"\nc.xml"));
    screens.showMessageWindow(QStringLiteral("Cannot compare non-Magic files."));
    screens.showFirstRun();
    // The titles are gathered as the windows come up, so this checks their order as well as their
    // number.
    EXPECT_EQ(seen,
              (QStringList { QStringLiteral("Command line details"), QStringLiteral("Message"),
                             QStringLiteral("Project information") }));
    // Showing the first-run window leaves this mark. The next test empties it to make the window
    // due again.
    EXPECT_EQ(setting("SourceFolderFormShownAlready"), QStringLiteral("1"));
}

TEST_F(StartupWindowsTest, TheStartupShowsItsWindowsThroughTheHook)
{
    const QString left
        = corpusFile("cases/amitbermagic_Ogen-d7318776-Models/base.xml", "l/Models.xml");
    if (left.isEmpty())
        GTEST_SKIP() << "the corpus is not here";
    // A first start: the first-run window is due.
    ASSERT_TRUE(
        foundation::WriteRegistryString(QStringLiteral("SourceFolderFormShownAlready"), QString()));
    WidgetStartupScreens screens;
    QStringList seen;
    screens.AnswerModal = [&](QDialog &aWindow) {
        seen.append(aWindow.windowTitle());
        aWindow.reject();
    };
    // The first entry takes the place of the program name. The same file is given for both sides,
    // and /SHOW_CMD brings up the command line window, which comes before the first-run window.
    const compare_app::app::StartupResult result = compare_app::app::RunStartup(
        { QStringLiteral("corbisant"), left, left, QStringLiteral("/SHOW_CMD") }, screens);
    EXPECT_TRUE(result.proceed);
    EXPECT_TRUE(compare_app::app::startupState().CommandLineDiffMode);
    EXPECT_EQ(seen,
              (QStringList { QStringLiteral("Command line details"),
                             QStringLiteral("Project information") }));
    // The splash window shows until the main window takes it down.
    ASSERT_NE(screens.splash(), nullptr);
    EXPECT_TRUE(screens.splash()->LogPanel->isHidden());
    // splash() gives null after this call, so a pointer taken from it earlier must not be used any
    // more.
    screens.closeSplash();
    EXPECT_EQ(screens.splash(), nullptr);
}

TEST_F(StartupWindowsTest, SplashShowsProgressFromTenOrTheLog)
{
    // The second constructor argument picks the mode: false gives the small window with a progress
    // bar, true the larger one with the log.
    TfrmSplashScreen plain(nullptr, false);
    EXPECT_EQ(plain.size(), QSize(302, 152));
    EXPECT_EQ(plain.Label1->text(), QStringLiteral("Compare tool loading..."));
    EXPECT_EQ(plain.ProgressBar1->value(), 10);
    plain.UpdateSplashScreen({ QStringLiteral("0: a") });
    // An update carries the whole log so far, earlier lines included, not just the new line. After
    // these two the bar has gone from 10 to 14.
    plain.UpdateSplashScreen({ QStringLiteral("0: a"), QStringLiteral("1: b") });
    EXPECT_EQ(plain.ProgressBar1->value(), 14);

    TfrmSplashScreen log(nullptr, true);
    EXPECT_EQ(log.size(), QSize(600, 400));
    EXPECT_TRUE(log.SplashPanel->isHidden());
    // The log window shows the lines it is given joined by line breaks, without one at the end.
    log.UpdateSplashScreen(
        { QStringLiteral("0: Compare tool starting..."), QStringLiteral("4: CMD Line...") });
    EXPECT_EQ(log.LogMemo->toPlainText(),
              QStringLiteral("0: Compare tool starting...\n4: CMD Line..."));

    // The language is set before the window is constructed, because the label is expected to be
    // translated as soon as the constructor is done.
    foundation::SoftwareSettings().UILanguage = foundation::laJAPANESE;
    TfrmSplashScreen japanese(nullptr, false);
    EXPECT_EQ(japanese.Label1->text(), QStringLiteral("コンペアツールの起動中..."));
}

TEST_F(StartupWindowsTest, MessageWindowShowsFurtherParametersOnlyWhenAsked)
{
    const struct
    {
        const char *name;
        QStringList arguments;
        // asked is what the setting answers, panelShown what should follow. The panel needs both
        // the setting and at least a third parameter: asked with two files still shows nothing.
        bool asked;
        bool panelShown;
        // The expected texts. "..." is what the label holds by design, so it means that
        // prepareShow left the label alone.
        QString param3;
        QString param4;
    } cases[] = {
        { "four parameters, asked",
          { "corbisant", "/a/l.xml", "/a/r.xml", "/a/base.xml", "/a/out.xml" },
          true,
          true,
          "/a/base.xml",
          "/a/out.xml" },
        { "three parameters, asked: the fourth keeps its designed text",
          { "corbisant", "/a/l.xml", "/a/r.xml", "/a/base.xml" },
          true,
          true,
          "/a/base.xml",
          "..." },
        { "four parameters, not asked",
          { "corbisant", "/a/l.xml", "/a/r.xml", "/a/base.xml", "/a/out.xml" },
          false,
          false,
          "...",
          "..." },
        { "two parameters, asked",
          { "corbisant", "/a/l.xml", "/a/r.xml" },
          true,
          false,
          "...",
          "..." },
    };
    for (const auto &c : cases) {
        // The form takes the parameters from the shared parsed command line, so the parsing comes
        // before prepareShow.
        foundation::ParseCommandLine(c.arguments);
        // A new form for each case, so that texts filled in by one case cannot remain for the
        // next.
        TNoChanges_form form;
        // Set before prepareShow, which decides about the panel. The lambda holds c by reference,
        // which is fine because the form ends with the loop pass.
        form.ShowThirdAndFourthParameter = [&] { return c.asked; };
        form.prepareShow(QStringLiteral("No changes found."));
        // The form itself is not shown here, so isVisible would be false for its children in any
        // case; isHidden tells whether the panel was hidden explicitly.
        EXPECT_EQ(!form.AdditionalParametersPanel->isHidden(), c.panelShown) << c.name;
        EXPECT_EQ(form.Param3->text(), c.param3) << c.name;
        EXPECT_EQ(form.Param4->text(), c.param4) << c.name;
    }

    TNoChanges_form form;
    form.ReportIssuesClick();
    // The text goes to the fixture's message record. Exactly one entry also means that preparing
    // the forms above reported nothing.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().text.startsWith(
        QStringLiteral("If you think Corbisant has not properly identified changes")));
}

TEST_F(StartupWindowsTest, StatusWindowShowsTheStepAndStartsEmptyEachTime)
{
    compare_app::ui::TDorvalinStatusForm status;
    EXPECT_EQ(status.windowTitle(), QStringLiteral("Processing ..."));
    EXPECT_EQ(status.size(), QSize(461, 72));
    status.showStatus(QStringLiteral("Comparing Models..."));
    EXPECT_TRUE(status.isVisible());
    EXPECT_EQ(status.DorvalinStatusLabel->text(), QStringLiteral("Comparing Models..."));
    status.hide();
    // A plain show clears the label, so the text of an earlier step does not reappear; showStatus
    // is the call that brings a step's text with it.
    status.show();
    EXPECT_TRUE(status.DorvalinStatusLabel->text().isEmpty());
}

} // namespace

// Most projects export an empty help repository as a file that holds its header alone, whose
// head tells no kind. Two of them are equal sources; against a file that holds an element of no
// known kind after the header they are compared as text lines; a file cut short after its
// header is no XML and is refused as not comparable.
TEST_F(StartupWindowsTest, TwoEmptyRepositoryExportsAreEqualSources)
{
    const char *pair = "compare/SupriyaPitke_TwoUsers-3317274a-vs-900fa5dd";
    // The joined path is a temporary that lives until the end of the statement, so the pointer
    // from constData is valid during the call.
    const QString leftHelps
        = corpusFile((QByteArray(pair) + "/left/Source/Helps.xml").constData(), "l/Helps.xml");
    const QString rightHelps
        = corpusFile((QByteArray(pair) + "/right/Source/Helps.xml").constData(), "r/Helps.xml");
    if (leftHelps.isEmpty() || rightHelps.isEmpty())
        GTEST_SKIP() << "the corpus is not here";
    QFile in(rightHelps);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray header = in.readAll();
    in.close();
    // Guards the premise of the cases: the export has a closed header and names no repository.
    // With other contents the variants below would test something else.
    ASSERT_TRUE(header.contains("</Header>") && !header.contains("Repository"));
    // Writes a changed copy into the test's folder and returns its path. A failed write is
    // recorded, but the path is returned all the same.
    const auto variant = [&](const char *aName, QByteArray aText) {
        const QString path = dir.filePath(QLatin1String(aName));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(aText) == aText.size());
        return path;
    };
    QByteArray unknown = header;
    // The new element goes directly behind the header, so the file stays well-formed and differs
    // by this element alone.
    unknown.replace("</Header>", "</Header>\n  <Glossary/>");
    QByteArray cut = header;
    // Cutting before the closing root tag leaves the root element open, so the text is not
    // well-formed XML.
    cut.truncate(cut.indexOf("</Application>"));

    const struct
    {
        const char *name;
        // The left file is the same in each case; the right one decides the outcome.
        QString right;
        int exitCode;
        // An empty message means that no message window is expected.
        QString message;
    } cases[] = {
        { "both hold their header alone", rightHelps, compare_app::app::CompareExit::NoChanges,
          QStringLiteral("No changes found.") },
        { "an element of no known kind after the header", variant("unknown.xml", unknown),
          compare_app::app::CompareExit::Success, QString() },
        { "cut short after the header", variant("cut.xml", cut),
          compare_app::app::CompareExit::CannotCompare,
          QStringLiteral("Cannot compare non-Magic files.") },
    };
    for (const auto &c : cases) {
        WidgetStartupScreens screens;
        QStringList said;
        screens.AnswerModal = [&](QDialog &aWindow) {
            if (auto *form = dynamic_cast<TNoChanges_form *>(&aWindow)) {
                // The first line says what was found; the files' names follow.
                said.append(form->Label3->text().section(QLatin1Char('\n'), 0, 0).trimmed());
                if (c.exitCode == compare_app::app::CompareExit::NoChanges)
                    saveGrab(form, QStringLiteral("empty_exports_message.png"));
                QTest::mouseClick(form->btnClose, Qt::LeftButton);
            } else {
                // Other windows that the startup brings up, such as the first-run window, are
                // dismissed so that the run goes on.
                aWindow.reject();
            }
        };
        const compare_app::app::StartupResult startup = compare_app::app::RunStartup(
            { QStringLiteral("corbisant"), leftHelps, c.right }, screens);
        // The startup may end the run itself with its own exit code; the comparison runs when it
        // says to proceed. Either way code holds the result of the whole run.
        const int code = startup.proceed ? compare_app::app::RunWindowlessComparison(screens)
                                         : startup.exitCode;
        EXPECT_EQ(code, c.exitCode) << c.name;
        // Comparing lists also catches a message that is shown twice, or one shown where none is
        // expected.
        EXPECT_EQ(said, c.message.isEmpty() ? QStringList {} : QStringList { c.message }) << c.name;
    }
}

// A version-control client that hands over four files (a merge's base and output after the two
// compared) sees the last two in the "Message" window of a run without changes when the main
// window's "Show 3rd and 4th parameter, when applicable" is stored on, and nothing of them else.
TEST_F(StartupWindowsTest, ARunWithoutChangesShowsTheThirdAndFourthParameterAsTheSettingSays)
{
    const char *pair = "compare/SupriyaPitke_TwoUsers-3317274a-vs-900fa5dd";
    const QString left
        = corpusFile((QByteArray(pair) + "/left/Source/Helps.xml").constData(), "l/Helps.xml");
    const QString right
        = corpusFile((QByteArray(pair) + "/right/Source/Helps.xml").constData(), "r/Helps.xml");
    if (left.isEmpty() || right.isEmpty())
        GTEST_SKIP() << "the corpus is not here";
    // Neither of these two files is created here: the message window shows their names, and the
    // run gets by without their contents.
    const QString base = dir.filePath(QStringLiteral("base.xml"));
    const QString output = dir.filePath(QStringLiteral("merged.xml"));
    const struct
    {
        const char *name;
        // The setting's text, or nullptr for the case in which it has no value.
        const char *stored;
        QStringList arguments;
        bool shown;
        QString param3;
        QString param4;
    } cases[] = {
        { "stored on, four files",
          "1",
          { "corbisant", left, right, base, output },
          true,
          base,
          output },
        { "stored on, three files", "1", { "corbisant", left, right, base }, true, base, "..." },
        { "stored on, two files", "1", { "corbisant", left, right }, false, "...", "..." },
        { "stored off", "0", { "corbisant", left, right, base, output }, false, "...", "..." },
        { "never stored",
          nullptr,
          { "corbisant", left, right, base, output },
          false,
          "...",
          "..." },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The state is shared by the runs, so what the previous case left in it has to go before
        // the next command line is read.
        compare_app::app::startupState().reset();
        // For nullptr a null string is written, so that a value stored by an earlier case does not
        // count here.
        ASSERT_TRUE(
            foundation::WriteRegistryString(QStringLiteral("Show3rdAnd4thParameter"),
                                            c.stored ? QLatin1String(c.stored) : QString()));
        WidgetStartupScreens screens;
        // Counts the message windows. The expectations inside the handler would be skipped
        // silently if none came up, so the count is checked at the end.
        int messageWindows = 0;
        screens.AnswerModal = [&](QDialog &aWindow) {
            auto *form = dynamic_cast<TNoChanges_form *>(&aWindow);
            if (!form) {
                aWindow.reject();
                return;
            }
            ++messageWindows;
            EXPECT_TRUE(form->Label3->text().startsWith(QStringLiteral("No changes found.")));
            EXPECT_EQ(!form->AdditionalParametersPanel->isHidden(), c.shown);
            EXPECT_EQ(form->Param3->text(), c.param3);
            EXPECT_EQ(form->Param4->text(), c.param4);
            // Five arguments are the program name, the two compared files, the base and the
            // output. With the panel shown that is the first case alone, so one picture is saved.
            if (c.arguments.size() == 5 && c.shown)
                saveGrab(form, QStringLiteral("message_with_parameters.png"));
            QTest::mouseClick(form->btnClose, Qt::LeftButton);
        };
        const compare_app::app::StartupResult startup
            = compare_app::app::RunStartup(c.arguments, screens);
        // Fatal, because the comparison below relies on the state that a successful startup
        // prepares.
        ASSERT_TRUE(startup.proceed);
        EXPECT_EQ(compare_app::ui::RunTwoFilesComparison(screens, {}),
                  compare_app::app::CompareExit::NoChanges);
        EXPECT_EQ(messageWindows, 1);
    }
}

// The compare program's project window: its choice is captioned, and a press on a verify button
// opens the source check, which checks by itself (nobody presses its button) in the compare
// program's order and captions; what it found comes back as the window's status line.
TEST_F(StartupWindowsTest, TheProjectCheckRunsByItselfInTheCompareProgramsLayout)
{
    // A folder of its own that hides the fixture's dir, so it holds just the files written here;
    // it is removed when the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Every repository file but the components file.
    for (const char *name : { "Models.xml", "DataSources.xml", "Prg_1.xml", "Progs.xml",
                              "Helps.xml", "Rights.xml", "Menus.xml" }) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // An empty root element is enough for the check to report a file as OK.
        file.write("<Application/>");
    }

    ::views::ui::TDiffFirstRun_form form(compare_app::ui::CompareFirstRunOptions());
    form.prepareShow();
    QStringList choiceTexts;
    for (const QLabel *label : form.ProjectChoicePanel->findChildren<QLabel *>())
        choiceTexts.append(label->text());
    EXPECT_TRUE(choiceTexts.contains(QStringLiteral("Projects in SCM:")));
    EXPECT_FALSE(form.btnSetComponents->isHidden());

    // Filled by the timer's handler while the check window is open, and compared after VerifyClick
    // has returned.
    QStringList paths, statuses;
    QString folderCaption, heading;
    bool answered = false;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    // VerifyClick does not return until the check window closes, so the handler has to be
    // connected and the timer started beforehand. Its ticks arrive while that window is open and
    // look for it as the active modal window.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *check = dynamic_cast<::views::ui::TVerifyProjectSsourceFiles_form *>(
            QApplication::activeModalWidget());
        if (!check)
            return;
        // A check that has not begun is not running either, so the last status label must be
        // filled as well before the results count as complete.
        const bool done = !check->CheckRunning() && !check->StatusLabels.last()->text().isEmpty();
        // After 10 seconds the handler goes on with whatever is there and closes the window, so a
        // stuck check fails the comparisons below instead of hanging the test.
        if (!done && clock.elapsed() < 10000)
            return;
        // The texts are copied before accept, because the window cannot be relied on once it has
        // closed.
        for (const QLabel *l : check->PathLabels)
            paths.append(QFileInfo(l->text()).fileName());
        for (const QLabel *l : check->StatusLabels)
            statuses.append(l->text());
        folderCaption = check->lblSourceFolderCaption->text();
        // The heading label may be absent; an empty text then fails the comparison below instead
        // of following a null pointer.
        heading = check->lblSourceFilesHeading ? check->lblSourceFilesHeading->text() : QString();
        answered = true;
        // Closes the check window, which lets VerifyClick return.
        check->accept();
    });
    poll.start(20);
    // The folder has to be entered before the verify call, which checks the files in it.
    form.edtSourceBranch->setText(dir.path());
    form.VerifyClick(0);
    poll.stop();

    // Tells a check window that did not appear apart from one that gave wrong results.
    ASSERT_TRUE(answered);
    EXPECT_EQ(paths,
              (QStringList { "Models.xml", "DataSources.xml", "Prg_1.xml", "Progs.xml", "Helps.xml",
                             "Rights.xml", "Menus.xml", "Comps.xml" }));
    // The statuses follow the order of the paths: seven files were written, and the eighth,
    // Comps.xml, was left out and is reported as missing.
    EXPECT_EQ(statuses, (QStringList { "OK", "OK", "OK", "OK", "OK", "OK", "OK", "MISSING" }));
    EXPECT_EQ(folderCaption, QStringLiteral("Project Source folder:"));
    EXPECT_EQ(heading, QStringLiteral("Project source files:"));
    // A single missing file is enough to turn the status of the whole folder to false, and the
    // window's status line says so.
    EXPECT_FALSE(form.XMLFilesStatus);
    EXPECT_EQ(form.lblSourceStatus->text(), QStringLiteral("Access to XML files is NOT OK."));
}
