// The dialog tree: children list themselves with their parent and leave it.
#include "NUVDialog.h"

#include <algorithm>
#include <cstdio>

#include "NUVFatalError.h"

namespace {
// The dialog objects whose observer is being told of a change, innermost
// first (an observer may change another dialog object, whose observer is
// then told in turn). Dialog objects belong to one thread.
struct NotifyingFrame {
  const NUVDialog* dialog;
  NotifyingFrame* outer;
};
NotifyingFrame* gNotifying = nullptr;

class NotifyingGuard {
 public:
  explicit NotifyingGuard(const NUVDialog* iDialog) : _Frame{iDialog, gNotifying} {
    gNotifying = &_Frame;
  }
  NotifyingGuard(const NotifyingGuard&) = delete;
  NotifyingGuard& operator=(const NotifyingGuard&) = delete;
  ~NotifyingGuard() { gNotifying = _Frame.outer; }

 private:
  NotifyingFrame _Frame;
};
}  // namespace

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

void NUVDialog::SetObserver(NUVDialogObserver* iObserver) noexcept {
  NUVDialogObserver* before = _Observer;
  if (before == iObserver) return;
  _Observer = iObserver;
  _ContentQuiet = iObserver == nullptr;
  // Told once the new one is in place: what it calls then sees the new state.
  if (before && iObserver) before->OnDialogChange(*this, NUVDialogChange::Detached, -1);
}

NUVDialogObserver::~NUVDialogObserver() = default;

void NUVDialog::NotifyObserver(NUVDialogChange iChange, int iIndex) {
  const NotifyingGuard notifying(this);
  _Observer->OnDialogChange(*this, iChange, iIndex);
}

void NUVDialog::CheckNotNotifying(const char* iOperation) const {
  for (const NotifyingFrame* frame = gNotifying; frame; frame = frame->outer) {
    if (frame->dialog != this) continue;
    char message[320];
    std::snprintf(message, sizeof message,
                  "%s called from the observer of dialog object \"%s\" while it is told of a "
                  "change (NUVDialogObserver::OnDialogChange): an observer reads the state and "
                  "must not change the columns or the rows; make the change after the "
                  "notification returns",
                  iOperation ? iOperation : "a change", _Identifier.CastToCharPtr());
    NUVFatalError(message);
  }
}
