// NUVLinksBrowserDialog: the links browser's dialog, as a host's file menu
// builds it: a filter combo per column across the top, the multi-list of
// links below them, and an element displayer that highlights, in the current
// editor, the element of the selected link.
//
// A person's actions reach it through the toolkit, as clicks would: picking a
// combo row, activating a column header, selecting rows. The dialog hears
// them through the toolkit's notifications, refilters the list, keeps the
// selected link selected while it is shown, and highlights its element.
#pragma once

#include <array>
#include <string>

#include "NUVBaseUnknown_var.h"
#include "NUVDialog.h"
#include "NUVFecDisplayer.h"
#include "NUVLinksTable.h"
#include "NUVListValNUVBaseUnknown_var.h"
#include "NUVListValNUVUnicodeString.h"

class NUVCommand;
class NUVFecCombo;
class NUVFecMultiList;
class NUVFrmEditor;
class NUVLinksDeskRoot;
class NUVLinksLine;
class NUVLinksProduct;
class NUVLinksProgress;
class NUVNotification;

class NUVLinksBrowserDialog : public NUVDialog {
 public:
  static constexpr int kColumnCount = NUVLinksTable::kColumnCount;

  // A new dialog showing the lines of iProduct, under the titles of iTable
  // (both borrowed; the list keeps its own references to the lines, the
  // dialog one to the Desk root). iSourceName names the links file in the
  // title. The dialog makes an editor of its own the current editor, until it
  // is destroyed. The result carries one reference for the caller; null when
  // an object cannot be allocated. iProgress is borrowed and may be null.
  static NUVLinksBrowserDialog* Create(const NUVLinksProduct& iProduct, const NUVLinksTable& iTable,
                                       const std::string& iSourceName, NUVLinksProgress* iProgress);
  ~NUVLinksBrowserDialog() override;
  NUVLinksBrowserDialog(const NUVLinksBrowserDialog&) = delete;
  NUVLinksBrowserDialog& operator=(const NUVLinksBrowserDialog&) = delete;

  // --- what a person does (through the toolkit) ---

  // Picks row iRow (from 0) of the combo of column iColumn (from 1).
  // E_INVALIDARG for a column or row that does not exist.
  HRESULT PickFilterRow(int iColumn, int iRow);
  // Activates the header of column iColumn (from 1): sorts by it, or reverses
  // the order when it sorts already. E_INVALIDARG for a column that does not
  // exist or is hidden.
  HRESULT ActivateHeader(int iColumn);
  // Selects toolkit row iRow (from 0) alone; -1 unselects every row.
  // E_INVALIDARG for a row that is not shown.
  HRESULT SelectRow(int iRow);
  // Gives the list only iLines, lines of the product the dialog was made
  // from (a front end's own filter, such as a search; the product's lines
  // again to show them all), on top of the combos' filters, and refreshes it.
  // The count of links stays the product's.
  HRESULT ShowOnly(const NUVListValNUVBaseUnknown_var& iLines);

  // --- what it shows (columns from 1, combo and toolkit rows from 0) ---

  NUVFecMultiList& GetList() const noexcept { return *_List; }
  // A combo is given its choices when it is first asked for (a million
  // distinct elements cost a third of a second): until then it offers only
  // its "All" row, picked.
  NUVFecCombo& GetCombo(int iColumn) const;
  // The combo of iColumn as it is now, its choices made or not: what shows
  // it before they are made, on another thread, hears of them when they are.
  NUVFecCombo& GetComboAsIs(int iColumn) const { return *_Combos[Slot(iColumn)]; }
  // The text of the picked row of iColumn's combo, as the closed combo shows
  // it; the empty text when none is picked. Does not make the choices.
  NUVUnicodeString GetPickedText(int iColumn) const;
  // The filter choices offered by the combo of iColumn: entry r + 1 is row r,
  // the empty text the "All" row.
  const NUVListValNUVUnicodeString& GetChoices(int iColumn) const;
  // The number of rows of the combo of iColumn once it has its choices: the
  // "All" row and one per distinct value. Does not make the choices.
  int GetChoiceCount(int iColumn) const;
  // The combo row of iColumn that offers iText: the row of that value, else,
  // for the empty text or the combo's own label of its "All" row, the "All"
  // row; -1 when none offers it.
  int FindChoice(int iColumn, const NUVUnicodeString& iText) const;
  const NUVUnicodeString& GetTitleOf(int iColumn) const;
  // Non-zero when column iColumn is shown (some link has a value in it).
  int IsColumnShown(int iColumn) const;

  // The ordering of the list: 0 none; c ascending by column c; -c descending.
  int GetOrderingColumn() const noexcept { return _OrderingColumn; }
  int GetLinkCount() const noexcept { return _LinkCount; }
  int GetShownCount() const;
  // The toolkit row (from 0) of the selected link, -1 when none.
  int GetSelectedRow() const;
  // The selected link, whose element the editor highlights; borrowed, null
  // when none.
  NUVLinksLine* GetSelectedLink() const;
  // The result of highlighting the selected link's element (S_OK, or E_FAIL
  // when there was nothing to highlight); S_OK when no link is selected.
  HRESULT GetHighlightResult() const noexcept { return _HighlightResult; }
  // The path that the current editor highlights, its objects' names joined
  // by " / "; empty when it highlights nothing.
  std::string DescribeHighlight() const;
  NUVLinksDeskRoot* GetDeskRoot() const noexcept { return _DeskRoot; }  // borrowed

 private:
  NUVLinksBrowserDialog(NUVLinksDeskRoot* iDeskRoot, const std::string& iSourceName);
  // Makes the children and fills them; false when an allocation fails.
  bool Build(const NUVLinksProduct& iProduct, const NUVLinksTable& iTable,
             NUVLinksProgress* iProgress);
  static std::size_t Slot(int iColumn);
  // oArranged: iLines in the order that makes the list's filter step give
  // them sorted by status rank, the list's sort then finding them in order.
  // False, oArranged unspecified, when a status is not one of the ranked.
  static bool ArrangeByStatus(const NUVListValNUVBaseUnknown_var& iLines,
                              NUVListValNUVBaseUnknown_var& oArranged);
  // Gives the combo of iColumn the list's choices, once.
  void MakeChoices(int iColumn) const;

  // Toolkit callbacks.
  void OnFilterPicked(NUVCommand* iSender, NUVNotification* iNotification, void* iData);
  void OnHeaderActivated(NUVCommand* iSender, NUVNotification* iNotification, void* iData);
  void OnRowsSelected(NUVCommand* iSender, NUVNotification* iNotification, void* iData);

  // After the list was refreshed: selects the selected link again where it
  // is still shown, otherwise lets it go and takes its element out of the
  // editor.
  void KeepSelection();
  void Highlight();
  // The list's header shows the ordering of _OrderingColumn.
  void ShowOrdering();
  void UpdateTitle();

  NUVLinksDeskRoot* _DeskRoot;  // holds one reference
  std::string _SourceName;
  int _LinkCount = 0;
  int _OrderingColumn = 0;           // follows the list's own, which it does not tell
  NUVFecMultiList* _List = nullptr;  // holds one reference
  std::array<NUVFecCombo*, kColumnCount> _Combos{};  // each holds one reference
  // Every line of the list (in any order; one reference each), for the
  // counts of choices.
  NUVListValNUVBaseUnknown_var _AllLines;
  // Made on first need (see GetCombo): the choices, and whether they are.
  mutable std::array<NUVListValNUVUnicodeString, kColumnCount> _Choices;
  mutable std::array<bool, kColumnCount> _ChoicesMade{};
  // GetChoiceCount's answers before the choices are made; 0 until counted.
  mutable std::array<int, kColumnCount> _ChoiceCounts{};
  std::array<NUVUnicodeString, kColumnCount> _Titles;
  NUVFrmEditor* _Editor = nullptr;  // holds one reference
  NUVBaseUnknown_var _SelectedLink;
  HRESULT _HighlightResult = S_OK;
  // Highlights in the current editor, which is _Editor while the dialog lives.
  NUVFecDisplayer _Displayer;
};
