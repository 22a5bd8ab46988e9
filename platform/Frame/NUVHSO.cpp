// The highlight set: every change is announced at once.
#include "NUVHSO.h"

NUVHSO::NUVHSO() = default;

NUVHSO::~NUVHSO() = default;

void NUVHSO::AddElement(NUVBaseUnknown* iElement) {
  Insert(iElement, 1);
}

void NUVHSO::RemoveElement(NUVBaseUnknown* iElement) {
  Erase(iElement, 1);
}
