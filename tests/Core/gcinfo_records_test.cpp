// The collector's section offsets of the view and root records, as the
// object model documents them: fixed at compile time from the records
// themselves, and the same in the descriptors the runtime reads.
#include <gtest/gtest.h>

#include "CoreRoot.h"
#include "CoreTimer.h"
#include "CoreView.h"

namespace {

constexpr bool Equal(const XGCInfo& aInfo, const XGCInfo& aExpected) {
  for (int i = 0; i < 6; i++)
    if (aInfo[i] != aExpected[i]) return false;
  return true;
}

// Four references after the header, nothing else the collector scans.
constexpr XGCInfo CoreViewInfo = {{16, 32, 32, 32, 32, 32}};
// One slot at 16.
constexpr XGCInfo CoreTimerInfo = {{16, 16, 24, 24, 24, 24}};
// Fifteen references from 96 (the group's size), then the embedded hold
// timer up to 200.
constexpr XGCInfo CoreRootInfo = {{96, 156, 156, 156, 200, 200}};

static_assert(Equal(VqGCInfoOf<_obj_CoreView, _obj_XObject>(), CoreViewInfo));
static_assert(Equal(VqGCInfoOf<_obj_CoreTimer, _obj_XObject>(), CoreTimerInfo));
static_assert(Equal(VqGCInfoOf<_obj_CoreRoot, _obj_CoreGroup>(), CoreRootInfo));
static_assert(sizeof(_obj_CoreGroup) == 96 && sizeof(_obj_CoreTimer) == 44);

TEST(GCInfo, TheDescriptorsCarryTheRecordsOffsets) {
  struct Case {
    const char* name;
    const XClassHead& head;
    XGCInfo expected;
  };
  const Case cases[] = {
      {"Core::View", __vmt_CoreView, CoreViewInfo},
      {"Core::Timer", __vmt_CoreTimer, CoreTimerInfo},
      {"Core::Root", __vmt_CoreRoot, CoreRootInfo},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(c.head._Name, c.name);
    for (int i = 0; i < 6; i++)
      EXPECT_EQ(c.head._GCInfo[i], c.expected[i]) << c.name << " entry " << i;
  }
}

} // namespace
