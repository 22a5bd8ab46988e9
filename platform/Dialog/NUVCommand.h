// NUVCommand: an object that sends notifications and analyses those of
// others through callbacks.
//
// A callback is registered on the receiver (the command whose member method is
// called) for one notification of one sender. Sending a notification calls, in
// registration order, every callback registered for that sender and that
// notification, on its receiver, with the sender, the notification and the
// callback's data. A callback removed while a notification is being sent is
// not called any more; one added meanwhile is called from the next sending
// on. Destroying a command removes every callback that it registered and
// every callback registered for it as sender, so no callback outlives either
// end.
#pragma once

#include <cstdint>

#include "NUVBaseUnknown.h"

class NUVCommand;
class NUVNotification;

// The method called back: (sender, notification, data), all borrowed.
typedef void (NUVCommand::*NUVCommandMethod)(NUVCommand* iSender, NUVNotification* iNotification,
                                             void* iData);
// Identifies one registration; 0 is never given.
typedef std::uint64_t NUVCallback;

class NUVPLATFORM_API NUVCommand : public NUVBaseUnknown {
 public:
  NUVCommand() = default;
  // A copy is a new command: no callback is registered on it or for it.
  NUVCommand(const NUVCommand& iOther) : NUVBaseUnknown(iOther) {}
  // Assignment leaves the callbacks of both commands as they were.
  NUVCommand& operator=(const NUVCommand& iOther);
  ~NUVCommand() override;

  // Registers iMethod of this command for iNotification sent by iSender (both
  // borrowed; a null notification matches none). iMethod must be a method of
  // this command's own class (cast to NUVCommandMethod). Returns the
  // registration, 0 when iSender or iMethod is null.
  NUVCallback AddAnalyseNotificationCB(NUVCommand* iSender, NUVNotification* iNotification,
                                       NUVCommandMethod iMethod, void* iData);
  // Removes the callbacks of this command for iNotification of iSender; none
  // registered is no error.
  void RemoveAnalyseNotificationCB(NUVCommand* iSender, NUVNotification* iNotification);
  // Removes one registration made by this command.
  void RemoveCallback(NUVCallback iCallback);

  // Sends iNotification (borrowed) from this command to its callbacks.
  void SendNotification(NUVNotification* iNotification);

  // Number of registrations alive in the process (for tests).
  static int CallbackCount();
};
