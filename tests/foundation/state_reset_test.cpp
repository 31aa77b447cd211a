// The foundation's one reset: every state object back to how the program starts, while what
// another owner installed (the terminate hook, a scoped message service) stays in place.
#include "foundation/app_control.h"
#include "foundation/command_line.h"
#include "foundation/data_unit.h"
#include "foundation/exit_controller.h"
#include "foundation/file_utils.h"
#include "foundation/interned_names.h"
#include "foundation/messages.h"
#include "foundation/registry.h"
#include "foundation/settings_table.h"
#include "foundation/state_reset.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "foundation/user_messages.h"
#include "foundation/version_rules.h"
#include "foundation/vocabulary_state.h"

#include <gtest/gtest.h>

using namespace foundation;

namespace {

// The first half moves the state away from its start, the second checks that the reset brought it
// back. A field that was not changed beforehand would pass without any reset, so a new state
// object needs a line in both halves.
TEST(FoundationReset, EveryStateObjectGoesBackToItsStart)
{
    ParseCommandLine({ QStringLiteral("/bin/veltrane"), QStringLiteral("a.xml") });
    AppCtrl().ProductKind = 2;
    AppCtrl().CLI.Switches.MergeChangesWithoutUI = true;
    StartLoadingStopwatch();
    AddLoadingLog(QStringLiteral("Merge starting..."));
    SoftwareSettings().UILanguageFile = QStringLiteral("japanese.txt");
    InitUserMessages();
    RegistryConfig().RegistryKey = QStringLiteral("Software\\Elsewhere");
    SettingsTable().RegistrySettings.append(TRegSet {});
    FileUtilsState().InitialExportFolderUsed = true;
    SetSourceVersionFlags(QStringLiteral("1410"));
    Vocabulary().ProperNames.append(TProperName {});
    // Called for the entry it leaves in the vocabulary; the returned id is not needed.
    GetDisplayItemPropertyID(QStringLiteral("Color"));
    TPropertyClass::SetUserEntryPropertyIDs({ 4, 2 });
    exitController().setExitCode(3);
    exitController().setOutputWritten(true);

    ResetFoundation();

    EXPECT_EQ(AppCtrl().ProductKind, 0);
    EXPECT_FALSE(AppCtrl().CLI.Switches.MergeChangesWithoutUI);
    EXPECT_EQ(CommandLine().NoOfParameters, 0);
    EXPECT_TRUE(CommandLine().Parameters.isEmpty());
    EXPECT_TRUE(GetLoadingLog().isEmpty());
    EXPECT_FALSE(LoadingLogState().LoadingStopwatch.isValid());
    EXPECT_TRUE(SoftwareSettings().UILanguageFile.isEmpty());
    EXPECT_TRUE(UserMessages().NewTask.isEmpty());
    // The start is not always empty or zero: the key goes back to its default name.
    EXPECT_EQ(RegistryConfig().RegistryKey, QStringLiteral("Software\\Corbisant 4"));
    EXPECT_TRUE(SettingsTable().RegistrySettings.isEmpty());
    EXPECT_FALSE(FileUtilsState().InitialExportFolderUsed);
    EXPECT_FALSE(SourceVersionFlags().SourceIsV13Or14A);
    EXPECT_FALSE(SourceVersionFlags().SourceIsV1310OrLater);
    EXPECT_TRUE(Vocabulary().ProperNames.isEmpty());
    EXPECT_TRUE(Vocabulary().DisplayItemPropertyList.isEmpty());
    EXPECT_TRUE(TPropertyClass::UserEntryPropertyIDs().isEmpty());
    EXPECT_EQ(exitController().exitCode(), 0);
    EXPECT_FALSE(exitController().outputWritten());
}

TEST(FoundationReset, WhatAnotherOwnerInstalledStays)
{
    // Differs from the code 7 used below, so an uncalled hook is noticed. The hook writes to this
    // local by reference and must be removed before the test ends.
    int terminatedWith = -1;
    exitController().setTerminateHook([&terminatedWith](int aCode) { terminatedWith = aCode; });
    RecordingMessageService messages;
    {
        // The inner block ends this installation while the recording service still exists.
        const ScopedMessageService scoped(messages);
        ResetFoundation();
        // Compared by address: the very same service must still be installed, not an equal one.
        EXPECT_EQ(&messageService(), &messages);
        // A reset never turns a recording hook back into a real exit.
        exitController().terminate(7);
        EXPECT_EQ(terminatedWith, 7);
    }
    // An empty hook replaces the lambda before the local it refers to goes away; the reset then
    // clears the exit state left by the terminate call.
    exitController().setTerminateHook({});
    ResetFoundation();
}

} // namespace
