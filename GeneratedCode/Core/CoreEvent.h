// Event objects delivered to views: the base with its time stamp, the
// cursor press, hold and release, the drag, the grab notice broadcast when
// a finger is captured or let go, and the key event. Each delivery creates
// its own event; the collector takes it afterwards.
#pragma once

#include "CoreTypes.h"

// Key codes. The categories from AlphaKeys to AnyKey match groups of keys
// in CoreKeyEvent.IsCode; every other value matches its own code only.
enum : XEnum {
  // Stands for the absence of a code: the ControlKeys and AnyKey tests compare with it, so a real
  // key cannot use this value.
  CoreKeyCodeNoKey = 0,
  CoreKeyCodeOk = 1,
  CoreKeyCodeExit = 2,
  CoreKeyCodeMenu = 3,
  CoreKeyCodeUp = 4,
  CoreKeyCodeDown = 5,
  CoreKeyCodeLeft = 6,
  CoreKeyCodeRight = 7,
  CoreKeyCodePageUp = 8,
  CoreKeyCodePageDown = 9,
  // Digit codes run in order, so digit n has code 10 + n and Key7 is 17. The DigitKeys category
  // does not use this range; it tests the character '0' to '9' instead.
  CoreKeyCodeKey0 = 10,
  CoreKeyCodeKey1 = 11,
  CoreKeyCodeKey2 = 12,
  CoreKeyCodeKey3 = 13,
  CoreKeyCodeKey4 = 14,
  CoreKeyCodeKey5 = 15,
  CoreKeyCodeKey6 = 16,
  CoreKeyCodeKey7 = 17,
  CoreKeyCodeKey8 = 18,
  CoreKeyCodeKey9 = 19,
  CoreKeyCodeRed = 20,
  CoreKeyCodeGreen = 21,
  CoreKeyCodeBlue = 22,
  CoreKeyCodeYellow = 23,
  CoreKeyCodeWhite = 24,
  CoreKeyCodeMagenta = 25,
  // Function keys are consecutive: key Fn has code 25 + n, which makes F10 35.
  CoreKeyCodeF1 = 26,
  CoreKeyCodeF2 = 27,
  CoreKeyCodeF3 = 28,
  CoreKeyCodeF4 = 29,
  CoreKeyCodeF5 = 30,
  CoreKeyCodeF6 = 31,
  CoreKeyCodeF7 = 32,
  CoreKeyCodeF8 = 33,
  CoreKeyCodeF9 = 34,
  CoreKeyCodeF10 = 35,
  CoreKeyCodeChannelUp = 36,
  // The values 37 to 83 have no name here. As the numbers are written out, the later names do not
  // depend on the ones before them, and a name added in a gap shifts nothing.
  CoreKeyCodeMute = 84,
  // User keys are consecutive from 85, so User19 is 104.
  CoreKeyCodeUser0 = 85,
  CoreKeyCodeUser1 = 86,
  CoreKeyCodeUser2 = 87,
  CoreKeyCodeUser3 = 88,
  CoreKeyCodeUser4 = 89,
  CoreKeyCodeUser5 = 90,
  CoreKeyCodeUser6 = 91,
  CoreKeyCodeUser7 = 92,
  CoreKeyCodeUser8 = 93,
  CoreKeyCodeUser9 = 94,
  CoreKeyCodeUser10 = 95,
  CoreKeyCodeUser11 = 96,
  CoreKeyCodeUser12 = 97,
  CoreKeyCodeUser13 = 98,
  CoreKeyCodeUser14 = 99,
  CoreKeyCodeUser15 = 100,
  CoreKeyCodeUser16 = 101,
  CoreKeyCodeUser17 = 102,
  CoreKeyCodeUser18 = 103,
  CoreKeyCodeUser19 = 104,
  // Letters are consecutive in alphabetical order: the n-th letter is 104 + n, so KeyC is 107 and
  // KeyZ is 130. The AlphaKeys category ignores these codes and looks at the character.
  CoreKeyCodeKeyA = 105,
  CoreKeyCodeKeyB = 106,
  CoreKeyCodeKeyC = 107,
  CoreKeyCodeKeyD = 108,
  CoreKeyCodeKeyE = 109,
  CoreKeyCodeKeyF = 110,
  CoreKeyCodeKeyG = 111,
  CoreKeyCodeKeyH = 112,
  CoreKeyCodeKeyI = 113,
  CoreKeyCodeKeyJ = 114,
  CoreKeyCodeKeyK = 115,
  CoreKeyCodeKeyL = 116,
  CoreKeyCodeKeyM = 117,
  CoreKeyCodeKeyN = 118,
  CoreKeyCodeKeyO = 119,
  CoreKeyCodeKeyP = 120,
  CoreKeyCodeKeyQ = 121,
  CoreKeyCodeKeyR = 122,
  CoreKeyCodeKeyS = 123,
  CoreKeyCodeKeyT = 124,
  CoreKeyCodeKeyU = 125,
  CoreKeyCodeKeyV = 126,
  CoreKeyCodeKeyW = 127,
  CoreKeyCodeKeyX = 128,
  CoreKeyCodeKeyY = 129,
  CoreKeyCodeKeyZ = 130,
  CoreKeyCodeSpace = 131,
  CoreKeyCodePlus = 132,
  CoreKeyCodeMinus = 133,
  CoreKeyCodeMultiply = 134,
  CoreKeyCodeDivide = 135,
  CoreKeyCodeEquals = 136,
  CoreKeyCodePeriod = 137,
  CoreKeyCodeComma = 138,
  CoreKeyCodeColon = 139,
  CoreKeyCodeSemicolon = 140,
  // The eight category values from here to AnyKey lie between real key codes, so a range test over
  // codes would include them. They are arguments for CoreKeyEvent_IsCode: an event that had one as
  // its Code would not match by it, since the category test replaces the comparison of codes.
  CoreKeyCodeAlphaKeys = 141,
  CoreKeyCodeAlphaOrDigitKeys = 142,
  CoreKeyCodeDigitKeys = 143,
  CoreKeyCodeHexDigitKeys = 144,
  CoreKeyCodeCharacterKeys = 145,
  CoreKeyCodeControlKeys = 146,
  CoreKeyCodeCursorKeys = 147,
  CoreKeyCodeAnyKey = 148,
  // Single keys resume here. They are compared with Code like the keys below the categories.
  CoreKeyCodeEnter = 149,
  CoreKeyCodeEscape = 150,
  CoreKeyCodeBackspace = 151,
  CoreKeyCodeTab = 152,
  // The same order as the plain letters, shifted by 48: KeyC, 107, becomes CtrlKeyC, 155.
  // CoreKeyEvent_IsCode does not connect the two, so an event with CtrlKeyC does not match KeyC.
  CoreKeyCodeCtrlKeyA = 153,
  CoreKeyCodeCtrlKeyB = 154,
  CoreKeyCodeCtrlKeyC = 155,
  CoreKeyCodeCtrlKeyD = 156,
  CoreKeyCodeCtrlKeyE = 157,
  CoreKeyCodeCtrlKeyF = 158,
  CoreKeyCodeCtrlKeyG = 159,
  CoreKeyCodeCtrlKeyH = 160,
  CoreKeyCodeCtrlKeyI = 161,
  CoreKeyCodeCtrlKeyJ = 162,
  CoreKeyCodeCtrlKeyK = 163,
  CoreKeyCodeCtrlKeyL = 164,
  CoreKeyCodeCtrlKeyM = 165,
  CoreKeyCodeCtrlKeyN = 166,
  CoreKeyCodeCtrlKeyO = 167,
  CoreKeyCodeCtrlKeyP = 168,
  CoreKeyCodeCtrlKeyQ = 169,
  CoreKeyCodeCtrlKeyR = 170,
  CoreKeyCodeCtrlKeyS = 171,
  CoreKeyCodeCtrlKeyT = 172,
  CoreKeyCodeCtrlKeyU = 173,
  CoreKeyCodeCtrlKeyV = 174,
  CoreKeyCodeCtrlKeyW = 175,
  CoreKeyCodeCtrlKeyX = 176,
  CoreKeyCodeCtrlKeyY = 177,
  CoreKeyCodeCtrlKeyZ = 178,
  CoreKeyCodeCtrlSpace = 179,
  // Control with a digit is the digit's code plus 170: Key9, 19, becomes 189.
  CoreKeyCodeCtrlKey0 = 180,
  CoreKeyCodeCtrlKey1 = 181,
  CoreKeyCodeCtrlKey2 = 182,
  CoreKeyCodeCtrlKey3 = 183,
  CoreKeyCodeCtrlKey4 = 184,
  CoreKeyCodeCtrlKey5 = 185,
  CoreKeyCodeCtrlKey6 = 186,
  CoreKeyCodeCtrlKey7 = 187,
  CoreKeyCodeCtrlKey8 = 188,
  CoreKeyCodeCtrlKey9 = 189,
  // Control with a function key is the function key's code plus 164: F1, 26, becomes 190.
  CoreKeyCodeCtrlF1 = 190,
  CoreKeyCodeCtrlF2 = 191,
  CoreKeyCodeCtrlF3 = 192,
  CoreKeyCodeCtrlF4 = 193,
  CoreKeyCodeCtrlF5 = 194,
  CoreKeyCodeCtrlF6 = 195,
  CoreKeyCodeCtrlF7 = 196,
  CoreKeyCodeCtrlF8 = 197,
  CoreKeyCodeCtrlF9 = 198,
  CoreKeyCodeCtrlF10 = 199,
  // A second shifted copy of the alphabet, 109 above the plain letters: KeyA, 105, becomes 214 and
  // KeyZ, 130, becomes 239.
  CoreKeyCodeCtrlShiftKeyA = 214,
  CoreKeyCodeCtrlShiftKeyB = 215,
  CoreKeyCodeCtrlShiftKeyC = 216,
  CoreKeyCodeCtrlShiftKeyD = 217,
  CoreKeyCodeCtrlShiftKeyE = 218,
  CoreKeyCodeCtrlShiftKeyF = 219,
  CoreKeyCodeCtrlShiftKeyG = 220,
  CoreKeyCodeCtrlShiftKeyH = 221,
  CoreKeyCodeCtrlShiftKeyI = 222,
  CoreKeyCodeCtrlShiftKeyJ = 223,
  CoreKeyCodeCtrlShiftKeyK = 224,
  CoreKeyCodeCtrlShiftKeyL = 225,
  CoreKeyCodeCtrlShiftKeyM = 226,
  CoreKeyCodeCtrlShiftKeyN = 227,
  CoreKeyCodeCtrlShiftKeyO = 228,
  CoreKeyCodeCtrlShiftKeyP = 229,
  CoreKeyCodeCtrlShiftKeyQ = 230,
  CoreKeyCodeCtrlShiftKeyR = 231,
  CoreKeyCodeCtrlShiftKeyS = 232,
  CoreKeyCodeCtrlShiftKeyT = 233,
  CoreKeyCodeCtrlShiftKeyU = 234,
  CoreKeyCodeCtrlShiftKeyV = 235,
  CoreKeyCodeCtrlShiftKeyW = 236,
  CoreKeyCodeCtrlShiftKeyX = 237,
  CoreKeyCodeCtrlShiftKeyY = 238,
  CoreKeyCodeCtrlShiftKeyZ = 239,
  // The only code here above 255, so a key code does not fit into a single byte.
  CoreKeyCodeShiftTab = 346,
};

// The common head of the events. The XSection members divide the fields by kind: object references
// such as the grab event's Target stand behind _Objects, plain values behind _Others. Each derived
// struct repeats the markers for its own fields, and a new field belongs behind the marker of its
// kind.
struct _obj_CoreEvent : _obj_XObject {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  // The count wraps after about 49.7 days. Unsigned subtraction of two stamps still gives the
  // right interval across the wrap: 5 minus 4294967290 is 11.
  XUInt32 Time;      // ms tick count
  XBool IsTimeExact; // Time came from an external time stamp
};

// Positions are in root coordinates (Global...) or in the coordinates of
// the target's owner with the hit offset added.
struct _obj_CoreCursorEvent : _obj_CoreEvent {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  // The global points never get the hit offset from InitializeDown, so when a touch landed beside
  // the view, global and local points differ by more than the position of the owner.
  XPoint GlobalHittingPos;
  XPoint GlobalCurrentPos;
  XInt32 StrikeCount;
  // A Down event with a value above 0 is a repeat for a finger already held, since a first press
  // is created with 0.
  XInt32 HoldPeriod;
  // The point where the finger went down; CurrentPos minus this is the whole movement since the
  // press.
  XPoint HittingPos;
  XPoint CurrentPos;
  XInt32 Finger;
  // Set for a press and for its hold repeats, clear for the release.
  XBool Down;
  XBool AutoDeflected;
};

// Repeats the position and timing fields of the cursor event but has no Down flag, because presses
// and releases arrive as cursor events.
struct _obj_CoreDragEvent : _obj_CoreEvent {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XPoint GlobalHittingPos;
  XPoint GlobalCurrentPos;
  XInt32 StrikeCount;
  XInt32 HoldPeriod;
  XPoint Offset; // movement since the previous position
  // With the press at X 10, the previous position at 21 and the current one at 25, CurrentPos
  // minus HittingPos is 15 while Offset is 4.
  XPoint HittingPos;
  XPoint CurrentPos;
  XInt32 Finger;
};

// In CoreGroup_BroadcastEvent a non-null result from a handler ends the broadcast, so a view that
// only wants to take note of the grab has to return null or the remaining views miss it.
struct _obj_CoreCursorGrabEvent : _obj_CoreEvent {
  XSection _Objects;
  // Lets a receiver tell a grab of its own from that of another view. It is the only object
  // reference among the event payloads, hence its place behind _Objects.
  CoreView Target;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XPoint GlobalCurrentPos;
  XInt32 StrikeCount;
  XInt32 Finger;
  XBool Down;
  XBool AutoDeflected;
};

// One class serves press and release. CoreKeyEvent_IsCode does not look at Down, so a receiver
// that acts on presses only has to test that field as well.
struct _obj_CoreKeyEvent : _obj_CoreEvent {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  // May be NoKey while CharCode holds a character; AnyKey accepts the event if either of them is
  // set.
  XEnum Code;
  // Must be 0 for a key without a character, because ControlKeys rejects an event with any other
  // value here.
  XChar CharCode;
  XBool Down;
};

// The events add no procedures of their own, so all five classes share XObject's table type. Their
// descriptors are still separate objects, one for each class.
typedef _vmt_XObject _vmt_CoreEvent;
typedef _vmt_CoreEvent _vmt_CoreCursorEvent;
typedef _vmt_CoreEvent _vmt_CoreDragEvent;
typedef _vmt_CoreEvent _vmt_CoreCursorGrabEvent;
typedef _vmt_CoreEvent _vmt_CoreKeyEvent;

extern const XDescriptor<_vmt_CoreEvent> __vmt_CoreEvent;
extern const XDescriptor<_vmt_CoreCursorEvent> __vmt_CoreCursorEvent;
extern const XDescriptor<_vmt_CoreDragEvent> __vmt_CoreDragEvent;
extern const XDescriptor<_vmt_CoreCursorGrabEvent> __vmt_CoreCursorGrabEvent;
extern const XDescriptor<_vmt_CoreKeyEvent> __vmt_CoreKeyEvent;

// Init has to run before the matching Initialize function: it sets the tables and the time stamp,
// while Initialize writes payload fields only.
void CoreEvent__Init(CoreEvent _this, XObject aLink, XHandle aArg);
void CoreEvent__ReInit(CoreEvent _this);
void CoreEvent__Done(CoreEvent _this);
void CoreCursorEvent__Init(CoreCursorEvent _this, XObject aLink, XHandle aArg);
void CoreCursorEvent__ReInit(CoreCursorEvent _this);
void CoreCursorEvent__Done(CoreCursorEvent _this);
void CoreDragEvent__Init(CoreDragEvent _this, XObject aLink, XHandle aArg);
void CoreDragEvent__ReInit(CoreDragEvent _this);
void CoreDragEvent__Done(CoreDragEvent _this);
void CoreCursorGrabEvent__Init(CoreCursorGrabEvent _this, XObject aLink,
                               XHandle aArg);
void CoreCursorGrabEvent__ReInit(CoreCursorGrabEvent _this);
void CoreCursorGrabEvent__Done(CoreCursorGrabEvent _this);
void CoreKeyEvent__Init(CoreKeyEvent _this, XObject aLink, XHandle aArg);
void CoreKeyEvent__ReInit(CoreKeyEvent _this);
void CoreKeyEvent__Done(CoreKeyEvent _this);

// A press: CurrentPos = HittingPos = aCurrentPos + aHitOffset, HoldPeriod 0.
CoreCursorEvent CoreCursorEvent_InitializeDown(CoreCursorEvent _this,
                                               XInt32 aFinger,
                                               XPoint aCurrentPos,
                                               XInt32 aStrikeCount,
                                               XPoint aHitOffset,
                                               XBool aAutoDeflected,
                                               XPoint aGlobalCurrentPos);
// A repeated press of a held finger or a release: every field given,
// positions with the hit offset already added.
CoreCursorEvent CoreCursorEvent_Initialize(
    CoreCursorEvent _this, XInt32 aFinger, XBool aDown, XBool aAutoDeflected,
    XPoint aCurrentPos, XPoint aHittingPos, XInt32 aHoldPeriod,
    XInt32 aStrikeCount, XPoint aGlobalCurrentPos, XPoint aGlobalHittingPos);
// The caller works out aOffset, the step from the previous position, as the event does not know
// that position.
CoreDragEvent CoreDragEvent_Initialize(CoreDragEvent _this, XInt32 aFinger,
                                       XPoint aOffset, XPoint aCurrentPos,
                                       XPoint aHittingPos, XInt32 aHoldPeriod,
                                       XInt32 aStrikeCount,
                                       XPoint aGlobalCurrentPos,
                                       XPoint aGlobalHittingPos);
CoreCursorGrabEvent CoreCursorGrabEvent_Initialize(CoreCursorGrabEvent _this,
                                                   CoreView aTarget,
                                                   XInt32 aFinger, XBool aDown,
                                                   XBool aAutoDeflected,
                                                   XInt32 aStrikeCount,
                                                   XPoint aGlobalCurrentPos);
CoreKeyEvent CoreKeyEvent_Initialize(CoreKeyEvent _this, XEnum aCode,
                                     XChar aCharCode, XBool aDown);
// Several categories depend on the character, so events with the same Code can give different
// answers.
XBool CoreKeyEvent_IsCode(CoreKeyEvent _this, XEnum aCodeOrCategory);

// The names with a double underscore are the form used for method calls. These forward straight to
// the implementation and not through the method table, so a derived class cannot override them by
// filling a slot.
inline CoreCursorEvent CoreCursorEvent__InitializeDown(
    CoreCursorEvent _this, XInt32 aFinger, XPoint aCurrentPos,
    XInt32 aStrikeCount, XPoint aHitOffset, XBool aAutoDeflected,
    XPoint aGlobalCurrentPos) {
  return CoreCursorEvent_InitializeDown(_this, aFinger, aCurrentPos,
                                        aStrikeCount, aHitOffset,
                                        aAutoDeflected, aGlobalCurrentPos);
}
inline CoreCursorEvent CoreCursorEvent__Initialize(
    CoreCursorEvent _this, XInt32 aFinger, XBool aDown, XBool aAutoDeflected,
    XPoint aCurrentPos, XPoint aHittingPos, XInt32 aHoldPeriod,
    XInt32 aStrikeCount, XPoint aGlobalCurrentPos, XPoint aGlobalHittingPos) {
  return CoreCursorEvent_Initialize(_this, aFinger, aDown, aAutoDeflected,
                                    aCurrentPos, aHittingPos, aHoldPeriod,
                                    aStrikeCount, aGlobalCurrentPos,
                                    aGlobalHittingPos);
}
inline CoreDragEvent CoreDragEvent__Initialize(
    CoreDragEvent _this, XInt32 aFinger, XPoint aOffset, XPoint aCurrentPos,
    XPoint aHittingPos, XInt32 aHoldPeriod, XInt32 aStrikeCount,
    XPoint aGlobalCurrentPos, XPoint aGlobalHittingPos) {
  return CoreDragEvent_Initialize(_this, aFinger, aOffset, aCurrentPos,
                                  aHittingPos, aHoldPeriod, aStrikeCount,
                                  aGlobalCurrentPos, aGlobalHittingPos);
}
inline CoreCursorGrabEvent CoreCursorGrabEvent__Initialize(
    CoreCursorGrabEvent _this, CoreView aTarget, XInt32 aFinger, XBool aDown,
    XBool aAutoDeflected, XInt32 aStrikeCount, XPoint aGlobalCurrentPos) {
  return CoreCursorGrabEvent_Initialize(_this, aTarget, aFinger, aDown,
                                        aAutoDeflected, aStrikeCount,
                                        aGlobalCurrentPos);
}
inline CoreKeyEvent CoreKeyEvent__Initialize(CoreKeyEvent _this, XEnum aCode,
                                             XChar aCharCode, XBool aDown) {
  return CoreKeyEvent_Initialize(_this, aCode, aCharCode, aDown);
}
inline XBool CoreKeyEvent__IsCode(CoreKeyEvent _this, XEnum aCodeOrCategory) {
  return CoreKeyEvent_IsCode(_this, aCodeOrCategory);
}
