// ToCreateBOA: the extension of a component, made once and given again while
// it lives.
#include <gtest/gtest.h>

#include "NUVAsRoot.h"
#include "NUVComponentRuntime.h"
#include "NUVIExternalLink.h"
#include "NUVTestGreeter.h"
#include "NUVTestGreeterExtension.h"
#include "ToCreateBOA.h"

namespace {

// Follows an extension made by ToCreateBOA through its life. The callback builds it, it takes a
// reference to its implementation and joins the component's parts, and a later request that starts
// from those parts gets the same object with one more reference. Refused requests give null and
// must leave the implementation's count and its parts as they were.
TEST(NUVToCreateBOA, MakesAnExtensionThatHoldsItsImplementation_AndGivesItAgainWhileItLives) {
  const int created = NUVTestGreeterExtension::_Created;
  const int destroyed = NUVTestGreeterExtension::_Destroyed;
  NUVTestGreeterImpl* impl = new NUVTestGreeterImpl;
  NUVMetaClass* meta = NUVTestGreeterExtension::MetaObject();
  NUVBaseUnknown* first =
      AsRoot(ToCreateBOA(impl, NUVComponentRuntime::FirstPart(impl), meta, IID_NUVITestGreeter,
                         &NUVTestGreeterExtension::Create));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(NUVTestGreeterExtension::_Created, created + 1);
  EXPECT_EQ(first->GetImpl(0), impl);
  EXPECT_EQ(impl->RefCount(), 2);
  EXPECT_EQ(first->RefCount(), 1);
  // The extension answers 99 where the implementation itself would give 42, so this shows whose
  // Greet runs.
  EXPECT_EQ(static_cast<NUVITestGreeter*>(first)->Greet(), 99);

  NUVBaseUnknown* again =
      AsRoot(ToCreateBOA(impl, NUVComponentRuntime::FirstPart(impl), meta, IID_NUVITestGreeter,
                         &NUVTestGreeterExtension::Create));
  EXPECT_EQ(again, first);
  EXPECT_EQ(NUVTestGreeterExtension::_Created, created + 1);
  EXPECT_EQ(first->RefCount(), 2);
  again->Release();

  impl->Release();  // the extension keeps the implementation alive
  // The test has given up its own reference, so from here the implementation is reached through
  // the extension that keeps it alive.
  EXPECT_EQ(first->GetImpl(0)->RefCount(), 1);
  const int implsDestroyed = NUVTestGreeterImpl::_Destroyed;
  first->Release();
  EXPECT_EQ(NUVTestGreeterExtension::_Destroyed, destroyed + 1);
  EXPECT_EQ(NUVTestGreeterImpl::_Destroyed, implsDestroyed + 1) << "its last reference went";
}

TEST(NUVToCreateBOA, RefusesAMetaClassThatIsNoExtensionOfTheInterface_AndPassesOnANullCallback) {
  NUVTestGreeterImpl* impl = new NUVTestGreeterImpl;
  const int created = NUVTestGreeterExtension::_Created;
  // Four refusals follow, each with one unsuitable argument; the unchanged _Created after them
  // shows that Create was not run.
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
  EXPECT_EQ(NUVTestGreeterExtension::_Created, created);
  // CreateNothing returns null in place of an object. The null has to come back to the caller,
  // with no reference taken on impl and no part added to it.
  EXPECT_EQ(ToCreateBOA(impl, nullptr, NUVTestGreeterExtension::MetaObject(), IID_NUVITestGreeter,
                        &NUVTestGreeterExtension::CreateNothing),
            nullptr);
  EXPECT_EQ(impl->RefCount(), 1);
  EXPECT_EQ(NUVComponentRuntime::FirstPart(impl), nullptr);
  impl->Release();
}

}  // namespace
