// The filtered links window: the list, a combo per column, and the host's
// side of the road between them.
#include "NUVDemoFilteredLinksWindow.h"

// Ties one filter combo to each column of the link list. The constructor registers the same
// callback for every combo; a pick sets the filters of all columns from the combos and then
// refreshes. Show gives the list new lines and ends in the same Refresh, which updates the list
// before it reads the choices back into the combos. Columns count from 1 here.
NUVDemoFilteredLinksWindow::NUVDemoFilteredLinksWindow()
    : NUVDialog(nullptr, "FilteredLinksWindow"),
      _List(this, "LinkList", 0),
      _PointingCombo(this, "PointingFilter", 0),
      _PointedCombo(this, "PointedFilter", 0),
      _StatusCombo(this, "StatusFilter", 0),
      _CommentCombo(this, "CommentFilter", 0) {
  _List.SetTitle("Links");
  const NUVUnicodeString titles[ColumnCount] = {"Pointing document", "Pointed document", "Status",
                                                "Comment"};
  _List.SetColumnTitles(ColumnCount, titles);
  // Columns count from 1 but the titles array from 0, so column 1 takes titles[0], "Pointing
  // document".
  for (int column = 1; column <= ColumnCount; ++column) {
    NUVFecCombo& combo = Combo(column);
    combo.SetTitle(titles[column - 1]);
    AddAnalyseNotificationCB(
        &combo, combo.GetComboSelectNotification(),
        static_cast<NUVCommandMethod>(&NUVDemoFilteredLinksWindow::OnFilterPick), nullptr);
  }
}

NUVDemoFilteredLinksWindow::~NUVDemoFilteredLinksWindow() {
  // Runs before the members are destroyed, so the combos still exist while their callbacks are
  // removed.
  for (int column = 1; column <= ColumnCount; ++column) {
    RemoveAnalyseNotificationCB(&Combo(column), Combo(column).GetComboSelectNotification());
  }
}

NUVFecCombo& NUVDemoFilteredLinksWindow::Combo(int iColumn) {
  switch (iColumn) {
    case 1:
      return _PointingCombo;
    case 2:
      return _PointedCombo;
    case 3:
      return _StatusCombo;
    // Any number other than 1 to 3 lands here, not just 4.
    default:
      return _CommentCombo;
  }
}

void NUVDemoFilteredLinksWindow::Show(const NUVListValNUVBaseUnknown_var& iLines) {
  _List.SetLines(iLines);
  Refresh();
}

void NUVDemoFilteredLinksWindow::OnFilterPick(NUVCommand*, NUVNotification*, void*) {
  for (int column = 1; column <= ColumnCount; ++column) {
    _List.SetColumnFilter(column, Combo(column).GetSelectedFilter());
  }
  Refresh();
}

void NUVDemoFilteredLinksWindow::Refresh() {
  _List.UpdateVisu(1);
  for (int column = 1; column <= ColumnCount; ++column) {
    Combo(column).SetFilters(_List.GetPossibleFilters(column));
    _List.HideIfEmpty(column);
  }
}
