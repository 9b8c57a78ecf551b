// Bidi contexts: creation, the classification of a text into character
// entries, the paragraph direction and the simple queries.
#include "vqgfxbidi.h"

#include "vqalloc.h"
#include "vqbiditables.h"
#include "vqdebug.h"
#include "vqextrte.h"
#include "vqgfxbidientry.h"
#include "vqgfxerrors.h"
#include "vqobject.h"

using namespace bidi;

// Header plus Size + 1 entries.
static int ContextBytes(XInt32 aSize) {
  // The header is allowed 16 bytes and the rest are two-byte entries: a Size of 10 gives 38, which
  // is 16 for the header and 22 for 11 entries. A field that takes XBidiContext past 16 bytes
  // needs a larger constant here.
  return 2 * (aSize + 9);
}

int VqInitBidi() {
  return 1;
}

XBidiContext* VqCreateBidi(XInt32 aSize) {
  if (aSize <= 0) return nullptr;
  void* block = VqAllocMemory(ContextBytes(aSize), VQ_ERROR_NO_BIDI_MEMORY,
                              XAllocFailure::Report);
  if (!block) return nullptr;
  XBidiContext* bidi = (XBidiContext*)block;
  bidi->Size = aSize;
  bidi->Length = 0;
  bidi->Data = (XUInt16*)(bidi + 1);
  bidi->ParagraphLevel = 0;
  bidi->Needed = 0;
  bidi->Data[0] = 0;
  VqCountResourcesMemory(ContextBytes(aSize));
  return bidi;
}

void VqFreeBidi(XBidiContext* aBidi) {
  if (!aBidi) return;
  // Size is read before the block goes away, and the same formula as in VqCreateBidi keeps the
  // resource count balanced.
  VqCountResourcesMemory(-ContextBytes(aBidi->Size));
  VqFree(aBidi);
}

XUInt8 bidi::CharTableByte(XChar aChar) {
  int low = 0;
  int high = VqBidiNoOfRanges - 1;
  while (low < high) {
    // Rounding up makes low = middle move on: with low 3 and high 4, rounding down would give 3
    // again and loop for ever. A character below the first range ends at range 0.
    int middle = (low + high + 1) / 2;
    if (VqBidiRangeFirst[middle] <= aChar)
      low = middle;
    else
      high = middle - 1;
  }
  return VqBidiRangeValue[low];
}

XChar bidi::MirrorOf(XChar aChar) {
  int low = 0;
  int high = VqBidiNoOfMirrorPairs - 1;
  while (low <= high) {
    int middle = (low + high) / 2;
    XChar code = VqBidiMirrorPairs[middle].Char;
    if (code == aChar) return VqBidiMirrorPairs[middle].Mirror;
    if (code < aChar)
      low = middle + 1;
    else
      high = middle - 1;
  }
  return aChar;
}

// The entry of a character at level 0; marks whether its class calls for
// bidirectional processing.
static XUInt16 ClassifyChar(XChar aChar, bool* aNeeded) {
  XUInt8 byte = CharTableByte(aChar);
  XUInt16 cls = byte & 0x1F;
  // Table classes 24 to 27 are AL letters that carry their joining behaviour: 24 becomes
  // PropRightJoining, 27 PropJoinCausing. The enum order of these four must follow the table.
  if (cls >= 24) {
    *aNeeded = true;
    return MakeEntry(AL, (XUInt16)(PropRightJoining + cls - 24), 0);
  }
  // Without one of these classes, a joining letter as above or a right-to-left paragraph, no
  // character can reach an odd level, so there is nothing to reverse.
  if (cls == R || cls == AL || cls == RLE || cls == RLO || cls == RLI)
    *aNeeded = true;
  XUInt16 property = PropNone;
  // Bracket bits win over the class: a byte of 0x2E is class ON with property 1, PropOpening.
  if (byte & 0x60)
    property = (byte >> 5) & 3;
  else if (cls == NSM)
    property = PropMark;
  else if (cls == WS)
    property = PropSpace;
  else if (cls == B || cls == S)
    property = PropSeparator;
  else if (cls == LRI || cls == RLI || cls == FSI || cls == PDI)
    property = PropIsolate;
  else if (byte & 0x80)
    property = PropTransparent;
  return MakeEntry(cls, property, 0);
}

int bidi::FirstStrong(const XUInt16* aData, XInt32 aFrom, XInt32 aTo) {
  int depth = 0;
  for (XInt32 i = aFrom; i < aTo; i++) {
    XUInt16 cls = ClassOf(aData[i]);
    if (IsIsolateInitiator(cls)) {
      depth++;
    } else if (cls == PDI) {
      if (depth == 0) return -1;
      depth--;
    } else if (depth == 0) {
      if (cls == L) return 0;
      if (cls == R || cls == AL) return 1;
    }
  }
  return -1;
}

int VqBidiInit(XBidiContext* aBidi, const XChar* aString, XInt32 aLength,
               XInt32 aDirection) {
  if (aLength < 0) {
    aLength = 0;
    if (aString)
      while (aString[aLength]) aLength++;
  }
  // The text may fill Size exactly, because the block has one entry more for the closing zero. A
  // context that is too small keeps its former text.
  if (!aBidi || aBidi->Size < aLength) return 0;

  bool marked = false;
  for (XInt32 i = 0; i < aLength; i++)
    aBidi->Data[i] = ClassifyChar(aString[i], &marked);
  aBidi->Data[aLength] = 0;

  aBidi->Length = aLength;
  aBidi->ParagraphLevel = aDirection > 0 ? 1 : 0;
  aBidi->Needed = (aDirection > 0 || marked) ? 1 : 0;
  // The entries stay classified at level 0 here, so the queries work without VqBidiProcess.
  if (!aBidi->Needed) return 0;

  // A PDI without an initiator is passed over like any neutral.
  if (aDirection < 0) {
    // FirstStrong cannot serve here, as it gives up at such a PDI.
    int depth = 0;
    for (XInt32 i = 0; i < aLength; i++) {
      XUInt16 cls = ClassOf(aBidi->Data[i]);
      if (IsIsolateInitiator(cls)) {
        depth++;
      } else if (cls == PDI) {
        if (depth > 0) depth--;
      } else if (depth == 0 && (cls == L || cls == R || cls == AL)) {
        aBidi->ParagraphLevel = cls == L ? 0 : 1;
        break;
      }
    }
  }
  return 1;
}

void VqBidiMirrorGlyphs(XBidiContext* aBidi, XChar* aString) {
  if (!aBidi || !aString) return;
  for (XInt32 i = 0; i < aBidi->Length; i++) {
    XUInt16 entry = aBidi->Data[i];
    XUInt16 property = PropertyOf(entry);
    // The levels come from VqBidiProcess, and entries and characters share an index, so this
    // belongs after that call and before any reordering of aString.
    if ((LevelOf(entry) & 1) && property >= PropOpening && property <= PropMirrored)
      aString[i] = MirrorOf(aString[i]);
  }
}

XInt32 VqBidiGetCharLevel(XBidiContext* aBidi, XInt32 aIndex) {
  if (!aBidi) return 0;
  if (aIndex < 0 || aIndex >= aBidi->Length) return aBidi->ParagraphLevel;
  return LevelOf(aBidi->Data[aIndex]);
}

XBool VqBidiIsNeeded(XBidiContext* aBidi) {
  return aBidi ? aBidi->Needed : 0;
}

XBool VqBidiIsRTL(XBidiContext* aBidi) {
  return aBidi && aBidi->ParagraphLevel == 1;
}

void VqBidiGetTypesAndLevels(XBidiContext* aBidi, XUInt8* aTypes, XUInt8* aLevels) {
  if (!aBidi) return;
  for (XInt32 i = 0; i < aBidi->Length; i++) {
    // After VqBidiProcess these are the resolved classes, with 31 for removed codes.
    if (aTypes) aTypes[i] = (XUInt8)ClassOf(aBidi->Data[i]);
    if (aLevels) aLevels[i] = (XUInt8)LevelOf(aBidi->Data[i]);
  }
}
