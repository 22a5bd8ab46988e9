// NUVFecMultiListLine: the abstract line object that a NUVFecMultiList shows.
// The host subclasses it and gives the line's text column by column.
#pragma once

#include "NUVBaseUnknown.h"
#include "NUVFmuLinksExport.h"
#include "NUVHResult.h"
#include "NUVUnicodeString.h"

// A line is reference counted like every object of the model: it is created
// with `new` (one reference, its creator's) and lives as long as someone holds
// a reference, the lists that show it included. It has no data of its own and
// answers the root's meta-class questions as NUVBaseUnknown.
class ExportedByNUVFmuLinks NUVFecMultiListLine : public NUVBaseUnknown {
 public:
  NUVFecMultiListLine();
  // Copies and moves concern only the root part: a copy is a new object with
  // a reference count of its own. All five are functions of the module, so
  // that hosts call the module's code rather than compile in their own. The
  // class's layout and virtual table are still part of every host's derived
  // class: a change to either (a member, a virtual function) breaks the ABI
  // and needs hosts recompiled, under a new SONAME.
  NUVFecMultiListLine(const NUVFecMultiListLine& iOther);
  NUVFecMultiListLine(NUVFecMultiListLine&& iOther) noexcept;
  NUVFecMultiListLine& operator=(const NUVFecMultiListLine& iOther);
  NUVFecMultiListLine& operator=(NUVFecMultiListLine&& iOther) noexcept;
  ~NUVFecMultiListLine() override;

  // The object of the host's model that this line concerns, for the host's
  // own use (for instance to show it with a NUVFecDisplayer); the list never
  // calls it. On S_OK *oObject holds the object with one reference for the
  // caller, who releases it; it may be null when the line concerns none.
  virtual HRESULT GetLineObject(NUVBaseUnknown** oObject) = 0;

  // The line's text in column iColumn (from 1); the empty text when the line
  // has no value there. The list asks for a text each time it needs one and
  // keeps none, so the answer may change from one refresh to the next.
  virtual NUVUnicodeString GetColumnText(int iColumn) = 0;
};
