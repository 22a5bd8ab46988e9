// NUVFecCombo: a combo box that offers the filter texts of a column, shows
// the empty text as an "All" entry, and gives back the text chosen.
#pragma once

#include <cstdint>

#include "NUVDlgCombo.h"
#include "NUVFmuLinksExport.h"
#include "NUVListValNUVUnicodeString.h"
#include "NUVUnicodeString.h"

class NUVDialog;
class NUVString;

// Made to show the choices of NUVFecMultiList::GetPossibleFilters; the text
// that GetSelectedFilter gives is what NUVFecMultiList::SetColumnFilter takes.
// The combo's rows are made only by SetFilters: row r (from 0, as the
// toolkit's) shows entry r + 1 of the filters (a list, from 1).
class ExportedByNUVFmuLinks NUVFecCombo : public NUVDlgCombo {
 public:
  // A child of iParent (borrowed), which does not own it.
  NUVFecCombo(NUVDialog* iParent, const NUVString& iIdentifier, std::uint64_t iStyle);
  // A copy has filters of its own, equal to the source's.
  NUVFecCombo(NUVFecCombo& iOther);
  NUVFecCombo& operator=(const NUVFecCombo& iOther);
  ~NUVFecCombo() override;

  // Replaces the rows by one per entry of iFilters (copied), an empty entry
  // shown as "All". The framework's level (NUVFmuPrivateServices: the
  // environment variable NUV_FMU_LEVEL, 11 when unset) decides which "All":
  // at level 11 or above the catalog's text in the user's language (key
  // NUVFecCombo.Filter.All of the catalog NUVFeatureCommands, "Tous" in
  // French); below 11 the English "All", whatever the language. The text
  // chosen before stays chosen when it is still offered (the last equal
  // entry); otherwise row 0 is selected.
  void SetFilters(const NUVListValNUVUnicodeString& iFilters);
  // The filter text of the selected row; the empty text ("All", or no
  // filter) when an "All" row or no row is selected.
  NUVUnicodeString GetSelectedFilter();

 private:
  NUVListValNUVUnicodeString _Filters;  // entry r + 1: the filter text of row r
};
