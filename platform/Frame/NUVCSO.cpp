// The current set of objects.
#include "NUVCSO.h"

// Forwards both changes to the inherited set; the caller decides whether each one is announced.
NUVCSO::NUVCSO() = default;

NUVCSO::~NUVCSO() = default;

void NUVCSO::AddElement(NUVBaseUnknown* iElement, int iNotify) {
  Insert(iElement, iNotify);
}

void NUVCSO::RemoveElement(NUVBaseUnknown* iElement, int iNotify) {
  Erase(iElement, iNotify);
}
