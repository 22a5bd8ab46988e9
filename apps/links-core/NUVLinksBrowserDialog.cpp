// The links browser's dialog: building it, the toolkit's callbacks, and what
// it tells of its state.
#include "NUVLinksBrowserDialog.h"

#include <cstdlib>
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
  _List->SetLines(iProduct.GetLines());
  _LinkCount = iProduct.GetLines().Size();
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
  ShowOrdering();
  UpdateTitle();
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
