#pragma once
// Every model test starts from an empty store and empty current data, with the start-up
// tables built (see fresh_state.h).

#include "fresh_state.h"
#include "model/store.h"

#include <gtest/gtest.h>

namespace model_test {

class ModelFixture : public FreshStateTest
{
};

} // namespace model_test
