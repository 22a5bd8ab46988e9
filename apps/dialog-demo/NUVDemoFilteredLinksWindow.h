// NUVDemoFilteredLinksWindow: the demonstration host's window built on the
// module's list widgets: a filtered, sortable list of link lines and a
// filter combo per column, wired together as a host dialog does.
#pragma once

#include "NUVDialog.h"
#include "NUVFecCombo.h"
#include "NUVFecMultiList.h"
#include "NUVListValNUVBaseUnknown_var.h"

class NUVDemoFilteredLinksWindow : public NUVDialog {
 public:
  enum { ColumnCount = 4 };

  NUVDemoFilteredLinksWindow();
  NUVDemoFilteredLinksWindow(const NUVDemoFilteredLinksWindow&) = delete;
  NUVDemoFilteredLinksWindow& operator=(const NUVDemoFilteredLinksWindow&) = delete;
  ~NUVDemoFilteredLinksWindow() override;

  // Shows these lines (each entry a NUVFecMultiListLine; the list takes
  // references of its own) and offers the filter choices of every column.
  void Show(const NUVListValNUVBaseUnknown_var& iLines);

  // The children, owned as members. iColumn counts from 1.
  NUVFecMultiList& List() { return _List; }
  NUVFecCombo& Combo(int iColumn);

 private:
  // Any combo's pick: every column's filter is read again, the list
  // refreshed, the choices offered again (the picks stay picked).
  void OnFilterPick(NUVCommand* iSender, NUVNotification* iNotification, void* iData);
  void Refresh();

  NUVFecMultiList _List;
  NUVFecCombo _PointingCombo;
  NUVFecCombo _PointedCombo;
  NUVFecCombo _StatusCombo;
  NUVFecCombo _CommentCombo;
};
