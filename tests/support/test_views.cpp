/*
 * Implements three drawable views as classes of the object system, each with its lifecycle
 * functions, a Draw and a descriptor table that mixes its own functions with inherited ones. Draw
 * moves the view's coordinates by the offset it is given, fades the colours by the owners' opacity
 * and passes both to the canvas. The helpers at the end create a view, write its colours straight
 * into the fields and set its geometry through the base class's setters. The rectangle's colour
 * setter is the one place here that asks an owner for a redraw.
 */
#include "test_views.h"

#include "CoreGroup.h"
#include "vqrect.h"

// The owners' opacity scales alpha only; 255 leaves it as it is.
static XColor Faded(XColor aColor, XInt32 aOpacity) {
  // One is added so that the division by 256 can be a shift: alpha 200 at opacity 127 becomes (200
  // * 128) >> 8 = 100. Opacity 0 still multiplies by 1, but the shift then brings even alpha 255
  // down to 0.
  const XInt32 a = aOpacity + 1;
  // Opacity 255 gives 256 here and skips the scaling.
  if (a < 256) aColor.Alpha = static_cast<XUInt8>((aColor.Alpha * a) >> 8);
  return aColor;
}

// Blending needs both the caller's consent and the view's own flag; either one alone makes the
// drawing overwrite what is below.
static XBool Blended(CoreView aView, XBool aBlend) {
  return aBlend && (aView->viewState & CoreViewStateAlphaBlended) != 0;
}

// --- TestRect --------------------------------------------------------------

void TestRect__Init(TestRect _this, XObject aLink, XHandle aArg) {
  CoreRectView__Init(_this, aLink, aArg);
  // Set after the base class's Init, so that whatever it stored in these two fields, the object
  // ends up with this class's table.
  _this->GCT = &__vmt_TestRect;
  _this->VMT = &__vmt_TestRect;
}

void TestRect__ReInit(TestRect _this) {
  CoreRectView__ReInit(_this);
}

void TestRect__Done(TestRect _this) {
  // The table goes back to the base class's before its Done runs, so a virtual call made from
  // there cannot reach a function of the part already torn down.
  _this->VMT = &__vmt_CoreRectView;
  CoreRectView__Done(_this);
}

void TestRect_Draw(TestRect _this, GraphicsCanvas aCanvas, XRect aClip,
                   XPoint aOffset, XInt32 aOpacity, XBool aBlend) {
  // The corner colours go clockwise from the top left: TL, TR, BR, BL. The struct declares them in
  // another order, so they must be matched by name.
  GraphicsCanvas__FillRectangle(
      aCanvas, aClip, VqMoveRectPos(_this->Bounds, aOffset),
      Faded(_this->ColorTL, aOpacity), Faded(_this->ColorTR, aOpacity),
      Faded(_this->ColorBR, aOpacity), Faded(_this->ColorBL, aOpacity),
      Blended(_this, aBlend));
}

static bool Same(XColor aA, XColor aB) {
  return aA.Red == aB.Red && aA.Green == aB.Green && aA.Blue == aB.Blue &&
         aA.Alpha == aB.Alpha;
}

void TestRect_OnSetColor(TestRect _this, XColor value) {
  // Setting the colour it already has costs no redraw. All four corners are compared, because a
  // gradient may share just one of them with the new colour and must still become uniform.
  if (Same(value, _this->ColorTL) && Same(value, _this->ColorTR) &&
      Same(value, _this->ColorBR) && Same(value, _this->ColorBL))
    return;
  _this->ColorTL = _this->ColorTR = _this->ColorBR = _this->ColorBL = value;
  // A view without an owner or a hidden one only stores the colour. Bounds are passed as they
  // stand, in the owner's coordinates, without the offset that Draw adds.
  if (_this->Owner && (_this->viewState & CoreViewStateVisible))
    CoreGroup__InvalidateArea(_this->Owner, _this->Bounds);
}

// The entries are matched by position with _vmt_CoreRectView, so their order must follow that
// struct. Only Init, ReInit, Done and Draw are this class's own; TestRect_OnSetColor has no entry
// and is called directly.
const XDescriptor<_vmt_TestRect> __vmt_TestRect = {
    VqClassHead<_obj_TestRect, _obj_CoreRectView>("Test::Rect",
                                                  &__vmt_CoreRectView),
    VqProc<TestRect__Init>,
    VqProc<TestRect__ReInit>,
    VqProc<TestRect__Done>,
    VqProc<CoreRectView_initLayoutContext>,
    CoreView_GetRoot,
    VqProc<TestRect_Draw>,
    CoreView_HandleEvent,
    CoreView_CursorHitTest,
    VqProc<CoreRectView_ArrangeView>,
    VqProc<CoreRectView_MoveView>,
    VqProc<CoreRectView_GetExtent>,
    CoreView_ChangeViewState,
    CoreRectView_OnSetBounds,
    0};

// --- TestLine --------------------------------------------------------------

void TestLine__Init(TestLine _this, XObject aLink, XHandle aArg) {
  CoreLineView__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_TestLine;
  _this->VMT = &__vmt_TestLine;
}

void TestLine__ReInit(TestLine _this) {
  CoreLineView__ReInit(_this);
}

void TestLine__Done(TestLine _this) {
  // Same order as in TestRect__Done: first the base class's table, then its Done.
  _this->VMT = &__vmt_CoreLineView;
  CoreLineView__Done(_this);
}

void TestLine_Draw(TestLine _this, GraphicsCanvas aCanvas, XRect aClip,
                   XPoint aOffset, XInt32 aOpacity, XBool aBlend) {
  // Each end carries its own colour, and the two are faded separately.
  GraphicsCanvas__DrawLine(
      aCanvas, aClip, VqMovePointPos(_this->Point1, aOffset),
      VqMovePointPos(_this->Point2, aOffset), Faded(_this->Color1, aOpacity),
      Faded(_this->Color2, aOpacity), Blended(_this, aBlend));
}

// Laid out by _vmt_CoreLineView, which has no OnSetBounds entry as the rectangle's table has.
const XDescriptor<_vmt_TestLine> __vmt_TestLine = {
    VqClassHead<_obj_TestLine, _obj_CoreLineView>("Test::Line",
                                                  &__vmt_CoreLineView),
    VqProc<TestLine__Init>,
    VqProc<TestLine__ReInit>,
    VqProc<TestLine__Done>,
    VqProc<CoreLineView_initLayoutContext>,
    CoreView_GetRoot,
    VqProc<TestLine_Draw>,
    CoreView_HandleEvent,
    CoreView_CursorHitTest,
    VqProc<CoreLineView_ArrangeView>,
    VqProc<CoreLineView_MoveView>,
    VqProc<CoreLineView_GetExtent>,
    CoreView_ChangeViewState,
    0};

// --- TestQuad --------------------------------------------------------------

void TestQuad__Init(TestQuad _this, XObject aLink, XHandle aArg) {
  CoreQuadView__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_TestQuad;
  _this->VMT = &__vmt_TestQuad;
}

void TestQuad__ReInit(TestQuad _this) {
  CoreQuadView__ReInit(_this);
}

void TestQuad__Done(TestQuad _this) {
  _this->VMT = &__vmt_CoreQuadView;
  CoreQuadView__Done(_this);
}

void TestQuad_Draw(TestQuad _this, GraphicsCanvas aCanvas, XRect aClip,
                   XPoint aOffset, XInt32 aOpacity, XBool aBlend) {
  const XPoint corners[4] = {_this->Point1, _this->Point2, _this->Point3,
                             _this->Point4};
  // Colour and blending are the same for all four edges, so they are worked out once.
  const XColor color = Faded(_this->Color, aOpacity);
  const XBool blend = Blended(_this, aBlend);
  // The remainder closes the outline: for i = 3 the next corner is (3 + 1) % 4 = 0, which draws
  // the edge from Point4 back to Point1.
  for (int i = 0; i < 4; i++)
    GraphicsCanvas__DrawLine(
        aCanvas, aClip, VqMovePointPos(corners[i], aOffset),
        VqMovePointPos(corners[(i + 1) % 4], aOffset), color, color, blend);
}

const XDescriptor<_vmt_TestQuad> __vmt_TestQuad = {
    VqClassHead<_obj_TestQuad, _obj_CoreQuadView>("Test::Quad",
                                                  &__vmt_CoreQuadView),
    VqProc<TestQuad__Init>,
    VqProc<TestQuad__ReInit>,
    VqProc<TestQuad__Done>,
    VqProc<CoreQuadView_initLayoutContext>,
    CoreView_GetRoot,
    VqProc<TestQuad_Draw>,
    CoreView_HandleEvent,
    CoreView_CursorHitTest,
    VqProc<CoreQuadView_ArrangeView>,
    VqProc<CoreQuadView_MoveView>,
    VqProc<CoreQuadView_GetExtent>,
    CoreView_ChangeViewState,
    0};

// --- Helpers -----------------------------------------------------------------

TestRect NewTestGradient(XRect aBounds, XColor aColorTL, XColor aColorTR,
                         XColor aColorBR, XColor aColorBL) {
  // The view has no owner yet, so its colours can be written without asking for a redraw.
  TestRect view = VqNewObject(TestRect, 0);
  view->ColorTL = aColorTL;
  view->ColorTR = aColorTR;
  view->ColorBR = aColorBR;
  view->ColorBL = aColorBL;
  CoreRectView__OnSetBounds(view, aBounds);
  return view;
}

TestRect NewTestRect(XRect aBounds, XColor aColor) {
  // Four equal corners make the gradient a plain fill.
  return NewTestGradient(aBounds, aColor, aColor, aColor, aColor);
}

TestLine NewTestLine(XPoint aPoint1, XPoint aPoint2, XColor aColor1,
                     XColor aColor2) {
  TestLine view = VqNewObject(TestLine, 0);
  view->Color1 = aColor1;
  view->Color2 = aColor2;
  CoreLineView__OnSetPoint1(view, aPoint1);
  CoreLineView__OnSetPoint2(view, aPoint2);
  return view;
}

TestQuad NewTestQuad(XPoint aPoint1, XPoint aPoint2, XPoint aPoint3,
                     XPoint aPoint4, XColor aColor) {
  TestQuad view = VqNewObject(TestQuad, 0);
  view->Color = aColor;
  CoreQuadView__OnSetPoint1(view, aPoint1);
  CoreQuadView__OnSetPoint2(view, aPoint2);
  CoreQuadView__OnSetPoint3(view, aPoint3);
  CoreQuadView__OnSetPoint4(view, aPoint4);
  return view;
}
