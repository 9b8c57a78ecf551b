// Cutting a laid-out text (a flow string) to the rows that fit its view,
// with an ellipsis where rows were dropped and where a row is too wide.
#pragma once

#include "ResourcesFont.h"

struct XEllipsisCut {
  ResourcesFont font;
  XInt32 height;      // the text's extent across the rows
  XInt32 width;       // the room of a row
  XInt32 rowDistance; // baseline to baseline
  XInt32 leading;     // below the last row, not counted
  XSet alignment;     // with the automatic alignment resolved
  XBool rtl;          // the base direction is right to left
  XBool wrapText;     // wrapped rows are never trimmed
};

// A new flow string; null when memory is short.
XString ViewsCutWithEllipsis(XString aFlowString, const XEllipsisCut& aCut);
