// The platform's last word on a programming error.
#include "NUVFatalError.h"

#include <cstdio>
#include <cstdlib>

#include "NUVBaseUnknown_var.h"

void NUVFatalError(const char* iWhat) {
  std::fprintf(stderr, "NUVPlatform: fatal error: %s\n", iWhat ? iWhat : "(unknown)");
  std::fflush(stderr);
  std::abort();
}

void ThrowErrorNullVar() {
  NUVFatalError("a null smart pointer was dereferenced");
}
