// The element displayer: builds path elements for objects of the model and
// moves them into and out of the current editor's sets.
#include "NUVFecDisplayer.h"

#include "NUVBaseUnknown.h"
#include "NUVBaseUnknown_var.h"
#include "NUVCSO.h"
#include "NUVFrmEditor.h"
#include "NUVHSO.h"
#include "NUVIBuildPath.h"
#include "NUVIPathAccess.h"
#include "NUVPathElement.h"

namespace {

// Builds the path element of iObject (borrowed): through its NUVIBuildPath
// inside iContext (borrowed, may be null), then through NUVIBuildPath with no
// context, then through its NUVIPathAccess. An answer of exactly E_FAIL from
// NUVIBuildPath passes on to the next way; any other answer is final.
// *oPath must be null on entry; whenever the result is not negative it holds
// the path element, with one reference that passes to the caller.
HRESULT BuildElementPath(const NUVBaseUnknown* iObject, NUVPathElement* iContext,
                         NUVPathElement** oPath) {
  if (!iObject) return E_FAIL;
  // Both interfaces are asked for before either is used.
  NUVIBuildPath_var buildPath(iObject->GetImpl(0));
  NUVIPathAccess_var pathAccess(iObject->GetImpl(0));

  if (!!buildPath) {
    HRESULT hr = buildPath->BuildPathElement(iContext, oPath);
    if (hr == E_FAIL) {
      // A failed call leaves the out-parameter alone, as the interface says:
      // what it may have written is no reference of ours, and each call is
      // given a null one.
      *oPath = nullptr;
      hr = buildPath->BuildPathElement(nullptr, oPath);
    }
    if (hr != E_FAIL) {
      // A success without a path element would put a null into the editor's
      // set: it counts as having no path.
      if (SUCCEEDED(hr) && !*oPath) return E_FAIL;
      return hr;
    }
  }
  if (!!pathAccess) {
    *oPath = pathAccess->GetPathElement();
    return *oPath ? S_OK : E_FAIL;
  }
  return E_FAIL;
}

// Puts iElement into the set of type iSOType of the current editor, if there
// are both, and records it in ioDisplayed, which takes its own reference.
void PutIn(NUVFecDisplayer::SOType iSOType, NUVBaseUnknown* iElement,
           NUVListValNUVBaseUnknown_var& ioDisplayed) {
  if (iSOType == NUVFecDisplayer::HighlightSO) {
    if (NUVFrmEditor* editor = NUVFrmEditor::GetCurrentEditor()) {
      if (NUVHSO* set = editor->GetHSO()) set->AddElement(iElement);
    }
  } else if (iSOType == NUVFecDisplayer::CurrentSO) {
    if (NUVFrmEditor* editor = NUVFrmEditor::GetCurrentEditor()) {
      if (NUVCSO* set = editor->GetCSO()) set->AddElement(iElement, 1);
    }
  }
  ioDisplayed.Append(NUVBaseUnknown_var(iElement));
}

// Takes iElement out of the set of type iSOType of the current editor, if
// there are both.
void TakeOut(NUVFecDisplayer::SOType iSOType, NUVBaseUnknown* iElement) {
  if (iSOType == NUVFecDisplayer::HighlightSO) {
    if (NUVFrmEditor* editor = NUVFrmEditor::GetCurrentEditor()) {
      if (NUVHSO* set = editor->GetHSO()) set->RemoveElement(iElement);
    }
  } else if (iSOType == NUVFecDisplayer::CurrentSO) {
    if (NUVFrmEditor* editor = NUVFrmEditor::GetCurrentEditor()) {
      if (NUVCSO* set = editor->GetCSO()) set->RemoveElement(iElement, 1);
    }
  }
}

}  // namespace

NUVFecDisplayer::NUVFecDisplayer(SOType iSOType) : _SOType(iSOType), _Context(nullptr) {}

NUVFecDisplayer::~NUVFecDisplayer() {
  // A path or context let go here may run host code that calls this
  // displayer once more (a destructor's Highlight, SetContext): what that
  // shows or gives goes too, until nothing is left.
  while (_DisplayedElements.Size() > 0 || _Context) {
    while (_DisplayedElements.Size() > 0) Unlight();
    NUVPathElement* old = _Context;
    _Context = nullptr;
    if (old) old->Release();
  }
}

HRESULT NUVFecDisplayer::SetContext(NUVPathElement* iContext) {
  // The new reference is taken first, so that the context already held stays
  // alive even when the displayer holds its only reference.
  // The context let go is released last, once the new one is in place.
  if (iContext) iContext->AddRef();
  NUVPathElement* old = _Context;
  _Context = iContext;
  if (old) old->Release();
  return S_OK;
}

HRESULT NUVFecDisplayer::SetSOType(SOType iSOType) {
  if (iSOType == _SOType) return S_OK;
  // The copy keeps the elements alive while Unlight lets them go.
  const NUVListValNUVBaseUnknown_var shown = _DisplayedElements;
  Unlight();
  _SOType = iSOType;
  for (int i = 1; i <= shown.Size(); ++i) PutIn(_SOType, shown[i].Get(), _DisplayedElements);
  return S_OK;
}

namespace {

// A reference on an argument for the length of a call: the caller may have
// lent an element that the displayer shows, which Unlight lets go.
NUVBaseUnknown_var Held(const NUVBaseUnknown* iArgument) {
  return NUVBaseUnknown_var(const_cast<NUVBaseUnknown*>(iArgument));
}

}  // namespace

HRESULT NUVFecDisplayer::Highlight(const NUVBaseUnknown* iObject, const NUVPathElement* iContext) {
  const NUVBaseUnknown_var object = Held(iObject);
  const NUVBaseUnknown_var context = Held(iContext);
  Unlight();
  return Show(iObject, iContext);
}

HRESULT NUVFecDisplayer::Show(const NUVBaseUnknown* iObject, const NUVPathElement* iContext) {
  if (!iObject) return E_FAIL;
  const NUVBaseUnknown* impl = iObject->GetImpl(0);
  if (!impl || impl->IsNull()) return E_FAIL;

  // Path operations take the context as a plain pointer; they do not keep or
  // change it. The displayer's own is held for the call: the path building,
  // host code, may give the displayer another context.
  NUVPathElement* context = iContext ? const_cast<NUVPathElement*>(iContext) : _Context;
  const NUVBaseUnknown_var heldContext(iContext ? nullptr : _Context);
  NUVPathElement* path = nullptr;  // receives one reference from BuildElementPath
  const HRESULT built = BuildElementPath(iObject, context, &path);
  // The path building is host code, which may have called this displayer
  // and shown something meanwhile: that goes, so that the call that returns
  // last leaves its own element alone shown, or nothing when it fails. (A
  // path let go here may run host code in turn; putting in runs none.)
  while (_DisplayedElements.Size() > 0) Unlight();
  if (FAILED(built)) return E_FAIL;
  PutIn(_SOType, path, _DisplayedElements);
  path->Release();
  return S_OK;
}

HRESULT NUVFecDisplayer::Highlight(const NUVBaseUnknown* iObject,
                                   const NUVBaseUnknown* iContextElement) {
  const NUVBaseUnknown_var object = Held(iObject);
  const NUVBaseUnknown_var contextElement = Held(iContextElement);
  Unlight();
  NUVPathElement* contextPath = nullptr;
  // Only whether a path came out counts, not the result code. The
  // displayer's context is held while the context element's path is built
  // in it (host code, which may give the displayer another).
  if (iContextElement) {
    const NUVBaseUnknown_var heldContext(_Context);
    BuildElementPath(iContextElement, _Context, &contextPath);
  }
  // The path shown in is held for the call, an exception from the object's
  // path building included: the reference that came out passes to the holder.
  NUVBaseUnknown_var heldPath(contextPath);
  if (contextPath) {
    contextPath->Release();
  } else if (_Context) {
    contextPath = _Context;
    heldPath = _Context;
  }
  return Show(iObject, contextPath);
}

HRESULT NUVFecDisplayer::Unlight() {
  for (int i = 1; i <= _DisplayedElements.Size(); ++i) {
    TakeOut(_SOType, _DisplayedElements[i].Get());
  }
  _DisplayedElements.RemoveAll(1);
  return S_OK;
}
