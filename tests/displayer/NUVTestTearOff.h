// NUVTestTearOff: what the interface objects of a test model object share: an
// object of class Interface whose implementation (GetImpl(0)) is that model
// object. It answers Interface itself and every other interface as the model.
#pragma once

#include "NUVTestModelObject.h"

template <class Interface>
class NUVTestTearOff : public Interface {
 public:
  // Holds one reference to iModel for its whole life.
  explicit NUVTestTearOff(NUVTestModelObject* iModel) : _Model(iModel) {
    _Model->AddRef();
    this->SetImpl(_Model);
  }
  ~NUVTestTearOff() override { _Model->Release(); }

  using NUVBaseUnknown::QueryInterface;
  HRESULT QueryInterface(REFIID iIID, void** oPPV) override {
    if (!oPPV) return E_POINTER;
    if (iIID == Interface::ClassIID()) {
      this->AddRef();
      *oPPV = static_cast<NUVBaseUnknown*>(this);
      return S_OK;
    }
    return _Model->QueryInterface(iIID, oPPV);
  }

 protected:
  NUVTestModelObject* _Model;  // holds one reference
};
