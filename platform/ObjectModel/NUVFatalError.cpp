// The platform's last word on a programming error.
#include "NUVFatalError.h"

#include <cstdio>
#include <cstdlib>

#include "NUVBaseUnknown_var.h"

void NUVFatalError(const char* iWhat) {
  std::fprintf(stderr, "NUVPlatform: fatal error: %s\n", iWhat ? iWhat : "(unknown)");
  // abort need not flush open streams, so the message is pushed out first.
  std::fflush(stderr);
  std::abort();
}

void NUVFatalPosition(const char* iWhere, long long iPosition, long long iLast) {
  char message[200];
  // A long iWhere cuts the end of the message instead of overrunning the buffer; a negative iLast
  // shows as size 0.
  std::snprintf(message, sizeof message,
                "%s: position outside the list (position %lld, size %lld: positions go from 1 "
                "to the size)",
                iWhere ? iWhere : "a list", iPosition, iLast < 0 ? 0 : iLast);
  NUVFatalError(message);
}

// Must not return: the smart pointers' operator-> would go on to hand out the null pointer.
void ThrowErrorNullVar() {
  NUVFatalError("a null smart pointer was dereferenced");
}
