// The compare program's start-up asks for the first-run window as the user's settings say, and
// the "hide_proj_info" switch keeps it from being asked for again.
#include "compare_app/app/startup.h"
#include "foundation/first_run_rule.h"
#include "foundation/registry.h"
#include "fresh_state.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace compare_app::app;

// Runs the start-up on two fixture files with headless screens and looks for the first-run window
// among the calls those screens record. A test writes settings, calls firstRunShown and checks the
// answer; settings last from one call to the next within a test, so later steps build on earlier
// ones. SetUp must first point the settings at a scratch folder and write the Language value
// there.
class CompareFirstRunStartup : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Both scopes are moved because QSettings falls back to the system's file for a key the
        // user's file lacks. setPath has no effect on QSettings objects that already exist, so it
        // comes before any setting is written.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("user"));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir.filePath("system"));
        foundation::RegistryConfig().RegistryKey = QStringLiteral("Software\\Corbisant 4");
        foundation::RegistryConfig().RegistryRoot = foundation::rrCurrentUser;
        // The installation's key, without which the start-up ends at once.
        ASSERT_TRUE(
            foundation::WriteRegistryString(QStringLiteral("Language"), QStringLiteral("EN")));
    }
    void TearDown() override { foundation::ResetRegistryConfig(); }

    bool firstRunShown(const QStringList &aSwitches = {})
    {
        // New screens for each run, so calls holds this run's windows only.
        HeadlessStartupScreens screens;
        // The window is asked for once two files are accepted for comparing.
        const StartupResult result = RunStartup(
            QStringList { QStringLiteral("corbisant"),
                          QStringLiteral(VELTRANE_FIXTURES_DIR "/compare_run/left/Models.xml"),
                          QStringLiteral(VELTRANE_FIXTURES_DIR "/compare_run/right/Models.xml") }
                + aSwitches,
            screens);
        // A start-up that ended early would not ask for the window either, so without this check a
        // false answer could have the wrong cause.
        EXPECT_TRUE(result.proceed);
        return screens.calls.contains(QStringLiteral("first run"));
    }

    QTemporaryDir dir;
};

TEST_F(CompareFirstRunStartup, TheWindowShowsUntilShownOrOnEveryRunWhenAsked)
{
    EXPECT_TRUE(firstRunShown());
    ASSERT_TRUE(
        foundation::WriteRegistryString(foundation::kFirstRunShownSetting, QStringLiteral("1")));
    EXPECT_FALSE(firstRunShown());
    // The shown mark is still 1 here; the every-run setting outweighs it.
    ASSERT_TRUE(
        foundation::WriteRegistryString(foundation::kFirstRunEveryRunSetting, QStringLiteral("1")));
    EXPECT_TRUE(firstRunShown());
}

TEST_F(CompareFirstRunStartup, TheHidingSwitchStoresThatTheWindowWasShown)
{
    // Without the switch this setting alone would bring the window up.
    ASSERT_TRUE(
        foundation::WriteRegistryString(foundation::kFirstRunEveryRunSetting, QStringLiteral("1")));
    EXPECT_FALSE(firstRunShown({ QStringLiteral("-hide_proj_info") }));
    EXPECT_EQ(foundation::ReadRegistryString(foundation::kFirstRunShownSetting),
              QStringLiteral("1"));
    EXPECT_EQ(foundation::ReadRegistryString(foundation::kFirstRunEveryRunSetting),
              QStringLiteral("0"));
    // Run without the switch, so it is the stored 1 and 0 that keep the window away.
    EXPECT_FALSE(firstRunShown());
}

} // namespace
