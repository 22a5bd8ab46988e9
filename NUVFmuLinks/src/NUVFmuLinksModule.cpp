// The module's identity for the host's loader, and what runs when the host
// loads and unloads it. The class-wide members of NUVFecMultiList are
// defined first, then the three load-time initialisers in the order the
// host relies on: C++ orders static initialisation only within one
// translation unit, so all of it lives here.
#include <cstdlib>

#include "NUVDeskRootProperties.h"
#include "NUVFecExternalLink.h"
#include "NUVFecMultiList.h"
#include "NUVFmuLinksExport.h"
#include "NUVIExternalLink.h"
#include "NUVIRootProperties.h"
#include "TIENUVIExternalLinkNUVFecExternalLink.h"

// Defined before the load-time initialisers, so that they are constructed first.
int NUVFecMultiList::_CurrentOrder = 0;
NUVBaseUnknown_var NUVFecMultiList::_CurrentPriority;

// --- load-time initialisers, in this order ---

// 1. The runtime creates NUVDeskRootProperties whenever NUVIRootProperties is
//    asked of a Desk root object.
NUVFillDictionary NUVDeskRootProperties::_DictionaryEntry(
    NUVDeskRootProperties::MetaObject(), NUVIRootProperties::MetaObject(),
    &CreateBOANUVIRootPropertiesNUVDeskRootProperties, nullptr, 1);

// 2. The runtime creates the adapter's TIE whenever NUVIExternalLink is asked
//    of a NUVFecExternalLink.
NUVFillDictionary TIENUVIExternalLinkNUVFecExternalLink::_DictionaryEntry(
    NUVFecExternalLink::MetaObject(), NUVIExternalLink::MetaObject(),
    &CreateTIENUVIExternalLinkNUVFecExternalLink, nullptr, 1);

namespace {
// Runs when the module is unloaded (and at the end of a program that links
// it): lets go of the ranking that the last sort left behind.
void NUVFmuLinksUnload() {
  NUVFecMultiList::_CurrentPriority = static_cast<NUVBaseUnknown*>(nullptr);
}

// 3. The registration of the unload routine. A routine registered with
//    atexit by a shared library runs when that library is unloaded (or at
//    exit if it never is), before the destructors of the statics above.
[[maybe_unused]] const int kUnloadRoutineRegistered = std::atexit(&NUVFmuLinksUnload);
}  // namespace

// The loader checks this marker before it takes the library for a module.
extern "C" ExportedByNUVFmuLinks int KELVARO_MOLTA_INTERNAL_NUVFmuLinks() {
  return 1;
}
