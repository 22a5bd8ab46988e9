// nuv-links-browser: browses the links between the documents of a product,
// interactively on a terminal or through a script.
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
#if defined(NUV_LINKS_TERMINAL_UI)
  NUVLinksBrowserApp app(&BrowseOnTerminal);
#else
  NUVLinksBrowserApp app(nullptr);
#endif
  return app.Main(argc, argv);
}
