// NUVFmuPrivateServices: services of the file-menu framework to its modules.
#pragma once

#include "NUVPlatformExport.h"

class NUVPLATFORM_API NUVFmuPrivateServices {
 public:
  // Non-zero when the framework runs at level iLevel or above. The level is a
  // platform setting: the environment variable NUV_FMU_LEVEL (an integer)
  // when set, 11 otherwise, unless a host or a test sets it with SetLevel.
  static int IsNormalOrRecordGE(int iLevel);

  static void SetLevel(int iLevel);
  // Back to the environment's (or the default) level.
  static void ResetLevel();
  static int GetLevel();
  // How many times IsNormalOrRecordGE was asked since the last ResetCallCount.
  static long CallCount();
  static void ResetCallCount();
};
