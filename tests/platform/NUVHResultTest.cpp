// Result codes and identifiers: the sign rule of HRESULT and GUID equality.
#include <gtest/gtest.h>

#include <cstdint>

#include "IUnknown.h"
#include "NUVCaseName.h"
#include "NUVGuid.h"
#include "NUVHResult.h"

namespace {

// Pins the result codes to their 32-bit patterns and checks that SUCCEEDED and FAILED split them
// by sign, one table row per code. Two further tests compare identifiers, through the operators
// and through IsEqualIID, which answers 1 or 0.
struct ResultCase {
  const char* name;
  HRESULT code;
  std::uint32_t bits;
  bool success;
  friend void PrintTo(const ResultCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class NUVHResultCodes : public ::testing::TestWithParam<ResultCase> {};

TEST_P(NUVHResultCodes, Code_HasItsBitsAndItsSign) {
  const ResultCase& c = GetParam();
  // HRESULT is signed, so a failure such as 0x80004005 is a negative number; the cast gives back
  // its bit pattern for the comparison.
  EXPECT_EQ(static_cast<std::uint32_t>(c.code), c.bits);
  // S_FALSE is 1 and still a success, so comparing with S_OK is no substitute for this test.
  EXPECT_EQ(SUCCEEDED(c.code), c.success);
  EXPECT_EQ(FAILED(c.code), !c.success);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, NUVHResultCodes,
    ::testing::Values(ResultCase{"S_OK", S_OK, 0x00000000u, true},
                      ResultCase{"S_FALSE", S_FALSE, 0x00000001u, true},
                      ResultCase{"E_FAIL", E_FAIL, 0x80004005u, false},
                      ResultCase{"E_NOTIMPL", E_NOTIMPL, 0x80004001u, false},
                      ResultCase{"E_NOINTERFACE", E_NOINTERFACE, 0x80004002u, false},
                      ResultCase{"E_POINTER", E_POINTER, 0x80004003u, false},
                      ResultCase{"E_OUTOFMEMORY", E_OUTOFMEMORY, 0x8007000Eu, false},
                      ResultCase{"E_INVALIDARG", E_INVALIDARG, 0x80070057u, false}),
    NUVCaseName());

TEST(NUVGuid, Equality_ComparesEveryByte) {
  GUID a = {0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
  GUID b = a;
  EXPECT_TRUE(a == b);
  EXPECT_EQ(IsEqualIID(a, b), 1);
  // Only the last byte differs, so a comparison that stopped early would still call the two equal.
  b.Data4[7] = 9;
  EXPECT_TRUE(a != b);
  EXPECT_EQ(IsEqualIID(a, b), 0);
}

TEST(NUVGuid, StandardInterfaces_HaveDistinctIdentifiers) {
  EXPECT_TRUE(IID_IUnknown != IID_IDispatch);
  // Being distinct does not prove the values right, so one field of each is pinned as well.
  EXPECT_EQ(IID_IUnknown.Data4[0], 0xC0);
  EXPECT_EQ(IID_IDispatch.Data1, 0x00020400u);
}

}  // namespace
