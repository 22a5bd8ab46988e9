// A GoogleTest listener that fails every test which ends with more (or fewer)
// live platform objects than it began with, and puts the allocation hook back
// to normal after each test.
#pragma once

#include <gtest/gtest.h>

class NUVLiveObjectListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo& iInfo) override;
  void OnTestEnd(const ::testing::TestInfo& iInfo) override;

 private:
  long _LiveAtStart = 0;
};
