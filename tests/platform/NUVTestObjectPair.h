// NUVTestObjectPair: a fixture with two test objects, values 1 and 2, for the
// tests of what holds references to objects of the model.
#pragma once

#include <gtest/gtest.h>

#include "NUVTestObject.h"

class NUVTestObjectPair : public ::testing::Test {
 protected:
  void SetUp() override {
    _A = new NUVTestObject(1);
    _B = new NUVTestObject(2);
    ASSERT_NE(_A, nullptr);
    ASSERT_NE(_B, nullptr);
  }
  void TearDown() override {
    if (_A) _A->Release();
    if (_B) _B->Release();
  }

  NUVTestObject* _A = nullptr;  // holds the creator's reference
  NUVTestObject* _B = nullptr;  // holds the creator's reference
};
