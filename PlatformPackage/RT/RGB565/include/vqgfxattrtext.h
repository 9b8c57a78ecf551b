// Text flow: multi-line text broken once into rows that fit a width, with
// markup resolved, invisible characters neutralised and each row in display
// order. The flow string holds the number of rows R, then R times the row
// length L (counting itself) and L - 1 characters, then 0.
#pragma once

#include "vqtypes.h"

struct XFont;
struct XBidiContext;

int VqInitAttrText();

// aWidth < 0: unlimited width; aMaxNoOfRows < 0: unlimited rows. aBidi, when
// given, reorders right-to-left text. Null for no font, no text, no rows or
// no memory.
XString VqParseFlowString(XFont* aFont, XString aString, XInt32 aWidth,
                          XInt32 aMaxNoOfRows, XBidiContext* aBidi);
// Width of the widest row.
XInt32 VqGetFlowTextAdvance(XFont* aFont, XString aFlowString);
