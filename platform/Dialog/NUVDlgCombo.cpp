// State of the toolkit's combo box.
#include "NUVDlgCombo.h"

// Keeps a combo's rows as a vector of texts, with the index of the selected one beside it, -1 when
// there is none. A change of the rows first refuses a call made from the observer's own notice,
// then announces the coming change, then writes; a change of the selection writes first and tells
// afterwards. A person's pick goes through the same selection path as the program's, with the
// notification asked for.
NUVDlgCombo::NUVDlgCombo(NUVDialog* iParent, const NUVString& iIdentifier, std::uint64_t iStyle)
    : NUVDialog(iParent, iIdentifier, iStyle) {}

NUVDlgCombo::NUVDlgCombo(NUVDlgCombo& iOther)
    : NUVDialog(iOther),
      _Rows(iOther._Rows),
      _Selected(iOther._Selected),
      _VisibleTextHeight(iOther._VisibleTextHeight) {}

NUVDlgCombo& NUVDlgCombo::operator=(const NUVDlgCombo& iOther) {
  RefuseChangeFromObserver("NUVDlgCombo::operator=");
  NUVDialog::operator=(iOther);
  // The old rows are still in place while the observer hears this, and they stay if it throws.
  NoteContentChanging();
  _Rows = iOther._Rows;
  _Selected = iOther._Selected;
  _VisibleTextHeight = iOther._VisibleTextHeight;
  return *this;
}

NUVDlgCombo::~NUVDlgCombo() = default;

void NUVDlgCombo::ClearLine() {
  RefuseChangeFromObserver("NUVDlgCombo::ClearLine");
  NoteContentChanging();
  _Rows.clear();
  _Selected = -1;
}

HRESULT NUVDlgCombo::SetLine(const NUVUnicodeString& iText, int iPosition, int) {
  RefuseChangeFromObserver("NUVDlgCombo::SetLine");
  if (iPosition < -1 || iPosition > GetLineCount()) return E_INVALIDARG;
  NoteContentChanging();
  if (iPosition == -1) {
    _Rows.push_back(iText);
    return S_OK;
  }
  _Rows.insert(_Rows.begin() + iPosition, iText);
  // The selection follows its text: with row 2 selected, an insertion at 1 or 2 makes it 3, one at
  // 3 leaves it at 2.
  if (_Selected >= iPosition) ++_Selected;
  return S_OK;
}

NUVUnicodeString NUVDlgCombo::GetLine(int iRow) const {
  if (iRow < 0 || iRow >= GetLineCount()) return NUVUnicodeString();
  return _Rows[static_cast<std::size_t>(iRow)];
}

HRESULT NUVDlgCombo::SetSelect(int iRow, int iNotify) {
  // Tested before the range check, which would refuse row 0 of an empty combo.
  if (iRow == 0 && _Rows.empty()) {
    _Selected = -1;
    Notify(NUVDialogChange::Selection);
    return S_OK;
  }
  if (iRow < 0 || iRow >= GetLineCount()) return E_INVALIDARG;
  _Selected = iRow;
  Notify(NUVDialogChange::Selection);
  if (iNotify) SendNotification(&_SelectionChange);
  return S_OK;
}

HRESULT NUVDlgCombo::SetVisibleTextHeight(int iRows) {
  if (iRows < 0) return E_INVALIDARG;
  _VisibleTextHeight = iRows;
  return S_OK;
}

HRESULT NUVDlgCombo::UserSelectRow(int iRow) {
  if (iRow < 0 || iRow >= GetLineCount()) return E_INVALIDARG;
  return SetSelect(iRow, 1);
}
