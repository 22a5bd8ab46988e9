// Building the model of a product from its links table.
#include "NUVLinksProduct.h"

#include <cstddef>
#include <unordered_map>

#include "NUVLinksDeskRoot.h"
#include "NUVLinksLine.h"
#include "NUVLinksModelObject.h"
#include "NUVLinksProgress.h"
#include "NUVLinksTable.h"

namespace {

// Turns the rows of a links table into reference-counted objects. Build clears the old model,
// creates the Desk root, then walks the rows once: a local map finds the document of a name
// already met, and each row appends one line. The lists hold the references, so Clear is enough to
// drop the whole model.
constexpr int kRowsPerReport = 16384;

struct TextHash {
  std::size_t operator()(const NUVUnicodeString& iText) const noexcept { return iText.Hash(); }
};

}  // namespace

NUVLinksProduct::~NUVLinksProduct() {
  Clear();
}

void NUVLinksProduct::Clear() {
  _Lines.RemoveAll(0);
  _Documents.RemoveAll(0);
  if (_DeskRoot) _DeskRoot->Release();
  // Nulling the pointer lets Clear run again, as the destructor does after a failed Build, without
  // a second Release.
  _DeskRoot = nullptr;
}

bool NUVLinksProduct::Build(const NUVLinksTable& iTable, NUVLinksProgress* iProgress) {
  Clear();
  _DeskRoot = new NUVLinksDeskRoot(NUVUnicodeString("Desk"));
  if (!_DeskRoot) return false;

  // The documents by name; borrowed, _Documents holds them.
  std::unordered_map<NUVUnicodeString, NUVLinksModelObject*, TextHash> documents;
  const int rows = iTable.GetRowCount();
  _Lines.Reserve(rows);
  for (int row = 1; row <= rows; ++row) {
    const NUVLinksTable::RowTexts texts = iTable.GetRow(row);
    const NUVUnicodeString& name = *texts[NUVLinksTable::PointingDocument - 1];
    NUVLinksModelObject* document = nullptr;
    // A row with a null name still gets its line, with a null document.
    if (!name.IsNull()) {
      auto found = documents.find(name);
      if (found != documents.end()) {
        document = found->second;
      } else {
        document = new NUVLinksModelObject(name, _DeskRoot);
        if (!document) {
          Clear();
          return false;
        }
        // The list must hold its reference before the Release below gives up the one from
        // creation.
        _Documents.Append(NUVBaseUnknown_var(document));
        document->Release();  // _Documents holds it now
        documents.emplace(name, document);
      }
    }
    NUVLinksLine* line = new NUVLinksLine(texts, document);
    if (!line) {
      Clear();
      return false;
    }
    _Lines.Append(NUVBaseUnknown_var(line));
    line->Release();  // _Lines holds it now
    // With 40000 rows, reports come at rows 16384 and 32768; the remaining rows bring none.
    if (iProgress && row % kRowsPerReport == 0) {
      iProgress->Report("making the links", static_cast<std::size_t>(row),
                        static_cast<std::size_t>(rows));
    }
  }
  return true;
}
