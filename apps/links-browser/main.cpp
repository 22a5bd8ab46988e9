// nuv-links-browser: browses the links between the documents of a product,
// interactively on a terminal or through a script.
#include <cstdio>
#include <new>

#include "NUVLinksBrowserApp.h"

#if defined(NUV_LINKS_TERMINAL_UI)
#include "NUVLinksTerminalUI.h"

namespace {
int BrowseOnTerminal(NUVLinksBrowserDialog& iDialog, const NUVLinksTable& iTable) {
  NUVLinksTerminalUI ui(iDialog, iTable);
  return ui.Run();
}
}  // namespace
#endif

int main(int argc, char** argv) {
  // Out of memory anywhere (a file too large for this machine) ends the
  // program with a message; the app and the terminal are undone on the way.
  try {
#if defined(NUV_LINKS_TERMINAL_UI)
    NUVLinksBrowserApp app(&BrowseOnTerminal);
#else
    NUVLinksBrowserApp app(nullptr);
#endif
    return app.Main(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs(
        "nuv-links-browser: out of memory: the links file may be too large for the memory this "
        "process may use\n",
        stderr);
    return NUVLinksBrowserApp::Failure;
  }
}
