// A fixture for command-line comparisons run inside a current project: readable copies of a
// corpus project and of compared files, and the reference folder as the start-up takes it.
#pragma once

#include "../kept_comparison.h"
#include "../readable_project.h"
#include "compare_app/app/file_comparison.h"
#include "compare_app/app/project_comparison.h"
#include "compare_app/app/startup.h"
#include "compare_app/compare/repositories_loaded.h"
#include "compare_app/loading/project_loading.h"
#include "foundation/messages.h"
#include "fresh_state.h"
#include "side_loading.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class ReferenceProjectTest : public FreshStateTest, protected KeptComparison
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        compare_app::app::ClearAllCompareData();
        ASSERT_TRUE(scratch.isValid());
        compare_app::app::startupState().RepositoriesLoaded.CommandLineMode = true;
    }
    void TearDown() override
    {
        compare_app::app::ClearAllCompareData();
        compare_app::app::startupState().reset();
        compare_app::app::startupState().RepositoriesLoaded.reset();
        FreshStateTest::TearDown();
    }

    // The corpus projects' files are exported after 4.8.1, which the version rule refuses: the
    // project is read through a copy of its project file with the version lowered, and each
    // compared file through a copy with the version lowered, the content as it is.
    QString readableProject(const QString &aProjectFile)
    {
        return compare_test::ReadableProjectFile(aProjectFile,
                                                 scratch.filePath(QStringLiteral("project")));
    }
    QString readableCopy(const QString &aFile)
    {
        const QString folder = scratch.filePath(QString::number(++copies));
        QDir().mkpath(folder);
        return side_loading::CopyWithSupportedVersion(aFile, folder);
    }
    // The reference folder as the start-up takes it from the current project.
    void setReference(const QString &aProjectFile, bool aOption)
    {
        const QString project = readableProject(aProjectFile);
        ASSERT_FALSE(project.isEmpty());
        const QString folder = compare_app::loading::ReadProjectFile(project);
        ASSERT_FALSE(folder.isEmpty());
        compare_app::app::startupState().ReferenceSourceFolder = folder;
        compare_app::app::startupState().RepositoriesLoaded.SupportingFilesOption = aOption;
    }

    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
    QTemporaryDir scratch;
    int copies = 0;
};
