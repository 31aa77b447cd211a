// Precompiled for every test executable: the QtCore headers of the libraries' own header and
// the test framework, which every test source includes, and the printing of Qt texts.
#pragma once
#include "pch_core.h"

#include "print_qt.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>
