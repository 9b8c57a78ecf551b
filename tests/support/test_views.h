// Views that tests put into a tree: a filled rectangle, a line and the
// outline of a quad, each drawing through the canvas it is handed with the
// owners' opacity applied to its colours' alpha, as the library's visual
// views do. Their colours are plain fields; a rectangle's colour also has
// a setter, as a visual view's has.
#pragma once

#include "CoreLineView.h"
#include "CoreQuadView.h"
#include "CoreRectView.h"
#include "GraphicsCanvas.h"

struct _obj_TestRect;
typedef _obj_TestRect* TestRect;
struct _obj_TestLine;
typedef _obj_TestLine* TestLine;
struct _obj_TestQuad;
typedef _obj_TestQuad* TestQuad;

// Four corner colours: a gradient shows a rectangle drawn one pixel off.
struct _obj_TestRect : _obj_CoreRectView {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XColor ColorBL;
  XColor ColorBR;
  XColor ColorTR;
  XColor ColorTL;
};

struct _obj_TestLine : _obj_CoreLineView {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XColor Color2;
  XColor Color1;
};

// Its four edges, Point1 to Point2 to Point3 to Point4 and back.
struct _obj_TestQuad : _obj_CoreQuadView {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XColor Color;
};

typedef _vmt_CoreRectView _vmt_TestRect;
typedef _vmt_CoreLineView _vmt_TestLine;
typedef _vmt_CoreQuadView _vmt_TestQuad;

extern const XDescriptor<_vmt_TestRect> __vmt_TestRect;
extern const XDescriptor<_vmt_TestLine> __vmt_TestLine;
extern const XDescriptor<_vmt_TestQuad> __vmt_TestQuad;

void TestRect__Init(TestRect _this, XObject aLink, XHandle aArg);
void TestRect__ReInit(TestRect _this);
void TestRect__Done(TestRect _this);
void TestRect_Draw(TestRect _this, GraphicsCanvas aCanvas, XRect aClip,
                   XPoint aOffset, XInt32 aOpacity, XBool aBlend);
// All four corners take the colour; the view's area is redrawn.
void TestRect_OnSetColor(TestRect _this, XColor value);

inline void TestRect__OnSetColor(TestRect _this, XColor value) {
  TestRect_OnSetColor(_this, value);
}

void TestLine__Init(TestLine _this, XObject aLink, XHandle aArg);
void TestLine__ReInit(TestLine _this);
void TestLine__Done(TestLine _this);
void TestLine_Draw(TestLine _this, GraphicsCanvas aCanvas, XRect aClip,
                   XPoint aOffset, XInt32 aOpacity, XBool aBlend);

void TestQuad__Init(TestQuad _this, XObject aLink, XHandle aArg);
void TestQuad__ReInit(TestQuad _this);
void TestQuad__Done(TestQuad _this);
void TestQuad_Draw(TestQuad _this, GraphicsCanvas aCanvas, XRect aClip,
                   XPoint aOffset, XInt32 aOpacity, XBool aBlend);

// Helpers for tests: a configured view, not yet added to any group.
TestRect NewTestRect(XRect aBounds, XColor aColor);
TestRect NewTestGradient(XRect aBounds, XColor aColorTL, XColor aColorTR,
                         XColor aColorBR, XColor aColorBL);
TestLine NewTestLine(XPoint aPoint1, XPoint aPoint2, XColor aColor1,
                     XColor aColor2);
TestQuad NewTestQuad(XPoint aPoint1, XPoint aPoint2, XPoint aPoint3,
                     XPoint aPoint4, XColor aColor);
