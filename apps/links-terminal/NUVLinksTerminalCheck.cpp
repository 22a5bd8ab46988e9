// Kept apart from the terminal interface: <term.h> defines a macro for each
// terminal capability (lines, columns, ...).
#include "NUVLinksTerminalCheck.h"

#include <curses.h>
#include <term.h>

NUVLinksTerminalCheck::Answer NUVLinksTerminalCheck::Ask(int iFile) {
  int error = 0;
  if (setupterm(nullptr, iFile, &error) != OK) return Answer::Unknown;
  // A terminal that cannot move its cursor (TERM=dumb) would show only the
  // last line of the screen.
  const char* move = tigetstr("cup");
  // (char*)-1 is curses' answer for a capability that is not a string.
  const bool moves =
      move && move != reinterpret_cast<char*>(-1);  // NOLINT(performance-no-int-to-ptr)
  del_curterm(cur_term);
  return moves ? Answer::Drivable : Answer::CannotMoveItsCursor;
}
