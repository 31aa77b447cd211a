#pragma once
// Every model test starts from an empty store and empty current data.

#include "model/store.h"

#include <gtest/gtest.h>

namespace model_test {

class ModelFixture : public ::testing::Test
{
protected:
    void SetUp() override { model::ResetModel(); }
    void TearDown() override { model::ResetModel(); }
};

} // namespace model_test
