// Arabic shaping of a resolved text: joined letters take their presentation
// forms, lam followed by alef becomes one ligature.
#include "vqbiditables.h"
#include "vqgfxbidi.h"
#include "vqgfxbidientry.h"

using namespace bidi;

// Provided by the font module; until it is linked every glyph counts as
// available.
XBool VqIsGlyphAvailable(XFont* aFont, XChar aCharCode) __attribute__((weak));

namespace {

// A stretch of characters with equal level, from Start up to but not including End. Neighbour
// stops at these bounds, so letters never join across a level change.
struct Run {
  const XUInt16* Data;
  XInt32 Start;
  XInt32 End;
  bool RightToLeft;
};

// Font choice per character: Attributes may be null, which selects the first font of List.
struct Fonts {
  const XUInt32* Attributes;
  XFont* const* List;
  XInt32 Count;
};

struct LamAlef {
  XChar Alef;
  XChar Ligature;
};

// Keyed by the final form of alef, because ShapeLetter has already replaced the plain letter when
// the pair is examined. The value is the isolated ligature; the joined one is the next code.
constexpr LamAlef LamAlefTable[] = {
    {0xFE82, 0xFEF5}, {0xFE84, 0xFEF7}, {0xFE88, 0xFEF9}, {0xFE8E, 0xFEFB}};

constexpr XChar LamInitial = 0xFEDF;
constexpr XChar LamMedial = 0xFEE0;
// Fills the slot of the lam that a ligature absorbs, so the string keeps its length and its
// indices still match Data and Attributes.
constexpr XChar ZeroWidthNoBreakSpace = 0xFEFF;

} // namespace

static bool IsTransparent(XUInt16 aEntry) {
  XUInt16 property = PropertyOf(aEntry);
  return property == PropMark || property == PropTransparent;
}

static bool IsLetter(XUInt16 aProperty) {
  return aProperty == PropRightJoining || aProperty == PropLeftJoining ||
         aProperty == PropDualJoining;
}

// The nearest non-transparent character of the run in aStep direction, or -1.
static XInt32 Neighbour(const Run& aRun, XInt32 aIndex, int aStep) {
  for (XInt32 i = aIndex + aStep; i >= aRun.Start && i < aRun.End; i += aStep)
    if (!IsTransparent(aRun.Data[i])) return i;
  return -1;
}

static bool JoinsFromBefore(const Run& aRun, XInt32 aIndex) {
  // Neighbour returns -1 when the run has no further character on that side, which counts as not
  // joining.
  if (aIndex < 0) return false;
  XUInt16 property = PropertyOf(aRun.Data[aIndex]);
  return property == PropLeftJoining || property == PropDualJoining ||
         property == PropJoinCausing;
}

static bool JoinsFromAfter(const Run& aRun, XInt32 aIndex) {
  if (aIndex < 0) return false;
  XUInt16 property = PropertyOf(aRun.Data[aIndex]);
  return property == PropRightJoining || property == PropDualJoining ||
         property == PropJoinCausing;
}

// Binary search: the table must stay sorted by ascending Char. Null means the character has no
// forms and is left alone.
static const XBidiShapingRow* FindRow(XChar aChar) {
  int low = 0, high = VqBidiNoOfShapingRows - 1;
  while (low <= high) {
    int middle = (low + high) / 2;
    XChar code = VqBidiShapingRows[middle].Char;
    if (code == aChar) return &VqBidiShapingRows[middle];
    if (code < aChar)
      low = middle + 1;
    else
      high = middle - 1;
  }
  return nullptr;
}

static XFont* FontOf(const Fonts& aFonts, XInt32 aIndex) {
  if (!aFonts.List || aFonts.Count <= 0) return nullptr;
  // Bits 12 to 19 hold the font number: 0x3000 selects font 3, and with only two fonts in the list
  // that is clamped to 1.
  XInt32 select = aFonts.Attributes ? (XInt32)((aFonts.Attributes[aIndex] >> 12) & 0xFF) : 0;
  if (select >= aFonts.Count) select = aFonts.Count - 1;
  XFont* font = aFonts.List[select];
  return font ? font : aFonts.List[0];
}

static bool HasGlyph(const Fonts& aFonts, XInt32 aIndex, XChar aChar) {
  XFont* font = FontOf(aFonts, aIndex);
  // The weak function has a null address when nothing defines it, so it must be tested before the
  // call.
  if (!font || !VqIsGlyphAvailable) return true;
  return VqIsGlyphAvailable(font, aChar);
}

// Returns 0 to keep the character as it is. A dual-joining letter between two joining neighbours
// takes its medial form, or its final form if the row has no medial.
static XChar ChooseForm(const XBidiShapingRow& aRow, XUInt16 aProperty, bool aBefore,
                        bool aAfter) {
  if (aProperty == PropRightJoining) return aBefore ? aRow.Final : 0;
  if (aProperty == PropLeftJoining) return aAfter ? aRow.Initial : 0;
  if (aBefore && aAfter && aRow.Medial) return aRow.Medial;
  if (aBefore && aRow.Final) return aRow.Final;
  if (aAfter) return aRow.Initial;
  return 0;
}

static void ShapeLetter(const Run& aRun, XChar* aString, const Fonts& aFonts, XInt32 aIndex) {
  XInt32 previous = Neighbour(aRun, aIndex, -1);
  XInt32 next = Neighbour(aRun, aIndex, 1);
  // In a right-to-left run the joining predecessor sits at the lower index, otherwise at the
  // higher one. Three dual-joining letters alone in a right-to-left run thus become initial,
  // medial and final.
  XInt32 before = aRun.RightToLeft ? previous : next;
  XInt32 after = aRun.RightToLeft ? next : previous;
  const XBidiShapingRow* row = FindRow(aString[aIndex]);
  if (!row) return;
  // Joining is judged from Data, which shaping never changes, so neighbours already rewritten in
  // aString still count with their original property.
  XChar form = ChooseForm(*row, PropertyOf(aRun.Data[aIndex]), JoinsFromBefore(aRun, before),
                          JoinsFromAfter(aRun, after));
  if (form && HasGlyph(aFonts, aIndex, form)) aString[aIndex] = form;
}

static XChar LigatureOf(XChar aLam, XChar aAlef) {
  if (aLam != LamInitial && aLam != LamMedial) return 0;
  // Initial lam 0xFEDF with alef 0xFE8E gives 0xFEFB; medial lam 0xFEE0 with the same alef gives
  // 0xFEFC.
  for (const LamAlef& entry : LamAlefTable)
    if (entry.Alef == aAlef) return aLam == LamInitial ? entry.Ligature : entry.Ligature + 1;
  return 0;
}

// The pair of aIndex with the preceding non-transparent character; the lam
// comes first in a right-to-left run.
static void JoinLamAlef(const Run& aRun, XChar* aString, const Fonts& aFonts, XInt32 aIndex) {
  XInt32 previous = Neighbour(aRun, aIndex, -1);
  if (previous < 0) return;
  XInt32 lam = aRun.RightToLeft ? previous : aIndex;
  XInt32 alef = aRun.RightToLeft ? aIndex : previous;
  XChar ligature = LigatureOf(aString[lam], aString[alef]);
  // The ligature lands in the alef's slot, so the alef's font must have it. Otherwise both letters
  // keep their separate forms.
  if (!ligature || !HasGlyph(aFonts, alef, ligature)) return;
  aString[alef] = ligature;
  aString[lam] = ZeroWidthNoBreakSpace;
}

static void ShapeRun(const Run& aRun, XChar* aString, const Fonts& aFonts) {
  for (XInt32 i = aRun.Start; i < aRun.End; i++) {
    if (!IsLetter(PropertyOf(aRun.Data[i]))) continue;
    // Shaping has to precede joining, and indices must ascend: LigatureOf recognises only
    // presentation forms, and the partner at the lower index got its own in an earlier pass.
    ShapeLetter(aRun, aString, aFonts, i);
    JoinLamAlef(aRun, aString, aFonts, i);
  }
}

void VqBidiApplyShaping(XBidiContext* aBidi, XChar* aString, const XUInt32* aAttributes,
                        XFont* const* aFonts, XInt32 aNoOfFonts) {
  if (!aBidi || !aString) return;
  Fonts fonts = {aAttributes, aFonts, aNoOfFonts};
  XInt32 length = aBidi->Length;
  for (XInt32 start = 0; start < length;) {
    // Levels 1 1 2 2 1 split into the runs 0 to 2, 2 to 4 and 4 to 5, end excluded; odd levels run
    // right to left.
    int level = LevelOf(aBidi->Data[start]);
    XInt32 end = start + 1;
    while (end < length && LevelOf(aBidi->Data[end]) == level) end++;
    Run run = {aBidi->Data, start, end, (level & 1) != 0};
    ShapeRun(run, aString, fonts);
    start = end;
  }
}
