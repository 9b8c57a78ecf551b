// The template groups: empty groups of their own class that behave as
// groups in every slot.
#include <gtest/gtest.h>

#include "CoreGroup.h"
#include "TemplatesPickerControl.h"
#include "TemplatesRotaryKnob.h"
#include "../Graphics/class_fixture.h"

namespace class_test {
namespace {

// Each test checks the two template classes against CoreGroup, first through their descriptors and
// then through live objects.
class Templates : public ClassTest {};

// The slots after the three lifecycle procedures, up to the closing 0.
template <typename Vmt>
const void* const* SlotsOf(const XDescriptor<Vmt>& aDescriptor) {
  // Steps over as many bytes as _vmt_XObject takes, so index 0 is the first slot that lies beyond
  // XObject's part of the descriptor.
  return reinterpret_cast<const void* const*>(
      reinterpret_cast<const char*>(&aDescriptor) + sizeof(_vmt_XObject));
}

constexpr size_t NoOfGroupSlots =
    (sizeof(_vmt_CoreGroup) - sizeof(_vmt_XObject)) / sizeof(void*);

// The EXPECT macros do not stop at a failure, so one call reports every slot that differs from the
// group's.
template <typename Vmt>
void ExpectAGroupInEverySlot(const XDescriptor<Vmt>& aDescriptor,
                             const char* aName) {
  // The slot loop below is bounded by the group's table; a larger Vmt would leave its extra slots
  // uncompared.
  static_assert(sizeof(Vmt) == sizeof(_vmt_CoreGroup), "adds no slot");
  EXPECT_STREQ(aDescriptor._Name, aName);
  EXPECT_EQ(aDescriptor._Ancestor, &__vmt_CoreGroup);
  EXPECT_EQ(aDescriptor._Size, __vmt_CoreGroup._Size);
  for (int i = 0; i < 6; i++)
    EXPECT_EQ(aDescriptor._GCInfo[i], 0) << aName << ": no fields";
  const void* const* slots = SlotsOf(aDescriptor);
  const void* const* group = SlotsOf(__vmt_CoreGroup);
  for (size_t i = 0; i < NoOfGroupSlots; i++)
    EXPECT_EQ(slots[i], group[i]) << aName << ", slot " << i;
  EXPECT_EQ(aDescriptor._Reserved, 0);
  // _Init lies outside the compared slots and must be the class's own, not the group's.
  EXPECT_NE(aDescriptor._Init, __vmt_CoreGroup._Init);
}

TEST_F(Templates, AreGroupsThatAddNothing) {
  ExpectAGroupInEverySlot(__vmt_TemplatesRotaryKnob, "Templates::RotaryKnob");
  ExpectAGroupInEverySlot(__vmt_TemplatesPickerControl,
                          "Templates::PickerControl");
  EXPECT_EQ(sizeof(_obj_TemplatesRotaryKnob), sizeof(_obj_CoreGroup));
  EXPECT_EQ(sizeof(_obj_TemplatesPickerControl), sizeof(_obj_CoreGroup));
}

TEST_F(Templates, AreMadeAndCollectedAsGroups) {
  TemplatesRotaryKnob knob = VqNewObject(TemplatesRotaryKnob, 0);
  TemplatesPickerControl picker = VqNewObject(TemplatesPickerControl, 0);
  EXPECT_EQ(knob->VMT, &__vmt_TemplatesRotaryKnob);
  EXPECT_EQ(knob->GCT, &__vmt_TemplatesRotaryKnob);
  EXPECT_EQ(picker->VMT, &__vmt_TemplatesPickerControl);
  EXPECT_EQ(VqCastObjectTo(knob, CoreGroup), static_cast<CoreGroup>(knob));
  EXPECT_EQ(VqCastObjectTo(picker, CoreGroup),
            static_cast<CoreGroup>(picker));
  // Equal slots do not make the classes related: both descend from CoreGroup and neither from the
  // other, so this cast gives null.
  EXPECT_EQ(VqCastObjectTo(knob, TemplatesPickerControl), nullptr);

  // A picker holds views as a group does.
  CoreGroup inner = VqNewObject(CoreGroup, 0);
  CoreGroup__Add(picker, inner, 0);
  EXPECT_EQ(inner->Owner, static_cast<CoreGroup>(picker));
  // The lock keeps picker through the collection. inner has no lock of its own, so reading it
  // afterwards relies on the collector reaching it through picker. Do not use knob past this
  // point, as nothing holds it.
  VqLockObject(picker);
  VqReclaimMemory();
  EXPECT_EQ(inner->Owner, static_cast<CoreGroup>(picker));
  VqUnlockObject(picker);
}

} // namespace
} // namespace class_test
