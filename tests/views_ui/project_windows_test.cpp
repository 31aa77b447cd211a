// The windows both programs use to ask where the projects are and to send the compared files:
// the project-information window with its source check, the data-exported window, and the
// send-files window on the hooks a program gives it. Driven through their handlers offscreen;
// modal answers come from the windows' hooks; settings live in a temporary folder.
#include "file_dialog_answers.h"
#include "fresh_state.h"
#include "views/component_projects.h"
#include "views/ui/component_projects_window.h"
#include "views/ui/first_run.h"
#include "views/ui/send_files.h"

#include "foundation/file_utils.h"
#include "foundation/messages.h"
#include "foundation/registry.h"
#include "foundation/ui/window_support.h"
#include "foundation/user_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using namespace views::ui;

namespace {

class ProjectWindowsTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("user"));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir.filePath("system"));
        FreshStateTest::SetUp();
        QStandardPaths::setTestModeEnabled(true);
        foundation::InitUserMessages();
        scoped = std::make_unique<foundation::ScopedMessageService>(messages);
        foundation::ui::SetUrlOpener([this](const QUrl &aUrl) { opened.append(aUrl); });
    }

    void TearDown() override
    {
        foundation::ui::SetUrlOpener({});
        scoped.reset();
        QStandardPaths::setTestModeEnabled(false);
        FreshStateTest::TearDown();
    }

    QString temp(const QString &aName) const { return dir.filePath(aName); }

    void setSetting(const QString &aName, const QString &aValue)
    {
        foundation::RegistryConfig().RegistryKey = QStringLiteral("Software\\Corbisant 4");
        ASSERT_TRUE(foundation::WriteRegistryString(aName, aValue));
    }

    QString setting(const QString &aName) { return foundation::ReadRegistryString(aName); }

    // A project source folder holding the named files.
    QString sourceFolder(const QString &aName, const QStringList &aFiles)
    {
        const QString folder = temp(aName);
        QDir().mkpath(folder);
        for (const QString &f : aFiles) {
            QFile file(QDir(folder).filePath(f));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("<Application/>");
        }
        return folder;
    }

    QTemporaryDir dir;
    foundation::RecordingMessageService messages;
    std::unique_ptr<foundation::ScopedMessageService> scoped;
    QList<QUrl> opened;
};

const QStringList allSourceFiles { "Models.xml", "DataSources.xml", "Prg_1.xml", "Helps.xml",
                                   "Rights.xml", "Menus.xml",       "Comps.xml", "Progs.xml" };

} // namespace

TEST_F(ProjectWindowsTest, DataExportedWindowKeepsTextsUntilGivenNewOnes)
{
    TDataExported_form form;
    form.prepareShow(QStringLiteral("Message"), QStringLiteral("Files copied:"),
                     temp(QStringLiteral("copies/")), demBrowseFolder);
    EXPECT_EQ(form.SCButton2->text(), QStringLiteral("Browse folder"));
    form.prepareShow(QString(), QString(), temp(QStringLiteral("x.zip")), demNone);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Message"));
    EXPECT_EQ(form.lblMessage->text(), QStringLiteral("Files copied:"));
    EXPECT_TRUE(form.SCButton2->isHidden());

    form.prepareShow(QString(), QString(), temp(QStringLiteral("z/x.zip")), demOpenFileLocation);
    form.SCButton2Click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl::fromLocalFile(temp(QStringLiteral("z"))));
}

TEST_F(ProjectWindowsTest, SetComponentsShowsTheComponentProjectsWindowAndItsExportMessage)
{
    TFirstRunOptions options;
    options.ShowComponentsButton = true;
    TDiffFirstRun_form form(options);
    ASSERT_FALSE(form.btnSetComponents->isHidden());
    views::AddComponentProject(views::ComponentProjects(), QStringLiteral("Base"),
                               QStringLiteral("/p/base.edp"));

    QStringList titles;
    QString exportedText;
    // The person answers each modal window once it is up: the component projects window
    // exports its list, the data-exported window that follows opens the folder.
    const auto answer = [&] {
        auto *components
            = dynamic_cast<views::ui::TfrmComponents *>(QApplication::activeModalWidget());
        ASSERT_NE(components, nullptr);
        titles << components->windowTitle();
        QTimer::singleShot(0, [&] {
            auto *exported = dynamic_cast<TDataExported_form *>(QApplication::activeModalWidget());
            ASSERT_NE(exported, nullptr);
            exportedText = exported->windowTitle() + QLatin1Char('|') + exported->lblMessage->text()
                + QLatin1Char('|') + exported->SCButton2->text();
            exported->SCButton2->click();
        });
        components->ExportComponentProjectsList(temp(QStringLiteral("lists/components.txt")));
        components->close();
    };
    QDir(dir.path()).mkpath(QStringLiteral("lists"));
    QTimer::singleShot(0, answer);
    form.btnSetComponents->click();
    EXPECT_EQ(titles, QStringList { QStringLiteral("Set Components list") });
    EXPECT_EQ(exportedText, QStringLiteral("Message|Exported.|Open file location"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl::fromLocalFile(temp(QStringLiteral("lists/"))));

    // The window is made once and kept.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    form.btnSetComponents->click();
    int made = 0;
    for (QDialog *child : form.findChildren<QDialog *>())
        made += dynamic_cast<views::ui::TfrmComponents *>(child) != nullptr;
    EXPECT_EQ(made, 1);
}

TEST_F(ProjectWindowsTest, ProjectInformationReadsAndSavesItsSettings)
{
    setSetting(QStringLiteral("LoadSupportingFiles"), QStringLiteral("x")); // leaves it on
    setSetting(QStringLiteral("ShowOnEveryRun"), QStringLiteral("1"));
    setSetting(QStringLiteral("SourceBranchProjectFile"), QStringLiteral("/p/A.edp"));
    setSetting(QStringLiteral("LastUsedProject_0"), QStringLiteral("/p/first.edp"));
    setSetting(QStringLiteral("LastUsedProject_5"), QStringLiteral("/p/second.edp"));

    TDiffFirstRun_form form;
    EXPECT_TRUE(form.cbLoadSupportingFiles->isChecked());
    EXPECT_TRUE(form.cbShowOnEveryRun->isChecked());
    EXPECT_EQ(form.edtSourceBranch->text(), QStringLiteral("/p/A.edp"));
    // The merge program keeps the choice of multiple projects hidden.
    EXPECT_TRUE(form.ProjectChoicePanel->isHidden());
    EXPECT_TRUE(form.btnSetComponents->isHidden());

    form.prepareShow();
    EXPECT_EQ(setting(QStringLiteral("SourceFolderFormShownAlready")), QStringLiteral("1"));
    // Read from the highest number down.
    ASSERT_EQ(form.lstLastUsedProjects->count(), 2);
    EXPECT_EQ(form.lstLastUsedProjects->item(0)->text(), QStringLiteral("/p/second.edp"));

    const QString folder = sourceFolder(QStringLiteral("branch"), {});
    form.edtTargetBranch->setText(folder);
    form.cbLoadSupportingFiles->setChecked(false);
    bool passedOn = true;
    form.OnSaveLoadSupportingFiles = [&](bool aChecked) { passedOn = aChecked; };
    form.btnSaveClick();
    EXPECT_FALSE(passedOn);
    EXPECT_EQ(setting(QStringLiteral("LoadSupportingFiles")), QStringLiteral("0"));
    EXPECT_EQ(setting(QStringLiteral("MultipleProjectsSVN")), QStringLiteral("0"));
    EXPECT_EQ(setting(QStringLiteral("TargetBranchProjectFile")), folder + QLatin1Char('/'));
    // The list is written again from 0 in its order.
    EXPECT_EQ(setting(QStringLiteral("LastUsedProject_0")), QStringLiteral("/p/second.edp"));
    EXPECT_EQ(setting(QStringLiteral("LastUsedProject_1")), QStringLiteral("/p/first.edp"));
    EXPECT_TRUE(setting(QStringLiteral("LastUsedProject_5")).isEmpty());
}

TEST_F(ProjectWindowsTest, CurrentProjectWindowKeepsOneProjectPerPageAndTheChoice)
{
    TFirstRunOptions options;
    options.ShowProjectChoice = true;
    options.CurrentProjectSettings = true;
    setSetting(QStringLiteral("MultipleProjectsSVN"), QStringLiteral("1"));
    setSetting(QStringLiteral("CurrentProjectFile_single"), QStringLiteral("/p/single.edp"));
    setSetting(QStringLiteral("CurrentProjectFile_multiple"), QStringLiteral("/p/multi.edp"));
    setSetting(QStringLiteral("SourceBranchProjectFile"), QStringLiteral("/p/branch.edp"));
    for (int n = 0; n < 100; ++n)
        setSetting(QStringLiteral("LastUsedProject_%1").arg(n), QStringLiteral("/p/%1.edp").arg(n));

    TDiffFirstRun_form form(options);
    EXPECT_EQ(form.lblWhy->text(),
              QStringLiteral("Set project source information to load all supporting XML files"));
    EXPECT_EQ(form.rbMultipleProjects->text(), QStringLiteral("Multiple projects"));
    // The first page names one project, not two branches.
    EXPECT_TRUE(form.edtTargetBranch->isHidden());
    EXPECT_EQ(form.edtSourceBranch->text(), QStringLiteral("/p/single.edp"));
    EXPECT_EQ(form.edtCurrentProject->text(), QStringLiteral("/p/multi.edp"));
    form.prepareShow();
    // The stored choice picks the page.
    EXPECT_TRUE(form.rbMultipleProjects->isChecked());
    EXPECT_EQ(form.Pages->currentIndex(), 1);
    ASSERT_EQ(form.lstLastUsedProjects->count(), 100);

    // A new current project joins the 100 listed: all 101 are written.
    form.edtCurrentProject->setText(QStringLiteral("  /p/new.edp "));
    form.edtSourceBranch->setText(QStringLiteral("/p/other.edp"));
    form.btnSaveClick();
    EXPECT_EQ(setting(QStringLiteral("MultipleProjectsSVN")), QStringLiteral("1"));
    EXPECT_EQ(setting(QStringLiteral("CurrentProjectFile_single")), QStringLiteral("/p/other.edp"));
    EXPECT_EQ(setting(QStringLiteral("CurrentProjectFile_multiple")),
              QStringLiteral("  /p/new.edp "));
    EXPECT_EQ(setting(QStringLiteral("SourceBranchProjectFile")), QStringLiteral("/p/branch.edp"));
    EXPECT_EQ(setting(QStringLiteral("LastUsedProject_0")), QStringLiteral("/p/99.edp"));
    EXPECT_EQ(setting(QStringLiteral("LastUsedProject_100")), QStringLiteral("  /p/new.edp "));

    // Saving again with the same project in another case and blanks adds no second entry.
    TDiffFirstRun_form again(options);
    again.prepareShow();
    const int listed = again.lstLastUsedProjects->count();
    again.edtCurrentProject->setText(QStringLiteral("/P/99.EDP  "));
    again.btnSaveClick();
    EXPECT_EQ(again.lstLastUsedProjects->count(), listed);
}

TEST_F(ProjectWindowsTest, VerifyNeedsAnExistingPathAndReportsTheCheck)
{
    TDiffFirstRun_form form;
    form.prepareShow();
    int checks = 0;
    bool answer = false;
    form.VerifySources = [&](const QString &) {
        ++checks;
        return answer;
    };
    form.edtSourceBranch->setText(temp(QStringLiteral("nothing here")));
    form.VerifyClick(0);
    EXPECT_EQ(checks, 0);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first().text,
              QStringLiteral("Select valid project file or project source folder."));

    form.edtSourceBranch->setText(sourceFolder(QStringLiteral("src"), {}));
    form.VerifyClick(0);
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(form.lblSourceStatus->isHidden());
    EXPECT_EQ(form.lblSourceStatus->text(), QStringLiteral("Access to XML files is NOT OK."));
    EXPECT_TRUE(form.lblSourceStatus->styleSheet().contains(QStringLiteral("red")));

    answer = true;
    form.VerifyClick(0);
    EXPECT_EQ(form.lblSourceStatus->text(), QStringLiteral("Access to XML files is OK."));
    EXPECT_TRUE(form.lblTargetStatus->isHidden());
}

TEST_F(ProjectWindowsTest, SourceCheckFindsTheEightFiles)
{
    QStringList files = allSourceFiles;
    files.replace(0, QStringLiteral("MODELS.XML")); // spelling of a Windows export
    const QString complete = sourceFolder(QStringLiteral("complete"), files);
    TVerifyProjectSsourceFiles_form form;
    form.RowDelayMilliseconds = 0;
    form.SetProjectFileName(complete);
    form.prepareShow();
    EXPECT_EQ(form.lblSourceFolder->text(), complete);
    form.btnCheckClick();
    EXPECT_TRUE(form.fXMLFilesStatus);
    EXPECT_EQ(form.StatusLabels.first()->text(), QStringLiteral("OK"));

    files = allSourceFiles;
    files.removeAll(QStringLiteral("Comps.xml"));
    form.SetProjectFileName(sourceFolder(QStringLiteral("partial"), files));
    form.prepareShow();
    EXPECT_TRUE(form.StatusLabels.first()->text().isEmpty());
    form.btnCheckClick();
    EXPECT_FALSE(form.fXMLFilesStatus);
    EXPECT_EQ(form.StatusLabels.at(6)->text(), QStringLiteral("MISSING"));
    EXPECT_EQ(form.StatusLabels.at(7)->text(), QStringLiteral("OK"));
}

TEST_F(ProjectWindowsTest, SourceCheckPausesOnTimersWithoutHoldingTheWindow)
{
    const QString complete = sourceFolder(QStringLiteral("complete"), allSourceFiles);
    TVerifyProjectSsourceFiles_form form;
    form.RowDelayMilliseconds = 30;
    form.SetProjectFileName(complete);
    form.prepareShow();
    form.btnCheckClick();
    // The click returns after the first row; the rest follow from the event loop.
    ASSERT_TRUE(form.CheckRunning());
    EXPECT_EQ(form.StatusLabels.at(0)->text(), QStringLiteral("OK"));
    EXPECT_TRUE(form.StatusLabels.at(1)->text().isEmpty());
    EXPECT_FALSE(form.fXMLFilesStatus);
    // A second click while the check runs starts nothing new.
    form.btnCheckClick();
    EXPECT_TRUE(form.StatusLabels.at(1)->text().isEmpty());

    int eventsAnswered = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++eventsAnswered; });
    ticker.start(5);
    QElapsedTimer clock;
    clock.start();
    while (form.CheckRunning() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_FALSE(form.CheckRunning());
    EXPECT_TRUE(form.fXMLFilesStatus);
    EXPECT_EQ(form.StatusLabels.last()->text(), QStringLiteral("OK"));
    // Eight pauses of 30 ms: the event loop ran all along.
    EXPECT_GE(eventsAnswered, 8);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The send-files window writes only through its program's hooks: the rows and the locate
// buttons show the program's files as they are at that moment, the archive's folder exists
// before the archive is written, a blank folder is handed on blank, and what a hook reports as
// failed is shown as an error, never as exported. A window given no routines writes nothing and
// says so.
TEST_F(ProjectWindowsTest, SendFilesWritesThroughItsProgramsHooksAndShowsTheirFailures)
{
    TSendFiles_form form;
    QString left = temp(QStringLiteral("a/left.xml"));
    form.Inputs = [&] { return TSendFilesInputs { left, QString(), temp("b/right.xml") }; };
    QStringList calls;
    bool succeed = true;
    form.SaveFilesAsZip = [&](const QString &aArchive, QString *aError) {
        calls << QStringLiteral("zip ") + aArchive
                + (QFileInfo(aArchive).absoluteDir().exists() ? QString()
                                                              : QStringLiteral(" (no folder)"));
        if (!succeed)
            *aError = QStringLiteral("disk full");
        return succeed;
    };
    form.CopyFilesToFolder = [&](const QString &aFolder, QString &aCopyFolder, QString *aError) {
        calls << QStringLiteral("copy ") + aFolder;
        aCopyFolder = temp(QStringLiteral("made/"));
        if (!succeed)
            *aError = QStringLiteral("disk full");
        return succeed;
    };
    QStringList exported;
    form.ShowDataExported = [&](const QString &, const QString &aText, const QString &aPath,
                                TDataExportedMode aMode) {
        exported << aText + QLatin1Char('|') + aPath + QLatin1Char('|') + QString::number(aMode);
    };

    form.prepareShow();
    EXPECT_EQ(form.lblSourceBranch->text(), left);
    EXPECT_TRUE(form.lblOriginalVersion->text().isEmpty());
    EXPECT_EQ(form.lblTargetBranch->text(), temp(QStringLiteral("b/right.xml")));
    // A picture for a person to look at, only where VELTRANE_GRAB_DIR asks for one.
    if (const QString folder = qEnvironmentVariable("VELTRANE_GRAB_DIR"); !folder.isEmpty())
        form.grab().save(QDir(folder).filePath(QStringLiteral("send_files_window.png")));
    left = temp(QStringLiteral("moved/left.xml"));
    form.imgSourceBranch->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl::fromLocalFile(temp(QStringLiteral("moved"))));

    const QString archive = temp(QStringLiteral("new/folder/report.zip"));
    form.edtZipFile->setText(QStringLiteral("  ") + archive + QStringLiteral(" "));
    form.btnSaveAsZip->click();
    form.edtDestinationFolder->setText(QStringLiteral("   "));
    form.btnCopyToFolder->click();
    EXPECT_EQ(calls, QStringList({ QStringLiteral("zip ") + archive, QStringLiteral("copy ") }));
    EXPECT_EQ(exported,
              QStringList({ QStringLiteral("Files are zipped.:\r\n") + archive + QLatin1Char('|')
                                + archive + QStringLiteral("|3"),
                            QStringLiteral("Files copied:\r\n\r\n|") + temp("made/")
                                + QStringLiteral("|2") }));
    EXPECT_TRUE(messages.shown.isEmpty());

    // Both routines fail: each failure is an error naming what the routine said, and nothing
    // claims the files went anywhere.
    succeed = false;
    calls.clear();
    exported.clear();
    form.btnSaveAsZip->click();
    form.edtDestinationFolder->setText(temp(QStringLiteral("copies")));
    form.btnCopyToFolder->click();
    EXPECT_EQ(calls,
              QStringList({ QStringLiteral("zip ") + archive,
                            QStringLiteral("copy ") + temp(QStringLiteral("copies/")) }));
    EXPECT_TRUE(exported.isEmpty());
    ASSERT_EQ(messages.shown.size(), 2);
    for (const foundation::Message &shown : messages.shown) {
        EXPECT_EQ(shown.kind, foundation::MessageKind::Error);
        EXPECT_TRUE(shown.text.endsWith(QStringLiteral("disk full"))) << shown.text.toStdString();
    }
    EXPECT_TRUE(
        messages.shown.first().text.startsWith(QStringLiteral("The files could not be zipped:")));

    // No routines given: nothing is written and the failure is shown.
    TSendFiles_form bare;
    bare.ShowDataExported = form.ShowDataExported;
    messages.shown.clear();
    bare.edtZipFile->setText(temp(QStringLiteral("bare/report.zip")));
    bare.btnSaveAsZip->click();
    bare.btnCopyToFolder->click();
    EXPECT_TRUE(exported.isEmpty());
    EXPECT_EQ(messages.shown.size(), 2);
    EXPECT_FALSE(QFileInfo::exists(temp(QStringLiteral("bare/report.zip"))));
}

// The two "..." of the send-files window ask the shared choosers: the archive's save dialog
// starts in the folder of the archive path with zip files offered, the folder chooser in the
// folder typed when it exists, else in the program's folder under the documents folder. A cancelled
// chooser leaves the path as it was.
TEST_F(ProjectWindowsTest, SendFilesChoosersStartAtThePathsShown)
{
    using foundation::ui::FileDialogKind;
    TSendFiles_form form;
    FileDialogAnswers dialogs;
    const QString existing = sourceFolder(QStringLiteral("out"), {});

    form.edtZipFile->setText(QDir(existing).filePath(QStringLiteral("old.zip")));
    form.btnSelectZipFile->click();
    EXPECT_EQ(form.edtZipFile->text(), QDir(existing).filePath(QStringLiteral("old.zip")));
    dialogs.answer = temp(QStringLiteral("chosen.zip"));
    form.btnSelectZipFile->click();
    EXPECT_EQ(form.edtZipFile->text(), temp(QStringLiteral("chosen.zip")));

    form.edtDestinationFolder->setText(existing);
    dialogs.answer = temp(QStringLiteral("copies"));
    form.btnSelectFolder->click();
    EXPECT_EQ(form.edtDestinationFolder->text(), temp(QStringLiteral("copies")));
    form.edtDestinationFolder->setText(temp(QStringLiteral("not/there")));
    form.btnSelectFolder->click();

    ASSERT_EQ(dialogs.asked.size(), 4);
    const foundation::ui::FileDialogRequest &zip = dialogs.asked[0];
    EXPECT_EQ(zip.Kind, FileDialogKind::Save);
    EXPECT_EQ(zip.StartFolder, existing);
    EXPECT_TRUE(zip.FileName.isEmpty());
    EXPECT_EQ(zip.DefaultExt, QStringLiteral("zip"));
    EXPECT_TRUE(zip.OverwritePrompt);
    EXPECT_EQ(
        foundation::ui::FileDialogNameFilters(zip.Filter),
        QStringList({ QStringLiteral("Zip files (*.zip)"), QStringLiteral("All files (*.*)") }));
    EXPECT_TRUE(zip.Title.isEmpty());
    EXPECT_EQ(dialogs.asked[2].Kind, FileDialogKind::Folder);
    EXPECT_EQ(dialogs.asked[2].StartFolder, existing);
    EXPECT_EQ(dialogs.asked[2].Title, QStringLiteral("Select folder"));
    // The program's own folder under the documents folder.
    EXPECT_EQ(dialogs.asked[3].StartFolder,
              QDir(foundation::GetDocumentsFolder()).filePath(QStringLiteral("Merge/")));
}

// The first-run window's pictures ask the shared choosers: a branch's project file starts in
// the program's folder (or beside the file named) and offers every file too; the current
// project offers project files only; the chosen root folder ends in a separator.
TEST_F(ProjectWindowsTest, FirstRunChoosersOfferProjectFilesWhereThePathsPoint)
{
    using foundation::ui::FileDialogKind;
    TFirstRunOptions options;
    TDiffFirstRun_form form(options);
    FileDialogAnswers dialogs;
    const QString project = QDir(sourceFolder(QStringLiteral("p"), {})).filePath("a.edp");

    form.edtSourceBranch->clear();
    dialogs.answer = project;
    form.imgSourceBranch->click();
    EXPECT_EQ(form.edtSourceBranch->text(), project);
    dialogs.answer.clear();
    form.imgSourceBranch->click();
    EXPECT_EQ(form.edtSourceBranch->text(), project);
    form.edtCurrentProject->setText(project);
    form.imgCurrentProject->click();
    dialogs.answer = temp(QStringLiteral("root"));
    form.imgProjectRootFolder->click();
    EXPECT_EQ(form.edtProjectRootFolder->text(), temp(QStringLiteral("root/")));

    const QString branchFilter = QStringLiteral("Magic xpa project files (*.edp);;All files (*.*)");
    const struct
    {
        FileDialogKind kind;
        QString start;
        QString file;
        QString filters;
    } expected[] = {
        { FileDialogKind::Open, QCoreApplication::applicationDirPath(), QString(), branchFilter },
        { FileDialogKind::Open, temp(QStringLiteral("p")), QStringLiteral("a.edp"), branchFilter },
        { FileDialogKind::Open, temp(QStringLiteral("p")), QStringLiteral("a.edp"),
          QStringLiteral("Magic xpa project files (*.edp)") },
        { FileDialogKind::Folder, QString(), QString(), QString() },
    };
    ASSERT_EQ(dialogs.asked.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const foundation::ui::FileDialogRequest &asked = dialogs.asked[qsizetype(i)];
        EXPECT_EQ(asked.Kind, expected[i].kind) << i;
        EXPECT_EQ(asked.StartFolder, expected[i].start) << i;
        EXPECT_EQ(asked.FileName, expected[i].file) << i;
        EXPECT_EQ(foundation::ui::FileDialogNameFilters(asked.Filter).join(";;"),
                  expected[i].filters)
            << i;
    }
}
