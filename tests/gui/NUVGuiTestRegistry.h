// The test classes of the desktop front end, by name: the test program runs
// the one named by its first argument, so that each is a test of its own.
#pragma once

#include <QObject>

typedef QObject* (*NUVGuiTestFactory)();

bool NUVGuiRegisterTest(const char* iName, NUVGuiTestFactory iFactory);

#define NUV_GUI_TEST(Class)                                               \
  namespace {                                                             \
  const bool Class##Registered =                                          \
      NUVGuiRegisterTest(#Class, []() -> QObject* { return new Class; }); \
  }
