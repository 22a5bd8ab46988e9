// NUVDialog: a dialog object in the toolkit's tree of dialogs, with an
// identifier, a style and a title.
//
// Ownership: a parent does not own its children. It lists them, borrowed, in
// the order they were made; a child leaves that list when it is destroyed,
// and a parent that is destroyed first leaves its children without a parent.
// Whoever creates a dialog object keeps it alive (by value, or by the
// reference that `new` gave) and destroys or releases it.
#pragma once

#include <cstdint>
#include <vector>

#include "NUVCommand.h"
#include "NUVDialogObserver.h"
#include "NUVString.h"
#include "NUVUnicodeString.h"

class NUVPLATFORM_API NUVDialog : public NUVCommand {
 public:
  // iParent is borrowed and may be null (a window of its own). The style bits
  // are kept as given; the toolkit gives none of them a meaning.
  NUVDialog(NUVDialog* iParent, const NUVString& iIdentifier, std::uint64_t iStyle = 0);
  // A copy is a new child of the same parent, with the same identifier, style
  // and title.
  NUVDialog(NUVDialog& iOther);
  // Copies the title; the target keeps its own parent, identifier and style.
  NUVDialog& operator=(const NUVDialog& iOther);
  ~NUVDialog() override;

  NUVDialog* GetParent() const noexcept { return _Parent; }  // borrowed, may be null
  const NUVString& GetIdentifier() const noexcept { return _Identifier; }
  std::uint64_t GetStyle() const noexcept { return _Style; }

  void SetTitle(const NUVUnicodeString& iTitle);
  const NUVUnicodeString& GetTitle() const noexcept { return _Title; }

  // --- a front end that shows it (see NUVDialogObserver) ---
  // iObserver is borrowed and may be null (none); it replaces the one
  // before, which hears Detached when another takes its place (an observer
  // that leaves sets none, and hears nothing). A copy has no observer. The
  // Detached notice is told as every other notice is: the observer that
  // hears it must not change the columns or the rows, nor destroy the
  // dialog object (a fatal stop); what it throws passes through here, with
  // the new observer in place.
  void SetObserver(NUVDialogObserver* iObserver);
  NUVDialogObserver* GetObserver() const noexcept { return _Observer; }
  // The observer has shown the content as it is now: its next change tells
  // the observer again.
  void ContentShown() noexcept { _ContentQuiet = _Observer == nullptr; }

  // Children, from 0, in the order they were made; borrowed.
  int GetChildCount() const noexcept { return static_cast<int>(_Children.size()); }
  NUVDialog* GetChild(int iIndex) const;  // iIndex from 0; null outside 0..count-1
  // The first child (not grandchild) with that identifier, or null.
  NUVDialog* FindChild(const NUVString& iIdentifier) const;

 protected:
  // Tells the observer, if any, of a change made (iIndex as
  // NUVDialogObserver::OnDialogChange says).
  void Notify(NUVDialogChange iChange, int iIndex = -1) {
    if (_Observer) NotifyObserver(iChange, iIndex);
  }
  // Called first by the operations that change the columns or the rows
  // (iOperation names one, "NUVDlgMultiList::SetColumnTitles"): while the
  // observer of this dialog object is being told of a change, such a change
  // is refused with a fatal stop that names it, for the code that notified
  // goes on with the state it had. Without an observer this is one test.
  void RefuseChangeFromObserver(const char* iOperation) const {
    if (_Observer) CheckNotNotifying(iOperation);
  }
  // Before the content changes: tells the observer once, until ContentShown.
  // Without an observer this is one test of a flag.
  void NoteContentChanging() {
    if (_ContentQuiet) return;
    _ContentQuiet = true;
    try {
      Notify(NUVDialogChange::Content);
    } catch (...) {
      _ContentQuiet = false;  // not told: the next change tells again
      throw;
    }
  }

 private:
  void Attach(NUVDialog* iParent);
  void NotifyObserver(NUVDialogChange iChange, int iIndex);
  void CheckNotNotifying(const char* iOperation) const;

  NUVDialog* _Parent;  // borrowed
  NUVString _Identifier;
  std::uint64_t _Style;
  NUVUnicodeString _Title;
  std::vector<NUVDialog*> _Children;       // borrowed
  NUVDialogObserver* _Observer = nullptr;  // borrowed, may be null
  bool _ContentQuiet = true;               // no Content notification due (no observer, or one sent)
};
