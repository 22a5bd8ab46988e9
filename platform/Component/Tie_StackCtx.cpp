// The frame of a forwarded TIE call in its class's context.
#include "Tie_StackCtx.h"

#include "NUVComponentRegistry.h"
#include "NUVTieContext.h"

Tie_StackCtx::Tie_StackCtx() noexcept : _Context(nullptr), _Place(nullptr), _Saved(nullptr) {}

Tie_StackCtx::~Tie_StackCtx() {
  if (_Place) *_Place = _Saved;
  if (_Context) {
    --_Context->_Depth;
    _Context->Release();
  }
}

NUVBaseUnknown* Tie_StackCtx::Run(NUVBaseUnknown* iContext, NUVBaseUnknown* iImpl) {
  if (_Context || !NUVComponentRegistry::Instance().IsLiveContext(iContext)) return iImpl;
  // Only live NUVTieContext objects are in the registry's set.
  _Context = static_cast<NUVTieContext*>(iContext);
  _Context->AddRef();
  _Place = &_Context->_Current;
  _Saved = *_Place;
  *_Place = iImpl;
  ++_Context->_Depth;
  ++_Context->_CallCount;
  return iImpl;
}
