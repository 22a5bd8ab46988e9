// ENUMTypeOfClass: the kinds that a meta class records. The runtime gives
// each kind the least meaning that its TIE and extension machinery needs.
#pragma once

enum ENUMTypeOfClass {
  // The root and the platform's own classes: no role in a component.
  NUVTypeOfClass_System = 0,
  // An implementation class: its objects are
  // components; TIEs present its interfaces for it. Tie_Construct serves only
  // objects of this kind.
  NUVTypeOfClass_Implementation = 1,
  // An extension class: its objects implement an
  // interface themselves for a component of another class, chosen by late
  // type. ToCreateBOA makes objects of this kind only.
  NUVTypeOfClass_Extension = 2,
  // An interface class: its class identifier is the interface identifier.
  NUVTypeOfClass_Interface = 3,
  // The meta class of a TIE: a TIE has a reference
  // count of its own, and is found again by Tie_Link while it lives. The
  // counting functions Tie_AddRef, Tie_Release and Tie_Destruct accept only
  // this kind.
  NUVTypeOfClass_TIE = 7
};
