// The installation's machine-wide settings handed to a user who starts the program for the first
// time, and the test for a value that was ever stored. Both keys are INI files in a scratch
// folder for the test's length.

#include "compare_app/app/compare_settings.h"
#include "compare_app/app/startup.h"
#include "foundation/registry.h"
#include "fresh_state.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace compare_app::app;

// Tests fill the machine key, the user key or both through writeKey, run the copy or the whole
// program start, and read the user key back with userValues. SetUp sends both scopes of INI
// settings into the scratch folder before a key is opened, and TearDown resets the registry
// configuration that the tests share.
class MachineSettingsTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // QSettings takes a path only for objects made after this call, so both scopes are
        // redirected before any test opens a key.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("user"));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir.filePath("system"));
        foundation::RegistryConfig().RegistryKey = QStringLiteral("Software\\Corbisant 4");
        foundation::RegistryConfig().RegistryRoot = foundation::rrCurrentUser;
    }
    void TearDown() override { foundation::ResetRegistryConfig(); }

    // Clearing first leaves the key with exactly aValues, so an empty map gives a key that exists
    // but holds nothing. The sync writes the file at once, and the status then shows whether that
    // worked.
    static void writeKey(foundation::TRegistryRoot aRoot, const std::map<QString, QString> &aValues)
    {
        const std::shared_ptr<QSettings> key = foundation::OpenRegistryKey(aRoot);
        key->clear();
        for (const auto &[name, value] : aValues)
            key->setValue(name, value);
        key->sync();
        ASSERT_EQ(key->status(), QSettings::NoError);
    }

    // Reads only the key's direct values, each as text, so the result compares with the maps given
    // to writeKey.
    static std::map<QString, QString> userValues()
    {
        std::map<QString, QString> values;
        const std::shared_ptr<QSettings> key
            = foundation::OpenRegistryKey(foundation::rrCurrentUser);
        for (const QString &name : key->childKeys())
            values[name] = key->value(name).toString();
        return values;
    }

    QTemporaryDir dir;
};

const std::map<QString, QString> kInstalledValues = {
    { QStringLiteral("Language"), QStringLiteral("EN") },
    { QStringLiteral("Color_Changed"), QStringLiteral("13750783") },
    { QStringLiteral("CurrentProjectFile_single"), QStringLiteral("C:\\Projects\\Shop.edp") },
};

TEST_F(MachineSettingsTest, AFirstRunTakesTheInstallationsValues)
{
    writeKey(foundation::rrLocalMachine, kInstalledValues);
    ASSERT_TRUE(SettingsKeyExistsForMachine());
    ASSERT_FALSE(SettingsKeyExistsForUser());
    EXPECT_TRUE(CopyMachineSettingsToUser());
    EXPECT_TRUE(SettingsKeyExistsForUser());
    EXPECT_EQ(userValues(), kInstalledValues);
}

TEST_F(MachineSettingsTest, AUserKeyThatExistsIsNeverOverwritten)
{
    writeKey(foundation::rrLocalMachine, kInstalledValues);
    // The second case clears the "JA" left by the first. Both show that the user key's existence,
    // not its content, stops the copy.
    const struct
    {
        const char *name;
        std::map<QString, QString> user;
    } cases[] = {
        { "the user's own values", { { QStringLiteral("Language"), QStringLiteral("JA") } } },
        { "an empty user key", {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeKey(foundation::rrCurrentUser, c.user);
        ASSERT_TRUE(SettingsKeyExistsForUser());
        EXPECT_TRUE(CopyMachineSettingsToUser());
        EXPECT_EQ(userValues(), c.user);
    }
}

TEST_F(MachineSettingsTest, WithoutAMachineKeyNoUserKeyIsMade)
{
    ASSERT_FALSE(SettingsKeyExistsForMachine());
    // True here does not mean that something was copied: the call also returns it when the user
    // key already exists.
    EXPECT_TRUE(CopyMachineSettingsToUser());
    EXPECT_FALSE(SettingsKeyExistsForUser());
}

TEST_F(MachineSettingsTest, TheStartOfTheProgramCopiesTheInstallationsValues)
{
    writeKey(foundation::rrLocalMachine, kInstalledValues);
    HeadlessStartupScreens screens;
    // Nothing here calls the copy directly, so the values can reach the user key only through the
    // start itself.
    const StartupResult result = RunStartup({ QStringLiteral("corbisant") }, screens);
    EXPECT_TRUE(result.proceed);
    EXPECT_EQ(userValues(), kInstalledValues);
}

TEST_F(MachineSettingsTest, AStoredValueIsFoundWhateverItsLetterCase)
{
    writeKey(foundation::rrCurrentUser, { { QStringLiteral("AlternateColorInGrid"), "0" } });
    // "AlternateColor" is only the beginning of the stored name and must not match. The stored "0"
    // still counts as present.
    const struct
    {
        const char *name;
        bool present;
    } cases[] = {
        { "AlternateColorInGrid", true },
        { "alternatecoloringrid", true },
        { "AlternateColor", false },
        { "Language", false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsRegistryValuePresent(QLatin1String(c.name)), c.present) << c.name;
}

// The question itself creates the user key. Asked before CopyMachineSettingsToUser, it would leave
// an empty key that stops the copy.
TEST_F(MachineSettingsTest, AskingForAValueMakesTheUserKey)
{
    ASSERT_FALSE(SettingsKeyExistsForUser());
    EXPECT_FALSE(IsRegistryValuePresent(QStringLiteral("AlternateColorInGrid")));
    EXPECT_TRUE(SettingsKeyExistsForUser());
}

} // namespace
