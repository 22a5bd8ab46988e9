// Shared libraries on POSIX systems: dlopen, dlsym, dlclose, dladdr.
#include "NUVSharedLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

// Wraps the POSIX dynamic loader: a handle from Open feeds Symbol and needs one matching Close,
// since dlopen counts its openings. RTLD_NOW makes missing functions fail here rather than at a
// later call, and RTLD_LOCAL keeps the library's names out of the lookups of others. The first
// dlerror drops a stale message, so the reason read after a failure belongs to this dlopen.
void* NUVSharedLibrary::Open(const char* iPath, std::string* oError) {
  if (!iPath) return nullptr;
  dlerror();
  void* handle = dlopen(iPath, RTLD_NOW | RTLD_LOCAL);
  if (!handle && oError) {
    const char* reason = dlerror();
    *oError = reason ? reason : "dlopen failed";
  }
  return handle;
}

void* NUVSharedLibrary::Symbol(void* iHandle, const char* iName) {
  if (!iHandle || !iName) return nullptr;
  return dlsym(iHandle, iName);
}

int NUVSharedLibrary::Close(void* iHandle) {
  return iHandle && dlclose(iHandle) == 0 ? 1 : 0;
}

int NUVSharedLibrary::IsLoaded(const char* iPath) {
  if (!iPath) return 0;
  // RTLD_NOLOAD loads nothing, but a hit still counts as one opening, which the dlclose below
  // gives back.
  void* handle = dlopen(iPath, RTLD_NOW | RTLD_NOLOAD);
  if (!handle) return 0;
  dlclose(handle);
  return 1;
}

std::string NUVSharedLibrary::FolderOf(const void* iAddress) {
  Dl_info info;
  if (!iAddress || dladdr(iAddress, &info) == 0 || !info.dli_fname) return "";
  const std::string path = info.dli_fname;
  const std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // A slash at 0 is the root itself; substr(0, 0) would give "", which means unknown.
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NUVSharedLibrary::FileName(const char* iModuleName, int iVariant) {
  if (!iModuleName || iVariant < 0 || iVariant > 1) return "";
  // The version of the SONAME: that of the modules made for this platform.
  const char* version = iVariant == 0 ? ".0" : "";
#if defined(__APPLE__)
  return std::string("lib") + iModuleName + version + ".dylib";
#else
  return std::string("lib") + iModuleName + ".so" + version;
#endif
}

int NUVSharedLibrary::Exists(const char* iPath) {
  return iPath && access(iPath, F_OK) == 0 ? 1 : 0;
}

char NUVSharedLibrary::Separator() {
  return '/';
}
