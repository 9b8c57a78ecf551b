// Console print, number formatting, trace and numbered error reports. Nothing
// here allocates.
#pragma once

#include "vqtypes.h"

// Longest text a formatter writes: the minimum digit count stops at 128 and
// every number without padding is shorter (a float: sign, 39 integer digits,
// point and 32 fraction digits). Destination buffers need this many bytes,
// one more if the caller adds a terminating 0.
constexpr int VQ_FORMAT_MAX_LENGTH = 128;

// Longest number VqPrint formats: widths stop at 45, so the longest is a
// float at full precision, -340282346638528859811704183484516925440 followed
// by a point and 32 fraction digits.
constexpr int VQ_PRINT_MAX_NUMBER_LENGTH = 1 + 39 + 1 + 32;

// Directives: '%', flags '+' '-' '0', width (digits or '*', at most 45),
// precision ('.' and digits or '*', at most 32), one of d u x X p c C s S f.
// "%%" prints '%'. Writes through VqConsoleOutput in pieces of at most 63
// characters.
void VqPrint(const char* aFormat, ...);

// Prints "trace: ", one item per "%letter" directive separated by ", ", and
// a line feed. XColor ('o'), XPoint ('p'), XRect ('r'), XSlot ('&') and XRef
// ('^') are passed by value; objects ('*') as XObject and classes ('$') as a
// pointer to their descriptor; floats ('f') as double, bools, characters
// and the 32-bit values as int. An unknown letter takes no argument.
void VqTrace(const char* aFormat, ...);

// Numbered error reports (codes in vqrteerrors.h, vqgfxerrors.h and
// docs/errors.md): "VEQA ERROR: code: N" with no details, a text (S), an
// address and a number (PD) or two numbers (DD), then the line pointing to
// the documentation. They return; the caller halts where it must.
void VqError(int aCode);
void VqErrorS(int aCode, const char* aInfo);
void VqErrorPD(int aCode, const void* aInfo1, int aInfo2);
void VqErrorDD(int aCode, int aInfo1, int aInfo2);
// A programming error of the class library: prints the message and halts.
[[noreturn]] void VqThrow(XString aMessage);

// Formatters: write no terminating 0 and return the count of characters
// written, at most VQ_FORMAT_MAX_LENGTH. The float formatter writes nothing
// and returns 0 for not-a-number and infinity.
int VqFormatUIntToAnsiString(char* aDst, XUInt32 aValue, int aMinDigits,
                             int aRadix, int aUpperCase, int aPlusSign);
int VqFormatIntToAnsiString(char* aDst, XInt32 aValue, int aMinDigits,
                            int aRadix, int aUpperCase, int aPlusSign);
int VqFormatFloatToAnsiString(char* aDst, int aMinDigits, int aPrecision,
                              int aPlusSign, XFloat aValue);

// Reports of generated code and of the graphics engine, with the source
// module and line.
[[noreturn]] void VqFatalError(const char* aModule, int aLine,
                               const char* aMessage);
void VqReportError(const char* aModule, int aLine, const char* aMessage);
void VqReportWarning(const char* aModule, int aLine, const char* aMessage);
