// Result codes of the object model. HRESULT is 32 bits and signed on every
// system, so that failures (high bit set) are negative.
//
// On Windows HRESULT, the codes below and SUCCEEDED/FAILED are the system's
// (<objbase.h>), with the same values, so that a host may include
// <windows.h> beside the platform's headers.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#include <objbase.h>
#else
typedef std::int32_t HRESULT;

#define NUV_HRESULT(value) (static_cast<HRESULT>(static_cast<std::uint32_t>(value)))

#define S_OK NUV_HRESULT(0x00000000u)
#define S_FALSE NUV_HRESULT(0x00000001u)
#define E_NOTIMPL NUV_HRESULT(0x80004001u)
#define E_NOINTERFACE NUV_HRESULT(0x80004002u)
#define E_POINTER NUV_HRESULT(0x80004003u)
#define E_FAIL NUV_HRESULT(0x80004005u)
#define E_OUTOFMEMORY NUV_HRESULT(0x8007000Eu)
#define E_INVALIDARG NUV_HRESULT(0x80070057u)

#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)
#endif

static_assert(sizeof(HRESULT) == 4, "HRESULT is 32 bits");
static_assert(E_FAIL < 0, "failures are negative");
static_assert(S_OK == 0 && S_FALSE == 1 && E_NOTIMPL == static_cast<HRESULT>(0x80004001u) &&
                  E_NOINTERFACE == static_cast<HRESULT>(0x80004002u) &&
                  E_POINTER == static_cast<HRESULT>(0x80004003u) &&
                  E_FAIL == static_cast<HRESULT>(0x80004005u) &&
                  E_OUTOFMEMORY == static_cast<HRESULT>(0x8007000Eu) &&
                  E_INVALIDARG == static_cast<HRESULT>(0x80070057u),
              "the codes have COM's values");
