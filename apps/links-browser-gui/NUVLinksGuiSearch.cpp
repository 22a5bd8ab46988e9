// Find: the lines that hold a text, found in slices.
#include "NUVLinksGuiSearch.h"

#include <QElapsedTimer>
#include <QTimer>

#include "NUVLinksLine.h"
#include "NUVLinksTable.h"
#include "NUVQtHandOver.h"

namespace {

// A slice ends after this long, so that the window answers in between.
constexpr qint64 kSliceMilliseconds = 15;

}  // namespace

NUVLinksGuiSearch::NUVLinksGuiSearch(QObject* iParent) : QObject(iParent) {}

bool NUVLinksGuiSearch::Matches(const NUVLinksLine& iLine, QStringView iText) {
  for (int c = 1; c <= NUVLinksTable::kColumnCount; ++c) {
    const NUVUnicodeString& cell = iLine.GetText(c);
    const QStringView view(cell.Data(), cell.GetLengthInChar());
    if (view.size() >= iText.size() && view.contains(iText, Qt::CaseInsensitive)) return true;
  }
  return false;
}

void NUVLinksGuiSearch::Start(const NUVListValNUVBaseUnknown_var* iLines, const QString& iText) {
  Cancel();
  if (!iLines || iText.isEmpty()) return;
  _Lines = iLines;
  _Text = iText;
  _Next = 1;
  _Found = NUVListValNUVBaseUnknown_var();
  const unsigned generation = _Generation;
  QTimer::singleShot(0, this, [this, generation] {
    if (generation == _Generation) Slice();
  });
}

void NUVLinksGuiSearch::Cancel() {
  ++_Generation;
  _Lines = nullptr;
  _Found = NUVListValNUVBaseUnknown_var();
}

NUVListValNUVBaseUnknown_var NUVLinksGuiSearch::TakeFound() {
  NUVListValNUVBaseUnknown_var found = std::move(_Found);
  _Found = NUVListValNUVBaseUnknown_var();
  return found;
}

void NUVLinksGuiSearch::Slice() {
  if (!_Lines) return;
  // The lines are not this thread's while they are handed over: the search
  // goes on once they are back.
  if (NUVQtHandOver::Instance()->IsBusy()) {
    const unsigned generation = _Generation;
    QTimer::singleShot(20, this, [this, generation] {
      if (generation == _Generation) Slice();
    });
    return;
  }
  QElapsedTimer timer;
  timer.start();
  const int size = _Lines->Size();
  while (_Next <= size) {
    const int end = std::min(size, _Next + 1023);
    for (; _Next <= end; ++_Next) {
      // Every line of the product is a NUVLinksLine.
      auto* line =
          static_cast<NUVLinksLine*>(static_cast<NUVFecMultiListLine*>((*_Lines)[_Next].Get()));
      if (line && Matches(*line, _Text)) _Found.Append((*_Lines)[_Next]);
    }
    if (_Next <= size && timer.elapsed() >= kSliceMilliseconds) {
      const unsigned generation = _Generation;
      QTimer::singleShot(0, this, [this, generation] {
        if (generation == _Generation) Slice();
      });
      return;
    }
  }
  _Lines = nullptr;
  ++_Generation;
  emit Finished();
}
