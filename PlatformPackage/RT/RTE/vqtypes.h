// Scalar and record types shared by every module of the runtime, the graphics
// engine, the class library and the board layer.
#pragma once

#include <stddef.h>
#include <stdint.h>

typedef int8_t XInt8;
typedef int16_t XInt16;
typedef int32_t XInt32;
typedef uint8_t XUInt8;
typedef uint16_t XUInt16;
typedef uint32_t XUInt32;
typedef XUInt8 XBool;
typedef XUInt32 XEnum;
typedef XUInt32 XSet;
typedef float XFloat;
typedef XUInt16 XChar;
typedef uintptr_t XHandle;

// 16-bit zero-terminated text; null is the empty string.
typedef XChar* XString;

struct XPoint {
  XInt32 X;
  XInt32 Y;
};

// Point2 is exclusive.
struct XRect {
  XPoint Point1;
  XPoint Point2;
};

struct XColor {
  XUInt8 Red;
  XUInt8 Green;
  XUInt8 Blue;
  XUInt8 Alpha;
};

// Every class descriptor begins with these fields.
struct XClassInfo {
  XUInt32 _MagicNo;
  const char* _Name;
  const XClassInfo* _Ancestor;
};

// The four words at the start of every object.
struct _obj_XObject {
  const XClassInfo* VMT;
  _obj_XObject* Mark;
  _obj_XObject* Link;
  const XClassInfo* GCT;
};
typedef _obj_XObject* XObject;

struct XSlot {
  XObject Object;
  void (*SlotProc)(XObject aThis, XObject aSender);
};

struct XRef {
  XObject Object;
  void (*OnGet)(void);
  void (*OnSet)(void);
};

static_assert(sizeof(void*) == 4, "the firmware is 32-bit code");
static_assert(sizeof(XPoint) == 8 && sizeof(XRect) == 16);
static_assert(sizeof(XColor) == 4 && sizeof(_obj_XObject) == 16);
static_assert(sizeof(XSlot) == 8 && sizeof(XRef) == 12);
