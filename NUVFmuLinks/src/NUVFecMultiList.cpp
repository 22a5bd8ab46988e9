// NUVFecMultiList: construction, copies, lines and filters, the filter step,
// the refresh of the rows, the filter choices and the hiding of empty columns.
#include "NUVFecMultiList.h"

#include <algorithm>
#include <memory>
#include <new>

#include "NUVCommand.h"
#include "NUVDialog.h"
#include "NUVFecMultiListEntries.h"
#include "NUVFecMultiListLine.h"
#include "NUVFecMultiListReading.h"
#include "NUVFecMultiListWork.h"
#include "NUVFecTextSet.h"
#include "NUVNotification.h"
#include "NUVString.h"

namespace {

// The text the rows show for a missing value. Made once and shared by every
// cell that shows it, so that a refresh allocates nothing for it.
const NUVUnicodeString& MissingValueText() {
  static const NUVUnicodeString dash("-");
  return dash;
}

// The filter rule: a line is shown when its text in each filtered column is
// exactly that column's filter. iFilters holds the non-empty filters in
// ascending column order; they are asked in that order, and the first one
// the line fails ends the asking. A null entry has no value anywhere: every
// filter rejects it. Re-checked by the list fuzz model (fuzz/multilist.cpp,
// its own Refresh) and by the lower bound of the benchmark's filter case.
template <class Filters>
bool PassesFilters(NUVFecMultiListLine* iLine, const Filters& iFilters) {
  for (int j = 1; j <= iFilters.Size(); ++j) {
    if (!iLine) return false;
    if (iLine->GetColumnText(iFilters[j].column) != iFilters[j].value) return false;
  }
  return true;
}

// How many lines ahead a pass over the lines fetches the next line object:
// the lines lie scattered over the heap, and each is reached through its
// entry only when it is asked.
constexpr int kFetchAhead = 8;

// Lets go of shown lines taken out of a list: their references, when they
// hold them (iHeld); borrowed lines are held by the list's lines.
void LetGoShown(const std::vector<NUVBaseUnknown*>& iShown, int iHeld) {
  if (!iHeld) return;
  for (NUVBaseUnknown* line : iShown) {
    if (line) line->Release();
  }
}

// Gives each of iShown a reference (the list's own).
void HoldEach(const std::vector<NUVBaseUnknown*>& iShown) {
  for (NUVBaseUnknown* line : iShown) {
    if (line) line->AddRef();
  }
}

// Marks a list as refreshing for the life of the guard, exceptions included.
class RefreshGuard {
 public:
  explicit RefreshGuard(int& ioFlag) : _Flag(ioFlag) { _Flag = 1; }
  RefreshGuard(const RefreshGuard&) = delete;
  RefreshGuard& operator=(const RefreshGuard&) = delete;
  ~RefreshGuard() { _Flag = 0; }

 private:
  int& _Flag;
};

}  // namespace

NUVFecMultiList::NUVFecMultiList(NUVDialog* iParent, const NUVString& iIdentifier,
                                 std::uint64_t iStyle)
    : NUVDlgMultiList(iParent, iIdentifier, iStyle),
      _OrderingColumn(0),
      _Refreshing(0),
      _ShownHeld(0),
      _SortedOrder(0) {
  AddAnalyseNotificationCB(this, GetListColumnActivateNotification(),
                           static_cast<NUVCommandMethod>(&NUVFecMultiList::OnListColumnActivate),
                           nullptr);
}

NUVFecMultiList::NUVFecMultiList(NUVFecMultiList& iOther)
    : NUVDlgMultiList(iOther),
      _OrderingColumn(iOther._OrderingColumn),
      _Refreshing(0),
      _Lines(iOther._Lines),
      _FilteredLines(iOther._FilteredLines),
      _ShownHeld(iOther._ShownHeld),
      _SortedOrder(iOther._SortedOrder),
      _SortedFrom(iOther._SortedFrom),
      _ColumnFilters(iOther._ColumnFilters),
      _OrderingPriorities(iOther._OrderingPriorities) {
  // Borrowed shown lines of the other list are lines of the copy's own.
  if (_ShownHeld) HoldEach(_FilteredLines);
}

NUVFecMultiList& NUVFecMultiList::operator=(const NUVFecMultiList& iOther) {
  if (this == &iOther) return *this;
  const NUVFecMultiListWork work(*this);
  // The refill may be asking one of the shown lines that go now.
  NUVFecMultiListWork::HoldAskedLines(*this);
  NUVDlgMultiList::operator=(iOther);
  _OrderingColumn = iOther._OrderingColumn;
  NUVFecMultiListReading::BeforeLinesChange(_Lines);
  // What this list held goes once the copy is complete: a line's destructor
  // then finds the list as the assignment made it.
  NUVListValNUVBaseUnknown_var oldLines = std::move(_Lines);
  const std::vector<NUVBaseUnknown*> oldShown = std::move(_FilteredLines);
  const int oldHeld = _ShownHeld;
  NUVListVal<ColumnEntry<NUVBaseUnknown_var>> oldPriorities = std::move(_OrderingPriorities);
  _Lines = iOther._Lines;
  _FilteredLines = iOther._FilteredLines;
  _ShownHeld = iOther._ShownHeld;
  if (_ShownHeld) HoldEach(_FilteredLines);
  _SortedOrder = iOther._SortedOrder;
  _SortedFrom = iOther._SortedFrom;
  _ColumnFilters = iOther._ColumnFilters;
  _OrderingPriorities = iOther._OrderingPriorities;
  NUVFecMultiListWork::NoteAssignment(*this);
  // What this list held goes once the copy is complete: the records, the
  // shown lines' own references, then the lines.
  { const NUVListVal<ColumnEntry<NUVBaseUnknown_var>> priorities = std::move(oldPriorities); }
  LetGoShown(oldShown, oldHeld);
  return *this;
}

NUVFecMultiList::~NUVFecMultiList() {
  NUVFecMultiListWork::CheckNotWorking(*this);
  RemoveAnalyseNotificationCB(this, GetListColumnActivateNotification());
  // The lines go while the list is still whole: a line's destructor that
  // calls back finds it empty, and what it adds goes in turn. The count
  // taken meanwhile keeps a reference that a destructor takes and gives back
  // from destroying the list a second time.
  ++*RefCountAddress();
  while (_Lines.Size() > 0 || !_FilteredLines.empty()) {
    NUVFecMultiListReading::BeforeLinesChange(_Lines);
    NUVListValNUVBaseUnknown_var oldLines = std::move(_Lines);
    const std::vector<NUVBaseUnknown*> oldShown = std::move(_FilteredLines);
    const int oldHeld = _ShownHeld;
    _FilteredLines.clear();
    _ShownHeld = 0;
    // The shown lines' own references go first, then the lines'.
    LetGoShown(oldShown, oldHeld);
  }
  --*RefCountAddress();
}

HRESULT NUVFecMultiList::SetLines(const NUVListValNUVBaseUnknown_var& iLines) {
  const NUVFecMultiListWork work(*this);
  NUVFecMultiListReading::BeforeLinesChange(_Lines);
  HoldShownLines();
  NUVListValNUVBaseUnknown_var lines;
  const int n = iLines.Size();
  lines.Reserve(n);
  for (int k = 1; k <= n; ++k) lines.Append(iLines[k]);
  // The former lines go once the new ones are in place.
  NUVListValNUVBaseUnknown_var old = std::move(_Lines);
  _Lines = std::move(lines);
  return S_OK;
}

HRESULT NUVFecMultiList::AddLine(NUVFecMultiListLine* iLine) {
  NUVFecMultiListReading::BeforeLinesChange(_Lines);
  _Lines.Append(NUVBaseUnknown_var(iLine));
  return S_OK;
}

HRESULT NUVFecMultiList::RemoveLines() {
  const NUVFecMultiListWork work(*this);
  NUVFecMultiListReading::BeforeLinesChange(_Lines);
  HoldShownLines();
  // The lines go once the list has none.
  NUVListValNUVBaseUnknown_var old = std::move(_Lines);
  return S_OK;
}

void NUVFecMultiList::HoldShownLines() {
  if (_ShownHeld) return;
  HoldEach(_FilteredLines);
  _ShownHeld = 1;
}

HRESULT NUVFecMultiList::SetColumnFilter(int iColumn, NUVUnicodeString iFilter) {
  if (iColumn < 1) return S_OK;
  const int at = PositionOfColumn(_ColumnFilters, iColumn);
  const bool present = HasColumnAt(_ColumnFilters, at, iColumn);
  if (iFilter.IsNull()) {
    // The empty text is no filter: nothing is kept for it.
    if (present) _ColumnFilters.RemovePosition(at);
  } else if (present) {
    _ColumnFilters[at].value = std::move(iFilter);
  } else {
    _ColumnFilters.InsertAt(at, ColumnEntry<NUVUnicodeString>{iColumn, std::move(iFilter)});
  }
  return S_OK;
}

NUVUnicodeString NUVFecMultiList::GetColumnFilter(int iColumn) const {
  if (iColumn < 1) return NUVUnicodeString();
  const int at = PositionOfColumn(_ColumnFilters, iColumn);
  return HasColumnAt(_ColumnFilters, at, iColumn) ? _ColumnFilters[at].value : NUVUnicodeString();
}

HRESULT NUVFecMultiList::ComputeFilteredLines() {
  if (_Refreshing) return E_FAIL;
  const NUVFecMultiListWork work(*this);
  const RefreshGuard refreshing(_Refreshing);
  // The lines and filters as they are now: a line's own code may change the
  // list's while it is asked, and each line stays alive while it is.
  const NUVFecMultiListReading lines(_Lines);
  const NUVListVal<ColumnEntry<NUVUnicodeString>> filters = _ColumnFilters;
  // The shown lines are rebuilt aside and take the place of the old ones
  // only once complete, so that a line that throws leaves them as they were.
  // They are borrowed: the reading keeps each alive until the refresh ends.
  std::vector<NUVBaseUnknown*> shown;
  shown.reserve(static_cast<std::size_t>(lines.Size()));
  const bool filtered = filters.Size() > 0;
  for (int k = lines.Size(); k >= 1; --k) {
    // The line asked a few steps later is fetched while this one is asked;
    // without a filter no line is asked here.
    if (filtered && k > kFetchAhead) __builtin_prefetch(lines[k - kFetchAhead].Get());
    NUVBaseUnknown* line = lines[k].Get();
    if (PassesFilters(LineOf(line), filters)) shown.push_back(line);
  }
  std::vector<std::uint32_t> from;
  const int sortedOrder = _OrderingColumn != 0 ? SortShownLines(shown, from) : 0;
  // A line's code that assigned onto the list gave it shown lines of the
  // other list's, with their rows: they stay.
  if (work.Assigned()) return S_OK;
  // Lines that left the list meanwhile are held by the reading alone: the
  // shown lines then take references of their own.
  const int held = lines.Copied() ? 1 : 0;
  if (held) HoldEach(shown);
  // The former shown lines go once the new ones are in place.
  const std::vector<NUVBaseUnknown*> old = std::move(_FilteredLines);
  const int oldHeld = _ShownHeld;
  _FilteredLines = std::move(shown);
  _ShownHeld = held;
  _SortedFrom = std::move(from);
  _SortedOrder = sortedOrder;
  LetGoShown(old, oldHeld);
  return S_OK;
}

HRESULT NUVFecMultiList::UpdateVisu(int iRecompute) {
  if (_Refreshing) return E_FAIL;
  const NUVFecMultiListWork work(*this);
  if (iRecompute) {
    // The observer hears of the change before the shown lines are rebuilt:
    // while it is told, the rows and the shown lines are still those of one
    // state, and one that throws leaves the list as it was.
    NoteContentChanging();
    ComputeFilteredLines();
  }
  // An assignment onto the list from a line's code ends the refresh: the list
  // shows what the assignment copied, the rows of the other list.
  if (work.Assigned()) return S_OK;
  const RefreshGuard refreshing(_Refreshing);

  // The selection is kept by position, and only when the shown lines stay.
  std::unique_ptr<int[]> savedRows;
  const int selectCount = GetSelectCount();
  if (selectCount != 0 && !iRecompute) {
    savedRows.reset(new (std::nothrow) int[static_cast<std::size_t>(selectCount)]);
    if (savedRows) GetSelect(savedRows.get(), selectCount);
  }

  FillRows();

  if (savedRows && !work.Assigned()) SetSelect(savedRows.get(), selectCount, 1);
  return S_OK;
}

void NUVFecMultiList::FillRows() {
  NUVFecMultiListWork work(*this);
  ClearLine();
  const int columnCount = GetVisibleColumnCount();
  const NUVUnicodeString& missing = MissingValueText();
  // Only operator= can change the shown lines from a line's own code here;
  // it ends the refill, and keeps the line being asked until the refill
  // ends (NUVFecMultiListWork). A change of _Lines gives the shown lines
  // references of their own first. So no line is held here.
  const int lineCount = static_cast<int>(_FilteredLines.size());
  // Without columns no row is made.
  if (columnCount == 0) return;
  // The rows are made in one allocation and hold exactly their cells.
  ReserveLines(lineCount);
  // The texts of a row go to the toolkit a block of columns at a time, moved
  // in: one call per row of up to kRowBlock columns, no count taken twice.
  constexpr int kRowBlock = 16;
  NUVUnicodeString texts[kRowBlock];
  for (int i = 1; i <= lineCount; ++i) {
    const std::size_t at = static_cast<std::size_t>(i - 1);
    if (at + kFetchAhead < _FilteredLines.size()) {
      __builtin_prefetch(_FilteredLines[at + kFetchAhead]);
    }
    NUVFecMultiListLine* line = LineOf(_FilteredLines[at]);
    work.Asking(line);
    for (int first = 1; first <= columnCount; first += kRowBlock) {
      const int count = columnCount - first + 1 < kRowBlock ? columnCount - first + 1 : kRowBlock;
      for (int k = 0; k < count; ++k) {
        // A null entry has no value in any column.
        texts[k] = line ? line->GetColumnText(first + k) : NUVUnicodeString();
        if (work.Assigned()) return;
        if (texts[k].IsNull()) texts[k] = missing;
      }
      SetColumnItems(first - 1, count, texts, i);
    }
  }
}

NUVListValNUVUnicodeString NUVFecMultiList::GetPossibleFilters(int iColumn) {
  NUVListValNUVUnicodeString filters;
  filters.Append(NUVUnicodeString());
  if (iColumn < 1) return filters;

  const NUVFecMultiListWork work(*this);
  NUVFecTextSet seen;
  // The lines as they are now, each alive while it is asked (the reading
  // keeps those it has handed out, should a line change the list's).
  const NUVFecMultiListReading lines(_Lines);
  auto note = [&seen](NUVUnicodeString& ioText) {
    if (ioText.GetLengthInChar() > 0) seen.Insert(ioText);
  };
  constexpr int kBatch = 8;
  constexpr int kBatchFrom = 4096;
  if (lines.Size() < kBatchFrom) {
    // A short list is in the cache: line by line.
    for (int k = 1; k <= lines.Size(); ++k) {
      NUVFecMultiListLine* line = LineOf(lines[k]);
      if (!line) continue;
      NUVUnicodeString text = line->GetColumnText(iColumn);
      note(text);
    }
  } else {
    // In a long list the texts of a batch of lines are asked one after the
    // other before any is looked up, so that the fetches of their scattered
    // lines and texts overlap; the lines of the next batch are fetched
    // meanwhile.
    NUVUnicodeString texts[kBatch];
    for (int first = 1; first <= lines.Size(); first += kBatch) {
      const int count = lines.Size() - first + 1 < kBatch ? lines.Size() - first + 1 : kBatch;
      NUVFecMultiListLine* batch[kBatch];
      for (int b = 0; b < count; ++b) batch[b] = LineOf(lines[first + b]);
      for (int b = first + kBatch; b < first + 2 * kBatch && b <= lines.Size(); ++b) {
        __builtin_prefetch(lines[b].Get());
      }
      for (int b = 0; b < count; ++b) {
        texts[b] = batch[b] ? batch[b]->GetColumnText(iColumn) : NUVUnicodeString();
      }
      for (int b = 0; b < count; ++b) note(texts[b]);
    }
  }
  // Distinct texts: any sort gives the one ascending order.
  std::vector<NUVUnicodeString>& texts = seen.Texts();
  std::sort(texts.begin(), texts.end(), [](const NUVUnicodeString& iA, const NUVUnicodeString& iB) {
    return NUVUnicodeString::CompareInline(iA, iB) < 0;
  });
  filters.Reserve(static_cast<int>(texts.size()) + 1);
  for (NUVUnicodeString& text : texts) filters.Append(std::move(text));
  return filters;
}

HRESULT NUVFecMultiList::HideIfEmpty(int iColumn) {
  if (iColumn < 1) return S_OK;
  const NUVFecMultiListWork work(*this);
  bool filled = false;
  // The lines as they are now, each alive while it is asked.
  const NUVFecMultiListReading lines(_Lines);
  for (int k = 1; k <= lines.Size() && !filled; ++k) {
    NUVFecMultiListLine* line = LineOf(lines[k]);
    if (line && !line->GetColumnText(iColumn).IsNull()) filled = true;
  }
  SetColumnVisibility(iColumn - 1, filled ? ColumnShown : ColumnHidden);
  return S_OK;
}
