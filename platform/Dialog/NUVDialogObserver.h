// NUVDialogObserver: what a front end that shows a dialog object hears of
// its changes. The headless toolkit keeps the state; a front end follows it
// and reads what it shows from the toolkit, on demand.
//
// A dialog object has at most one observer (NUVDialog::SetObserver), borrowed.
// An observer set over another tells that one (Detached), which forgets the
// dialog object: two views of one dialog object never share it unknowingly.
// Without one, the toolkit does no more than it always did.
#pragma once

#include "NUVPlatformExport.h"

class NUVDialog;

enum class NUVDialogChange {
  // The dialog's title (NUVDialog::SetTitle) changed.
  Title,
  // The content is about to change: a list's columns, titles, rows or
  // cells; a combo's rows. Sent once, before the first change; the changes
  // after it send nothing until the observer calls ContentShown() on the
  // dialog object, so that a refill of any size sends one notification.
  // Showing the content, the observer reads the whole state again (columns'
  // visibility, selection and sort indicator included).
  Content,
  // A list's column (iIndex) was shown or hidden.
  ColumnVisibility,
  // The selected rows of a list, or the selected row of a combo, changed.
  Selection,
  // A list's sort indicator changed.
  SortIndicator,
  // The dialog object is being destroyed: the observer forgets it. Sent
  // from the base destructor, when nothing but NUVDialog is left of it.
  Destroyed,
  // Another observer was set on the dialog object: this one is no longer
  // told anything and forgets the dialog object, as for Destroyed.
  Detached
};

class NUVPLATFORM_API NUVDialogObserver {
 public:
  virtual ~NUVDialogObserver();
  // iIndex: the column (from 0) for ColumnVisibility, -1 otherwise. Sent on the
  // dialog's thread, while the change is made: the observer reads the state
  // and must not change it from here. A change of the columns or the rows of
  // iDialog, or its destruction, from here stops the process with a message
  // that names it. What the observer throws passes through the call that
  // notified (a destructor excepted, which ends the process): a Content
  // notice that throws leaves the content as it was and is told again at the
  // next change; the other notices come once their change is made, and it
  // stays made.
  virtual void OnDialogChange(NUVDialog& iDialog, NUVDialogChange iChange, int iIndex) = 0;
};
