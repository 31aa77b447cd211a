// When either program's start-up shows its first-run window, as the user's settings decide.
#include "foundation/first_run_rule.h"

#include "registry_fixture.h"

using namespace foundation;

namespace {

using FirstRunRule = RegistryFixture;

} // namespace

TEST_F(FirstRunRule, TheWindowIsDueUntilShownOnceOrOnEveryRunWhenAsked)
{
    const struct
    {
        const char *shownAlready; // nullptr: absent
        const char *everyRun;
        bool due;
    } cases[] = {
        { nullptr, nullptr, true }, { "1", nullptr, false },
        { "1", "0", false },        { "0", "0", false }, // any value counts as shown
        { "0", "1", true },         { "1", "1", true },
        { nullptr, "1", true },     { "1", "yes", false }, // only "1" asks for every run
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.shownAlready ? c.shownAlready : "-") + "/"
                     + (c.everyRun ? c.everyRun : "-"));
        ASSERT_TRUE(DeleteRegistryValue(kFirstRunShownSetting));
        ASSERT_TRUE(DeleteRegistryValue(kFirstRunEveryRunSetting));
        if (c.shownAlready)
            ASSERT_TRUE(WriteRegistryString(kFirstRunShownSetting, QLatin1String(c.shownAlready)));
        if (c.everyRun)
            ASSERT_TRUE(WriteRegistryString(kFirstRunEveryRunSetting, QLatin1String(c.everyRun)));
        EXPECT_EQ(FirstRunWindowDue(), c.due);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

// The switch that hides the window does so even for a user who asked for it on every run.
TEST_F(FirstRunRule, TheHidingSettingsMakeTheWindowNoLongerDue)
{
    ASSERT_TRUE(WriteRegistryString(kFirstRunEveryRunSetting, QStringLiteral("1")));
    ASSERT_TRUE(FirstRunWindowDue());
    for (const SettingValue &setting : FirstRunHiddenSettings())
        ASSERT_TRUE(WriteRegistryString(setting.name, setting.value));
    EXPECT_FALSE(FirstRunWindowDue());
}
