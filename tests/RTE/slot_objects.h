// Receivers and senders for the signal and observer tests: objects with a
// name whose slots log each call and may run an action meanwhile.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "slot_fixture.h"
#include "vqslot.h"

namespace slot_test {

struct Actor {
  _obj_XObject header{};
  std::string name;
  std::function<void(XObject aSender)> action;

  explicit Actor(std::string aName) : name(std::move(aName)) {}
  XObject Object() { return &header; }
};

inline std::vector<std::string>& CallLog() {
  static std::vector<std::string> log;
  return log;
}

inline std::string NameOf(XObject aObject) {
  return aObject ? reinterpret_cast<Actor*>(aObject)->name : "null";
}

template <char Name>
void Slot(XObject aThis, XObject aSender) {
  Actor* actor = reinterpret_cast<Actor*>(aThis);
  CallLog().push_back(actor->name + "." + Name + "(" + NameOf(aSender) + ")");
  if (actor->action) actor->action(aSender);
}

inline XSlot SlotOf(Actor& aActor, XSlotProc aProc = Slot<'a'>) {
  return VqNewSlot(aActor.Object(), aProc);
}

class SignalTest : public RuntimeTest {
protected:
  SignalTest() { CallLog().clear(); }
  ~SignalTest() override {
    VqDiscardSignals();
    // With every object unmarked the collector hook drops all observers.
    VqDisposeObservers();
  }

  // Runs one signal step and returns the calls it made.
  std::vector<std::string> Deliver(int* aResult = nullptr) {
    int result = VqProcessSignals();
    if (aResult) *aResult = result;
    std::vector<std::string> calls;
    calls.swap(CallLog());
    return calls;
  }

  using Calls = std::vector<std::string>;

  Actor x{"x"}, y{"y"}, z{"z"}, s1{"s1"}, s2{"s2"};
};

} // namespace slot_test
