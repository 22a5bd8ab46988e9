// Tests of the framework level behind IsNormalOrRecordGE: read from the
// NUV_FMU_LEVEL setting, overridden by SetLevel, and counted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "NUVCaseName.h"
#include "NUVFmuPrivateServices.h"

namespace {

// Sets the environment variable the level is read from, then checks through static calls which
// level results and what a question answers. The setting, the override and the call count outlive
// any one test, so the fixture resets them before and after each test and puts the saved setting
// back. Two parameterised suites take their cases as structs: one goes from a setting text to a
// level, the other from a level and an asked level to 0 or 1. The remaining tests check the order
// in which setting, override and reset take effect.
void SetEnvironment(const char* iName, const std::optional<std::string>& iValue) {
#ifdef _WIN32
  // _putenv_s removes the variable when the value is empty, so on Windows an empty setting and an
  // absent one are the same case.
  _putenv_s(iName, iValue ? iValue->c_str() : "");
#else
  if (iValue) {
    setenv(iName, iValue->c_str(), 1);
  } else {
    unsetenv(iName);
  }
#endif
}

// Puts the level setting, the override and the call count back as they were
// found, so that no test leaks its level into another.
class NUVFmuLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    // The text is copied because a later change of the environment may invalidate getenv's
    // pointer. An absent variable leaves _Saved without a value, which differs from an empty text.
    if (const char* value = std::getenv("NUV_FMU_LEVEL")) _Saved = value;
    NUVFmuPrivateServices::ResetLevel();
    NUVFmuPrivateServices::ResetCallCount();
  }
  void TearDown() override {
    // Without a saved value this removes the variable again instead of leaving it behind as set.
    SetEnvironment("NUV_FMU_LEVEL", _Saved);
    NUVFmuPrivateServices::ResetLevel();
    NUVFmuPrivateServices::ResetCallCount();
  }

  std::optional<std::string> _Saved;
};

struct LevelSetting {
  const char* name;
  // No value means the variable is absent; an empty string means it is set to nothing.
  std::optional<std::string> value;
  int level;
  friend void PrintTo(const LevelSetting& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class NUVFmuLevelSetting : public NUVFmuLevel,
                           public ::testing::WithParamInterface<LevelSetting> {};

TEST_P(NUVFmuLevelSetting, GivesTheLevel) {
  // SetUp has already dropped any override, so the level comes from this text. A number must use
  // up the whole text: "12x" gives 11, not 12.
  SetEnvironment("NUV_FMU_LEVEL", GetParam().value);
  EXPECT_EQ(NUVFmuPrivateServices::GetLevel(), GetParam().level);
}

// Anything but a whole integer in a sane range leaves the default level, 11.
INSTANTIATE_TEST_SUITE_P(
    Environment, NUVFmuLevelSetting,
    ::testing::Values(LevelSetting{"Unset", std::nullopt, 11}, LevelSetting{"Empty", "", 11},
                      LevelSetting{"Ten", "10", 10}, LevelSetting{"Twelve", "12", 12},
                      LevelSetting{"Negative", "-3", -3}, LevelSetting{"Zero", "0", 0},
                      LevelSetting{"NotANumber", "high", 11},
                      LevelSetting{"TrailingText", "12x", 11},
                      LevelSetting{"Huge", "99999999999999999999", 11}),
    NUVCaseName());

struct LevelQuestion {
  int level;
  int asked;
  int answer;
  friend void PrintTo(const LevelQuestion& iCase, std::ostream* oOut) {
    *oOut << "level " << iCase.level << ", asked " << iCase.asked;
  }
};

class NUVFmuLevelQuestion : public NUVFmuLevel,
                            public ::testing::WithParamInterface<LevelQuestion> {};

TEST_P(NUVFmuLevelQuestion, IsTrueAtTheAskedLevelOrAbove) {
  // The override makes the case independent of the environment it runs in.
  NUVFmuPrivateServices::SetLevel(GetParam().level);
  EXPECT_EQ(NUVFmuPrivateServices::IsNormalOrRecordGE(GetParam().asked), GetParam().answer);
}

// Level 10 asked 11 gives 0 and level 11 asked 11 gives 1, so equality counts as reached. The pair
// -1 and 0 shows that a negative level ranks below zero.
INSTANTIATE_TEST_SUITE_P(Levels, NUVFmuLevelQuestion,
                         ::testing::Values(LevelQuestion{10, 11, 0}, LevelQuestion{11, 11, 1},
                                           LevelQuestion{12, 11, 1}, LevelQuestion{-1, 0, 0},
                                           LevelQuestion{0, 0, 1}));

TEST_F(NUVFmuLevel, DefaultLevelAnswersTrueForEleven) {
  SetEnvironment("NUV_FMU_LEVEL", std::nullopt);
  EXPECT_EQ(NUVFmuPrivateServices::IsNormalOrRecordGE(11), 1);
  EXPECT_EQ(NUVFmuPrivateServices::IsNormalOrRecordGE(12), 0);
}

// Nothing is reset between the two settings, so a level remembered from the first question would
// fail the second.
TEST_F(NUVFmuLevel, TheSettingIsReadAtEachQuestion) {
  SetEnvironment("NUV_FMU_LEVEL", "10");
  EXPECT_EQ(NUVFmuPrivateServices::IsNormalOrRecordGE(11), 0);
  SetEnvironment("NUV_FMU_LEVEL", "11");
  EXPECT_EQ(NUVFmuPrivateServices::IsNormalOrRecordGE(11), 1);
}

TEST_F(NUVFmuLevel, SetLevelOverridesTheSettingUntilReset) {
  SetEnvironment("NUV_FMU_LEVEL", "5");
  NUVFmuPrivateServices::SetLevel(11);
  EXPECT_EQ(NUVFmuPrivateServices::GetLevel(), 11);
  EXPECT_EQ(NUVFmuPrivateServices::IsNormalOrRecordGE(11), 1);

  // Dropping the override brings back the setting, 5, and not the default of 11.
  NUVFmuPrivateServices::ResetLevel();
  EXPECT_EQ(NUVFmuPrivateServices::GetLevel(), 5);
  EXPECT_EQ(NUVFmuPrivateServices::IsNormalOrRecordGE(11), 0);
}

TEST_F(NUVFmuLevel, CountsTheQuestionsOnly) {
  EXPECT_EQ(NUVFmuPrivateServices::CallCount(), 0);
  NUVFmuPrivateServices::IsNormalOrRecordGE(11);
  NUVFmuPrivateServices::IsNormalOrRecordGE(3);
  NUVFmuPrivateServices::GetLevel();
  NUVFmuPrivateServices::SetLevel(2);
  // Only the two IsNormalOrRecordGE calls count, whatever they answered; reading or setting the
  // level adds nothing.
  EXPECT_EQ(NUVFmuPrivateServices::CallCount(), 2);

  NUVFmuPrivateServices::ResetCallCount();
  EXPECT_EQ(NUVFmuPrivateServices::CallCount(), 0);
  NUVFmuPrivateServices::IsNormalOrRecordGE(11);
  EXPECT_EQ(NUVFmuPrivateServices::CallCount(), 1);
}

}  // namespace
