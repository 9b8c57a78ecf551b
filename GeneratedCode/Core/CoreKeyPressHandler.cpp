/*
 * Turns key events into press, hold and release signals for a handler chained into its group. Init
 * puts the handler at the head of the group's keyHandlers list, and HandleEvent copies the event's
 * data into the handler before it signals, so that a slot can read it from there. pressCounter
 * carries the state from one event to the next.
 */
#include "CoreKeyPressHandler.h"

#include "CoreEvent.h"
#include "CoreGroup.h"
#include "vqdebug.h"
#include "vqslot.h"

static constexpr XConstantString NotInGroup(
    u"The KeyPressHandler is embedded within an object not being derived "
    u"from Core::Group.");

void CoreKeyPressHandler__Init(CoreKeyPressHandler _this, XObject aLink,
                               XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CoreKeyPressHandler;
  _this->VMT = &__vmt_CoreKeyPressHandler;
  _this->Filter = CoreKeyCodeAnyKey;
  _this->Enabled = 1;
  // The group offers its key events to the handler created last first.
  CoreGroup group = VqCastObjectTo(aLink, CoreGroup);
  if (!group) VqThrow(NotInGroup.String());
  _this->next = group->keyHandlers;
  group->keyHandlers = _this;
}

void CoreKeyPressHandler__ReInit(CoreKeyPressHandler _this) {
  XObject__ReInit(_this);
}

void CoreKeyPressHandler__Done(CoreKeyPressHandler _this) {
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

XBool CoreKeyPressHandler_HandleEvent(CoreKeyPressHandler _this,
                                      CoreEvent aEvent) {
  CoreKeyEvent key = VqCastObjectTo(aEvent, CoreKeyEvent);
  if (!key || !CoreKeyEvent__IsCode(key, _this->Filter)) return 0;
  _this->Down = key->Down;
  _this->Code = key->Code;
  _this->CharCode = key->CharCode;
  _this->Time = key->Time;
  _this->Continue = 0;
  if (key->Down) {
    // For down, down, up: the first down finds 0 and signals OnPress with RepetitionCount 0, the
    // second signals OnHold with 1, and the release reports 1 again and resets the counter.
    const XInt32 presses = _this->pressCounter;
    _this->RepetitionCount = presses;
    _this->Repetition = presses > 0;
    VqSignal(presses ? _this->OnHold : _this->OnPress, _this);
    // Read after the slot has run. A press passed on is not counted, so the next down signals
    // OnPress again.
    if (!_this->Continue) _this->pressCounter++;
  } else {
    _this->RepetitionCount = _this->pressCounter - 1;
    _this->Repetition = _this->pressCounter > 1;
    _this->pressCounter = 0;
    VqSignal(_this->OnRelease, _this);
  }
  return !_this->Continue;
}

// _GCInfo 16, 20, 44, 44, 44, 44: the list link and three slots
const XDescriptor<_vmt_CoreKeyPressHandler> __vmt_CoreKeyPressHandler = {
    VqClassHead<_obj_CoreKeyPressHandler, _obj_XObject>(
        "Core::KeyPressHandler", &__vmt_XObject),
    VqProc<CoreKeyPressHandler__Init>, VqProc<CoreKeyPressHandler__ReInit>,
    VqProc<CoreKeyPressHandler__Done>, 0};
