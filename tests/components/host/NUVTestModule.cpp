// A small module for the module loader's tests, built twice: as
// NUVTestGoodModule (its marker answers 1) and as NUVTestBadMarker (0). At
// load it makes one dictionary entry: objects whose type name is
// "<module name>Type" answer NUVITestModuleEntry with themselves.
#include "ENUMTypeOfClass.h"
#include "NUVBaseUnknown.h"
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

NUVFillDictionary gEntry(fct_RetrieveMetaObject(NUV_STRING(NUV_TEST_MODULE_NAME) "Class",
                                                NUVTypeOfClass_Implementation,
                                                NUVBaseUnknown::MetaObject(),
                                                NUV_STRING(NUV_TEST_MODULE_NAME) "Type", "Test", 0),
                         &gInterfaceMeta, &AnswerWithItself, nullptr, 1);
}  // namespace

extern "C" NUV_DECL_EXPORT int NUV_JOIN(KELVARO_MOLTA_INTERNAL_, NUV_TEST_MODULE_NAME)() {
  return NUV_TEST_MODULE_MARKER;
}
