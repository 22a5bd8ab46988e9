// NUVCaseName: names each case of a table-driven test after the `name` field
// of its row, so that test names stay readable and stable from run to run.
#pragma once

#include <gtest/gtest.h>

#include <string>

struct NUVCaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& iInfo) const {
    return iInfo.param.name;
  }
};
