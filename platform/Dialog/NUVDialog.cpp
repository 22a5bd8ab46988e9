// The dialog tree: children list themselves with their parent and leave it.
#include "NUVDialog.h"

#include <algorithm>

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
