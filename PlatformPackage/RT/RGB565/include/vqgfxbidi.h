// Bidirectional text: a context per text holds one 16-bit entry per
// character (class, property, level); the text flow resolves the levels of
// the whole text once, mirrors and shapes it, then completes and reorders it
// row by row.
#pragma once

#include "vqtypes.h"

struct XFont;

// One heap block: this header, then Size + 1 character entries (the last
// one 0). Entry bits: 0-4 class, 5-8 property, 9-15 level.
struct XBidiContext {
  XInt32 Size;
  XInt32 Length;
  XUInt16* Data;
  XUInt8 ParagraphLevel;
  XUInt8 Needed;
};
static_assert(sizeof(XBidiContext) == 16);
static_assert(offsetof(XBidiContext, Data) == 8);
static_assert(offsetof(XBidiContext, ParagraphLevel) == 12);
static_assert(offsetof(XBidiContext, Needed) == 13);

// Engine start only.
int VqInitBidi();

// A context for texts of up to aSize characters, the caller's until
// VqFreeBidi. Null for aSize <= 0 or when memory stays short (error 17).
XBidiContext* VqCreateBidi(XInt32 aSize);
// Null is ignored.
void VqFreeBidi(XBidiContext* aBidi);

// aLength < 0: up to the terminating 0. aDirection > 0 right-to-left, 0
// left-to-right, < 0 from the text. 1 when the text needs bidirectional
// processing and the context holds it.
int VqBidiInit(XBidiContext* aBidi, const XChar* aString, XInt32 aLength,
               XInt32 aDirection);
// Resolves classes and levels of the whole text as one paragraph; on error
// 18 the text keeps its logical order.
void VqBidiProcess(XBidiContext* aBidi, const XChar* aString);
// Replaces the characters at right-to-left levels by their mirrored forms.
void VqBidiMirrorGlyphs(XBidiContext* aBidi, XChar* aString);
// aAttributes: one word per character or null; bits 12-19 select the font.
void VqBidiApplyShaping(XBidiContext* aBidi, XChar* aString,
                        const XUInt32* aAttributes, XFont* const* aFonts,
                        XInt32 aNoOfFonts);

// Row functions; aStart and aEnd are character indices, aEnd exclusive.
// Completing resolves the row's trailing white space; the reorderings put a
// row's characters or words into display order; the index functions map a
// logical index to its display position and back.
void VqBidiCompleteRow(XBidiContext* aBidi, XInt32 aStart, XInt32 aEnd);
void VqBidiReorderChars(XBidiContext* aBidi, XInt32 aStart, XInt32 aEnd,
                        XChar* aChars);
void VqBidiReorderDWords(XBidiContext* aBidi, XInt32 aStart, XInt32 aEnd,
                         XUInt32* aValues);
XInt32 VqBidiReorderIndex(XBidiContext* aBidi, XInt32 aStart, XInt32 aEnd,
                          XInt32 aIndex);
XInt32 VqBidiReverseReorderIndex(XBidiContext* aBidi, XInt32 aStart,
                                 XInt32 aEnd, XInt32 aIndex);

// Embedding level of a character; the paragraph level outside the text.
XInt32 VqBidiGetCharLevel(XBidiContext* aBidi, XInt32 aIndex);
XBool VqBidiIsNeeded(XBidiContext* aBidi);
XBool VqBidiIsRTL(XBidiContext* aBidi);
// One byte per character: class and level.
void VqBidiGetTypesAndLevels(XBidiContext* aBidi, XUInt8* aTypes,
                             XUInt8* aLevels);
