/*
 * Loads a compiled-in bitmap resource into an engine bitmap, copies the figures views need out of
 * it, and frees it again in Done. FrameSize can't be set and Update does nothing here; both are
 * reached through the method table, so a derived class can replace them.
 */
#include "ResourcesBitmap.h"

#include "CoreTypes.h"
#include "vqdebug.h"
#include "vqgfx.h"
#include "vqstring.h"

static constexpr XConstantString
    FrameSizeReadOnly(u"The property 'FrameSize' is READ ONLY.");

static void Load(ResourcesBitmap _this, const XBmpRes* aResource) {
  XBitmap* bitmap = VqLoadBitmap(aResource);
  // On failure none of the fields below is touched, and NoOfFrames stays at the 1 Init has set.
  if (!bitmap) return;
  _this->bitmap = reinterpret_cast<XHandle>(bitmap);
  _this->FrameSize = bitmap->FrameSize;
  _this->FrameDelay = bitmap->FrameDelay;
  _this->NoOfFrames = bitmap->NoOfVirtFrames;
  // Both are needed: 8 frames at 40 ms animate, 8 frames with delay 0 are a set of stills.
  _this->Animated = _this->NoOfFrames > 1 && _this->FrameDelay > 0;
}

void ResourcesBitmap__Init(ResourcesBitmap _this, XObject aLink, XHandle aArg) {
  CoreResource__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_ResourcesBitmap;
  _this->VMT = &__vmt_ResourcesBitmap;
  _this->NoOfFrames = 1;
  if (aArg) Load(_this, reinterpret_cast<const XBmpRes*>(aArg));
}

void ResourcesBitmap__ReInit(ResourcesBitmap _this) {
  CoreResource__ReInit(_this);
}

void ResourcesBitmap__Done(ResourcesBitmap _this) {
  if (_this->bitmap) VqFreeBitmap(reinterpret_cast<XBitmap*>(_this->bitmap));
  _this->bitmap = 0;
  _this->FrameDelay = 0;
  _this->NoOfFrames = 1;
  _this->FrameSize = XPoint{0, 0};
  _this->Animated = 0;
  _this->Mutable = 0;
  _this->VMT = &__vmt_CoreResource;
  CoreResource__Done(_this);
}

void ResourcesBitmap_OnSetFrameSize(ResourcesBitmap, XPoint) {
  VqThrow(FrameSizeReadOnly.String());
}

void ResourcesBitmap_Update(ResourcesBitmap) {}

const XDescriptor<_vmt_ResourcesBitmap> __vmt_ResourcesBitmap = {
    VqClassHead<_obj_ResourcesBitmap, _obj_CoreResource>("Resources::Bitmap",
                                                         &__vmt_CoreResource),
    VqProc<ResourcesBitmap__Init>,
    VqProc<ResourcesBitmap__ReInit>,
    VqProc<ResourcesBitmap__Done>,
    ResourcesBitmap_OnSetFrameSize,
    ResourcesBitmap_Update,
    0};
