// NUVLinksTerminalUI: the interactive links browser, full screen on ncurses.
// It draws the dialog's combos above the list's columns, the header with the
// ordering column and its direction, a scrolling window of rows, the details
// pane and a help line; keys and mouse clicks reach the dialog as a person's
// actions through the toolkit.
#pragma once

#include <array>
#include <functional>
#include <string>

class NUVLinksBrowserDialog;
class NUVLinksScreenLayout;
class NUVLinksTable;

class NUVLinksTerminalUI {
 public:
  // iDialog and iTable (for the columns' widths) are borrowed.
  NUVLinksTerminalUI(NUVLinksBrowserDialog& iDialog, const NUVLinksTable& iTable);
  ~NUVLinksTerminalUI();
  NUVLinksTerminalUI(const NUVLinksTerminalUI&) = delete;
  NUVLinksTerminalUI& operator=(const NUVLinksTerminalUI&) = delete;

  // Runs until the person quits; the exit status (0, or 1 when the terminal
  // cannot be driven).
  int Run();

 private:
  // --- drawing ---
  void Draw();
  void DrawTooSmall(int iWidth, int iHeight);
  void DrawCombos(const NUVLinksScreenLayout& iLayout);
  void DrawHeader(const NUVLinksScreenLayout& iLayout);
  void DrawRows(const NUVLinksScreenLayout& iLayout);
  void DrawBottom(const NUVLinksScreenLayout& iLayout);
  void DrawPopup(const NUVLinksScreenLayout& iLayout);

  // --- what keys and clicks do; false: quit ---
  bool OnKey(int iKey);
  bool OnPopupKey(int iKey);
  void OnMouse();
  void MoveCursor(int iDelta);
  void SelectAtCursor();
  void Sort(int iColumn);
  void OpenCombo(int iColumn);
  void PickInPopup(int iRow);
  // Runs iStep (a sort or a filter); when it takes long, the message line
  // says iWhat meanwhile.
  void RunBusy(const std::string& iWhat, const std::function<void()>& iStep);
  // After the list was refilled: the cursor on the selected row, if any.
  void FollowSelection();
  void KeepCursorVisible();

  std::array<int, 5> WantedWidths() const;

  NUVLinksBrowserDialog& _Dialog;  // borrowed
  const NUVLinksTable& _Table;     // borrowed
  void* _Screen = nullptr;         // the curses SCREEN, owned while running
  bool _Colors = false;
  int _Cursor = 0;               // toolkit row under the cursor
  int _Top = 0;                  // first toolkit row drawn
  int _RowsHeight = 1;           // rows drawn at the last Draw
  bool _AwaitingColumn = false;  // after 'f': the next digit opens a combo
  int _PopupColumn = 0;          // the column whose combo is open, 0: none
  int _PopupCursor = 0;
  int _PopupTop = 0;
  int _PopupHeight = 1;  // rows drawn at the last Draw
  int _PopupX = 0;       // where the popup's rows were drawn
  int _PopupY = 0;
  int _PopupWidth = 0;
  std::string _Message;
};
