// The start-up's windows, driven through their handlers offscreen; modal answers come from the
// windows' hooks, never from a click.
#include "startup_fixture.h"

#include "merge_app/ui/help_pages.h"
#include "merge_app/ui/reporting_issues.h"
#include "merge_app/ui/source_details.h"
#include "merge_app/ui/splash_screen.h"
#include "merge_app/ui/start_windows.h"
#include "merge_app/ui/window_helpers.h"

#include "foundation/file_utils.h"
#include "foundation/product_info.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QUrl>

#include <zip.h>

using namespace merge_app;
using namespace merge_app::ui;

namespace {

// One application object for the windows of every test, gone before the process ends.
class ApplicationEnvironment : public testing::Environment
{
public:
    // Qt allows one application object per process. If one already exists, app stays null and the
    // reset in TearDown does nothing.
    void SetUp() override
    {
        if (!QCoreApplication::instance())
            app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app.reset(); }

private:
    // QApplication takes argc by reference and keeps using argv, so both must outlive it. Members
    // are destroyed in reverse order, which is why app is declared last.
    int argc = 1;
    // A writable buffer, because argv holds non-const pointers: 14 characters and the terminating
    // zero fit in the 16 bytes.
    char name[16] = "test_merge_app";
    char *argv[2] = { name, nullptr };
    std::unique_ptr<QApplication> app;
};

// Registered during static initialization, so it is in place before the tests run. The pointer is
// never deleted here because googletest takes ownership of the environment.
[[maybe_unused]] testing::Environment *const applicationEnvironment
    = testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// Replaces the URL opener with a recorder, so a test can check what would have been handed to the
// system without starting anything.
class WindowsTest : public StartupFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        // Process-wide switch that sends the standard locations to test folders, keeping the
        // user's own settings and data out of reach. TearDown has to switch it back.
        QStandardPaths::setTestModeEnabled(true);
        foundation::InitUserMessages();
        // The lambda holds this fixture's pointer, so the opener must be replaced before the
        // fixture is destroyed.
        SetUrlOpener([this](const QUrl &aUrl) { opened.append(aUrl); });
    }

    void TearDown() override
    {
        // Drops the lambda that points at this fixture, as the opener is set through a free
        // function and would otherwise outlive the test.
        SetUrlOpener({});
        QStandardPaths::setTestModeEnabled(false);
        StartupFixture::TearDown();
    }

    // Writes straight to the shared shell state, without parsing a command line. The order is
    // source, target, base; swapping two paths would still compile.
    void setInputs(const QString &aSource, const QString &aTarget, const QString &aBase)
    {
        Shell().SourceBranchFile = aSource;
        Shell().TargetBranchFile = aTarget;
        Shell().BaseFile = aBase;
    }

    // Starts empty for every test, since googletest builds a new fixture object for each one.
    QList<QUrl> opened;
};

// Returns the names in archive order, so callers compare the order of writing too. An archive that
// can't be opened gives an empty list, which fails a comparison with expected names instead of
// crashing.
QStringList zipEntryNames(const QString &aArchive)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(aArchive).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    QStringList names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
        names.append(QString::fromUtf8(zip_get_name(archive, zip_uint64_t(i), 0)));
    // Closed only after the loop: the name pointers belong to the archive, and fromUtf8 has copied
    // them by then.
    zip_close(archive);
    return names;
}

} // namespace

TEST_F(WindowsTest, SplashShowsProgressOrTheLog)
{
    TfrmSplashScreen plain(nullptr, false);
    EXPECT_EQ(plain.size(), QSize(302, 152));
    // isHidden() is used because the window is never shown: isVisible() would be false for every
    // child, while isHidden() tells whether the panel itself was hidden.
    EXPECT_TRUE(plain.LogPanel->isHidden());
    EXPECT_EQ(plain.Label1->text(), QStringLiteral("Merge tool loading..."));
    plain.UpdateSplashScreen({ QStringLiteral("0: a") });
    // The second call passes the first line again along with the new one: the argument is the
    // whole log so far, not just the addition.
    plain.UpdateSplashScreen({ QStringLiteral("0: a"), QStringLiteral("1: b") });
    EXPECT_EQ(plain.ProgressBar1->value(), 4);

    TfrmSplashScreen log(nullptr, true);
    EXPECT_EQ(log.size(), QSize(600, 400));
    EXPECT_TRUE(log.SplashPanel->isHidden());
    log.UpdateSplashScreen(
        { QStringLiteral("0: Merge starting..."), QStringLiteral("3: CMD Line...") });
    // The lines are joined by a single line break, with none after the last.
    EXPECT_EQ(log.LogMemo->toPlainText(), QStringLiteral("0: Merge starting...\n3: CMD Line..."));
}

TEST_F(WindowsTest, UnmergeableInputWindowNamesTheBranchFiles)
{
    setInputs(QStringLiteral("/a/source.xml"), QStringLiteral("/a/target.xml"), QString());
    // The shell's base file is empty here, so the base and output paths expected further down can
    // only come from this command line. The first item stands for the program name.
    foundation::ParseCommandLine({ QStringLiteral("veltrane"), QStringLiteral("/a/source.xml"),
                                   QStringLiteral("/a/target.xml"), QStringLiteral("/a/base.xml"),
                                   QStringLiteral("/a/out.xml") });
    TNoChanges_form form;
    form.prepareShow(QStringLiteral("Cannot merge some Magic or any non-Magic files."));
    EXPECT_EQ(form.Label3->text(),
              QStringLiteral("Cannot merge some Magic or any non-Magic files."));
    EXPECT_EQ(form.FileLabel1->text(), QStringLiteral("/a/source.xml"));
    EXPECT_EQ(form.FileLabel2->text(), QStringLiteral("/a/target.xml"));
    // No main window at start-up: the further parameters stay hidden.
    EXPECT_TRUE(form.AdditionalParametersPanel->isHidden());

    // The hook decides whether the panel is shown, and prepareShow must run again for the new
    // answer to take effect.
    form.ShowThirdAndFourthParameter = [] { return true; };
    form.prepareShow(QStringLiteral("x"));
    EXPECT_FALSE(form.AdditionalParametersPanel->isHidden());
    EXPECT_EQ(form.Param3->text(), QStringLiteral("/a/base.xml"));
    EXPECT_EQ(form.Param4->text(), QStringLiteral("/a/out.xml"));

    form.Image2Click();
    // Fatal on purpose, as first() on an empty list is undefined.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl::fromLocalFile(QStringLiteral("/a")));

    form.ReportIssuesClick();
    ASSERT_EQ(messages.shown.size(), 1);
    // No support address is configured: the sentence that would name it is left out.
    EXPECT_EQ(messages.shown.first().text, ReportIssuesText());
    EXPECT_FALSE(messages.shown.first().text.contains(QLatin1Char('@')));
}

TEST_F(WindowsTest, CommandLineWindowShowsTheMemo)
{
    TShowCMD_form form;
    // A quoted argument stays on one line with its quotes, although it contains a space.
    form.Memo1->setPlainText(FormatCommandLineForMemo(QStringLiteral("veltrane \"a b\" c")));
    EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("veltrane\n\"a b\"\nc"));
}

TEST_F(WindowsTest, SaveAsZipWritesTheArchiveOrSaysWhyNot)
{
    const QString source = copy("program.xml", QStringLiteral("Prg_7.xml"));
    // gone.xml is never created, so the base path is set but leads to no file.
    setInputs(source, copy("models.xml", QStringLiteral("Models.xml")),
              temp(QStringLiteral("gone.xml")));
    views::ui::TSendFiles_form form;
    ConnectSendFilesToShell(form);
    QStringList exported;
    // Adds three strings per call, so a size of 3 below means exactly one report: index 0 is the
    // text, 1 the path and 2 the mode as a number.
    form.ShowDataExported = [&](const QString &, const QString &aText, const QString &aPath,
                                views::ui::TDataExportedMode aMode) {
        exported << aText << aPath << QString::number(aMode);
    };
    form.prepareShow();
    // The suggested archive name is checked first, because the test overwrites the field
    // afterwards.
    EXPECT_TRUE(form.edtZipFile->text().contains(QStringLiteral("Merge/MrgSourceFiles_")));
    EXPECT_EQ(form.lblOriginalVersion->text(), temp(QStringLiteral("gone.xml")));

    // A folder that does not exist yet is made; the missing ancestor is left out.
    const QString archive = temp(QStringLiteral("new/folder/report.zip"));
    form.edtZipFile->setText(archive);
    form.btnSaveAsZipClick();
    EXPECT_EQ(zipEntryNames(archive),
              QStringList({ QStringLiteral("source_Prg_7.xml"), QStringLiteral("target_Models.xml"),
                            QStringLiteral("cmd.txt") }));
    ASSERT_EQ(exported.size(), 3);
    EXPECT_EQ(exported.at(0), QStringLiteral("Files are zipped.:\r\n") + archive);
    EXPECT_EQ(exported.at(2), QStringLiteral("3"));
    EXPECT_TRUE(messages.shown.isEmpty());

    // An archive that cannot be written is reported, and nothing claims it was.
    exported.clear();
    // A regular file stands where the path needs a folder, so the parent of report.zip can't be
    // made.
    const QString blocker = copy("program.xml", QStringLiteral("a_file"));
    form.edtZipFile->setText(blocker + QStringLiteral("/report.zip"));
    form.btnSaveAsZipClick();
    EXPECT_TRUE(exported.isEmpty());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().text.contains(blocker + QStringLiteral("/report.zip")));
}

TEST_F(WindowsTest, CopyToFolderCopiesOrSaysWhyNot)
{
    setInputs(copy("program.xml", QStringLiteral("Prg_7.xml")),
              copy("program.xml", QStringLiteral("Prg_8.xml")),
              copy("program.xml", QStringLiteral("Prg_9.xml")));
    views::ui::TSendFiles_form form;
    ConnectSendFilesToShell(form);
    QStringList exported;
    // Records only the text, so here one entry is one report.
    form.ShowDataExported = [&](const QString &, const QString &aText, const QString &,
                                views::ui::TDataExportedMode) { exported << aText; };
    const QString folder = temp(QStringLiteral("copies"));
    form.edtDestinationFolder->setText(folder);
    form.btnCopyToFolderClick();
    const QDir copies(folder);
    // Sorted by name, so the expected order is alphabetical, not the order of copying.
    EXPECT_EQ(
        copies.entryList(QDir::Files, QDir::Name),
        QStringList({ QStringLiteral("base_Prg_9.xml"), QStringLiteral("cmd.txt"),
                      QStringLiteral("source_Prg_7.xml"), QStringLiteral("target_Prg_8.xml") }));
    ASSERT_EQ(exported.size(), 1);
    EXPECT_TRUE(exported.first().startsWith(QStringLiteral("Files copied:")));
    QFile details(copies.filePath(QStringLiteral("cmd.txt")));
    ASSERT_TRUE(details.open(QIODevice::ReadOnly));
    // The command line in cmd.txt must name the copy in the new folder, not the original input.
    // The opening quote is part of the match, so the path has to be quoted.
    EXPECT_TRUE(details.readAll().contains(QFile::encodeName(
        QStringLiteral("\"") + copies.filePath(QStringLiteral("source_Prg_7.xml")))));

    // A folder that cannot be made: the failure is shown, never "Files copied".
    exported.clear();
    form.edtDestinationFolder->setText(copy("program.xml", QStringLiteral("blocker")) + "/sub");
    form.btnCopyToFolderClick();
    EXPECT_TRUE(exported.isEmpty());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first().kind, foundation::MessageKind::Error);
}

TEST_F(WindowsTest, SourceDetailsListTheInputs)
{
    // The window reads what a start-up run leaves behind, so the run must succeed before
    // prepareShow.
    ASSERT_TRUE(run(programArgs({ QStringLiteral("-hide_proj_info") })).proceed);
    TfrmDevelopersDetails form;
    form.prepareShow();
    // Row 0 holds the column titles, so the input files begin at row 1.
    EXPECT_EQ(form.FilesGrid->item(0, 3)->text(), QStringLiteral("Version"));
    EXPECT_EQ(form.FilesGrid->item(1, 0)->text(), fixture("program.xml"));
    EXPECT_EQ(form.FilesGrid->item(3, 3)->text(), QStringLiteral("14050.00"));
    // The expected size is read from the fixture itself, so editing that file doesn't break the
    // test.
    EXPECT_EQ(form.FilesGrid->item(2, 4)->text(),
              QString::number(QFileInfo(fixture("program.xml")).size()));
    EXPECT_TRUE(form.LogMemo->toPlainText().contains(QStringLiteral("Merge starting...")));
}

// The manual beside the program is handed to the system; a missing one says where it was
// looked for and opens nothing.
TEST_F(WindowsTest, ManualOpensBesideTheProgramOrSaysWhereItWasLookedFor)
{
    const QString folder = temp(QStringLiteral("program"));
    QDir().mkpath(folder);
    EXPECT_FALSE(OpenManual(folder));
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().text.startsWith(
        QStringLiteral("No manual is installed with this program.")));
    EXPECT_TRUE(messages.shown.first().text.contains(
        QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("manual.chm")))));

    // A folder of that name is not a manual.
    QDir(folder).mkpath(QStringLiteral("manual.chm"));
    EXPECT_FALSE(OpenManual(folder));
    EXPECT_TRUE(opened.isEmpty());

    const QString withManual = temp(QStringLiteral("installed"));
    QDir().mkpath(withManual);
    QFile manual(QDir(withManual).filePath(QStringLiteral("manual.chm")));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    // An empty file is enough: the test needs it to exist as a file, not to have content.
    manual.close();
    EXPECT_TRUE(OpenManual(withManual));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl::fromLocalFile(manual.fileName()));
    // Still the two messages from the failed attempts, so the successful opening added none.
    EXPECT_EQ(messages.shown.size(), 2);
}

// The About page shows the product, its version and the platform versions it reads; an address
// the build leaves empty is not shown as an empty link, and a named one opens on a click.
TEST_F(WindowsTest, AboutPageNamesTheProductAndOnlyTheAddressesTheBuildNames)
{
    TAboutPage page;
    page.resize(500, 300);
    // The page has to be shown, because isVisible() is false for any child of a window that isn't.
    page.show();
    EXPECT_EQ(page.lblProductName->text(), foundation::ProductName());
    EXPECT_EQ(page.lblVersion->text(), "version " + foundation::GetOwnFileVersion(false));
    EXPECT_EQ(page.memoCompatibleVersions->toPlainText(), "Magic xpa 3.1 - 4.8.1");

    const QString web = foundation::ProductWebAddress();
    // The expectation follows the build's own values, so the test holds whether or not addresses
    // are configured.
    EXPECT_EQ(page.lblWebAddress->isVisible(), !web.isEmpty());
    EXPECT_EQ(page.lblVisitOurWebsite->isVisible(), !web.isEmpty());
    const QString mail = foundation::ProductSupportAddress();
    EXPECT_EQ(page.lblMailAddress->isVisible(), !mail.isEmpty());
    EXPECT_EQ(MakerMessagesAvailable(), !mail.isEmpty());
    if (!mail.isEmpty()) {
        QTest::mouseClick(page.lblMailAddress, Qt::LeftButton);
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.first(), QUrl("mailto:" + mail));
    } else {
        // A click on the hidden, empty label opens nothing.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        // Sent directly to the label, so the handler runs even though the label is hidden, and has
        // finished before the check.
        QApplication::sendEvent(page.lblMailAddress, &release);
        EXPECT_TRUE(opened.isEmpty());
    }
}

TEST_F(WindowsTest, DebugPageCopiesItsTextToTheClipboard)
{
    TDebugPage page;
    // Puts known text on the clipboard first, so the final check can pass only if the button
    // replaced it.
    QApplication::clipboard()->setText(QStringLiteral("older"));
    page.memoLog->setPlainText(QStringLiteral("line one\nline two"));
    QTest::mouseClick(page.btnCopyToClipboard, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), "line one\nline two");
}
