// The report left by an error that nothing caught, with the inputs zipped beside it only when
// the user allows it.
#include "startup_fixture.h"

#include "merge_app/crash_report.h"

#include "foundation/input_archive.h"

#include <QFileInfo>

using namespace merge_app;

TEST_F(StartupFixture, CrashReportNamesTheErrorAndTheArchive)
{
    Shell().SourceBranchFile = copy("program.xml", QStringLiteral("Prg_5.xml"));
    Shell().TargetBranchFile = temp(QStringLiteral("gone.xml"));
    QString archive;
    ASSERT_TRUE(foundation::GetTempFilePath(QStringLiteral("XMLSourceFiles.zip"), archive));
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
