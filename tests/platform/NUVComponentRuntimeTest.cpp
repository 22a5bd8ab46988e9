// The component runtime on a component of the tests' own: meta classes, the
// dictionary, QueryInterface resolution, the TIE functions, Tie_StackCtx and
// ToCreateBOA.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "ENUMTypeOfClass.h"
#include "NUVAllocationHook.h"
#include "NUVAsRoot.h"
#include "NUVComponentRuntime.h"
#include "NUVFillDictionary.h"
#include "NUVIExternalLink.h"
#include "NUVInterfaceVar.h"
#include "NUVMetaClass.h"
#include "NUVTestExternalLink.h"
#include "NUVTestGreeter.h"
#include "NUVTieContext.h"
#include "NUVTieFunctions.h"
#include "Tie_StackCtx.h"
#include "ToCreateBOA.h"
#include "fct_RetrieveMetaObject.h"

namespace {

// Entries that a test makes belong to a "module" of their own, forgotten at
// the end of the test, so that no test sees another's entries.
class NUVDictionaryScope {
 public:
  // From here on the runtime files new entries under _Module, until Close names the previous
  // module again. A NUVFillDictionary must therefore be constructed after the scope and before
  // Close to be removed with it.
  NUVDictionaryScope() {
    int previous = 0;
    _Module = NUVComponentRuntime::BeginModuleLoad(&previous);
    _Previous = previous;
  }
  // Entries made from now on are the scope's no more.
  void Close() {
    // Safe to call repeatedly: the first call ends the load and later ones do nothing. The
    // destructor depends on this, since the tests below have usually closed the scope themselves.
    if (!_Closed) NUVComponentRuntime::EndModuleLoad(_Previous);
    _Closed = true;
  }
  // Forgetting comes after ending the load, so the module is no longer the one being filled when
  // its entries are removed. This also covers a test that leaves early through a failed ASSERT.
  ~NUVDictionaryScope() {
    Close();
    NUVComponentRuntime::ForgetModule(_Module);
  }

 private:
  int _Module = 0;
  int _Previous = 0;
  bool _Closed = false;
};

// A creation function that records how the runtime called it.
struct CreationRecord {
  int Calls = 0;
  NUVBaseUnknown* First = nullptr;
  NUVBaseUnknown* Second = nullptr;
};
// Shared by RecordingCreate and the fixture, whose SetUp resets it. Tests outside the fixture do
// not use it.
CreationRecord gRecord;

// Records the arguments before passing them on to the real TIE creation, so a query through this
// entry gives a working TIE and the test can still see what the runtime handed over.
IUnknown* RecordingCreate(NUVBaseUnknown* iFirst, NUVBaseUnknown* iSecond) {
  ++gRecord.Calls;
  gRecord.First = iFirst;
  gRecord.Second = iSecond;
  return NUVTestGreeterTIE::Create(iFirst, iSecond);
}

// Gives the implementation itself, borrowed (an entry with 0 as its last value).
IUnknown* BorrowedSelfCreate(NUVBaseUnknown* iFirst, NUVBaseUnknown*) {
  return iFirst;
}
IUnknown* NullCreate(NUVBaseUnknown*, NUVBaseUnknown*) {
  return nullptr;
}
// The result carries its own reference, which an entry announces with 1 as its last value.
// BorrowedSelfCreate is the counterpart for 0.
IUnknown* OwnSelfCreate(NUVBaseUnknown* iFirst, NUVBaseUnknown*) {
  iFirst->AddRef();
  return iFirst;
}

// An extension of the tests: an object of its own class that is a
// NUVITestGreeter for a component of another class.
class NUVTestGreeterExtension : public NUVITestGreeter {
 public:
  ~NUVTestGreeterExtension() override { ++_Destroyed; }
  // Differs from the 42 of the TIE on a plain NUVTestGreeterImpl, so a test can tell which part
  // answered.
  int Greet() override { return 99; }
  NUVMetaClass* GetMetaObject() const override { return MetaObject(); }
  static NUVMetaClass* MetaObject() {
    // The kind and the base are what ToCreateBOA relies on: it takes this meta class as an
    // extension for NUVITestGreeter, and refuses it for NUVIExternalLink. The static local makes
    // the lookup run once, at the first call.
    static NUVMetaClass* meta = fct_RetrieveMetaObject(
        "NUVTestGreeterExtension", NUVTypeOfClass_Extension, NUVITestGreeter::MetaObject(),
        "NUVTestGreeterHost", "Test", sizeof(NUVTestGreeterExtension));
    return meta;
  }
  // Hands over an object with a count of 1, which becomes the caller's reference. The counter
  // shows whether ToCreateBOA really made an object or found a live one.
  static NUVBaseUnknown* Create() {
    ++_Created;
    return new NUVTestGreeterExtension;
  }
  // Plays a callback that fails. It leaves _Created alone, as no object comes into being.
  static NUVBaseUnknown* CreateNothing() { return nullptr; }
  // Both counters run on through the whole process and are not reset, so a test takes their values
  // at its start and compares differences.
  static inline int _Created = 0;
  static inline int _Destroyed = 0;
};

// A class below NUVTestGreeterImpl, with no dictionary entry of its own.
class NUVTestDerivedGreeter : public NUVTestGreeterImpl {
 public:
  // Without this override the object would report the meta class of NUVTestGreeterImpl, and the
  // lookup would have no base to climb to. With it, the search starts at the derived type and
  // finds the entry one step up.
  NUVMetaClass* GetMetaObject() const override { return MetaObject(); }
  static NUVMetaClass* MetaObject() {
    static NUVMetaClass* meta = fct_RetrieveMetaObject(
        "NUVTestDerivedGreeter", NUVTypeOfClass_Implementation, NUVTestGreeterImpl::MetaObject(),
        "NUVnull", "Test", sizeof(NUVTestDerivedGreeter));
    return meta;
  }
};

// A class with a late type of its own.
class NUVTestLateTyped : public NUVBaseUnknown {
 public:
  NUVMetaClass* GetMetaObject() const override { return MetaObject(); }
  static NUVMetaClass* MetaObject() {
    // The late type is one letter shorter than the class name, NUVTestLateType against
    // NUVTestLateTyped. TypeName gives the late type, so dictionary entries filed under the class
    // name do not match.
    static NUVMetaClass* meta = fct_RetrieveMetaObject(
        "NUVTestLateTyped", NUVTypeOfClass_Implementation, NUVBaseUnknown::MetaObject(),
        "NUVTestLateType", "Test", sizeof(NUVTestLateTyped));
    return meta;
  }
};

// ---------------------------------------------------------------- meta classes

TEST(NUVMetaClassRetrieve, SameName_GivesTheSameMetaClassWithANameBasedIdentifier) {
  NUVMetaClass* first = fct_RetrieveMetaObject("NUVTestRetrieved", NUVTypeOfClass_Implementation,
                                               NUVBaseUnknown::MetaObject(), nullptr, "Test", 16);
  // Every argument except the name differs from the first call, and none of them takes effect: the
  // kind stays implementation and the size stays 16, not 99. The null late type of the first call
  // reads back as "NUVnull".
  NUVMetaClass* again = fct_RetrieveMetaObject("NUVTestRetrieved", NUVTypeOfClass_Extension,
                                               nullptr, "Other", "Other", 99);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(again, first) << "the first description of a name is kept";
  EXPECT_STREQ(first->ClassName(), "NUVTestRetrieved");
  EXPECT_EQ(first->Kind(), NUVTypeOfClass_Implementation);
  EXPECT_EQ(first->Base(), NUVBaseUnknown::MetaObject());
  EXPECT_STREQ(first->LateType(), "NUVnull");
  EXPECT_STREQ(first->Framework(), "Test");
  EXPECT_EQ(first->InstanceSize(), 16u);

  const GUID zero = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
  NUVMetaClass* other = fct_RetrieveMetaObject("NUVTestRetrievedToo", 1, nullptr, nullptr, "", 0);
  EXPECT_NE(first->ClassId(), zero);
  EXPECT_NE(first->ClassId(), other->ClassId());
  // The identifier depends on the name alone: a standalone meta class made
  // with the identifier of the same name compares equal.
  EXPECT_EQ(first->ClassId().Data3 & 0xf000u, 0x8000u) << "version 8 (name-based) GUID";
}

TEST(NUVMetaClassRetrieve, KnownNames_GiveTheMetaClassesTheirClassesMade) {
  // For a name that is already known the call is a plain lookup, so the zeros and nulls passed
  // here do not alter the meta class.
  EXPECT_EQ(fct_RetrieveMetaObject("NUVBaseUnknown", 0, nullptr, nullptr, nullptr, 0),
            NUVBaseUnknown::MetaObject());
  EXPECT_EQ(fct_RetrieveMetaObject("NUVIExternalLink", 3, nullptr, nullptr, nullptr, 0),
            NUVIExternalLink::MetaObject());
}

TEST(NUVMetaClass, KeepsCopiesOfItsTexts) {
  char name[] = "NUVTestCopied";
  char late[] = "NUVTestCopiedLate";
  char framework[] = "Frame";
  const GUID id = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  // Built directly and not through fct_RetrieveMetaObject, so the three texts come from arrays the
  // test can overwrite. If the meta class kept only the pointers, the checks would read the
  // replacement letters.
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
  // A null late type is stored as "NUVnull", and that text in turn makes TypeName fall back to the
  // class name. Callers can therefore pass either form.
  NUVMetaClass nullLate("NUVTestNoLate", nullptr, 1, nullptr, nullptr, nullptr, 0);
  EXPECT_STREQ(nullLate.LateType(), "NUVnull");
  EXPECT_STREQ(nullLate.TypeName(), "NUVTestNoLate");
}

TEST(NUVMetaClass, IsAKindOf_WalksTheBaseChainByNameAndByIdentifier) {
  // The chain is NUVTestDerivedGreeter, NUVTestGreeterImpl, NUVBaseUnknown. NUVITestGreeter is not
  // on it, because the implementation offers that interface through a TIE and not by deriving from
  // it; hence the two zeros below.
  NUVMetaClass* meta = NUVTestDerivedGreeter::MetaObject();
  EXPECT_EQ(meta->IsAKindOf("NUVTestDerivedGreeter"), 1);
  EXPECT_EQ(meta->IsAKindOf("NUVTestGreeterImpl"), 1);
  EXPECT_EQ(meta->IsAKindOf("NUVBaseUnknown"), 1);
  EXPECT_EQ(meta->IsAKindOf("NUVITestGreeter"), 0);
  EXPECT_EQ(meta->IsAKindOf(static_cast<const char*>(nullptr)), 0);
  EXPECT_EQ(meta->IsAKindOf(NUVTestGreeterImpl::MetaObject()->ClassId()), 1);
  EXPECT_EQ(meta->IsAKindOf(IID_NUVBaseUnknown), 1);
  EXPECT_EQ(meta->IsAKindOf(IID_NUVITestGreeter), 0);
  const GUID zero = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
  EXPECT_EQ(meta->IsAKindOf(zero), 0) << "no identifier is no class";
}

TEST(NUVMetaClass, TieMetaClass_PresentsItsInterfaceAndIsNotFoundByName) {
  // A TIE's meta class carries the name and identifier of its interface, but has the kind TIE and
  // also names the implementation class. Retrieval by that name must still give the interface's
  // own meta class, otherwise code asking for the interface would get the TIE's description.
  NUVMetaClass* tie = NUVTestGreeterTIE::TieMeta();
  EXPECT_EQ(tie->Kind(), NUVTypeOfClass_TIE);
  EXPECT_STREQ(tie->ClassName(), "NUVITestGreeter");
  EXPECT_EQ(tie->ClassId(), IID_NUVITestGreeter);
  EXPECT_EQ(tie->Base(), NUVITestGreeter::MetaObject());
  EXPECT_EQ(tie->ImplementationMeta(), NUVTestGreeterImpl::MetaObject());
  EXPECT_EQ(tie->IsAKindOf("NUVBaseUnknown"), 1);
  EXPECT_EQ(fct_RetrieveMetaObject("NUVITestGreeter", 3, nullptr, nullptr, nullptr, 0),
            NUVITestGreeter::MetaObject());
}

TEST(NUVMetaClass, AllocationThroughItsOperatorNew_CanFail) {
  // Armed directly before the new expression, so that the first allocation counted is the one for
  // the meta class. The class's operator new then returns null, and the new expression yields null
  // without running the constructor.
  NUVAllocationHook::FailAt(1);
  NUVMetaClass* meta = new NUVMetaClass(&IID_NUVITestGreeter, "NUVITestGreeter",
                                        NUVITestGreeter::MetaObject(), nullptr, NUVTypeOfClass_TIE);
  EXPECT_EQ(meta, nullptr);
  // Shows that the null came from the armed failure and that the hook has been used up by this
  // test.
  EXPECT_EQ(NUVAllocationHook::Triggered(), 1);
}

// ------------------------------------------------------------ QueryInterface

class NUVComponentQuery : public ::testing::Test {
 protected:
  // Each test starts with an empty record and with one entry that leads from NUVTestGreeterImpl to
  // NUVITestGreeter. The entry is made before _Scope.Close, so the fixture's module owns it.
  void SetUp() override {
    gRecord = CreationRecord();
    _GreeterEntry = std::make_unique<NUVFillDictionary>(NUVTestGreeterImpl::MetaObject(),
                                                        NUVITestGreeter::MetaObject(),
                                                        &RecordingCreate, nullptr, 1);
    _Scope.Close();
  }

  // Has to be declared before _GreeterEntry. Members are destroyed in reverse order, so the entry
  // object goes first and the scope then forgets the module.
  NUVDictionaryScope _Scope;
  std::unique_ptr<NUVFillDictionary> _GreeterEntry;
};

TEST_F(NUVComponentQuery, AnIdentifierOfTheImplementationsChain_IsAnsweredByTheObjectItself) {
  NUVTestExternalLink* link = new NUVTestExternalLink;
  ASSERT_NE(link, nullptr);
  void* found = nullptr;
  EXPECT_EQ(link->QueryInterface(IID_NUVIExternalLink, &found), S_OK);
  // found is a void*, so it is compared with the address of the root part of the object, which is
  // what the query stores.
  EXPECT_EQ(found, static_cast<NUVBaseUnknown*>(link));
  EXPECT_EQ(link->RefCount(), 2);
  AsRoot(found)->Release();

  found = nullptr;
  EXPECT_EQ(link->QueryInterface("NUVIExternalLink", &found), S_OK);
  EXPECT_EQ(found, static_cast<NUVBaseUnknown*>(link));
  AsRoot(found)->Release();
  EXPECT_EQ(link->QueryInterface("NUVTestExternalLink", &found), S_OK) << "its own class too";
  AsRoot(found)->Release();
  EXPECT_EQ(link->Release(), 0u);
}

TEST_F(NUVComponentQuery,
       ThroughTheDictionary_CallsTheCreationFunctionWithImplementationAndFirstPart) {
  // Follows one TIE through three queries. The first creates it with no part to look at; the
  // second calls the function again and passes the TIE as first part, so the same object comes
  // back with a count of 2; the query by name does the same.
  NUVTestGreeterImpl* impl = new NUVTestGreeterImpl;
  void* first = nullptr;
  ASSERT_EQ(impl->QueryInterface(IID_NUVITestGreeter, &first), S_OK);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(gRecord.Calls, 1);
  EXPECT_EQ(gRecord.First, impl);
  EXPECT_EQ(gRecord.Second, nullptr) << "no part yet";
  NUVITestGreeter* greeter = static_cast<NUVITestGreeter*>(AsRoot(first));
  EXPECT_EQ(greeter->Greet(), 42);
  EXPECT_EQ(greeter->GetImpl(0), impl);
  EXPECT_EQ(NUVComponentRuntime::FirstPart(impl), greeter);

  void* second = nullptr;
  ASSERT_EQ(impl->QueryInterface(IID_NUVITestGreeter, &second), S_OK);
  EXPECT_EQ(gRecord.Calls, 2);
  EXPECT_EQ(gRecord.Second, greeter) << "the component's first part";
  EXPECT_EQ(second, first) << "the live TIE again";
  EXPECT_EQ(greeter->RefCount(), 2);

  void* byName = nullptr;
  ASSERT_EQ(impl->QueryInterface("NUVITestGreeter", &byName), S_OK);
  EXPECT_EQ(byName, first);
  AsRoot(byName)->Release();
  AsRoot(second)->Release();
  AsRoot(first)->Release();
  // An empty parts list after three releases shows that the three queries gave out exactly three
  // references.
  EXPECT_EQ(NUVComponentRuntime::FirstPart(impl), nullptr);
  EXPECT_EQ(impl->Release(), 0u);
}

TEST_F(NUVComponentQuery, OnAPart_ResolvesForTheImplementation) {
  NUVTestGreeterImpl* impl = new NUVTestGreeterImpl;
  NUVInterfaceVar<NUVITestGreeter> greeter(impl);
  ASSERT_TRUE(greeter.Get() != nullptr);
  // The TIE answers its interface with itself, the root's identifiers with
  // the implementation (one identity per component).
  void* found = nullptr;
  EXPECT_EQ(greeter->QueryInterface(IID_NUVITestGreeter, &found), S_OK);
  EXPECT_EQ(found, greeter.Get());
  AsRoot(found)->Release();
  // Asking either the TIE or the implementation for a root identifier gives the implementation's
  // pointer. That lets a caller compare two such pointers to find out whether two interfaces
  // belong to one component.
  for (const IID* root : {&IID_IUnknown, &IID_IDispatch, &IID_NUVBaseUnknown}) {
    EXPECT_EQ(greeter->QueryInterface(*root, &found), S_OK);
    EXPECT_EQ(found, impl);
    AsRoot(found)->Release();
  }
  // By name, the root's own QueryInterface sends it to the runtime, which
  // resolves it for the implementation.
  EXPECT_EQ(greeter->QueryInterface("NUVITestGreeter", &found), S_OK);
  EXPECT_EQ(found, greeter.Get());
  AsRoot(found)->Release();
  const IID foreign = {0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  // A non-null start value, so the null check after the failed query means something.
  found = impl;
  EXPECT_EQ(greeter->QueryInterface(foreign, &found), E_NOINTERFACE);
  EXPECT_EQ(found, nullptr);
  greeter = NUVInterfaceVar<NUVITestGreeter>();
  impl->Release();
}

TEST_F(NUVComponentQuery, ATypeWithoutAnEntry_TakesTheEntryOfItsBase) {
  NUVTestDerivedGreeter* derived = new NUVTestDerivedGreeter;
  NUVInterfaceVar<NUVITestGreeter> greeter(derived);
  ASSERT_TRUE(greeter.Get() != nullptr);
  // The entry belongs to the base class, yet the function is given the derived object, so nothing
  // of the derived class is lost on the way to the TIE.
  EXPECT_EQ(gRecord.First, derived);
  EXPECT_EQ(greeter->GetImpl(0), derived);
  greeter = NUVInterfaceVar<NUVITestGreeter>();
  derived->Release();
}

TEST_F(NUVComponentQuery, ALateType_IsTheTypeNameAndTheClassNameIsNot) {
  NUVDictionaryScope scope;
  // Filed under an explicit text, the class name, while the lookup uses the late type. byLateType
  // passes null there, which files it under the meta class's TypeName, and it is found.
  NUVFillDictionary byClassName(NUVTestLateTyped::MetaObject(), NUVITestGreeter::MetaObject(),
                                &OwnSelfCreate, "NUVTestLateTyped", 1);
  scope.Close();
  NUVTestLateTyped* object = new NUVTestLateTyped;
  void* found = this;
  EXPECT_EQ(object->QueryInterface(IID_NUVITestGreeter, &found), E_NOINTERFACE);
  EXPECT_EQ(found, nullptr);
  {
    NUVDictionaryScope lateScope;
    NUVFillDictionary byLateType(NUVTestLateTyped::MetaObject(), NUVITestGreeter::MetaObject(),
                                 &OwnSelfCreate, nullptr, 1);
    lateScope.Close();
    EXPECT_EQ(object->QueryInterface(IID_NUVITestGreeter, &found), S_OK);
    EXPECT_EQ(found, object);
    AsRoot(found)->Release();
  }
  // Forgetting the module has an immediate effect, even for an object that got the interface a
  // moment ago.
  EXPECT_EQ(object->QueryInterface(IID_NUVITestGreeter, &found), E_NOINTERFACE)
      << "its entry was forgotten";
  EXPECT_EQ(object->Release(), 0u);
}

TEST_F(NUVComponentQuery, ARefusingImplementation_GetsNoInterfaceAndNoCreationCall) {
  class Refusing : public NUVTestGreeterImpl {
   public:
    // The only change against the base class. GetMetaObject is inherited, so the fixture's entry
    // still applies by type and the refusal can only be due to this answer.
    int IsNull() const override { return 1; }
  };
  Refusing* impl = new Refusing;
  void* found = this;
  EXPECT_EQ(impl->QueryInterface(IID_NUVITestGreeter, &found), E_NOINTERFACE);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(impl->QueryInterface("NUVITestGreeter", &found), E_NOINTERFACE);
  EXPECT_EQ(gRecord.Calls, 0);
  impl->Release();
}

TEST_F(NUVComponentQuery, TheLatestEntryIsInForce_AndForgettingItBringsBackTheEarlier) {
  NUVTestGreeterImpl* impl = new NUVTestGreeterImpl;
  {
    NUVDictionaryScope later;
    NUVFillDictionary self(NUVTestGreeterImpl::MetaObject(), NUVITestGreeter::MetaObject(),
                           &OwnSelfCreate, nullptr, 1);
    later.Close();
    // The two entries compete for the same type and interface. The higher number wins while it
    // exists, so the implementation itself is returned and the recording function is not called.
    EXPECT_GT(self.EntryNumber(), _GreeterEntry->EntryNumber());
    void* found = nullptr;
    EXPECT_EQ(impl->QueryInterface(IID_NUVITestGreeter, &found), S_OK);
    EXPECT_EQ(found, impl);
    EXPECT_EQ(gRecord.Calls, 0);
    AsRoot(found)->Release();
  }
  // Constructing the variable runs a query. With the later entry gone it goes through
  // RecordingCreate and gives a TIE, which is a different object from the implementation.
  NUVInterfaceVar<NUVITestGreeter> greeter(impl);
  EXPECT_EQ(gRecord.Calls, 1);
  EXPECT_NE(greeter.Get(), static_cast<NUVBaseUnknown*>(impl));
  greeter = NUVInterfaceVar<NUVITestGreeter>();
  impl->Release();
}

TEST_F(NUVComponentQuery, AnEntryWhoseFunctionLendsItsResult_GetsTheCallersReferenceAdded) {
  NUVDictionaryScope scope;
  NUVFillDictionary lending(NUVTestLateTyped::MetaObject(), NUVITestGreeter::MetaObject(),
                            &BorrowedSelfCreate, nullptr, 0);
  scope.Close();
  NUVTestLateTyped* object = new NUVTestLateTyped;
  void* found = nullptr;
  EXPECT_EQ(object->QueryInterface(IID_NUVITestGreeter, &found), S_OK);
  EXPECT_EQ(found, object);
  // The count is 1 from new plus 1 from the runtime, since BorrowedSelfCreate adds none. The two
  // releases that follow bring it to exactly 0.
  EXPECT_EQ(object->RefCount(), 2);
  AsRoot(found)->Release();
  EXPECT_EQ(object->Release(), 0u);
}

TEST_F(NUVComponentQuery, ACreationFunctionGivingNull_IsNoInterface) {
  NUVDictionaryScope scope;
  NUVFillDictionary nothing(NUVTestLateTyped::MetaObject(), NUVITestGreeter::MetaObject(),
                            &NullCreate, nullptr, 1);
  scope.Close();
  NUVTestLateTyped* object = new NUVTestLateTyped;
  // The null result of the creation function must become E_NOINTERFACE and a cleared out
  // parameter, not S_OK with a null pointer; this start value makes the clearing visible.
  void* found = this;
  EXPECT_EQ(object->QueryInterface(IID_NUVITestGreeter, &found), E_NOINTERFACE);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(object->Release(), 0u);
}

TEST_F(NUVComponentQuery, AnEntryWithANullArgument_IsNotMade) {
  const int before = NUVComponentRuntime::DictionaryEntryCount();
  NUVFillDictionary noMeta(nullptr, NUVITestGreeter::MetaObject(), &OwnSelfCreate, nullptr, 1);
  NUVFillDictionary noInterface(NUVTestLateTyped::MetaObject(), nullptr, &OwnSelfCreate, nullptr,
                                1);
  NUVFillDictionary noFunction(NUVTestLateTyped::MetaObject(), NUVITestGreeter::MetaObject(),
                               nullptr, nullptr, 1);
  // A refused entry has the number 0 and leaves the dictionary count as it was. Constructing such
  // an object is therefore harmless and can be checked afterwards.
  EXPECT_EQ(noMeta.EntryNumber(), 0);
  EXPECT_EQ(noInterface.EntryNumber(), 0);
  EXPECT_EQ(noFunction.EntryNumber(), 0);
  EXPECT_EQ(NUVComponentRuntime::DictionaryEntryCount(), before);
}

TEST_F(NUVComponentQuery, WithoutAnOutParameterOrAnObject_AnswersAtOnce) {
  // May live on the stack only because no query in this test creates a part. A TIE still holding
  // it at the end of the test would stop the process.
  NUVTestGreeterImpl impl;
  EXPECT_EQ(NUVComponentRuntime::QueryInterface(&impl, IID_NUVITestGreeter, nullptr), E_POINTER);
  EXPECT_EQ(NUVComponentRuntime::QueryInterface(&impl, "NUVITestGreeter", nullptr), E_POINTER);
  void* found = this;
  EXPECT_EQ(NUVComponentRuntime::QueryInterface(nullptr, IID_NUVITestGreeter, &found),
            E_NOINTERFACE);
  EXPECT_EQ(found, nullptr);
  found = this;
  EXPECT_EQ(NUVComponentRuntime::QueryInterface(&impl, static_cast<const char*>(nullptr), &found),
            E_NOINTERFACE);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(gRecord.Calls, 0);
}

// ---------------------------------------------------------- TIE functions

TEST(NUVTieFunctions, AskingTwice_GivesTheSameTieWhileItLives) {
  NUVTestGreeterImpl* impl = new NUVTestGreeterImpl;
  NUVITestGreeter* first = NUVTestGreeterTIE::Make(impl, nullptr, {});
  ASSERT_NE(first, nullptr);
  // The first part is what makes reuse possible: Make looks for a live TIE from there. The first
  // call passed null because the component had no parts yet.
  NUVITestGreeter* again = NUVTestGreeterTIE::Make(impl, NUVComponentRuntime::FirstPart(impl), {});
  EXPECT_EQ(again, first);
  EXPECT_EQ(first->RefCount(), 2);
  again->Release();
  EXPECT_EQ(first->Release(), 0u);
  // Gone: the next one is a new TIE (allocated anew; its address may repeat).
  EXPECT_EQ(NUVComponentRuntime::FirstPart(impl), nullptr);
  // With no parts left there is nothing to search, so Tie_Link gives null and does not make a TIE
  // itself.
  EXPECT_EQ(Tie_Link(impl, NUVComponentRuntime::FirstPart(impl), IID_NUVITestGreeter), nullptr);
  impl->Release();
}

TEST(NUVTieFunctions, ATieKeepsItsImplementationAlive_AndItsLastReleaseDestroysTheTieAlone) {
  // Both counters cover the whole process, so the test works with differences from these values.
  const long live = NUVBaseUnknown::LiveObjectCount();
  const int destroyed = NUVTestGreeterImpl::_Destroyed;
  NUVTestGreeterImpl* impl = new NUVTestGreeterImpl;
  // The implementation's count runs 1 from new, 2 with the TIE, 1 after the creator lets go, 2
  // with the new holder, 1 when the TIE dies and 0 at the end. Only the last step may destroy it.
  NUVITestGreeter* tie = NUVTestGreeterTIE::Make(impl, nullptr, {});
  ASSERT_NE(tie, nullptr);
  EXPECT_EQ(impl->RefCount(), 2) << "the TIE's reference";
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live + 2);

  impl->Release();  // the creator's reference: the TIE keeps it alive
  EXPECT_EQ(NUVTestGreeterImpl::_Destroyed, destroyed);
  EXPECT_EQ(tie->Greet(), 42);

  // Without this reference the TIE's release would destroy the implementation too, and the test
  // could not show that a TIE's end removes one object alone.
  impl->AddRef();  // someone holds the implementation again
  EXPECT_EQ(tie->Release(), 0u);
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live + 1) << "the TIE and nothing else";
  EXPECT_EQ(NUVTestGreeterImpl::_Destroyed, destroyed);
  EXPECT_EQ(impl->RefCount(), 1);
  EXPECT_EQ(impl->Release(), 0u);
  EXPECT_EQ(NUVTestGreeterImpl::_Destroyed, destroyed + 1);
}

TEST(NUVTieFunctions, ThePrivateTieOfAZeroShareFlag_IsNeverFoundAgain) {
  NUVTestGreeterImpl* impl = new NUVTestGreeterImpl;
  NUVTestGreeterTIE::Options privateTie;
  // A TIE that is not shared holds its implementation as usual but is not entered among the
  // component's parts. FirstPart stays null and later searches cannot come across it.
  privateTie.Shared = 0;
  NUVITestGreeter* tie = NUVTestGreeterTIE::Make(impl, nullptr, privateTie);
  ASSERT_NE(tie, nullptr);
  EXPECT_EQ(tie->GetImpl(0), impl);
  EXPECT_EQ(NUVComponentRuntime::FirstPart(impl), nullptr);
  EXPECT_EQ(tie->SecondObject(), nullptr);
  NUVITestGreeter* other = NUVTestGreeterTIE::Make(impl, nullptr, {});
  // Both are alive at this moment, so different addresses do prove two objects.
  EXPECT_NE(other, tie);
  other->Release();
  tie->Release();
  impl->Release();
}

TEST(NUVTieFunctions, TieLink_TakesOnlyALiveTieOfTheSameImplementationAndInterface) {
  NUVTestGreeterImpl* a = new NUVTestGreeterImpl;
  NUVTestGreeterImpl* b = new NUVTestGreeterImpl;
  NUVITestGreeter* tieA = NUVTestGreeterTIE::Make(a, nullptr, {});
  // Each of the three failing calls gets one thing wrong: the interface, the implementation, or a
  // null implementation. They must not add a reference either; the count of 2 further down is one
  // from Make and one from the single successful call.
  EXPECT_EQ(Tie_Link(a, NUVComponentRuntime::FirstPart(a), IID_NUVIExternalLink), nullptr);
  EXPECT_EQ(Tie_Link(b, NUVComponentRuntime::FirstPart(a), IID_NUVITestGreeter), nullptr);
  EXPECT_EQ(Tie_Link(nullptr, NUVComponentRuntime::FirstPart(a), IID_NUVITestGreeter), nullptr);
  IUnknown* found = Tie_Link(a, NUVComponentRuntime::FirstPart(a), IID_NUVITestGreeter);
  EXPECT_EQ(AsRoot(found), tieA);
  EXPECT_EQ(tieA->RefCount(), 2) << "one reference for the caller";
  AsRoot(found)->Release();
  tieA->Release();
  a->Release();
  b->Release();
}

TEST(NUVTieFunctions, AnImplementationOfAnotherClass_IsReplacedByWhatSelfCreationMakes) {
  const int destroyed = NUVTestGreeterImpl::_Destroyed;
  NUVTestExternalLink* stranger = new NUVTestExternalLink;
  NUVTestGreeterTIE::Options options;
  // Used only when the given object is not of the TIE's implementation class. Greet then gives 7
  // and not 42, which shows that the served object came from this function.
  options.CreateItself = &NUVTestGreeterImpl::CreateSeven;
  NUVITestGreeter* tie = NUVTestGreeterTIE::Make(stranger, nullptr, options);
  ASSERT_NE(tie, nullptr);
  EXPECT_EQ(tie->Greet(), 7);
  EXPECT_NE(tie->GetImpl(0), stranger);
  EXPECT_EQ(stranger->RefCount(), 1) << "the stranger is not served";
  tie->Release();
  // The self-created implementation has no holder besides the TIE, so it goes when the TIE does.
  EXPECT_EQ(NUVTestGreeterImpl::_Destroyed, destroyed + 1) << "the TIE held the one it made";

  options.CreateItself = nullptr;  // no self-creation: the TIE serves nothing
  tie = NUVTestGreeterTIE::Make(nullptr, nullptr, options);
  ASSERT_NE(tie, nullptr);
  // A TIE without an implementation can still be called: Greet gives -1, and GetImpl gives the TIE
  // itself instead of null.
  EXPECT_EQ(tie->Greet(), -1);
  EXPECT_EQ(tie->GetImpl(0), tie);
  tie->Release();
  stranger->Release();
}

TEST(NUVTieFunctions, AnImplementationKindOtherThanImplementation_IsNotServed) {
  NUVTestGreeterImpl* impl = new NUVTestGreeterImpl;
  NUVTestGreeterTIE::Options options;
  // The object has the right class, but the stated kind rules it out. Self-creation is not tried
  // as a way out either, since the result is -1 and not 7.
  options.ImplKind = NUVTypeOfClass_Extension;
  options.CreateItself = &NUVTestGreeterImpl::CreateSeven;
  NUVITestGreeter* tie = NUVTestGreeterTIE::Make(impl, nullptr, options);
  ASSERT_NE(tie, nullptr);
  EXPECT_EQ(tie->Greet(), -1);
  EXPECT_EQ(impl->RefCount(), 1);
  tie->Release();
  impl->Release();
}

TEST(NUVTieFunctions, TieQuery_WithoutIdentity_AnswersTheRootsIdentifiersWithTheTie) {
  NUVTestGreeterImpl* impl = new NUVTestGreeterImpl;
  NUVTestGreeterTIE::Options options;
  // Turns off the rule that root identifiers lead to the implementation, so this TIE answers
  // IID_IUnknown with itself.
  options.Identity = 0;
  NUVITestGreeter* tie = NUVTestGreeterTIE::Make(impl, nullptr, options);
  ASSERT_NE(tie, nullptr);
  void* found = nullptr;
  EXPECT_EQ(tie->QueryInterface(IID_IUnknown, &found), S_OK);
  EXPECT_EQ(found, tie);
  AsRoot(found)->Release();
  // The same TIE asked through the function directly, now with 1 as the identity argument: the
  // answer changes to the implementation. The argument of the call decides, not something stored
  // in the TIE.
  EXPECT_EQ(Tie_Query(tie, impl, nullptr, NUVTestGreeterTIE::TieMeta(), 1, IID_IUnknown, &found),
            S_OK);
  EXPECT_EQ(found, impl);
  AsRoot(found)->Release();
  EXPECT_EQ(Tie_Query(tie, impl, nullptr, NUVTestGreeterTIE::TieMeta(), 1, IID_IUnknown, nullptr),
            E_POINTER);
  // Without an implementation only the TIE's own identifiers are answered.
  found = this;
  const IID foreign = {0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  EXPECT_EQ(Tie_Query(tie, nullptr, nullptr, NUVTestGreeterTIE::TieMeta(), 1, foreign, &found),
            E_NOINTERFACE);
  EXPECT_EQ(found, nullptr);
  // Identity is 1 here too, but with no implementation to point to, the TIE itself answers for the
  // root.
  EXPECT_EQ(
      Tie_Query(tie, nullptr, nullptr, NUVTestGreeterTIE::TieMeta(), 1, IID_NUVBaseUnknown, &found),
      S_OK);
  EXPECT_EQ(found, tie);
  AsRoot(found)->Release();
  tie->Release();
  impl->Release();
}

TEST(NUVTieFunctions, TheLastRelease_TakesTheTieOutOfItsComponentsParts) {
  NUVTestGreeterImpl* impl = new NUVTestGreeterImpl;
  NUVITestGreeter* older = NUVTestGreeterTIE::Make(impl, nullptr, {});
  ASSERT_NE(older, nullptr);
  // A second part in front of it: an extension of the same component.
  IUnknown* made =
      ToCreateBOA(impl, NUVComponentRuntime::FirstPart(impl), NUVTestGreeterExtension::MetaObject(),
                  IID_NUVITestGreeter, &NUVTestGreeterExtension::Create);
  // The parts form a list linked through SecondObject, with new parts at the front: extension,
  // then TIE. The live TIE for the same interface is not taken for the extension, so a new object
  // is made.
  NUVBaseUnknown* extension = AsRoot(made);
  ASSERT_NE(extension, nullptr);
  EXPECT_EQ(NUVComponentRuntime::FirstPart(impl), extension);
  EXPECT_EQ(extension->SecondObject(), older);
  // Removes the part at the back, so the extension's link must be rewritten to what followed the
  // TIE, which is null. The head of the list stays the same.
  EXPECT_EQ(older->Release(), 0u);
  EXPECT_EQ(NUVComponentRuntime::FirstPart(impl), extension);
  EXPECT_EQ(extension->SecondObject(), nullptr) << "its successor took its place";
  extension->Release();
  EXPECT_EQ(NUVComponentRuntime::FirstPart(impl), nullptr);
  EXPECT_EQ(impl->RefCount(), 1);
  impl->Release();
}

TEST(NUVTieFunctions, AutomationOperations_AreNotOffered) {
  // An arbitrary value that must survive the call: the function answers E_NOTIMPL without writing
  // to its out parameter.
  unsigned int count = 5;
  EXPECT_EQ(Tie_GetTypeInfoCount(nullptr, nullptr, &count), E_NOTIMPL);
  EXPECT_EQ(count, 5u);
  EXPECT_EQ(Tie_GetTypeInfo(nullptr, nullptr, 0, 0, nullptr), E_NOTIMPL);
  EXPECT_EQ(Tie_GetIDsOfNames(nullptr, nullptr, IID_IUnknown, nullptr, 0, 0, nullptr), E_NOTIMPL);
  EXPECT_EQ(Tie_Invoke(nullptr, nullptr, 0, IID_IUnknown, 0, 0, nullptr, nullptr, nullptr, nullptr),
            E_NOTIMPL);
}

TEST(NUVTieFunctions, CountingWithAKindOtherThanTIE_StopsTheProcess) {
  long count = 1;
  // EXPECT_DEATH runs its statement in a child process, so count keeps its value here. The
  // following cases rely on that and set it themselves only when they need another one.
  EXPECT_DEATH(Tie_AddRef(nullptr, NUVTypeOfClass_Implementation, &count), "kind of a TIE");
  int destroy = 0;
  EXPECT_DEATH(Tie_Release(&destroy, nullptr, nullptr, NUVTypeOfClass_System, &count),
               "kind of a TIE");
  // Releasing at 0 would take the count below zero; it must stop the process with its own message
  // and not with the one about the kind.
  count = 0;
  EXPECT_DEATH(Tie_Release(&destroy, nullptr, nullptr, NUVTypeOfClass_TIE, &count),
               "more often than referenced");
  EXPECT_DEATH(Tie_Destruct(nullptr, nullptr, NUVTypeOfClass_TIE, 2), "still referenced");
}

TEST(NUVTieFunctions, TieConstruct_GivesTheInstalledContextOrNull) {
  // The count is 1 for the test, 2 while the context is installed, and 1 again after it is
  // replaced by null. Each TIE receives the context that is installed when it is made.
  NUVTieContext* context = new NUVTieContext;
  NUVComponentRuntime::SetTieContext(context);
  EXPECT_EQ(context->RefCount(), 2) << "the runtime holds it while it is installed";
  NUVTestGreeterImpl* impl = new NUVTestGreeterImpl;
  NUVITestGreeter* tie = NUVTestGreeterTIE::Make(impl, nullptr, {});
  EXPECT_EQ(NUVTestGreeterTIE::_LastContext, context);
  tie->Release();
  // Also needed for the tests that follow: the installed context is global state and would
  // otherwise stay in force.
  NUVComponentRuntime::SetTieContext(nullptr);
  EXPECT_EQ(NUVComponentRuntime::TieContext(), nullptr);
  EXPECT_EQ(context->RefCount(), 1);
  tie = NUVTestGreeterTIE::Make(impl, nullptr, {});
  EXPECT_EQ(NUVTestGreeterTIE::_LastContext, nullptr);
  tie->Release();
  impl->Release();
  context->Release();
}

// ------------------------------------------------------------ Tie_StackCtx

TEST(NUVTieStackCtx, WithoutALiveContext_GivesTheImplementationAndRecordsNothing) {
  NUVTestGreeterImpl impl;
  // An ordinary object in the place of a context. Run must notice that it is none, pass the
  // implementation through and take no reference, which the count of 1 confirms.
  NUVTestGreeterImpl notAContext;
  {
    Tie_StackCtx frame;
    EXPECT_EQ(frame.Run(nullptr, &impl), &impl);
  }
  {
    Tie_StackCtx frame;
    EXPECT_EQ(frame.Run(&notAContext, &impl), &impl);
  }
  EXPECT_EQ(notAContext.RefCount(), 1);
}

TEST(NUVTieStackCtx, WithALiveContext_TheImplementationIsCurrentForTheFrameAndNestedFramesStack) {
  NUVTieContext* context = new NUVTieContext;
  NUVTestGreeterImpl outer;
  NUVTestGreeterImpl inner;
  EXPECT_STREQ(context->IsA(), "NUVTieContext");
  {
    Tie_StackCtx frame;
    // Run returns the implementation it was given and makes it current in the context, saving the
    // earlier one. The frame's destructor puts that back, so Current goes null, outer, inner,
    // outer, null and Depth goes 0, 1, 2, 1, 0.
    EXPECT_EQ(frame.Run(context, &outer), &outer);
    EXPECT_EQ(context->Current(), &outer);
    EXPECT_EQ(context->Depth(), 1);
    EXPECT_EQ(context->RefCount(), 2) << "the frame holds the context";
    {
      Tie_StackCtx nested;
      EXPECT_EQ(nested.Run(context, &inner), &inner);
      EXPECT_EQ(context->Current(), &inner);
      EXPECT_EQ(context->Depth(), 2);
      // A second Run on a used frame only hands back its argument. Current stays at inner, and
      // CallCount at the end is 2 although Run was called three times.
      EXPECT_EQ(nested.Run(context, &outer), &outer) << "one Run per frame";
      EXPECT_EQ(context->Current(), &inner);
    }
    EXPECT_EQ(context->Current(), &outer) << "written back";
    EXPECT_EQ(context->Depth(), 1);
  }
  EXPECT_EQ(context->Current(), nullptr);
  EXPECT_EQ(context->Depth(), 0);
  EXPECT_EQ(context->CallCount(), 2);
  EXPECT_EQ(context->RefCount(), 1);
  context->Release();
}

TEST(NUVTieStackCtx, WhenAnExceptionPasses_TheFrameStillWritesBack) {
  NUVTieContext* context = new NUVTieContext;
  NUVTestGreeterImpl impl;
  try {
    Tie_StackCtx frame;
    frame.Run(context, &impl);
    // Leaving the try block destroys frame before the handler is entered, so the checks after it
    // see a context that has been restored and released.
    throw std::runtime_error("through the call");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(context->Current(), nullptr);
  EXPECT_EQ(context->Depth(), 0);
  EXPECT_EQ(context->RefCount(), 1);
  context->Release();
}

TEST(NUVTieStackCtx, AContextReleasedDuringAFrame_LivesUntilTheFrameEnds) {
  const long live = NUVBaseUnknown::LiveObjectCount();
  NUVTieContext* context = new NUVTieContext;
  NUVTestGreeterImpl impl;
  {
    Tie_StackCtx frame;
    frame.Run(context, &impl);
    // Gives up the creator's reference while the frame still holds one. The context has to last
    // until the frame has written back; after the block the pointer must not be used.
    context->Release();
    // Two objects: the context, kept by the frame, and impl on the stack. After the block only
    // impl is left.
    EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live + 2);
  }
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live + 1);
}

// -------------------------------------------------------------- ToCreateBOA

TEST(NUVToCreateBOA, MakesAnExtensionThatHoldsItsImplementation_AndGivesItAgainWhileItLives) {
  const int created = NUVTestGreeterExtension::_Created;
  const int destroyed = NUVTestGreeterExtension::_Destroyed;
  NUVTestGreeterImpl* impl = new NUVTestGreeterImpl;
  NUVMetaClass* meta = NUVTestGreeterExtension::MetaObject();
  // The new extension starts with a count of 1, which belongs to the caller, and takes a reference
  // to its implementation, raising that count to 2.
  NUVBaseUnknown* first =
      AsRoot(ToCreateBOA(impl, NUVComponentRuntime::FirstPart(impl), meta, IID_NUVITestGreeter,
                         &NUVTestGreeterExtension::Create));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(NUVTestGreeterExtension::_Created, created + 1);
  EXPECT_EQ(first->GetImpl(0), impl);
  EXPECT_EQ(impl->RefCount(), 2);
  EXPECT_EQ(first->RefCount(), 1);
  EXPECT_EQ(static_cast<NUVITestGreeter*>(first)->Greet(), 99);

  // The extension is found from the first part, so the callback is not run: _Created stays the
  // same and the caller gets a second reference to the same object.
  NUVBaseUnknown* again =
      AsRoot(ToCreateBOA(impl, NUVComponentRuntime::FirstPart(impl), meta, IID_NUVITestGreeter,
                         &NUVTestGreeterExtension::Create));
  EXPECT_EQ(again, first);
  EXPECT_EQ(NUVTestGreeterExtension::_Created, created + 1);
  EXPECT_EQ(first->RefCount(), 2);
  again->Release();

  impl->Release();  // the extension keeps the implementation alive
  EXPECT_EQ(first->GetImpl(0)->RefCount(), 1);
  // Taken just before the extension's last release, which must destroy two objects: the extension,
  // and the implementation that only the extension still held.
  const int implsDestroyed = NUVTestGreeterImpl::_Destroyed;
  first->Release();
  EXPECT_EQ(NUVTestGreeterExtension::_Destroyed, destroyed + 1);
  EXPECT_EQ(NUVTestGreeterImpl::_Destroyed, implsDestroyed + 1) << "its last reference went";
}

TEST(NUVToCreateBOA, RefusesAMetaClassThatIsNoExtensionOfTheInterface_AndPassesOnANullCallback) {
  NUVTestGreeterImpl* impl = new NUVTestGreeterImpl;
  const int created = NUVTestGreeterExtension::_Created;
  EXPECT_EQ(ToCreateBOA(impl, nullptr, NUVTestGreeterImpl::MetaObject(), IID_NUVITestGreeter,
                        &NUVTestGreeterExtension::Create),
            nullptr)
      << "not of kind extension";
  EXPECT_EQ(ToCreateBOA(impl, nullptr, NUVTestGreeterExtension::MetaObject(), IID_NUVIExternalLink,
                        &NUVTestGreeterExtension::Create),
            nullptr)
      << "not that interface";
  EXPECT_EQ(ToCreateBOA(nullptr, nullptr, NUVTestGreeterExtension::MetaObject(),
                        IID_NUVITestGreeter, &NUVTestGreeterExtension::Create),
            nullptr);
  EXPECT_EQ(ToCreateBOA(impl, nullptr, NUVTestGreeterExtension::MetaObject(), IID_NUVITestGreeter,
                        nullptr),
            nullptr);
  // The four refusals above happen before the callback is run, so no extension is made and then
  // thrown away.
  EXPECT_EQ(NUVTestGreeterExtension::_Created, created);
  EXPECT_EQ(ToCreateBOA(impl, nullptr, NUVTestGreeterExtension::MetaObject(), IID_NUVITestGreeter,
                        &NUVTestGreeterExtension::CreateNothing),
            nullptr);
  // Neither the refusals nor the callback that gave null may leave anything behind: no extra
  // reference on the implementation and no entry among its parts.
  EXPECT_EQ(impl->RefCount(), 1);
  EXPECT_EQ(NUVComponentRuntime::FirstPart(impl), nullptr);
  impl->Release();
}

TEST(NUVComponentParts, AnImplementationDestroyedWhilePartsOfItLive_StopsTheProcess) {
  // The statement runs in a child process, whose end is the expected result. Make's reference is
  // not released, so the TIE is still alive when impl goes out of scope.
  EXPECT_DEATH(
      {
        NUVTestGreeterImpl impl;  // outside the heap: destroyed whatever its count
        NUVTestGreeterTIE::Make(&impl, nullptr, {});
      },
      "implementation was destroyed while TIEs or extensions");
}

TEST(NUVComponentParts, AnImplementationSetThroughSetImpl_IsBorrowed) {
  NUVTestGreeterImpl impl;
  {
    NUVTestGreeterImpl presenter;
    // Takes no reference, unlike a TIE or an extension, so the count stays 1 during and after
    // presenter's life. The caller must keep impl alive long enough, which the outer declaration
    // does here.
    presenter.SetImpl(&impl);
    EXPECT_EQ(impl.RefCount(), 1);
  }
  EXPECT_EQ(impl.RefCount(), 1);
}

}  // namespace
