// NUVFrmEditor: an editor of the application frame, the window in which a
// document is shown, with its current set of objects and its highlight set.
// At most one editor is current at a time.
#pragma once

#include "NUVBaseUnknown.h"

class NUVCSO;
class NUVHSO;

class NUVPLATFORM_API NUVFrmEditor : public NUVBaseUnknown {
 public:
  // An editor without sets; the creator holds the one reference.
  NUVFrmEditor();
  ~NUVFrmEditor() override;
  // An editor is shared by reference, never copied as a value.
  NUVFrmEditor(const NUVFrmEditor&) = delete;
  NUVFrmEditor& operator=(const NUVFrmEditor&) = delete;

  // The editor that is current now, or null when there is none. Borrowed: the
  // frame keeps its reference; ask again rather than keep it.
  static NUVFrmEditor* GetCurrentEditor();
  // Makes iEditor the current editor (null: none). The frame holds one
  // reference to the current editor and releases it when another one, or
  // none, becomes current. The host (or a test) that makes an editor current
  // makes none current before it ends.
  static void SetCurrentEditor(NUVFrmEditor* iEditor);

  // The editor's current set of objects, or null when it has none. Borrowed.
  NUVCSO* GetCSO() const;
  // The editor's highlight set, or null when it has none. Borrowed.
  NUVHSO* GetHSO() const;
  // Gives the editor iSet as its current set of objects (null: none). The
  // editor holds one reference to its set and releases the previous one.
  void SetCSO(NUVCSO* iSet);
  // Gives the editor iSet as its highlight set (null: none); references as
  // for SetCSO.
  void SetHSO(NUVHSO* iSet);

 private:
  NUVCSO* _CSO;  // holds one reference when not null
  NUVHSO* _HSO;  // holds one reference when not null
};
