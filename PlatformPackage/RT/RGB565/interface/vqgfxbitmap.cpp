// Bitmaps: frames packed into surfaces, created at run time or loaded from
// resources on first use, and discarded again when the surface cache needs
// room for animations.
#include "vqalloc.h"
#include "vqbmpaccess.h"
#include "vqdebug.h"
#include "vqextrte.h"
#include "vqgfx.h"
#include "vqgfxbitmap.h"
#include "vqgfxconfig.h"
#include "vqgfxerrors.h"
#include "vqgfxtasks.h"
#include "vqobject.h"

// Memory of the whole record, kept behind it for freeing and accounting.
static int BlockSize(const XBitmap* aBitmap) {
  // The four parts lie in one block in this order: record, surface table, frame table and, only
  // with a mapping, one 16-bit entry per virtual frame. Mapping is tested but not followed, so a
  // header with just the counts filled in can be measured before the block exists.
  int size = static_cast<int>(sizeof(XBitmap)) +
             aBitmap->NoOfSurfaces * static_cast<int>(sizeof(XSurface*)) +
             aBitmap->NoOfFrames * static_cast<int>(sizeof(XBitmapFrame));
  // Without a mapping, virtual and real frame numbers are the same and no table is stored.
  if (aBitmap->Mapping)
    size += aBitmap->NoOfVirtFrames * static_cast<int>(sizeof(XUInt16));
  return size;
}

// Frames per surface of a lazily loaded animation.
static int FramesPerSurface(int aWidth, int aHeight) {
  // Both sides must be above 0, since the area is a divisor three times below.
  const int area = aWidth * aHeight;
  int g = 1024 / area;
  const int bySize = VqMaxSurfaceCacheSize / (32 * area);
  if (bySize > g)
    g = bySize;
  // Above 16384 pixels' worth of frames the count is pulled halfway back towards that mark. With
  // 32 x 32 frames (area 1024) and a VqMaxSurfaceCacheSize of 4194304, g starts at 1, bySize
  // raises it to 128, f is 16, and the result is (128 + 16) / 2 = 72.
  const int f = 16384 / area;
  if (f <= g)
    g = (g + f) / 2;
  // Frames larger than the limits give 0 by integer division; a surface must still hold at least
  // one frame.
  return g < 1 ? 1 : g;
}

// Narrows the column and row limits so that an animation spreads over several surfaces, which
// GetBitmapFrame then obtains group by group. A limit of 0 means none was set.
static void LimitForLazyLoading(int aWidth, int aHeight, int aFrames,
                                int* aColumns, int* aRows) {
  const int g = FramesPerSurface(aWidth, aHeight);
  // All frames fit into one group, so the caller's limits stay as they are.
  if (aFrames <= g)
    return;
  if (*aColumns && *aRows) {
    // Wide frames are stacked in a single column and tall or square ones set in a single row,
    // which keeps the surface closer to a square than the other way round.
    if (aWidth > aHeight)
      *aColumns = *aRows;
    else
      *aRows = *aColumns;
  } else if (aWidth > aHeight) {
    if (!*aRows) {
      *aColumns = 1;
      *aRows = g;
    } else {
      *aColumns = g;
    }
  } else if (!*aColumns) {
    *aRows = 1;
    *aColumns = g;
  } else {
    *aRows = g;
  }
}

// Computes the grid of frames on a surface, then allocates and fills the record. No surface is
// obtained here; the null Surface pointers tell GetBitmapFrame that the frames still have to be
// loaded. aColumns and aRows can only lower what fits into 2048 pixels.
static XBitmap* CreateBitmapRecord(int aFormat, int aWidth, int aHeight,
                                   int aDelay, int aFrames, int aVirtFrames,
                                   int aColumns, int aRows, int aOwnBorder,
                                   int aLazy) {
  // Zero or negative frame counts mean a single frame.
  if (aFrames <= 0)
    aFrames = 1;
  // The size is checked here because it is validated only further down, and FramesPerSurface would
  // divide by a zero area.
  if (aFrames > 1 && aLazy && aWidth > 0 && aHeight > 0)
    LimitForLazyLoading(aWidth, aHeight, aFrames, &aColumns, &aRows);

  int border, gap, columns, rows;
  // A frame of 2046 pixels plus a border pixel on both sides just fills 2048. Larger frames go
  // without borders and may reach 2048 themselves.
  if (aWidth > 2046 || aHeight > 2046) {
    if (aWidth < 1 || aWidth > 2048 || aHeight < 1 || aHeight > 2048) {
      VqErrorDD(VQ_ERROR_BAD_FRAME_SIZE, aWidth, aHeight);
      return nullptr;
    }
    border = gap = 0;
    columns = 2048 / aWidth;
    rows = 2048 / aHeight;
  } else {
    if (aWidth <= 0 || aHeight <= 0) {
      VqErrorDD(VQ_ERROR_BAD_FRAME_SIZE, aWidth, aHeight);
      return nullptr;
    }
    border = 1;
    // With a border of its own, each frame takes its size plus 2. Otherwise neighbours share one
    // border pixel, and a single extra pixel closes the far side, which is why the extent is then
    // 2047 instead of 2048.
    gap = aOwnBorder ? 2 : 1;
    const int extent = aOwnBorder ? 2048 : 2047;
    columns = extent / (aWidth + gap);
    rows = extent / (aHeight + gap);
  }
  if (aColumns > 0 && aColumns < columns)
    columns = aColumns;
  if (aRows > 0 && aRows < rows)
    rows = aRows;

  const int perSurface = columns * rows;
  XBitmap header{};
  // Rounds up: 10 frames at 4 per surface give (10 + 3) / 4 = 3 surfaces.
  header.NoOfSurfaces = (aFrames + perSurface - 1) / perSurface;
  header.NoOfFrames = aFrames;
  header.NoOfVirtFrames = aVirtFrames > aFrames ? aVirtFrames : aFrames;
  // The value 1 is a mere marker for BlockSize and for the test below; it is never dereferenced. A
  // mapping exists only when there are more virtual than real frames.
  header.Mapping = aVirtFrames > aFrames ? reinterpret_cast<XUInt16*>(1)
                                         : nullptr;
  const int size = BlockSize(&header);
  auto* bitmap = static_cast<XBitmap*>(
      VqAllocMemory(size, VQ_ERROR_NO_BITMAP_MEMORY, XAllocFailure::Report));
  if (!bitmap)
    return nullptr;
  // Zeroed tables matter: a null entry in Surfaces is a free slot, and a null Surface in a frame
  // means not loaded.
  VqZero(bitmap, size);
  bitmap->Format = aFormat;
  bitmap->FrameSize = XPoint{aWidth, aHeight};
  bitmap->FrameDelay = aDelay;
  bitmap->NoOfFrames = aFrames;
  bitmap->NoOfVirtFrames = header.NoOfVirtFrames;
  bitmap->NoOfSurfaces = header.NoOfSurfaces;
  // The tables follow the record in order of falling alignment, the 16-bit mapping last, matching
  // the sum in BlockSize.
  bitmap->Surfaces = reinterpret_cast<XSurface**>(bitmap + 1);
  bitmap->Frames =
      reinterpret_cast<XBitmapFrame*>(bitmap->Surfaces + bitmap->NoOfSurfaces);
  if (header.Mapping)
    bitmap->Mapping = reinterpret_cast<XUInt16*>(bitmap->Frames + aFrames);

  for (int i = 0; i < aFrames; i++) {
    // The slot starts again at 0 on each surface, and GroupSize relies on that repetition. With 10
    // x 10 frames, border 1, gap 1 and 3 columns, slot 4 is column 1 of row 1, at (12, 12).
    const int slot = i % perSurface;
    bitmap->Frames[i].Origin.X = border + (aWidth + gap) * (slot % columns);
    bitmap->Frames[i].Origin.Y = border + (aHeight + gap) * (slot / columns);
  }
  VqCountResourcesMemory(size);
  return bitmap;
}

// Frames per surface: the layout starts a new surface where the first
// frame's origin comes round again.
static int GroupSize(const XBitmap* aBitmap) {
  const XPoint first = aBitmap->Frames[0].Origin;
  for (int i = 1; i < aBitmap->NoOfFrames; i++)
    if (aBitmap->Frames[i].Origin.X == first.X &&
        aBitmap->Frames[i].Origin.Y == first.Y)
      return i;
  // No origin came round again, so one surface holds all frames.
  return aBitmap->NoOfFrames;
}

static void GroupOf(const XBitmap* aBitmap, int aFrame, int* aFirst,
                    int* aEnd) {
  // Groups start at multiples of the group size, and the last may be short: frame 9 of 10 in
  // groups of 4 gives first 8 and end 12, cut to 10.
  const int size = GroupSize(aBitmap);
  *aFirst = aFrame / size * size;
  *aEnd = *aFirst + size;
  if (*aEnd > aBitmap->NoOfFrames)
    *aEnd = aBitmap->NoOfFrames;
}

// By format: native, index8, alpha8, RGB565.
static int CreationError(int aFormat, int aConst) {
  static const int normal[4] = {
      VQ_ERROR_NO_NATIVE_SURFACE, VQ_ERROR_NO_INDEX8_SURFACE,
      VQ_ERROR_NO_ALPHA8_SURFACE, VQ_ERROR_NO_RGB565_SURFACE};
  static const int constant[4] = {
      VQ_ERROR_NO_CONST_NATIVE_SURFACE, VQ_ERROR_NO_CONST_INDEX8_SURFACE,
      VQ_ERROR_NO_CONST_ALPHA8_SURFACE, VQ_ERROR_NO_CONST_RGB565_SURFACE};
  // A format outside 0 to 3 would index past the tables, so it reports the native error.
  const int index = aFormat >= 0 && aFormat <= 3 ? aFormat : 0;
  return aConst ? constant[index] : normal[index];
}

static int BytesPerPixel(int aFormat) {
  return aFormat == VQ_PIXEL_FORMAT_NATIVE   ? 4
         : aFormat == VQ_PIXEL_FORMAT_RGB565 ? 2
                                             : 1;
}

// Clears every border row and column of a surface with bordered frames.
static void ClearBorders(XSurface* aSurface, int aWidth, int aHeight) {
  XSurfaceLockRecord lock;
  // The whole surface is locked for writing, because the borders run across its full width and
  // height.
  if (!VqLockSurface(aSurface, 0, 0, aSurface->Width, aSurface->Height, 0, 0,
                     VQ_LOCK_PIXEL_WRITE, &lock))
    return;
  const int bytes = BytesPerPixel(aSurface->Format);
  auto* base = static_cast<XUInt8*>(lock.Memory.Pixel1);
  const int pitch = lock.Memory.Pitch1Y;
  // The step of one frame plus one pixel fits the shared-border layout only. Three 10-pixel
  // columns make a surface 34 wide, with border columns at 0, 11, 22 and 33.
  for (int y = 0; y < aSurface->Height; y += aHeight + 1)
    VqZero(base + y * pitch, aSurface->Width * bytes);
  for (int y = 0; y < aSurface->Height; y++)
    for (int x = 0; x < aSurface->Width; x += aWidth + 1)
      VqZero(base + y * pitch + x * bytes, bytes);
  VqUnlockSurface(aSurface, &lock);
}

// RGB565 frames of resources repeat their edge pixels into their own border
// so that filtered scaling never pulls in a neighbour.
static void RepeatEdges(XSurfaceMemory* aRing, int aWidth, int aHeight) {
  // aRing starts at the ring's top-left corner and spans (aWidth + 2) x (aHeight + 2) pixels, so
  // the frame's own first pixel is one row down and two bytes in.
  auto* base = static_cast<XUInt8*>(aRing->Pixel1);
  const int pitch = aRing->Pitch1Y;
  VqCopy(base + 2, base + pitch + 2, aWidth * 2);
  VqCopy(base + (aHeight + 1) * pitch + 2, base + aHeight * pitch + 2,
         aWidth * 2);
  // The side columns come after the top and bottom rows: in those two rows the corner pixels are
  // taken from the copies just made.
  for (int y = 0; y < aHeight + 2; y++) {
    auto* row = reinterpret_cast<XUInt16*>(base + y * pitch);
    row[0] = row[1];
    row[aWidth + 1] = row[aWidth];
  }
}

// Loads one frame through a lock of its own. aRing is 0 or 1 and widens the locked area by that
// many pixels on each side, so that RepeatEdges can write the border under the same lock.
static void LoadFrame(XBitmap* aBitmap, XHandle aResource, XSurface* aSurface,
                      int aFrame, int aFirst, int aRing) {
  const XBitmapFrame& frame = aBitmap->Frames[aFrame];
  const int w = aBitmap->FrameSize.X;
  const int h = aBitmap->FrameSize.Y;
  const int index8 = aBitmap->Format == VQ_PIXEL_FORMAT_INDEX8;
  const int mode = VQ_LOCK_PIXEL_WRITE | (index8 ? VQ_LOCK_CLUT_WRITE : 0);
  XSurfaceLockRecord lock;
  if (!VqLockSurface(aSurface, frame.Origin.X - aRing, frame.Origin.Y - aRing,
                     w + 2 * aRing, h + 2 * aRing, 0, index8 ? 256 : 0, mode,
                     &lock)) {
    VqErrorPD(VQ_ERROR_LOCK_FOR_LOADING, aSurface, 0);
    return;
  }
  // The frames on a surface share its CLUT, so it is loaded once, with the first frame of the
  // group.
  if (index8 && aFrame == aFirst && !VqBmpLoadClut(aResource, &lock.Memory))
    VqErrorPD(VQ_ERROR_LOAD_CLUT, aBitmap->Resource, 0);
  // A copy is shifted to the frame's first pixel, while lock.Memory keeps pointing at the ring's
  // corner for RepeatEdges.
  XSurfaceMemory pixels = lock.Memory;
  if (aRing)
    pixels.Pixel1 = static_cast<XUInt8*>(pixels.Pixel1) + pixels.Pitch1Y +
                    pixels.Pitch1X;
  if (!VqBmpLoadFrame(aResource, aFrame, &pixels))
    VqErrorPD(VQ_ERROR_LOAD_PIXELS, aBitmap->Resource, 0);
  else if (aRing)
    RepeatEdges(&lock.Memory, w, h);
  VqUnlockSurface(aSurface, &lock);
}

// The surface for a group of frames of a resource bitmap: cached, constant
// over the resource's own pixels, or new and still to be filled. Stored rows
// end in two edge pixels, so a bordered frame at (1, 1) of a surface as wide
// as a stored row has its border one ring around the stored pixels.
static XSurface* ObtainResourceSurface(XBitmap* aBitmap, XHandle aResource,
                                       int aFirst, int aWidth, int aHeight,
                                       int aBorders, int* aFresh) {
  XSurfaceMemory memory{};
  const int direct = VqBmpGetFrameMemory(aResource, aFirst, &memory);
  // Steps back one row and one pixel, so that (0, 0) of the surface is the ring's corner and the
  // frame lands on its origin (1, 1).
  if (direct && aBorders)
    memory.Pixel1 = static_cast<XUInt8*>(memory.Pixel1) - memory.Pitch1Y -
                    memory.Pitch1X;
  // The resource's address and the group's first frame together identify the content, giving each
  // group of a resource its own pair of tags.
  const XUInt32 tag1 =
      static_cast<XUInt32>(reinterpret_cast<XHandle>(aBitmap->Resource));
  const XUInt32 tag2 = static_cast<XUInt32>(aFirst);
  // A surface found here already has its content. aFresh keeps the caller's 0, so nothing is
  // loaded into it again.
  if (XSurface* found = VqFindSurface(aBitmap->Format, aWidth, aHeight,
                                      aBitmap, tag1, tag2))
    return found;
  // A constant surface uses the resource's pixels in place and needs no filling, so only an
  // ordinary new surface is marked fresh.
  XSurface* surface =
      direct ? VqCreateConstSurface(aBitmap->Format, aWidth, aHeight, aBitmap,
                                    tag1, tag2, &memory)
             : VqCreateSurface(aBitmap->Format, aWidth, aHeight, aBitmap,
                               tag1, tag2);
  if (!surface) {
    VqErrorDD(CreationError(aBitmap->Format, direct), aWidth, aHeight);
    return nullptr;
  }
  *aFresh = !direct;
  return surface;
}

static XSurface* ObtainCreatedSurface(XBitmap* aBitmap, int aWidth,
                                      int aHeight, int* aFresh) {
  // Both tags are 0 because the content has no identity in a resource.
  if (XSurface* found =
          VqFindSurface(aBitmap->Format, aWidth, aHeight, aBitmap, 0, 0))
    return found;
  XSurface* surface =
      VqCreateSurface(aBitmap->Format, aWidth, aHeight, aBitmap, 0, 0);
  if (!surface)
    VqErrorDD(CreationError(aBitmap->Format, 0), aWidth, aHeight);
  *aFresh = 1;
  return surface;
}

static void FillSurface(XBitmap* aBitmap, XHandle aResource,
                        XSurface* aSurface, int aFirst, int aEnd,
                        int aBorders) {
  const int w = aBitmap->FrameSize.X;
  const int h = aBitmap->FrameSize.Y;
  const int rgb565 = aBitmap->Format == VQ_PIXEL_FORMAT_RGB565;
  // Without a resource there are no pixels to load and at most the borders are cleared. They are
  // left alone for native bitmaps under full off-screen updates, the same condition under which
  // VqCreateBitmap puts one frame on each surface.
  if (!aResource) {
    if (aBorders && !(aBitmap->Format == VQ_PIXEL_FORMAT_NATIVE &&
                      VqFullOffScreenBufferUpdate))
      ClearBorders(aSurface, w, h);
    return;
  }
  // RGB565 frames of resources are laid out with two pixels between them, which the steps in
  // ClearBorders would miss; their rings are written by RepeatEdges instead.
  if (aBorders && !rgb565)
    ClearBorders(aSurface, w, h);
  for (int i = aFirst; i < aEnd; i++)
    LoadFrame(aBitmap, aResource, aSurface, i, aFirst, aBorders && rgb565);
}

// Turns a virtual frame number into a frame whose surface is present. The first request for any
// frame of a group obtains the surface for the whole group; later ones just stamp it. Returns null
// for a null bitmap, a number out of range or a failed surface.
XBitmapFrame* GetBitmapFrame(XBitmap* aBitmap, XInt32 aFrameNo) {
  if (!aBitmap || aFrameNo < 0 || aFrameNo >= aBitmap->NoOfVirtFrames)
    return nullptr;
  // Several virtual frames may map to one real frame; the table's content is checked against the
  // real count before use.
  const int real = aBitmap->Mapping ? aBitmap->Mapping[aFrameNo] : aFrameNo;
  if (real >= aBitmap->NoOfFrames)
    return nullptr;
  XBitmapFrame* frame = &aBitmap->Frames[real];
  if (frame->Surface) {
    frame->Surface->Stamp = VqUpdateCycle;
    return frame;
  }

  // Entries are taken in order of first use, so the index into Surfaces says nothing about which
  // group a surface holds.
  int entry = 0;
  while (entry < aBitmap->NoOfSurfaces && aBitmap->Surfaces[entry])
    entry++;
  if (entry == aBitmap->NoOfSurfaces) {
    VqErrorPD(VQ_ERROR_NO_SURFACE_ENTRY, aBitmap->Resource, 0);
    return nullptr;
  }

  int first, end;
  GroupOf(aBitmap, real, &first, &end);
  XPoint low = aBitmap->Frames[first].Origin, high = low;
  for (int i = first; i < end; i++) {
    const XPoint o = aBitmap->Frames[i].Origin;
    low.X = o.X < low.X ? o.X : low.X;
    high.X = o.X > high.X ? o.X : high.X;
    low.Y = o.Y < low.Y ? o.Y : low.Y;
    high.Y = o.Y > high.Y ? o.Y : high.Y;
  }
  // The smallest origin equals the border width and is added once more for the far side. Three
  // 10-pixel columns with shared borders have origins from 1 to 23, giving 1 + 23 + 10 = 34. A
  // short last group gets a smaller surface.
  const int width = low.X + high.X + aBitmap->FrameSize.X;
  const int height = low.Y + high.Y + aBitmap->FrameSize.Y;
  // Bordered layouts start at (1, 1) and borderless ones at (0, 0), so the origin alone tells them
  // apart.
  const int borders = low.X == 1 && low.Y == 1;

  int fresh = 0;
  XHandle resource = 0;
  XSurface* surface;
  if (aBitmap->Resource) {
    // The resource stays open until the surface is filled, since FillSurface reads from the same
    // handle.
    resource = VqBmpOpen(aBitmap->Resource);
    surface = ObtainResourceSurface(aBitmap, resource, first, width, height,
                                    borders, &fresh);
  } else {
    surface = ObtainCreatedSurface(aBitmap, width, height, &fresh);
  }
  if (surface) {
    aBitmap->Surfaces[entry] = surface;
    // The whole group is linked at once, so its other frames take the short path above.
    for (int i = first; i < end; i++)
      aBitmap->Frames[i].Surface = surface;
    surface->Stamp = VqUpdateCycle;
    if (fresh)
      FillSurface(aBitmap, resource, surface, first, end, borders);
  }
  if (resource)
    VqBmpClose(resource);
  // On failure the entry and the frames stay null, so a later call tries again.
  return surface ? frame : nullptr;
}

XBitmap* VqCreateBitmap(int aFormat, XPoint aFrameSize, XInt32 aFrameDelay,
                        XInt32 aNoOfFrames) {
  if (aFormat == VQ_PIXEL_FORMAT_SCREEN) {
    VqError(VQ_ERROR_SCREEN_BITMAP);
    return nullptr;
  }
  // Used as both the column and the row limit: 1 forces one frame per surface, 0 leaves the layout
  // free.
  const int limit =
      aFormat == VQ_PIXEL_FORMAT_NATIVE && VqFullOffScreenBufferUpdate;
  XBitmap* bitmap = CreateBitmapRecord(
      aFormat, aFrameSize.X, aFrameSize.Y, aFrameDelay, aNoOfFrames,
      aNoOfFrames, limit, limit, 0,
      VqLazyLoadBitmaps && !VqLazyLoadBitmapsIfAnimatedOnly);
  if (!bitmap)
    return nullptr;
  // Surfaces are obtained up front even when the layout was limited for lazy loading. If one
  // fails, VqFreeBitmap gives back those already held.
  for (int i = 0; i < bitmap->NoOfFrames; i++)
    if (!GetBitmapFrame(bitmap, i)) {
      VqError(VQ_ERROR_CREATED_SURFACE);
      VqFreeBitmap(bitmap);
      return nullptr;
    }
  return bitmap;
}

// Each frame's opaque area; false when a frame cannot be measured.
static bool ReadOpaqueRects(XBitmap* aBitmap, XHandle aResource) {
  for (int i = 0; i < aBitmap->NoOfFrames; i++) {
    XInt32 x, y, w, h;
    if (!VqBmpGetFrameMetrics(aResource, i, &x, &y, &w, &h))
      return false;
    // Turns position and size into corners with Point2 exclusive: (2, 3) with size 10 x 5 becomes
    // (2, 3) to (12, 8).
    aBitmap->Frames[i].OpaqueRect = XRect{{x, y}, {x + w, y + h}};
  }
  return true;
}

// Builds the record from the resource's metrics and loads the frames at once unless lazy loading
// applies. The resource is closed again before that; GetBitmapFrame reopens it for each surface it
// obtains, so the resource must outlive the bitmap.
XBitmap* VqLoadBitmap(const XBmpRes* aResource) {
  const XHandle resource = aResource ? VqBmpOpen(aResource) : 0;
  if (!resource) {
    VqErrorPD(VQ_ERROR_OPEN_RESOURCE, aResource, 0);
    return nullptr;
  }
  XInt32 format, frames, virtFrames, width, height, delay;
  if (!VqBmpGetMetrics(resource, &format, &frames, &virtFrames, &width,
                       &height, &delay)) {
    VqBmpClose(resource);
    VqErrorPD(VQ_ERROR_RESOURCE_METRICS, aResource, 0);
    return nullptr;
  }
  XSurfaceMemory memory{};
  const int direct = VqBmpGetFrameMemory(resource, 0, &memory);
  // With the animated-only setting, lazy loading takes at least two virtual frames and a positive
  // delay, whatever VqLazyLoadBitmaps says. Eight frames with delay 0 are loaded at once.
  const int lazy = VqLazyLoadBitmapsIfAnimatedOnly
                       ? virtFrames >= 2 && delay > 0
                       : VqLazyLoadBitmaps;
  // Stored frames follow each other without the layout's gaps: each one
  // directly addressable gets a surface of its own.
  XBitmap* bitmap = CreateBitmapRecord(
      format, width, height, delay, frames, virtFrames, direct ? 1 : 0,
      direct ? 1 : 0, format == VQ_PIXEL_FORMAT_RGB565, lazy && !direct);
  if (!bitmap) {
    VqBmpClose(resource);
    return nullptr;
  }
  // The table must be in place before the first GetBitmapFrame, which translates numbers through
  // it.
  if (bitmap->Mapping)
    VqBmpLoadMappingTable(resource, bitmap->Mapping);
  if (!ReadOpaqueRects(bitmap, resource)) {
    VqErrorPD(VQ_ERROR_FRAME_METRICS, aResource, 0);
    VqFreeBitmap(bitmap);
    VqBmpClose(resource);
    return nullptr;
  }
  VqBmpClose(resource);
  bitmap->Resource = aResource;
  // Runs over virtual numbers, so a mapping entry beyond the real frames also makes loading fail.
  if (!lazy)
    for (int i = 0; i < bitmap->NoOfVirtFrames; i++)
      if (!GetBitmapFrame(bitmap, i)) {
        VqError(VQ_ERROR_LOAD_FRAMES);
        VqFreeBitmap(bitmap);
        return nullptr;
      }
  return bitmap;
}

void VqFreeBitmap(XBitmap* aBitmap) {
  if (!aBitmap)
    return;
  // The size has to be taken before the counts are zeroed below, or less would be subtracted than
  // CreateBitmapRecord added.
  VqCountResourcesMemory(-BlockSize(aBitmap));
  // A lazily loaded bitmap may hold only some of its surfaces, hence the null check.
  for (int i = 0; i < aBitmap->NoOfSurfaces; i++)
    if (aBitmap->Surfaces[i])
      VqFreeSurface(aBitmap->Surfaces[i]);
  aBitmap->NoOfFrames = 0;
  aBitmap->NoOfSurfaces = 0;
  VqFree(aBitmap);
}

void VqFlushBitmap(XBitmap* aBitmap) {
  if (!aBitmap)
    return;
  // Surfaces not obtained yet are skipped, as nothing can have been drawn into them.
  for (int i = 0; i < aBitmap->NoOfSurfaces; i++)
    if (aBitmap->Surfaces[i])
      VqFlushTasks(aBitmap->Surfaces[i]);
}

XBitmapLockRecord* VqLockBitmap(XBitmap* aBitmap, XInt32 aFrameNo,
                                XRect aArea, XBool aRead, XBool aWrite) {
  // This may load the frame's group first, so locking can fail for want of a surface.
  XBitmapFrame* frame = GetBitmapFrame(aBitmap, aFrameNo);
  if (!frame || aArea.Point1.X < 0 || aArea.Point1.Y < 0) {
    VqErrorPD(VQ_ERROR_LOCK_FRAME, aBitmap, aFrameNo);
    return nullptr;
  }
  // The far corner is clipped to the frame, while a negative near corner is an error. On a 100 x
  // 50 frame, (90, 40) to (120, 60) locks 10 x 10 pixels.
  if (aArea.Point2.X > aBitmap->FrameSize.X)
    aArea.Point2.X = aBitmap->FrameSize.X;
  if (aArea.Point2.Y > aBitmap->FrameSize.Y)
    aArea.Point2.Y = aBitmap->FrameSize.Y;
  // An empty area gives null without reporting an error.
  if (aArea.Point2.X <= aArea.Point1.X || aArea.Point2.Y <= aArea.Point1.Y)
    return nullptr;

  XSurface* surface = frame->Surface;
  XSurfaceLockRecord lock;
  const int mode =
      (aRead ? VQ_LOCK_PIXEL_READ : 0) | (aWrite ? VQ_LOCK_PIXEL_WRITE : 0);
  // Adding the frame's origin turns frame coordinates into surface coordinates.
  if (!VqLockSurface(surface, aArea.Point1.X + frame->Origin.X,
                     aArea.Point1.Y + frame->Origin.Y,
                     aArea.Point2.X - aArea.Point1.X,
                     aArea.Point2.Y - aArea.Point1.Y, 0, 0, mode, &lock)) {
    VqErrorPD(VQ_ERROR_LOCK_SURFACE, surface, 0);
    return nullptr;
  }
  // The allocator is told to stay quiet so that the surface can be unlocked before the error is
  // reported.
  auto* record = static_cast<XBitmapLockRecord*>(
      VqAllocMemory(sizeof(XBitmapLockRecord), VQ_ERROR_NO_BITMAP_LOCK_MEMORY,
                    XAllocFailure::Quiet));
  if (!record) {
    VqUnlockSurface(surface, &lock);
    VqError(VQ_ERROR_NO_BITMAP_LOCK_MEMORY);
    return nullptr;
  }
  record->Pixel1 = lock.Memory.Pixel1;
  record->Pitch1X = lock.Memory.Pitch1X;
  record->Pitch1Y = lock.Memory.Pitch1Y;
  record->Pixel2 = lock.Memory.Pixel2;
  record->Pitch2X = lock.Memory.Pitch2X;
  record->Pitch2Y = lock.Memory.Pitch2Y;
  // The complete driver lock is kept beside the public fields because VqUnlockBitmap must hand it
  // back to VqUnlockSurface.
  record->Lock = lock;
  record->Surface = surface;
  VqCountResourcesMemory(sizeof(XBitmapLockRecord));
  return record;
}

void VqUnlockBitmap(XBitmapLockRecord* aLock) {
  if (!aLock || !aLock->Surface)
    return;
  // The surface is released first, since the lock data lives in the record freed next.
  VqUnlockSurface(aLock->Surface, &aLock->Lock);
  VqFree(aLock);
  VqCountResourcesMemory(-static_cast<int>(sizeof(XBitmapLockRecord)));
}

void VqModifyBitmapPalette(XBitmap* aBitmap, XInt32 aIndex, XInt32 aCount,
                           const XColor* aColors) {
  if (!aBitmap || aBitmap->Format != VQ_PIXEL_FORMAT_INDEX8) {
    VqErrorPD(VQ_ERROR_PALETTE_BITMAP, aBitmap, 0);
    return;
  }
  // The range may end exactly at 256: index 250 takes up to 6 colours.
  if (!aColors || aIndex < 0 || aCount <= 0 || aIndex + aCount > 256) {
    VqErrorPD(VQ_ERROR_PALETTE_RANGE, aBitmap, 0);
    return;
  }
  if (aBitmap->Resource) {
    VqErrorPD(VQ_ERROR_PALETTE_RESOURCE, aBitmap, 0);
    return;
  }
  // Obtains any surface still absent, so that the loop below finds no null entry in Surfaces.
  for (int i = 0; i < aBitmap->NoOfVirtFrames; i++)
    if (!GetBitmapFrame(aBitmap, i)) {
      VqErrorPD(VQ_ERROR_PALETTE_FRAME, aBitmap, i);
      return;
    }
  // Each surface has a CLUT of its own, so the same colours are written to each to keep the frames
  // alike.
  for (int s = 0; s < aBitmap->NoOfSurfaces; s++) {
    XSurface* surface = aBitmap->Surfaces[s];
    XSurfaceLockRecord lock;
    // The empty pixel area goes with a lock of CLUT entries alone.
    if (!VqLockSurface(surface, 0, 0, 0, 0, aIndex, aCount,
                       VQ_LOCK_CLUT_WRITE, &lock)) {
      VqErrorPD(VQ_ERROR_PALETTE_LOCK, surface, 0);
      return;
    }
    for (int i = 0; i < aCount; i++)
      lock.Memory.Clut[i] =
          VqPackClutEntry(aColors[i].Red, aColors[i].Green, aColors[i].Blue,
                          aColors[i].Alpha);
    VqUnlockSurface(surface, &lock);
  }
}
