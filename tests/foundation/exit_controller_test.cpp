/*
 * Tests how the program's end is recorded and carried out through one shared exit controller. The
 * fixture installs a hook that collects exit codes, so TerminateWithExitCode returns to the test
 * and the record can be read. The death tests clear the hook and let a child process really end,
 * checking its exit code and what it wrote to stderr.
 */
#include "foundation/exit_controller.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace foundation;

namespace {

class ExitControllerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        exitController().setTerminateHook([this](int code) { ends.push_back(code); });
        exitController().reset();
    }
    void TearDown() override
    {
        exitController().reset();
        // The hook captures this fixture, so it must be gone before the fixture is destroyed;
        // reset alone keeps it.
        exitController().setTerminateHook({});
    }

    std::vector<int> ends;
};

} // namespace

TEST_F(ExitControllerTest, TerminateRecordsTheCodeAndCallsTheHookOnce)
{
    EXPECT_FALSE(exitController().terminated());
    exitController().setExitCode(2);
    exitController().setOutputWritten(true);
    TerminateWithExitCode(13);
    // The list holds one entry, so the hook ran once, and 13 replaces the 2 set earlier.
    EXPECT_EQ(ends, std::vector<int> { 13 });
    EXPECT_TRUE(exitController().terminated());
    EXPECT_EQ(exitController().exitCode(), 13);
    EXPECT_TRUE(exitController().outputWritten());
}

TEST_F(ExitControllerTest, ResetClearsTheRecordButKeepsTheHook)
{
    exitController().setOutputWritten(true);
    TerminateWithExitCode(3);
    exitController().reset();
    EXPECT_EQ(exitController().exitCode(), 0);
    EXPECT_FALSE(exitController().outputWritten());
    EXPECT_FALSE(exitController().terminated());
    TerminateWithExitCode(1); // must reach the recording hook, not end the test process
    EXPECT_EQ(ends, (std::vector<int> { 3, 1 }));
}

TEST(ExitControllerDeathTest, DefaultEndsTheProcessWithTheCodeAndFlushesTheConsole)
{
    // In this style the child starts the test binary afresh and runs only this test, instead of
    // continuing from a fork of a process that may have threads.
    testing::GTEST_FLAG(death_test_style) = "threadsafe";
    EXPECT_EXIT(
        {
            exitController().setTerminateHook({});
            std::fputs("last words", stderr); // buffered output must not be lost
            TerminateWithExitCode(12);
        },
        testing::ExitedWithCode(12), "last words");
}

TEST(ExitControllerDeathTest, TheDefaultEndWaitsForTheWorkSetBeforeIt)
{
    testing::GTEST_FLAG(death_test_style) = "threadsafe";
    EXPECT_EXIT(
        {
            exitController().setTerminateHook({});
            exitController().setBeforeEnd([] { std::fputs("archive closed", stderr); });
            TerminateWithExitCode(0);
        },
        testing::ExitedWithCode(0), "archive closed");
}
