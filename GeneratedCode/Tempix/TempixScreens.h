// The screens the application switches to, named by their descriptors as
// their own headers declare them: the code that switches screens creates
// them by descriptor and needs nothing of what they are built from.
#pragma once

#include "CoreGroup.h"
#include "EffectsTransition.h"

extern const XDescriptor<_vmt_CoreGroup> __vmt_TempixClockScreen;
extern const XDescriptor<_vmt_CoreGroup> __vmt_TempixSettingsScreen;
extern const XDescriptor<_vmt_CoreGroup> __vmt_TempixTimerScreen;
extern const XDescriptor<_vmt_CoreGroup> __vmt_TempixStyleScreen;

// A new screen of the given class, not yet in any group.
inline CoreGroup TempixNewScreen(const XDescriptor<_vmt_CoreGroup>& aClass) {
  return static_cast<CoreGroup>(VqNewObjectIndirect(&aClass, 0));
}

// Every change of screen: aOwner's active dialog makes way for a new
// screen of aClass. Null transitions are left out.
inline void TempixSwitchScreen(CoreGroup aOwner,
                               const XDescriptor<_vmt_CoreGroup>& aClass,
                               EffectsTransition aPresent,
                               EffectsTransition aDismiss = nullptr,
                               EffectsTransition aOverrideDismiss = nullptr) {
  CoreGroup__SwitchToDialog(aOwner, TempixNewScreen(aClass), aPresent, aDismiss,
                            nullptr, nullptr, aOverrideDismiss, nullptr,
                            nullptr, XSlot{}, XSlot{}, 0);
}
