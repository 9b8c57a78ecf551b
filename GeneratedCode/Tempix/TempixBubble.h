// The translucent bubble that drifts over the background: three
// overlapping white ellipses, drawn once into the group's own buffer and
// scaled with the group's size.
#pragma once

#include "CoreGroup.h"
#include "GraphicsArcPath.h"
#include "ViewsFillPath.h"

struct _obj_TempixBubble;
typedef _obj_TempixBubble* TempixBubble;

struct _obj_TempixBubble : _obj_CoreGroup {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  _obj_GraphicsArcPath ArcPath; // one ellipse, shared by the three fills
  _obj_ViewsFillPath FillPath;
  _obj_ViewsFillPath FillPath1;
  _obj_ViewsFillPath FillPath2;
  XSection _Strings;
  XSection _Others;
};

typedef _vmt_CoreGroup _vmt_TempixBubble;

extern const XDescriptor<_vmt_TempixBubble> __vmt_TempixBubble;

void TempixBubble__Init(TempixBubble _this, XObject aLink, XHandle aArg);
void TempixBubble__ReInit(TempixBubble _this);
void TempixBubble__Done(TempixBubble _this);

// The ellipses' radii, sizes and offsets follow the group's size.
void TempixBubble_UpdateLayout(TempixBubble _this, XPoint aSize);
