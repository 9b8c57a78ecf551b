// Stand-in for the style screen: delete this file when the real one lands.
#include "StandInScreen.h"

constinit const XDescriptor<_vmt_CoreGroup> __vmt_TempixStyleScreen =
    StandInDescriptor<__vmt_TempixStyleScreen, EffectsSlideUpCentered>(
        "Tempix::StyleScreen");
