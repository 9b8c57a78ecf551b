// Views for the view and group tests: a group that notes what reaches the
// top of its tree and when its hooks run, and a rectangle view that notes
// how it is drawn. The board, heap and runtime come from the root tests'
// fixture.
#pragma once

#include <vector>

#include "CoreGroup.h"
#include "CoreLineView.h"
#include "CoreOutline.h"
#include "CoreQuadView.h"
#include "CoreRectView.h"
#include "root_fixture.h"
#include "vqrect.h"

namespace core_test {

// What the tests' views noted, in order.
struct Note {
  XInt32 id;
  XRect area;    // invalidated or drawn (the clip)
  XPoint offset; // drawing: the origin of the owner on the canvas
  XInt32 opacity;
  XBool blend;
};

inline std::vector<Note> Invalidated; // areas that reached a top group
inline std::vector<Note> Drawn;
inline std::vector<XInt32> StateUpdates;  // ids, one per UpdateViewState
inline std::vector<XPoint> LayoutUpdates; // sizes, one per UpdateLayout

// A hit test a TestView was asked: its id, the area and the dedicated view.
struct Asked {
  XInt32 id;
  XRect area;
  CoreView dedicated;
};
inline std::vector<Asked> HitTests;

struct _obj_TestGroup;
typedef _obj_TestGroup* TestGroup;

struct _obj_TestGroup : _obj_CoreGroup {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XInt32 Id;
};

typedef _vmt_CoreGroup _vmt_TestGroup;
extern inline const XDescriptor<_vmt_TestGroup> __vmt_TestGroup;

inline void TestGroup__Init(TestGroup _this, XObject aLink, XHandle aArg) {
  CoreGroup__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_TestGroup;
  _this->VMT = &__vmt_TestGroup;
}

inline void TestGroup__ReInit(TestGroup _this) {
  CoreGroup__ReInit(_this);
}

inline void TestGroup__Done(TestGroup _this) {
  _this->VMT = &__vmt_CoreGroup;
  CoreGroup__Done(_this);
}

// Without an owner the group stands where the root would: it keeps what
// arrives.
inline void TestGroup_InvalidateArea(TestGroup _this, XRect aArea) {
  if (_this->Owner)
    CoreGroup_InvalidateArea(_this, aArea);
  else
    Invalidated.push_back({_this->Id, aArea, {}, 0, 0});
}

inline void TestGroup_UpdateViewState(TestGroup _this, XSet) {
  StateUpdates.push_back(_this->Id);
}

inline void TestGroup_UpdateLayout(TestGroup, XPoint aSize) {
  LayoutUpdates.push_back(aSize);
}

inline constinit const XDescriptor<_vmt_TestGroup> __vmt_TestGroup = [] {
  auto vmt = VqDerivedDescriptor<_vmt_TestGroup>(
      __vmt_CoreGroup,
      VqClassHead<_obj_TestGroup, _obj_CoreGroup>("Test::Group",
                                                  &__vmt_CoreGroup),
      VqProc<TestGroup__Init>, VqProc<TestGroup__ReInit>,
      VqProc<TestGroup__Done>);
  vmt.UpdateLayout = VqProc<TestGroup_UpdateLayout>;
  vmt.UpdateViewState = VqProc<TestGroup_UpdateViewState>;
  vmt.InvalidateArea = VqProc<TestGroup_InvalidateArea>;
  return vmt;
}();

struct _obj_TestView;
typedef _obj_TestView* TestView;

struct _obj_TestView : _obj_CoreRectView {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XInt32 Id;
};

typedef _vmt_CoreRectView _vmt_TestView;
extern inline const XDescriptor<_vmt_TestView> __vmt_TestView;

inline void TestView__Init(TestView _this, XObject aLink, XHandle aArg) {
  CoreRectView__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_TestView;
  _this->VMT = &__vmt_TestView;
}

inline void TestView__ReInit(TestView _this) {
  CoreRectView__ReInit(_this);
}

inline void TestView__Done(TestView _this) {
  _this->VMT = &__vmt_CoreRectView;
  CoreRectView__Done(_this);
}

inline void TestView_Draw(TestView _this, GraphicsCanvas, XRect aClip,
                          XPoint aOffset, XInt32 aOpacity, XBool aBlend) {
  Drawn.push_back({_this->Id, aClip, aOffset, aOpacity, aBlend});
}

// Notes the question and hits nothing, so every candidate is asked.
inline CoreCursorHit TestView_CursorHitTest(TestView _this, XRect aArea, XInt32,
                                            XInt32, CoreView aDedicatedView,
                                            XSet) {
  HitTests.push_back({_this->Id, aArea, aDedicatedView});
  return nullptr;
}

inline const XDescriptor<_vmt_TestView> __vmt_TestView = {
    VqClassHead<_obj_TestView, _obj_CoreRectView>("Test::View",
                                                  &__vmt_CoreRectView),
    VqProc<TestView__Init>,
    VqProc<TestView__ReInit>,
    VqProc<TestView__Done>,
    VqProc<CoreRectView_initLayoutContext>,
    CoreView_GetRoot,
    VqProc<TestView_Draw>,
    CoreView_HandleEvent,
    VqProc<TestView_CursorHitTest>,
    VqProc<CoreRectView_ArrangeView>,
    VqProc<CoreRectView_MoveView>,
    VqProc<CoreRectView_GetExtent>,
    CoreView_ChangeViewState,
    CoreRectView_OnSetBounds,
    0};

// A group added to aOwner with its bounds set before.
inline TestGroup NewGroup(CoreGroup aOwner, XInt32 aId, XRect aBounds) {
  TestGroup group = VqNewObject(TestGroup, 0);
  group->Id = aId;
  CoreRectView__OnSetBounds(group, aBounds);
  if (aOwner) CoreGroup__Add(aOwner, group, 0);
  return group;
}

inline TestView NewView(CoreGroup aOwner, XInt32 aId, XRect aBounds,
                        XInt32 aPriority = 0, XInt32 aOrder = 0) {
  TestView view = VqNewObject(TestView, 0);
  view->Id = aId;
  view->Bounds = aBounds;
  view->StackingPriority = aPriority;
  if (aOwner) CoreGroup__Add(aOwner, view, aOrder);
  return view;
}

class ViewTest : public CoreTest {
protected:
  ViewTest() {
    Invalidated.clear();
    Drawn.clear();
    HitTests.clear();
    StateUpdates.clear();
    LayoutUpdates.clear();
  }

  // A group standing at the top of a tree, locked for the test.
  TestGroup NewTop(XInt32 aId, XRect aBounds) {
    TestGroup group = Locked(VqNewObject(TestGroup, 0));
    group->Id = aId;
    CoreRectView__OnSetBounds(group, aBounds);
    return group;
  }

  // Runs the deferred updates and forgets what the changes before noted.
  static void Settle() {
    while (VqProcessSignals()) {
    }
    Invalidated.clear();
    StateUpdates.clear();
    LayoutUpdates.clear();
  }

  static std::vector<XRect> InvalidatedAreas() {
    std::vector<XRect> areas;
    for (const Note& n : Invalidated)
      areas.push_back(n.area);
    return areas;
  }

  // The ids of a group's views from the back to the front.
  static std::vector<XInt32> Order(CoreGroup aGroup) {
    std::vector<XInt32> ids;
    for (CoreView v = aGroup->first; v; v = v->next)
      ids.push_back(static_cast<TestView>(v)->Id);
    return ids;
  }
};

} // namespace core_test
