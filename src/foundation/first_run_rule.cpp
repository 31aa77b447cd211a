/*
 * Decides from two stored settings whether the first-run window is due, and supplies the pair of
 * values that turns that answer to false.
 */
#include "foundation/first_run_rule.h"

#include "foundation/registry.h"

namespace foundation {

bool FirstRunWindowDue()
{
    const bool shownAlready = !ReadRegistryString(kFirstRunShownSetting).isEmpty();
    const bool everyRun = ReadRegistryString(kFirstRunEveryRunSetting) == QLatin1String("1");
    return !shownAlready || everyRun;
}

std::array<SettingValue, 2> FirstRunHiddenSettings()
{
    return { { { kFirstRunShownSetting, QStringLiteral("1") },
               { kFirstRunEveryRunSetting, QStringLiteral("0") } } };
}

} // namespace foundation
