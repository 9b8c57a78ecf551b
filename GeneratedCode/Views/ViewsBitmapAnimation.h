// What the frame and the image views share: a bitmap that may be mutable
// (observed) and animated (the frames follow the shared effect timer),
// and the frame number that is shown. Both classes name their fields alike,
// so the steps are written once for either record.
#pragma once

#include "CoreView.h"
#include "EffectsEffectTimerClass.h"
#include "ResourcesBitmap.h"
#include "vqslot.h"

// The frame shown now: the animation's while it runs or has finished, else
// FrameNumber.
template <typename View>
XInt32 ViewsShownFrame(View _this) {
  return _this->animFrameNumber >= 0 ? _this->animFrameNumber
                                     : _this->FrameNumber;
}

template <typename View>
void ViewsStopAnimation(View _this, XSlot aTimerSlot) {
  VqDetachObjObserver(aTimerSlot, _this->timer, 0);
  _this->timer = nullptr;
  VqSignal(_this->OnFinished, _this);
}

// One step: the frame that belongs to the timer's time since the start.
template <typename View>
void ViewsAnimationStep(View _this, XSlot aTimerSlot) {
  ResourcesBitmap bitmap = _this->Bitmap;
  if (!bitmap) {
    if (_this->timer) ViewsStopAnimation(_this, aTimerSlot);
    return;
  }
  XInt32 delay = bitmap->FrameDelay;
  XInt32 frames = bitmap->NoOfFrames;
  XUInt32 period = (XUInt32)(delay * frames);
  if (!_this->timer) return;
  if (period == 0) {
    ViewsStopAnimation(_this, aTimerSlot);
    return;
  }
  XUInt32 time = _this->timer->Time;
  if (_this->animFrameNumber < 0)
    _this->startTime = time - (XUInt32)(delay * _this->FrameNumber);
  XUInt32 t = time - _this->startTime;
  XInt32 f = (XInt32)(t / (XUInt32)delay);
  if (t >= period) {
    _this->startTime = time - t % period;
    if (!_this->Endless) {
      if (frames - 1 != _this->animFrameNumber) {
        CoreView_invalidateExtent(_this);
        _this->animFrameNumber = frames - 1;
      }
      ViewsStopAnimation(_this, aTimerSlot);
      return;
    }
    f %= frames;
  }
  if (f != _this->animFrameNumber) {
    CoreView_invalidateExtent(_this);
    _this->animFrameNumber = f;
  }
}

template <typename View>
void ViewsSetAnimated(View _this, XBool value, XSlot aTimerSlot) {
  if (value == _this->Animated) return;
  _this->Animated = value;
  _this->animFrameNumber = -1;
  if (value) {
    _this->timer = EffectsEffectTimer();
    VqAttachObjObserver(aTimerSlot, _this->timer, 0);
    VqPostSignal(aTimerSlot, _this);
  } else if (_this->timer) {
    VqDetachObjObserver(aTimerSlot, _this->timer, 0);
    _this->timer = nullptr;
  }
  CoreView_invalidateExtent(_this);
}

template <typename View>
void ViewsSetFrameNumber(View _this, XInt32 value) {
  if (value < 0) value = 0;
  if (value == _this->FrameNumber && _this->animFrameNumber == -1) return;
  _this->FrameNumber = value;
  if (!_this->timer) _this->animFrameNumber = -1;
  CoreView_invalidateExtent(_this);
}

// Everything of a new bitmap but the invalidation, which the classes do
// after their own steps. Whether the bitmap changed.
template <typename View>
bool ViewsSwapBitmap(View _this, ResourcesBitmap value, XSlot aObserverSlot,
                     XSlot aTimerSlot) {
  if (value == _this->Bitmap) return false;
  if (_this->Bitmap && _this->Bitmap->Mutable)
    VqDetachObjObserver(aObserverSlot, _this->Bitmap, 0);
  _this->Bitmap = value;
  _this->animFrameNumber = -1;
  if (value && value->Mutable) VqAttachObjObserver(aObserverSlot, value, 0);
  if (_this->Animated) {
    ViewsSetAnimated(_this, 0, aTimerSlot);
    ViewsSetAnimated(_this, 1, aTimerSlot);
  }
  return true;
}
