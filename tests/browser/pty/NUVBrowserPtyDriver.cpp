// nuv_browser_pty_driver: runs a full-screen program in a pseudo-terminal,
// types keys and clicks into it, and checks what its screen shows.
//
//   nuv_browser_pty_driver [--size COLSxROWS] [--env NAME=VALUE]... STEP... -- PROGRAM [ARG]...
//
// Steps, in order:
//   --expect TEXT    wait until some row of the screen holds TEXT
//   --saw TEXT       after a --send: wait until some row held TEXT at some
//                    moment since those keys were sent, even if it is gone
//   --expect-at X,Y TEXT
//                    wait until row Y shows TEXT from cell X on (cells from 0)
//   --send KEYS      type KEYS: plain characters, \r \e \\ \xHH, and <Up> <Down>
//                    <Enter> <Esc> <F1>..<F5> <PgUp> <PgDn> <click:X,Y> (cells from 0)
//   --resize CxR     change the terminal's size (the program gets SIGWINCH)
//   --exit STATUS    wait for the program to end with STATUS, its terminal restored
// Exits 0 when every step holds; otherwise 1, with the screen as it was.
// A step that the program never satisfies fails after a generous wait, so that
// a broken program cannot hang the test suite.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "NUVTestTerminalScreen.h"

namespace {

constexpr std::chrono::seconds kPatience(60);

struct Step {
  std::string Kind;
  std::string Value;
};

struct Run {
  int Master = -1;
  pid_t Child = -1;
  NUVTestTerminalScreen* Screen = nullptr;  // borrowed
  bool Ended = false;
  int Status = 0;
};

[[noreturn]] void Fail(const Run& iRun, const std::string& iWhy) {
  std::fprintf(stderr, "nuv_browser_pty_driver: %s\n--- screen ---\n%s--------------\n",
               iWhy.c_str(), iRun.Screen->Text().c_str());
  if (!iRun.Ended && iRun.Child > 0) {
    kill(iRun.Child, SIGKILL);
    waitpid(iRun.Child, nullptr, 0);
  }
  std::exit(1);
}

bool ParseSize(const std::string& iText, int& oColumns, int& oRows) {
  return std::sscanf(iText.c_str(), "%dx%d", &oColumns, &oRows) == 2 && oColumns > 0 && oRows > 0;
}

// The bytes that the keys of a --send step type.
std::string Keys(const std::string& iText) {
  std::string bytes;
  for (std::size_t i = 0; i < iText.size(); ++i) {
    const char c = iText[i];
    if (c == '\\' && i + 1 < iText.size()) {
      const char e = iText[++i];
      if (e == 'r') bytes += '\r';
      if (e == 'e') bytes += '\x1b';
      if (e == '\\') bytes += '\\';
      if (e == 'x' && i + 2 < iText.size()) {
        bytes += static_cast<char>(std::strtol(iText.substr(i + 1, 2).c_str(), nullptr, 16));
        i += 2;
      }
      continue;
    }
    const std::size_t close = iText.find('>', i);
    if (c != '<' || close == std::string::npos) {
      bytes += c;
      continue;
    }
    const std::string name = iText.substr(i + 1, close - i - 1);
    int x = 0;
    int y = 0;
    // xterm's keys in the keypad mode that curses asks for, and its SGR mouse
    // reports (cells from 1).
    if (name == "Up") {
      bytes += "\x1bOA";
    } else if (name == "Down") {
      bytes += "\x1bOB";
    } else if (name == "Enter") {
      bytes += "\r";
    } else if (name == "Esc") {
      bytes += "\x1b";
    } else if (name == "PgUp") {
      bytes += "\x1b[5~";
    } else if (name == "PgDn") {
      bytes += "\x1b[6~";
    } else if (name.size() == 2 && name[0] == 'F' && name[1] >= '1' && name[1] <= '4') {
      bytes += std::string("\x1bO") + static_cast<char>('P' + (name[1] - '1'));
    } else if (name == "F5") {
      bytes += "\x1b[15~";
    } else if (std::sscanf(name.c_str(), "click:%d,%d", &x, &y) == 2) {
      const std::string cell = std::to_string(x + 1) + ";" + std::to_string(y + 1);
      bytes += "\x1b[<0;" + cell + "M\x1b[<0;" + cell + "m";
    } else {
      bytes += iText.substr(i, close - i + 1);
    }
    i = close;
  }
  return bytes;
}

// Reads what the program wrote, for at most iWaitMs; notes its end.
void Pump(Run& ioRun, int iWaitMs) {
  pollfd fd{ioRun.Master, POLLIN, 0};
  if (poll(&fd, 1, iWaitMs) > 0) {
    char buffer[65536];
    const ssize_t got = read(ioRun.Master, buffer, sizeof buffer);
    if (got > 0) ioRun.Screen->Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
  }
  if (!ioRun.Ended && waitpid(ioRun.Child, &ioRun.Status, WNOHANG) == ioRun.Child) {
    ioRun.Ended = true;
  }
}

void Expect(Run& ioRun, const std::string& iText) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!ioRun.Screen->Shows(iText)) {
    if (ioRun.Ended) {
      Pump(ioRun, 0);
      if (ioRun.Screen->Shows(iText)) return;
      Fail(ioRun, "the program ended before the screen showed \"" + iText + "\"");
    }
    if (std::chrono::steady_clock::now() > deadline) {
      Fail(ioRun, "the screen never showed \"" + iText + "\"");
    }
    Pump(ioRun, 50);
  }
}

void ExpectSeen(Run& ioRun, const std::string& iText) {
  if (ioRun.Screen->Watched() != iText) Fail(ioRun, "--saw \"" + iText + "\" must follow a --send");
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!ioRun.Screen->HasSeen()) {
    if (ioRun.Ended) {
      Pump(ioRun, 0);
      if (ioRun.Screen->HasSeen()) return;
      Fail(ioRun, "the program ended before the screen showed \"" + iText + "\"");
    }
    if (std::chrono::steady_clock::now() > deadline) {
      Fail(ioRun, "the screen never showed \"" + iText + "\" after the keys before it");
    }
    Pump(ioRun, 50);
  }
}

// "X,Y TEXT": TEXT at cell X of row Y.
void ExpectAt(Run& ioRun, const std::string& iPlaceAndText) {
  int x = 0;
  int y = 0;
  const std::size_t space = iPlaceAndText.find(' ');
  if (space == std::string::npos || std::sscanf(iPlaceAndText.c_str(), "%d,%d", &x, &y) != 2) {
    Fail(ioRun, "--expect-at needs X,Y TEXT, not \"" + iPlaceAndText + "\"");
  }
  const std::string text = iPlaceAndText.substr(space + 1);
  const auto shows = [&]() { return ioRun.Screen->RowFrom(y, x).rfind(text, 0) == 0; };
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!shows()) {
    if (ioRun.Ended || std::chrono::steady_clock::now() > deadline) {
      Pump(ioRun, 0);
      if (shows()) return;
      Fail(ioRun, "row " + std::to_string(y) + " never showed \"" + text + "\" from cell " +
                      std::to_string(x));
    }
    Pump(ioRun, 50);
  }
}

void ExpectExit(Run& ioRun, int iStatus) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!ioRun.Ended) {
    if (std::chrono::steady_clock::now() > deadline) Fail(ioRun, "the program did not end");
    Pump(ioRun, 50);
  }
  Pump(ioRun, 0);
  if (!WIFEXITED(ioRun.Status)) Fail(ioRun, "the program was killed by a signal");
  if (WEXITSTATUS(ioRun.Status) != iStatus) {
    Fail(ioRun, "the program ended with status " + std::to_string(WEXITSTATUS(ioRun.Status)) +
                    " instead of " + std::to_string(iStatus));
  }
  if (ioRun.Screen->InAlternateScreen()) {
    Fail(ioRun, "the program ended without giving the terminal back (alternate screen)");
  }
}

}  // namespace

int main(int argc, char** argv) {
  int columns = 100;
  int rows = 30;
  std::vector<std::string> environment;
  std::vector<Step> steps;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) {
      std::fprintf(stderr, "nuv_browser_pty_driver: %s needs a value\n", option.c_str());
      return 2;
    }
    const std::string value = argv[++i];
    if (option == "--size") {
      if (!ParseSize(value, columns, rows)) return 2;
    } else if (option == "--env") {
      environment.push_back(value);
    } else if (option == "--expect" || option == "--expect-at" || option == "--saw" ||
               option == "--send" || option == "--resize" || option == "--exit") {
      steps.push_back(Step{option, value});
    } else {
      std::fprintf(stderr, "nuv_browser_pty_driver: unknown option %s\n", option.c_str());
      return 2;
    }
  }
  if (i + 1 >= argc) {
    std::fprintf(stderr, "nuv_browser_pty_driver: no program after --\n");
    return 2;
  }
  char** program = argv + i + 1;

  NUVTestTerminalScreen screen(columns, rows);
  Run run;
  run.Screen = &screen;
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  run.Child = forkpty(&run.Master, nullptr, nullptr, &size);
  if (run.Child < 0) {
    std::perror("nuv_browser_pty_driver: forkpty");
    return 1;
  }
  if (run.Child == 0) {
    setenv("TERM", "xterm", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    unsetenv("LC_MESSAGES");
    unsetenv("NUV_LANGUAGE");
    for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
    execv(program[0], program);
    std::perror("nuv_browser_pty_driver: exec");
    _exit(127);
  }

  for (std::size_t s = 0; s < steps.size(); ++s) {
    const Step& step = steps[s];
    if (step.Kind == "--expect") {
      Expect(run, step.Value);
    } else if (step.Kind == "--saw") {
      ExpectSeen(run, step.Value);
    } else if (step.Kind == "--expect-at") {
      ExpectAt(run, step.Value);
    } else if (step.Kind == "--send") {
      if (s + 1 < steps.size() && steps[s + 1].Kind == "--saw") screen.Watch(steps[s + 1].Value);
      const std::string bytes = Keys(step.Value);
      if (write(run.Master, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        Fail(run, "cannot type into the terminal");
      }
    } else if (step.Kind == "--resize") {
      if (!ParseSize(step.Value, columns, rows)) Fail(run, "bad size " + step.Value);
      size.ws_col = static_cast<unsigned short>(columns);
      size.ws_row = static_cast<unsigned short>(rows);
      screen.Resize(columns, rows);
      ioctl(run.Master, TIOCSWINSZ, &size);
    } else if (step.Kind == "--exit") {
      ExpectExit(run, std::atoi(step.Value.c_str()));
    }
  }
  if (!run.Ended) {
    kill(run.Child, SIGTERM);
    waitpid(run.Child, nullptr, 0);
  }
  close(run.Master);
  return 0;
}
