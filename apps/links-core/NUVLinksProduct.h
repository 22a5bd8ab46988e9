// NUVLinksProduct: the model that a links table describes: the Desk root, one
// object per pointing document (below the Desk root), and one line per link.
#pragma once

#include "NUVListValNUVBaseUnknown_var.h"

class NUVLinksDeskRoot;
class NUVLinksProgress;
class NUVLinksTable;

class NUVLinksProduct {
 public:
  NUVLinksProduct() = default;
  // Releases the lines, the documents and the Desk root.
  ~NUVLinksProduct();
  NUVLinksProduct(const NUVLinksProduct&) = delete;
  NUVLinksProduct& operator=(const NUVLinksProduct&) = delete;

  // Builds the model of iTable (borrowed), replacing what was built before.
  // False when an object cannot be allocated (nothing is kept then).
  // iProgress is borrowed and may be null.
  bool Build(const NUVLinksTable& iTable, NUVLinksProgress* iProgress);
  void Clear();

  // One NUVLinksLine per row of the table, in the table's order; each entry
  // holds one reference.
  const NUVListValNUVBaseUnknown_var& GetLines() const noexcept { return _Lines; }
  int GetDocumentCount() const noexcept { return _Documents.Size(); }
  NUVLinksDeskRoot* GetDeskRoot() const noexcept { return _DeskRoot; }  // borrowed, may be null

 private:
  NUVLinksDeskRoot* _DeskRoot = nullptr;    // holds one reference when not null
  NUVListValNUVBaseUnknown_var _Documents;  // one reference each
  NUVListValNUVBaseUnknown_var _Lines;      // one reference each
};
