// Resolution of classes and levels of a whole text as one paragraph: the
// explicit levels, the isolating run sequences with their weak, bracket and
// neutral rules, and the implicit levels.
#include "vqalloc.h"
#include "vqdebug.h"
#include "vqextrte.h"
#include "vqgfxbidi.h"
#include "vqgfxbidientry.h"
#include "vqgfxerrors.h"
#include "vqobject.h"

using namespace bidi;

namespace {

// Entry of the stack in ResolveExplicit. Isolate is set when an isolate initiator pushed it, which
// bars PDF from popping it.
struct DirectionalStatus {
  XUInt8 Level;
  XUInt8 Override; // 0, L or R
  XUInt8 Isolate;
};

// One isolating run sequence: the text positions of its characters, each
// shifted left by one; bit 0 marks a character that was NSM before W1.
struct Sequence {
  XUInt16* Data;
  const XChar* Text;
  XHandle* Work;
  int Count;
  int Level;
  XUInt16 Sos;
  XUInt16 Eos;

  // Position 5 is stored as 10, or as 11 once ResolveWeak has marked it as a former NSM.
  XInt32 Index(int aK) const { return (XInt32)(Work[aK] >> 1); }
  XUInt16* Entry(int aK) const { return &Data[Index(aK)]; }
  XUInt16 Type(int aK) const { return ClassOf(*Entry(aK)); }
  void SetType(int aK, XUInt16 aClass) const { SetClass(Entry(aK), aClass); }
  XUInt16 Property(int aK) const { return PropertyOf(*Entry(aK)); }
  bool WasMark(int aK) const { return Work[aK] & 1; }
  XUInt16 Embedding() const { return (Level & 1) ? R : L; }
};

constexpr int BracketStackSize = 63;
constexpr XChar PdiChar = 0x2069;

} // namespace

static bool IsInitiatorChar(XChar aChar) {
  return aChar >= 0x2066 && aChar <= 0x2068;
}

static bool IsRemovedByX9(XUInt16 aClass) {
  return aClass == BN || aClass == LRE || aClass == RLE || aClass == LRO ||
         aClass == RLO || aClass == PDF;
}

static bool IsNeutralOrIsolate(XUInt16 aClass) {
  return aClass == B || aClass == S || aClass == WS || aClass == ON ||
         aClass == LRI || aClass == RLI || aClass == FSI || aClass == PDI;
}

// L for L, R for R, EN and AN; 0 for the rest.
static XUInt16 StrongDirection(XUInt16 aClass) {
  if (aClass == L) return L;
  // AL needs no case, since ResolveWeak has turned it into R before this is asked.
  if (aClass == R || aClass == EN || aClass == AN) return R;
  return 0;
}

static int NextLevel(int aLevel, bool aRightToLeft) {
  // The next odd or even level above: from 1, right-to-left gives 3 and left-to-right gives 2;
  // from 0 they give 1 and 2.
  return aRightToLeft ? (aLevel + 1) | 1 : (aLevel + 2) & ~1;
}

static void ApplyStatus(XUInt16* aEntry, const DirectionalStatus& aStatus) {
  SetLevel(aEntry, aStatus.Level);
  // A bracket under an override loses class ON here, and IsBracket then no longer takes it for
  // one.
  if (aStatus.Override) SetClass(aEntry, aStatus.Override);
}

// X1 to X8. Characters of class B and BN keep level 0; the codes removed by
// X9 get their levels at the end.
static void ResolveExplicit(XBidiContext* aBidi) {
  XUInt16* data = aBidi->Data;
  XInt32 length = aBidi->Length;
  // Every push raises the level by at least one and stops at MaxDepth, so from paragraph level 0
  // at most 125 pushes join the first entry.
  DirectionalStatus stack[MaxDepth + 1];
  int top = 0;
  stack[0] = {aBidi->ParagraphLevel, 0, 0};
  int overflowIsolates = 0, overflowEmbeddings = 0, validIsolates = 0;

  for (XInt32 i = 0; i < length; i++) {
    XUInt16* entry = &data[i];
    XUInt16 cls = ClassOf(*entry);
    switch (cls) {
    case RLE:
    case LRE:
    case RLO:
    case LRO: {
      int level = NextLevel(stack[top].Level, cls == RLE || cls == RLO);
      // Once one code has overflowed, later ones must too, even if their level would fit: at level
      // 124 an LRE asks for 126 and fails, and an RLE after it may not take 125. Otherwise the
      // closing codes would be matched to the wrong openings.
      if (level <= MaxDepth && !overflowIsolates && !overflowEmbeddings) {
        XUInt8 override = cls == RLO ? R : cls == LRO ? L : 0;
        stack[++top] = {(XUInt8)level, override, 0};
      } else if (!overflowIsolates) {
        overflowEmbeddings++;
      }
      break;
    }
    case RLI:
    case LRI:
    case FSI: {
      ApplyStatus(entry, stack[top]);
      // FirstStrong sees the original classes, because overrides have changed nothing beyond i
      // yet.
      bool rightToLeft = cls == RLI || (cls == FSI && FirstStrong(data, i + 1, length) == 1);
      int level = NextLevel(stack[top].Level, rightToLeft);
      if (level <= MaxDepth && !overflowIsolates && !overflowEmbeddings) {
        validIsolates++;
        stack[++top] = {(XUInt8)level, 0, 1};
      } else {
        overflowIsolates++;
      }
      break;
    }
    case PDI:
      if (overflowIsolates) {
        overflowIsolates--;
      } else if (validIsolates) {
        // Embeddings left open inside the isolate end with it. A nonzero validIsolates guarantees
        // an isolate entry on the stack, so the search stops above the paragraph's entry.
        overflowEmbeddings = 0;
        while (!stack[top].Isolate) top--;
        top--;
        validIsolates--;
      }
      // Applied after the pop, so a matched PDI gets the same level as its initiator.
      ApplyStatus(entry, stack[top]);
      break;
    case PDF:
      if (overflowIsolates) {
      } else if (overflowEmbeddings) {
        overflowEmbeddings--;
      } else if (!stack[top].Isolate && top > 0) {
        top--;
      }
      break;
    case B:
    case BN:
      break;
    default:
      ApplyStatus(entry, stack[top]);
      break;
    }
  }
}

// Has to follow ResolveExplicit, which still needs the codes. From here on the walks over the text
// step across class Removed.
static void RemoveControls(XBidiContext* aBidi) {
  for (XInt32 i = 0; i < aBidi->Length; i++)
    if (IsRemovedByX9(ClassOf(aBidi->Data[i]))) SetClass(&aBidi->Data[i], Removed);
}

static XInt32 NextKept(const XUInt16* aData, XInt32 aLength, XInt32 aIndex) {
  for (aIndex++; aIndex < aLength; aIndex++)
    if (ClassOf(aData[aIndex]) != Removed) break;
  return aIndex;
}

static XInt32 PreviousKept(const XUInt16* aData, XInt32 aIndex) {
  for (aIndex--; aIndex >= 0; aIndex--)
    if (ClassOf(aData[aIndex]) != Removed) break;
  return aIndex;
}

// BD9 on the characters themselves (an override may have changed their
// classes): the PDI matching the initiator at aIndex, or -1.
static XInt32 MatchingPdi(const XChar* aText, XInt32 aLength, XInt32 aIndex) {
  int depth = 0;
  for (XInt32 i = aIndex + 1; i < aLength; i++) {
    if (IsInitiatorChar(aText[i])) {
      depth++;
    } else if (aText[i] == PdiChar) {
      if (!depth) return i;
      depth--;
    }
  }
  return -1;
}

static XInt32 MatchingInitiator(const XChar* aText, XInt32 aIndex) {
  int depth = 0;
  for (XInt32 i = aIndex - 1; i >= 0; i--) {
    if (aText[i] == PdiChar) {
      depth++;
    } else if (IsInitiatorChar(aText[i])) {
      if (!depth) return i;
      depth--;
    }
  }
  return -1;
}

static bool EndsLevelRun(const XUInt16* aData, XInt32 aLength, XInt32 aIndex) {
  XInt32 next = NextKept(aData, aLength, aIndex);
  return next >= aLength || LevelOf(aData[next]) != LevelOf(aData[aIndex]);
}

static bool StartsLevelRun(const XUInt16* aData, XInt32 aIndex) {
  XInt32 previous = PreviousKept(aData, aIndex);
  return previous < 0 || LevelOf(aData[previous]) != LevelOf(aData[aIndex]);
}

// The level run that starts at aStart, appended to the work array; gives the
// position of its last character.
static XInt32 CollectRun(const XUInt16* aData, XInt32 aLength, XInt32 aStart,
                         XHandle* aWork, int* aCount) {
  int level = LevelOf(aData[aStart]);
  XInt32 last = aStart;
  for (XInt32 i = aStart; i < aLength; i++) {
    XUInt16 entry = aData[i];
    if (ClassOf(entry) == Removed) continue;
    if (LevelOf(entry) != level) break;
    aWork[(*aCount)++] = (XHandle)i << 1;
    last = i;
  }
  return last;
}

static XInt32 RunLast(const XUInt16* aData, XInt32 aLength, XInt32 aStart) {
  XInt32 last = aStart;
  for (XInt32 i = aStart; i < aLength; i = NextKept(aData, aLength, i)) {
    if (LevelOf(aData[i]) != LevelOf(aData[aStart])) break;
    last = i;
  }
  return last;
}

// The chain continues only into a run that starts with the matching PDI.
static XInt32 ContinuationOf(XBidiContext* aBidi, const XChar* aText, XInt32 aLast) {
  if (!IsInitiatorChar(aText[aLast])) return -1;
  XInt32 pdi = MatchingPdi(aText, aBidi->Length, aLast);
  // A B right before the PDI can fail this: it keeps level 0, so a PDI at level 0 joins its run
  // instead of starting one.
  if (pdi < 0 || !StartsLevelRun(aBidi->Data, pdi)) return -1;
  return pdi;
}

// Asks the question of ContinuationOf from the PDI's side. Both must agree, or a run would be
// resolved twice or left out.
static bool IsContinuation(XBidiContext* aBidi, const XChar* aText, XInt32 aStart) {
  if (aText[aStart] != PdiChar) return false;
  XInt32 initiator = MatchingInitiator(aText, aStart);
  return initiator >= 0 && EndsLevelRun(aBidi->Data, aBidi->Length, initiator);
}

static XUInt16 DirectionOfLevel(int aLevel) {
  return (aLevel & 1) ? R : L;
}

static void ResolveWeak(const Sequence& aSeq) {
  int n = aSeq.Count;
  // W1
  XUInt16 previous = aSeq.Sos;
  // A mark copies the class before it, itself perhaps a copy, so a row of marks takes the class of
  // its base; at the start it takes Sos.
  for (int k = 0; k < n; k++) {
    XUInt16 cls = aSeq.Type(k);
    if (cls == NSM) {
      // Kept because the class is overwritten next and SetBracketType has to find the marks again.
      aSeq.Work[k] |= 1;
      cls = (IsIsolateInitiator(previous) || previous == PDI) ? (XUInt16)ON : previous;
      aSeq.SetType(k, cls);
    }
    previous = cls;
  }
  // W2 and W3
  XUInt16 strong = aSeq.Sos;
  for (int k = 0; k < n; k++) {
    XUInt16 cls = aSeq.Type(k);
    if (cls == L || cls == R || cls == AL) strong = cls;
    // strong is noted before AL becomes R, so AL EN gives AN while R EN stays EN.
    if (cls == EN && strong == AL) aSeq.SetType(k, AN);
    if (cls == AL) aSeq.SetType(k, R);
  }
  // W4
  for (int k = 1; k + 1 < n; k++) {
    XUInt16 cls = aSeq.Type(k);
    XUInt16 before = aSeq.Type(k - 1), after = aSeq.Type(k + 1);
    // A lone separator between like numbers joins them: EN CS EN becomes three EN, while in EN CS
    // CS EN neither CS changes.
    if (before != after) continue;
    if ((cls == ES || cls == CS) && before == EN) aSeq.SetType(k, EN);
    if (cls == CS && before == AN) aSeq.SetType(k, AN);
  }
  // W5
  for (int k = 0; k < n; k++) {
    if (aSeq.Type(k) != ET) continue;
    int end = k;
    while (end < n && aSeq.Type(end) == ET) end++;
    if ((k > 0 && aSeq.Type(k - 1) == EN) || (end < n && aSeq.Type(end) == EN))
      for (int m = k; m < end; m++) aSeq.SetType(m, EN);
    k = end - 1;
  }
  // W6 and W7
  strong = aSeq.Sos;
  for (int k = 0; k < n; k++) {
    XUInt16 cls = aSeq.Type(k);
    if (cls == ES || cls == ET || cls == CS) aSeq.SetType(k, ON);
    if (cls == L || cls == R) strong = cls;
    // On an even level these digits then stay put, where EN would gain two in ResolveImplicit.
    if (cls == EN && strong == L) aSeq.SetType(k, L);
  }
}

static bool IsBracket(const Sequence& aSeq, int aK, XUInt16 aProperty) {
  return aSeq.Type(aK) == ON && aSeq.Property(aK) == aProperty;
}

static bool PartnersMatch(XChar aPartner, XChar aClosing) {
  return aPartner == aClosing || (aPartner == 0x3009 && aClosing == 0x232A) ||
         (aPartner == 0x232A && aClosing == 0x3009);
}

// BD16. The brackets that found a partner keep property 1 or 2, all others
// become 3; the kept ones are nested properly, so each opening bracket's
// partner is found again by counting.
static void PairBrackets(const Sequence& aSeq) {
  struct Opening {
    int K;
    XChar Partner;
  } stack[BracketStackSize];
  int top = 0;
  int k = 0;
  for (; k < aSeq.Count; k++) {
    if (aSeq.Type(k) != ON) continue;
    XUInt16 property = aSeq.Property(k);
    XChar code = aSeq.Text[aSeq.Index(k)];
    if (property == PropOpening) {
      if (top == BracketStackSize) break;
      stack[top++] = {k, MirrorOf(code)};
    } else if (property == PropClosing) {
      // The innermost match wins and the openings above it are given up: in ([)] the round pair is
      // kept, [ is demoted at ) and ] then finds nothing.
      int j = top - 1;
      while (j >= 0 && !PartnersMatch(stack[j].Partner, code)) j--;
      if (j < 0) {
        SetProperty(aSeq.Entry(k), PropMirrored);
        continue;
      }
      for (int m = j + 1; m < top; m++) SetProperty(aSeq.Entry(stack[m].K), PropMirrored);
      top = j;
    }
  }
  for (int m = 0; m < top; m++) SetProperty(aSeq.Entry(stack[m].K), PropMirrored);
  // A full stack ends pairing for the rest of the sequence.
  for (; k < aSeq.Count; k++)
    if (IsBracket(aSeq, k, PropOpening) || IsBracket(aSeq, k, PropClosing))
      SetProperty(aSeq.Entry(k), PropMirrored);
}

static XUInt16 StrongBefore(const Sequence& aSeq, int aK) {
  for (int k = aK - 1; k >= 0; k--) {
    XUInt16 direction = StrongDirection(aSeq.Type(k));
    if (direction) return direction;
  }
  return aSeq.Sos;
}

static void SetBracketType(const Sequence& aSeq, int aK, XUInt16 aClass) {
  aSeq.SetType(aK, aClass);
  // Marks took ON from the bracket in ResolveWeak and have to follow it to its new class.
  for (int k = aK + 1; k < aSeq.Count && aSeq.WasMark(k); k++) aSeq.SetType(k, aClass);
}

// N0 for the pair opened at aOpening.
static void ResolvePair(const Sequence& aSeq, int aOpening) {
  XUInt16 embedding = aSeq.Embedding();
  bool sameInside = false, oppositeInside = false;
  int depth = 0;
  int k = aOpening + 1;
  for (; k < aSeq.Count; k++) {
    if (IsBracket(aSeq, k, PropOpening)) {
      depth++;
    } else if (IsBracket(aSeq, k, PropClosing)) {
      // The counting holds because both brackets of a pair change class together, or neither does.
      if (!depth) break;
      depth--;
    } else if (XUInt16 direction = StrongDirection(aSeq.Type(k))) {
      if (direction == embedding)
        sameInside = true;
      else
        oppositeInside = true;
    }
  }
  if (k >= aSeq.Count) return;
  XUInt16 type = 0;
  if (sameInside) {
    type = embedding;
  } else if (oppositeInside) {
    XUInt16 opposite = embedding == L ? R : L;
    // In a left-to-right embedding with only R inside, R before the pair makes it R; L before it
    // makes it L.
    type = StrongBefore(aSeq, aOpening) == opposite ? opposite : embedding;
  }
  if (!type) return;
  SetBracketType(aSeq, aOpening, type);
  SetBracketType(aSeq, k, type);
}

static void ResolveBrackets(const Sequence& aSeq) {
  PairBrackets(aSeq);
  // From left to right, since StrongBefore has to see what earlier pairs became: a bracket set to
  // R counts as R for the next pair.
  for (int k = 0; k < aSeq.Count; k++)
    if (IsBracket(aSeq, k, PropOpening)) ResolvePair(aSeq, k);
}

// N1 and N2.
static void ResolveNeutrals(const Sequence& aSeq) {
  int n = aSeq.Count;
  for (int k = 0; k < n; k++) {
    if (!IsNeutralOrIsolate(aSeq.Type(k))) continue;
    int end = k;
    while (end < n && IsNeutralOrIsolate(aSeq.Type(end))) end++;
    // Only L, R, EN and AN are left beside neutrals after ResolveWeak, so a neighbour does have a
    // direction.
    XUInt16 before = k > 0 ? StrongDirection(aSeq.Type(k - 1)) : aSeq.Sos;
    XUInt16 after = end < n ? StrongDirection(aSeq.Type(end)) : aSeq.Eos;
    // R ON EN gives R, since EN counts as R; L ON R falls back to the embedding.
    XUInt16 type = before == after ? before : aSeq.Embedding();
    // This overwrites the classes of isolate initiators and PDIs too, which is why sequences are
    // chained by the characters in aText.
    for (int m = k; m < end; m++) aSeq.SetType(m, type);
    k = end - 1;
  }
}

// I1 and I2, once every sequence is resolved: the sequences' sos and eos
// come from the explicit levels of their neighbours.
static void ResolveImplicit(XBidiContext* aBidi) {
  for (XInt32 i = 0; i < aBidi->Length; i++) {
    XUInt16* entry = &aBidi->Data[i];
    XUInt16 cls = ClassOf(*entry);
    int level = LevelOf(*entry);
    if (cls == Removed) continue;
    // From level 0, R goes to 1 and numbers to 2; from level 1, L and numbers go to 2. The highest
    // result is 126, which fits the seven level bits.
    if (!(level & 1)) {
      if (cls == R) level += 1;
      if (cls == EN || cls == AN) level += 2;
    } else if (cls == L || cls == EN || cls == AN) {
      level += 1;
    }
    SetLevel(entry, level);
  }
}

static void ResolveSequence(const Sequence& aSeq) {
  ResolveWeak(aSeq);
  ResolveBrackets(aSeq);
  ResolveNeutrals(aSeq);
}

// X10: every isolating run sequence in turn, gathered into the work array.
static void ResolveSequences(XBidiContext* aBidi, const XChar* aText, XHandle* aWork) {
  XUInt16* data = aBidi->Data;
  XInt32 length = aBidi->Length;
  int paragraph = aBidi->ParagraphLevel;
  for (XInt32 start = NextKept(data, length, -1); start < length;) {
    XInt32 runLast;
    if (IsContinuation(aBidi, aText, start)) {
      // Resolved with the sequence its initiator belongs to.
      runLast = RunLast(data, length, start);
    } else {
      Sequence seq = {data, aText, aWork, 0, LevelOf(data[start]), 0, 0};
      XInt32 last = runLast = CollectRun(data, length, start, aWork, &seq.Count);
      for (XInt32 next; (next = ContinuationOf(aBidi, aText, last)) >= 0;)
        last = CollectRun(data, length, next, aWork, &seq.Count);

      XInt32 before = PreviousKept(data, start);
      XInt32 after = NextKept(data, length, last);
      int beforeLevel = before >= 0 ? LevelOf(data[before]) : paragraph;
      // An initiator still last after the chain has no PDI to continue with, and the paragraph
      // level counts as what follows.
      int afterLevel = (after < length && !IsInitiatorChar(aText[last]))
                           ? LevelOf(data[after])
                           : paragraph;
      // The higher level decides: a sequence at level 1 between levels 0 and 2 gets Sos R and Eos
      // L.
      seq.Sos = DirectionOfLevel(seq.Level > beforeLevel ? seq.Level : beforeLevel);
      seq.Eos = DirectionOfLevel(seq.Level > afterLevel ? seq.Level : afterLevel);
      ResolveSequence(seq);
    }
    // Goes on after the first run, not after the chain's last, because the runs inside its
    // isolates are still to come.
    start = NextKept(data, length, runLast);
  }
}

// Joining behaviour of the removed codes, which are otherwise transparent.
static XUInt16 RemovedProperty(XChar aChar) {
  if (aChar == 0x200D) return PropJoinCausing;
  // The gaps in these ranges, such as tab and line feed, are separators or spaces in Unicode and
  // not of a removed class.
  if (aChar <= 0x0008 || (aChar >= 0x000E && aChar <= 0x001B) ||
      (aChar >= 0x007F && aChar <= 0x0084) || (aChar >= 0x0086 && aChar <= 0x009F) ||
      aChar == 0x180E || aChar == 0x200C)
    return PropNone;
  return PropTransparent;
}

// The removed characters take the highest of the paragraph level, the level
// before them and the level after them.
static void RestoreRemoved(XBidiContext* aBidi, const XChar* aText) {
  XUInt16* data = aBidi->Data;
  XInt32 length = aBidi->Length;
  int before = aBidi->ParagraphLevel;
  for (XInt32 i = 0; i < length; i++) {
    if (ClassOf(data[i]) == Removed)
      data[i] = MakeEntry(Removed, RemovedProperty(aText[i]), before);
    else if (LevelOf(data[i]) > aBidi->ParagraphLevel)
      before = LevelOf(data[i]);
    else
      before = aBidi->ParagraphLevel;
  }
  // Backwards, so that a row of removed codes passes the level on: with paragraph 0, levels 1 X X
  // 2 become 1 1 1 2 in the first pass and 1 2 2 2 in this one.
  for (XInt32 i = length - 1; i >= 0; i--) {
    if (ClassOf(data[i]) != Removed || i + 1 >= length) continue;
    int next = LevelOf(data[i + 1]);
    if (next > LevelOf(data[i])) SetLevel(&data[i], next);
  }
}

// aString must be the text given to VqBidiInit, still in logical order. The call overwrites the
// classes, so another run needs a new VqBidiInit. If the work array cannot be had, the entries
// stay as they were.
void VqBidiProcess(XBidiContext* aBidi, const XChar* aString) {
  if (!aBidi || !aString) return;
  // A character belongs to one sequence at most, so Length handles are enough for the longest.
  int bytes = (aBidi->Length + 2) * (int)sizeof(void*);
  XHandle* work = (XHandle*)VqAllocMemory(bytes, VQ_ERROR_NO_BIDI_WORK_MEMORY,
                                          XAllocFailure::Report);
  if (!work) return;
  VqCountResourcesMemory(bytes);

  ResolveExplicit(aBidi);
  RemoveControls(aBidi);
  ResolveSequences(aBidi, aString, work);
  ResolveImplicit(aBidi);
  RestoreRemoved(aBidi, aString);

  VqFree(work);
  VqCountResourcesMemory(-bytes);
}
