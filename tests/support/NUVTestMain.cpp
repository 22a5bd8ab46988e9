// The main of every test binary: GoogleTest with the live-object listener.
#include <gtest/gtest.h>

#include "NUVLiveObjectListener.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new NUVLiveObjectListener);
  return RUN_ALL_TESTS();
}
