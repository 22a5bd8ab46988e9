// The process-wide table of notification callbacks.
#include "NUVCommand.h"

#include <vector>

namespace {

struct Registration {
  NUVCallback id;
  NUVCommand* receiver;           // borrowed
  NUVCommand* sender;             // borrowed
  NUVNotification* notification;  // borrowed
  NUVCommandMethod method;
  void* data;
};

// Made on first use and never destroyed: a command with static storage
// duration may be destroyed after any other static object, and its destructor
// still has to find the table.
std::vector<Registration>& Table() {
  static std::vector<Registration>* table = new std::vector<Registration>;
  return *table;
}

NUVCallback gNextId = 1;

template <class Predicate>
void EraseIf(Predicate iPredicate) {
  std::vector<Registration>& table = Table();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (!iPredicate(table[i])) table[kept++] = table[i];
  }
  table.resize(kept);
}

}  // namespace

NUVCommand& NUVCommand::operator=(const NUVCommand& iOther) {
  NUVBaseUnknown::operator=(iOther);
  return *this;
}

NUVCommand::~NUVCommand() {
  EraseIf([this](const Registration& r) { return r.receiver == this || r.sender == this; });
}

NUVCallback NUVCommand::AddAnalyseNotificationCB(NUVCommand* iSender,
                                                 NUVNotification* iNotification,
                                                 NUVCommandMethod iMethod, void* iData) {
  if (!iSender || !iMethod) return 0;
  const NUVCallback id = gNextId++;
  Table().push_back(Registration{id, this, iSender, iNotification, iMethod, iData});
  return id;
}

void NUVCommand::RemoveAnalyseNotificationCB(NUVCommand* iSender, NUVNotification* iNotification) {
  EraseIf([&](const Registration& r) {
    return r.receiver == this && r.sender == iSender && r.notification == iNotification;
  });
}

void NUVCommand::RemoveCallback(NUVCallback iCallback) {
  EraseIf([&](const Registration& r) { return r.receiver == this && r.id == iCallback; });
}

void NUVCommand::SendNotification(NUVNotification* iNotification) {
  if (!iNotification) return;
  // The callbacks may register or remove callbacks: work from the ids, and
  // look each one up again just before calling it.
  std::vector<NUVCallback> ids;
  for (const Registration& r : Table()) {
    if (r.sender == this && r.notification == iNotification) ids.push_back(r.id);
  }
  for (NUVCallback id : ids) {
    const std::vector<Registration>& table = Table();
    for (const Registration& r : table) {
      if (r.id != id) continue;
      const Registration call = r;
      (call.receiver->*call.method)(this, iNotification, call.data);
      break;
    }
  }
}

int NUVCommand::CallbackCount() {
  return static_cast<int>(Table().size());
}
