#pragma once
// Every test starts from the state of a program that has just started: each layer that the
// test executable links is reset through its one reset, the highest layer first, and the
// start-up tables that a run builds before it loads anything (capacities, control-type names,
// property types, the event tables) are built once more. A fixture that needs another state
// (tables not built, particular settings) sets it up after this reset.
//
// The build tells which layers an executable links (VELTRANE_TEST_LINKS_<LAYER>, see
// cmake/modules.cmake), so one header serves every test folder.

#include "foundation/state_reset.h"
#ifdef VELTRANE_TEST_LINKS_MODEL
#include "model/capacities.h"
#include "model/program_loader.h"
#include "model/project_store.h"
#endif
#ifdef VELTRANE_TEST_LINKS_TEXT
#include "text/state_reset.h"
#endif
#ifdef VELTRANE_TEST_LINKS_COMPARE
#include "compare/state_reset.h"
#endif
#ifdef VELTRANE_TEST_LINKS_MERGE
#include "merge/state_reset.h"
#endif
#ifdef VELTRANE_TEST_LINKS_OUTPUT
#include "output/state_reset.h"
#endif
#ifdef VELTRANE_TEST_LINKS_MERGE_APP
#include "merge_app/state_reset.h"
#endif

#include <gtest/gtest.h>

// Resets every linked layer, the highest first, then builds the start-up tables.
inline void ResetAllState()
{
#ifdef VELTRANE_TEST_LINKS_MERGE_APP
    merge_app::ResetMergeApp();
#endif
#ifdef VELTRANE_TEST_LINKS_OUTPUT
    output::ResetOutput();
#endif
#ifdef VELTRANE_TEST_LINKS_MERGE
    merge::ResetMerge();
#endif
#ifdef VELTRANE_TEST_LINKS_COMPARE
    compare::ResetCompare();
#endif
#ifdef VELTRANE_TEST_LINKS_TEXT
    text::ResetText();
#endif
#ifdef VELTRANE_TEST_LINKS_MODEL
    model::ResetModel();
    // The component projects are settings and outlive a reset of the merge data; a test starts
    // without any.
    model::projectStore().App_Files.clear();
#endif
    foundation::ResetFoundation();
#ifdef VELTRANE_TEST_LINKS_MODEL
    model::InitGlobalTables();
    model::InitMagicEventTables();
#endif
}

// A test that starts and ends with ResetAllState.
class FreshStateTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetAllState(); }
    void TearDown() override { ResetAllState(); }
};
