/*
 * Turns constant bitmap records into surface memory along two separate paths. A raw frame is used
 * where it lies, by computing its address and pitches, while a compressed frame is expanded into
 * memory the caller has locked and then has its red and blue exchanged. Each path returns 0 for
 * bitmaps of the other kind. The record is checked once, on opening; later calls cast the handle
 * back to the record and keep no state of their own.
 */
#include "vqbmpaccess.h"

#include "vqdebug.h"
#include "vqextpxl_RGB565.h"
#include "vqextrte.h"
#include "vqgfxcoreerrors.h"
#include "vqresource.h"

// Stored formats.
static constexpr XInt32 StoredRGBA8888 = 1;
static constexpr XInt32 StoredRGB565 = 7;
static constexpr XInt32 StoredIndex8 = 11;
static constexpr XInt32 StoredAlpha8 = 12;

int VqBmpInit() {
  return 1;
}

void VqBmpDone() {}

static int PixelSize(XInt32 aFormat) {
  switch (aFormat) {
  case StoredRGBA8888:
    return 4;
  case StoredRGB565:
    return 2;
  default:
    return 1;
  }
}

// Raw RGBA8888 and RGB565 data begins with one pixel holding the
// byte-order mark.
static int MarkSize(XInt32 aFormat) {
  return aFormat == StoredRGBA8888 || aFormat == StoredRGB565
             ? PixelSize(aFormat)
             : 0;
}

[[noreturn]] static void Reject(int aCode, const XBmpRes* aResource) {
  VqErrorS(aCode, aResource->Name);
  VqPanic();
}

// The code under which a record cannot be used, or 0.
static int CheckRecord(const XBmpRes* aResource) {
  // The magic number is tested first, as the other fields mean nothing in a record that is not a
  // bitmap.
  XUInt32 magic = aResource->MagicNo;
  if (magic < VQ_MAGIC_NO_BITMAP || magic > VQ_MAGIC_NO_BITMAP_R270)
    return VQ_ERROR_BITMAP_MAGIC;
  XInt32 format = aResource->Format;
  if (format != StoredRGBA8888 && format != StoredRGB565 &&
      format != StoredIndex8 && format != StoredAlpha8)
    return VQ_ERROR_BITMAP_FORMAT;
  if (magic != VQ_MAGIC_NO_BITMAP)
    return VQ_ERROR_BITMAP_ROTATED;
  // Compressed records skip the mark checks: their Clut[0] holds the number of colours, which
  // VqBmpLoadClut reads, and not a mark.
  if (aResource->Compressed)
    return 0;
  if (format == StoredRGBA8888 &&
      *(const XUInt32*)aResource->Pixel1 != VQ_BMP_BYTE_ORDER_MARK32)
    return VQ_ERROR_BITMAP_MARK32;
  if (format == StoredIndex8 && aResource->Clut[0] != VQ_BMP_BYTE_ORDER_MARK32)
    return VQ_ERROR_BITMAP_CLUT_MARK;
  if (format == StoredRGB565 &&
      *(const XUInt16*)aResource->Pixel1 != VQ_BMP_BYTE_ORDER_MARK16)
    return VQ_ERROR_BITMAP_MARK16;
  return 0;
}

XHandle VqBmpOpen(const XBmpRes* aResource) {
  if (!aResource)
    return 0;
  if (int code = CheckRecord(aResource))
    Reject(code, aResource);
  // The handle is the record itself, so nothing is allocated and VqBmpClose has nothing to
  // release.
  return (XHandle)aResource;
}

void VqBmpClose(XHandle) {}

static const XBmpRes* BitmapOf(XHandle aHandle) {
  return (const XBmpRes*)aHandle;
}

// Covers a null bitmap as well, so the frame calls that start with this test accept a 0 handle and
// return 0.
static int IsFrame(const XBmpRes* aBitmap, XInt32 aFrameNo) {
  return aBitmap && aFrameNo >= 0 && aFrameNo < aBitmap->NoOfFrames;
}

// Counts up to the end mark, which every sequence must have. A sequence that starts with the mark
// has length 0.
static int MappingLength(const XBmpRes* aBitmap) {
  int count = 0;
  while (aBitmap->Mapping[count] != VQ_BMP_MAPPING_END)
    count++;
  return count;
}

static XInt32 SurfaceFormatOf(XInt32 aFormat) {
  switch (aFormat) {
  case StoredRGB565:
    return VQ_PIXEL_FORMAT_RGB565;
  case StoredIndex8:
    return VQ_PIXEL_FORMAT_INDEX8;
  case StoredAlpha8:
    return VQ_PIXEL_FORMAT_ALPHA8;
  default:
    return VQ_PIXEL_FORMAT_NATIVE;
  }
}

int VqBmpGetMetrics(XHandle aHandle, XInt32* aFormat, XInt32* aNoOfFrames,
                    XInt32* aNoOfVirtFrames, XInt32* aFrameWidth,
                    XInt32* aFrameHeight, XInt32* aFrameDelay) {
  // Unlike the frame calls, this needs a handle other than 0. An empty animation sequence makes
  // the virtual frames equal to the stored ones.
  const XBmpRes* bitmap = BitmapOf(aHandle);
  *aFormat = SurfaceFormatOf(bitmap->Format);
  *aNoOfFrames = bitmap->NoOfFrames;
  *aNoOfVirtFrames = bitmap->Mapping[0] == VQ_BMP_MAPPING_END
                         ? bitmap->NoOfFrames
                         : MappingLength(bitmap);
  *aFrameWidth = bitmap->FrameWidth;
  *aFrameHeight = bitmap->FrameHeight;
  *aFrameDelay = bitmap->FrameDelay;
  return 1;
}

int VqBmpGetFrameMetrics(XHandle aHandle, XInt32 aFrameNo, XInt32* aOpqX,
                         XInt32* aOpqY, XInt32* aOpqWidth, XInt32* aOpqHeight) {
  const XBmpRes* bitmap = BitmapOf(aHandle);
  if (!IsFrame(bitmap, aFrameNo))
    return 0;
  const XBmpFrameRes* frame = bitmap->Frames + aFrameNo;
  *aOpqX = frame->OpqX;
  *aOpqY = frame->OpqY;
  *aOpqWidth = frame->OpqWidth;
  *aOpqHeight = frame->OpqHeight;
  return 1;
}

int VqBmpGetFrameMemory(XHandle aHandle, XInt32 aFrameNo,
                        XSurfaceMemory* aMemory) {
  const XBmpRes* bitmap = BitmapOf(aHandle);
  if (!IsFrame(bitmap, aFrameNo) || bitmap->Compressed)
    return 0;
  int size = PixelSize(bitmap->Format);
  // The frame's Pixel1 is a byte offset that does not count the byte-order mark, so the mark is
  // added for every frame.
  const XUInt8* pixels = (const XUInt8*)bitmap->Pixel1 +
                         bitmap->Frames[aFrameNo].Pixel1 +
                         MarkSize(bitmap->Format);
  aMemory->Pixel1 = (XUInt8*)pixels;
  aMemory->Pitch1X = size;
  // Raw rows are stored two pixels longer than the frame is wide: an RGB565 frame of width 10 has
  // a pitch of 24 bytes.
  aMemory->Pitch1Y = (bitmap->FrameWidth + 2) * size;
  aMemory->Pixel2 = nullptr;
  aMemory->Pitch2X = 0;
  aMemory->Pitch2Y = 0;
  // Entry 0 is the byte-order mark; the colours start at entry 1.
  aMemory->Clut = bitmap->Format == StoredIndex8
                      ? (XUInt32*)(bitmap->Clut + 1)
                      : nullptr;
  return 1;
}

// Decompressed RGB565 has red in bits 0..4; the surface wants blue there.
static void SwapRedBlue565(XUInt8* aRow, int aCount) {
  XUInt16* pixel = (XUInt16*)aRow;
  for (int i = 0; i < aCount; i++) {
    XUInt16 p = pixel[i];
    // Green stays in place while the outer five bits change sides: 0xF800 becomes 0x001F.
    pixel[i] = (XUInt16)((p & 0x07E0) | p >> 11 | (p & 0x1F) << 11);
  }
}

// Stored RGBA8888 has red in its lowest byte; NATIVE has blue there.
static void SwapRedBlue32(XUInt32* aPixel, int aCount) {
  for (int i = 0; i < aCount; i++) {
    XUInt32 p = aPixel[i];
    // Alpha and green stay: 0xFF112233 becomes 0xFF332211. A second pass would undo the first, so
    // each pixel must be swapped just once.
    aPixel[i] = (p & 0xFF00FF00u) | (p >> 16 & 0xFF) | (p & 0xFF) << 16;
  }
}

int VqBmpLoadFrame(XHandle aHandle, XInt32 aFrameNo, XSurfaceMemory* aMemory) {
  const XBmpRes* bitmap = BitmapOf(aHandle);
  if (!IsFrame(bitmap, aFrameNo) || !bitmap->Compressed)
    return 0;
  int width = bitmap->FrameWidth, height = bitmap->FrameHeight;
  int rowLength = width * PixelSize(bitmap->Format);
  // The decoder takes its words as unsigned int (XUInt32 is unsigned long
  // on the board's compiler).
  const unsigned int* stream =
      (const unsigned int*)((const XUInt8*)bitmap->Pixel1 +
                            bitmap->Frames[aFrameNo].Pixel1);
  XUInt8* dst = (XUInt8*)aMemory->Pixel1;
  int pitch = aMemory->Pitch1Y;
  VqDecompress(stream, dst, rowLength, pitch, rowLength * height,
               VQ_STREAM_SIZE_UNKNOWN);

  // Works in place on the decoded rows, stepping by the surface's pitch, which may exceed the row
  // length. Byte order comes first because the swap picks channels out of whole pixel values.
  // Index8 and Alpha8 rows stay as decoded.
  for (int y = 0; y < height; y++, dst += pitch)
    if (bitmap->Format == StoredRGB565) {
      VqAdaptByteOrder2(dst, width);
      SwapRedBlue565(dst, width);
    } else if (bitmap->Format == StoredRGBA8888) {
      VqAdaptByteOrder4(dst, width);
      SwapRedBlue32((XUInt32*)dst, width);
    }
  return 1;
}

int VqBmpLoadClut(XHandle aHandle, XSurfaceMemory* aMemory) {
  const XBmpRes* bitmap = BitmapOf(aHandle);
  // A raw Index8 bitmap is refused because VqBmpGetFrameMemory already points the surface at the
  // table in the resource.
  if (!bitmap || bitmap->Format != StoredIndex8 || !bitmap->Compressed)
    return 0;
  XUInt32* clut = (XUInt32*)aMemory->Clut;
  // A table never holds more than the 256 entries of the surface's CLUT.
  XUInt32 count = bitmap->Clut[0] < 256 ? bitmap->Clut[0] : 256;
  // Clears all 256 entries first, so a table of 16 colours leaves the other 240 at 0; the swap
  // below does not change zeros.
  VqZero(clut, 256 * 4);
  VqCopy(clut, bitmap->Clut + 1, (int)count * 4);
  SwapRedBlue32(clut, 256);
  return 1;
}

// The table needs room for the whole sequence, two bytes an entry. For an empty sequence this
// returns 0, although VqBmpGetMetrics then reports the stored frame count as virtual frames.
int VqBmpLoadMappingTable(XHandle aHandle, XUInt16* aTable) {
  const XBmpRes* bitmap = BitmapOf(aHandle);
  int count = MappingLength(bitmap);
  VqCopy(aTable, bitmap->Mapping, count * 2);
  return count;
}
