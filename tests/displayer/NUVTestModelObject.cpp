// The test model's objects: configurable answers and a record of every call.
#include "NUVTestModelObject.h"

#include <utility>

#include "NUVIBuildPath.h"
#include "NUVIPathAccess.h"
#include "NUVPathElement.h"
#include "NUVTestBuildPathTearOff.h"
#include "NUVTestPathAccessTearOff.h"

// The reference taken on the parent keeps the whole chain up to the root alive as long as this
// object, which NewPath relies on when it walks _Parent without a context.
NUVTestModelObject::NUVTestModelObject(const char* iName, NUVTestModelObject* iParent)
    : _Name(iName), _Parent(iParent) {
  if (_Parent) _Parent->AddRef();
}

NUVTestModelObject::~NUVTestModelObject() {
  // Runs before the parent is released, so the callback still finds the ancestors alive.
  if (_OnDestroy) _OnDestroy();
  if (_Parent) _Parent->Release();
}

HRESULT NUVTestModelObject::QueryInterface(REFIID iIID, void** oPPV) {
  if (!oPPV) return E_POINTER;
  NUVBaseUnknown* found = nullptr;
  if (iIID == NUVIBuildPath::ClassIID()) {
    // Recorded before the offer is checked, so a refused query shows in the calls too. Interfaces
    // other than these two go to the base class unrecorded.
    _Calls.push_back("QueryInterface NUVIBuildPath");
    if (_OffersBuildPath) found = new NUVTestBuildPathTearOff(this);
  } else if (iIID == NUVIPathAccess::ClassIID()) {
    _Calls.push_back("QueryInterface NUVIPathAccess");
    if (_OffersPathAccess) found = new NUVTestPathAccessTearOff(this);
  } else {
    return NUVBaseUnknown::QueryInterface(iIID, oPPV);
  }
  // The new interface object carries the one reference for the caller.
  *oPPV = found;
  // A refused query has also set the caller's pointer to null.
  return found ? S_OK : E_NOINTERFACE;
}

void NUVTestModelObject::Offer(int iBuildPath, int iPathAccess) {
  _OffersBuildPath = iBuildPath;
  _OffersPathAccess = iPathAccess;
}

void NUVTestModelObject::SetBuildAnswers(Answer iInContext, Answer iWithoutContext) {
  _InContext = iInContext;
  _WithoutContext = iWithoutContext;
}

HRESULT NUVTestModelObject::BuildPathElement(NUVPathElement* iContext, NUVPathElement** oPath) {
  // The probe runs before this call is recorded, so it sees only the earlier ones.
  if (_OnBuild) _OnBuild();
  _Calls.push_back(iContext ? "BuildPathElement in context" : "BuildPathElement without context");
  // Taken before any answer is made, so the count and the null check show what the caller passed
  // in. oPath itself must not be null, as it is read here.
  _BuildCalls.push_back({iContext, iContext ? iContext->RefCount() : 0, *oPath == nullptr});
  return Answering(iContext ? _InContext : _WithoutContext, iContext, oPath);
}

HRESULT NUVTestModelObject::Answering(Answer iAnswer, NUVPathElement* iContext,
                                      NUVPathElement** oPath) {
  switch (iAnswer) {
    case Answer::Build:
    case Answer::BuildWithFalse:
      *oPath = NewPath(iContext);
      if (!*oPath) return E_OUTOFMEMORY;
      return iAnswer == Answer::Build ? S_OK : S_FALSE;
    case Answer::Fail:
      return E_FAIL;
    case Answer::OtherFailure:
      return kOtherFailure;
    case Answer::SucceedWithoutPath:
      return S_OK;
    // Hands over the pointer without AddRef, so a caller that releases it after the failure drops
    // a reference it was never given.
    case Answer::FailWritingPath:
      *oPath = _ToWrite;
      return E_FAIL;
  }
  return E_NOTIMPL;  // not reached: every answer is handled above
}

NUVPathElement* NUVTestModelObject::GetPathElement() {
  _Calls.push_back("GetPathElement");
  return _AccessGivesPath ? NewPath(nullptr) : nullptr;
}

NUVPathElement* NUVTestModelObject::NewPath(const NUVPathElement* iContext) {
  NUVPathElement* path = new NUVPathElement;
  if (!path) return nullptr;
  if (iContext) {
    // Path items count from 1, so the loop includes GetSize().
    for (int i = 1; i <= iContext->GetSize(); ++i) path->AddChildElement(iContext->GetItem(i));
  } else {
    std::vector<NUVTestModelObject*> ancestors;
    for (NUVTestModelObject* o = _Parent; o; o = o->_Parent) ancestors.push_back(o);
    // Ancestors were gathered from the nearest up, so they are added in reverse: for a part under
    // a product under a root, the list is product, root and the path becomes root, product, part.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) path->AddChildElement(*it);
  }
  path->AddChildElement(this);
  _LastPath = path;
  return path;
}
