// NUVFecDisplayer: shows one object of the model at a time in the current
// editor, by putting the object's path element into the editor's current set
// of objects or into its highlight set, and takes it out again.
//
// What a shown object must answer: the displayer builds its path element
// through the interfaces of the object's implementation (GetImpl). It asks
// NUVIBuildPath first (BuildPathElement inside the context, then, when that
// answers exactly E_FAIL, with no context); when the object has no
// NUVIBuildPath or both answers are E_FAIL, NUVIPathAccess (GetPathElement).
// An object that answers neither interface cannot be shown: Highlight gives
// E_FAIL. Any other failure of BuildPathElement is the result as it stands.
// Each BuildPathElement is given a null out-parameter. One that fails leaves
// it alone, as NUVIBuildPath says: a path element that a failing call writes
// all the same carries no reference for the displayer, which neither shows
// nor releases it (whoever wrote it keeps it). Only Highlight with a context
// element looks at whether the context element's path came out, whatever
// the result, and lets that path go when the call ends.
#pragma once

#include "NUVFmuLinksExport.h"
#include "NUVHResult.h"
#include "NUVListValNUVBaseUnknown_var.h"

class NUVBaseUnknown;
class NUVPathElement;

class ExportedByNUVFmuLinks NUVFecDisplayer {
 public:
  // The editor's set that the displayer puts its elements into. Stored as
  // given: with any other value the displayer touches no set, but still
  // records what it shows. The current set of objects gets its elements, and
  // loses them, with the flag 1: each change is announced at once.
  enum SOType : int {
    CurrentSO = 0,   // the current editor's current set of objects (NUVCSO)
    HighlightSO = 1  // the current editor's highlight set
  };

  // A displayer that shows nothing yet, with no context, for the set iSOType.
  NUVFecDisplayer(SOType iSOType = HighlightSO);
  // Takes out what is shown and releases the context path; and so what host
  // code run meanwhile (a destructor of an object on a path let go) shows or
  // gives through this displayer.
  ~NUVFecDisplayer();
  NUVFecDisplayer(const NUVFecDisplayer&) = delete;
  NUVFecDisplayer& operator=(const NUVFecDisplayer&) = delete;

  // Makes iContext the path inside which the next Highlight builds the paths of
  // the objects it is given; null: no context. The displayer takes a reference
  // of its own to iContext (the caller keeps its own) and releases the one it
  // held to the previous context. What is shown is not touched. Always S_OK.
  HRESULT SetContext(NUVPathElement* iContext);
  // Changes the set type; what is shown moves from the set of the old type to
  // that of the new one. The same type again changes nothing. Always S_OK.
  HRESULT SetSOType(SOType iSOType);

  // Takes out what is shown, then shows iObject: builds its path element inside
  // iContext, or inside the displayer's context when iContext is null, puts it
  // into the editor's set and keeps a reference to it. Both arguments are
  // borrowed, and held for the call: either may be what the displayer shows
  // now. E_FAIL (nothing shown) for a null object, an object whose
  // implementation refuses to serve, or an object without a path element.
  // A missing editor or set is no failure: the element is recorded all the same.
  // Path building (host code) that calls this displayer meanwhile may do so:
  // what it shows goes once the path is built, so that the element of the
  // call that returns last is the one shown.
  // (To pass a null context, pass a null NUVPathElement pointer.)
  HRESULT Highlight(const NUVBaseUnknown* iObject, const NUVPathElement* iContext);
  // Takes out what is shown, then shows iObject inside the path of
  // iContextElement, which is built inside the displayer's context; when that
  // gives nothing, inside the displayer's context; when there is none, with no
  // context. Both arguments are borrowed and held for the call, as above.
  // Results as above.
  HRESULT Highlight(const NUVBaseUnknown* iObject, const NUVBaseUnknown* iContextElement);
  // Takes out of the current editor's set everything shown and lets it go.
  // Always S_OK.
  HRESULT Unlight();

 private:
  // Highlight once what was shown is taken out: builds the path of iObject
  // inside iContext (or the displayer's context) and shows it.
  HRESULT Show(const NUVBaseUnknown* iObject, const NUVPathElement* iContext);

  SOType _SOType;
  NUVPathElement* _Context;  // holds one reference when not null
  // The path elements put into the editor's set, in the order they went in;
  // one reference per entry. At most one entry, since Highlight first takes
  // out everything shown.
  NUVListValNUVBaseUnknown_var _DisplayedElements;
};
