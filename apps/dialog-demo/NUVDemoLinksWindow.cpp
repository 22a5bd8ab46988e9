// The demonstration window: its two children and the callbacks it registers
// for what the user does with them.
#include "NUVDemoLinksWindow.h"

#include <utility>

// Records what the user does with the list and the status combo as lines of text. The constructor
// registers one callback per notification and the destructor removes the same three while the
// children still exist. Each callback reads the new state from the widget itself, not from the
// notification, and appends one event. TakeEvents hands the events over; a status pick is only
// recorded and does not filter the list.
NUVDemoLinksWindow::NUVDemoLinksWindow()
    : NUVDialog(nullptr, "LinksWindow"), _List(this, "LinkList"), _Combo(this, "StatusFilter") {
  AddAnalyseNotificationCB(&_List, _List.GetListColumnActivateNotification(),
                           static_cast<NUVCommandMethod>(&NUVDemoLinksWindow::OnHeaderClick),
                           nullptr);
  AddAnalyseNotificationCB(&_List, _List.GetListSelectNotification(),
                           static_cast<NUVCommandMethod>(&NUVDemoLinksWindow::OnRowsSelect),
                           nullptr);
  AddAnalyseNotificationCB(&_Combo, _Combo.GetComboSelectNotification(),
                           static_cast<NUVCommandMethod>(&NUVDemoLinksWindow::OnStatusPick),
                           nullptr);
}

NUVDemoLinksWindow::~NUVDemoLinksWindow() {
  RemoveAnalyseNotificationCB(&_List, _List.GetListColumnActivateNotification());
  RemoveAnalyseNotificationCB(&_List, _List.GetListSelectNotification());
  RemoveAnalyseNotificationCB(&_Combo, _Combo.GetComboSelectNotification());
}

std::vector<std::string> NUVDemoLinksWindow::TakeEvents() {
  // Hands over the stored events and leaves an empty list behind, so no event is reported twice.
  return std::exchange(_Events, {});
}

void NUVDemoLinksWindow::OnHeaderClick(NUVCommand*, NUVNotification*, void*) {
  const int column = _List.GetSelectedColumn();
  _Events.push_back("header \"" + _List.GetColumnTitle(column).ConvertToUTF8() +
                    "\" clicked (column " + std::to_string(column) + ")");
}

void NUVDemoLinksWindow::OnRowsSelect(NUVCommand*, NUVNotification*, void*) {
  // The buffer is sized from the count first, since GetSelect fills an array that the caller
  // provides.
  std::vector<int> rows(static_cast<std::size_t>(_List.GetSelectCount()));
  _List.GetSelect(rows.data(), static_cast<int>(rows.size()));
  std::string event = "rows selected:";
  for (std::size_t k = 0; k < rows.size(); ++k) {
    // Rows 0 and 3 give "rows selected: 0, 3"; an empty selection skips the loop and gets " none"
    // below.
    event += (k == 0 ? " " : ", ") + std::to_string(rows[k]);
  }
  if (rows.empty()) event += " none";
  _Events.push_back(event);
}

void NUVDemoLinksWindow::OnStatusPick(NUVCommand*, NUVNotification*, void*) {
  _Events.push_back("status filter picked: \"" +
                    _Combo.GetLine(_Combo.GetSelect()).ConvertToUTF8() + "\"");
}
