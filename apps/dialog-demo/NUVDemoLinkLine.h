// NUVDemoLinkLine: one link of the demonstration, as a line of the filtered
// links list: pointing document, pointed document, status, comment.
#pragma once

#include "NUVFecMultiListLine.h"
#include "NUVUnicodeString.h"

class NUVDemoLinkLine : public NUVFecMultiListLine {
 public:
  NUVDemoLinkLine(const char* iPointing, const char* iPointed, const char* iStatus)
      : _Pointing(iPointing), _Pointed(iPointed), _Status(iStatus) {}

  // The demonstration's links concern no model object.
  HRESULT GetLineObject(NUVBaseUnknown** oObject) override {
    if (!oObject) return E_POINTER;
    *oObject = nullptr;
    return S_OK;
  }

  // Columns 1 to 3; the fourth, "Comment", no link fills.
  NUVUnicodeString GetColumnText(int iColumn) override {
    switch (iColumn) {
      case 1:
        return _Pointing;
      case 2:
        return _Pointed;
      case 3:
        return _Status;
      default:
        return NUVUnicodeString();
    }
  }

 private:
  NUVUnicodeString _Pointing;
  NUVUnicodeString _Pointed;
  NUVUnicodeString _Status;
};
