// Text flow. The text is copied to the end of the result buffer and consumed
// from there while the rows are written from its start; a row that overflows
// puts the characters after its break back in front of the unread text. Every
// input character stays exactly one character of the result, so positions in
// the bidi context follow the text through every step.
#include "vqgfxattrtext.h"

#include "vqdebug.h"
#include "vqfntaccess.h"
#include "vqgfxbidi.h"
#include "vqgfxerrors.h"
#include "vqgfxfont.h"
#include "vqstring.h"

namespace {

constexpr XChar LineFeed = 0x000A;
constexpr XChar Space = 0x0020;
constexpr XChar FullStop = 0x002E;
constexpr XChar SoftHyphen = 0x00AD;
constexpr XChar ZeroWidthSpace = 0x200B;
constexpr XChar Ellipsis = 0x2026;
constexpr XChar Nothing = 0xFEFF;

struct XFlow {
  XFont* Font;
  XBidiContext* Bidi; // null without bidirectional processing
  XString Buffer;
  XInt32 Capacity;
  XInt32 Write;  // next free position of the rows
  XInt32 Read;   // next unread position; the unread text ends at Capacity
  XInt32 Length; // characters of the text
  XInt32 Width;
  XInt32 RowsLeft;
  XInt32 NoOfRows;
  // The row being built.
  XInt32 RowStart; // position of its length
  XInt32 RowIndex; // text index of its first character
  XInt32 Sum;      // width so far
  XInt32 Break;    // position of the last break opportunity, or -1
  bool AfterBreak; // the previous character was a break character
  XChar Prev;      // previous glyph of the row, 0 for none
  XInt32 PrevLevel;
};

} // namespace

int VqInitAttrText() {
  return 1;
}

// Invisible format characters; U+FEFF is what they all become.
static bool IsFormat(XChar aChar) {
  return aChar == 0x061C || (aChar >= 0x200B && aChar <= 0x200F) ||
         (aChar >= 0x202A && aChar <= 0x202E) ||
         (aChar >= 0x2066 && aChar <= 0x2069) || aChar == Nothing;
}

static void ConvertMarkup(XChar* aText, XInt32 aLength) {
  for (XInt32 i = 0; i < aLength; i++) {
    if (aText[i] == '^')
      aText[i] = ZeroWidthSpace;
    else if (aText[i] == '~')
      aText[i] = SoftHyphen;
    else if (aText[i] == '%') {
      aText[i] = Nothing;
      i++; // the escaped character stays as it is
    }
  }
}

static XInt32 AdvanceOf(XFont* aFont, XChar aChar) {
  XGlyphMetricsRecord metrics;
  return VqGetGlyphMetrics(aFont, aChar, &metrics) ? metrics.Advance : 0;
}

static XInt32 TextIndex(const XFlow* aFlow) {
  return aFlow->Length - (aFlow->Capacity - aFlow->Read);
}

static bool AtEnd(const XFlow* aFlow) {
  return aFlow->Read >= aFlow->Capacity;
}

static void Store(XFlow* aFlow, XChar aChar) {
  aFlow->Buffer[aFlow->Write++] = aChar;
}

// Everything stored from aFrom on goes back in front of the unread text.
static void PutBack(XFlow* aFlow, XInt32 aFrom) {
  for (XInt32 i = aFlow->Write; i-- > aFrom;)
    aFlow->Buffer[--aFlow->Read] = aFlow->Buffer[i];
  aFlow->Write = aFrom;
}

static void SetBreak(XFlow* aFlow, XInt32 aPosition) {
  if (aFlow->Break >= 0 && aFlow->Buffer[aFlow->Break] == SoftHyphen)
    aFlow->Buffer[aFlow->Break] = Nothing;
  aFlow->Break = aPosition;
}

// A soft hyphen the row did not break at shows nothing.
static void DropHyphen(XFlow* aFlow) {
  if (aFlow->Break >= 0 && aFlow->Buffer[aFlow->Break] == SoftHyphen)
    aFlow->Buffer[aFlow->Break] = Nothing;
}

static void StartRow(XFlow* aFlow) {
  aFlow->RowStart = aFlow->Write++;
  aFlow->RowIndex = TextIndex(aFlow);
  aFlow->Sum = 0;
  aFlow->Break = -1;
  aFlow->AfterBreak = false;
  aFlow->Prev = 0;
  aFlow->PrevLevel = 0;
}

static void CompleteRow(XFlow* aFlow) {
  if (aFlow->Bidi) {
    const XInt32 end = TextIndex(aFlow);
    VqBidiCompleteRow(aFlow->Bidi, aFlow->RowIndex, end);
    VqBidiReorderChars(aFlow->Bidi, aFlow->RowIndex, end,
                       aFlow->Buffer + aFlow->RowStart + 1);
  }
  aFlow->Buffer[aFlow->RowStart] =
      static_cast<XChar>(aFlow->Write - aFlow->RowStart);
  aFlow->NoOfRows++;
}

// Keeps both the rows and the unread text; the old buffer is left to the
// collector.
static bool Grow(XFlow* aFlow) {
  const XInt32 capacity = aFlow->Capacity + aFlow->Capacity / 4 + 2;
  XString buffer = VqNewStringChar(Space, capacity);
  if (!buffer) return false;
  for (XInt32 i = 0; i < aFlow->Write; i++)
    buffer[i] = aFlow->Buffer[i];
  const XInt32 shift = capacity - aFlow->Capacity;
  for (XInt32 i = aFlow->Read; i < aFlow->Capacity; i++)
    buffer[i + shift] = aFlow->Buffer[i];
  aFlow->Buffer = buffer;
  aFlow->Capacity = capacity;
  aFlow->Read += shift;
  return true;
}

enum class XRowEnd { Next, Last, NoMemory };

static XRowEnd EndRow(XFlow* aFlow) {
  if (--aFlow->RowsLeft <= 0) return XRowEnd::Last;
  if (aFlow->Read - aFlow->Write <= 1 && !Grow(aFlow)) return XRowEnd::NoMemory;
  CompleteRow(aFlow);
  StartRow(aFlow);
  return XRowEnd::Next;
}

// What would start the next row is hidden at the end of this one.
static void Absorb(XFlow* aFlow) {
  if (!AtEnd(aFlow) && aFlow->Buffer[aFlow->Read] == Space) {
    aFlow->Read++;
    Store(aFlow, Nothing);
  }
  while (!AtEnd(aFlow) && (aFlow->Buffer[aFlow->Read] == SoftHyphen ||
                           IsFormat(aFlow->Buffer[aFlow->Read]))) {
    aFlow->Read++;
    Store(aFlow, Nothing);
  }
}

static XInt32 LevelAt(const XFlow* aFlow, XInt32 aIndex) {
  return aFlow->Bidi ? VqBidiGetCharLevel(aFlow->Bidi, aIndex) : 0;
}

// Kerning with the previous glyph of the row when both share a level, in
// the order the glyphs are shown.
static XInt32 KerningWith(XFlow* aFlow, XChar aChar, XInt32 aLevel) {
  if (!aFlow->Prev || (aFlow->Bidi && aFlow->PrevLevel != aLevel)) return 0;
  return aLevel & 1 ? VqFntGetKerning(aFlow->Font->Handle, aChar, aFlow->Prev)
                    : VqFntGetKerning(aFlow->Font->Handle, aFlow->Prev, aChar);
}

static void AddGlyph(XFlow* aFlow, XChar aChar, XInt32 aLevel, XInt32 aWidth) {
  aFlow->Sum += aWidth;
  aFlow->Prev = aChar;
  aFlow->PrevLevel = aLevel;
}

static bool HasEllipsisStandIn(XFont* aFont) {
  return !VqIsGlyphAvailable(aFont, Ellipsis) &&
         VqIsGlyphAvailable(aFont, FullStop);
}

static void PlaceSoftHyphen(XFlow* aFlow, bool aRowHeld) {
  if (!aRowHeld || aFlow->AfterBreak) {
    Store(aFlow, Nothing);
    return;
  }
  const bool exists = VqIsGlyphAvailable(aFlow->Font, SoftHyphen) ||
                      VqIsGlyphAvailable(aFlow->Font, '-');
  const XInt32 width = exists ? AdvanceOf(aFlow->Font, SoftHyphen) : 0;
  if (width && aFlow->Sum + width <= aFlow->Width) {
    SetBreak(aFlow, aFlow->Write);
    Store(aFlow, SoftHyphen);
  } else if (width && aFlow->Break >= 0) {
    Store(aFlow, SoftHyphen); // forces the break at the earlier position
    aFlow->Sum += width;
  } else {
    Store(aFlow, Nothing);
  }
}

// Stores one character and adds its width; false at a line feed.
static bool PlaceChar(XFlow* aFlow, XChar aChar, XInt32 aIndex, bool aRowHeld) {
  if (aChar == LineFeed) {
    Store(aFlow, aChar);
    return false;
  }
  const bool afterBreak = aFlow->AfterBreak;
  aFlow->AfterBreak = false;
  if (aChar == ZeroWidthSpace && aRowHeld) {
    Store(aFlow, Nothing);
    if (!afterBreak) SetBreak(aFlow, aFlow->Write - 1);
    aFlow->AfterBreak = true;
  } else if (IsFormat(aChar)) {
    Store(aFlow, Nothing);
    aFlow->AfterBreak = afterBreak;
  } else if (aChar == Space && aRowHeld) {
    SetBreak(aFlow, aFlow->Write);
    Store(aFlow, aChar);
    AddGlyph(aFlow, aChar, LevelAt(aFlow, aIndex),
             AdvanceOf(aFlow->Font, aChar));
    aFlow->AfterBreak = true;
  } else if (aChar == SoftHyphen) {
    aFlow->AfterBreak = afterBreak;
    PlaceSoftHyphen(aFlow, aRowHeld);
    aFlow->AfterBreak = false;
  } else if (aChar == Ellipsis && HasEllipsisStandIn(aFlow->Font)) {
    const XInt32 level = LevelAt(aFlow, aIndex);
    const XInt32 width =
        3 * AdvanceOf(aFlow->Font, FullStop) +
        2 * VqFntGetKerning(aFlow->Font->Handle, FullStop, FullStop) +
        KerningWith(aFlow, FullStop, level);
    Store(aFlow, aChar);
    AddGlyph(aFlow, FullStop, level, width);
  } else {
    const XInt32 level = LevelAt(aFlow, aIndex);
    const XInt32 width =
        AdvanceOf(aFlow->Font, aChar) + KerningWith(aFlow, aChar, level);
    Store(aFlow, aChar);
    AddGlyph(aFlow, aChar, level, width);
  }
  return true;
}

// The row is too wide: it ends after its break opportunity or, without one,
// before the character that overflowed.
static void BreakRow(XFlow* aFlow) {
  if (aFlow->Break >= 0) {
    if (aFlow->Buffer[aFlow->Break] == Space)
      aFlow->Buffer[aFlow->Break] = Nothing;
    PutBack(aFlow, aFlow->Break + 1);
    aFlow->Break = -1; // used: a soft hyphen there stays
  } else {
    PutBack(aFlow, aFlow->Write - 1);
  }
  Absorb(aFlow);
}

// Returns false when memory ran out.
static bool FlowRows(XFlow* aFlow) {
  StartRow(aFlow);
  while (!AtEnd(aFlow)) {
    const XInt32 index = TextIndex(aFlow);
    const XChar c = aFlow->Buffer[aFlow->Read++];
    const bool rowHeld = aFlow->Write > aFlow->RowStart + 1;
    bool rowEnds = false;
    if (!PlaceChar(aFlow, c, index, rowHeld)) {
      DropHyphen(aFlow);
      rowEnds = true;
    } else if (aFlow->Sum > aFlow->Width && rowHeld) {
      BreakRow(aFlow);
      rowEnds = true;
    }
    if (!rowEnds || AtEnd(aFlow)) continue;
    const XRowEnd end = EndRow(aFlow);
    if (end == XRowEnd::NoMemory) return false;
    if (end == XRowEnd::Last) break;
  }
  DropHyphen(aFlow);
  if (aFlow->Write > aFlow->RowStart + 1)
    CompleteRow(aFlow);
  else
    aFlow->Write = aFlow->RowStart; // no empty last row
  return true;
}

static XInt32 CountLineFeeds(XString aString, XInt32 aLength) {
  XInt32 count = 0;
  for (XInt32 i = 0; i < aLength; i++)
    count += aString[i] == LineFeed;
  return count;
}

static XInt32 EstimateCapacity(XFont* aFont, XString aString, XInt32 aLength,
                               XInt32 aWidth) {
  const XInt32 feeds = CountLineFeeds(aString, aLength);
  const long long height = aFont->Ascent + aFont->Descent;
  const XInt32 rows =
      (aWidth ? static_cast<XInt32>((aLength - feeds) * height / aWidth) : 0) +
      1 + feeds;
  return (aLength < rows ? 2 * aLength : aLength + rows) + 1;
}

XString VqParseFlowString(XFont* aFont, XString aString, XInt32 aWidth,
                          XInt32 aMaxNoOfRows, XBidiContext* aBidi) {
  const XInt32 width = aWidth < 0 ? 0x7FFFFFFE : aWidth;
  const XInt32 length = VqGetStringLength(aString);
  if (!aFont || !length || !aMaxNoOfRows) return nullptr;
  XFlow flow{};
  flow.Font = aFont;
  flow.Width = width;
  flow.RowsLeft = aMaxNoOfRows < 0 ? 0x7FFFFFFF : aMaxNoOfRows;
  flow.Length = length;
  flow.Capacity = EstimateCapacity(aFont, aString, length, width);
  flow.Buffer = VqNewStringChar(Space, flow.Capacity);
  if (!flow.Buffer) return nullptr;

  XChar* text = flow.Buffer + flow.Capacity - length;
  for (XInt32 i = 0; i < length; i++)
    text[i] = aString[i];
  ConvertMarkup(text, length);
  flow.Read = flow.Capacity - length;
  flow.Write = 1;

  if (aBidi && VqBidiInit(aBidi, text, length, -1)) {
    VqBidiProcess(aBidi, text);
    VqBidiMirrorGlyphs(aBidi, text);
    VqBidiApplyShaping(aBidi, text, nullptr, &aFont, 1);
    flow.Bidi = aBidi;
  }

  if (!FlowRows(&flow)) return nullptr;
  flow.Buffer[0] = static_cast<XChar>(flow.NoOfRows);
  flow.Buffer[flow.Write] = 0;
  return flow.Buffer;
}

XInt32 VqGetFlowTextAdvance(XFont* aFont, XString aFlowString) {
  const XInt32 length = VqGetStringLength(aFlowString);
  if (!length) return 0;
  if (!aFont) {
    VqError(VQ_ERROR_FLOW_NULL_FONT);
    return 0;
  }
  XInt32 widest = 0;
  XInt32 position = 1;
  for (XInt32 row = 0; row < aFlowString[0]; row++) {
    const XInt32 rowLength = aFlowString[position];
    if (!rowLength || position + rowLength > length) break;
    const XInt32 advance =
        VqGetTextAdvance(aFont, aFlowString + position + 1, rowLength - 1);
    if (advance > widest) widest = advance;
    position += rowLength;
  }
  return widest;
}
