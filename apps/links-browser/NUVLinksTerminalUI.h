// NUVLinksTerminalUI: the interactive links browser, full screen on ncurses.
#pragma once

class NUVLinksBrowserDialog;
class NUVLinksTable;

class NUVLinksTerminalUI {
 public:
  NUVLinksTerminalUI(NUVLinksBrowserDialog& iDialog, const NUVLinksTable& iTable)
      : _Dialog(iDialog), _Table(iTable) {}
  int Run();

 private:
  NUVLinksBrowserDialog& _Dialog;  // borrowed
  const NUVLinksTable& _Table;     // borrowed
};
