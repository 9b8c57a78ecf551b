// Actions scheduled with sim::At, run like interrupts at the first call
// point at or after their time; equal times run in the order they were set.
#include <map>

#include "sim_internal.h"

using namespace sim::internal;

struct Action {
  void (*run)(void* aContext);
  void* context;
};

static std::multimap<uint64_t, Action> Actions;

namespace sim::internal {

void ActionsReset() {
  Actions.clear();
}

uint64_t NextActionNs() {
  return Actions.empty() ? Never : Actions.begin()->first;
}

void RunNextAction() {
  const Action action = Actions.begin()->second;
  Actions.erase(Actions.begin());
  action.run(action.context);
}

} // namespace sim::internal

namespace sim {

void At(uint64_t aAtMs, void (*aAction)(void* aContext), void* aContext) {
  Actions.emplace(aAtMs * NsPerMs, Action{aAction, aContext});
}

} // namespace sim
