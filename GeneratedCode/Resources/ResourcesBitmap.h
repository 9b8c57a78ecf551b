// A bitmap resource as an object: the engine bitmap loaded from a
// compiled-in resource, with the figures views need to show it.
#pragma once

#include "CoreResource.h"

struct _obj_ResourcesBitmap;
typedef _obj_ResourcesBitmap* ResourcesBitmap;

struct _obj_ResourcesBitmap : _obj_CoreResource {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XHandle bitmap;    // the engine XBitmap, or 0
  XInt32 FrameDelay; // ms between animation frames
  XInt32 NoOfFrames; // frames as the users see them
  XPoint FrameSize;
  XBool Animated; // more than one frame and a positive delay
  XBool Mutable;  // the contents change at run time
};

struct _vmt_ResourcesBitmap : _vmt_CoreResource {
  void (*OnSetFrameSize)(ResourcesBitmap _this, XPoint value);
  void (*Update)(ResourcesBitmap _this);
};

extern const XDescriptor<_vmt_ResourcesBitmap> __vmt_ResourcesBitmap;

// aArg is the XBmpRes to load, or 0 for an empty object.
void ResourcesBitmap__Init(ResourcesBitmap _this, XObject aLink, XHandle aArg);
void ResourcesBitmap__ReInit(ResourcesBitmap _this);
void ResourcesBitmap__Done(ResourcesBitmap _this);

// A resource's size is fixed: stops the system.
void ResourcesBitmap_OnSetFrameSize(ResourcesBitmap _this, XPoint value);
void ResourcesBitmap_Update(ResourcesBitmap _this);

inline void ResourcesBitmap__OnSetFrameSize(ResourcesBitmap _this,
                                            XPoint value) {
  VqVmt<_vmt_ResourcesBitmap>(_this)->OnSetFrameSize(_this, value);
}

inline void ResourcesBitmap__Update(ResourcesBitmap _this) {
  VqVmt<_vmt_ResourcesBitmap>(_this)->Update(_this);
}
