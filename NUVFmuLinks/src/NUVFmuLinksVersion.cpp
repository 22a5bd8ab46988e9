// The version of the library itself, as the headers it was built with give it.
#include "NUVFmuLinksVersion.h"

int NUVFmuLinksVersion() {
  return NUVFMULINKS_VERSION;
}
