// nuv-dialog-demo: builds a links window with a toolkit multi-list and a
// status combo, then one with the module's filtered list and a filter combo
// per column, acts on them as a user would, and prints every state as the
// user would see it. Exits with 1 when a step does not give what it should.
#include <cstdio>
#include <string>
#include <vector>

#include "NUVDemoFilteredLinksWindow.h"
#include "NUVDemoLinkLine.h"
#include "NUVDemoLinksWindow.h"
#include "NUVDialogTextRenderer.h"
#include "NUVFecMultiListLine.h"
#include "NUVListValNUVBaseUnknown_var.h"

namespace {

// One link of the demonstration; the texts are literals.
struct Link {
  const char* pointing;
  const char* pointed;
  const char* status;
};

// The steps below depend on this order and these texts: entries 0 and 3 point to Bolt.part, entry
// 2 to Crankshaft.part, and three entries have the status "OK". Adding or moving a link means
// checking those steps again.
const std::vector<Link> kLinks = {
    {"Engine.product", "Bolt.part", "OK"},       {"Engine.product", "Nut.part", "Broken"},
    {"Engine.product", "Crankshaft.part", "OK"}, {"Gearbox.product", "Bolt.part", "Missing"},
    {"Gearbox.product", "Ζεύγος.part", "OK"},
};

// Row numbers matter: the run selects row 0, "All", at the start and picks row 1, "Broken", later.
const char* const kStatusRows[] = {"All", "Broken", "Missing", "OK"};

// A failed expectation does not stop the run; it is only counted here, and main turns any count
// above zero into exit code 1.
int gFailures = 0;

// Counts a step whose result is not the expected one.
void Expect(bool iHolds, const char* iStep) {
  if (iHolds) return;
  std::fprintf(stderr, "nuv-dialog-demo: unexpected toolkit answer: %s\n", iStep);
  ++gFailures;
}

void FillList(NUVDlgMultiList& ioList, const std::vector<Link>& iLinks) {
  // Cleared first, so that filling with fewer links leaves no rows of the previous filling.
  ioList.ClearLine();
  for (std::size_t i = 0; i < iLinks.size(); ++i) {
    const int line = static_cast<int>(i) + 1;  // the toolkit fills lines from 1
    const char* texts[] = {iLinks[i].pointing, iLinks[i].pointed, iLinks[i].status};
    for (int column = 0; column < 3; ++column) {
      Expect(SUCCEEDED(ioList.SetColumnItem(column, texts[column], line)), "SetColumnItem");
    }
  }
}

void Show(int iStep, const char* iWhat, NUVDemoLinksWindow& iWindow,
          const NUVDialogTextRenderer& iRenderer) {
  std::printf("--- %d. %s\n", iStep, iWhat);
  // TakeEvents empties the window's store, so each step prints only what was heard since the step
  // before it.
  for (const std::string& event : iWindow.TakeEvents()) {
    std::printf("    (the window hears: %s)\n", event.c_str());
  }
  std::fputs(iRenderer.Render(iWindow).c_str(), stdout);
  std::printf("\n");
}

void ShowFiltered(int iStep, const char* iWhat, const NUVDemoFilteredLinksWindow& iWindow,
                  const NUVDialogTextRenderer& iRenderer) {
  std::printf("--- %d. %s\n", iStep, iWhat);
  std::fputs(iRenderer.Render(iWindow).c_str(), stdout);
  std::printf("\n");
}

// The road of a host dialog through the module's list widgets: lines, a
// combo per column, a filter picked, a header clicked twice, a line selected.
void RunFilteredLinksRoad(int& ioStep, const NUVDialogTextRenderer& iRenderer) {
  std::printf("=== The same links in the module's filtered list\n\n");
  NUVDemoFilteredLinksWindow window;
  window.SetTitle("Links of Engine.product, filtered");
  NUVFecMultiList& list = window.List();

  NUVListValNUVBaseUnknown_var lines;
  for (const Link& link : kLinks) {
    NUVDemoLinkLine* line = new NUVDemoLinkLine(link.pointing, link.pointed, link.status);
    Expect(line != nullptr, "a new line");
    // Expect only counts the failure, so this return is what keeps a null line from reaching
    // Append and Release.
    if (!line) return;
    lines.Append(line);
    line->Release();  // `lines` holds it now
  }
  window.Show(lines);
  Expect(list.GetLineCount() == static_cast<int>(kLinks.size()), "every line shown");
  // The toolkit counts columns from 0, so 3 is "Comment", which NUVDemoLinkLine leaves empty for
  // every link.
  Expect(list.GetColumnVisibility(3) == NUVDlgMultiList::ColumnHidden, "empty column hidden");
  ShowFiltered(++ioStep, "The window opens: the last link on top, the empty column hidden", window,
               iRenderer);

  // Combo counts from 1, so here 3 is "Status", not the column 3 tested just above.
  NUVFecCombo& status = window.Combo(3);
  // The row is found by its text because the list supplies this combo's choices; okRow stays -1
  // when "OK" is not among them.
  int okRow = -1;
  for (int row = 0; row < status.GetLineCount(); ++row) {
    if (status.GetLine(row).ConvertToUTF8() == "OK") okRow = row;
  }
  Expect(SUCCEEDED(status.UserSelectRow(okRow)), "UserSelectRow");
  // The pick has already run OnFilterPick, so the list is down to the links to Bolt.part,
  // Crankshaft.part and Ζεύγος.part.
  Expect(list.GetLineCount() == 3, "three links are OK");
  ShowFiltered(++ioStep, "The user picks \"OK\" in the status combo", window, iRenderer);

  // Header 1, counted from 0, is "Pointed document"; the same header clicked again below reverses
  // the order.
  Expect(SUCCEEDED(list.UserActivateColumnHeader(1)), "UserActivateColumnHeader");
  ShowFiltered(++ioStep, "The user clicks the header \"Pointed document\": ascending", window,
               iRenderer);
  Expect(SUCCEEDED(list.UserActivateColumnHeader(1)), "UserActivateColumnHeader");
  ShowFiltered(++ioStep, "The user clicks it again: descending", window, iRenderer);

  // The lines count from 1, so lines[3] is the third link, kLinks[2]. The cast holds because only
  // NUVDemoLinkLine objects were appended.
  NUVFecMultiListLine* crankshaft = static_cast<NUVFecMultiListLine*>(lines[3].Get());
  list.SetSelectLine(crankshaft);
  NUVFecMultiListLine* selected = list.GetSelectedLine();  // borrowed
  Expect(selected == crankshaft, "the line selected is read back");
  // Column 2 of a line, counted from 1, is the pointed document.
  const std::string chosen =
      selected ? selected->GetColumnText(2).ConvertToUTF8() : std::string("(none)");
  ShowFiltered(++ioStep, "The host selects the link to Crankshaft.part", window, iRenderer);
  std::printf("    (the host reads back the selected line: %s)\n\n", chosen.c_str());

  // Row 0 takes the status filter away, but the refresh that follows keeps the sort order and
  // loses the selected line.
  Expect(SUCCEEDED(status.UserSelectRow(0)), "UserSelectRow");
  Expect(list.GetSelectCount() == 0, "a refresh drops the selection");
  ShowFiltered(++ioStep, "The user picks \"All\" again: every link, still descending", window,
               iRenderer);
}

}  // namespace

int main() {
  NUVDemoLinksWindow window;
  window.SetTitle("Links of Engine.product");
  NUVDlgMultiList& list = window.List();
  NUVDlgCombo& combo = window.Combo();
  const NUVDialogTextRenderer renderer;
  int step = 0;

  list.SetTitle("Links");
  const NUVUnicodeString titles[] = {"Pointing document", "Pointed document", "Status"};
  Expect(SUCCEEDED(list.SetColumnTitles(3, titles)), "SetColumnTitles");
  FillList(list, kLinks);
  combo.SetTitle("Status");
  for (const char* row : kStatusRows) Expect(SUCCEEDED(combo.SetLine(row, -1, 64)), "SetLine");
  Expect(SUCCEEDED(combo.SetSelect(0, 0)), "SetSelect");
  Expect(SUCCEEDED(combo.SetVisibleTextHeight(4)), "SetVisibleTextHeight");
  Show(++step, "The window opens", window, renderer);

  Expect(SUCCEEDED(list.UserSelectRows({0, 3})), "UserSelectRows");
  Show(++step, "The user selects the two links to Bolt.part", window, renderer);

  Expect(SUCCEEDED(list.UserActivateColumnHeader(NUVDemoLinksWindow::StatusColumn)),
         "UserActivateColumnHeader");
  Show(++step, "The user clicks the header \"Status\"", window, renderer);

  // The list still shows all five links afterwards, since this window's callback only records the
  // pick.
  Expect(SUCCEEDED(combo.UserSelectRow(1)), "UserSelectRow");
  Show(++step, "The user picks \"Broken\" in the status combo", window, renderer);

  Expect(SUCCEEDED(list.SetColumnVisibility(NUVDemoLinksWindow::PointingColumn,
                                            NUVDlgMultiList::ColumnHidden)),
         "SetColumnVisibility");
  Show(++step, "The window hides the column \"Pointing document\"", window, renderer);

  // The call is expected to fail; success would be counted as an unexpected answer.
  Expect(FAILED(list.UserActivateColumnHeader(NUVDemoLinksWindow::PointingColumn)),
         "a hidden header is not clickable");
  Show(++step, "The user cannot click the hidden header: nothing changes", window, renderer);

  // The list is not filled again after this, so the texts shown next are those it kept while the
  // column was hidden.
  Expect(SUCCEEDED(list.SetColumnVisibility(NUVDemoLinksWindow::PointingColumn,
                                            NUVDlgMultiList::ColumnShown)),
         "SetColumnVisibility");
  Show(++step, "The column comes back with its texts", window, renderer);

  std::vector<Link> many;
  // Starts at 1, so the first row is kLinks[1] and the fifth wraps to kLinks[0]; over forty rows
  // each of the five links appears eight times.
  for (int i = 1; i <= 40; ++i) many.push_back(kLinks[static_cast<std::size_t>(i) % kLinks.size()]);
  FillList(list, many);
  // Row 2 lies within the five rows drawn below and row 30 outside them.
  Expect(SUCCEEDED(list.UserSelectRows({2, 30})), "UserSelectRows");
  Show(++step, "Forty links, drawn five rows at a time, cells of at most 12 characters", window,
       NUVDialogTextRenderer().SetRowWindow(0, 5).SetMaxCellWidth(12));

  // The step counter goes by reference, so the numbering continues in the second window.
  RunFilteredLinksRoad(step, renderer);

  return gFailures == 0 ? 0 : 1;
}
