/*
 * Holds the program's single control record; a reset assigns over it, so references from AppCtrl
 * stay valid and see the emptied fields.
 */
#include "foundation/app_control.h"

namespace foundation {

namespace {

TAppCtrl appCtrl;

} // namespace

TAppCtrl &AppCtrl()
{
    return appCtrl;
}

void ResetAppCtrl()
{
    appCtrl = TAppCtrl();
}

TFileCaptions DefaultFileCaptions()
{
    return { QStringLiteral("Source branch"), QStringLiteral("Target branch"),
             QStringLiteral("Original version"), QStringLiteral("Merged output") };
}

} // namespace foundation
