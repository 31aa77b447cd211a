#pragma once
// What the text-file windows' tests start from: a fresh program state, a temporary folder for
// the files they compare, and a recording message service (the answer hook of every message
// box).

#include "fresh_state.h"

#include "compare_app/written_file.h"
#include "foundation/messages.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

class FilesUiTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        scoped = std::make_unique<foundation::ScopedMessageService>(messages);
    }
    void TearDown() override
    {
        scoped.reset();
        FreshStateTest::TearDown();
    }

    // Writes the bytes to a file of the temporary folder and gives its path.
    QString write(const QString &aName, const QByteArray &aBytes)
    {
        return compare_test::WriteTestFile(dir.path(), aName, aBytes);
    }

    QTemporaryDir dir;
    foundation::RecordingMessageService messages;
    std::unique_ptr<foundation::ScopedMessageService> scoped;
};
