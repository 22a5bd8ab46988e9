// QueryInterface through the component runtime: the implementation's own
// chain, the dictionary and its creation functions, and the parts of a
// component.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "NUVAsRoot.h"
#include "NUVCaseName.h"
#include "NUVComponentRuntime.h"
#include "NUVFillDictionary.h"
#include "NUVIExternalLink.h"
#include "NUVInterfaceVar.h"
#include "NUVTestDerivedGreeter.h"
#include "NUVTestExternalLink.h"
#include "NUVTestGreeter.h"
#include "NUVTestLateTyped.h"

namespace {

// Entries that a test makes belong to a "module" of their own, forgotten at
// the end of the test, so that no test sees another's entries.
class NUVDictionaryScope {
 public:
  // Entries made from here until Close belong to _Module. The number that was loading before comes
  // back through the out parameter and is kept for Close to hand back, so one scope can be opened
  // while another is in use.
  NUVDictionaryScope() {
    int previous = 0;
    _Module = NUVComponentRuntime::BeginModuleLoad(&previous);
    _Previous = previous;
  }
  // Entries made from now on are the scope's no more.
  void Close() {
    // EndModuleLoad has to run once per scope, but a test calls Close early and the destructor
    // calls it again. The flag makes the second call do nothing, so _Previous is not handed back
    // twice.
    if (!_Closed) NUVComponentRuntime::EndModuleLoad(_Previous);
    _Closed = true;
  }
  // The load is ended first, if the test has not done so, and only then is the module forgotten.
  // Locals are destroyed in reverse order, so a NUVFillDictionary declared after its scope is
  // already gone when ForgetModule runs.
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
// A creation function receives nothing but the two objects, so the record it writes has to be
// global. SetUp clears it, which lets the tests compare Calls with exact numbers.
CreationRecord gRecord;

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
// Adds the caller's reference itself, so an entry that uses it passes 1 as its last value. With 0
// the runtime would add a second reference and the object would survive the release meant to be
// its last.
IUnknown* OwnSelfCreate(NUVBaseUnknown* iFirst, NUVBaseUnknown*) {
  iFirst->AddRef();
  return iFirst;
}

// ------------------------------------------------------------ QueryInterface

class NUVComponentQuery : public ::testing::Test {
 protected:
  // _Scope is built with the fixture, before SetUp runs, so its module is still loading and takes
  // this entry. Closing it at once keeps entries made by the test bodies out of that module.
  void SetUp() override {
    gRecord = CreationRecord();
    _GreeterEntry = std::make_unique<NUVFillDictionary>(NUVTestGreeterImpl::MetaObject(),
                                                        NUVITestGreeter::MetaObject(),
                                                        &RecordingCreate, nullptr, 1);
    _Scope.Close();
  }

  NUVDictionaryScope _Scope;
  std::unique_ptr<NUVFillDictionary> _GreeterEntry;
};

// No entry is made for the link here; the answer comes from its own meta class chain. The object
// hands out itself with one reference added, so the count goes from 1 to 2 and returns to 1 with
// the release.
TEST_F(NUVComponentQuery, AnIdentifierOfTheImplementationsChain_IsAnsweredByTheObjectItself) {
  NUVTestExternalLink* link = new NUVTestExternalLink;
  ASSERT_NE(link, nullptr);
  void* found = nullptr;
  EXPECT_EQ(link->QueryInterface(IID_NUVIExternalLink, &found), S_OK);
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
  // The runtime calls the creation function for each query and keeps no result of its own. That
  // the same TIE comes back is the work of NUVTestGreeterTIE::Create, which gets the component's
  // first part to search from. The TIE's count goes 1, 2, 3 over the three queries and back to 0
  // with the three releases.
  NUVTestGreeterImpl* impl = new NUVTestGreeterImpl;
  void* first = nullptr;
  ASSERT_EQ(impl->QueryInterface(IID_NUVITestGreeter, &first), S_OK);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(gRecord.Calls, 1);
  EXPECT_EQ(gRecord.First, impl);
  EXPECT_EQ(gRecord.Second, nullptr) << "no part yet";
  // The query stores a root pointer in the void*, so it is turned back into the root first and
  // only then cast down to the interface. A direct cast from void* would skip the pointer
  // adjustment C++ may need.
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
  // The last release took the TIE out of the parts and gave back its reference to the
  // implementation. That is why the test's own Release on the next line can reach 0.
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
  // Set to something other than null beforehand, so that the check below proves the failing query
  // cleared the out parameter and did not just leave it alone.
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
  // The lookup climbs from the derived type to its base to find the entry, but the function still
  // receives the object that was asked. The TIE therefore serves the derived object.
  EXPECT_EQ(gRecord.First, derived);
  EXPECT_EQ(greeter->GetImpl(0), derived);
  greeter = NUVInterfaceVar<NUVITestGreeter>();
  derived->Release();
}

TEST_F(NUVComponentQuery, ALateType_IsTheTypeNameAndTheClassNameIsNot) {
  // The fourth argument files the entry under the given text instead of the type name of the meta
  // class. An object with a late type is looked up under that late type, so this entry is not
  // found. The second entry passes null, is filed under the late type and answers.
  NUVDictionaryScope scope;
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
  // The block's end destroyed the entry object and then lateScope, which forgot the module. The
  // same object asked again must fail, so an earlier success is not remembered.
  EXPECT_EQ(object->QueryInterface(IID_NUVITestGreeter, &found), E_NOINTERFACE)
      << "its entry was forgotten";
  EXPECT_EQ(object->Release(), 0u);
}

TEST_F(NUVComponentQuery, ARefusingImplementation_GetsNoInterfaceAndNoCreationCall) {
  class Refusing : public NUVTestGreeterImpl {
   public:
    int IsNull() const override { return 1; }
  };
  // Refusing has no meta class of its own and so has the type of NUVTestGreeterImpl, for which the
  // fixture made an entry. A lookup would succeed; zero calls show that IsNull is respected before
  // the creation function is reached.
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
    // Entry numbers grow in the order of making. Both entries have the same type and interface,
    // and the one with the higher number answers, so RecordingCreate is not called inside this
    // block.
    EXPECT_GT(self.EntryNumber(), _GreeterEntry->EntryNumber());
    void* found = nullptr;
    EXPECT_EQ(impl->QueryInterface(IID_NUVITestGreeter, &found), S_OK);
    EXPECT_EQ(found, impl);
    EXPECT_EQ(gRecord.Calls, 0);
    AsRoot(found)->Release();
  }
  // The later module is forgotten by now, so the fixture's entry answers again: one recorded call,
  // and a TIE instead of the implementation itself.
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
  // One reference from new and one added by the runtime, because the entry's last value is 0.
  // Without the added one, the release of found would use up the test's own reference and destroy
  // the object too early.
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
  void* found = this;
  EXPECT_EQ(object->QueryInterface(IID_NUVITestGreeter, &found), E_NOINTERFACE);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(object->Release(), 0u);
}

// A creation function that changes the dictionary while it runs: it makes
// entries of its own type name (their storage grows and moves), or forgets
// the module of the entry that called it (which destroys the entry). The
// query goes on with what that entry said when it was found.
int gModuleToForget = 0;  // 0: the function makes entries instead
int gModuleMade = 0;      // the module of the entries it made
// Keeps the entry objects alive after the creation function has returned; the test clears it once
// their module is forgotten.
std::vector<std::unique_ptr<NUVFillDictionary>> gEntriesMade;

IUnknown* DictionaryChangingCreate(NUVBaseUnknown* iFirst, NUVBaseUnknown*) {
  if (gModuleToForget != 0) {
    NUVComponentRuntime::ForgetModule(gModuleToForget);
  } else {
    int previous = 0;
    // The new entries get a module of their own, so the test can remove all 64 with one
    // ForgetModule call and without touching the entry under test.
    gModuleMade = NUVComponentRuntime::BeginModuleLoad(&previous);
    for (int k = 0; k < 64; ++k) {
      gEntriesMade.push_back(std::make_unique<NUVFillDictionary>(NUVTestLateTyped::MetaObject(),
                                                                 NUVITestGreeter::MetaObject(),
                                                                 &OwnSelfCreate, nullptr, 1));
    }
    NUVComponentRuntime::EndModuleLoad(previous);
  }
  return iFirst;  // borrowed: its entry says 0
}

struct DictionaryChange {
  const char* name;
  bool forget;  // the function forgets its entry's module; otherwise it makes entries
  // GoogleTest finds this friend by argument-dependent lookup and prints the case name instead of
  // the bytes of the struct.
  friend void PrintTo(const DictionaryChange& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class NUVComponentQueryChangingDictionary : public NUVComponentQuery,
                                            public ::testing::WithParamInterface<DictionaryChange> {
};

TEST_P(NUVComponentQueryChangingDictionary, GoesOnWithTheEntryAsItWasFound) {
  // Already counts the fixture's entry. The test adds 1 entry, and 64 more in the case that makes
  // entries, and must end at this number again.
  const int before = NUVComponentRuntime::DictionaryEntryCount();
  int previous = 0;
  const int module = NUVComponentRuntime::BeginModuleLoad(&previous);
  // The last value 0 is what the test watches. The runtime needs it after the function returns,
  // when the entry may have moved or been destroyed, to know that it must add a reference. If that
  // were lost, RefCount would be 1 and not 2.
  const NUVFillDictionary changing(NUVTestLateTyped::MetaObject(), NUVITestGreeter::MetaObject(),
                                   &DictionaryChangingCreate, nullptr, 0);
  NUVComponentRuntime::EndModuleLoad(previous);
  gModuleToForget = GetParam().forget ? module : 0;
  gModuleMade = 0;

  NUVTestLateTyped* object = new NUVTestLateTyped;
  void* found = nullptr;
  EXPECT_EQ(object->QueryInterface(IID_NUVITestGreeter, &found), S_OK);
  EXPECT_EQ(found, object);
  EXPECT_EQ(object->RefCount(), 2) << "the caller's reference, added as the entry said";
  // EXPECT_EQ does not end the test on failure, so found can still be null here.
  if (found) AsRoot(found)->Release();
  EXPECT_EQ(object->Release(), 0u);

  // Confirms that the intended branch ran: only the branch that makes entries sets gModuleMade.
  EXPECT_EQ(gModuleMade != 0, !GetParam().forget);
  // In the forgetting case gModuleMade is 0 and the module was already forgotten during the query.
  // The count at the end checks that these calls then remove no further entry.
  NUVComponentRuntime::ForgetModule(gModuleMade);
  NUVComponentRuntime::ForgetModule(module);
  gEntriesMade.clear();
  gModuleToForget = 0;
  EXPECT_EQ(NUVComponentRuntime::DictionaryEntryCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Creation, NUVComponentQueryChangingDictionary,
                         ::testing::Values(DictionaryChange{"MakesEntriesOfItsType", false},
                                           DictionaryChange{"ForgetsTheModuleOfItsEntry", true}),
                         NUVCaseName());

TEST_F(NUVComponentQuery, AnEntryWithANullArgument_IsNotMade) {
  const int before = NUVComponentRuntime::DictionaryEntryCount();
  NUVFillDictionary noMeta(nullptr, NUVITestGreeter::MetaObject(), &OwnSelfCreate, nullptr, 1);
  NUVFillDictionary noInterface(NUVTestLateTyped::MetaObject(), nullptr, &OwnSelfCreate, nullptr,
                                1);
  NUVFillDictionary noFunction(NUVTestLateTyped::MetaObject(), NUVITestGreeter::MetaObject(),
                               nullptr, nullptr, 1);
  // Entry number 0 tells that nothing was entered. Each of the three objects lacks a different
  // argument, and one missing argument is enough.
  EXPECT_EQ(noMeta.EntryNumber(), 0);
  EXPECT_EQ(noInterface.EntryNumber(), 0);
  EXPECT_EQ(noFunction.EntryNumber(), 0);
  EXPECT_EQ(NUVComponentRuntime::DictionaryEntryCount(), before);
}

TEST_F(NUVComponentQuery, WithoutAnOutParameterOrAnObject_AnswersAtOnce) {
  NUVTestGreeterImpl impl;
  // The runtime is called directly because a null object could not be asked through its own
  // method. A missing out parameter gives E_POINTER; a missing object or name gives E_NOINTERFACE
  // and clears the result.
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

}  // namespace
