// Entries of the dictionary of creation functions.
#include "NUVFillDictionary.h"

#include "NUVComponentRegistry.h"
#include "NUVMetaClass.h"

NUVFillDictionary::NUVFillDictionary(NUVMetaClass* iImplementationMeta,
                                     NUVMetaClass* iInterfaceMeta, NUVCreateFunction iCreate,
                                     const char* iTypeName, int iTransfersReference)
    : _EntryNumber(0) {
  // No entry is made and the number stays 0; iImplementationMeta is required even when iTypeName
  // makes its own type name unneeded.
  if (!iImplementationMeta || !iInterfaceMeta || !iCreate) return;
  NUVComponentRegistry::Entry entry;
  // Only null falls back to the meta class: an empty iTypeName is kept as the entry's type name.
  entry.TypeName = iTypeName ? iTypeName : iImplementationMeta->TypeName();
  entry.Interface = iInterfaceMeta->ClassId();
  entry.InterfaceName = iInterfaceMeta->ClassName();
  entry.Create = iCreate;
  entry.TransfersReference = iTransfersReference ? 1 : 0;
  _EntryNumber = NUVComponentRegistry::Instance().AddEntry(entry);
}
