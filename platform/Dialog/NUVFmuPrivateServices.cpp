// The framework level setting behind IsNormalOrRecordGE.
#include "NUVFmuPrivateServices.h"

#include <cstdlib>

namespace {
bool gLevelSet = false;
int gLevel = 0;
long gCalls = 0;

// Unset, empty or partly numeric text gives 11: "12x" stops at x. A number that overflows is
// clamped by strtol, then refused by the range check.
int LevelFromEnvironment() {
  const char* text = std::getenv("NUV_FMU_LEVEL");
  if (!text || !*text) return 11;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < -1000000 || value > 1000000) return 11;
  return static_cast<int>(value);
}
}  // namespace

int NUVFmuPrivateServices::IsNormalOrRecordGE(int iLevel) {
  ++gCalls;
  return GetLevel() >= iLevel ? 1 : 0;
}

void NUVFmuPrivateServices::SetLevel(int iLevel) {
  gLevelSet = true;
  gLevel = iLevel;
}

void NUVFmuPrivateServices::ResetLevel() {
  gLevelSet = false;
}

int NUVFmuPrivateServices::GetLevel() {
  // No level is cached: without SetLevel, the environment is read again on each call.
  return gLevelSet ? gLevel : LevelFromEnvironment();
}

long NUVFmuPrivateServices::CallCount() {
  return gCalls;
}

void NUVFmuPrivateServices::ResetCallCount() {
  gCalls = 0;
}
