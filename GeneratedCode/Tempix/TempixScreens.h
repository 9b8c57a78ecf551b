// The screens the application switches to, named by their descriptors as
// their own headers declare them: the code that switches screens creates
// them by descriptor and needs nothing of what they are built from.
#pragma once

#include "CoreGroup.h"

extern const XDescriptor<_vmt_CoreGroup> __vmt_TempixClockScreen;
extern const XDescriptor<_vmt_CoreGroup> __vmt_TempixSettingsScreen;
extern const XDescriptor<_vmt_CoreGroup> __vmt_TempixTimerScreen;
extern const XDescriptor<_vmt_CoreGroup> __vmt_TempixStyleScreen;

// A new screen of the given class, not yet in any group.
inline CoreGroup TempixNewScreen(const XDescriptor<_vmt_CoreGroup>& aClass) {
  return static_cast<CoreGroup>(VqNewObjectIndirect(&aClass, 0));
}
