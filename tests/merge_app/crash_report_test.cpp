// The report left by an error that nothing caught, with the inputs zipped beside it only when
// the user allows it.
#include "startup_fixture.h"

#include "merge_app/crash_report.h"
#include "merge_app/ui/main_window.h"
#include "merge_app/ui/options_page.h"

#include "foundation/input_archive.h"

#include <QCheckBox>
#include <QFileInfo>

using namespace merge_app;

// Writes two reports from the same inputs, first with an empty permission callback and then with
// one that returns true. The first must lack the source line and leave no archive on disk. The
// second must name the very path computed here, and the zip must exist there.
TEST_F(StartupFixture, CrashReportNamesTheErrorAndTheArchive)
{
    Shell().SourceBranchFile = copy("program.xml", QStringLiteral("Prg_5.xml"));
    Shell().TargetBranchFile = temp(QStringLiteral("gone.xml"));
    QString archive;
    ASSERT_TRUE(foundation::GetTempFilePath(QStringLiteral("XMLSourceFiles.zip"), archive));
    // An archive left by an earlier run would make the check that none was written fail.
    QFile::remove(archive);

    SetCrashReportSourcesAllowed({});
    const QString withoutSources = WriteCrashReport(QStringLiteral("index out of range"));
    ASSERT_FALSE(withoutSources.isEmpty());
    QFile first(withoutSources);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QString firstText = QString::fromUtf8(first.readAll());
    EXPECT_TRUE(firstText.startsWith(QStringLiteral("Error: index out of range")));
    EXPECT_FALSE(firstText.contains(QStringLiteral("Source files:")));
    EXPECT_FALSE(QFileInfo::exists(archive));

    SetCrashReportSourcesAllowed([] { return true; });
    const QString withSources = WriteCrashReport(QStringLiteral("bad cast"));
    // The permission is withdrawn before the assertions, because a failed ASSERT returns from the
    // test at once and would leave it granted for later tests.
    SetCrashReportSourcesAllowed({});
    QFile second(withSources);
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        QString::fromUtf8(second.readAll()).contains(QStringLiteral("Source files: ") + archive));
    EXPECT_TRUE(QFileInfo::exists(archive));
    QFile::remove(archive);
    QFile::remove(withoutSources);
    QFile::remove(withSources);
}

// While the main window is open its option "Add source xml files to error report" decides,
// ticked or not on the options page; once it is gone the inputs stay home again.
TEST_F(StartupFixture, TheMainWindowsOptionDecidesWhetherTheInputsGoWithAReport)
{
    Shell().SourceBranchFile = copy("program.xml", QStringLiteral("Prg_7.xml"));
    QString archive;
    ASSERT_TRUE(foundation::GetTempFilePath(QStringLiteral("XMLSourceFiles.zip"), archive));
    // Writes one report and returns whether it names source files. The archive is removed before
    // and after, so each call judges its own zip, and the text and the zip must agree.
    const auto reportNamesArchive = [&archive] {
        QFile::remove(archive);
        const QString report = WriteCrashReport(QStringLiteral("bad index"));
        QFile file(report);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << report.toStdString();
        const bool named
            = QString::fromUtf8(file.readAll()).contains(QStringLiteral("Source files:"));
        // Closed before removal, since some platforms refuse to delete an open file.
        file.close();
        QFile::remove(report);
        const bool zipped = QFileInfo::exists(archive);
        QFile::remove(archive);
        EXPECT_EQ(named, zipped);
        return named;
    };
    {
        // The block ends the window's life, so the last check below runs without it.
        merge_app::ui::TForm1 window(nullptr);
        window.menuSettingsClick();
        QCheckBox *option = window.optionsPage().chkAddSourceFilesToErrorReport;
        ASSERT_NE(option, nullptr);
        option->setChecked(false);
        EXPECT_FALSE(reportNamesArchive());
        // Unlike setChecked, click emits the clicked signal, as a user's press does.
        option->click();
        ASSERT_TRUE(option->isChecked());
        EXPECT_TRUE(reportNamesArchive());
    }
    EXPECT_FALSE(reportNamesArchive());
}
