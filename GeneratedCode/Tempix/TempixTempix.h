// The application group under the root: it owns the background behind all
// screens, keeps it on the device's chosen background, and holds the screen
// in front of it as its one dialog. Every switch between screens is made on
// this group with CoreGroup_SwitchToDialog; a screen reaches the group as
// its Owner (VqCastObjectTo(owner, TempixTempix)) and the background as
// its Background field.
#pragma once

#include "CoreGroup.h"
#include "CorePropertyObserver.h"
#include "CoreTimer.h"
#include "TempixBackground.h"

struct _obj_TempixTempix;
typedef _obj_TempixTempix* TempixTempix;

// The auto demo's steps, one per trigger of AutoDemoTimer.
constexpr XInt32 TempixAutoDemoStates = 10;
constexpr XInt32 TempixAutoDemoPeriod = 2000; // ms

struct _obj_TempixTempix : _obj_CoreGroup {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  _obj_CorePropertyObserver PropertyObserver; // the device's background
  _obj_TempixBackground Background;
  _obj_CoreTimer AutoDemoTimer; // off unless something enables it
  XSection _Strings;
  XSection _Others;
  XInt32 AutoState; // the auto demo's next step, 0..9
};

typedef _vmt_CoreGroup _vmt_TempixTempix;

extern const XDescriptor<_vmt_TempixTempix> __vmt_TempixTempix;

void TempixTempix__Init(TempixTempix _this, XObject aLink, XHandle aArg);
void TempixTempix__ReInit(TempixTempix _this);
void TempixTempix__Done(TempixTempix _this);

// Slots: the background follows the device's; one step of the auto demo.
void TempixTempix_onUpdateBackground(TempixTempix _this, XObject sender);
void TempixTempix_AutoDemoSlot(TempixTempix _this, XObject sender);
