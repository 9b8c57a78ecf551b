// The pointer types of the class library's classes, so that a header can
// name a class it only points to without including that class's header.
// One line per class; the owner of a new class appends its line.
#pragma once

#include <stddef.h>

#include "vqobject.h"
#include "vqstring.h"

// The typedef is already a pointer, so CoreView is written without a star, and const CoreView
// makes the pointer constant, not the view. With the struct incomplete, such a pointer can be
// declared, passed and compared with null, but its fields can't be reached.
struct _obj_CoreView;
typedef _obj_CoreView* CoreView;
struct _obj_CoreRectView;
typedef _obj_CoreRectView* CoreRectView;
struct _obj_CoreLineView;
typedef _obj_CoreLineView* CoreLineView;
struct _obj_CoreQuadView;
typedef _obj_CoreQuadView* CoreQuadView;
struct _obj_CoreGroup;
typedef _obj_CoreGroup* CoreGroup;
struct _obj_CoreOutline;
typedef _obj_CoreOutline* CoreOutline;
struct _obj_CoreRoot;
typedef _obj_CoreRoot* CoreRoot;
struct _obj_CoreLayoutContext;
typedef _obj_CoreLayoutContext* CoreLayoutContext;
struct _obj_CoreLayoutLineContext;
typedef _obj_CoreLayoutLineContext* CoreLayoutLineContext;
struct _obj_CoreLayoutQuadContext;
typedef _obj_CoreLayoutQuadContext* CoreLayoutQuadContext;
struct _obj_CoreEvent;
typedef _obj_CoreEvent* CoreEvent;
struct _obj_CoreCursorEvent;
typedef _obj_CoreCursorEvent* CoreCursorEvent;
struct _obj_CoreDragEvent;
typedef _obj_CoreDragEvent* CoreDragEvent;
struct _obj_CoreCursorGrabEvent;
typedef _obj_CoreCursorGrabEvent* CoreCursorGrabEvent;
struct _obj_CoreKeyEvent;
typedef _obj_CoreKeyEvent* CoreKeyEvent;
// A null CoreCursorHit stands for no hit, as CoreGesture_rectHit returns it.
struct _obj_CoreCursorHit;
typedef _obj_CoreCursorHit* CoreCursorHit;
struct _obj_CoreModalContext;
typedef _obj_CoreModalContext* CoreModalContext;
// Until CoreTimer.h is included, the compiler doesn't know that the struct derives from
// _obj_XObject, so a CoreTimer can't be passed where an XObject is expected.
struct _obj_CoreTimer;
typedef _obj_CoreTimer* CoreTimer;
struct _obj_CoreResource;
typedef _obj_CoreResource* CoreResource;
struct _obj_CoreKeyPressHandler;
typedef _obj_CoreKeyPressHandler* CoreKeyPressHandler;
struct _obj_CoreSimpleTouchHandler;
typedef _obj_CoreSimpleTouchHandler* CoreSimpleTouchHandler;
struct _obj_CoreSlideTouchHandler;
typedef _obj_CoreSlideTouchHandler* CoreSlideTouchHandler;
struct _obj_CoreRotateTouchHandler;
typedef _obj_CoreRotateTouchHandler* CoreRotateTouchHandler;
struct _obj_CoreDialogContext;
typedef _obj_CoreDialogContext* CoreDialogContext;
struct _obj_CoreTaskQueue;
typedef _obj_CoreTaskQueue* CoreTaskQueue;
struct _obj_EffectsFader;
typedef _obj_EffectsFader* EffectsFader;
struct _obj_GraphicsCanvas;
typedef _obj_GraphicsCanvas* GraphicsCanvas;
struct _obj_GraphicsPath;
typedef _obj_GraphicsPath* GraphicsPath;
struct _obj_GraphicsArcPath;
typedef _obj_GraphicsArcPath* GraphicsArcPath;
struct _obj_ResourcesBitmap;
typedef _obj_ResourcesBitmap* ResourcesBitmap;
struct _obj_ResourcesFont;
typedef _obj_ResourcesFont* ResourcesFont;
struct _obj_ViewsRectangle;
typedef _obj_ViewsRectangle* ViewsRectangle;
struct _obj_ViewsLine;
typedef _obj_ViewsLine* ViewsLine;
struct _obj_ViewsFrame;
typedef _obj_ViewsFrame* ViewsFrame;
struct _obj_ViewsImage;
typedef _obj_ViewsImage* ViewsImage;
struct _obj_ViewsText;
typedef _obj_ViewsText* ViewsText;
struct _obj_ViewsFillPath;
typedef _obj_ViewsFillPath* ViewsFillPath;
struct _obj_ViewsStrokePath;
typedef _obj_ViewsStrokePath* ViewsStrokePath;
struct _obj_CoreTime;
typedef _obj_CoreTime* CoreTime;
// Queue and task point at each other, the queue through first, last and current, the task through
// queue; declaring both here spares their headers a circular include.
struct _obj_CoreTask;
typedef _obj_CoreTask* CoreTask;
struct _obj_CorePropertyObserver;
typedef _obj_CorePropertyObserver* CorePropertyObserver;
struct _obj_EffectsTransition;
typedef _obj_EffectsTransition* EffectsTransition;
struct _obj_EffectsFaderTask;
typedef _obj_EffectsFaderTask* EffectsFaderTask;
struct _obj_CoreVerticalList;
typedef _obj_CoreVerticalList* CoreVerticalList;
struct _obj_WidgetSetWidgetConfig;
typedef _obj_WidgetSetWidgetConfig* WidgetSetWidgetConfig;
struct _obj_WidgetSetPushButtonConfig;
typedef _obj_WidgetSetPushButtonConfig* WidgetSetPushButtonConfig;
struct _obj_WidgetSetRadioButtonConfig;
typedef _obj_WidgetSetRadioButtonConfig* WidgetSetRadioButtonConfig;
struct _obj_WidgetSetPushButton;
typedef _obj_WidgetSetPushButton* WidgetSetPushButton;
struct _obj_WidgetSetRadioButton;
typedef _obj_WidgetSetRadioButton* WidgetSetRadioButton;

// A message of the library as a constant string: the shared header, the
// characters and the terminating 0. Such a string is only read (printed by
// VqThrow); it is never stored where the collector would mark it.
template <size_t N>
struct XConstantString {
  // N already counts the literal's terminating 0, so the one extra element is for the header:
  // u"Hi" has N = 3 and fills four elements.
  XChar Chars[N + 1];
  // Chars{} gives each element a value first, which a constexpr constructor needed before C++20.
  constexpr XConstantString(const char16_t (&aText)[N]) : Chars{} {
    Chars[0] = VQ_STRING_SHARED;
    // Runs through N - 1 and so copies the terminating 0 along with the text.
    for (size_t i = 0; i < N; i++)
      Chars[i + 1] = aText[i];
  }
  // An XString points at the first character, with the header just before it, hence the + 1. The
  // cast only drops const to fit the type: writing through the result to a constexpr object is
  // undefined behaviour. The pointer leads into this object, so the object must outlive its use;
  // the messages in CoreTaskQueue.cpp are static for that reason.
  XString String() const { return const_cast<XString>(Chars + 1); }
};
