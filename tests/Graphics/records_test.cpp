// The records of the resource, canvas and path classes: fields at the
// offsets their order gives, the collector's sections, the descriptors'
// names, ancestors and slot counts. Later classes derive from these, so a
// change here would move every field after them.
#include <gtest/gtest.h>

#include <cstddef>

#include "CoreResource.h"
#include "GraphicsArcPath.h"
#include "GraphicsCanvas.h"
#include "GraphicsPath.h"
#include "ResourcesBitmap.h"
#include "ResourcesFont.h"

namespace {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// The numbers hold for 4-byte pointers: the object's own part fills 16 bytes and the resource
// handle the next four. A record with fields in both base and derived class is not standard
// layout, hence the silenced offsetof warning.
static_assert(offsetof(_obj_CoreResource, resource) == 16 &&
              sizeof(_obj_CoreResource) == 20);
// FrameSize takes 8 bytes, the two flags one byte each at 40 and 41, and padding rounds 42 up to
// 44, where the canvas's first field starts.
static_assert(offsetof(_obj_ResourcesBitmap, bitmap) == 20 &&
              offsetof(_obj_ResourcesBitmap, FrameDelay) == 24 &&
              offsetof(_obj_ResourcesBitmap, NoOfFrames) == 28 &&
              offsetof(_obj_ResourcesBitmap, FrameSize) == 32 &&
              offsetof(_obj_ResourcesBitmap, Animated) == 40 &&
              offsetof(_obj_ResourcesBitmap, Mutable) == 41 &&
              sizeof(_obj_ResourcesBitmap) == 44);
static_assert(offsetof(_obj_ResourcesFont, font) == 20 &&
              offsetof(_obj_ResourcesFont, Leading) == 24 &&
              offsetof(_obj_ResourcesFont, Descent) == 28 &&
              offsetof(_obj_ResourcesFont, Ascent) == 32 &&
              sizeof(_obj_ResourcesFont) == 36);
// OnDraw is a slot of 8 bytes (44 to 52) and InvalidArea a rectangle of 16 (52 to 68). The flag at
// 72 is padded to a full word, which gives 76.
static_assert(offsetof(_obj_GraphicsCanvas, OnDraw) == 44 &&
              offsetof(_obj_GraphicsCanvas, InvalidArea) == 52 &&
              offsetof(_obj_GraphicsCanvas, DstFrameNr) == 68 &&
              offsetof(_obj_GraphicsCanvas, attached) == 72 &&
              sizeof(_obj_GraphicsCanvas) == 76);
static_assert(offsetof(_obj_GraphicsPath, path) == 16 &&
              sizeof(_obj_GraphicsPath) == 20);
// Eight fields of 4 bytes follow the 20 bytes of the path record: 20 + 8 * 4 = 52.
static_assert(offsetof(_obj_GraphicsArcPath, NoOfEdges) == 20 &&
              offsetof(_obj_GraphicsArcPath, EndAngle) == 24 &&
              offsetof(_obj_GraphicsArcPath, StartAngle) == 28 &&
              offsetof(_obj_GraphicsArcPath, InnerRadiusY) == 32 &&
              offsetof(_obj_GraphicsArcPath, InnerRadiusX) == 36 &&
              offsetof(_obj_GraphicsArcPath, RadiusY) == 40 &&
              offsetof(_obj_GraphicsArcPath, RadiusX) == 44 &&
              offsetof(_obj_GraphicsArcPath, Style) == 48 &&
              sizeof(_obj_GraphicsArcPath) == 52);
// Two slots after the object's three: OnSetFrameSize, then Update.
static_assert(offsetof(_vmt_ResourcesBitmap, OnSetFrameSize) ==
                  sizeof(_vmt_XObject) &&
              offsetof(_vmt_ResourcesBitmap, Update) ==
                  sizeof(_vmt_XObject) + sizeof(void*) &&
              sizeof(_vmt_ResourcesBitmap) ==
                  sizeof(_vmt_XObject) + 2 * sizeof(void*));
#pragma GCC diagnostic pop

// What one descriptor must hold, written out as plain numbers so that an unintended change of a
// record cannot change the expectation along with it.
struct Expected {
  const XClassHead* Descriptor;
  const char* Name;
  const XClassInfo* Ancestor;
  XInt32 Size;
  // Start offsets of the collector's six sections, each running up to the next start. Equal
  // neighbours mean an empty section: {44, 44, 52, 52, 52, 52} leaves the first empty and gives
  // the second the 8 bytes of OnDraw. With six equal numbers the class adds nothing but plain data
  // in the last section.
  XInt32 GCInfo[6];
};

// Each row names its direct ancestor, so together the rows also check the chain from the canvas
// over the bitmap and the resource up to the object.
TEST(Records, DescriptorsNameTheClassAndItsSections) {
  const Expected cases[] = {
      {&__vmt_CoreResource,
       "Core::Resource",
       &__vmt_XObject,
       20,
       {16, 16, 16, 16, 16, 16}},
      {&__vmt_ResourcesBitmap,
       "Resources::Bitmap",
       &__vmt_CoreResource,
       44,
       {20, 20, 20, 20, 20, 20}},
      {&__vmt_ResourcesFont,
       "Resources::Font",
       &__vmt_CoreResource,
       36,
       {20, 20, 20, 20, 20, 20}},
      {&__vmt_GraphicsCanvas,
       "Graphics::Canvas",
       &__vmt_ResourcesBitmap,
       76,
       {44, 44, 52, 52, 52, 52}},
      {&__vmt_GraphicsPath,
       "Graphics::Path",
       &__vmt_XObject,
       20,
       {16, 16, 16, 16, 16, 16}},
      {&__vmt_GraphicsArcPath,
       "Graphics::ArcPath",
       &__vmt_GraphicsPath,
       52,
       {20, 20, 20, 20, 20, 20}},
  };
  for (const Expected& c : cases) {
    EXPECT_EQ(c.Descriptor->_MagicNo, VQ_CLASS_MAGIC) << c.Name;
    // Names are compared as text, ancestors by address: a derived class must point to the very
    // descriptor of its base, not to an equal copy.
    EXPECT_STREQ(c.Descriptor->_Name, c.Name);
    EXPECT_EQ(c.Descriptor->_Ancestor, c.Ancestor) << c.Name;
    EXPECT_EQ(c.Descriptor->_Size, c.Size) << c.Name;
    for (int i = 0; i < 6; i++)
      EXPECT_EQ(c.Descriptor->_GCInfo[i], c.GCInfo[i]) << c.Name << " " << i;
  }
  // The canvas overrides both of the bitmap's slots; the table ends with 0.
  EXPECT_NE(__vmt_GraphicsCanvas.OnSetFrameSize,
            __vmt_ResourcesBitmap.OnSetFrameSize);
  EXPECT_NE(__vmt_GraphicsCanvas.Update, __vmt_ResourcesBitmap.Update);
  EXPECT_EQ(__vmt_GraphicsCanvas._Reserved, 0);
  EXPECT_EQ(__vmt_ResourcesBitmap._Reserved, 0);
}

} // namespace
