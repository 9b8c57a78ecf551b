// Paths from SVG path data. Each SVG sub-path is flattened into a work path
// in SVG units and copied through the result's matrix when it ends, so that
// the result's sub-paths are sized exactly.
#include "vqgfxpath.h"

#include "vqextrte.h"

XInt32 VqSVGParserStatus = VQ_SVG_PARSER_SUCCESS;
XInt32 VqSVGParserErrorPos = -1;

namespace {

constexpr XInt32 WorkRoom = 256;

// One curve never gets more edges than this: 8192 pixels of control polygon
// at scale 1, far beyond any screen, so that a compiled-in path string with
// large coordinates costs no more than it can show.
constexpr XInt32 MaxCurveEdges = 1024;

struct Parser {
  const XChar* Text;
  XInt32 Pos;
  XInt32 Status;
  XPath* Result;
  XInt32 NextSubPath;
  XPath* Work;
  XInt32 Slot;    // the work sub-path in use, 0 or 1
  bool Active;    // a work sub-path has been begun and not yet ended
  XFloat X, Y;    // current point
  XFloat EdgeFactor;
  bool HasCubic;  // the previous group was C or S
  bool HasQuad;   // the previous group was Q or T
  XFloat CtrlX, CtrlY; // its last control point
};

} // namespace

static bool IsSeparator(XChar aChar) {
  return aChar == ',' || aChar == ' ' || aChar == 9 || aChar == 10 ||
         aChar == 12 || aChar == 13;
}

static bool IsDigit(XChar aChar) {
  return aChar >= '0' && aChar <= '9';
}

static XChar Upper(XChar aChar) {
  return aChar >= 'a' && aChar <= 'z' ? (XChar)(aChar - 32) : aChar;
}

static bool IsCommand(XChar aChar) {
  switch (Upper(aChar)) {
  case 'M': case 'L': case 'H': case 'V': case 'C':
  case 'S': case 'Q': case 'T': case 'A': case 'Z':
    return true;
  default:
    return false;
  }
}

static XInt32 SkipSeparators(const XChar* aText, XInt32 aPos) {
  while (IsSeparator(aText[aPos])) aPos++;
  return aPos;
}

static XFloat Abs(XFloat aValue) {
  return aValue < 0 ? -aValue : aValue;
}

static XFloat Distance(XFloat aX1, XFloat aY1, XFloat aX2, XFloat aY2) {
  XFloat dx = aX2 - aX1, dy = aY2 - aY1;
  return VqMathSqrt(dx * dx + dy * dy);
}

// --- Reading ------------------------------------------------------------

// Sign, digits, optionally "." and digits, or "." and at least one digit.
// A "." without digits after integer digits ends the number. On failure
// Pos is left at the place where the number should have started.
static bool ReadNumber(Parser* aParser, XFloat* aValue) {
  const XChar* text = aParser->Text;
  XInt32 i = SkipSeparators(text, aParser->Pos);
  aParser->Pos = i;
  bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') i++;
  XFloat value = 0;
  bool digits = false;
  while (IsDigit(text[i])) {
    value = value * 10 + (XFloat)(text[i++] - '0');
    digits = true;
  }
  if (text[i] == '.' && (digits || IsDigit(text[i + 1]))) {
    i++;
    XFloat fraction = 0, divisor = 1;
    while (IsDigit(text[i])) {
      if (divisor < 1e10f) {
        fraction = fraction * 10 + (XFloat)(text[i] - '0');
        divisor *= 10;
      }
      i++;
      digits = true;
    }
    value += fraction / divisor;
  }
  if (!digits) return false;
  *aValue = negative ? -value : value;
  aParser->Pos = i;
  return true;
}

static bool ReadFlag(Parser* aParser, XFloat* aValue) {
  XInt32 i = SkipSeparators(aParser->Text, aParser->Pos);
  aParser->Pos = i;
  XChar c = aParser->Text[i];
  if (c != '0' && c != '1') return false;
  *aValue = (XFloat)(c - '0');
  aParser->Pos = i + 1;
  return true;
}

static bool NumberFollows(const Parser* aParser) {
  Parser probe = *aParser;
  XFloat value;
  return ReadNumber(&probe, &value);
}

// Reads one argument group; the arc's fourth and fifth are flags.
static bool ReadGroup(Parser* aParser, XChar aCommand, XFloat* aArgs) {
  int count;
  switch (aCommand) {
  case 'H': case 'V': count = 1; break;
  case 'M': case 'L': case 'T': count = 2; break;
  case 'S': case 'Q': count = 4; break;
  case 'C': count = 6; break;
  default: count = 7; break;
  }
  for (int i = 0; i < count; i++) {
    bool flag = aCommand == 'A' && (i == 3 || i == 4);
    if (!(flag ? ReadFlag(aParser, &aArgs[i]) : ReadNumber(aParser, &aArgs[i])))
      return false;
  }
  return true;
}

// --- Work sub-paths -------------------------------------------------------

// trunc(aEdges) + 1, capped; not-a-number takes the cap.
static XInt32 CurveEdges(XFloat aEdges) {
  if (!(aEdges < (XFloat)(MaxCurveEdges - 1))) return MaxCurveEdges;
  if (aEdges < 0) return 1;
  return (XInt32)aEdges + 1;
}

static void Fail(Parser* aParser, XInt32 aStatus) {
  if (aParser->Status == VQ_SVG_PARSER_SUCCESS) aParser->Status = aStatus;
}

static bool BeginWork(Parser* aParser) {
  if (!VqInitSubPath(aParser->Work, aParser->Slot, WorkRoom)) {
    Fail(aParser, VQ_SVG_PARSER_OUT_OF_MEMORY);
    return false;
  }
  VqBeginSubPath(aParser->Work, aParser->Slot, aParser->X, aParser->Y);
  aParser->Active = true;
  return true;
}

// Moves the nodes to the other slot when the next addition does not fit.
// The room doubles, so that a long sub-path is copied a few times, not once
// per curve.
static bool EnsureRoom(Parser* aParser, XInt32 aNoOfEdges) {
  XPath* work = aParser->Work;
  XInt32 slot = aParser->Slot;
  if (aNoOfEdges <= VqGetNoOfFreeSubPathEdges(work, slot)) return true;
  XInt32 other = 1 - slot;
  XInt32 edges = VqGetNoOfSubPathEdges(work, slot);
  if (!VqInitSubPath(work, other, 2 * (aNoOfEdges + edges) + WorkRoom)) {
    Fail(aParser, VQ_SVG_PARSER_OUT_OF_MEMORY);
    return false;
  }
  if (edges > 0)
    VqAddSubPathCopy(work, other, work, slot, 0, -1);
  else
    VqBeginSubPath(work, other, VqGetSubPathNodeX(work, slot, 0),
                   VqGetSubPathNodeY(work, slot, 0));
  VqInitSubPath(work, slot, 0);
  aParser->Slot = other;
  return true;
}

// A sub-path without edges leaves no entry behind.
static void EndWork(Parser* aParser) {
  if (!aParser->Active) return;
  aParser->Active = false;
  XPath* work = aParser->Work;
  XInt32 edges = VqGetNoOfSubPathEdges(work, aParser->Slot);
  XInt32 index = aParser->NextSubPath;
  if (edges <= 0 || index >= VqGetMaxNoOfSubPaths(aParser->Result)) return;
  if (!VqInitSubPath(aParser->Result, index, edges)) {
    Fail(aParser, VQ_SVG_PARSER_OUT_OF_MEMORY);
    return;
  }
  VqAddSubPathCopy(aParser->Result, index, work, aParser->Slot, 0, -1);
  if (VqIsSubPathClosed(work, aParser->Slot))
    VqCloseSubPath(aParser->Result, index);
  aParser->NextSubPath = index + 1;
}

// --- Commands -------------------------------------------------------------

static void LineTo(Parser* aParser, XFloat aX, XFloat aY) {
  if (!EnsureRoom(aParser, 1)) return;
  VqAddSubPathLine(aParser->Work, aParser->Slot, aX, aY);
  aParser->X = aX;
  aParser->Y = aY;
}

static void CubicTo(Parser* aParser, XFloat aX1, XFloat aY1, XFloat aX2,
                    XFloat aY2, XFloat aX, XFloat aY) {
  XFloat length = Distance(aParser->X, aParser->Y, aX1, aY1) +
                  Distance(aX1, aY1, aX2, aY2) + Distance(aX2, aY2, aX, aY);
  XInt32 edges = CurveEdges(aParser->EdgeFactor * length);
  if (!EnsureRoom(aParser, edges)) return;
  VqAddSubPathBezier3(aParser->Work, aParser->Slot, aX1, aY1, aX2, aY2, aX, aY,
                      edges);
  aParser->X = aX;
  aParser->Y = aY;
  aParser->CtrlX = aX2;
  aParser->CtrlY = aY2;
}

static void QuadTo(Parser* aParser, XFloat aX1, XFloat aY1, XFloat aX,
                   XFloat aY) {
  XFloat length = Distance(aParser->X, aParser->Y, aX1, aY1) +
                  Distance(aX1, aY1, aX, aY);
  XInt32 edges = CurveEdges(aParser->EdgeFactor * length);
  if (!EnsureRoom(aParser, edges)) return;
  VqAddSubPathBezier2(aParser->Work, aParser->Slot, aX1, aY1, aX, aY, edges);
  aParser->X = aX;
  aParser->Y = aY;
  aParser->CtrlX = aX1;
  aParser->CtrlY = aY1;
}

static bool IsFinite(XFloat aValue) {
  return aValue - aValue == 0;
}

// Angle from u to v in degrees, -180 .. 180.
static XFloat VectorAngle(XFloat aUx, XFloat aUy, XFloat aVx, XFloat aVy) {
  XFloat norm = VqMathSqrt((aUx * aUx + aUy * aUy) * (aVx * aVx + aVy * aVy));
  XFloat cosine = (aUx * aVx + aUy * aVy) / norm;
  if (cosine > 1) cosine = 1;
  if (cosine < -1) cosine = -1;
  XFloat angle = VqMathArcCos(cosine);
  return aUx * aVy - aUy * aVx < 0 ? -angle : angle;
}

// Endpoint to centre form: radii scaled up when they cannot reach, the
// centre on the side the flags choose, the sweep signed by the sweep flag.
static void ArcTo(Parser* aParser, XFloat aRx, XFloat aRy, XFloat aRotation,
                  bool aLargeArc, bool aSweep, XFloat aX, XFloat aY) {
  XFloat x1 = aParser->X, y1 = aParser->Y;
  if (!(aRx > 0 && aRy > 0) || (aX == x1 && aY == y1)) {
    Fail(aParser, VQ_SVG_PARSER_INVALID_ARGUMENT);
    return;
  }
  XFloat c = VqMathCos(aRotation), s = VqMathSin(aRotation);
  XFloat hx = (x1 - aX) / 2, hy = (y1 - aY) / 2;
  XFloat x1p = c * hx + s * hy, y1p = -s * hx + c * hy;
  XFloat lambda = x1p * x1p / (aRx * aRx) + y1p * y1p / (aRy * aRy);
  if (lambda > 1) {
    XFloat k = VqMathSqrt(lambda);
    aRx *= k;
    aRy *= k;
  }
  XFloat rx2 = aRx * aRx, ry2 = aRy * aRy;
  XFloat denominator = rx2 * y1p * y1p + ry2 * x1p * x1p;
  XFloat square = (rx2 * ry2 - denominator) / denominator;
  XFloat coef = square > 0 ? VqMathSqrt(square) : 0;
  if (aLargeArc == aSweep) coef = -coef;
  XFloat cxp = coef * aRx * y1p / aRy, cyp = -coef * aRy * x1p / aRx;
  XFloat cx = c * cxp - s * cyp + (x1 + aX) / 2;
  XFloat cy = s * cxp + c * cyp + (y1 + aY) / 2;
  XFloat ux = (x1p - cxp) / aRx, uy = (y1p - cyp) / aRy;
  XFloat vx = (-x1p - cxp) / aRx, vy = (-y1p - cyp) / aRy;
  XFloat start = VectorAngle(1, 0, ux, uy);
  XFloat sweep = VectorAngle(ux, uy, vx, vy);
  if (!aSweep && sweep > 0) sweep -= 360;
  if (aSweep && sweep < 0) sweep += 360;
  if (!(denominator > 0) || !(Abs(sweep) > 0) || !IsFinite(cx) ||
      !IsFinite(cy) || !IsFinite(start) || !IsFinite(aRx + aRy)) {
    Fail(aParser, VQ_SVG_PARSER_INVALID_ARGUMENT);
    return;
  }

  XInt32 edges = CurveEdges(
      Abs((aRx + aRy) * sweep * 0.008722222f * aParser->EdgeFactor));
  // The join edge to the arc's first point needs room too.
  if (!EnsureRoom(aParser, edges + 1)) return;
  XPath* work = aParser->Work;
  VqPushPathMatrix(work);
  VqTranslatePathMatrix(work, cx, cy);
  VqRotatePathMatrix(work, aRotation);
  VqAddSubPathArc(work, aParser->Slot, 0, 0, aRx, aRy, start, start + sweep,
                  edges);
  VqPopPathMatrix(work);
  aParser->X = aX;
  aParser->Y = aY;
}

static void ClosePath(Parser* aParser) {
  if (!aParser->Active) return;
  VqCloseSubPath(aParser->Work, aParser->Slot);
  aParser->X = VqGetSubPathNodeX(aParser->Work, aParser->Slot, 0);
  aParser->Y = VqGetSubPathNodeY(aParser->Work, aParser->Slot, 0);
  EndWork(aParser);
}

// Runs one argument group of a command; aFirst for the command's first
// group (a move's first pair moves, the others draw lines).
static void RunGroup(Parser* aParser, XChar aCommand, bool aRelative,
                     bool aFirst, const XFloat* aArgs) {
  XFloat bx = aRelative ? aParser->X : 0, by = aRelative ? aParser->Y : 0;
  bool cubic = false, quad = false;
  if (aCommand == 'M' && aFirst) {
    EndWork(aParser);
    aParser->X = bx + aArgs[0];
    aParser->Y = by + aArgs[1];
    BeginWork(aParser);
  } else {
    if (!aParser->Active && !BeginWork(aParser)) return;
    switch (aCommand) {
    case 'M':
    case 'L':
      LineTo(aParser, bx + aArgs[0], by + aArgs[1]);
      break;
    case 'H':
      LineTo(aParser, bx + aArgs[0], aParser->Y);
      break;
    case 'V':
      LineTo(aParser, aParser->X, by + aArgs[0]);
      break;
    case 'C':
      CubicTo(aParser, bx + aArgs[0], by + aArgs[1], bx + aArgs[2],
              by + aArgs[3], bx + aArgs[4], by + aArgs[5]);
      cubic = true;
      break;
    case 'S': {
      XFloat x1 = aParser->X, y1 = aParser->Y;
      if (aParser->HasCubic) {
        x1 = 2 * x1 - aParser->CtrlX;
        y1 = 2 * y1 - aParser->CtrlY;
      }
      CubicTo(aParser, x1, y1, bx + aArgs[0], by + aArgs[1], bx + aArgs[2],
              by + aArgs[3]);
      cubic = true;
      break;
    }
    case 'Q':
      QuadTo(aParser, bx + aArgs[0], by + aArgs[1], bx + aArgs[2],
             by + aArgs[3]);
      quad = true;
      break;
    case 'T': {
      XFloat x1 = aParser->X, y1 = aParser->Y;
      if (aParser->HasQuad) {
        x1 = 2 * x1 - aParser->CtrlX;
        y1 = 2 * y1 - aParser->CtrlY;
      }
      QuadTo(aParser, x1, y1, bx + aArgs[0], by + aArgs[1]);
      quad = true;
      break;
    }
    default:
      ArcTo(aParser, aArgs[0], aArgs[1], aArgs[2], aArgs[3] != 0,
            aArgs[4] != 0, bx + aArgs[5], by + aArgs[6]);
      break;
    }
  }
  aParser->HasCubic = cubic;
  aParser->HasQuad = quad;
}

// The command letter at Pos; its groups repeat while numbers follow.
static void RunCommand(Parser* aParser) {
  XChar letter = aParser->Text[aParser->Pos++];
  XChar command = Upper(letter);
  bool relative = letter != command;
  if (command == 'Z') {
    ClosePath(aParser);
    aParser->HasCubic = aParser->HasQuad = false;
    return;
  }
  XFloat args[7];
  bool first = true;
  do {
    if (!ReadGroup(aParser, command, args)) {
      Fail(aParser, VQ_SVG_PARSER_SYNTAX_ERROR);
      return;
    }
    RunGroup(aParser, command, relative, first, args);
    first = false;
  } while (aParser->Status == VQ_SVG_PARSER_SUCCESS && NumberFollows(aParser));
}

// One per move, and one per drawing command directly after a close.
static XInt32 CountSubPaths(const XChar* aText, XInt32* aLength) {
  XInt32 count = 0, i = 0;
  bool afterClose = false;
  for (; aText[i]; i++) {
    XChar c = Upper(aText[i]);
    if (c == 'M') {
      count++;
      afterClose = false;
    } else if (c == 'Z') {
      afterClose = true;
    } else if (afterClose && IsCommand(c)) {
      count++;
      afterClose = false;
    }
  }
  *aLength = i;
  return count;
}

static void Parse(Parser* aParser) {
  for (;;) {
    aParser->Pos = SkipSeparators(aParser->Text, aParser->Pos);
    XChar c = aParser->Text[aParser->Pos];
    if (!c) break;
    if (!IsCommand(c)) {
      Fail(aParser, VQ_SVG_PARSER_SYNTAX_ERROR);
      break;
    }
    RunCommand(aParser);
    if (aParser->Status != VQ_SVG_PARSER_SUCCESS) break;
  }
  EndWork(aParser);
}

XPath* VqCreatePathFromSVGString(const XChar* aString, XFloat aScaleX,
                                 XFloat aScaleY, XFloat aOffsetX,
                                 XFloat aOffsetY, XFloat aAngle) {
  VqSVGParserStatus = VQ_SVG_PARSER_SUCCESS;
  VqSVGParserErrorPos = -1;
  XInt32 start = aString ? SkipSeparators(aString, 0) : 0;
  if (!aString || !aString[start]) {
    VqSVGParserStatus = VQ_SVG_PARSER_EMPTY_STRING;
    return nullptr;
  }
  if (Upper(aString[start]) != 'M') {
    VqSVGParserStatus = VQ_SVG_PARSER_SYNTAX_ERROR;
    VqSVGParserErrorPos = start;
    return nullptr;
  }

  XInt32 length;
  XInt32 count = CountSubPaths(aString, &length);
  XPath* result = VqCreatePath(count);
  XPath* work = result ? VqCreatePath(2) : nullptr;
  if (!work) {
    VqFreePath(result);
    VqSVGParserStatus = VQ_SVG_PARSER_OUT_OF_MEMORY;
    VqSVGParserErrorPos = length;
    return nullptr;
  }
  VqTranslatePathMatrix(result, aOffsetX, aOffsetY);
  VqRotatePathMatrix(result, aAngle);
  VqScalePathMatrix(result, aScaleX, aScaleY);

  Parser parser = {};
  parser.Text = aString;
  parser.Result = result;
  parser.Work = work;
  parser.EdgeFactor = (Abs(aScaleX) + Abs(aScaleY)) * 0.0625f;
  Parse(&parser);

  VqFreePath(work);
  VqSVGParserStatus = parser.Status;
  if (parser.Status != VQ_SVG_PARSER_SUCCESS) VqSVGParserErrorPos = parser.Pos;
  return result;
}

XInt32 VqGetSVGParserStatus() {
  return VqSVGParserStatus;
}

XInt32 VqGetSVGParserErrorPos() {
  return VqSVGParserErrorPos;
}
