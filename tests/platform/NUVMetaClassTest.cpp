// Meta classes: fct_RetrieveMetaObject, the texts and identifiers of a meta
// class, its base chain, and the meta class of a TIE.
#include <gtest/gtest.h>

#include <cstring>

#include "ENUMTypeOfClass.h"
#include "NUVAllocationHook.h"
#include "NUVIBuildPath.h"
#include "NUVIExternalLink.h"
#include "NUVIPathAccess.h"
#include "NUVIRootProperties.h"
#include "NUVMetaClass.h"
#include "NUVPathElement.h"
#include "NUVTestDerivedGreeter.h"
#include "NUVTestGreeter.h"
#include "NUVTestLateTyped.h"
#include "fct_RetrieveMetaObject.h"

namespace {

TEST(NUVMetaClassRetrieve, SameName_GivesTheSameMetaClassWithANameBasedIdentifier) {
  NUVMetaClass* first = fct_RetrieveMetaObject("NUVTestRetrieved", NUVTypeOfClass_Implementation,
                                               NUVBaseUnknown::MetaObject(), nullptr, "Test", 16);
  // Every argument except the name differs from the first call, so a value taken over from this
  // one would show in the checks below.
  NUVMetaClass* again = fct_RetrieveMetaObject("NUVTestRetrieved", NUVTypeOfClass_Extension,
                                               nullptr, "Other", "Other", 99);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(again, first) << "the first description of a name is kept";
  EXPECT_STREQ(first->ClassName(), "NUVTestRetrieved");
  EXPECT_EQ(first->Kind(), NUVTypeOfClass_Implementation);
  EXPECT_EQ(first->Base(), NUVBaseUnknown::MetaObject());
  // A null late type is stored as the text "NUVnull", so LateType gives a readable string here and
  // not a null pointer.
  EXPECT_STREQ(first->LateType(), "NUVnull");
  EXPECT_STREQ(first->Framework(), "Test");
  EXPECT_EQ(first->InstanceSize(), 16u);

  const GUID zero = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
  NUVMetaClass* other = fct_RetrieveMetaObject("NUVTestRetrievedToo", 1, nullptr, nullptr, "", 0);
  // An all-zero GUID stands for "no identifier", so a meta class made without an explicit one must
  // still get another value, and a different name must get a different value.
  EXPECT_NE(first->ClassId(), zero);
  EXPECT_NE(first->ClassId(), other->ClassId());
  // The identifier depends on the name alone: a standalone meta class made
  // with the identifier of the same name compares equal.
  EXPECT_EQ(first->ClassId().Data3 & 0xf000u, 0x8000u) << "version 8 (name-based) GUID";
}

TEST(NUVMetaClassRetrieve, KnownNames_GiveTheMetaClassesTheirClassesMade) {
  // Each name is asked first, before its class is asked for its meta class
  // (in a process of its own, as ctest runs each test).
  const struct {
    const char* name;
    // A function and not its result: calling MetaObject while the table is built would create the
    // meta classes before the lookup by name, and the order under test would be lost.
    NUVMetaClass* (*meta)();
    const IID* id;
  } known[] = {
      {"NUVBaseUnknown", &NUVBaseUnknown::MetaObject, &IID_NUVBaseUnknown},
      {"NUVIExternalLink", &NUVIExternalLink::MetaObject, &IID_NUVIExternalLink},
      {"NUVIRootProperties", &NUVIRootProperties::MetaObject, &IID_NUVIRootProperties},
      {"NUVIBuildPath", &NUVIBuildPath::MetaObject, &IID_NUVIBuildPath},
      {"NUVIPathAccess", &NUVIPathAccess::MetaObject, &IID_NUVIPathAccess},
      {"NUVPathElement", &NUVPathElement::MetaObject, &IID_NUVPathElement},
  };
  for (const auto& entry : known) {
    // Only the name is given. Zeros and nulls for the rest must not produce an empty description
    // under a known name.
    NUVMetaClass* byName = fct_RetrieveMetaObject(entry.name, 0, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(byName, entry.meta()) << entry.name;
    ASSERT_NE(byName, nullptr);
    // These classes carry their declared IID and not an identifier derived from the name.
    EXPECT_EQ(byName->ClassId(), *entry.id) << entry.name << ": its fixed identifier";
  }
}

TEST(NUVMetaClass, KeepsCopiesOfItsTexts) {
  // Writable arrays and not literals, so that they can be overwritten after construction. Each
  // replacement text below is as long as the one it covers (13, 17 and 5 characters), so it fits
  // including its terminator. A meta class that kept the pointers would then show the X, Y and Z
  // texts.
  char name[] = "NUVTestCopied";
  char late[] = "NUVTestCopiedLate";
  char framework[] = "Frame";
  const GUID id = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  NUVMetaClass meta(name, &id, NUVTypeOfClass_Implementation, nullptr, late, framework, 8);
  std::strcpy(name, "XXXXXXXXXXXXX");
  std::strcpy(late, "YYYYYYYYYYYYYYYYY");
  std::strcpy(framework, "ZZZZZ");
  EXPECT_STREQ(meta.ClassName(), "NUVTestCopied");
  EXPECT_STREQ(meta.LateType(), "NUVTestCopiedLate");
  EXPECT_STREQ(meta.Framework(), "Frame");
  EXPECT_EQ(meta.ClassId(), id);
}

TEST(NUVMetaClass, TypeName_IsTheLateTypeOrTheClassNameWhereTheLateTypeIsNUVnull) {
  EXPECT_STREQ(NUVTestLateTyped::MetaObject()->TypeName(), "NUVTestLateType");
  EXPECT_STREQ(NUVTestGreeterImpl::MetaObject()->TypeName(), "NUVTestGreeterImpl");
  // With a null late type, LateType gives "NUVnull", and TypeName takes that text as the sign to
  // answer with the class name.
  NUVMetaClass nullLate("NUVTestNoLate", nullptr, 1, nullptr, nullptr, nullptr, 0);
  EXPECT_STREQ(nullLate.LateType(), "NUVnull");
  EXPECT_STREQ(nullLate.TypeName(), "NUVTestNoLate");
}

// The walk starts at the class itself and follows Base() through NUVTestGreeterImpl down to
// NUVBaseUnknown. The interface NUVITestGreeter is not on that chain, so it gives 0 both by name
// and by identifier: the answer concerns base classes, not supported interfaces.
TEST(NUVMetaClass, IsAKindOf_WalksTheBaseChainByNameAndByIdentifier) {
  NUVMetaClass* meta = NUVTestDerivedGreeter::MetaObject();
  EXPECT_EQ(meta->IsAKindOf("NUVTestDerivedGreeter"), 1);
  EXPECT_EQ(meta->IsAKindOf("NUVTestGreeterImpl"), 1);
  EXPECT_EQ(meta->IsAKindOf("NUVBaseUnknown"), 1);
  EXPECT_EQ(meta->IsAKindOf("NUVITestGreeter"), 0);
  // The cast names the text overload; a null name matches no class and gives 0.
  EXPECT_EQ(meta->IsAKindOf(static_cast<const char*>(nullptr)), 0);
  EXPECT_EQ(meta->IsAKindOf(NUVTestGreeterImpl::MetaObject()->ClassId()), 1);
  EXPECT_EQ(meta->IsAKindOf(IID_NUVBaseUnknown), 1);
  EXPECT_EQ(meta->IsAKindOf(IID_NUVITestGreeter), 0);
  const GUID zero = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
  EXPECT_EQ(meta->IsAKindOf(zero), 0) << "no identifier is no class";
}

TEST(NUVMetaClass, TieMetaClass_PresentsItsInterfaceAndIsNotFoundByName) {
  // A TIE shows the name, identifier and base of the interface it stands for, and keeps the class
  // behind it apart in ImplementationMeta.
  NUVMetaClass* tie = NUVTestGreeterTIE::TieMeta();
  EXPECT_EQ(tie->Kind(), NUVTypeOfClass_TIE);
  EXPECT_STREQ(tie->ClassName(), "NUVITestGreeter");
  EXPECT_EQ(tie->ClassId(), IID_NUVITestGreeter);
  EXPECT_EQ(tie->Base(), NUVITestGreeter::MetaObject());
  EXPECT_EQ(tie->ImplementationMeta(), NUVTestGreeterImpl::MetaObject());
  EXPECT_EQ(tie->IsAKindOf("NUVBaseUnknown"), 1);
  // The TIE and the interface share one name, and the lookup must go on giving the interface's
  // meta class. A TIE that entered itself under its name would take that place.
  EXPECT_EQ(fct_RetrieveMetaObject("NUVITestGreeter", 3, nullptr, nullptr, nullptr, 0),
            NUVITestGreeter::MetaObject());
}

TEST(NUVMetaClass, AllocationThroughItsOperatorNew_CanFail) {
  // Makes the next allocation through the hook fail. The class's operator new then gives null
  // instead of throwing, the constructor is skipped, and meta is null; Triggered confirms that the
  // failure came from the hook.
  NUVAllocationHook::FailAt(1);
  NUVMetaClass* meta = new NUVMetaClass(&IID_NUVITestGreeter, "NUVITestGreeter",
                                        NUVITestGreeter::MetaObject(), nullptr, NUVTypeOfClass_TIE);
  EXPECT_EQ(meta, nullptr);
  EXPECT_EQ(NUVAllocationHook::Triggered(), 1);
}

}  // namespace
