// Stand-in for the settings screen: delete this file when the real one lands.
#include "StandInScreen.h"

constinit const XDescriptor<_vmt_CoreGroup> __vmt_TempixSettingsScreen =
    StandInDescriptor<__vmt_TempixSettingsScreen, EffectsSlideDownCentered>(
        "Tempix::SettingsScreen");
