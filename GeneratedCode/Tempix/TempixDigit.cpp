/*
 * Draws a digit as a stroked curve and morphs it into the next digit. Two constant tables hold the
 * points as fractions of the view's size; updatePoints turns them into pixels for all ten digits
 * whenever the layout changes. Setting a value records the old digit and starts the float effect,
 * whose ticks run updatePath. That blends the old and new shapes into Points and rebuilds the path
 * that the stroke view draws. The shapes must therefore be computed before updatePath can give a
 * useful outline.
 */
#include "TempixDigit.h"

#include "GraphicsCanvas.h"
#include "vqclass.h"
#include "vqcolor.h"
#include "vqpoint.h"
#include "vqrect.h"
#include "vqslot.h"

// ---------------------------------------------------------------------------
// The shapes

namespace {

// One coordinate as a part of the view's width or height S: S * p / q,
// taken from the far side (S - S * p / q) when mirrored, then moved by
// shift pixels.
struct Part {
  // Numerator and denominator must fit a signed 8-bit number, so neither may exceed 127; the
  // largest in the tables is 120. The casts in F and M would hide a larger one.
  XInt8 p;
  XInt8 q;
  bool mirrored;
  XInt8 shift;
};

constexpr Part F(int p, int q) { return {XInt8(p), XInt8(q), false, 0}; }
// Mirroring keeps both sides equally far from their edges in spite of integer division. For a
// height of 250, F(1, 4) is 62 and M(1, 4) is 250 - 62 = 188, while F(3, 4) would give 187.
constexpr Part M(int p, int q) { return {XInt8(p), XInt8(q), true, 0}; }
constexpr Part Zero = F(0, 1);
constexpr Part Full = F(1, 1);
// One pixel above the 0's start, so that its outline does not end where it
// starts.
constexpr Part HalfLess = {1, 2, false, -1};

typedef Part Row[TempixDigitNoOfPoints];

// A row is a digit, and entry j pairs with entry j of the same row in ShapeY. Entry 0 is the
// start; after it come groups of control, control, end, so the outline passes through entries 0,
// 3, 6, 9 and 12. In a 180 by 250 view the 0 passes through (18, 125), (90, 20), (162, 125), (90,
// 230) and (18, 124).
constexpr Row ShapeX[10] = {
    {F(1, 10), F(1, 10), F(1, 4), F(1, 2), M(1, 4), M(1, 10), M(1, 10),
     M(1, 10), M(1, 4), F(1, 2), F(1, 4), F(1, 10), F(1, 10)},
    {F(1, 6), F(4, 15), F(11, 30), F(1, 2), F(1, 2), F(1, 2), F(1, 2),
     F(1, 2), F(2, 3), F(5, 6), F(2, 3), F(1, 3), F(1, 6)},
    {F(1, 6), F(1, 6), F(5, 6), F(5, 6), F(5, 6), F(13, 20), F(11, 20),
     F(11, 30), F(19, 60), F(1, 8), F(3, 8), F(5, 8), F(7, 8)},
    {F(1, 6), F(1, 5), M(1, 7), M(1, 6), M(1, 5), F(2, 3), F(9, 20),
     F(7, 10), M(2, 15), M(3, 20), M(3, 20), F(1, 6), F(3, 20)},
    {F(2, 3), F(2, 3), F(2, 3), F(2, 3), F(2, 3), F(2, 3), F(2, 3),
     F(23, 60), F(13, 60), F(1, 16), F(1, 3), F(2, 3), F(15, 16)},
    {F(3, 20), F(1, 2), F(5, 6), F(17, 20), F(17, 20), F(3, 5), F(3, 13),
     F(1, 4), F(4, 15), F(3, 10), F(1, 2), F(7, 10), F(5, 6)},
    {F(1, 6), F(1, 12), F(3, 10), F(3, 5), F(9, 10), F(11, 12), F(43, 60),
     F(6, 11), F(3, 11), F(1, 6), F(1, 6), F(13, 30), F(2, 3)},
    {F(17, 60), F(23, 60), F(29, 60), F(3, 5), F(2, 3), F(47, 60), F(53, 60),
     F(7, 10), F(13, 20), F(3, 10), F(1, 4), F(1, 4), F(1, 10)},
    {F(59, 120), F(19, 20), F(19, 20), F(59, 120), F(14, 15), F(14, 15),
     F(1, 2), F(1, 15), F(1, 15), F(61, 120), F(1, 20), F(1, 20),
     F(61, 120)},
    {F(11, 30), F(19, 30), F(4, 5), F(49, 60), F(11, 12), F(3, 4), F(1, 2),
     F(3, 10), F(11, 60), F(1, 6), F(7, 60), F(7, 10), F(49, 60)},
};

// Must keep the same order as ShapeX. Y grows downwards, so small fractions lie near the top.
constexpr Row ShapeY[10] = {
    {F(1, 2), F(1, 4), F(1, 12), F(1, 12), F(1, 12), F(1, 4), F(1, 2),
     M(1, 4), M(1, 12), M(1, 12), M(1, 12), M(1, 4), HalfLess},
    {F(3, 10), F(7, 30), F(1, 6), F(1, 12), F(1, 3), F(2, 3), F(11, 12),
     F(11, 12), F(11, 12), F(11, 12), F(11, 12), F(11, 12), F(11, 12)},
    {F(3, 10), Zero, Zero, F(3, 10), F(7, 16), F(5, 9), F(5, 8), F(3, 4),
     F(47, 60), F(11, 12), F(11, 12), F(11, 12), F(11, 12)},
    {F(3, 10), Zero, Zero, F(3, 10), F(3, 7), F(1, 2), F(1, 2), F(1, 2),
     M(3, 7), M(3, 10), Full, Full, M(3, 10)},
    {F(19, 20), F(17, 20), F(4, 5), F(1, 2), F(7, 20), F(1, 20), F(1, 20),
     F(1, 3), F(1, 2), F(2, 3), F(2, 3), F(2, 3), F(2, 3)},
    {F(13, 15), F(59, 60), F(7, 8), F(2, 3), F(7, 15), F(3, 8), F(7, 16),
     F(5, 16), F(7, 30), F(1, 12), F(1, 12), F(1, 12), F(1, 12)},
    {F(3, 5), F(4, 5), F(29, 30), F(11, 12), F(17, 20), F(7, 12), F(29, 60),
     F(2, 5), F(9, 20), F(3, 5), F(1, 2), F(4, 15), F(1, 15)},
    {F(14, 15), F(4, 5), F(2, 3), F(1, 2), F(2, 5), F(7, 30), F(1, 12),
     F(1, 12), F(1, 12), F(1, 12), F(1, 12), F(1, 12), F(1, 12)},
    {F(11, 12), F(11, 12), F(1, 2), F(1, 2), F(1, 2), F(1, 12), F(1, 12),
     F(1, 12), F(1, 2), F(1, 2), F(1, 2), F(11, 12), F(11, 12)},
    {F(14, 15), F(2, 3), F(1, 2), F(5, 12), F(1, 4), F(1, 12), F(1, 12),
     F(1, 12), F(1, 5), F(3, 10), F(3, 5), F(19, 30), F(5, 12)},
};

XInt32 Apply(Part aPart, XInt32 aSize) {
  // Multiplying before dividing matters: 1 / 4 on its own would be 0 in integers. The shift is
  // added after mirroring, so it means the same direction for both kinds of part.
  XInt32 v = aSize * aPart.p / aPart.q;
  return (aPart.mirrored ? aSize - v : v) + aPart.shift;
}

// The ten shapes are separate fields; these member pointers let a digit select its field by index.
// The order must follow the digits.
TempixDigitShape _obj_TempixDigit::* const Shapes[10] = {
    &_obj_TempixDigit::Points0, &_obj_TempixDigit::Points1,
    &_obj_TempixDigit::Points2, &_obj_TempixDigit::Points3,
    &_obj_TempixDigit::Points4, &_obj_TempixDigit::Points5,
    &_obj_TempixDigit::Points6, &_obj_TempixDigit::Points7,
    &_obj_TempixDigit::Points8, &_obj_TempixDigit::Points9};

} // namespace

// Null means that there is no shape, and updatePath takes the view's centre instead. Otherwise the
// pointer leads into the object itself, and updatePoints overwrites what it points to.
const XPoint* TempixDigit_Shape(TempixDigit _this, XInt32 aDigit) {
  if (aDigit < 0 || aDigit > 9) return nullptr;
  return _this->*Shapes[aDigit];
}

// The digit a value shows; a negative value has none.
static XInt32 DigitOf(XInt32 aValue) {
  // 27 shows 7. The -1 for a negative value makes TempixDigit_Shape return null, so the digit
  // shrinks into the centre.
  return aValue < 0 ? -1 : aValue % 10;
}

// ---------------------------------------------------------------------------
// Construction

static XSlot UpdatePath(TempixDigit _this) {
  return VqNewSlot(_this, VqProc<TempixDigit_updatePath>);
}

void TempixDigit__Init(TempixDigit _this, XObject aLink, XHandle aArg) {
  CoreGroup__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_TempixDigit;
  EffectsFloatEffect__Init(&_this->FloatEffect, _this, 0);
  GraphicsPath__Init(&_this->Path, _this, 0);
  ViewsStrokePath__Init(&_this->StrokePath, _this, 0);
  // Set once the embedded objects are initialised and before the first property is written, so
  // that virtual calls from here on reach this class's overrides.
  _this->VMT = &__vmt_TempixDigit;

  CoreRectView__OnSetBounds(_this, {{0, 0}, {180, 250}});
  _this->Edges = 100;
  _this->Color = {255, 255, 255, 255};
  _this->StrokeWidth = 14.0f;
  _this->Helpers = 1;
  _this->AnimationDuration = 700;

  EffectsFloatEffect effect = &_this->FloatEffect;
  EffectsEffect__OnSetNoOfCycles(effect, 1);
  EffectsEffect__OnSetCycleDuration(effect, _this->AnimationDuration);
  // The slot is in place before the effect is enabled, so a tick finds updatePath to call.
  effect->OnAnimate = UpdatePath(_this);
  EffectsEffect__OnSetEnabled(effect, 1);

  ViewsStrokePath stroke = &_this->StrokePath;
  ViewsStrokePath__OnSetWidth(stroke, _this->StrokeWidth);
  ViewsStrokePath__OnSetPath(stroke, &_this->Path);
  // As a member of the group, the stroke view is drawn by the group's own drawContent.
  CoreGroup__Add(_this, stroke, 0);

  VqPostSignal(UpdatePath(_this), _this);
}

void TempixDigit__ReInit(TempixDigit _this) {
  CoreGroup__ReInit(_this);
  EffectsFloatEffect__ReInit(&_this->FloatEffect);
  GraphicsPath__ReInit(&_this->Path);
  ViewsStrokePath__ReInit(&_this->StrokePath);
}

void TempixDigit__Done(TempixDigit _this) {
  // The base descriptor goes in first, so that virtual calls during the teardown do not reach
  // overrides working on parts already done. The embedded objects go before the group that
  // contains them.
  _this->VMT = &__vmt_CoreGroup;
  EffectsFloatEffect__Done(&_this->FloatEffect);
  GraphicsPath__Done(&_this->Path);
  ViewsStrokePath__Done(&_this->StrokePath);
  CoreGroup__Done(_this);
}

// ---------------------------------------------------------------------------
// Properties

void TempixDigit_OnSetValue(TempixDigit _this, XInt32 value) {
  // Compares whole values, not digits: going from 3 to 13 still starts the effect, though it
  // morphs 3 into 3.
  if (value == _this->Value) return;
  // Must be read before Value is overwritten. A change in the middle of a morph starts from the
  // full shape of the previous value, not from the half-moved Points.
  _this->oldDigit = DigitOf(_this->Value);
  _this->Value = value;
  VqSignal(VqNewSlot(&_this->FloatEffect, VqProc<EffectsEffect_StartEffect>),
           _this);
}

void TempixDigit_OnSetColor(TempixDigit _this, XColor value) {
  // VqCompColor gives zero for equal colours, so this leaves when nothing would change.
  if (!VqCompColor(value, _this->Color)) return;
  _this->Color = value;
  ViewsStrokePath__OnSetColor(&_this->StrokePath, value);
}

void TempixDigit_OnSetStrokeWidth(TempixDigit _this, XFloat value) {
  if (value == _this->StrokeWidth) return;
  _this->StrokeWidth = value;
  ViewsStrokePath__OnSetWidth(&_this->StrokePath, value);
}

void TempixDigit_OnSetAnimationDuration(TempixDigit _this, XInt32 value) {
  if (value == _this->AnimationDuration) return;
  _this->AnimationDuration = value;
  EffectsEffect__OnSetCycleDuration(&_this->FloatEffect, value);
}

void TempixDigit_OnSetEdges(TempixDigit _this, XInt32 value) {
  // Nothing is rebuilt here; the new count is used the next time updatePath runs.
  _this->Edges = value;
}

void TempixDigit_OnSetHelpers(TempixDigit _this, XBool value) {
  if (value == _this->Helpers) return;
  _this->Helpers = value;
  // The helpers are drawn by this view and not by StrokePath, so no property of the stroke view
  // would trigger the redraw.
  CoreView_invalidateExtent(_this);
}

// ---------------------------------------------------------------------------
// Layout and morph

void TempixDigit_UpdateLayout(TempixDigit _this, XPoint aSize) {
  // The stroke view keeps its corner and takes over the new size.
  XPoint origin = _this->StrokePath.Bounds.Point1;
  CoreRectView__OnSetBounds(
      &_this->StrokePath, {origin, {origin.X + aSize.X, origin.Y + aSize.Y}});
  // Posted ahead of updatePath, which reads the shapes this fills; the other way round the outline
  // would be built from the shapes of the old size.
  VqPostSignal(VqNewSlot(_this, VqProc<TempixDigit_updatePoints>), _this);
  VqPostSignal(UpdatePath(_this), _this);
}

void TempixDigit_updatePoints(TempixDigit _this, XObject) {
  XPoint size = VqGetRectSize(_this->Bounds);
  for (XInt32 digit = 0; digit < 10; digit++) {
    XPoint* shape = _this->*Shapes[digit];
    for (int j = 0; j < TempixDigitNoOfPoints; j++)
      shape[j] = {Apply(ShapeX[digit][j], size.X),
                  Apply(ShapeY[digit][j], size.Y)};
  }
}

void TempixDigit_updatePath(TempixDigit _this, XObject) {
  // t weighs the new digit and u the old one, so t = 0 gives the old shape and t = 1 the new one.
  // From 0 to 1 in a 180 by 250 view, the start point moves from (18, 125) to (30, 75) and is at
  // (24, 100) when t = 0.5.
  XFloat t = _this->FloatEffect.Value;
  XFloat u = 1.0f - t;
  XPoint size = VqGetRectSize(_this->Bounds);
  const XPoint centre = {size.X / 2, size.Y / 2};
  const XPoint* from = TempixDigit_Shape(_this, _this->oldDigit);
  const XPoint* to = TempixDigit_Shape(_this, DigitOf(_this->Value));
  XPoint* p = _this->Points;
  for (int j = 0; j < TempixDigitNoOfPoints; j++) {
    XPoint a = from ? from[j] : centre;
    XPoint b = to ? to[j] : centre;
    p[j] = {(XInt32)((XFloat)a.X * u + (XFloat)b.X * t),
            (XInt32)((XFloat)a.Y * u + (XFloat)b.Y * t)};
  }

  // The engine keeps the sub-path's block while its capacity stays the
  // same, so a step allocates nothing.
  GraphicsPath path = &_this->Path;
  // Integer division keeps the four curves within the capacity passed below: 100 edges give 25 per
  // curve, and 102 also give 25, leaving two unused.
  XInt32 edges = _this->Edges / 4;
  GraphicsPath__InitSubPath(path, 0, _this->Edges);
  GraphicsPath__Begin(path, 0, (XFloat)p[0].X, (XFloat)p[0].Y);
  // j takes 1, 4, 7 and 10, and each curve begins where the one before it ended. The last one uses
  // points 10 to 12, so the point count must stay one more than a multiple of three.
  for (int j = 1; j < TempixDigitNoOfPoints; j += 3)
    GraphicsPath__AddBezier3(path, 0, (XFloat)p[j].X, (XFloat)p[j].Y,
                             (XFloat)p[j + 1].X, (XFloat)p[j + 1].Y,
                             (XFloat)p[j + 2].X, (XFloat)p[j + 2].Y, edges);
}

// ---------------------------------------------------------------------------
// Drawing

// The helpers' crosses fade with the view, their polygon does not.
static XUInt8 CrossAlpha(XInt32 aOpacity) {
  // Scales 170 by the opacity: 255 or more gives 170, 128 gives 129 * 170 / 256 = 85, and 0 gives
  // 0.
  return aOpacity < 255 ? XUInt8(((aOpacity + 1) * 170) / 256) : 170;
}

static void DrawHelpers(TempixDigit _this, GraphicsCanvas aCanvas, XRect aClip,
                        XPoint aOffset, XInt32 aOpacity, XBool aBlend) {
  const XColor cross = {255, 0, 0, CrossAlpha(aOpacity)};
  const XColor polygon = {0, 0, 255, 255};
  // The crosses blend only if the caller allows it and the view itself is marked as alpha blended;
  // the polygon follows the caller's flag alone.
  const XBool crossBlend =
      aBlend && (_this->viewState & CoreViewStateAlphaBlended) != 0;
  XPoint previous = {0, 0};
  for (int j = 0; j < TempixDigitNoOfPoints; j++) {
    XPoint at = VqMovePointPos(_this->Points[j], aOffset);
    GraphicsCanvas__DrawLine(aCanvas, aClip, {at.X - 10, at.Y},
                             {at.X + 10, at.Y}, cross, cross, crossBlend);
    GraphicsCanvas__DrawLine(aCanvas, aClip, {at.X, at.Y - 10},
                             {at.X, at.Y + 10}, cross, cross, crossBlend);
    // The first point has no predecessor. The polygon stays open, since the last point is not
    // joined to the first.
    if (j > 0)
      GraphicsCanvas__DrawLine(aCanvas, aClip, previous, at, polygon, polygon,
                               aBlend);
    previous = at;
  }
}

void TempixDigit_drawContent(TempixDigit _this, GraphicsCanvas aCanvas,
                             XRect aClip, XPoint aOffset, XInt32 aOpacity,
                             XBool aBlend) {
  // The group draws the outline first, so that the helpers end up over it.
  CoreGroup_drawContent(_this, aCanvas, aClip, aOffset, aOpacity, aBlend);
  if (_this->Helpers)
    DrawHelpers(_this, aCanvas, aClip, aOffset, aOpacity, aBlend);
}

constinit const XDescriptor<_vmt_TempixDigit> __vmt_TempixDigit = [] {
  auto vmt = VqDerivedDescriptor<_vmt_TempixDigit>(
      __vmt_CoreGroup,
      VqClassHead<_obj_TempixDigit, _obj_CoreGroup>("Tempix::Digit",
                                                    &__vmt_CoreGroup),
      VqProc<TempixDigit__Init>, VqProc<TempixDigit__ReInit>,
      VqProc<TempixDigit__Done>);
  // Just these two entries differ from the group's descriptor; the outline is otherwise drawn and
  // handled as in a plain group.
  vmt.drawContent = VqProc<TempixDigit_drawContent>;
  vmt.UpdateLayout = VqProc<TempixDigit_UpdateLayout>;
  return vmt;
}();
