// NUVFecMultiList: a multi-column list that shows host line objects
// (NUVFecMultiListLine), keeps those that match the column filters, sorts
// them by a column chosen in code or by a header click, and translates
// between selected rows and lines.
#pragma once

#include <cstdint>
#include <vector>

#include "NUVBaseUnknown_var.h"
#include "NUVDlgMultiList.h"
#include "NUVFmuLinksExport.h"
#include "NUVHResult.h"
#include "NUVListVal.h"
#include "NUVListValNUVBaseUnknown_var.h"
#include "NUVListValNUVUnicodeString.h"
#include "NUVUnicodeString.h"

class NUVCommand;
class NUVDialog;
class NUVFecMultiListLine;
class NUVNotification;
class NUVString;

// Numbering: the list's own columns and lines count from 1; the toolkit's
// columns and rows from 0 (column c is toolkit column c - 1, entry i of the
// shown lines is toolkit row i - 1).
//
// The empty text is a missing value: the rows show "-" for it, it is never a
// filter choice, and as a column filter it means "not filtered".
//
// Lines: every non-null entry given to SetLines or AddLine must be a
// NUVFecMultiListLine; null entries are accepted and read as a line without
// any value.
//
// Refresh: SetLines, AddLine, RemoveLines, SetColumnFilter, SetOrderingColumn
// and SetOrderingPriority never touch the rows; what they change shows at the
// next UpdateVisu(1).
//
// Column numbers below 1 name no column. Each operation treats them as
// stated at its declaration; none asks a line for its text in such a column.
// Any higher column number, up to INT_MAX, costs only what is kept for it.
//
// Host code: a line's GetColumnText may call back into the list. While the
// list refreshes (UpdateVisu), a nested UpdateVisu on the same list changes
// nothing and returns E_FAIL; the other operations keep working and what
// they change shows at the next UpdateVisu(1). Each line asked stays alive
// until its call returns, whatever the host changes meanwhile, and each
// operation walks the lines as they were when it began. An exception thrown
// by a line passes through the list, which catches none: the class-wide
// sort state is given back, the shown lines are those of before the refresh
// when the filter or sort step was cut short (the rebuilt ones when the
// refill was), each line once, and the next UpdateVisu(1) shows all again.
//
// A line's code may also release the list's last reference while the list
// asks it: the list goes once the call returns. Destroying the list any
// other way meanwhile (delete, the end of its scope) stops the process with
// a message. An assignment onto the list from a line's code while it
// refreshes ends that refresh: the list then shows what the assignment
// copied. A line's destructor (the list's release of its last reference)
// runs once the list holds its new state (its new lines, or none while it
// is destroyed) and may call any operation; the lines it adds while the
// list is destroyed are released in turn. docs/architecture.md lists every
// place the list calls host code.
//
// Threads: the sort step keeps its column and ranking in class-wide state
// (_CurrentOrder, _CurrentPriority), shared by every list of the process.
// Every list of a process therefore belongs to one thread at a time. A sort
// that starts on one thread while a sort runs on another stops the process
// with a message that names this rule, rather than sort by the other's
// column. A list handed over to another thread, in writing (the first
// thread's last use of it happens before the second's first use, as a join
// or a mutex makes it) while no other list sorts, may be used there.
//
// Results: the HRESULT of SetLines, AddLine, RemoveLines, SetColumnFilter,
// HideIfEmpty, SetOrderingColumn and SetSelectLine is always S_OK. Only
// UpdateVisu and SetOrderingPriority can fail, as stated at each.
class ExportedByNUVFmuLinks NUVFecMultiList : public NUVDlgMultiList {
 public:
  // A child of iParent (borrowed), which does not own it. Registers the
  // header-click callback: a click on the header of toolkit column k orders
  // the list by list column k + 1, ascending; a click on the column that
  // orders the list already reverses its direction. The click sets the
  // toolkit's sort indicator to that column and direction, then refreshes at
  // once (UpdateVisu(1)), which leaves no row selected. SetOrderingColumn,
  // called by the host, leaves the indicator as it is.
  NUVFecMultiList(NUVDialog* iParent, const NUVString& iIdentifier, std::uint64_t iStyle);
  // Copies share the lines and the ordering records of the source. A copy
  // does not answer header clicks: no callback is registered for it.
  NUVFecMultiList(NUVFecMultiList& iOther);
  NUVFecMultiList& operator=(const NUVFecMultiList& iOther);
  // Removes the header-click callback and releases every line and record.
  ~NUVFecMultiList() override;

  // --- lines and filters ---

  // Replaces the lines by the entries of iLines (null entries included),
  // each held by a reference of the list's own.
  HRESULT SetLines(const NUVListValNUVBaseUnknown_var& iLines);
  // Appends iLine (borrowed; the list takes a reference of its own). A null
  // pointer is appended as a null entry.
  HRESULT AddLine(NUVFecMultiListLine* iLine);
  // Forgets every line; the lines shown stay shown (and alive) until the
  // next UpdateVisu(1).
  HRESULT RemoveLines();
  // Columns count from 1 here (iColumn; column c is the toolkit's column
  // c - 1, whose columns and rows count from 0).
  // Only lines whose text in iColumn is exactly iFilter are shown; the empty
  // text removes the filter. iColumn below 1 changes nothing.
  HRESULT SetColumnFilter(int iColumn, NUVUnicodeString iFilter);
  // The filter of iColumn (from 1) as SetColumnFilter last set it; the empty text when
  // the column is not filtered or iColumn is below 1.
  NUVUnicodeString GetColumnFilter(int iColumn) const;

  // Refills the rows from the shown lines. A non-zero iRecompute first
  // rebuilds the shown lines (filter, then sort) and leaves no row selected;
  // 0 rewrites the texts of the lines already shown and selects the same row
  // positions again. The rows get columns 1 to the toolkit's
  // GetVisibleColumnCount(), which here counts hidden columns too, so a
  // column that HideIfEmpty hid keeps its texts for when it shows again.
  // Either way E_FAIL, with nothing changed, when called from a line's own
  // code while this list refreshes; S_OK otherwise.
  //
  // The sort's result is always the stable sort of the filter step's order
  // (the lines from the last to the first). When the filter step gives the
  // very lines of the last sort in the same order, and the ordering column
  // is the same in either direction (a second click on a header, or a
  // refresh with nothing changed), the sort starts from the last order: one
  // pass of n - 1 comparisons checks it and finds the groups of equal lines,
  // and a change of direction puts the groups in the opposite order, each
  // keeping its own. It falls back to the full sort when a pair is out of
  // place (a text changed) or when the shown values are partly ranked, whose
  // order need not be consistent. Each comparison asks both lines, as ever.
  HRESULT UpdateVisu(int iRecompute);

  // The filter choices of iColumn (from 1): the empty text first, then every distinct
  // non-empty text of that column among all the lines (shown or not), in
  // ascending order. iColumn below 1: the empty text alone.
  NUVListValNUVUnicodeString GetPossibleFilters(int iColumn);
  // Hides iColumn (from 1) when no line (shown or not) has a value in it, shows it
  // otherwise. iColumn below 1 changes nothing.
  HRESULT HideIfEmpty(int iColumn);

  // --- ordering ---

  // 0: no ordering; c > 0: ascending by column c (from 1); -c: descending by
  // column c.
  // Any int is accepted; INT_MIN, whose opposite is no int, sorts descending
  // by column INT_MAX.
  HRESULT SetOrderingColumn(int iColumn);
  // The ordering column as SetOrderingColumn or the last header click set it
  // (0, c or -c as above); it shows in the rows from the next UpdateVisu(1).
  int GetOrderingColumn() const noexcept;
  // Ranks iValue in iColumn (from 1): values with a lower priority number sort first;
  // among equal numbers the value set last comes first. Ranked values compare
  // by rank only with each other; every other pair compares by text.
  // When only some values of a column are ranked, this is no total order,
  // and the result depends on the order of the lines: with Z ranked 1, A
  // ranked 2 and M unranked, Z comes before A, A before M and M before Z
  // (by text), so the rows show AMZ, MZA or ZAM as the lines were added.
  // Rank every value that the column can hold for an order of its own.
  // E_FAIL when no ranking can be recorded: the record of the column cannot
  // be allocated, or iColumn is below 1; S_OK otherwise.
  HRESULT SetOrderingPriority(int iColumn, NUVUnicodeString iValue, int iPriority);

  // The comparison of the sort step: two entries of the shown lines, by
  // their texts in the column of _CurrentOrder and the ranking of
  // _CurrentPriority. Outside a sort it returns 0 and asks no line. A null
  // entry compares as the empty text.
  static int CompareLines(NUVBaseUnknown_var* iA, NUVBaseUnknown_var* iB);
  // The same rule on two texts, with the direction of _CurrentOrder and the
  // ranking of _CurrentPriority (outside a sort: the plain text order, 0 for
  // equal texts, otherwise +1 or -1).
  static int CompareStringLines(NUVUnicodeString& iA, NUVUnicodeString& iB);
  // The plain text order: 0 for equal texts, -1 when iA is less, +1 otherwise.
  static int CompareStringW(NUVUnicodeString* iA, NUVUnicodeString* iB);

  // --- selection ---

  // The lines of the selected rows, in the order the toolkit reports them
  // (each entry holds a reference of its own).
  NUVListValNUVBaseUnknown_var GetSelectedLines();
  // The line of the first selected row, or null. Borrowed: the list keeps
  // the line; take a reference to keep it longer than the list shows it.
  NUVFecMultiListLine* GetSelectedLine();
  // Selects the upper row that shows iLine (the same object; borrowed),
  // or no row when none shows it.
  HRESULT SetSelectLine(NUVFecMultiListLine* iLine);

  // --- the sort step's class-wide state ---

  // The ordering column of the list being sorted; 0 when no sort runs.
  static int _CurrentOrder;
  // The ordering record of the column being sorted (one reference), or null;
  // null when no sort runs.
  static NUVBaseUnknown_var _CurrentPriority;

 private:
  // A value kept for one column. Lists of them are in ascending column order
  // and hold only the columns that have a value, so that a high column
  // number costs one entry.
  template <class T>
  struct ColumnEntry {
    int column;
    T value;
  };

  // Rebuilds _FilteredLines: the filter step, then the sort step. E_FAIL,
  // with nothing changed, while the list refreshes already.
  HRESULT ComputeFilteredLines();
  // Sorts ioLines, shown lines of this list in the filter step's order, by
  // _OrderingColumn (not 0); oFrom gets, for each line of the result, its
  // position in the filter step's order (from 0). Answers the ordering
  // column it sorted by.
  // The lines are borrowed: the refresh's reading of _Lines keeps them.
  int SortShownLines(std::vector<NUVBaseUnknown*>& ioLines, std::vector<std::uint32_t>& oFrom);
  // The sort from the filter step's order.
  void SortFromFilterOrder(std::vector<NUVBaseUnknown*>& ioLines,
                           std::vector<std::uint32_t>& oFrom);
  // The sort from the last sort's order, when the filter step gave the same
  // lines in the same order and the column is the same (either direction),
  // in n - 1 comparisons; false, with ioLines unchanged, when that order
  // cannot give exactly the full sort's result.
  bool SortFromLastOrder(std::vector<NUVBaseUnknown*>& ioLines, std::vector<std::uint32_t>& oFrom);
  // Gives each shown line a reference of the list's own, unless they hold
  // one already: to be called before _Lines lets any line go.
  void HoldShownLines();
  // The rows refilled from _FilteredLines; ends early when a line's code
  // assigns onto the list.
  void FillRows();
  // The ordering record of iColumn (from 1; one reference) or null; with iCreate
  // non-zero it is made when missing. Null for iColumn below 1.
  NUVBaseUnknown_var GetOrderingPriority(int iColumn, int iCreate);
  // The header-click callback; its three arguments are ignored.
  void OnListColumnActivate(NUVCommand* iSender, NUVNotification* iNotification, void* iData);

  int _OrderingColumn;
  int _Refreshing;                      // non-zero while UpdateVisu runs
  NUVListValNUVBaseUnknown_var _Lines;  // each entry holds one reference
  // The shown lines, in row order. While _ShownHeld is 0 each is borrowed
  // from _Lines, which holds it: a refresh whose lines stay as they are
  // takes and drops no reference. Before _Lines lets a line go, each shown
  // line takes a reference of the list's own and _ShownHeld is 1, until a
  // refresh shows lines of _Lines again.
  std::vector<NUVBaseUnknown*> _FilteredLines;
  int _ShownHeld;
  // The ordering column of the sort that gave _FilteredLines (0: none), and
  // for each shown line its position in the filter step's order then.
  int _SortedOrder;
  std::vector<std::uint32_t> _SortedFrom;
  NUVListVal<ColumnEntry<NUVUnicodeString>> _ColumnFilters;  // non-empty filters only
  // The ranking record of each ranked column (one reference each).
  NUVListVal<ColumnEntry<NUVBaseUnknown_var>> _OrderingPriorities;
};
