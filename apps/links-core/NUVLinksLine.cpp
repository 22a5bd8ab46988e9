// A link line: its texts, and the element object it stands for.
#include "NUVLinksLine.h"

#include "NUVLinksModelObject.h"

namespace {
// GetText returns a reference, so its empty answer needs an object that outlives the call.
const NUVUnicodeString kNoText;
}

NUVLinksLine::NUVLinksLine(const NUVLinksTable::RowTexts& iTexts, NUVLinksModelObject* iDocument)
    : _Document(iDocument) {
  // The first entry, column 1, is skipped: _Texts[0] takes iTexts[1], the text of column 2.
  for (std::size_t k = 0; k < _Texts.size(); ++k) _Texts[k] = *iTexts[k + 1];
  if (_Document) _Document->AddRef();
}

NUVLinksLine::~NUVLinksLine() {
  if (_Document) _Document->Release();
}

HRESULT NUVLinksLine::GetLineObject(NUVBaseUnknown** oObject) {
  if (!oObject) return E_POINTER;
  *oObject = nullptr;
  const NUVUnicodeString& element = GetText(NUVLinksTable::Element);
  if (element.IsNull()) return S_OK;
  // _Document may be null, and the element is then a root without a parent.
  NUVLinksModelObject* object = new NUVLinksModelObject(element, _Document);
  if (!object) return E_OUTOFMEMORY;
  *oObject = object;  // the creation reference passes to the caller
  return S_OK;
}

NUVUnicodeString NUVLinksLine::GetColumnText(int iColumn) {
  return GetText(iColumn);
}

const NUVUnicodeString& NUVLinksLine::GetText(int iColumn) const {
  if (iColumn == NUVLinksTable::PointingDocument) return _Document ? _Document->GetName() : kNoText;
  if (iColumn < 1 || iColumn > NUVLinksTable::kColumnCount) return kNoText;
  // Column 1 was answered above from the document, so column 2 maps to index 0 and column 5 to
  // index 3.
  return _Texts[static_cast<std::size_t>(iColumn - 2)];
}
