// Console print, typed trace and numbered error reports. Everything stays on
// the stack: these run when the heap is exhausted or corrupt.
#include "vqdebug.h"

#include <stdarg.h>

#include "vqextrte.h"

#ifndef VQ_ERROR_DOC_URL
#error "VQ_ERROR_DOC_URL: address of the error documentation (build setting)"
#endif

// PutNumber formats into an array of VQ_PRINT_MAX_NUMBER_LENGTH (73) characters without a length
// check, so that constant has to grow along with these limits when they would allow longer
// numbers.
static constexpr int MaxWidth = 45;
static constexpr int MaxPrecision = 32;

// Output is collected and sent in pieces of at most 63 characters.
struct XPrintBuffer {
  char Text[64];
  int Count;
};

// Put keeps Count at 63 or below, so there is room for the terminator that VqConsoleOutput needs.
static void Flush(XPrintBuffer& aBuffer) {
  if (!aBuffer.Count) return;
  aBuffer.Text[aBuffer.Count] = 0;
  VqConsoleOutput(aBuffer.Text);
  aBuffer.Count = 0;
}

static void Put(XPrintBuffer& aBuffer, char aChar) {
  aBuffer.Text[aBuffer.Count++] = aChar;
  // Flushing right after the 63rd character, not before the next one, keeps the last element of
  // Text free.
  if (aBuffer.Count == (int)sizeof(aBuffer.Text) - 1) Flush(aBuffer);
}

static void PutText(XPrintBuffer& aBuffer, const char* aText, int aCount) {
  for (int i = 0; i < aCount; i++)
    Put(aBuffer, aText[i]);
}

static void PutBlanks(XPrintBuffer& aBuffer, int aCount) {
  for (; aCount > 0; aCount--)
    Put(aBuffer, ' ');
}

// Printable ASCII as it is, everything else as "\x" and four hex digits.
static void PutChar16(XPrintBuffer& aBuffer, XUInt32 aChar) {
  if (aChar >= 32 && aChar <= 127) {
    Put(aBuffer, (char)aChar);
    return;
  }
  // Exactly four characters are written, because the value is masked to 16 bits and padded to four
  // digits: 0x20AC prints as \x20AC. The formatter runs while the arguments are evaluated, so hex
  // is filled before PutText reads it.
  char hex[4];
  Put(aBuffer, '\\');
  Put(aBuffer, 'x');
  PutText(aBuffer, hex,
          VqFormatUIntToAnsiString(hex, aChar & 0xFFFF, 4, 16, 1, 0));
}

// Precision counts only when HasPrecision is set, since "%.0f" and "%f" both leave it at 0 but
// print differently.
struct XDirective {
  XBool Plus;
  XBool Left;
  XBool Zero;
  int Width;
  int Precision;
  XBool HasPrecision;
  char Conversion;
};

static int Clamp(int aValue, int aMax) {
  return aValue < 0 ? 0 : aValue > aMax ? aMax : aValue;
}

// Digits or '*'; the result lies in 0..aMax.
static const char* ParseCount(const char* aFormat, int aMax, int& aCount,
                              va_list* aArgs) {
  // A negative '*' argument becomes 0; it does not switch to left alignment as in the C library's
  // printf.
  if (*aFormat == '*') {
    aCount = Clamp(va_arg(*aArgs, int), aMax);
    return aFormat + 1;
  }
  aCount = 0;
  // Clamping after each digit keeps a long run of digits from overflowing: with a maximum of 45,
  // "999" goes 9, 99 cut to 45, 459 cut to 45.
  for (; *aFormat >= '0' && *aFormat <= '9'; aFormat++)
    aCount = Clamp(aCount * 10 + (*aFormat - '0'), aMax);
  return aFormat;
}

// Reads flags, width, precision and conversion after the '%'. Returns null
// when the format ends inside the directive.
static const char* ParseDirective(const char* aFormat, XDirective& aDirective,
                                  va_list* aArgs) {
  aDirective = {};
  // Flags may come in any order and repeat. A leading 0 is taken here and never reaches the width,
  // so "%08X" yields Zero and a width of 8.
  for (;; aFormat++) {
    if (*aFormat == '+')
      aDirective.Plus = 1;
    else if (*aFormat == '-')
      aDirective.Left = 1;
    else if (*aFormat == '0')
      aDirective.Zero = 1;
    else
      break;
  }
  aFormat = ParseCount(aFormat, MaxWidth, aDirective.Width, aArgs);
  if (*aFormat == '.') {
    aDirective.HasPrecision = 1;
    aFormat =
        ParseCount(aFormat + 1, MaxPrecision, aDirective.Precision, aArgs);
  }
  // Without this test the returned position would lie past the terminator and PrintV would read on
  // from there.
  if (!*aFormat) return nullptr;
  aDirective.Conversion = *aFormat;
  return aFormat + 1;
}

// Blanks on the side the '-' flag asks for.
static void PutField(XPrintBuffer& aBuffer, const XDirective& aDirective,
                     const char* aText, int aCount) {
  // Text longer than the width gives a negative count, for which PutBlanks writes nothing; a field
  // is never cut to its width.
  if (!aDirective.Left) PutBlanks(aBuffer, aDirective.Width - aCount);
  PutText(aBuffer, aText, aCount);
  if (aDirective.Left) PutBlanks(aBuffer, aDirective.Width - aCount);
}

// The '0' flag pads numbers with zeros through the formatters' minimum digit
// count; otherwise PutField pads with blanks.
static int ZeroPadding(const XDirective& aDirective) {
  // With '-' the padding goes to the right, where zeros would change the number, so '0' is ignored
  // then.
  return aDirective.Zero && !aDirective.Left ? aDirective.Width : 0;
}

// The formatters return a length and write no terminator, so the count travels with the text to
// PutField. PutConversion passes on just the six letters handled here, which is why the switch
// needs no default.
static void PutNumber(XPrintBuffer& aBuffer, const XDirective& aDirective,
                      va_list* aArgs) {
  char number[VQ_PRINT_MAX_NUMBER_LENGTH];
  int zeros = ZeroPadding(aDirective);
  int count = 0;
  switch (aDirective.Conversion) {
  case 'd':
    count = VqFormatIntToAnsiString(number, va_arg(*aArgs, int), zeros, 10, 0,
                                    aDirective.Plus);
    break;
  case 'u':
  case 'x':
  case 'X':
    count =
        VqFormatUIntToAnsiString(number, va_arg(*aArgs, unsigned int), zeros,
                                 aDirective.Conversion == 'u' ? 10 : 16,
                                 aDirective.Conversion == 'X', aDirective.Plus);
    break;
  case 'p':
    // Pointers get eight digits whatever the flags say, and only the low 32 bits are shown. No
    // "0x" is added; callers that want it put it in their format.
    count = VqFormatUIntToAnsiString(
        number, (XUInt32)(uintptr_t)va_arg(*aArgs, void*), 8, 16, 1, 0);
    break;
  case 'f': {
    XFloat value = (XFloat)va_arg(*aArgs, double);
    // A given precision lies in 0..32, so a negative value can only mean that the directive had
    // none.
    int precision = aDirective.HasPrecision ? aDirective.Precision : -6;
    count = VqFormatFloatToAnsiString(number, zeros, precision, aDirective.Plus,
                                      value);
    // The float formatter returns 0 for infinity as well, so that also prints as "nan".
    if (!count) {
      PutField(aBuffer, aDirective, "nan", 3);
      return;
    }
    break;
  }
  }
  PutField(aBuffer, aDirective, number, count);
}

static void PutString(XPrintBuffer& aBuffer, const XDirective& aDirective,
                      const char* aText) {
  int count = 0;
  int limit = aDirective.HasPrecision ? aDirective.Precision : 0x7FFFFFFF;
  // The limit is tested before the character is read, so a text without a terminator can be
  // printed if the precision covers no more than its length. A null text counts as empty and
  // leaves just the padding.
  if (aText)
    while (count < limit && aText[count])
      count++;
  PutField(aBuffer, aDirective, aText, count);
}

// Width and precision have no effect on 'c', 'C' and 'S'. An unknown conversion prints nothing and
// takes no argument, so an argument passed for it would be read by the next directive.
static void PutConversion(XPrintBuffer& aBuffer, const XDirective& aDirective,
                          va_list* aArgs) {
  switch (aDirective.Conversion) {
  case 'd':
  case 'u':
  case 'x':
  case 'X':
  case 'p':
  case 'f':
    PutNumber(aBuffer, aDirective, aArgs);
    break;
  case 'c': {
    char c = (char)va_arg(*aArgs, int);
    // A zero stored in the buffer would end the piece early for VqConsoleOutput, which stops at
    // the first 0, so it is spelled out.
    if (c)
      Put(aBuffer, c);
    else
      PutText(aBuffer, "\\x0000", 6);
    break;
  }
  case 'C':
    PutChar16(aBuffer, (XUInt32)va_arg(*aArgs, int));
    break;
  case 's':
    PutString(aBuffer, aDirective, va_arg(*aArgs, const char*));
    break;
  case 'S':
    for (XString s = va_arg(*aArgs, XString); s && *s; s++)
      PutChar16(aBuffer, *s);
    break;
  }
}

// The list is passed by address so that what the helpers take, including '*' counts, stays
// consumed for the directives that follow.
static void PrintV(const char* aFormat, va_list* aArgs) {
  XPrintBuffer buffer;
  buffer.Count = 0;
  while (*aFormat) {
    if (*aFormat != '%') {
      Put(buffer, *aFormat++);
    } else if (aFormat[1] == '%') {
      Put(buffer, '%');
      aFormat += 2;
    } else {
      // The text so far goes out before any argument is read, so it is already on the console if a
      // bad pointer stops the program.
      Flush(buffer);
      XDirective directive;
      aFormat = ParseDirective(aFormat + 1, directive, aArgs);
      if (!aFormat) break;
      PutConversion(buffer, directive, aArgs);
    }
  }
  Flush(buffer);
}

void VqPrint(const char* aFormat, ...) {
  va_list args;
  va_start(args, aFormat);
  PrintV(aFormat, &args);
  va_end(args);
}

// Reads the VMT unchecked, so callers test for a null object first.
static const char* ClassName(XObject aObject) {
  return aObject->VMT->_Name;
}

// The letter alone decides which type is taken from the list. A letter that does not fit its
// argument garbles that item and can misplace the ones after it.
static void TraceItem(char aLetter, va_list* aArgs) {
  switch (aLetter) {
  case 'i':
    VqPrint("%d", va_arg(*aArgs, int));
    break;
  case 'u':
    VqPrint("%u", va_arg(*aArgs, unsigned int));
    break;
  case 'b':
    VqPrint("%s", va_arg(*aArgs, int) ? "true" : "false");
    break;
  case 'f':
    VqPrint("%f", va_arg(*aArgs, double));
    break;
  case 'c': {
    int c = va_arg(*aArgs, int);
    // The character 65 prints as 'A', a line feed as 0x000A.
    if (c >= 32 && c <= 127)
      VqPrint("'%c'", c);
    else
      VqPrint("0x%04X", c);
    break;
  }
  case 's':
    VqPrint("\"%S\"", va_arg(*aArgs, XString));
    break;
  case 'e':
    VqPrint("enum:0x%08X", va_arg(*aArgs, XEnum));
    break;
  case 't':
    VqPrint("set:0x%08X", va_arg(*aArgs, XSet));
    break;
  case 'l':
    VqPrint("language:0x%08X", va_arg(*aArgs, XUInt32));
    break;
  case 'g':
    VqPrint("styles:0x%08X", va_arg(*aArgs, XSet));
    break;
  case 'h':
    VqPrint("handle:0x%p", (void*)va_arg(*aArgs, XHandle));
    break;
  case 'o': {
    // A structure is taken from the list whole, then passed on as separate numbers, because
    // VqPrint has no directive for structures.
    XColor color = va_arg(*aArgs, XColor);
    VqPrint("#%02X%02X%02X%02X", color.Red, color.Green, color.Blue,
            color.Alpha);
    break;
  }
  case 'p': {
    XPoint point = va_arg(*aArgs, XPoint);
    VqPrint("<%d,%d>", point.X, point.Y);
    break;
  }
  case 'r': {
    XRect rect = va_arg(*aArgs, XRect);
    VqPrint("<%d,%d,%d,%d>", rect.Point1.X, rect.Point1.Y, rect.Point2.X,
            rect.Point2.Y);
    break;
  }
  case '*': {
    XObject object = va_arg(*aArgs, XObject);
    if (object)
      VqPrint("(%s)0x%p", ClassName(object), object);
    else
      VqPrint("null");
    break;
  }
  case '$': {
    const XClassInfo* info = va_arg(*aArgs, const XClassInfo*);
    VqPrint("%s", info ? info->_Name : "null");
    break;
  }
  case '&': {
    XSlot slot = va_arg(*aArgs, XSlot);
    // Object alone tells whether a slot is empty; its SlotProc is not looked at. References are
    // treated the same way below.
    if (slot.Object)
      VqPrint("slot:(Object:(%s)0x%p,SlotProc:0x%p)", ClassName(slot.Object),
              slot.Object, (void*)slot.SlotProc);
    else
      VqPrint("null");
    break;
  }
  case '^': {
    XRef ref = va_arg(*aArgs, XRef);
    if (ref.Object)
      VqPrint("ref:(Object:(%s)0x%p,OnGet:0x%p,OnSet:0x%p)",
              ClassName(ref.Object), ref.Object, (void*)ref.OnGet,
              (void*)ref.OnSet);
    else
      VqPrint("null");
    break;
  }
  case '0':
    VqPrint("null");
    break;
  }
}

// Characters outside directives are skipped, so "%i and %b" prints the same as "%i%b", for example
// "trace: 5, true".
void VqTrace(const char* aFormat, ...) {
  va_list args;
  va_start(args, aFormat);
  VqPrint("trace: ");
  int items = 0;
  for (; *aFormat; aFormat++) {
    if (*aFormat != '%') continue;
    // Stops at a lone '%' at the end; otherwise the loop's increment would step over the
    // terminator.
    if (!*++aFormat) break;
    if (items++) VqPrint(", ");
    TraceItem(*aFormat, &args);
  }
  VqPrint("\n");
  va_end(args);
}

static void PrintDocumentationLine() {
  VqPrint("For details please visit %s\n", VQ_ERROR_DOC_URL);
}

void VqError(int aCode) {
  VqPrint("VEQA ERROR: code: %d\n", aCode);
  PrintDocumentationLine();
}

// The text is an argument and not the format, so a '%' in it prints as it stands.
void VqErrorS(int aCode, const char* aInfo) {
  VqPrint("VEQA ERROR: code: %d, info: \"%s\"\n", aCode, aInfo);
  PrintDocumentationLine();
}

void VqErrorPD(int aCode, const void* aInfo1, int aInfo2) {
  VqPrint("VEQA ERROR: code: %d, info1: %p, info2: %d\n", aCode, aInfo1,
          aInfo2);
  PrintDocumentationLine();
}

void VqErrorDD(int aCode, int aInfo1, int aInfo2) {
  VqPrint("VEQA ERROR: code: %d, info1: %d, info2: %d\n", aCode, aInfo1,
          aInfo2);
  PrintDocumentationLine();
}

// The message is printed first because VqPanic stops the processor.
void VqThrow(XString aMessage) {
  VqPrint("%S\n", aMessage);
  VqPanic();
}

void VqFatalError(const char* aModule, int aLine, const char* aMessage) {
  VqPrint("[FATAL ERROR in %s:%d] %s\n", aModule, aLine, aMessage);
  VqPanic();
}

// Unlike VqFatalError this returns, and the caller carries on.
void VqReportError(const char* aModule, int aLine, const char* aMessage) {
  VqPrint("[ERROR in %s:%d] %s\n", aModule, aLine, aMessage);
}

void VqReportWarning(const char* aModule, int aLine, const char* aMessage) {
  VqPrint("[WARNING in %s:%d] %s\n", aModule, aLine, aMessage);
}
