// NUVDemoLinksWindow: the demonstration host's window, a toolkit multi-list of
// links and a status combo, listening to both as a host dialog does.
#pragma once

#include <string>
#include <vector>

#include "NUVDialog.h"
#include "NUVDlgCombo.h"
#include "NUVDlgMultiList.h"

class NUVDemoLinksWindow : public NUVDialog {
 public:
  // Columns of the list, from 0 as the toolkit counts them.
  enum { PointingColumn = 0, PointedColumn = 1, StatusColumn = 2 };

  NUVDemoLinksWindow();
  NUVDemoLinksWindow(const NUVDemoLinksWindow&) = delete;
  NUVDemoLinksWindow& operator=(const NUVDemoLinksWindow&) = delete;
  ~NUVDemoLinksWindow() override;

  // The children, owned as members: they leave the window before it goes.
  NUVDlgMultiList& List() { return _List; }
  NUVDlgCombo& Combo() { return _Combo; }

  // What the window heard from its children since the last call, one line
  // per notification, oldest first.
  std::vector<std::string> TakeEvents();

 private:
  void OnHeaderClick(NUVCommand* iSender, NUVNotification* iNotification, void* iData);
  void OnRowsSelect(NUVCommand* iSender, NUVNotification* iNotification, void* iData);
  void OnStatusPick(NUVCommand* iSender, NUVNotification* iNotification, void* iData);

  NUVDlgMultiList _List;
  NUVDlgCombo _Combo;
  std::vector<std::string> _Events;
};
