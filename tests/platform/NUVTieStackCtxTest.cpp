// Tie_StackCtx: the frame that makes an implementation current in the
// installed TIE context for the length of a call.
#include <gtest/gtest.h>

#include <stdexcept>

#include "NUVBaseUnknown.h"
#include "NUVTestGreeter.h"
#include "NUVTieContext.h"
#include "Tie_StackCtx.h"

namespace {

// Checks that a Tie_StackCtx frame makes an implementation current in a TIE context when Run is
// called and undoes it when the frame goes out of scope. Run returns the implementation it was
// given, with or without a context. The inner blocks matter: the checks after them rely on the
// frame's destructor having run.
TEST(NUVTieStackCtx, WithoutALiveContext_GivesTheImplementationAndRecordsNothing) {
  NUVTestGreeterImpl impl;
  NUVTestGreeterImpl notAContext;
  {
    Tie_StackCtx frame;
    EXPECT_EQ(frame.Run(nullptr, &impl), &impl);
  }
  {
    Tie_StackCtx frame;
    // The pointer is not null, but its object is no NUVTieContext, so the frame must not take a
    // reference to it.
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
    EXPECT_EQ(frame.Run(context, &outer), &outer);
    EXPECT_EQ(context->Current(), &outer);
    EXPECT_EQ(context->Depth(), 1);
    EXPECT_EQ(context->RefCount(), 2) << "the frame holds the context";
    {
      Tie_StackCtx nested;
      EXPECT_EQ(nested.Run(context, &inner), &inner);
      EXPECT_EQ(context->Current(), &inner);
      EXPECT_EQ(context->Depth(), 2);
      // A second Run on the same frame returns its argument and records nothing, which is why
      // CallCount ends at 2 after three calls of Run.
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
    context->Release();
    // The two are impl and the context, whose count fell from 2 to 1 and which the frame alone now
    // holds.
    EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live + 2);
  }
  EXPECT_EQ(NUVBaseUnknown::LiveObjectCount(), live + 1);
}

}  // namespace
