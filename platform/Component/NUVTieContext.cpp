// The context object of TIE calls.
#include "NUVTieContext.h"

#include "ENUMTypeOfClass.h"
#include "NUVComponentRegistry.h"
#include "fct_RetrieveMetaObject.h"

NUVTieContext::NUVTieContext() : _Current(nullptr), _Depth(0), _CallCount(0) {
  // Tie_StackCtx::Run enters a frame only for an address the registry lists, so this call makes
  // the context usable.
  NUVComponentRegistry::Instance().AddLiveContext(this);
}

NUVTieContext::~NUVTieContext() {
  // From here on Run opens no frame for this address, even where a TIE class still keeps it.
  NUVComponentRegistry::Instance().RemoveLiveContext(this);
}

NUVMetaClass* NUVTieContext::MetaObject() {
  static NUVMetaClass* meta =
      fct_RetrieveMetaObject("NUVTieContext", NUVTypeOfClass_System, NUVBaseUnknown::MetaObject(),
                             "NUVnull", "System", sizeof(NUVTieContext));
  return meta;
}

NUVMetaClass* NUVTieContext::GetMetaObject() const {
  return MetaObject();
}
