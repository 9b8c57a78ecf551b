// Text measuring, and the pen walk it shares with drawing: glyphs with ink in
// drawing order, each with its kerning and the pen before it; a missing
// ellipsis is walked as three full stops and spaces widen when justifying.
#include "vqgfxtextwalk.h"

#include "vqdebug.h"
#include "vqfntaccess.h"
#include "vqgfxerrors.h"

using namespace vqfont;

static bool IsSpaceChar(XChar aChar) {
  return aChar == 0x0020 || aChar == 0x00A0;
}

static bool IsEmpty(const XCachedGlyph* aGlyph) {
  return !aGlyph->Advance && !aGlyph->OriginX && !aGlyph->Width;
}

bool vqfont::IsEmptyString(const XChar* aString, XInt32 aCount) {
  return !aString || !aCount || !aString[0];
}

XPenWalk vqfont::StartWalk(XFont* aFont, const XChar* aString, XInt32 aCount) {
  XPenWalk walk{};
  walk.Font = aFont;
  walk.String = aString;
  walk.Count = aCount;
  walk.Accumulator = 0x8000;
  return walk;
}

// The next character to show, the ellipsis already replaced; 0 at the end.
static XChar NextChar(XPenWalk* aWalk) {
  if (aWalk->Dots > 0) {
    aWalk->Dots--;
    return 0x002E;
  }
  if (aWalk->Count >= 0 && aWalk->Index >= aWalk->Count) return 0;
  const XChar c = aWalk->String[aWalk->Index];
  if (!c) return 0;
  aWalk->Index++;
  if (c == 0x2026 && !VqIsGlyphAvailable(aWalk->Font, 0x2026)) {
    aWalk->Dots = 2;
    return 0x002E;
  }
  return c;
}

// Without aMayFlush a glyph that needs room is not fetched: the walk steps
// back so that the caller can close its work and ask again.
XWalkResult vqfont::NextGlyph(XPenWalk* aWalk, XWalkGlyph* aOut,
                              bool aMayFlush) {
  for (;;) {
    const XInt32 index = aWalk->Index;
    const XInt32 dots = aWalk->Dots;
    const XChar c = NextChar(aWalk);
    if (!c) return WalkEnd;
    XCachedGlyph* glyph = aMayFlush ? FetchFontGlyph(aWalk->Font, c)
                                    : GetFontGlyph(aWalk->Font, c);
    if (!glyph && !aMayFlush) {
      aWalk->Index = index;
      aWalk->Dots = dots;
      return WalkNeedsFlush;
    }
    if (!glyph) {
      if (!aWalk->Draw) continue;
      // 182: a full stop standing in for an ellipsis.
      const bool replaced = dots > 0 || aWalk->Dots > 0;
      VqErrorPD(replaced ? VQ_ERROR_TEXT_NO_FULL_STOP : VQ_ERROR_TEXT_NO_GLYPH,
                aWalk->Font, c);
      return WalkEnd;
    }
    if (IsEmpty(glyph)) {
      VqFreeGlyph(glyph);
      continue;
    }
    aOut->Glyph = glyph;
    aOut->Kerning =
        aWalk->Prev ? VqFntGetKerning(aWalk->Font->Handle, aWalk->Prev, c) : 0;
    aOut->Pen = aWalk->Pen;
    aOut->Index = aWalk->Index - 1;
    aOut->Char = c;
    aWalk->Prev = c;
    return WalkGlyph;
  }
}

// Moves the pen past the glyph, widening spaces when justifying.
void vqfont::PassGlyph(XPenWalk* aWalk, const XWalkGlyph* aGlyph) {
  aWalk->Pen += aGlyph->Kerning + aGlyph->Glyph->Advance;
  if (aWalk->Step && IsSpaceChar(aGlyph->Char)) {
    const XInt32 sum = aWalk->Accumulator + aWalk->Step;
    aWalk->Pen += sum >> 16;
    aWalk->Accumulator = sum & 0xFFFF;
  }
}

static XInt32 WalkAdvance(XFont* aFont, const XChar* aString, XInt32 aCount) {
  XPenWalk walk = StartWalk(aFont, aString, aCount);
  XWalkGlyph glyph;
  while (NextGlyph(&walk, &glyph, true) == WalkGlyph) {
    PassGlyph(&walk, &glyph);
    VqFreeGlyph(glyph.Glyph);
  }
  return walk.Pen;
}

// Step per space that stretches the text to aMinWidth, 0 for none.
XInt32 vqfont::JustificationStep(XFont* aFont, const XChar* aString,
                                 XInt32 aCount, XInt32 aMinWidth) {
  if (aMinWidth <= 0) return 0;
  const XInt32 extra = aMinWidth - WalkAdvance(aFont, aString, aCount);
  XInt32 spaces = 0;
  for (XInt32 i = 0; (aCount < 0 || i < aCount) && aString[i]; i++)
    spaces += IsSpaceChar(aString[i]);
  if (extra < 1 || !spaces) return 0;
  return static_cast<XInt32>((static_cast<XUInt32>(extra) << 16) / spaces);
}

XInt32 VqGetTextAdvance(XFont* aFont, const XChar* aString, XInt32 aCount) {
  if (IsEmptyString(aString, aCount)) return 0;
  if (!aFont) {
    VqError(VQ_ERROR_ADVANCE_NULL_FONT);
    return 0;
  }
  return WalkAdvance(aFont, aString, aCount);
}

XRect VqGetTextExtent(XFont* aFont, const XChar* aString, XInt32 aCount) {
  XRect extent{};
  if (IsEmptyString(aString, aCount)) return extent;
  if (!aFont) {
    VqError(VQ_ERROR_EXTENT_NULL_FONT);
    return extent;
  }
  XPenWalk walk = StartWalk(aFont, aString, aCount);
  XWalkGlyph g;
  bool first = true;
  while (NextGlyph(&walk, &g, true) == WalkGlyph) {
    const XCachedGlyph* glyph = g.Glyph;
    const XInt32 left = g.Pen + g.Kerning + glyph->OriginX;
    XInt32 right = left + glyph->Width;
    PassGlyph(&walk, &g);
    // Blank glyphs such as the space still take their room.
    if (glyph->OriginX + glyph->Width == 0 && glyph->Advance > 0 &&
        walk.Pen > right)
      right = walk.Pen;
    if (first) {
      extent.Point1 = {left, glyph->OriginY};
      extent.Point2 = {right, glyph->OriginY + glyph->Height};
      first = false;
    } else {
      if (glyph->OriginY < extent.Point1.Y) extent.Point1.Y = glyph->OriginY;
      if (glyph->OriginY + glyph->Height > extent.Point2.Y)
        extent.Point2.Y = glyph->OriginY + glyph->Height;
      if (right > extent.Point2.X) extent.Point2.X = right;
    }
    VqFreeGlyph(g.Glyph);
  }
  return extent;
}

XInt32 VqGetTextColumnAtPosition(XFont* aFont, const XChar* aString,
                                 XInt32 aCount, XInt32 aX, XInt32 aMinWidth) {
  if (IsEmptyString(aString, aCount)) return 0;
  if (!aFont) {
    VqError(VQ_ERROR_COLUMN_NULL_FONT);
    return 0;
  }
  if (aX < 0) return -1;
  XPenWalk walk = StartWalk(aFont, aString, aCount);
  walk.Step = JustificationStep(aFont, aString, aCount, aMinWidth);
  // A character's width gathers all its glyphs (an ellipsis has three).
  XInt32 column = 0;
  XInt32 start = 0;
  XWalkGlyph g;
  XWalkResult result = NextGlyph(&walk, &g, true);
  while (result == WalkGlyph) {
    column = g.Index;
    start = g.Pen;
    PassGlyph(&walk, &g);
    VqFreeGlyph(g.Glyph);
    while ((result = NextGlyph(&walk, &g, true)) == WalkGlyph &&
           g.Index == column) {
      PassGlyph(&walk, &g);
      VqFreeGlyph(g.Glyph);
    }
    const XInt32 width = walk.Pen - start;
    if (width / 2 >= aX) {
      if (result == WalkGlyph) VqFreeGlyph(g.Glyph);
      return column;
    }
    aX -= width;
  }
  return walk.Index;
}

XInt32 VqGetPositionAtTextColumn(XFont* aFont, const XChar* aString,
                                 XInt32 aCount, XInt32 aColumn,
                                 XInt32 aMinWidth) {
  if (IsEmptyString(aString, aCount)) return 0;
  if (!aFont) {
    VqError(VQ_ERROR_POSITION_NULL_FONT);
    return 0;
  }
  if (aColumn < 0) return -1;
  XPenWalk walk = StartWalk(aFont, aString, aCount);
  walk.Step = JustificationStep(aFont, aString, aCount, aMinWidth);
  walk.Count = aCount < 0 || aColumn < aCount ? aColumn : aCount;
  XWalkGlyph g;
  while (NextGlyph(&walk, &g, true) == WalkGlyph) {
    PassGlyph(&walk, &g);
    VqFreeGlyph(g.Glyph);
  }
  return walk.Pen;
}
