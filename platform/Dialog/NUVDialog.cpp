// The dialog tree: children list themselves with their parent and leave it.
#include "NUVDialog.h"

#include <algorithm>
#include <cstdio>

#include "NUVDialogHostCall.h"
#include "NUVFatalError.h"

namespace {
// The calls of host code in progress, innermost first (an observer may change
// another dialog object, whose observer is then told in turn). A dialog
// object belongs to one thread at a time, but a worker that one is handed to
// tells its observer while the first thread tells others': each thread has
// its own stack, as it has its own calls.
thread_local NUVDialogHostCall* gHostCalls = nullptr;

// Every notice to an observer goes through here: while iObserver hears it,
// iDialog is among the dialog objects in host code, so that a change of its
// columns or rows, or its destruction, from the observer is refused; what
// the observer throws passes, the stack as it was.
void Tell(NUVDialog& iDialog, NUVDialogObserver& iObserver, NUVDialogChange iChange, int iIndex) {
  const NUVDialogHostCall call(&iDialog, NUVDialogHostCall::Observer);
  iObserver.OnDialogChange(iDialog, iChange, iIndex);
}

}  // namespace

NUVDialogHostCall::NUVDialogHostCall(const NUVDialog* iDialog, Kind iKind)
    : _Dialog(iDialog), _Kind(iKind), _Outer(gHostCalls) {
  gHostCalls = this;
}

NUVDialogHostCall::~NUVDialogHostCall() {
  gHostCalls = _Outer;
}

const NUVDialogHostCall* NUVDialogHostCall::Of(const NUVDialog* iDialog) {
  for (const NUVDialogHostCall* call = gHostCalls; call; call = call->_Outer) {
    if (call->_Dialog == iDialog) return call;
  }
  return nullptr;
}

const NUVDialogHostCall* NUVDialogHostCall::Of(const NUVDialog* iDialog, Kind iKind) {
  for (const NUVDialogHostCall* call = gHostCalls; call; call = call->_Outer) {
    if (call->_Dialog == iDialog && call->_Kind == iKind) return call;
  }
  return nullptr;
}

NUVDialog::NUVDialog(NUVDialog* iParent, const NUVString& iIdentifier, std::uint64_t iStyle)
    : _Parent(nullptr), _Identifier(iIdentifier), _Style(iStyle) {
  Attach(iParent);
}

NUVDialog::NUVDialog(NUVDialog& iOther)
    : NUVCommand(iOther),
      _Parent(nullptr),
      _Identifier(iOther._Identifier),
      _Style(iOther._Style),
      _Title(iOther._Title) {
  Attach(iOther._Parent);
}

NUVDialog& NUVDialog::operator=(const NUVDialog& iOther) {
  NUVCommand::operator=(iOther);
  _Title = iOther._Title;
  Notify(NUVDialogChange::Title);
  return *this;
}

NUVDialog::~NUVDialog() {
  // The code that told the observer goes on with this object once the
  // observer returns: it must still be there.
  if (const NUVDialogHostCall* call = NUVDialogHostCall::Of(this)) {
    char message[320];
    std::snprintf(message, sizeof message,
                  call->GetKind() == NUVDialogHostCall::Observer
                      ? "dialog object \"%s\" destroyed from its observer while it is told of a "
                        "change (NUVDialogObserver::OnDialogChange): destroy it once the "
                        "notification has returned"
                      : "dialog object \"%s\" destroyed from the sink of a drawing of it "
                        "(NUVDialogTextRenderer::SetSink): destroy it once Render has returned",
                  _Identifier.CastToCharPtr());
    NUVFatalError(message);
  }
  Notify(NUVDialogChange::Destroyed);
  for (NUVDialog* child : _Children) child->_Parent = nullptr;
  if (_Parent) {
    std::vector<NUVDialog*>& siblings = _Parent->_Children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
}

void NUVDialog::Attach(NUVDialog* iParent) {
  _Parent = iParent;
  if (_Parent) _Parent->_Children.push_back(this);
}

NUVDialog* NUVDialog::GetChild(int iIndex) const {
  if (iIndex < 0 || iIndex >= GetChildCount()) return nullptr;
  return _Children[static_cast<std::size_t>(iIndex)];
}

NUVDialog* NUVDialog::FindChild(const NUVString& iIdentifier) const {
  for (NUVDialog* child : _Children) {
    if (child->_Identifier == iIdentifier) return child;
  }
  return nullptr;
}

void NUVDialog::SetTitle(const NUVUnicodeString& iTitle) {
  _Title = iTitle;
  Notify(NUVDialogChange::Title);
}

void NUVDialog::SetObserver(NUVDialogObserver* iObserver) {
  NUVDialogObserver* before = _Observer;
  if (before == iObserver) return;
  _Observer = iObserver;
  _ContentQuiet = iObserver == nullptr;
  // Told once the new one is in place: what it calls then sees the new state.
  if (before && iObserver) Tell(*this, *before, NUVDialogChange::Detached, -1);
}

NUVDialogObserver::~NUVDialogObserver() = default;

void NUVDialog::NotifyObserver(NUVDialogChange iChange, int iIndex) {
  Tell(*this, *_Observer, iChange, iIndex);
}

void NUVDialog::CheckNotNotifying(const char* iOperation) const {
  const NUVDialogHostCall* call = NUVDialogHostCall::Of(this, NUVDialogHostCall::Observer);
  if (!call) return;
  char message[320];
  std::snprintf(message, sizeof message,
                "%s called from the observer of dialog object \"%s\" while it is told of a "
                "change (NUVDialogObserver::OnDialogChange): an observer reads the state and "
                "must not change the columns or the rows; make the change after the "
                "notification returns",
                iOperation ? iOperation : "a change", _Identifier.CastToCharPtr());
  NUVFatalError(message);
}
