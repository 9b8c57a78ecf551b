#include "ViewsTextEllipsis.h"

#include "ViewsText.h"
#include "vqstring.h"

static constexpr XChar LineFeed = 0x000A;
static constexpr XChar ZeroWidth = 0xFEFF; // drawn as nothing
static constexpr XChar EllipsisChar = 0x2026;

// A row of the flow string: where its characters start and how many.
struct XFlowRow {
  XInt32 offset, count;
};

static XFlowRow RowAt(XString aFlowString, XInt32 aPosition) {
  return {aPosition + 1, aFlowString[aPosition] - 1};
}

static XInt32 RowSkip(XString aFlowString, XInt32 aPosition, XInt32 aRows) {
  for (XInt32 i = 0; i < aRows; i++)
    aPosition += aFlowString[aPosition];
  return aPosition;
}

// Copies a row; a marked one gets a zero-width slot before its first and
// after its last character, inside a line feed at either end.
static XInt32 CopyRow(XString aFrom, XInt32 aPosition, XString aTo, XInt32 aAt,
                      bool aMarked) {
  XFlowRow row = RowAt(aFrom, aPosition);
  const XChar* s = aFrom + row.offset;
  XInt32 n = row.count;
  XChar* out = aTo + aAt;
  *out++ = (XChar)(n + 1 + (aMarked ? 2 : 0));
  XInt32 lead = aMarked && n > 0 && s[0] == LineFeed ? 1 : 0;
  XInt32 trail = aMarked && n > lead && s[n - 1] == LineFeed ? 1 : 0;
  for (XInt32 i = 0; i < lead; i++)
    *out++ = s[i];
  if (aMarked) *out++ = ZeroWidth;
  for (XInt32 i = lead; i < n - trail; i++)
    *out++ = s[i];
  if (aMarked) *out++ = ZeroWidth;
  for (XInt32 i = n - trail; i < n; i++)
    *out++ = s[i];
  return (XInt32)(out - aTo);
}

// The horizontal pass over one row. aStartMark and aEndMark: an ellipsis
// waits at the row's first (left) or last (right) stored character.
static void TrimRow(XString aFlow, XFlowRow aRow, bool aStartMark,
                    bool aEndMark, const XEllipsisCut& aCut) {
  auto tooWide = [&] {
    return !aCut.wrapText &&
           ResourcesFont__GetTextAdvance(aCut.font, aFlow, aRow.offset,
                                         aRow.count) > aCut.width;
  };
  const bool right = aCut.alignment & ViewsTextAlignmentAlignHorzRight;
  const bool center = aCut.alignment & ViewsTextAlignmentAlignHorzCenter;
  const bool wide = tooWide();
  bool trimStart = wide && !aEndMark && (right || center);
  bool trimEnd = wide && !aStartMark && !right;

  XInt32 k = aRow.offset;
  XInt32 l = aRow.offset + aRow.count - 1;
  if (k <= l && aFlow[k] == LineFeed) k++;
  if (k <= l && aFlow[l] == LineFeed) l--;
  if (wide && (right || center))
    while (k <= l && aFlow[k] == ZeroWidth)
      k++;
  if (wide && !right)
    while (l >= k && aFlow[l] == ZeroWidth)
      l--;

  XInt32 placedStart = -1, placedEnd = -1;
  bool alternateAtStart = aCut.rtl;
  while (k < l) {
    bool atStart;
    if (aStartMark)
      atStart = true;
    else if (aEndMark)
      atStart = false;
    else if (trimStart && trimEnd) {
      atStart = alternateAtStart;
      alternateAtStart = !alternateAtStart;
    } else if (trimStart || trimEnd)
      atStart = trimStart;
    else
      break;

    if (atStart) {
      if (placedStart >= 0) aFlow[placedStart] = ZeroWidth;
      aFlow[k] = EllipsisChar;
      placedStart = k++;
      aStartMark = false;
    } else {
      if (placedEnd >= 0) aFlow[placedEnd] = ZeroWidth;
      aFlow[l] = EllipsisChar;
      placedEnd = l--;
      aEndMark = false;
    }

    if (!tooWide())
      trimStart = trimEnd = false;
    else if (atStart && !trimEnd)
      trimStart = true;
    else if (!atStart && !trimStart)
      trimEnd = true;
  }
}

XString ViewsCutWithEllipsis(XString aFlowString, const XEllipsisCut& aCut) {
  const XInt32 rows = aFlowString[0];
  XInt32 fit =
      aCut.rowDistance ? (aCut.height + aCut.leading) / aCut.rowDistance : 0;
  if (fit < 1) fit = 1;

  // Which rows stay, and whether the first or the last of them shows that
  // rows were dropped before or after it in reading order.
  XInt32 first = 0, count = rows;
  bool markFirst = false, markLast = false;
  if (rows > fit) {
    XInt32 cut = rows - fit;
    if (aCut.alignment & ViewsTextAlignmentAlignVertBottom) {
      first = cut;
      markFirst = true;
    } else if (aCut.alignment & ViewsTextAlignmentAlignVertCenter) {
      first = cut / 2;
      markFirst = first > 0;
      markLast = true;
    } else {
      markLast = true;
    }
    count = fit;
  }

  const XInt32 start = RowSkip(aFlowString, 1, first);
  const XInt32 end = RowSkip(aFlowString, start, count);
  const XInt32 marked =
      (markFirst || markLast) + (count > 1 && markFirst && markLast);
  XString flow = VqNewStringChar(ZeroWidth, 1 + end - start + 2 * marked);
  if (!flow) return nullptr;
  flow[0] = (XChar)count;
  XInt32 at = 1;
  XInt32 position = start;
  for (XInt32 i = 0; i < count; i++) {
    bool readingStart = i == 0 && markFirst;
    bool readingEnd = i == count - 1 && markLast;
    XInt32 rowAt = at;
    at = CopyRow(aFlowString, position, flow, at, readingStart || readingEnd);
    position += aFlowString[position];
    // Rows are stored in display order: a right-to-left text starts
    // reading at the right.
    TrimRow(flow, RowAt(flow, rowAt), aCut.rtl ? readingEnd : readingStart,
            aCut.rtl ? readingStart : readingEnd, aCut);
  }
  return flow;
}
