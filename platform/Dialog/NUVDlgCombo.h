// NUVDlgCombo: the toolkit's combo box. Rows count from 0. Headless, with a
// user surface (UserSelectRow) that picks a row as a person would and sends
// the selection notification.
//
// Caller errors (a row outside the combo, a negative height) change nothing
// and answer E_INVALIDARG.
#pragma once

#include <cstdint>
#include <vector>

#include "NUVDialog.h"
#include "NUVNotification.h"

class NUVPLATFORM_API NUVDlgCombo : public NUVDialog {
 public:
  NUVDlgCombo(NUVDialog* iParent, const NUVString& iIdentifier, std::uint64_t iStyle = 0);
  // A copy has the rows, selection and height of the source, and a
  // notification of its own, for which no callback is registered.
  NUVDlgCombo(NUVDlgCombo& iOther);
  // Copies rows, selection and height; the target keeps its place in the
  // tree and its notification.
  NUVDlgCombo& operator=(const NUVDlgCombo& iOther);
  ~NUVDlgCombo() override;

  // Removes every row; nothing is selected any more.
  void ClearLine();
  // Adds a row with iText: iPosition -1 appends, 0..GetLineCount() inserts
  // before that row. iOption 64 (plain text) is the only option.
  HRESULT SetLine(const NUVUnicodeString& iText, int iPosition = -1, int iOption = 64);
  int GetLineCount() const noexcept { return static_cast<int>(_Rows.size()); }
  NUVUnicodeString GetLine(int iRow) const;  // iRow from 0; empty outside the rows

  // The selected row (from 0), -1 when none.
  int GetSelect() const noexcept { return _Selected; }
  // Selects row iRow (from 0). iNotify non-zero also sends the selection notification,
  // as a person's pick does; 0 does not. Row 0 of a combo without rows is
  // accepted and leaves nothing selected.
  HRESULT SetSelect(int iRow, int iNotify = 0);

  // How many rows show at once when the combo opens.
  HRESULT SetVisibleTextHeight(int iRows);
  int GetVisibleTextHeight() const noexcept { return _VisibleTextHeight; }

  // Sent when the user picks a row (owned by the combo, borrowed by callers).
  NUVNotification* GetComboSelectNotification() { return &_SelectionChange; }

  // What a person does: picks row iRow (from 0), which selects it and sends the
  // selection notification. A row outside the combo does nothing.
  HRESULT UserSelectRow(int iRow);

 private:
  std::vector<NUVUnicodeString> _Rows;
  int _Selected = -1;
  int _VisibleTextHeight = 0;
  NUVNotification _SelectionChange{"ComboSelect"};
};
