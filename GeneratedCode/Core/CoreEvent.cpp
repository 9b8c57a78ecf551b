/*
 * Builds the event objects and answers questions about key categories. Each derived event
 * initialises through CoreEvent__Init, which takes the time stamp, and then puts its own
 * descriptor into GCT and VMT. A separate Initialize call fills in the payload and returns the
 * object without touching Time, so an event carries the moment of its creation. Receivers of a key
 * event then use CoreKeyEvent_IsCode to compare it with one code or a whole category.
 */
#include "CoreEvent.h"

#include "vqextrte.h"
#include "vqpoint.h"

void CoreEvent__Init(CoreEvent _this, XObject aLink, XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CoreEvent;
  _this->VMT = &__vmt_CoreEvent;
  // IsTimeExact is not written here, so code that has an external time stamp must set both Time
  // and that flag after creation.
  _this->Time = VqGetTicks();
}

void CoreEvent__ReInit(CoreEvent _this) { XObject__ReInit(_this); }

void CoreEvent__Done(CoreEvent _this) {
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

void CoreCursorEvent__Init(CoreCursorEvent _this, XObject aLink,
                           XHandle aArg) {
  CoreEvent__Init(_this, aLink, aArg);
  // CoreEvent__Init has just stored its own descriptor in both fields, so these assignments must
  // follow it; in the other order the object would end up as a plain CoreEvent.
  _this->GCT = &__vmt_CoreCursorEvent;
  _this->VMT = &__vmt_CoreCursorEvent;
}

void CoreCursorEvent__ReInit(CoreCursorEvent _this) {
  CoreEvent__ReInit(_this);
}

void CoreCursorEvent__Done(CoreCursorEvent _this) {
  // The tables are unwound one level at a time: CoreEvent's here, XObject's inside
  // CoreEvent__Done.
  _this->VMT = &__vmt_CoreEvent;
  CoreEvent__Done(_this);
}

void CoreDragEvent__Init(CoreDragEvent _this, XObject aLink, XHandle aArg) {
  CoreEvent__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CoreDragEvent;
  _this->VMT = &__vmt_CoreDragEvent;
}

void CoreDragEvent__ReInit(CoreDragEvent _this) { CoreEvent__ReInit(_this); }

void CoreDragEvent__Done(CoreDragEvent _this) {
  _this->VMT = &__vmt_CoreEvent;
  CoreEvent__Done(_this);
}

void CoreCursorGrabEvent__Init(CoreCursorGrabEvent _this, XObject aLink,
                               XHandle aArg) {
  CoreEvent__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CoreCursorGrabEvent;
  _this->VMT = &__vmt_CoreCursorGrabEvent;
}

void CoreCursorGrabEvent__ReInit(CoreCursorGrabEvent _this) {
  CoreEvent__ReInit(_this);
}

void CoreCursorGrabEvent__Done(CoreCursorGrabEvent _this) {
  _this->VMT = &__vmt_CoreEvent;
  CoreEvent__Done(_this);
}

void CoreKeyEvent__Init(CoreKeyEvent _this, XObject aLink, XHandle aArg) {
  CoreEvent__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CoreKeyEvent;
  _this->VMT = &__vmt_CoreKeyEvent;
}

void CoreKeyEvent__ReInit(CoreKeyEvent _this) { CoreEvent__ReInit(_this); }

void CoreKeyEvent__Done(CoreKeyEvent _this) {
  _this->VMT = &__vmt_CoreEvent;
  CoreEvent__Done(_this);
}

// Reduces a press to the general form. The finger has not moved yet, so one point serves as
// current and hitting position. Only the local point gets the hit offset: a touch at (100, 50)
// with offset (-3, 0) is reported at (97, 50), while both global points keep the real touch
// position.
CoreCursorEvent CoreCursorEvent_InitializeDown(CoreCursorEvent _this,
                                               XInt32 aFinger,
                                               XPoint aCurrentPos,
                                               XInt32 aStrikeCount,
                                               XPoint aHitOffset,
                                               XBool aAutoDeflected,
                                               XPoint aGlobalCurrentPos) {
  const XPoint pos = VqMovePointPos(aCurrentPos, aHitOffset);
  return CoreCursorEvent_Initialize(_this, aFinger, 1, aAutoDeflected, pos,
                                    pos, 0, aStrikeCount, aGlobalCurrentPos,
                                    aGlobalCurrentPos);
}

// Presses, hold repeats and releases all end up here. Nothing is derived or checked, so hold
// period and strike count must be final when passed in.
CoreCursorEvent CoreCursorEvent_Initialize(
    CoreCursorEvent _this, XInt32 aFinger, XBool aDown, XBool aAutoDeflected,
    XPoint aCurrentPos, XPoint aHittingPos, XInt32 aHoldPeriod,
    XInt32 aStrikeCount, XPoint aGlobalCurrentPos, XPoint aGlobalHittingPos) {
  _this->Finger = aFinger;
  _this->Down = aDown;
  _this->AutoDeflected = aAutoDeflected;
  _this->CurrentPos = aCurrentPos;
  _this->HittingPos = aHittingPos;
  _this->HoldPeriod = aHoldPeriod;
  _this->StrikeCount = aStrikeCount;
  _this->GlobalCurrentPos = aGlobalCurrentPos;
  _this->GlobalHittingPos = aGlobalHittingPos;
  return _this;
}

// aOffset is stored as given and not worked out from the two positions, because their difference
// is the whole movement since the press and not the latest step.
CoreDragEvent CoreDragEvent_Initialize(CoreDragEvent _this, XInt32 aFinger,
                                       XPoint aOffset, XPoint aCurrentPos,
                                       XPoint aHittingPos, XInt32 aHoldPeriod,
                                       XInt32 aStrikeCount,
                                       XPoint aGlobalCurrentPos,
                                       XPoint aGlobalHittingPos) {
  _this->Finger = aFinger;
  _this->Offset = aOffset;
  _this->CurrentPos = aCurrentPos;
  _this->HittingPos = aHittingPos;
  _this->HoldPeriod = aHoldPeriod;
  _this->StrikeCount = aStrikeCount;
  _this->GlobalCurrentPos = aGlobalCurrentPos;
  _this->GlobalHittingPos = aGlobalHittingPos;
  return _this;
}

// Carries only a global position, since a broadcast reaches views in different groups;
// CoreGroup_LocalPosition turns it into the coordinates of one group.
CoreCursorGrabEvent CoreCursorGrabEvent_Initialize(CoreCursorGrabEvent _this,
                                                   CoreView aTarget,
                                                   XInt32 aFinger, XBool aDown,
                                                   XBool aAutoDeflected,
                                                   XInt32 aStrikeCount,
                                                   XPoint aGlobalCurrentPos) {
  _this->Target = aTarget;
  _this->Finger = aFinger;
  _this->Down = aDown;
  _this->AutoDeflected = aAutoDeflected;
  _this->StrikeCount = aStrikeCount;
  _this->GlobalCurrentPos = aGlobalCurrentPos;
  return _this;
}

// Code and CharCode are stored side by side and neither is derived from the other;
// CoreKeyEvent_IsCode tests one or the other depending on the category.
CoreKeyEvent CoreKeyEvent_Initialize(CoreKeyEvent _this, XEnum aCode,
                                     XChar aCharCode, XBool aDown) {
  _this->Code = aCode;
  _this->CharCode = aCharCode;
  _this->Down = aDown;
  return _this;
}

// Accepts the 52 unaccented Latin letters only, so a key that yields an accented letter is no
// alpha key.
static XBool IsLetter(XChar aChar) {
  return (aChar >= 'A' && aChar <= 'Z') || (aChar >= 'a' && aChar <= 'z');
}

static XBool IsDigit(XChar aChar) { return aChar >= '0' && aChar <= '9'; }

static XBool IsHexLetter(XChar aChar) {
  return (aChar >= 'A' && aChar <= 'F') || (aChar >= 'a' && aChar <= 'f');
}

// Letter, digit and character categories look at CharCode, cursor keys at Code, and the control
// and any-key categories at both. An event with CharCode '7' and Code NoKey therefore matches
// DigitKeys and CharacterKeys, but not CoreKeyCodeKey7, which is compared with Code.
XBool CoreKeyEvent_IsCode(CoreKeyEvent _this, XEnum aCodeOrCategory) {
  const XChar c = _this->CharCode;
  const XEnum code = _this->Code;

  switch (aCodeOrCategory) {
  case CoreKeyCodeAlphaKeys:
    return IsLetter(c);
  case CoreKeyCodeAlphaOrDigitKeys:
    return IsLetter(c) || IsDigit(c);
  case CoreKeyCodeDigitKeys:
    return IsDigit(c);
  case CoreKeyCodeHexDigitKeys:
    return IsDigit(c) || IsHexLetter(c);
  case CoreKeyCodeCharacterKeys:
    return c != 0;
  case CoreKeyCodeControlKeys:
    // A key that yields a character is not a control key, whatever its code: Enter matches with
    // CharCode 0 but not with CharCode 13.
    return c == 0 && code != CoreKeyCodeNoKey;
  case CoreKeyCodeCursorKeys:
    return code == CoreKeyCodeUp || code == CoreKeyCodeDown ||
           code == CoreKeyCodeLeft || code == CoreKeyCodeRight;
  case CoreKeyCodeAnyKey:
    return c != 0 || code != CoreKeyCodeNoKey;
  // NoKey also lands here, so asking for it matches an event whose Code is NoKey even if that
  // event carries a character.
  default:
    return code == aCodeOrCategory;
  }
}

const XDescriptor<_vmt_CoreEvent> __vmt_CoreEvent = {
    VqClassHead<_obj_CoreEvent, _obj_XObject>("Core::Event", &__vmt_XObject),
    VqProc<CoreEvent__Init>,
    VqProc<CoreEvent__ReInit>,
    VqProc<CoreEvent__Done>,
    0};

// The parent named here must agree with the struct's base and with the parent functions that Init,
// ReInit and Done call.
const XDescriptor<_vmt_CoreCursorEvent> __vmt_CoreCursorEvent = {
    VqClassHead<_obj_CoreCursorEvent, _obj_CoreEvent>("Core::CursorEvent",
                                                      &__vmt_CoreEvent),
    VqProc<CoreCursorEvent__Init>,
    VqProc<CoreCursorEvent__ReInit>,
    VqProc<CoreCursorEvent__Done>,
    0};

const XDescriptor<_vmt_CoreDragEvent> __vmt_CoreDragEvent = {
    VqClassHead<_obj_CoreDragEvent, _obj_CoreEvent>("Core::DragEvent",
                                                    &__vmt_CoreEvent),
    VqProc<CoreDragEvent__Init>,
    VqProc<CoreDragEvent__ReInit>,
    VqProc<CoreDragEvent__Done>,
    0};

const XDescriptor<_vmt_CoreCursorGrabEvent> __vmt_CoreCursorGrabEvent = {
    VqClassHead<_obj_CoreCursorGrabEvent, _obj_CoreEvent>(
        "Core::CursorGrabEvent", &__vmt_CoreEvent),
    VqProc<CoreCursorGrabEvent__Init>,
    VqProc<CoreCursorGrabEvent__ReInit>,
    VqProc<CoreCursorGrabEvent__Done>,
    0};

const XDescriptor<_vmt_CoreKeyEvent> __vmt_CoreKeyEvent = {
    VqClassHead<_obj_CoreKeyEvent, _obj_CoreEvent>("Core::KeyEvent",
                                                   &__vmt_CoreEvent),
    VqProc<CoreKeyEvent__Init>,
    VqProc<CoreKeyEvent__ReInit>,
    VqProc<CoreKeyEvent__Done>,
    0};
