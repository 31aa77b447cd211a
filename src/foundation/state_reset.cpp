/*
 * Runs the layer's separate resets one after another and holds no state itself. A new state object
 * is cleared here only once its own reset joins the list.
 */
#include "foundation/state_reset.h"

#include "foundation/app_control.h"
#include "foundation/command_line.h"
#include "foundation/data_unit.h"
#include "foundation/exit_controller.h"
#include "foundation/file_utils.h"
#include "foundation/registry.h"
#include "foundation/settings_table.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "foundation/user_messages.h"
#include "foundation/version_rules.h"
#include "foundation/vocabulary_state.h"

namespace foundation {

void ResetFoundation()
{
    ResetAppCtrl();
    ResetCommandLine();
    ResetLoadingLog();
    ResetSoftwareSettings();
    ResetUserInterface();
    ResetUserMessages();
    ResetRegistryConfig();
    ResetSettingsTable();
    ResetFileUtilsState();
    ResetSourceVersionFlags();
    Vocabulary().reset();
    // Afterwards IsPropertyAUserEntry is false for every id until the ids are set again.
    TPropertyClass::Reset();
    exitController().reset();
}

} // namespace foundation
