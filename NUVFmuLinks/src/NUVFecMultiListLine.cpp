// The line class's special members, out of line: hosts construct, copy and
// destroy lines through the module, and the destructor anchors the class's
// virtual table here.
#include "NUVFecMultiListLine.h"

NUVFecMultiListLine::NUVFecMultiListLine() = default;

NUVFecMultiListLine::NUVFecMultiListLine(const NUVFecMultiListLine& iOther)
    : NUVBaseUnknown(iOther) {}

// A move takes nothing from iOther: the root part holds only what belongs to
// each object itself (its count, the runtime's values), so a move is a copy.
NUVFecMultiListLine::NUVFecMultiListLine(NUVFecMultiListLine&& iOther) noexcept
    : NUVBaseUnknown(iOther) {}

NUVFecMultiListLine& NUVFecMultiListLine::operator=(const NUVFecMultiListLine& iOther) {
  NUVBaseUnknown::operator=(iOther);
  return *this;
}

NUVFecMultiListLine& NUVFecMultiListLine::operator=(NUVFecMultiListLine&& iOther) noexcept {
  NUVBaseUnknown::operator=(iOther);
  return *this;
}

NUVFecMultiListLine::~NUVFecMultiListLine() = default;
