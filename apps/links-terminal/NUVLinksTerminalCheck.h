// NUVLinksTerminalCheck: whether the terminal that TERM names can show the
// full-screen browser, asked of its terminfo entry before curses takes the
// screen (a refused newterm keeps memory that nothing frees).
#pragma once

namespace NUVLinksTerminalCheck {

enum class Answer { Drivable, Unknown, CannotMoveItsCursor };

// The terminal on file descriptor iFile, as TERM describes it.
Answer Ask(int iFile);

}  // namespace NUVLinksTerminalCheck
