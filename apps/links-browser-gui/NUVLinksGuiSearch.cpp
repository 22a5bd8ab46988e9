// Find: the lines that hold a text, found in slices.
#include "NUVLinksGuiSearch.h"

#include <algorithm>

#include "NUVLinksLine.h"
#include "NUVLinksTable.h"
#include "NUVQtHandOver.h"
#include "NUVQtSlices.h"

// Filters a borrowed list by text, a slice at a time. Start resets the position and results and
// gives Step to the slices; Step moves _Next on and appends matches to _Found until the list ends.
// Finished then tells the owner to call TakeFound, before another Start or Cancel empties the
// results.
NUVLinksGuiSearch::NUVLinksGuiSearch(QObject* iParent)
    : QObject(iParent), _Slices(new NUVQtSlices(this)) {
  // The lines are not this thread's while they are handed over.
  _Slices->SetHandOver(NUVQtHandOver::Instance());
}

bool NUVLinksGuiSearch::Matches(const NUVLinksLine& iLine, QStringView iText) {
  for (int c = 1; c <= NUVLinksTable::kColumnCount; ++c) {
    const NUVUnicodeString& cell = iLine.GetText(c);
    const QStringView view(cell.Data(), cell.GetLengthInChar());
    if (view.size() >= iText.size() && view.contains(iText, Qt::CaseInsensitive)) return true;
  }
  return false;
}

void NUVLinksGuiSearch::Start(const NUVListValNUVBaseUnknown_var* iLines, const QString& iText) {
  // Runs before the checks, so a null list or empty text still stops the search under way, and no
  // Finished follows.
  Cancel();
  if (!iLines || iText.isEmpty()) return;
  _Lines = iLines;
  _Text = iText;
  _Next = 1;
  _Found = NUVListValNUVBaseUnknown_var();
  _Slices->Start([this] { return Step(); },
                 [this] {
                   // Cleared before the signal: a receiver sees IsRunning false, and the list of a
                   // search it starts is not wiped afterwards.
                   _Lines = nullptr;
                   emit Finished();
                 });
}

void NUVLinksGuiSearch::Cancel() {
  _Slices->Stop();
  _Lines = nullptr;
  _Found = NUVListValNUVBaseUnknown_var();
}

NUVListValNUVBaseUnknown_var NUVLinksGuiSearch::TakeFound() {
  NUVListValNUVBaseUnknown_var found = std::move(_Found);
  _Found = NUVListValNUVBaseUnknown_var();
  return found;
}

bool NUVLinksGuiSearch::Step() {
  const int size = _Lines->Size();
  // Entries count from 1 and a slice covers up to 1024: with 1500 lines, 1 to 1024, then 1025 to
  // 1500, leaving _Next at 1501, which ends the search. An empty list ends on the first call.
  const int end = std::min(size, _Next + 1023);
  for (; _Next <= end; ++_Next) {
    // Every line of the product is a NUVLinksLine.
    auto* line =
        static_cast<NUVLinksLine*>(static_cast<NUVFecMultiListLine*>((*_Lines)[_Next].Get()));
    if (line && Matches(*line, _Text)) _Found.Append((*_Lines)[_Next]);
  }
  return _Next > size;
}
