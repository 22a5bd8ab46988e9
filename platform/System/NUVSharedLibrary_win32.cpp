// Shared libraries on Windows: LoadLibraryW, GetProcAddress, FreeLibrary.
// The only file of the platform that includes <windows.h>; it includes no
// header of the object model (their IUnknown and HRESULT would clash).
#include "NUVSharedLibrary.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstring>

namespace {
std::wstring Wide(const char* iUTF8) {
  if (!iUTF8 || !*iUTF8) return std::wstring();
  const int count = MultiByteToWideChar(CP_UTF8, 0, iUTF8, -1, nullptr, 0);
  if (count <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(count), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, iUTF8, -1, &wide[0], count);
  wide.resize(static_cast<std::size_t>(count - 1));
  return wide;
}

// A path as the loader wants it: backslashes only (GetModuleHandleW compares
// paths exactly).
std::wstring WidePath(const char* iUTF8) {
  std::wstring path = Wide(iUTF8);
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  return path;
}

std::string Narrow(const wchar_t* iWide) {
  if (!iWide || !*iWide) return std::string();
  const int count = WideCharToMultiByte(CP_UTF8, 0, iWide, -1, nullptr, 0, nullptr, nullptr);
  if (count <= 0) return std::string();
  std::string narrow(static_cast<std::size_t>(count), '\0');
  WideCharToMultiByte(CP_UTF8, 0, iWide, -1, &narrow[0], count, nullptr, nullptr);
  narrow.resize(static_cast<std::size_t>(count - 1));
  return narrow;
}

std::string LastErrorText() {
  const DWORD code = GetLastError();
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string reason = "error " + std::to_string(static_cast<unsigned long>(code));
  if (length && text) reason += ": " + Narrow(text);
  if (text) LocalFree(text);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.pop_back();
  return reason;
}
}  // namespace

void* NUVSharedLibrary::Open(const char* iPath, std::string* oError) {
  if (!iPath) return nullptr;
  // No dialog box for a library that cannot be found or loaded.
  const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  HMODULE module = LoadLibraryW(WidePath(iPath).c_str());
  if (!module && oError) *oError = LastErrorText();
  SetErrorMode(previous);
  return reinterpret_cast<void*>(module);
}

void* NUVSharedLibrary::Symbol(void* iHandle, const char* iName) {
  if (!iHandle || !iName) return nullptr;
  FARPROC address = GetProcAddress(static_cast<HMODULE>(iHandle), iName);
  // A function or data address, handed out as a plain pointer.
  void* result = nullptr;
  static_assert(sizeof(result) == sizeof(address), "code and data pointers have one size");
  std::memcpy(&result, &address, sizeof(result));
  return result;
}

int NUVSharedLibrary::Close(void* iHandle) {
  return iHandle && FreeLibrary(static_cast<HMODULE>(iHandle)) ? 1 : 0;
}

int NUVSharedLibrary::Exists(const char* iPath) {
  if (!iPath) return 0;
  return GetFileAttributesW(WidePath(iPath).c_str()) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
}

int NUVSharedLibrary::IsLoaded(const char* iPath) {
  if (!iPath) return 0;
  return GetModuleHandleW(WidePath(iPath).c_str()) != nullptr ? 1 : 0;
}

std::string NUVSharedLibrary::FolderOf(const void* iAddress) {
  HMODULE module = nullptr;
  if (!iAddress || !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                       static_cast<LPCWSTR>(iAddress), &module)) {
    return "";
  }
  wchar_t path[MAX_PATH * 4];
  const DWORD length =
      GetModuleFileNameW(module, path, static_cast<DWORD>(sizeof path / sizeof path[0]));
  if (length == 0 || length >= sizeof path / sizeof path[0]) return "";
  const std::string full = Narrow(path);
  const std::string::size_type separator = full.find_last_of("\\/");
  return separator == std::string::npos ? "." : full.substr(0, separator);
}

std::string NUVSharedLibrary::FileName(const char* iModuleName, int iVariant) {
  if (!iModuleName) return "";
  // The Windows build names modules plainly (NUVFmuLinks.dll); a MinGW build
  // with CMake's defaults keeps the "lib" prefix.
  if (iVariant == 0) return std::string(iModuleName) + ".dll";
  if (iVariant == 1) return std::string("lib") + iModuleName + ".dll";
  return "";
}

char NUVSharedLibrary::Separator() {
  return '\\';
}
