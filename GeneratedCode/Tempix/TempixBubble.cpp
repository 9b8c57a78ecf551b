/*
 * Draws the bubble as three fills of one shared arc path, so a change of radius reaches all of
 * them at once. The sizes given in TempixBubble__Init are only starting values;
 * TempixBubble_UpdateLayout derives the real ones from the group's size.
 */
#include "TempixBubble.h"

#include "vqclass.h"
#include "vqcolor.h"
#include "vqrect.h"

// An alpha of 34 out of 255 is about 13 percent. Where two fills overlap the white grows to about
// 25 percent, and under all three to about 35.
static constexpr XColor Translucent = {255, 255, 255, 34};

static void InitFill(ViewsFillPath aFill, GraphicsArcPath aPath) {
  CoreRectView__OnSetBounds(aFill, XRect{{0, 0}, {190, 160}});
  ViewsFillPath__OnSetColor(aFill, Translucent);
  ViewsFillPath__OnSetPath(aFill, aPath);
}

void TempixBubble__Init(TempixBubble _this, XObject aLink, XHandle aArg) {
  CoreGroup__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_TempixBubble;
  // The path is initialised ahead of the fills that will refer to it.
  GraphicsArcPath__Init(&_this->ArcPath, _this, 0);
  ViewsFillPath__Init(&_this->FillPath, _this, 0);
  ViewsFillPath__Init(&_this->FillPath1, _this, 0);
  ViewsFillPath__Init(&_this->FillPath2, _this, 0);
  _this->VMT = &__vmt_TempixBubble;

  CoreRectView__OnSetBounds(_this, XRect{{0, 0}, {160, 160}});
  CoreGroup__OnSetBuffered(_this, 1);
  // An end angle of 360 makes the pie a full ellipse.
  GraphicsArcPath__OnSetEndAngle(&_this->ArcPath, 360.0f);
  GraphicsArcPath__OnSetRadius(&_this->ArcPath, 90.0f);
  GraphicsArcPath__OnSetStyle(&_this->ArcPath, GraphicsArcStylePie);
  ViewsFillPath fills[] = {&_this->FillPath, &_this->FillPath1,
                           &_this->FillPath2};
  for (ViewsFillPath fill : fills) {
    InitFill(fill, &_this->ArcPath);
    CoreGroup__Add(_this, fill, 0);
  }
}

void TempixBubble__ReInit(TempixBubble _this) {
  CoreGroup__ReInit(_this);
  GraphicsArcPath__ReInit(&_this->ArcPath);
  ViewsFillPath__ReInit(&_this->FillPath);
  ViewsFillPath__ReInit(&_this->FillPath1);
  ViewsFillPath__ReInit(&_this->FillPath2);
}

void TempixBubble__Done(TempixBubble _this) {
  // The group's table returns before the parts go, which keeps TempixBubble_UpdateLayout from
  // being called on finished fills.
  _this->VMT = &__vmt_CoreGroup;
  GraphicsArcPath__Done(&_this->ArcPath);
  ViewsFillPath__Done(&_this->FillPath);
  ViewsFillPath__Done(&_this->FillPath1);
  ViewsFillPath__Done(&_this->FillPath2);
  CoreGroup__Done(_this);
}

// Three ellipses of the same radii, their centres a little apart.
void TempixBubble_UpdateLayout(TempixBubble _this, XPoint aSize) {
  CoreGroup_UpdateLayout(_this, aSize);
  const XInt32 w = aSize.X;
  const XInt32 h = aSize.Y;
  // Multiplying before dividing keeps the precision in integers: for w = 68 the radius is 680 / 23
  // = 29, while 68 / 23 * 10 would give 20.
  GraphicsArcPath__OnSetRadiusX(&_this->ArcPath, XFloat((10 * w) / 23));
  GraphicsArcPath__OnSetRadiusY(&_this->ArcPath, XFloat((10 * h) / 23));
  // For a size of 68 x 68 the centres are (34, 34), (35, 35) and (37, 32). The one furthest right
  // reaches 37 + 29 = 66, so the ellipses stay inside the group.
  const XPoint offsets[] = {{w / 2, h / 2},
                            {(10 * w) / 19, (10 * h) / 19},
                            {(10 * w) / 18, (10 * h) / 21}};
  ViewsFillPath fills[] = {&_this->FillPath, &_this->FillPath1,
                           &_this->FillPath2};
  for (int i = 0; i < 3; i++) {
    const XPoint origin = fills[i]->Bounds.Point1;
    CoreRectView__OnSetBounds(fills[i],
                              XRect{origin, {origin.X + w, origin.Y + h}});
    ViewsFillPath__OnSetOffset(fills[i], offsets[i]);
  }
}

// Only the layout entry differs from the group's table.
constinit const XDescriptor<_vmt_TempixBubble> __vmt_TempixBubble = [] {
  auto vmt = VqDerivedDescriptor<_vmt_TempixBubble>(
      __vmt_CoreGroup,
      VqClassHead<_obj_TempixBubble, _obj_CoreGroup>("Tempix::Bubble",
                                                     &__vmt_CoreGroup),
      VqProc<TempixBubble__Init>, VqProc<TempixBubble__ReInit>,
      VqProc<TempixBubble__Done>);
  vmt.UpdateLayout = VqProc<TempixBubble_UpdateLayout>;
  return vmt;
}();
