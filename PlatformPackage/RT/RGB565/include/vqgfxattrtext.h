// Text flow: multi-line text broken once into rows that fit a width, with
// markup resolved, invisible characters neutralised and each row in display
// order. The flow string holds the number of rows R, then R times the row
// length L (counting itself) and L - 1 characters, then 0.
#pragma once

#include "vqtypes.h"

struct XFont;
struct XBidiContext;

// Engine start only.
int VqInitAttrText();

// The flow string of aString broken into rows of at most aWidth pixels
// (< 0: unlimited) and aMaxNoOfRows rows (< 0: unlimited); aBidi, when given,
// reorders right-to-left text. A new collected string; null for no font, no
// text, no rows or no memory (error 3).
XString VqParseFlowString(XFont* aFont, XString aString, XInt32 aWidth,
                          XInt32 aMaxNoOfRows, XBidiContext* aBidi);
// Width of the widest row in pixels; 0 on error 201.
XInt32 VqGetFlowTextAdvance(XFont* aFont, XString aFlowString);
