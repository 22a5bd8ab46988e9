// NUVLinksScriptRunner: runs the commands of a browser script on a links
// dialog, in order, as a person's actions, and prints what "show", "details"
// and the other printing commands ask for.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "NUVLinksCommand.h"
#include "NUVLinksError.h"

class NUVLinksBrowserDialog;
class NUVLinksOutput;

class NUVLinksScriptRunner {
 public:
  // iDialog and iOut are borrowed. Every line printed goes through iOut;
  // a write that fails ends the run (iOut tells why).
  NUVLinksScriptRunner(NUVLinksBrowserDialog& iDialog, NUVLinksOutput& iOut)
      : _Dialog(iDialog), _Out(iOut) {}

  // Checks the names and the arguments of every command, before any runs.
  // The error of the first bad command, at its place.
  [[nodiscard]] static std::optional<NUVLinksError> Check(
      const std::vector<NUVLinksCommand>& iCommands);
  // Runs the commands in order. The error of the first one that cannot be
  // done (a value that the combo does not offer, a row that is not shown, a
  // hidden column), at its place; the commands before it have run.
  [[nodiscard]] std::optional<NUVLinksError> Run(const std::vector<NUVLinksCommand>& iCommands);

  // The commands and what they do, one line each.
  static const char* Help();

 private:
  // Each returns the error (without the place) when it cannot.
  std::optional<NUVLinksError> RunOne(const NUVLinksCommand& iCommand);
  std::optional<NUVLinksError> Filter(const NUVLinksCommand& iCommand);
  std::optional<NUVLinksError> Sort(const NUVLinksCommand& iCommand);
  std::optional<NUVLinksError> Select(const NUVLinksCommand& iCommand);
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
