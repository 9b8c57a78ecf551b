// Rows of a resolved text: the final level adjustment at the row's end and
// around separators, and the reordering into display order.
#include "vqgfxbidi.h"
#include "vqgfxbidientry.h"

using namespace bidi;

namespace {

// Reversals of the pass are deferred by one, so that the same range closed
// at two levels in a row costs nothing.
template <typename Reverse> struct DeferredReversal {
  Reverse& Apply;
  XInt32 First = -1;
  XInt32 Last = -1;

  void Add(XInt32 aFirst, XInt32 aLast) {
    if (aFirst == First && aLast == Last) {
      First = Last = -1;
      return;
    }
    Flush();
    First = aFirst;
    Last = aLast;
  }
  void Flush() {
    if (First >= 0) Apply(First, Last);
    First = Last = -1;
  }
};

constexpr int MaxLevel = 127;

} // namespace

// Row bounds outside the text are cut to it.
static bool ClipRow(const XBidiContext* aBidi, XInt32* aStart, XInt32* aEnd) {
  if (*aStart < 0) *aStart = 0;
  if (*aEnd > aBidi->Length) *aEnd = aBidi->Length;
  return *aStart < *aEnd;
}

// One pass over the row's levels with a stack of run starts, one per level
// from 1 up to the current one; each level's range is reversed when the
// level drops below it. Reversing at every level gives the same order as
// reversing from the highest level down to the lowest odd one.
template <typename Reverse>
static void ForEachReversal(const XBidiContext* aBidi, XInt32 aStart, XInt32 aEnd,
                            Reverse& aReverse) {
  XInt32 starts[MaxLevel + 1];
  int current = 0;
  DeferredReversal<Reverse> pending{aReverse};
  for (XInt32 i = aStart; i <= aEnd; i++) {
    int level = i < aEnd ? LevelOf(aBidi->Data[i]) : 0;
    while (current < level) starts[++current] = i;
    for (; current > level; current--)
      if (i - starts[current] >= 2) pending.Add(starts[current], i - 1);
  }
  pending.Flush();
}

template <typename T> static void ReverseValues(T* aValues, XInt32 aFirst, XInt32 aLast) {
  for (; aFirst < aLast; aFirst++, aLast--) {
    T value = aValues[aFirst];
    aValues[aFirst] = aValues[aLast];
    aValues[aLast] = value;
  }
}

template <typename T>
static void ReorderRow(XBidiContext* aBidi, XInt32 aStart, XInt32 aEnd, T* aValues) {
  if (!aBidi || !aValues) return;
  XInt32 first = aStart;
  if (!ClipRow(aBidi, &aStart, &aEnd)) return;
  // aValues[0] belongs to the row's first index as given.
  T* values = aValues + (aStart - first);
  auto reverse = [&](XInt32 aFirst, XInt32 aLast) {
    ReverseValues(values, aFirst - aStart, aLast - aStart);
  };
  ForEachReversal(aBidi, aStart, aEnd, reverse);
}

void VqBidiCompleteRow(XBidiContext* aBidi, XInt32 aStart, XInt32 aEnd) {
  if (!aBidi || !ClipRow(aBidi, &aStart, &aEnd)) return;
  int paragraph = aBidi->ParagraphLevel;
  bool trailing = true;
  for (XInt32 i = aEnd - 1; i >= aStart; i--) {
    XUInt16* entry = &aBidi->Data[i];
    if (ClassOf(*entry) == Removed) continue;
    XUInt16 property = PropertyOf(*entry);
    if (property == PropSeparator) {
      SetLevel(entry, paragraph);
      trailing = true;
    } else if (property == PropSpace || property == PropIsolate) {
      if (trailing) SetLevel(entry, paragraph);
    } else {
      trailing = false;
    }
  }
}

void VqBidiReorderChars(XBidiContext* aBidi, XInt32 aStart, XInt32 aEnd, XChar* aChars) {
  ReorderRow(aBidi, aStart, aEnd, aChars);
}

void VqBidiReorderDWords(XBidiContext* aBidi, XInt32 aStart, XInt32 aEnd,
                         XUInt32* aValues) {
  ReorderRow(aBidi, aStart, aEnd, aValues);
}

XInt32 VqBidiReorderIndex(XBidiContext* aBidi, XInt32 aStart, XInt32 aEnd, XInt32 aIndex) {
  if (!aBidi || !ClipRow(aBidi, &aStart, &aEnd)) return aIndex;
  auto reverse = [&](XInt32 aFirst, XInt32 aLast) {
    if (aIndex >= aFirst && aIndex <= aLast) aIndex = aFirst + aLast - aIndex;
  };
  ForEachReversal(aBidi, aStart, aEnd, reverse);
  return aIndex;
}

// The inverse permutation: the logical index whose display position is
// aIndex. The reordering reverses the runs at or above every level, the
// inner ones first; a run keeps its place through the reversals inside it,
// so undoing them outer first reflects the position in its run at level 1,
// 2 and so on up, one pass over the run each.
XInt32 VqBidiReverseReorderIndex(XBidiContext* aBidi, XInt32 aStart, XInt32 aEnd,
                                 XInt32 aIndex) {
  if (!aBidi) return aIndex;
  XInt32 start = aStart, end = aEnd;
  if (!ClipRow(aBidi, &start, &end) || aIndex < start || aIndex >= end) return aIndex;
  const XUInt16* data = aBidi->Data;
  for (int level = 1; LevelOf(data[aIndex]) >= level; level++) {
    XInt32 first = aIndex, last = aIndex;
    while (first > start && LevelOf(data[first - 1]) >= level) first--;
    while (last + 1 < end && LevelOf(data[last + 1]) >= level) last++;
    aIndex = first + last - aIndex;
  }
  return aIndex;
}
