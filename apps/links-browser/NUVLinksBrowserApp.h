// NUVLinksBrowserApp: the links browser as a host program: it loads the
// NUVFmuLinks module through the platform's module loader, reads the links
// file, builds the dialog, and runs the scripts or the interactive browser.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "NUVLinksCommand.h"
#include "NUVLinksError.h"
#include "NUVLinksOutput.h"
#include "NUVLinksProduct.h"
#include "NUVLinksTable.h"
#include "NUVModuleLoader.h"

class NUVLinksBrowserDialog;
class NUVLinksOptions;

class NUVLinksBrowserApp {
 public:
  // Exit statuses.
  enum { Done = 0, Failure = 1, BadInput = 2 };

  // The interactive browser on a terminal, for iDialog and iTable (both
  // borrowed); returns the exit status.
  typedef int (*InteractiveBrowser)(NUVLinksBrowserDialog& iDialog, const NUVLinksTable& iTable);

  // iInteractive may be null: a build without a terminal interface.
  explicit NUVLinksBrowserApp(InteractiveBrowser iInteractive) : _Interactive(iInteractive) {}
  // Lets the dialog and the model go, then the module.
  ~NUVLinksBrowserApp();
  NUVLinksBrowserApp(const NUVLinksBrowserApp&) = delete;
  NUVLinksBrowserApp& operator=(const NUVLinksBrowserApp&) = delete;

  // Runs the program for the command line iArguments; the exit status.
  int Main(int iCount, const char* const* iArguments);

 private:
  // Each step returns Done, or the exit status after printing its message.
  int ReadScripts(const NUVLinksOptions& iOptions);
  int LoadModule();
  int LoadLinks(const std::string& iPath, const std::string& iName);
  int RunScripts();
  int RunInteractive();

  // iMessage on standard error, its control characters replaced.
  void Report(const std::string& iMessage);
  // iError so (its place and message); returns iStatus.
  int Report(const NUVLinksError& iError, int iStatus);
  // iStatus, or Failure when output was lost (said on standard error).
  int Finish(int iStatus);

  InteractiveBrowser _Interactive;
  NUVLinksOutput _Output{stdout};
  NUVLinksOutput _Errors{stderr};
  unsigned _Threads = 0;    // the reader's; 0: its choice
  NUVModuleLoader _Loader;  // declared first: it unloads the module last
  NUVLinksTable _Table;     // its rows go once the product holds their texts
  NUVLinksProduct _Product;
  NUVLinksBrowserDialog* _Dialog = nullptr;  // holds one reference when not null
  std::vector<NUVLinksCommand> _Commands;
  std::uint64_t _MaxFileBytes = 0;  // 0: the reader's own limit
};
