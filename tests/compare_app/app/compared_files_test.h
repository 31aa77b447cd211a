#pragma once
// What the tests of the comparisons of real files start from: the shared compared lists empty
// at the start and at the end, messages recorded, and a scratch folder of their own for the
// copies of corpus files the program can read.

#include "../kept_comparison.h"
#include "compare_app/app/file_comparison.h"
#include "compare_app/app/project_comparison.h"
#include "foundation/messages.h"
#include "fresh_state.h"
#include "side_loading.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class ComparedFilesTest : public FreshStateTest, protected KeptComparison
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        compare_app::app::ClearAllCompareData();
        ASSERT_TRUE(scratch.isValid());
    }
    void TearDown() override
    {
        compare_app::app::ClearAllCompareData();
        FreshStateTest::TearDown();
    }

    // Most corpus files are exported after 4.8.1, which the version rule refuses: the
    // comparison reads a copy, in a folder of its own, whose version is lowered to one it reads,
    // the content as it is.
    QString readable(const QString &aFile)
    {
        const QString folder = scratch.filePath(QString::number(++copies));
        QDir().mkpath(folder);
        return side_loading::CopyWithSupportedVersion(aFile, folder);
    }

    // Compares two program files as a two-file command line does.
    compare_app::app::FileComparisonResult compareProgramFiles(const QString &aLeft,
                                                               const QString &aRight)
    {
        compare_app::app::CompareKindFlags flags;
        flags.FilesHoldPrograms = true;
        return kept(compare_app::app::CompareTwoFiles(aLeft, aRight, flags));
    }

    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
    QTemporaryDir scratch;
    int copies = 0;
};
