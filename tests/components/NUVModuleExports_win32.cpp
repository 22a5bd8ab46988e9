// The names that a module exports, and that the program imports, on Windows:
// the export directory of the loaded DLL and the import directory of the
// program's image, each name demangled as nm would show it.
#include "NUVModuleExports.h"

#include <cxxabi.h>

#include <cstdlib>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {
std::string Demangled(const char* iName) {
  int status = 0;
  char* text = abi::__cxa_demangle(iName, nullptr, nullptr, &status);
  const std::string result = status == 0 && text ? text : iName;
  std::free(text);
  return result;
}
}  // namespace

bool NUVModuleExports(const std::string&, void* iHandle, std::vector<std::string>* oNames) {
  // A module handle is the address at which the DLL's image is mapped.
  const unsigned char* base = static_cast<const unsigned char*>(iHandle);
  if (!base) return false;
  const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  if (dos->e_magic != IMAGE_DOS_SIGNATURE) return false;
  const IMAGE_NT_HEADERS* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  if (nt->Signature != IMAGE_NT_SIGNATURE) return false;
  const IMAGE_DATA_DIRECTORY& directory =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  if (directory.VirtualAddress == 0) return true;  // a DLL that exports nothing
  const IMAGE_EXPORT_DIRECTORY* exports =
      reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
  const DWORD* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
    oNames->push_back(Demangled(reinterpret_cast<const char*>(base + names[i])));
  }
  return true;
}

bool NUVProgramImports(std::vector<std::string>* oNames) {
  // The program's own image: its import directory lists, for each DLL, the
  // names it takes from it (or an ordinal, which has no name).
  const unsigned char* base = reinterpret_cast<const unsigned char*>(GetModuleHandleW(nullptr));
  if (!base) return false;
  const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const IMAGE_NT_HEADERS* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& directory =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (directory.VirtualAddress == 0) return true;
  for (const IMAGE_IMPORT_DESCRIPTOR* library =
           reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
       library->Name != 0; ++library) {
    const DWORD lookup =
        library->OriginalFirstThunk ? library->OriginalFirstThunk : library->FirstThunk;
    for (const IMAGE_THUNK_DATA* entry = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + lookup);
         entry->u1.AddressOfData != 0; ++entry) {
      if (IMAGE_SNAP_BY_ORDINAL(entry->u1.Ordinal)) continue;
      const IMAGE_IMPORT_BY_NAME* byName =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + entry->u1.AddressOfData);
      oNames->push_back(Demangled(reinterpret_cast<const char*>(byName->Name)));
    }
  }
  return true;
}
