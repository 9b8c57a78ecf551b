// SVG path data from arbitrary bytes: the first byte picks one byte or two
// bytes per character and the scale; the string is stored exactly sized so
// that reading past its terminator is caught. Every parsed path is filled
// and stroked into buffers of exactly the reserved size, and everything it
// allocated must come back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "sim_soc.h"
#include "vqgfxpath.h"
#include "vqgfxpathgeometry.h"
#include "vqheap.h"
#include "vqobject.h"

namespace {

// Each buffer ends with a guard word that must survive.
void CheckFill(XPath* aPath) {
  UpdatePathBounds(aPath);
  XInt32 room = GetPathPolygonsWords(aPath);
  std::vector<XInt32> list(room + 1, 0x5A5A5A5A);
  XInt32 words = VqGetPathPolygons(aPath, 160, 320, -1, list.data(), room);
  Require(words > 0 && words <= room && list[room] == 0x5A5A5A5A);
}

void CheckStroke(XPath* aPath, XFloat aWidth, XInt32 aStyle) {
  UpdatePathBounds(aPath);
  XStrokeStyle stroke;
  InitStrokeStyle(aWidth, aStyle, 4, &stroke);
  XInt32 room = GetStrokeOutlineWords(aPath, &stroke);
  if (room > (1 << 22)) return;
  std::vector<XInt32> list(room + 1, 0x5A5A5A5A);
  XInt32 words = VqGetStrokeOutline(aPath, aWidth, aStyle, 4, 0, 0, 1,
                                    list.data(), room);
  Require(words > 0 && words <= room && list[room] == 0x5A5A5A5A);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartFuzzBoard(8 << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  // Longer than any compiled-in path; stroking costs per edge.
  if (aSize < 1 || aSize > 2 * 1024) return 0;
  bool wide = aData[0] & 1;
  static const XFloat scales[] = {1, 0.5f, 3, -2};
  XFloat scale = scales[(aData[0] >> 1) & 3];
  XFloat angle = (aData[0] & 0x40) ? 30 : 0;

  std::vector<XChar> text;
  if (wide) {
    text = FuzzString(aData + 1, aSize - 1);
  } else {
    text.assign(aData + 1, aData + aSize);
    text.push_back(0);
  }

  XInt32 memory = VqResourcesMemory;
  XPath* path = VqCreatePathFromSVGString(text.data(), scale, scale, 7, -3, angle);
  XInt32 status = VqGetSVGParserStatus();
  XInt32 pos = VqGetSVGParserErrorPos();
  Require(status >= 0 && status <= 4);
  Require(status == 0 ? pos == -1 : pos >= -1 && pos < (XInt32)text.size());
  Require(path || status != 0);
  if (path) {
    CheckFill(path);
    CheckStroke(path, 6.1f, VQ_PATH_CAP_ROUND | VQ_PATH_JOIN_ROUND);
    CheckStroke(path, 2.3f, VQ_PATH_CAP_SQUARE | VQ_PATH_JOIN_MITER);
  }
  VqFreePath(path);
  Require(VqResourcesMemory == memory);
  return 0;
}
