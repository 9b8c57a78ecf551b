// Character entries of a bidi context and the lookups in the generated
// tables, shared by the files of the bidi module.
#pragma once

#include "vqtypes.h"

namespace bidi {

enum : XUInt16 {
  L = 1, R, AL, EN, ES, ET, AN, CS, NSM, BN, B, S, WS, ON,
  LRE, LRO, RLE, RLO, PDF, LRI, RLI, FSI, PDI,
  // A character taken out of the text by rule X9.
  Removed = 31
};

enum : XUInt16 {
  PropNone = 0, PropOpening, PropClosing, PropMirrored, PropMark, PropSpace,
  PropSeparator, PropIsolate, PropRightJoining, PropLeftJoining,
  PropDualJoining, PropJoinCausing, PropTransparent
};

inline constexpr int MaxDepth = 125;

inline XUInt16 ClassOf(XUInt16 aEntry) { return aEntry & 0x1F; }
inline XUInt16 PropertyOf(XUInt16 aEntry) { return (aEntry >> 5) & 0x0F; }
inline int LevelOf(XUInt16 aEntry) { return aEntry >> 9; }

inline XUInt16 MakeEntry(XUInt16 aClass, XUInt16 aProperty, int aLevel) {
  return (XUInt16)(aClass | (aProperty << 5) | (aLevel << 9));
}
inline void SetClass(XUInt16* aEntry, XUInt16 aClass) {
  *aEntry = (XUInt16)((*aEntry & ~0x1F) | aClass);
}
inline void SetProperty(XUInt16* aEntry, XUInt16 aProperty) {
  *aEntry = (XUInt16)((*aEntry & ~0x1E0) | (aProperty << 5));
}
inline void SetLevel(XUInt16* aEntry, int aLevel) {
  *aEntry = (XUInt16)((*aEntry & 0x1FF) | (aLevel << 9));
}

// The table byte of a character: class (1-27), bracket bits, transparency.
XUInt8 CharTableByte(XChar aChar);
// The mirrored character, or aChar itself when it has none.
XChar MirrorOf(XChar aChar);

// Rules P2 and P3 from aFrom on: 1 for R or AL, 0 for L, -1 when no strong
// character comes before aTo or before the PDI that closes the isolate aFrom
// is in. Nested isolates are skipped up to their matching PDI.
int FirstStrong(const XUInt16* aData, XInt32 aFrom, XInt32 aTo);

inline bool IsIsolateInitiator(XUInt16 aClass) {
  return aClass == LRI || aClass == RLI || aClass == FSI;
}

} // namespace bidi
