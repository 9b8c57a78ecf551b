// Drawing single lines of text: the pen walk's glyphs are recorded as text
// tasks in any of the four orientations.
#include "vqgfxfont.h"

#include "vqdebug.h"
#include "vqgfx.h"
#include "vqgfxdrawcommon.h"
#include "vqgfxerrors.h"
#include "vqgfxtasks.h"
#include "vqgfxtextwalk.h"

using namespace vqfont;

// Text space: u runs along the text from its origin, v down across it from
// the baseline. Everything is computed in frame coordinates and moved by the
// frame's origin when recorded.

namespace {

struct XTextSpace {
  XInt32 Orientation;
  XPoint Origin; // pen start on the baseline
};

// The text being recorded: what every run shares.
struct XTextDrawing {
  XBitmap* Bitmap;
  XSurface* Surface;
  XPoint Offset; // the frame's origin in the surface
  XTextSpace Space;
  XRect Area;         // visible area in frame coordinates
  XInt32 First, Last; // visible pen range
  XRect Rect;         // destination rectangle in frame coordinates
  XPoint Src;
  XInt32 Orientation;
  vqdraw::XColors Colors;
  XInt16 Flags;
};

struct XTextRun {
  XIssue* Issue;
  XDrawTextData* Data;
  XInt32 Left;  // first glyph's left edge in u
  XInt32 Right; // end of the last glyph in u
};

} // namespace

static XInt32 Min(XInt32 aA, XInt32 aB) {
  return aA < aB ? aA : aB;
}

static XInt32 Max(XInt32 aA, XInt32 aB) {
  return aA > aB ? aA : aB;
}

static XRect Intersect(XRect aA, XRect aB) {
  return {{Max(aA.Point1.X, aB.Point1.X), Max(aA.Point1.Y, aB.Point1.Y)},
          {Min(aA.Point2.X, aB.Point2.X), Min(aA.Point2.Y, aB.Point2.Y)}};
}

static bool IsEmptyRect(XRect aRect) {
  return aRect.Point1.X >= aRect.Point2.X || aRect.Point1.Y >= aRect.Point2.Y;
}

static bool IsValidOrientation(XInt32 aOrientation) {
  return aOrientation == 0 || aOrientation == 90 || aOrientation == 180 ||
         aOrientation == 270;
}

// The text starts at the rectangle's corner where the rotated text begins,
// moved back by the source position.
static XTextSpace TextSpaceOf(XInt32 aOrientation, XRect aRect, XPoint aSrc) {
  const XRect r = aRect;
  switch (aOrientation) {
  case 90:
    return {90, {r.Point1.X - aSrc.Y, r.Point2.Y + aSrc.X}};
  case 180:
    return {180, {r.Point2.X + aSrc.X, r.Point2.Y + aSrc.Y}};
  case 270:
    return {270, {r.Point2.X + aSrc.Y, r.Point1.Y - aSrc.X}};
  default:
    return {0, {r.Point1.X - aSrc.X, r.Point1.Y - aSrc.Y}};
  }
}

// The frame area of the text-space box u1..u2 by v1..v2.
static XRect AreaOf(const XTextSpace& aSpace, XInt32 aU1, XInt32 aU2,
                    XInt32 aV1, XInt32 aV2) {
  const XPoint o = aSpace.Origin;
  switch (aSpace.Orientation) {
  case 90:
    return {{o.X + aV1, o.Y - aU2}, {o.X + aV2, o.Y - aU1}};
  case 180:
    return {{o.X - aU2, o.Y - aV2}, {o.X - aU1, o.Y - aV1}};
  case 270:
    return {{o.X - aV2, o.Y + aU1}, {o.X - aV1, o.Y + aU2}};
  default:
    return {{o.X + aU1, o.Y + aV1}, {o.X + aU2, o.Y + aV2}};
  }
}

// The pen range [first, last) along the text that the area shows.
static void PenRangeOf(const XTextSpace& aSpace, XRect aArea, XInt32* aFirst,
                       XInt32* aLast) {
  const XPoint o = aSpace.Origin;
  switch (aSpace.Orientation) {
  case 90:
    *aFirst = o.Y - aArea.Point2.Y;
    *aLast = o.Y - aArea.Point1.Y;
    break;
  case 180:
    *aFirst = o.X - aArea.Point2.X;
    *aLast = o.X - aArea.Point1.X;
    break;
  case 270:
    *aFirst = aArea.Point1.Y - o.Y;
    *aLast = aArea.Point2.Y - o.Y;
    break;
  default:
    *aFirst = aArea.Point1.X - o.X;
    *aLast = aArea.Point2.X - o.X;
    break;
  }
}

static XInt16 Short(XInt32 aValue) {
  return static_cast<XInt16>(aValue);
}

static bool StartRun(const XTextDrawing& aText, const XPenWalk& aWalk,
                     const XWalkGlyph& aGlyph, XTextRun* aRun) {
  aRun->Issue = VqInitIssue(aText.Surface);
  if (!aRun->Issue) {
    VqErrorPD(VQ_ERROR_TEXT_NO_ROOM, aText.Bitmap, 0);
    return false;
  }
  aRun->Data = static_cast<XDrawTextData*>(
      VqAllocTaskData(aRun->Issue, sizeof(XDrawTextData)));
  if (!aRun->Data) {
    // Full to the brim: a fresh issue has room.
    VqFlushTasks(aText.Surface);
    aRun->Issue = VqInitIssue(aText.Surface);
    aRun->Data = aRun->Issue ? static_cast<XDrawTextData*>(VqAllocTaskData(
                                   aRun->Issue, sizeof(XDrawTextData)))
                             : nullptr;
    if (!aRun->Data) {
      VqErrorPD(VQ_ERROR_TEXT_NO_ROOM, aText.Bitmap, 0);
      return false;
    }
  }
  XDrawTextData* data = aRun->Data;
  data->X1 = Short(aText.Rect.Point1.X + aText.Offset.X);
  data->Y1 = Short(aText.Rect.Point1.Y + aText.Offset.Y);
  data->X2 = Short(aText.Rect.Point2.X + aText.Offset.X);
  data->Y2 = Short(aText.Rect.Point2.Y + aText.Offset.Y);
  data->PenX = Short(aGlyph.Pen - aText.Src.X);
  data->BaselineY = Short(-aText.Src.Y);
  data->SpaceWidth = aWalk.Step;
  data->SpaceFraction = aWalk.Accumulator;
  data->NoOfGlyphs = 0;
  data->Orientation = Short(aText.Orientation);
  for (int i = 0; i < 4; i++)
    data->Colors[i] = aText.Colors.C[i];
  aRun->Left = aGlyph.Pen + aGlyph.Kerning + aGlyph.Glyph->OriginX;
  aRun->Right = aRun->Left;
  return true;
}

static bool AddToRun(XTextRun* aRun, const XWalkGlyph& aGlyph) {
  auto* entry = static_cast<XTextGlyph*>(
      VqAllocTaskData(aRun->Issue, sizeof(XTextGlyph)));
  if (!entry) return false;
  entry->Offset = aGlyph.Kerning;
  entry->Glyph = aGlyph.Glyph; // the task holds this use now
  aRun->Data->NoOfGlyphs++;
  const XInt32 pen = aGlyph.Pen + aGlyph.Kerning;
  const XInt32 ink = pen + aGlyph.Glyph->OriginX + aGlyph.Glyph->Width;
  aRun->Right = Max(pen + aGlyph.Glyph->Advance, ink);
  return true;
}

// Records the run's task, or gives its room back when it holds no glyph.
static bool CloseRun(const XTextDrawing& aText, XTextRun* aRun) {
  if (!aRun->Data->NoOfGlyphs) {
    VqFreeTaskData(aRun->Issue, aRun->Data);
    VqDoneIssue(aText.Surface);
    return false;
  }
  const XRect band =
      Intersect(AreaOf(aText.Space, Max(aRun->Left, aText.First),
                       Min(aRun->Right, aText.Last), -0x7FFF, 0x7FFF),
                aText.Area);
  XTask* task = VqAllocTask(aRun->Issue, nullptr);
  task->Token = VQ_TASKID_DRAW_TEXT;
  task->Flags = aText.Flags;
  task->X1 = Short(band.Point1.X + aText.Offset.X);
  task->Y1 = Short(band.Point1.Y + aText.Offset.Y);
  task->X2 = Short(band.Point2.X + aText.Offset.X);
  task->Y2 = Short(band.Point2.Y + aText.Offset.Y);
  task->Data = aRun->Data;
  VqDoneIssue(aText.Surface);
  return true;
}

static XInt32 LeftOf(const XWalkGlyph& aGlyph) {
  return aGlyph.Pen + aGlyph.Kerning + aGlyph.Glyph->OriginX;
}

// Glyphs before the visible range are passed over, the first one beyond it
// ends the text; those between go into runs of one task each.
static void RecordGlyphs(const XTextDrawing& aText, XPenWalk* aWalk) {
  XWalkGlyph g;
  XWalkResult result = NextGlyph(aWalk, &g, true);
  bool emptyRun = false;
  while (result == WalkGlyph) {
    if (LeftOf(g) >= aText.Last) break;
    if (LeftOf(g) + g.Glyph->Width <= aText.First) {
      PassGlyph(aWalk, &g);
      VqFreeGlyph(g.Glyph);
      result = NextGlyph(aWalk, &g, true);
      continue;
    }
    XTextRun run;
    if (!StartRun(aText, *aWalk, g, &run)) break;
    while (AddToRun(&run, g)) {
      PassGlyph(aWalk, &g);
      // Fetching must not flush the issue the run is written into.
      result = NextGlyph(aWalk, &g, false);
      if (result != WalkGlyph || LeftOf(g) >= aText.Last) break;
    }
    if (!CloseRun(aText, &run)) {
      if (emptyRun) break; // not even a fresh issue holds the glyph
      emptyRun = true;
      VqFlushTasks(aText.Surface);
      continue;
    }
    emptyRun = false;
    if (result == WalkNeedsFlush) result = NextGlyph(aWalk, &g, true);
  }
  if (result == WalkGlyph) VqFreeGlyph(g.Glyph);
}

void VqDrawText(XBitmap* aDst, XFont* aFont, const XChar* aString,
                XInt32 aCount, XInt32 aDstFrameNo, XRect aClipRect,
                XRect aDstRect, XPoint aSrcPos, XInt32 aMinWidth,
                XInt32 aOrientation, XColor aColorTL, XColor aColorTR,
                XColor aColorBR, XColor aColorBL, XBool aBlend) {
  if (IsEmptyString(aString, aCount)) return;
  XBitmapFrame* frame = vqdraw::DstFrame(aDst, aDstFrameNo, VQ_ERROR_TEXT_FRAME,
                                         VQ_ERROR_TEXT_READ_ONLY);
  if (!frame) return;
  if (!aFont) {
    VqErrorPD(VQ_ERROR_TEXT_NULL_FONT, aDst, aDstFrameNo);
    return;
  }
  if (!IsValidOrientation(aOrientation)) return;

  XTextDrawing text{};
  text.Bitmap = aDst;
  text.Surface = frame->Surface;
  text.Offset = frame->Origin;
  text.Rect = aDstRect;
  text.Src = aSrcPos;
  text.Orientation = aOrientation;
  text.Space = TextSpaceOf(aOrientation, aDstRect, aSrcPos);
  const XRect frameRect{{0, 0}, aDst->FrameSize};
  const XRect band = AreaOf(text.Space, -0x7FFFFFF, 0x7FFFFFF, -aFont->Ascent,
                            aFont->Descent + 1);
  text.Area =
      Intersect(Intersect(Intersect(aDstRect, aClipRect), frameRect), band);
  text.Colors = vqdraw::PackColors(aColorTL, aColorTR, aColorBR, aColorBL);
  if (IsEmptyRect(text.Area) || (aBlend && text.Colors.Invisible)) return;
  PenRangeOf(text.Space, text.Area, &text.First, &text.Last);
  text.Flags = static_cast<XInt16>(vqdraw::ColorMode(text.Colors) |
                                   (aBlend ? VQ_TASK_ALPHABLEND : 0));

  XPenWalk walk = StartWalk(aFont, aString, aCount);
  walk.Step = JustificationStep(aFont, aString, aCount, aMinWidth);
  walk.Draw = 1;
  RecordGlyphs(text, &walk);
}
