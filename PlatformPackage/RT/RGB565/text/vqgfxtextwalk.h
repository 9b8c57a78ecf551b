// The pen walk shared by measuring and drawing, and the glyph cache look-ups
// it walks through. Private to the font module: measuring and drawing walk
// the pen alike, so that what is measured is what is drawn.
#pragma once

#include "vqgfxfont.h"
#include "vqgfxtasks.h"

namespace vqfont {

struct XPenWalk {
  XFont* Font;
  const XChar* String;
  XInt32 Count; // < 0: up to the terminating 0
  XInt32 Index; // characters consumed
  XInt32 Dots;  // full stops still to come for a replaced ellipsis
  XInt32 Pen;
  XInt32 Step;        // justification per space, 16.16; 0 for none
  XInt32 Accumulator; // its fraction carried
  XChar Prev;
  XBool Draw; // a glyph that cannot be fetched ends the walk
};

struct XWalkGlyph {
  XCachedGlyph* Glyph;
  XInt32 Kerning;
  XInt32 Pen;   // before the kerning
  XInt32 Index; // of the character it shows
  XChar Char;
};

enum XWalkResult { WalkEnd = 0, WalkGlyph = 1, WalkNeedsFlush = -1 };

// A use of the cached glyph showing aCharCode, a stand-in when the font
// lacks it; nullptr when the glyph cannot be made.
XCachedGlyph* GetFontGlyph(XFont* aFont, XChar aCharCode);
// As above, flushing pending tasks while the cache has no room: pending
// tasks hold glyph uses. Inline, as it sits on every step of the walk.
inline XCachedGlyph* FetchFontGlyph(XFont* aFont, XChar aCharCode) {
  for (;;) {
    if (XCachedGlyph* glyph = GetFontGlyph(aFont, aCharCode)) return glyph;
    if (!VqFlushTasks(nullptr)) return nullptr;
  }
}

bool IsEmptyString(const XChar* aString, XInt32 aCount);
XPenWalk StartWalk(XFont* aFont, const XChar* aString, XInt32 aCount);
// The next glyph with ink, its use held by aOut; without aMayFlush a glyph
// that needs room is not fetched and WalkNeedsFlush is returned.
XWalkResult NextGlyph(XPenWalk* aWalk, XWalkGlyph* aOut, bool aMayFlush);
void PassGlyph(XPenWalk* aWalk, const XWalkGlyph* aGlyph);
XInt32 JustificationStep(XFont* aFont, const XChar* aString, XInt32 aCount,
                         XInt32 aMinWidth);

} // namespace vqfont
