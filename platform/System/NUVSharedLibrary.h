// NUVSharedLibrary: the operating system's shared libraries, behind one small
// seam (NUVSharedLibrary_posix.cpp: dlopen; NUVSharedLibrary_win32.cpp:
// LoadLibraryW). This header includes no header of the object model: the
// system's seams stand below it.
#pragma once

#include <string>

#include "NUVPlatformExport.h"

class NUVPLATFORM_API NUVSharedLibrary {
 public:
  // Opens the library file iPath (UTF-8), running its initialisers when the
  // system had not loaded it yet. The handle, or null with the system's
  // reason in *oError (when oError is not null).
  static void* Open(const char* iPath, std::string* oError);
  // The address of the exported symbol iName of the library, or null.
  static void* Symbol(void* iHandle, const char* iName);
  // Gives back one opening of the library; the system unloads it (running
  // its unload routines) when no opening is left. Non-zero on success.
  static int Close(void* iHandle);
  // Non-zero while the system has the library file iPath loaded.
  static int IsLoaded(const char* iPath);
  // Non-zero when a file (or a link to one) named iPath (UTF-8) exists.
  static int Exists(const char* iPath);
  // The folder (no trailing separator) of the library or program that holds
  // iAddress; "" when unknown.
  static std::string FolderOf(const void* iAddress);
  // The file name of module iModuleName: variant 0, 1, ... in the order to
  // try; "" past the last variant. On ELF systems the name the runtime
  // package installs, the SONAME of the modules of this platform
  // ("libNUVFmuLinks.so.0"), then the development link
  // ("libNUVFmuLinks.so"); on macOS "libNUVFmuLinks.0.dylib" then
  // "libNUVFmuLinks.dylib"; on Windows "NUVFmuLinks.dll" then
  // "libNUVFmuLinks.dll".
  static std::string FileName(const char* iModuleName, int iVariant);
  // The separator of paths ('/' or '\\').
  static char Separator();
};
