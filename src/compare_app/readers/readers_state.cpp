/*
 * Owns the readers' single shared state and returns it by mutable reference.
 */
#include "compare_app/readers/readers_state.h"

namespace compare_app::readers {

namespace {

ReadersState g_readers;

} // namespace

ReadersState &readersState()
{
    return g_readers;
}

} // namespace compare_app::readers
