// The links browser's dialog: building it, the toolkit's callbacks, and what
// it tells of its state.
#include "NUVLinksBrowserDialog.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

#include "NUVCSO.h"
#include "NUVFecCombo.h"
#include "NUVFecMultiList.h"
#include "NUVFrmEditor.h"
#include "NUVHSO.h"
#include "NUVLinksDeskRoot.h"
#include "NUVLinksLine.h"
#include "NUVLinksModelObject.h"
#include "NUVLinksProduct.h"
#include "NUVLinksProgress.h"
#include "NUVPathElement.h"

namespace {

// The status values, ranked: the links that need attention first.
const char* const kStatusRanking[] = {"Broken", "Out of date", "Not loaded", "OK"};

// The text of iColumn of entry iLine (from 1) of iLines; every line of a
// product is a NUVLinksLine, and a null entry has no text.
const NUVUnicodeString& TextOf(const NUVListValNUVBaseUnknown_var& iLines, int iLine, int iColumn) {
  static const NUVUnicodeString kNone;
  const auto* line = static_cast<const NUVLinksLine*>(
      static_cast<const NUVFecMultiListLine*>(iLines[iLine].Get()));
  return line ? line->GetText(iColumn) : kNone;
}

// The number of distinct non-empty texts of iColumn among iLines: the
// choices that the list's GetPossibleFilters would give, the empty text
// apart, without keeping or sorting them; -1 when memory is short. Each slot
// of an open-addressing table holds the 32 bits of a text's kept hash that
// place it, and the position of its first line. The table has room for
// every line at most five eighths full, so that it never grows; it comes
// zeroed from the system, whose pages take memory only where a slot is used
// (a column of a few values touches a few pages).
int CountValues(const NUVListValNUVBaseUnknown_var& iLines, int iColumn) {
  std::size_t size = 1024;
  while (size * 5 < static_cast<std::size_t>(iLines.Size()) * 8) size *= 2;
  const std::unique_ptr<std::uint64_t[], decltype(&std::free)> slots(
      static_cast<std::uint64_t*>(std::calloc(size, sizeof(std::uint64_t))), &std::free);
  if (!slots) return -1;
  const std::size_t mask = size - 1;  // a slot: 0 free, else hash << 32 | line
  // The pass waits on memory, mostly on the slot of each text: the slot of
  // the text kStep lines on, whose hash is taken then, is fetched meanwhile,
  // as are that text (kStep lines earlier) and its line (before that).
  constexpr int kStep = 4;
  const int count = iLines.Size();
  const auto hashOf = [&](int iLine) {
    const std::size_t full = TextOf(iLines, iLine, iColumn).HashInline();
    return static_cast<std::uint32_t>(full ^ (full >> 32));
  };
  std::array<std::uint32_t, kStep> hashes{};  // of lines k to k + kStep - 1, by k % kStep
  for (int k = 1; k <= count && k <= kStep; ++k) hashes[k % kStep] = hashOf(k);
  int used = 0;
  for (int k = 1; k <= count; ++k) {
    if (k + 3 * kStep <= count) __builtin_prefetch(iLines[k + 3 * kStep].Get());
    if (k + 2 * kStep <= count) __builtin_prefetch(TextOf(iLines, k + 2 * kStep, iColumn).Data());
    const std::uint32_t hash = hashes[k % kStep];
    if (k + kStep <= count) {
      const std::uint32_t ahead = hashOf(k + kStep);
      hashes[k % kStep] = ahead;
      __builtin_prefetch(&slots[ahead & mask]);
    }
    const NUVUnicodeString& text = TextOf(iLines, k, iColumn);
    if (text.GetLengthInChar() == 0) continue;
    std::size_t i = hash & mask;
    for (; slots[i] != 0; i = (i + 1) & mask) {
      const std::uint64_t slot = slots[i];
      if (static_cast<std::uint32_t>(slot >> 32) == hash &&
          TextOf(iLines, static_cast<int>(slot & 0xFFFFFFFFu), iColumn) == text) {
        break;
      }
    }
    if (slots[i] != 0) continue;
    slots[i] = static_cast<std::uint64_t>(hash) << 32 | static_cast<std::uint32_t>(k);
    ++used;
  }
  return used;
}

}  // namespace

NUVLinksBrowserDialog::NUVLinksBrowserDialog(NUVLinksDeskRoot* iDeskRoot,
                                             const std::string& iSourceName)
    : NUVDialog(nullptr, "LinksBrowser", 0), _DeskRoot(iDeskRoot), _SourceName(iSourceName) {
  _DeskRoot->AddRef();
}

NUVLinksBrowserDialog* NUVLinksBrowserDialog::Create(const NUVLinksProduct& iProduct,
                                                     const NUVLinksTable& iTable,
                                                     const std::string& iSourceName,
                                                     NUVLinksProgress* iProgress) {
  if (!iProduct.GetDeskRoot()) return nullptr;
  NUVLinksBrowserDialog* dialog = new NUVLinksBrowserDialog(iProduct.GetDeskRoot(), iSourceName);
  if (!dialog) return nullptr;
  if (!dialog->Build(iProduct, iTable, iProgress)) {
    dialog->Release();
    return nullptr;
  }
  return dialog;
}

bool NUVLinksBrowserDialog::Build(const NUVLinksProduct& iProduct, const NUVLinksTable& iTable,
                                  NUVLinksProgress* iProgress) {
  // The editor in which the displayer highlights, with both of its sets.
  _Editor = new NUVFrmEditor;
  if (!_Editor) return false;
  NUVCSO* cso = new NUVCSO;
  NUVHSO* hso = new NUVHSO;
  if (cso) _Editor->SetCSO(cso);
  if (hso) _Editor->SetHSO(hso);
  if (cso) cso->Release();  // the editor holds its sets
  if (hso) hso->Release();
  if (!cso || !hso) return false;
  NUVFrmEditor::SetCurrentEditor(_Editor);

  // The combos first, so that a renderer draws them above the list.
  for (int c = 1; c <= kColumnCount; ++c) {
    const std::string identifier = "Filter" + std::to_string(c);
    NUVFecCombo* combo = new NUVFecCombo(this, identifier.c_str(), 0);
    if (!combo) return false;
    _Combos[Slot(c)] = combo;
    const NUVUnicodeString& title = iTable.GetTitle(c);
    // A table without titles shows the known ones.
    _Titles[Slot(c)] = title.IsNull() ? NUVUnicodeString(NUVLinksTable::KnownTitle(c)) : title;
    combo->SetTitle(_Titles[Slot(c)]);
  }
  _List = new NUVFecMultiList(this, "Links", 0);
  if (!_List) return false;
  _List->SetTitle("Links");
  _List->SetColumnTitles(kColumnCount, _Titles.data());

  // The list's own header callback was registered by its constructor, so it
  // sorts before OnHeaderActivated hears the same click.
  AddAnalyseNotificationCB(_List, _List->GetListColumnActivateNotification(),
                           static_cast<NUVCommandMethod>(&NUVLinksBrowserDialog::OnHeaderActivated),
                           nullptr);
  AddAnalyseNotificationCB(_List, _List->GetListSelectNotification(),
                           static_cast<NUVCommandMethod>(&NUVLinksBrowserDialog::OnRowsSelected),
                           nullptr);
  for (NUVFecCombo* combo : _Combos) {
    AddAnalyseNotificationCB(combo, combo->GetComboSelectNotification(),
                             static_cast<NUVCommandMethod>(&NUVLinksBrowserDialog::OnFilterPicked),
                             nullptr);
  }

  if (iProgress) iProgress->Step("filling the list");
  const NUVListValNUVBaseUnknown_var& lines = iProduct.GetLines();
  _LinkCount = lines.Size();
  // The first order, by status rank, is known from the statuses alone: the
  // list is given its lines so arranged that its sort finds them in order.
  const bool arranged = ArrangeByStatus(lines, _AllLines);
  if (!arranged) _AllLines = lines;
  _List->SetLines(_AllLines);
  for (int c = 1; c <= kColumnCount; ++c) {
    // Only the "All" row until the choices are needed (MakeChoices).
    _Choices[Slot(c)].Append(NUVUnicodeString());
    _Combos[Slot(c)]->SetFilters(_Choices[Slot(c)]);
    _List->HideIfEmpty(c);
  }
  int rank = 1;
  for (const char* status : kStatusRanking) {
    if (FAILED(_List->SetOrderingPriority(NUVLinksTable::Status, status, rank++))) return false;
  }
  _List->SetOrderingColumn(NUVLinksTable::Status);
  _OrderingColumn = NUVLinksTable::Status;
  if (iProgress) iProgress->Step("sorting");
  _List->UpdateVisu(1);
  // The shown lines and the rows stay as sorted; every later refresh starts
  // from the product's order, as if the list had sorted from it (SetLines
  // touches neither).
  if (arranged) _List->SetLines(lines);
  ShowOrdering();
  UpdateTitle();
  return true;
}

bool NUVLinksBrowserDialog::ArrangeByStatus(const NUVListValNUVBaseUnknown_var& iLines,
                                            NUVListValNUVBaseUnknown_var& oArranged) {
  // Group 0: no status (the empty text, which sorts first); group g: the
  // status of rank g. Any other status (one the ranking does not know, whose
  // place between ranked ones the list's rule decides pair by pair) leaves
  // the arranging to the list's sort.
  constexpr int kGroups = static_cast<int>(std::size(kStatusRanking)) + 1;
  std::array<NUVUnicodeString, kGroups> statuses;
  for (int g = 1; g < kGroups; ++g) statuses[g] = NUVUnicodeString(kStatusRanking[g - 1]);
  const int count = iLines.Size();
  std::vector<unsigned char> groups(static_cast<std::size_t>(count));
  std::array<int, kGroups> sizes{};
  for (int k = 1; k <= count; ++k) {
    // Every line of a product is a NUVLinksLine; a null entry has no status.
    const auto* line =
        static_cast<const NUVLinksLine*>(static_cast<const NUVFecMultiListLine*>(iLines[k].Get()));
    int group = 0;
    if (line) {
      const NUVUnicodeString& status = line->GetText(NUVLinksTable::Status);
      if (!status.IsNull()) {
        group = 1;
        while (group < kGroups && status != statuses[group]) ++group;
        if (group == kGroups) return false;
      }
    }
    groups[static_cast<std::size_t>(k - 1)] = static_cast<unsigned char>(group);
    ++sizes[group];
  }
  // The list's filter step takes the lines from the last to the first, and
  // its sort keeps that order among equal statuses: so the groups go from
  // the last rank to the first, each in the product's order.
  oArranged.RemoveAll(0);
  oArranged.Reserve(count);
  for (int g = kGroups - 1; g >= 0; --g) {
    if (sizes[g] == 0) continue;
    for (int k = 1; k <= count; ++k) {
      if (groups[static_cast<std::size_t>(k - 1)] == g) oArranged.Append(iLines[k]);
    }
  }
  return true;
}

NUVLinksBrowserDialog::~NUVLinksBrowserDialog() {
  // Takes the element out of the editor while the editor is still current.
  _Displayer.Unlight();
  _SelectedLink = nullptr;
  for (NUVFecCombo*& combo : _Combos) {
    if (combo) combo->Release();
    combo = nullptr;
  }
  if (_List) _List->Release();
  _List = nullptr;
  if (_Editor) {
    if (NUVFrmEditor::GetCurrentEditor() == _Editor) NUVFrmEditor::SetCurrentEditor(nullptr);
    _Editor->Release();
  }
  _DeskRoot->Release();
}

std::size_t NUVLinksBrowserDialog::Slot(int iColumn) {
  if (iColumn < 1 || iColumn > kColumnCount) std::abort();  // callers check the column
  return static_cast<std::size_t>(iColumn - 1);
}

// --- what a person does ---

HRESULT NUVLinksBrowserDialog::PickFilterRow(int iColumn, int iRow) {
  if (iColumn < 1 || iColumn > kColumnCount) return E_INVALIDARG;
  NUVFecCombo& combo = GetCombo(iColumn);
  if (iRow < 0 || iRow >= combo.GetLineCount()) return E_INVALIDARG;
  return combo.UserSelectRow(iRow);
}

HRESULT NUVLinksBrowserDialog::ActivateHeader(int iColumn) {
  if (!IsColumnShown(iColumn)) return E_INVALIDARG;
  return _List->UserActivateColumnHeader(iColumn - 1);
}

HRESULT NUVLinksBrowserDialog::SelectRow(int iRow) {
  if (iRow < -1 || iRow >= _List->GetLineCount()) return E_INVALIDARG;
  std::vector<int> rows;
  if (iRow >= 0) rows.push_back(iRow);
  return _List->UserSelectRows(rows);
}

HRESULT NUVLinksBrowserDialog::ShowOnly(const NUVListValNUVBaseUnknown_var& iLines) {
  HRESULT result = _List->SetLines(iLines);
  if (FAILED(result)) return result;
  result = _List->UpdateVisu(1);
  KeepSelection();
  UpdateTitle();
  return result;
}

// --- the toolkit's callbacks ---

void NUVLinksBrowserDialog::OnFilterPicked(NUVCommand* iSender, NUVNotification*, void*) {
  for (int c = 1; c <= kColumnCount; ++c) {
    NUVFecCombo* combo = _Combos[Slot(c)];
    if (static_cast<NUVCommand*>(combo) != iSender) continue;
    _List->SetColumnFilter(c, combo->GetSelectedFilter());
    _List->UpdateVisu(1);
    KeepSelection();
    UpdateTitle();
    return;
  }
}

void NUVLinksBrowserDialog::OnHeaderActivated(NUVCommand*, NUVNotification*, void*) {
  // The list has sorted already, by the rule it follows: the same header
  // again reverses the order, another one sorts ascending by its column.
  const int column = _List->GetSelectedColumn() + 1;
  _OrderingColumn = column == _OrderingColumn ? -_OrderingColumn : column;
  ShowOrdering();
  KeepSelection();
  UpdateTitle();
}

void NUVLinksBrowserDialog::OnRowsSelected(NUVCommand*, NUVNotification*, void*) {
  NUVFecMultiListLine* line = _List->GetSelectedLine();
  if (NUVBaseUnknown_var::equal_to(_SelectedLink, line)) return;
  _SelectedLink = line;
  Highlight();
}

void NUVLinksBrowserDialog::KeepSelection() {
  if (!_SelectedLink) return;
  auto* line = static_cast<NUVFecMultiListLine*>(_SelectedLink.Get());
  _List->SetSelectLine(line);
  if (_List->GetSelectedLine() == line) return;
  _SelectedLink = nullptr;
  Highlight();
}

void NUVLinksBrowserDialog::Highlight() {
  NUVLinksLine* link = GetSelectedLink();
  if (!link) {
    _Displayer.Unlight();
    _HighlightResult = S_OK;
    return;
  }
  NUVBaseUnknown* element = nullptr;  // one reference when set
  if (FAILED(link->GetLineObject(&element))) element = nullptr;
  // The element's path is built inside the path of its document.
  _HighlightResult =
      _Displayer.Highlight(element, static_cast<const NUVBaseUnknown*>(link->GetDocument()));
  if (element) element->Release();
}

void NUVLinksBrowserDialog::ShowOrdering() {
  const int column = _OrderingColumn == 0 ? -1 : std::abs(_OrderingColumn) - 1;
  _List->SetSortIndicator(column, _OrderingColumn < 0 ? -1 : 1);
}

void NUVLinksBrowserDialog::UpdateTitle() {
  std::string title = "Links of " + _SourceName + ": " + std::to_string(_LinkCount) +
                      (_LinkCount == 1 ? " link, " : " links, ") + std::to_string(GetShownCount()) +
                      " shown; ";
  if (_OrderingColumn == 0) {
    title += "not ordered";
  } else {
    title += "ordered by " + GetTitleOf(std::abs(_OrderingColumn)).ConvertToUTF8() +
             (_OrderingColumn > 0 ? ", ascending" : ", descending");
  }
  SetTitle(NUVUnicodeString(std::string_view(title)));
}

// --- what it shows ---

void NUVLinksBrowserDialog::MakeChoices(int iColumn) const {
  bool& made = _ChoicesMade[Slot(iColumn)];
  if (made) return;
  made = true;
  // The combo keeps its pick ("All", or what was picked on its one row).
  _Choices[Slot(iColumn)] = _List->GetPossibleFilters(iColumn);
  _Combos[Slot(iColumn)]->SetFilters(_Choices[Slot(iColumn)]);
}

int NUVLinksBrowserDialog::GetChoiceCount(int iColumn) const {
  if (_ChoicesMade[Slot(iColumn)]) return _Combos[Slot(iColumn)]->GetLineCount();
  int& counted = _ChoiceCounts[Slot(iColumn)];
  if (counted == 0) {
    const int values = CountValues(_AllLines, iColumn);
    // Short of memory for the count: the choices themselves tell it.
    if (values < 0) return GetCombo(iColumn).GetLineCount();
    counted = 1 + values;
  }
  return counted;
}

NUVFecCombo& NUVLinksBrowserDialog::GetCombo(int iColumn) const {
  MakeChoices(iColumn);
  return *_Combos[Slot(iColumn)];
}

NUVUnicodeString NUVLinksBrowserDialog::GetPickedText(int iColumn) const {
  const NUVFecCombo& combo = *_Combos[Slot(iColumn)];
  const int row = combo.GetSelect();
  return row >= 0 ? combo.GetLine(row) : NUVUnicodeString();
}

const NUVListValNUVUnicodeString& NUVLinksBrowserDialog::GetChoices(int iColumn) const {
  MakeChoices(iColumn);
  return _Choices[Slot(iColumn)];
}

int NUVLinksBrowserDialog::FindChoice(int iColumn, const NUVUnicodeString& iText) const {
  if (iColumn < 1 || iColumn > kColumnCount) return -1;
  const NUVListValNUVUnicodeString& choices = GetChoices(iColumn);
  const int found = choices.Locate(iText, 1);
  if (found > 0) return found - 1;
  // The label of the "All" row, in the user's language, names it too.
  const int all = choices.Locate(NUVUnicodeString(), 1);
  if (all > 0 && GetCombo(iColumn).GetLine(all - 1) == iText) return all - 1;
  return -1;
}

const NUVUnicodeString& NUVLinksBrowserDialog::GetTitleOf(int iColumn) const {
  return _Titles[Slot(iColumn)];
}

int NUVLinksBrowserDialog::IsColumnShown(int iColumn) const {
  if (iColumn < 1 || iColumn > kColumnCount) return 0;
  return _List->GetColumnVisibility(iColumn - 1) == NUVDlgMultiList::ColumnShown ? 1 : 0;
}

int NUVLinksBrowserDialog::GetShownCount() const {
  return _List ? _List->GetLineCount() : 0;
}

int NUVLinksBrowserDialog::GetSelectedRow() const {
  if (_List->GetSelectCount() == 0) return -1;
  int row = -1;
  _List->GetSelect(&row, 1);
  return row;
}

NUVLinksLine* NUVLinksBrowserDialog::GetSelectedLink() const {
  // Every line of the list is a NUVLinksLine: the product makes no other.
  return static_cast<NUVLinksLine*>(static_cast<NUVFecMultiListLine*>(_SelectedLink.Get()));
}

std::string NUVLinksBrowserDialog::DescribeHighlight() const {
  NUVFrmEditor* editor = NUVFrmEditor::GetCurrentEditor();
  NUVHSO* set = editor ? editor->GetHSO() : nullptr;
  if (!set || set->GetSize() == 0) return std::string();
  std::string text;
  for (int i = 1; i <= set->GetSize(); ++i) {
    const auto* path = dynamic_cast<const NUVPathElement*>(set->GetElement(i));
    if (!path) continue;
    if (!text.empty()) text += "; ";
    for (int k = 1; k <= path->GetSize(); ++k) {
      const auto* object = dynamic_cast<const NUVLinksModelObject*>(path->GetItem(k));
      if (k > 1) text += " / ";
      text += object ? object->GetName().ConvertToUTF8() : std::string("?");
    }
  }
  return text;
}
