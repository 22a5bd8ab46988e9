// stub
#include "NUVLinksTerminalUI.h"
// Returns 0 at once, reading neither the dialog nor the table.
int NUVLinksTerminalUI::Run() {
  (void)_Dialog;
  (void)_Table;
  return 0;
}
