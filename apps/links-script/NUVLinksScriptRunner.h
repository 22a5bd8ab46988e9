// NUVLinksScriptRunner: runs the commands of a browser script on a links
// dialog, in order, as a person's actions, and prints what "show", "details"
// and the other printing commands ask for.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "NUVLinksCommand.h"

class NUVLinksBrowserDialog;
class NUVLinksOutput;

class NUVLinksScriptRunner {
 public:
  // iDialog and iOut are borrowed. Every line printed goes through iOut;
  // a write that fails ends the run (iOut tells why).
  NUVLinksScriptRunner(NUVLinksBrowserDialog& iDialog, NUVLinksOutput& iOut)
      : _Dialog(iDialog), _Out(iOut) {}

  // Checks the names and the arguments of every command, before any runs.
  // False with a message naming the first bad command and its position.
  static bool Check(const std::vector<NUVLinksCommand>& iCommands, std::string& oError);
  // Runs the commands in order. False with a message at the first one that
  // cannot be done (a value that the combo does not offer, a row that is not
  // shown, a hidden column); the commands before it have run.
  bool Run(const std::vector<NUVLinksCommand>& iCommands, std::string& oError);

  // The commands and what they do, one line each.
  static const char* Help();

 private:
  // Each returns false with oError (without the position) when it cannot.
  bool RunOne(const NUVLinksCommand& iCommand, std::string& oError);
  bool Filter(const NUVLinksCommand& iCommand, std::string& oError);
  bool Sort(const NUVLinksCommand& iCommand, std::string& oError);
  bool Select(const NUVLinksCommand& iCommand, std::string& oError);
  void Show(const NUVLinksCommand& iCommand);
  // "  Title: picked entry (n choices)", as the closed combo of iColumn shows.
  std::string DescribeCombo(int iColumn) const;
  void Print(std::string_view iText);

  NUVLinksBrowserDialog& _Dialog;  // borrowed
  NUVLinksOutput& _Out;            // borrowed
  int _FirstRow = 0;               // the row window of "show" (from 0)
  int _MaxRows = 0;                // 0: every row
  int _MaxCellWidth = 0;           // 0: no cut
};
