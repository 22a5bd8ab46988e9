// NUVLinksLine: one link of the product as the multi-list shows it: the five
// texts of its row in the links file, and the document it starts from.
#pragma once

#include <array>

#include "NUVFecMultiListLine.h"
#include "NUVLinksTable.h"
#include "NUVUnicodeString.h"

class NUVLinksModelObject;

class NUVLinksLine : public NUVFecMultiListLine {
 public:
  // iTexts: the texts of columns 1 to 5 (shared, not copied). iDocument: the
  // model object of the pointing document, named by the text of column 1
  // (null when that text is empty); the line holds one reference, and its
  // name is the line's text in column 1, which the line keeps no copy of.
  NUVLinksLine(const NUVLinksTable::RowTexts& iTexts, NUVLinksModelObject* iDocument);
  ~NUVLinksLine() override;
  NUVLinksLine(const NUVLinksLine&) = delete;
  NUVLinksLine& operator=(const NUVLinksLine&) = delete;

  // The element that the link starts from, a new model object below the
  // pointing document, with one reference for the caller. S_OK with a null
  // object when the line names no element (a link of the whole document);
  // E_OUTOFMEMORY when the element cannot be allocated.
  HRESULT GetLineObject(NUVBaseUnknown** oObject) override;
  NUVUnicodeString GetColumnText(int iColumn) override;

  // The text of column iColumn (1 to 5; the empty text elsewhere).
  const NUVUnicodeString& GetText(int iColumn) const;
  NUVLinksModelObject* GetDocument() const noexcept { return _Document; }  // borrowed

 private:
  // Columns 2 to 5; column 1 is the document's name. A million lines are
  // that many objects: 16 bytes less each with the allocator's rounding.
  std::array<NUVUnicodeString, NUVLinksTable::kColumnCount - 1> _Texts;
  NUVLinksModelObject* _Document;  // holds one reference
};
