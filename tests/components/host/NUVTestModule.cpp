// A small module for the module loader's tests, built twice: as
// NUVTestGoodModule (its marker answers 1) and as NUVTestBadMarker (0). At
// load it makes three dictionary entries for objects whose type name is
// "<module name>Type": they answer NUVITestModuleEntry with themselves,
// NUVITestModuleMade with a new object of the module's own class (whose code
// goes with the module), and NUVITestModulePart with a new object of that
// class made a part of their component, as an extension is (it holds a
// reference to the implementation and lets it go when it is destroyed).
#include "ENUMTypeOfClass.h"
#include "NUVBaseUnknown.h"
#include "NUVComponentRuntime.h"
#include "NUVFillDictionary.h"
#include "NUVMetaClass.h"
#include "fct_RetrieveMetaObject.h"

#define NUV_STRING2(x) #x
#define NUV_STRING(x) NUV_STRING2(x)
#define NUV_JOIN2(a, b) a##b
#define NUV_JOIN(a, b) NUV_JOIN2(a, b)

namespace {
// {8f85a022-e240-4c3e-8211-595d2907dd6a}
const IID kEntryInterface = {
    0x8f85a022, 0xe240, 0x4c3e, {0x82, 0x11, 0x59, 0x5d, 0x29, 0x07, 0xdd, 0x6a}};

// The entry copies what it needs of the interface's meta class, which may go
// with the module.
NUVMetaClass gInterfaceMeta("NUVITestModuleEntry", &kEntryInterface, NUVTypeOfClass_Interface,
                            NUVBaseUnknown::MetaObject(), "NUVnull", "Test", 0);

IUnknown* AnswerWithItself(NUVBaseUnknown* iFirst, NUVBaseUnknown*) {
  iFirst->AddRef();
  return iFirst;
}

NUVMetaClass* ServedMeta() {
  return fct_RetrieveMetaObject(NUV_STRING(NUV_TEST_MODULE_NAME) "Class",
                                NUVTypeOfClass_Implementation, NUVBaseUnknown::MetaObject(),
                                NUV_STRING(NUV_TEST_MODULE_NAME) "Type", "Test", 0);
}

NUVFillDictionary gEntry(ServedMeta(), &gInterfaceMeta, &AnswerWithItself, nullptr, 1);

// {5b0f3c1e-7d2a-4e8b-9c61-2f4a8d0b7e35}
const IID kMadeInterface = {
    0x5b0f3c1e, 0x7d2a, 0x4e8b, {0x9c, 0x61, 0x2f, 0x4a, 0x8d, 0x0b, 0x7e, 0x35}};
NUVMetaClass gMadeMeta("NUVITestModuleMade", &kMadeInterface, NUVTypeOfClass_Interface,
                       NUVBaseUnknown::MetaObject(), "NUVnull", "Test", 0);

// An object whose virtual functions are the module's code.
class NUVTestModuleObject : public NUVBaseUnknown {
 public:
  const char* IsA() const override { return "NUVTestModuleObject"; }
};

IUnknown* MakeObject(NUVBaseUnknown*, NUVBaseUnknown*) {
  return new NUVTestModuleObject;
}

NUVFillDictionary gMadeEntry(ServedMeta(), &gMadeMeta, &MakeObject, nullptr, 1);

// {c2d1b7a4-3e5f-4a60-8b1c-7d9e0f2a4b6c}
const IID kPartInterface = {
    0xc2d1b7a4, 0x3e5f, 0x4a60, {0x8b, 0x1c, 0x7d, 0x9e, 0x0f, 0x2a, 0x4b, 0x6c}};
NUVMetaClass gPartMeta("NUVITestModulePart", &kPartInterface, NUVTypeOfClass_Interface,
                       NUVBaseUnknown::MetaObject(), "NUVnull", "Test", 0);

IUnknown* MakePart(NUVBaseUnknown* iFirst, NUVBaseUnknown*) {
  NUVBaseUnknown* part = new NUVTestModuleObject;
  if (!part) return nullptr;
  iFirst->AddRef();
  *part->ImplAddress() = iFirst;
  NUVComponentRuntime::LinkPart(iFirst, part);
  return part;
}

NUVFillDictionary gPartEntry(ServedMeta(), &gPartMeta, &MakePart, nullptr, 1);
}  // namespace

extern "C" NUV_DECL_EXPORT int NUV_JOIN(KELVARO_MOLTA_INTERNAL_, NUV_TEST_MODULE_NAME)() {
  return NUV_TEST_MODULE_MARKER;
}
