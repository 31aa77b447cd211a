#pragma once
// A corpus pair loaded and compared as the compare program does it, for the tests that look at
// what a real comparison shows.

#include "compare_app/app/project_comparison.h"
#include "compare_app/readable_project.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

namespace compare_test {

// Loads and compares the project file aProject of the left and right folders of the corpus pair
// aPair. False when the corpus is not there, or when the comparison fails, which also fails the
// test. Corpus projects exported after the newest version the program reads are read through
// copies with the version lowered, below aScratch, which name the original source folders. What
// the comparison found goes to aProjects.
inline bool CompareCorpusPair(const char *aPair, const char *aProject, const QString &aScratch,
                              compare_app::compare::ComparedProjects &aProjects)
{
    const QString folder = QStringLiteral(VELTRANE_CORPUS_DIR "/compare/") + QLatin1String(aPair);
    const QString left = QDir(folder + QStringLiteral("/left")).filePath(QLatin1String(aProject));
    const QString right = QDir(folder + QStringLiteral("/right")).filePath(QLatin1String(aProject));
    if (!QFileInfo::exists(left) || !QFileInfo::exists(right))
        return false;
    const QDir scratch(aScratch);
    auto result = compare_app::app::LoadAndCompareProjects(
        ReadableProjectFile(left, scratch.filePath(QStringLiteral("l"))),
        ReadableProjectFile(right, scratch.filePath(QStringLiteral("r"))));
    EXPECT_EQ(result.outcome, compare_app::app::ProjectComparisonOutcome::Compared)
        << result.failedFile.toStdString() << " " << result.failureReason.toStdString();
    aProjects = std::move(result.projects);
    return result.outcome == compare_app::app::ProjectComparisonOutcome::Compared;
}

} // namespace compare_test
