// Tests of the notification callbacks of NUVCommand: who is called, with what,
// and that no callback outlives its receiver or its sender.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "NUVCommand.h"
#include "NUVNotification.h"

namespace {

// A command that records every callback it receives.
class RecordingCommand : public NUVCommand {
 public:
  // One entry per callback received. The tests only compare these addresses and never follow them,
  // so an entry may outlast the objects it names, as it does when a sender is destroyed during its
  // own sending.
  struct Call {
    const RecordingCommand* receiver;  // borrowed
    NUVCommand* sender;                // borrowed
    NUVNotification* notification;     // borrowed
    void* data;                        // borrowed
  };

  // iLog is borrowed: the calls of every recorder of a test land in one log,
  // so that their order shows.
  explicit RecordingCommand(std::vector<Call>* iLog) : _Log(iLog) {}

  // Registers this command as the receiver and returns the identifier of the registration, or 0
  // when it was refused. The cast turns a method of this class into a method of the base, which is
  // valid only because the callback is later called on this same object.
  NUVCallback Listen(NUVCommand* iSender, NUVNotification* iNotification, void* iData = nullptr) {
    return AddAnalyseNotificationCB(
        iSender, iNotification, static_cast<NUVCommandMethod>(&RecordingCommand::OnNotify), iData);
  }

  // Appends to the shared log, so the order of entries is the order of calls across all recorders
  // of a test.
  void OnNotify(NUVCommand* iSender, NUVNotification* iNotification, void* iData) {
    _Log->push_back(Call{this, iSender, iNotification, iData});
  }

 private:
  std::vector<Call>* _Log;  // borrowed
};

// A command whose callback first runs an action given by the test, then
// records the call.
class ActingCommand : public RecordingCommand {
 public:
  using RecordingCommand::RecordingCommand;

  // There is one action per command: a second call would replace the action for the earlier
  // registration too.
  NUVCallback ListenAndAct(NUVCommand* iSender, NUVNotification* iNotification,
                           std::function<void()> iAction) {
    _Action = std::move(iAction);
    return AddAnalyseNotificationCB(iSender, iNotification,
                                    static_cast<NUVCommandMethod>(&ActingCommand::OnAct), nullptr);
  }

 private:
  // The action runs before the record is made, so an action that throws leaves no entry. It must
  // not destroy this command, whose members are still used afterwards.
  void OnAct(NUVCommand* iSender, NUVNotification* iNotification, void* iData) {
    if (_Action) _Action();
    OnNotify(iSender, iNotification, iData);
  }

  std::function<void()> _Action;
};

// Local receivers of a test are destroyed before _Sender, and every command goes before the log,
// which as the first member is destroyed last.
class NUVCommandCallbacks : public ::testing::Test {
 protected:
  std::vector<RecordingCommand::Call> _Log;
  NUVCommand _Sender;
  NUVNotification _Clicked{"Clicked"};
  NUVNotification _Changed{"Changed"};
  // CallbackCount covers all commands of the process, so tests compare with the value read when
  // their fixture is made.
  const int _CallbacksAtStart = NUVCommand::CallbackCount();
};

// --- registration and sending ---

TEST_F(NUVCommandCallbacks, Send_CallsTheReceiverWithSenderNotificationAndData) {
  RecordingCommand receiver(&_Log);
  int data = 7;
  EXPECT_NE(receiver.Listen(&_Sender, &_Clicked, &data), 0u);

  _Sender.SendNotification(&_Clicked);

  ASSERT_EQ(_Log.size(), 1u);
  EXPECT_EQ(_Log[0].receiver, &receiver);
  EXPECT_EQ(_Log[0].sender, &_Sender);
  EXPECT_EQ(_Log[0].notification, &_Clicked);
  EXPECT_EQ(_Log[0].data, &data);
}

// Each of the two silent receivers differs from the matching one in a single key, one in the
// notification and the other in the sender, so a sending that ignored either key would log a
// second call.
TEST_F(NUVCommandCallbacks, Send_ReachesOnlyCallbacksOfThatSenderAndNotification) {
  NUVCommand otherSender;
  RecordingCommand clickedOfSender(&_Log);
  RecordingCommand changedOfSender(&_Log);
  RecordingCommand clickedOfOther(&_Log);
  clickedOfSender.Listen(&_Sender, &_Clicked);
  changedOfSender.Listen(&_Sender, &_Changed);
  clickedOfOther.Listen(&otherSender, &_Clicked);

  _Sender.SendNotification(&_Clicked);

  ASSERT_EQ(_Log.size(), 1u);
  EXPECT_EQ(_Log[0].receiver, &clickedOfSender);
}

TEST_F(NUVCommandCallbacks, Send_CallsEveryCallbackInRegistrationOrder) {
  RecordingCommand first(&_Log);
  RecordingCommand second(&_Log);
  int a = 0;
  int b = 0;
  // Registered before first although declared after it, and once more at the end with other data.
  // The expected log second, first, second can only come from registration order, and the data
  // shows that each registration keeps its own pointer.
  second.Listen(&_Sender, &_Clicked, &a);
  first.Listen(&_Sender, &_Clicked);
  second.Listen(&_Sender, &_Clicked, &b);

  _Sender.SendNotification(&_Clicked);

  ASSERT_EQ(_Log.size(), 3u);
  EXPECT_EQ(_Log[0].receiver, &second);
  EXPECT_EQ(_Log[0].data, &a);
  EXPECT_EQ(_Log[1].receiver, &first);
  EXPECT_EQ(_Log[2].receiver, &second);
  EXPECT_EQ(_Log[2].data, &b);
}

// Sender and receiver may be the same object; the sending makes no exception for it.
TEST_F(NUVCommandCallbacks, Send_ReachesACommandListeningToItself) {
  RecordingCommand self(&_Log);
  self.Listen(&self, &_Clicked);

  self.SendNotification(&_Clicked);

  ASSERT_EQ(_Log.size(), 1u);
  EXPECT_EQ(_Log[0].receiver, &self);
  EXPECT_EQ(_Log[0].sender, &self);
}

TEST_F(NUVCommandCallbacks, Send_EveryTimeTheNotificationIsSent) {
  RecordingCommand receiver(&_Log);
  receiver.Listen(&_Sender, &_Clicked);

  _Sender.SendNotification(&_Clicked);
  _Sender.SendNotification(&_Clicked);

  EXPECT_EQ(_Log.size(), 2u);
}

TEST_F(NUVCommandCallbacks, Add_RefusesANullSenderOrMethod) {
  // A refused registration returns 0 and leaves no entry in the table, hence the unchanged count.
  RecordingCommand receiver(&_Log);
  EXPECT_EQ(receiver.Listen(nullptr, &_Clicked), 0u);
  EXPECT_EQ(receiver.AddAnalyseNotificationCB(&_Sender, &_Clicked, nullptr, nullptr), 0u);
  EXPECT_EQ(NUVCommand::CallbackCount(), _CallbacksAtStart);

  _Sender.SendNotification(&_Clicked);
  EXPECT_TRUE(_Log.empty());
}

// Sender, notification, method and data are identical both times, and still there are two separate
// registrations. RemoveCallback depends on this to drop one and leave the other.
TEST_F(NUVCommandCallbacks, Add_GivesEachRegistrationItsOwnIdentifier) {
  RecordingCommand receiver(&_Log);
  const NUVCallback first = receiver.Listen(&_Sender, &_Clicked);
  const NUVCallback second = receiver.Listen(&_Sender, &_Clicked);
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, 0u);
  EXPECT_NE(first, second);
}

TEST_F(NUVCommandCallbacks, NullNotification_IsNeitherSentNorMatched) {
  RecordingCommand receiver(&_Log);
  // Whether this registration is accepted is left open. What counts is that sending null does not
  // reach it, and that it does not act as a wildcard for _Clicked, which would log two calls below
  // instead of one.
  receiver.Listen(&_Sender, nullptr);
  receiver.Listen(&_Sender, &_Clicked);

  _Sender.SendNotification(nullptr);
  EXPECT_TRUE(_Log.empty());

  _Sender.SendNotification(&_Clicked);
  EXPECT_EQ(_Log.size(), 1u);
}

// --- removal ---

TEST_F(NUVCommandCallbacks, Remove_DropsTheReceiversCallbacksForThatSenderAndNotification) {
  RecordingCommand receiver(&_Log);
  RecordingCommand other(&_Log);
  receiver.Listen(&_Sender, &_Clicked);
  receiver.Listen(&_Sender, &_Clicked);
  receiver.Listen(&_Sender, &_Changed);
  other.Listen(&_Sender, &_Clicked);

  // One call drops both matching registrations. Of the four made, the receiver's for _Changed and
  // the other command's for _Clicked remain, hence the +2.
  receiver.RemoveAnalyseNotificationCB(&_Sender, &_Clicked);
  EXPECT_EQ(NUVCommand::CallbackCount(), _CallbacksAtStart + 2);

  _Sender.SendNotification(&_Clicked);
  _Sender.SendNotification(&_Changed);
  ASSERT_EQ(_Log.size(), 2u);
  EXPECT_EQ(_Log[0].receiver, &other);
  EXPECT_EQ(_Log[1].receiver, &receiver);
  EXPECT_EQ(_Log[1].notification, &_Changed);
}

TEST_F(NUVCommandCallbacks, Remove_OfNothingRegisteredChangesNothing) {
  RecordingCommand receiver(&_Log);
  receiver.Listen(&_Sender, &_Clicked);
  NUVCommand stranger;

  receiver.RemoveAnalyseNotificationCB(&stranger, &_Clicked);
  receiver.RemoveAnalyseNotificationCB(&_Sender, &_Changed);
  // Nulls match nothing here; they do not stand for every sender or every notification.
  receiver.RemoveAnalyseNotificationCB(nullptr, nullptr);
  _Sender.RemoveAnalyseNotificationCB(&_Sender, &_Clicked);  // not the receiver

  _Sender.SendNotification(&_Clicked);
  EXPECT_EQ(_Log.size(), 1u);
}

TEST_F(NUVCommandCallbacks, RemoveCallback_DropsOnlyThatRegistrationOfTheReceiver) {
  RecordingCommand receiver(&_Log);
  RecordingCommand other(&_Log);
  int kept = 0;
  const NUVCallback dropped = receiver.Listen(&_Sender, &_Clicked);
  receiver.Listen(&_Sender, &_Clicked, &kept);
  const NUVCallback othersOwn = other.Listen(&_Sender, &_Clicked);

  // Both registrations of the receiver have the same sender and notification, so only the
  // identifier tells them apart; the data pointer checked below shows which one was kept.
  receiver.RemoveCallback(dropped);
  receiver.RemoveCallback(othersOwn);  // not the receiver's: stays

  _Sender.SendNotification(&_Clicked);
  ASSERT_EQ(_Log.size(), 2u);
  EXPECT_EQ(_Log[0].receiver, &receiver);
  EXPECT_EQ(_Log[0].data, &kept);
  EXPECT_EQ(_Log[1].receiver, &other);
}

// --- callbacks that change the table while a notification is being sent ---

TEST_F(NUVCommandCallbacks, Dispatch_ACallbackRemovedByAnEarlierOneIsNotCalled) {
  ActingCommand remover(&_Log);
  RecordingCommand removed(&_Log);
  RecordingCommand last(&_Log);
  // The remover registers first so that its action runs before the turn of the callback it
  // removes. The last receiver shows that the sending carries on past the gap.
  remover.ListenAndAct(&_Sender, &_Clicked,
                       [&] { removed.RemoveAnalyseNotificationCB(&_Sender, &_Clicked); });
  removed.Listen(&_Sender, &_Clicked);
  last.Listen(&_Sender, &_Clicked);

  _Sender.SendNotification(&_Clicked);

  ASSERT_EQ(_Log.size(), 2u);
  EXPECT_EQ(_Log[0].receiver, &remover);
  EXPECT_EQ(_Log[1].receiver, &last);
}

TEST_F(NUVCommandCallbacks, Dispatch_ACallbackMayRemoveItself) {
  ActingCommand once(&_Log);
  RecordingCommand after(&_Log);
  NUVCallback registration = 0;
  // The identifier exists only once ListenAndAct has returned, so the lambda captures the variable
  // by reference and reads it during the sending. A copy would still hold 0.
  registration = once.ListenAndAct(&_Sender, &_Clicked, [&] { once.RemoveCallback(registration); });
  after.Listen(&_Sender, &_Clicked);

  _Sender.SendNotification(&_Clicked);
  _Sender.SendNotification(&_Clicked);

  // The first sending reaches both, since the command records itself after its action has removed
  // the registration; the second reaches only the other. That makes 2 + 1 calls.
  ASSERT_EQ(_Log.size(), 3u);
  EXPECT_EQ(_Log[0].receiver, &once);
  EXPECT_EQ(_Log[1].receiver, &after);
  EXPECT_EQ(_Log[2].receiver, &after);
}

TEST_F(NUVCommandCallbacks, Dispatch_ACallbackAddedDuringASendingWaitsForTheNextOne) {
  ActingCommand adder(&_Log);
  RecordingCommand added(&_Log);
  // Limits the action to one registration. The first sending logs the adder alone; the second logs
  // the adder and then the added command, so the log grows from 1 to 3.
  bool done = false;
  adder.ListenAndAct(&_Sender, &_Clicked, [&] {
    if (!done) added.Listen(&_Sender, &_Clicked);
    done = true;
  });

  _Sender.SendNotification(&_Clicked);
  ASSERT_EQ(_Log.size(), 1u);

  _Sender.SendNotification(&_Clicked);
  ASSERT_EQ(_Log.size(), 3u);
  EXPECT_EQ(_Log[2].receiver, &added);
}

TEST_F(NUVCommandCallbacks, Dispatch_AReceiverDestroyedByAnEarlierCallbackIsNotCalled) {
  ActingCommand destroyer(&_Log);
  auto* doomed = new RecordingCommand(&_Log);  // one reference, released by the action
  ASSERT_NE(doomed, nullptr);
  destroyer.ListenAndAct(&_Sender, &_Clicked, [&] {
    if (doomed) doomed->Release();
    // Cleared so that the action, if it ran again, would not release the object twice.
    doomed = nullptr;
  });
  // Registered after the destroyer, so the object is already gone when its turn would come. The
  // sending must not call through a list of receivers taken beforehand without checking that each
  // is still registered.
  doomed->Listen(&_Sender, &_Clicked);

  _Sender.SendNotification(&_Clicked);

  ASSERT_EQ(_Log.size(), 1u);
  EXPECT_EQ(_Log[0].receiver, &destroyer);
  // Only the destroyer's registration is left; that of the destroyed receiver went with it.
  EXPECT_EQ(NUVCommand::CallbackCount(), _CallbacksAtStart + 1);
}

TEST_F(NUVCommandCallbacks, Dispatch_ASenderDestroyedByItsFirstCallbackCallsNoOther) {
  auto* sender = new NUVCommand;  // one reference, released by the action
  ASSERT_NE(sender, nullptr);
  ActingCommand destroyer(&_Log);
  RecordingCommand second(&_Log);
  // Drops the sender's last reference in the middle of its own SendNotification. Once this
  // callback returns, the sending may no longer touch the sender's members.
  destroyer.ListenAndAct(sender, &_Clicked, [&] { sender->Release(); });
  second.Listen(sender, &_Clicked);

  sender->SendNotification(&_Clicked);

  ASSERT_EQ(_Log.size(), 1u);
  EXPECT_EQ(_Log[0].receiver, &destroyer);
  // Both registrations disappear with the sender, although both receivers are still alive.
  EXPECT_EQ(NUVCommand::CallbackCount(), _CallbacksAtStart);
}

// A callback that throws: the exception passes through the sending, the
// callbacks after it are not called this time, and every registration stays
// for the next sending.
TEST_F(NUVCommandCallbacks, Dispatch_ACallbackThatThrowsPassesAndEveryRegistrationStays) {
  ActingCommand thrower(&_Log);
  RecordingCommand second(&_Log);
  bool throwing = true;
  thrower.ListenAndAct(&_Sender, &_Clicked, [&] {
    if (throwing) throw std::runtime_error("from the host");
  });
  second.Listen(&_Sender, &_Clicked);

  EXPECT_THROW(_Sender.SendNotification(&_Clicked), std::runtime_error);
  // The action throws before the command records its call, and the second receiver is not reached,
  // so nothing was logged.
  EXPECT_TRUE(_Log.empty());
  EXPECT_EQ(NUVCommand::CallbackCount(), _CallbacksAtStart + 2);

  throwing = false;
  // A normal sending after the interrupted one shows that the exception left the table in a usable
  // state.
  _Sender.SendNotification(&_Clicked);
  ASSERT_EQ(_Log.size(), 2u);
  EXPECT_EQ(_Log[0].receiver, &thrower);
  EXPECT_EQ(_Log[1].receiver, &second);
}

// --- lifetime ---

TEST_F(NUVCommandCallbacks, Destruction_OfTheReceiverRemovesItsCallbacks) {
  {
    RecordingCommand receiver(&_Log);
    receiver.Listen(&_Sender, &_Clicked);
    receiver.Listen(&_Sender, &_Changed);
    EXPECT_EQ(NUVCommand::CallbackCount(), _CallbacksAtStart + 2);
  }
  // An entry left behind would point to a command whose scope has ended, and the sending below
  // would call it.
  EXPECT_EQ(NUVCommand::CallbackCount(), _CallbacksAtStart);

  _Sender.SendNotification(&_Clicked);
  EXPECT_TRUE(_Log.empty());
}

TEST_F(NUVCommandCallbacks, Destruction_OfTheSenderRemovesTheCallbacksForIt) {
  RecordingCommand receiver(&_Log);
  receiver.Listen(&_Sender, &_Clicked);
  {
    NUVCommand doomed;
    receiver.Listen(&doomed, &_Clicked);
    receiver.Listen(&doomed, &_Changed);
    // One registration for _Sender and two for the doomed sender; destroying the latter takes the
    // count from +3 to +1, so the receiver keeps what it has elsewhere.
    EXPECT_EQ(NUVCommand::CallbackCount(), _CallbacksAtStart + 3);
  }
  EXPECT_EQ(NUVCommand::CallbackCount(), _CallbacksAtStart + 1);

  _Sender.SendNotification(&_Clicked);
  EXPECT_EQ(_Log.size(), 1u);
}

TEST_F(NUVCommandCallbacks, Copy_OfAReceiverHasNoCallback) {
  RecordingCommand receiver(&_Log);
  receiver.Listen(&_Sender, &_Clicked);

  // The copy shares the log but gets no registration: the count stays at +1 and the single entry
  // names the original.
  RecordingCommand copy(receiver);
  EXPECT_EQ(NUVCommand::CallbackCount(), _CallbacksAtStart + 1);

  _Sender.SendNotification(&_Clicked);
  ASSERT_EQ(_Log.size(), 1u);
  EXPECT_EQ(_Log[0].receiver, &receiver);
}

TEST_F(NUVCommandCallbacks, Copy_OfASenderSendsToNobody) {
  RecordingCommand receiver(&_Log);
  receiver.Listen(&_Sender, &_Clicked);

  // Receivers listen to one particular sender object, not to any command with the same content.
  NUVCommand copy(_Sender);
  copy.SendNotification(&_Clicked);
  EXPECT_TRUE(_Log.empty());
}

TEST_F(NUVCommandCallbacks, Assignment_MovesNoCallback) {
  RecordingCommand receiver(&_Log);
  RecordingCommand target(&_Log);
  receiver.Listen(&_Sender, &_Clicked);
  NUVCommand otherSender;
  target.Listen(&otherSender, &_Clicked);

  // The target neither gains the receiver's registration with _Sender nor loses its own with
  // otherSender. With senderCopy reaching nobody, the three sendings below log two calls.
  target = receiver;
  NUVCommand senderCopy;
  senderCopy = _Sender;

  _Sender.SendNotification(&_Clicked);
  otherSender.SendNotification(&_Clicked);
  senderCopy.SendNotification(&_Clicked);
  ASSERT_EQ(_Log.size(), 2u);
  EXPECT_EQ(_Log[0].receiver, &receiver);
  EXPECT_EQ(_Log[1].receiver, &target);
}

// Commands with static storage duration are destroyed at exit, after a table
// made later than they were would have been destroyed. The child process of
// this test starts afresh (threadsafe style), so the commands below are made
// before the callback table is first used.
TEST(NUVCommandAtExitDeathTest, AStaticCommandDestroyedAtExitStillFindsTheTable) {
  // The flag applies to the whole test program, so the earlier style is kept and put back at the
  // end.
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Leaving through exit runs the destructors of the statics in reverse order: receiver, sender,
  // notification. A crash there would change the exit code. The receiver can do with a null log
  // because nothing is sent.
  EXPECT_EXIT(
      {
        static NUVNotification notification;
        static NUVCommand sender;
        static RecordingCommand receiver(nullptr);
        receiver.Listen(&sender, &notification);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
