// GUID, the 128-bit identifier of interfaces and classes.
//
// On Windows the host platform's object model is COM's: GUID, IID, CLSID,
// REFIID, REFCLSID, IsEqualIID and the comparisons of GUIDs are the system's
// (<objbase.h>), whose layout is this one, so that a host may include
// <windows.h> before or after the platform's headers.
#pragma once

#if defined(_WIN32)
#include <objbase.h>
#else
#include <cstdint>
#include <cstring>

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};

typedef GUID IID;
typedef GUID CLSID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;

inline bool operator==(const GUID& a, const GUID& b) {
  return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}
inline bool operator!=(const GUID& a, const GUID& b) {
  return !(a == b);
}
inline int IsEqualIID(REFIID a, REFIID b) {
  return a == b ? 1 : 0;
}
#endif

static_assert(sizeof(GUID) == 16, "a GUID is 128 bits");
