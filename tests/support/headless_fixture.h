#pragma once
// A test on a fresh headless machine.
#include <gtest/gtest.h>

#include "backends/headless/headless_host.h"

class HeadlessTest : public ::testing::Test {
  protected:
    void SetUp() override { headless::installHeadless(); }
};
