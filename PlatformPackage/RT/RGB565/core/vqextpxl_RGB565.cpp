// The RGB565 pixel driver: the row workers, instantiated from the templates
// of vqpixelrows.h, and the tables the task executor chooses them from.
#include "vqextpxl_RGB565.h"

#include "vqpixelrows.h"

using namespace vqpixel;

// ceiling(65280 / t), t = 0..255.
const XUInt16 VqColorNormTable[256] = {
    0,    65280, 32640, 21760, 16320, 13056, 10880, 9326, 8160, 7254, 6528,
    5935, 5440,  5022,  4663,  4352,  4080,  3840,  3627, 3436, 3264, 3109,
    2968, 2839,  2720,  2612,  2511,  2418,  2332,  2252, 2176, 2106, 2040,
    1979, 1920,  1866,  1814,  1765,  1718,  1674,  1632, 1593, 1555, 1519,
    1484, 1451,  1420,  1389,  1360,  1333,  1306,  1280, 1256, 1232, 1209,
    1187, 1166,  1146,  1126,  1107,  1088,  1071,  1053, 1037, 1020, 1005,
    990,  975,   960,   947,   933,   920,   907,   895,  883,  871,  859,
    848,  837,   827,   816,   806,   797,   787,   778,  768,  760,  751,
    742,  734,   726,   718,   710,   702,   695,   688,  680,  673,  667,
    660,  653,   647,   640,   634,   628,   622,   616,  611,  605,  599,
    594,  589,   583,   578,   573,   568,   563,   558,  554,  549,  544,
    540,  536,   531,   527,   523,   519,   515,   510,  507,  503,  499,
    495,  491,   488,   484,   480,   477,   474,   470,  467,  463,  460,
    457,  454,   451,   448,   445,   442,   439,   436,  433,  430,  427,
    424,  422,   419,   416,   414,   411,   408,   406,  403,  401,  399,
    396,  394,   391,   389,   387,   384,   382,   380,  378,  376,  374,
    371,  369,   367,   365,   363,   361,   359,   357,  355,  353,  351,
    350,  348,   346,   344,   342,   340,   339,   337,  335,  334,  332,
    330,  329,   327,   325,   324,   322,   320,   319,  317,  316,  314,
    313,  311,   310,   308,   307,   306,   304,   303,  301,  300,  299,
    297,  296,   295,   293,   292,   291,   289,   288,  287,  286,  284,
    283,  282,   281,   279,   278,   277,   276,   275,  274,  272,  271,
    270,  269,   268,   267,   266,   265,   264,   263,  262,  261,  260,
    259,  258,   256,
};

// Defines one single-pixel worker. VQ_DECLARE_SET_PIXEL supplies the signature, and the body
// relies on its parameter names aDst, aX, aY and aGradient, so the two must change together. The
// destination and the blend flag become template arguments and are fixed at compile time:
// SET_PIXEL(VqSetPixelSolid, Native, false) gives a function that calls SetPixel<Dst::Native,
// false>.
#define SET_PIXEL(name, dst, blend)                                            \
  VQ_DECLARE_SET_PIXEL(name) {                                                 \
    SetPixel<Dst::dst, blend>(aDst, aX, aY, aGradient);                        \
  }
// Defines one row fill. A fill has no source, so its colour has to come from the paint argument,
// and the lines below pass Solid or Gradient but not None. Both kinds of paint arrive through the
// same aGradient parameter, which keeps one signature for every fill and lets them share a table.
#define FILL(name, dst, paint, blend)                                          \
  VQ_DECLARE_FILL(name) {                                                      \
    FillRow<Dst::dst, Paint::paint, blend>(aDst, aWidth, aGradient);           \
  }
// Defines one row copy, with the source format as a further template argument. The paint says what
// is applied to the source pixels: None, Solid or Gradient. COPY(VqCopyIndex8RowSolid, Native,
// Index8, Solid, false) becomes a call of CopyRow<Dst::Native, Src::Index8, Paint::Solid, false>.
// aGradient is passed on even with None, so that painted and unpainted copies have the same type.
#define COPY(name, dst, src, paint, blend)                                     \
  VQ_DECLARE_COPY(name) {                                                      \
    CopyRow<Dst::dst, Src::src, Paint::paint, blend>(aDst, aSrc, aWidth,       \
                                                     aGradient);               \
  }
// Defines one warped row. Besides the row itself the worker gets a start position aS, aT in the
// source, a step for each of the two coordinates, and the source size. The two flags at the end
// are easy to mix up, since both are plain true or false: blend comes first, filter second. For
// example, the line for VqWarpNativeRowBlend ends in true, false and the one for
// VqWarpNativeRowFilter in false, true.
#define WARP(name, dst, src, paint, blend, filter)                             \
  VQ_DECLARE_WARP(name) {                                                      \
    WarpRow<Dst::dst, Src::src, Paint::paint, blend, filter>(                  \
        aDst, aSrc, aWidth, aS, aT, aSStep, aTStep, aSrcWidth, aSrcHeight,     \
        aGradient);                                                            \
  }

// The names spell out the template arguments and have to agree with them, because the tables below
// choose by name: a Screen prefix for the Screen destination, then the source format, Filter,
// Solid or Gradient, and Blend. Two families are smaller than the others. Alpha8 sources have no
// unpainted worker, since they carry coverage but no colour. RGB565 sources have no unpainted
// blending worker, since their 16 bits hold no alpha to blend with.
SET_PIXEL(VqSetPixelSolid, Native, false)
SET_PIXEL(VqSetPixelSolidBlend, Native, true)
SET_PIXEL(VqScreenSetPixelSolid, Screen, false)
SET_PIXEL(VqScreenSetPixelSolidBlend, Screen, true)

FILL(VqFillRowSolid, Native, Solid, false)
FILL(VqFillRowSolidBlend, Native, Solid, true)
FILL(VqFillRowGradient, Native, Gradient, false)
FILL(VqFillRowGradientBlend, Native, Gradient, true)
FILL(VqScreenFillRowSolid, Screen, Solid, false)
FILL(VqScreenFillRowSolidBlend, Screen, Solid, true)
FILL(VqScreenFillRowGradient, Screen, Gradient, false)
FILL(VqScreenFillRowGradientBlend, Screen, Gradient, true)

COPY(VqCopyNativeRow, Native, Native, None, false)
COPY(VqCopyNativeRowBlend, Native, Native, None, true)
COPY(VqCopyNativeRowSolid, Native, Native, Solid, false)
COPY(VqCopyNativeRowSolidBlend, Native, Native, Solid, true)
COPY(VqCopyNativeRowGradient, Native, Native, Gradient, false)
COPY(VqCopyNativeRowGradientBlend, Native, Native, Gradient, true)
COPY(VqCopyIndex8Row, Native, Index8, None, false)
COPY(VqCopyIndex8RowBlend, Native, Index8, None, true)
COPY(VqCopyIndex8RowSolid, Native, Index8, Solid, false)
COPY(VqCopyIndex8RowSolidBlend, Native, Index8, Solid, true)
COPY(VqCopyIndex8RowGradient, Native, Index8, Gradient, false)
COPY(VqCopyIndex8RowGradientBlend, Native, Index8, Gradient, true)
COPY(VqCopyAlpha8RowSolid, Native, Alpha8, Solid, false)
COPY(VqCopyAlpha8RowSolidBlend, Native, Alpha8, Solid, true)
COPY(VqCopyAlpha8RowGradient, Native, Alpha8, Gradient, false)
COPY(VqCopyAlpha8RowGradientBlend, Native, Alpha8, Gradient, true)
COPY(VqCopyRGB565Row, Native, RGB565, None, false)
COPY(VqCopyRGB565RowSolid, Native, RGB565, Solid, false)
COPY(VqCopyRGB565RowSolidBlend, Native, RGB565, Solid, true)
COPY(VqCopyRGB565RowGradient, Native, RGB565, Gradient, false)
COPY(VqCopyRGB565RowGradientBlend, Native, RGB565, Gradient, true)

COPY(VqScreenCopyNativeRow, Screen, Native, None, false)
COPY(VqScreenCopyNativeRowBlend, Screen, Native, None, true)
COPY(VqScreenCopyNativeRowSolid, Screen, Native, Solid, false)
COPY(VqScreenCopyNativeRowSolidBlend, Screen, Native, Solid, true)
COPY(VqScreenCopyNativeRowGradient, Screen, Native, Gradient, false)
COPY(VqScreenCopyNativeRowGradientBlend, Screen, Native, Gradient, true)
COPY(VqScreenCopyIndex8Row, Screen, Index8, None, false)
COPY(VqScreenCopyIndex8RowBlend, Screen, Index8, None, true)
COPY(VqScreenCopyIndex8RowSolid, Screen, Index8, Solid, false)
COPY(VqScreenCopyIndex8RowSolidBlend, Screen, Index8, Solid, true)
COPY(VqScreenCopyIndex8RowGradient, Screen, Index8, Gradient, false)
COPY(VqScreenCopyIndex8RowGradientBlend, Screen, Index8, Gradient, true)
COPY(VqScreenCopyAlpha8RowSolid, Screen, Alpha8, Solid, false)
COPY(VqScreenCopyAlpha8RowSolidBlend, Screen, Alpha8, Solid, true)
COPY(VqScreenCopyAlpha8RowGradient, Screen, Alpha8, Gradient, false)
COPY(VqScreenCopyAlpha8RowGradientBlend, Screen, Alpha8, Gradient, true)
COPY(VqScreenCopyRGB565Row, Screen, RGB565, None, false)
COPY(VqScreenCopyRGB565RowSolid, Screen, RGB565, Solid, false)
COPY(VqScreenCopyRGB565RowSolidBlend, Screen, RGB565, Solid, true)
COPY(VqScreenCopyRGB565RowGradient, Screen, RGB565, Gradient, false)
COPY(VqScreenCopyRGB565RowGradientBlend, Screen, RGB565, Gradient, true)

WARP(VqWarpNativeRow, Native, Native, None, false, false)
WARP(VqWarpNativeRowBlend, Native, Native, None, true, false)
WARP(VqWarpNativeRowGradient, Native, Native, Gradient, false, false)
WARP(VqWarpNativeRowGradientBlend, Native, Native, Gradient, true, false)
WARP(VqWarpNativeRowFilter, Native, Native, None, false, true)
WARP(VqWarpNativeRowFilterBlend, Native, Native, None, true, true)
WARP(VqWarpNativeRowFilterGradient, Native, Native, Gradient, false, true)
WARP(VqWarpNativeRowFilterGradientBlend, Native, Native, Gradient, true, true)
WARP(VqWarpIndex8Row, Native, Index8, None, false, false)
WARP(VqWarpIndex8RowBlend, Native, Index8, None, true, false)
WARP(VqWarpIndex8RowGradient, Native, Index8, Gradient, false, false)
WARP(VqWarpIndex8RowGradientBlend, Native, Index8, Gradient, true, false)
WARP(VqWarpIndex8RowFilter, Native, Index8, None, false, true)
WARP(VqWarpIndex8RowFilterBlend, Native, Index8, None, true, true)
WARP(VqWarpIndex8RowFilterGradient, Native, Index8, Gradient, false, true)
WARP(VqWarpIndex8RowFilterGradientBlend, Native, Index8, Gradient, true, true)
WARP(VqWarpAlpha8RowGradient, Native, Alpha8, Gradient, false, false)
WARP(VqWarpAlpha8RowGradientBlend, Native, Alpha8, Gradient, true, false)
WARP(VqWarpAlpha8RowFilterGradient, Native, Alpha8, Gradient, false, true)
WARP(VqWarpAlpha8RowFilterGradientBlend, Native, Alpha8, Gradient, true, true)
WARP(VqWarpRGB565Row, Native, RGB565, None, false, false)
WARP(VqWarpRGB565RowGradient, Native, RGB565, Gradient, false, false)
WARP(VqWarpRGB565RowGradientBlend, Native, RGB565, Gradient, true, false)
WARP(VqWarpRGB565RowFilter, Native, RGB565, None, false, true)
WARP(VqWarpRGB565RowFilterGradient, Native, RGB565, Gradient, false, true)
WARP(VqWarpRGB565RowFilterGradientBlend, Native, RGB565, Gradient, true, true)

WARP(VqScreenWarpNativeRow, Screen, Native, None, false, false)
WARP(VqScreenWarpNativeRowBlend, Screen, Native, None, true, false)
WARP(VqScreenWarpNativeRowGradient, Screen, Native, Gradient, false, false)
WARP(VqScreenWarpNativeRowGradientBlend, Screen, Native, Gradient, true, false)
WARP(VqScreenWarpNativeRowFilter, Screen, Native, None, false, true)
WARP(VqScreenWarpNativeRowFilterBlend, Screen, Native, None, true, true)
WARP(VqScreenWarpNativeRowFilterGradient, Screen, Native, Gradient, false, true)
WARP(VqScreenWarpNativeRowFilterGradientBlend, Screen, Native, Gradient, true,
     true)
WARP(VqScreenWarpIndex8Row, Screen, Index8, None, false, false)
WARP(VqScreenWarpIndex8RowBlend, Screen, Index8, None, true, false)
WARP(VqScreenWarpIndex8RowGradient, Screen, Index8, Gradient, false, false)
WARP(VqScreenWarpIndex8RowGradientBlend, Screen, Index8, Gradient, true, false)
WARP(VqScreenWarpIndex8RowFilter, Screen, Index8, None, false, true)
WARP(VqScreenWarpIndex8RowFilterBlend, Screen, Index8, None, true, true)
WARP(VqScreenWarpIndex8RowFilterGradient, Screen, Index8, Gradient, false, true)
WARP(VqScreenWarpIndex8RowFilterGradientBlend, Screen, Index8, Gradient, true,
     true)
WARP(VqScreenWarpAlpha8RowGradient, Screen, Alpha8, Gradient, false, false)
WARP(VqScreenWarpAlpha8RowGradientBlend, Screen, Alpha8, Gradient, true, false)
WARP(VqScreenWarpAlpha8RowFilterGradient, Screen, Alpha8, Gradient, false, true)
WARP(VqScreenWarpAlpha8RowFilterGradientBlend, Screen, Alpha8, Gradient, true,
     true)
WARP(VqScreenWarpRGB565Row, Screen, RGB565, None, false, false)
WARP(VqScreenWarpRGB565RowGradient, Screen, RGB565, Gradient, false, false)
WARP(VqScreenWarpRGB565RowGradientBlend, Screen, RGB565, Gradient, true, false)
WARP(VqScreenWarpRGB565RowFilter, Screen, RGB565, None, false, true)
WARP(VqScreenWarpRGB565RowFilterGradient, Screen, RGB565, Gradient, false, true)
WARP(VqScreenWarpRGB565RowFilterGradientBlend, Screen, RGB565, Gradient, true,
     true)

// Mode: 0 plain, 1 blend, 2 solid, 3 solid + blend, 4 and 6 gradient, 5
// and 7 gradient + blend; warps + 8 filtered.
const XSetPixelWorker VqSetPixelWorkers[2][8] = {
    {nullptr, nullptr, VqSetPixelSolid, VqSetPixelSolidBlend, VqSetPixelSolid,
     VqSetPixelSolidBlend, VqSetPixelSolid, VqSetPixelSolidBlend},
    {nullptr, nullptr, VqScreenSetPixelSolid, VqScreenSetPixelSolidBlend,
     VqScreenSetPixelSolid, VqScreenSetPixelSolidBlend, VqScreenSetPixelSolid,
     VqScreenSetPixelSolidBlend}};

// The first index is the destination kind, 0 for Native and 1 for Screen; the second is the mode.
// Modes 0 and 1 are null because a fill without paint has no colour to write. In the mode, bit 0
// asks for blending, bit 1 for solid paint and bit 2 for gradient paint, and the gradient wins
// when both paint bits are set: mode 7 gives VqFillRowGradientBlend, just as mode 5 does.
const XFillWorker VqFillWorkers[2][8] = {
    {nullptr, nullptr, VqFillRowSolid, VqFillRowSolidBlend, VqFillRowGradient,
     VqFillRowGradientBlend, VqFillRowGradient, VqFillRowGradientBlend},
    {nullptr, nullptr, VqScreenFillRowSolid, VqScreenFillRowSolidBlend,
     VqScreenFillRowGradient, VqScreenFillRowGradientBlend,
     VqScreenFillRowGradient, VqScreenFillRowGradientBlend}};

// Indexed by destination kind, source format and mode. The source rows stand in the order Native,
// Index8, Alpha8, RGB565, and the source format is used as the index without translation, so this
// order has to match the format numbers. Alpha8 is null in modes 0 and 1. RGB565 has the plain
// copy in both of these, as blending a source without alpha comes to the same as copying it:
// [0][3][1] and [0][3][0] are both VqCopyRGB565Row.
const XCopyWorker VqCopyWorkers[2][4][8] = {
    {{VqCopyNativeRow, VqCopyNativeRowBlend, VqCopyNativeRowSolid,
      VqCopyNativeRowSolidBlend, VqCopyNativeRowGradient,
      VqCopyNativeRowGradientBlend, VqCopyNativeRowGradient,
      VqCopyNativeRowGradientBlend},
     {VqCopyIndex8Row, VqCopyIndex8RowBlend, VqCopyIndex8RowSolid,
      VqCopyIndex8RowSolidBlend, VqCopyIndex8RowGradient,
      VqCopyIndex8RowGradientBlend, VqCopyIndex8RowGradient,
      VqCopyIndex8RowGradientBlend},
     {nullptr, nullptr, VqCopyAlpha8RowSolid, VqCopyAlpha8RowSolidBlend,
      VqCopyAlpha8RowGradient, VqCopyAlpha8RowGradientBlend,
      VqCopyAlpha8RowGradient, VqCopyAlpha8RowGradientBlend},
     {VqCopyRGB565Row, VqCopyRGB565Row, VqCopyRGB565RowSolid,
      VqCopyRGB565RowSolidBlend, VqCopyRGB565RowGradient,
      VqCopyRGB565RowGradientBlend, VqCopyRGB565RowGradient,
      VqCopyRGB565RowGradientBlend}},
    {{VqScreenCopyNativeRow, VqScreenCopyNativeRowBlend,
      VqScreenCopyNativeRowSolid, VqScreenCopyNativeRowSolidBlend,
      VqScreenCopyNativeRowGradient, VqScreenCopyNativeRowGradientBlend,
      VqScreenCopyNativeRowGradient, VqScreenCopyNativeRowGradientBlend},
     {VqScreenCopyIndex8Row, VqScreenCopyIndex8RowBlend,
      VqScreenCopyIndex8RowSolid, VqScreenCopyIndex8RowSolidBlend,
      VqScreenCopyIndex8RowGradient, VqScreenCopyIndex8RowGradientBlend,
      VqScreenCopyIndex8RowGradient, VqScreenCopyIndex8RowGradientBlend},
     {nullptr, nullptr, VqScreenCopyAlpha8RowSolid,
      VqScreenCopyAlpha8RowSolidBlend, VqScreenCopyAlpha8RowGradient,
      VqScreenCopyAlpha8RowGradientBlend, VqScreenCopyAlpha8RowGradient,
      VqScreenCopyAlpha8RowGradientBlend},
     {VqScreenCopyRGB565Row, VqScreenCopyRGB565Row, VqScreenCopyRGB565RowSolid,
      VqScreenCopyRGB565RowSolidBlend, VqScreenCopyRGB565RowGradient,
      VqScreenCopyRGB565RowGradientBlend, VqScreenCopyRGB565RowGradient,
      VqScreenCopyRGB565RowGradientBlend}},
};

// Has the layout of the copy table with the modes doubled: entries 0 to 7 are unfiltered, and
// adding 8 gives the filtered worker for the same paint and blending. Mode 13 is 8 + 4 + 1, so a
// Native source drawn to a Native destination gets VqWarpNativeRowFilterGradientBlend. The special
// cases recur in the upper half: Alpha8 is also null at 8 and 9, and RGB565 uses
// VqWarpRGB565RowFilter for both. A new worker therefore has to be entered at every mode that
// should reach it, and in the perspective table as well.
const XWarpWorker VqWarpWorkers[2][4][16] = {
    {{VqWarpNativeRow, VqWarpNativeRowBlend, VqWarpNativeRowSolid,
      VqWarpNativeRowSolidBlend, VqWarpNativeRowGradient,
      VqWarpNativeRowGradientBlend, VqWarpNativeRowGradient,
      VqWarpNativeRowGradientBlend, VqWarpNativeRowFilter,
      VqWarpNativeRowFilterBlend, VqWarpNativeRowFilterSolid,
      VqWarpNativeRowFilterSolidBlend, VqWarpNativeRowFilterGradient,
      VqWarpNativeRowFilterGradientBlend, VqWarpNativeRowFilterGradient,
      VqWarpNativeRowFilterGradientBlend},
     {VqWarpIndex8Row, VqWarpIndex8RowBlend, VqWarpIndex8RowSolid,
      VqWarpIndex8RowSolidBlend, VqWarpIndex8RowGradient,
      VqWarpIndex8RowGradientBlend, VqWarpIndex8RowGradient,
      VqWarpIndex8RowGradientBlend, VqWarpIndex8RowFilter,
      VqWarpIndex8RowFilterBlend, VqWarpIndex8RowFilterSolid,
      VqWarpIndex8RowFilterSolidBlend, VqWarpIndex8RowFilterGradient,
      VqWarpIndex8RowFilterGradientBlend, VqWarpIndex8RowFilterGradient,
      VqWarpIndex8RowFilterGradientBlend},
     {nullptr, nullptr, VqWarpAlpha8RowSolid, VqWarpAlpha8RowSolidBlend,
      VqWarpAlpha8RowGradient, VqWarpAlpha8RowGradientBlend,
      VqWarpAlpha8RowGradient, VqWarpAlpha8RowGradientBlend, nullptr, nullptr,
      VqWarpAlpha8RowFilterSolid, VqWarpAlpha8RowFilterSolidBlend,
      VqWarpAlpha8RowFilterGradient, VqWarpAlpha8RowFilterGradientBlend,
      VqWarpAlpha8RowFilterGradient, VqWarpAlpha8RowFilterGradientBlend},
     {VqWarpRGB565Row, VqWarpRGB565Row, VqWarpRGB565RowSolid,
      VqWarpRGB565RowSolidBlend, VqWarpRGB565RowGradient,
      VqWarpRGB565RowGradientBlend, VqWarpRGB565RowGradient,
      VqWarpRGB565RowGradientBlend, VqWarpRGB565RowFilter,
      VqWarpRGB565RowFilter, VqWarpRGB565RowFilterSolid,
      VqWarpRGB565RowFilterSolidBlend, VqWarpRGB565RowFilterGradient,
      VqWarpRGB565RowFilterGradientBlend, VqWarpRGB565RowFilterGradient,
      VqWarpRGB565RowFilterGradientBlend}},
    {{VqScreenWarpNativeRow, VqScreenWarpNativeRowBlend,
      VqScreenWarpNativeRowSolid, VqScreenWarpNativeRowSolidBlend,
      VqScreenWarpNativeRowGradient, VqScreenWarpNativeRowGradientBlend,
      VqScreenWarpNativeRowGradient, VqScreenWarpNativeRowGradientBlend,
      VqScreenWarpNativeRowFilter, VqScreenWarpNativeRowFilterBlend,
      VqScreenWarpNativeRowFilterSolid, VqScreenWarpNativeRowFilterSolidBlend,
      VqScreenWarpNativeRowFilterGradient,
      VqScreenWarpNativeRowFilterGradientBlend,
      VqScreenWarpNativeRowFilterGradient,
      VqScreenWarpNativeRowFilterGradientBlend},
     {VqScreenWarpIndex8Row, VqScreenWarpIndex8RowBlend,
      VqScreenWarpIndex8RowSolid, VqScreenWarpIndex8RowSolidBlend,
      VqScreenWarpIndex8RowGradient, VqScreenWarpIndex8RowGradientBlend,
      VqScreenWarpIndex8RowGradient, VqScreenWarpIndex8RowGradientBlend,
      VqScreenWarpIndex8RowFilter, VqScreenWarpIndex8RowFilterBlend,
      VqScreenWarpIndex8RowFilterSolid, VqScreenWarpIndex8RowFilterSolidBlend,
      VqScreenWarpIndex8RowFilterGradient,
      VqScreenWarpIndex8RowFilterGradientBlend,
      VqScreenWarpIndex8RowFilterGradient,
      VqScreenWarpIndex8RowFilterGradientBlend},
     {nullptr, nullptr, VqScreenWarpAlpha8RowSolid,
      VqScreenWarpAlpha8RowSolidBlend, VqScreenWarpAlpha8RowGradient,
      VqScreenWarpAlpha8RowGradientBlend, VqScreenWarpAlpha8RowGradient,
      VqScreenWarpAlpha8RowGradientBlend, nullptr, nullptr,
      VqScreenWarpAlpha8RowFilterSolid, VqScreenWarpAlpha8RowFilterSolidBlend,
      VqScreenWarpAlpha8RowFilterGradient,
      VqScreenWarpAlpha8RowFilterGradientBlend,
      VqScreenWarpAlpha8RowFilterGradient,
      VqScreenWarpAlpha8RowFilterGradientBlend},
     {VqScreenWarpRGB565Row, VqScreenWarpRGB565Row, VqScreenWarpRGB565RowSolid,
      VqScreenWarpRGB565RowSolidBlend, VqScreenWarpRGB565RowGradient,
      VqScreenWarpRGB565RowGradientBlend, VqScreenWarpRGB565RowGradient,
      VqScreenWarpRGB565RowGradientBlend, VqScreenWarpRGB565RowFilter,
      VqScreenWarpRGB565RowFilter, VqScreenWarpRGB565RowFilterSolid,
      VqScreenWarpRGB565RowFilterSolidBlend,
      VqScreenWarpRGB565RowFilterGradient,
      VqScreenWarpRGB565RowFilterGradientBlend,
      VqScreenWarpRGB565RowFilterGradient,
      VqScreenWarpRGB565RowFilterGradientBlend}},
};

// Holds the same workers as VqWarpWorkers at the same positions, except that modes 6, 7, 14 and 15
// are null for every destination and source. These are the modes with both paint bits set. Without
// perspective they fall back on the gradient workers; with it there is no worker for them. The
// workers themselves are not told about perspective, so the two tables differ in what they offer
// and not in how a row is drawn.
const XWarpWorker VqWarpPerspWorkers[2][4][16] = {
    {{VqWarpNativeRow, VqWarpNativeRowBlend, VqWarpNativeRowSolid,
      VqWarpNativeRowSolidBlend, VqWarpNativeRowGradient,
      VqWarpNativeRowGradientBlend, nullptr, nullptr, VqWarpNativeRowFilter,
      VqWarpNativeRowFilterBlend, VqWarpNativeRowFilterSolid,
      VqWarpNativeRowFilterSolidBlend, VqWarpNativeRowFilterGradient,
      VqWarpNativeRowFilterGradientBlend, nullptr, nullptr},
     {VqWarpIndex8Row, VqWarpIndex8RowBlend, VqWarpIndex8RowSolid,
      VqWarpIndex8RowSolidBlend, VqWarpIndex8RowGradient,
      VqWarpIndex8RowGradientBlend, nullptr, nullptr, VqWarpIndex8RowFilter,
      VqWarpIndex8RowFilterBlend, VqWarpIndex8RowFilterSolid,
      VqWarpIndex8RowFilterSolidBlend, VqWarpIndex8RowFilterGradient,
      VqWarpIndex8RowFilterGradientBlend, nullptr, nullptr},
     {nullptr, nullptr, VqWarpAlpha8RowSolid, VqWarpAlpha8RowSolidBlend,
      VqWarpAlpha8RowGradient, VqWarpAlpha8RowGradientBlend, nullptr, nullptr,
      nullptr, nullptr, VqWarpAlpha8RowFilterSolid,
      VqWarpAlpha8RowFilterSolidBlend, VqWarpAlpha8RowFilterGradient,
      VqWarpAlpha8RowFilterGradientBlend, nullptr, nullptr},
     {VqWarpRGB565Row, VqWarpRGB565Row, VqWarpRGB565RowSolid,
      VqWarpRGB565RowSolidBlend, VqWarpRGB565RowGradient,
      VqWarpRGB565RowGradientBlend, nullptr, nullptr, VqWarpRGB565RowFilter,
      VqWarpRGB565RowFilter, VqWarpRGB565RowFilterSolid,
      VqWarpRGB565RowFilterSolidBlend, VqWarpRGB565RowFilterGradient,
      VqWarpRGB565RowFilterGradientBlend, nullptr, nullptr}},
    {{VqScreenWarpNativeRow, VqScreenWarpNativeRowBlend,
      VqScreenWarpNativeRowSolid, VqScreenWarpNativeRowSolidBlend,
      VqScreenWarpNativeRowGradient, VqScreenWarpNativeRowGradientBlend,
      nullptr, nullptr, VqScreenWarpNativeRowFilter,
      VqScreenWarpNativeRowFilterBlend, VqScreenWarpNativeRowFilterSolid,
      VqScreenWarpNativeRowFilterSolidBlend,
      VqScreenWarpNativeRowFilterGradient,
      VqScreenWarpNativeRowFilterGradientBlend, nullptr, nullptr},
     {VqScreenWarpIndex8Row, VqScreenWarpIndex8RowBlend,
      VqScreenWarpIndex8RowSolid, VqScreenWarpIndex8RowSolidBlend,
      VqScreenWarpIndex8RowGradient, VqScreenWarpIndex8RowGradientBlend,
      nullptr, nullptr, VqScreenWarpIndex8RowFilter,
      VqScreenWarpIndex8RowFilterBlend, VqScreenWarpIndex8RowFilterSolid,
      VqScreenWarpIndex8RowFilterSolidBlend,
      VqScreenWarpIndex8RowFilterGradient,
      VqScreenWarpIndex8RowFilterGradientBlend, nullptr, nullptr},
     {nullptr, nullptr, VqScreenWarpAlpha8RowSolid,
      VqScreenWarpAlpha8RowSolidBlend, VqScreenWarpAlpha8RowGradient,
      VqScreenWarpAlpha8RowGradientBlend, nullptr, nullptr, nullptr, nullptr,
      VqScreenWarpAlpha8RowFilterSolid, VqScreenWarpAlpha8RowFilterSolidBlend,
      VqScreenWarpAlpha8RowFilterGradient,
      VqScreenWarpAlpha8RowFilterGradientBlend, nullptr, nullptr},
     {VqScreenWarpRGB565Row, VqScreenWarpRGB565Row, VqScreenWarpRGB565RowSolid,
      VqScreenWarpRGB565RowSolidBlend, VqScreenWarpRGB565RowGradient,
      VqScreenWarpRGB565RowGradientBlend, nullptr, nullptr,
      VqScreenWarpRGB565RowFilter, VqScreenWarpRGB565RowFilter,
      VqScreenWarpRGB565RowFilterSolid, VqScreenWarpRGB565RowFilterSolidBlend,
      VqScreenWarpRGB565RowFilterGradient,
      VqScreenWarpRGB565RowFilterGradientBlend, nullptr, nullptr}},
};

// Finds the worker for single pixels. Modes 4 to 7 lead to the same solid workers as modes 2 and
// 3, so gradient paint needs no separate case in the caller. The result is null for a destination
// without workers and also for modes 0 and 1, which name no paint, so it has to be tested before
// it is called.
XSetPixelWorker VqGetSetPixelWorker(int aDstFormat, int aMode) {
  // Maps the surface format to the first table index. A negative kind means that no worker writes
  // to this format. Only that side is tested here, so the kind must not be greater than 1, the
  // last row of the tables.
  int kind = VqWorkerDstKind(aDstFormat);
  // The mask keeps the index within the eight modes and drops the filter bit, which has no meaning
  // for a single pixel: mode 11, which is 8 + 3, gives the same worker as mode 3.
  return kind < 0 ? nullptr : VqSetPixelWorkers[kind][aMode & 7];
}

// Finds the worker for filled rows. Unlike the lookup for single pixels, it keeps solid and
// gradient paint apart: for a Native destination mode 2 gives VqFillRowSolid and mode 4 gives
// VqFillRowGradient. Null means that the destination has no workers or that the mode names no
// paint.
XFillWorker VqGetFillWorker(int aDstFormat, int aMode) {
  int kind = VqWorkerDstKind(aDstFormat);
  return kind < 0 ? nullptr : VqFillWorkers[kind][aMode & 7];
}

// Finds the worker for rows copied pixel by pixel, without scaling. Null has two causes that the
// caller cannot tell apart: a format outside the supported range, or a combination without a
// worker, such as an Alpha8 source in mode 0 or 1.
XCopyWorker VqGetCopyWorker(int aDstFormat, int aSrcFormat, int aMode) {
  int kind = VqWorkerDstKind(aDstFormat);
  // The source format is refused when out of range and not masked like the mode. A mask would
  // quietly turn one format into another: 5 & 3 is 1, and the row would be read as Index8. The
  // limit 3 belongs to the four source rows of the tables and has to grow with them.
  if (kind < 0 || aSrcFormat < 0 || aSrcFormat > 3) return nullptr;
  // With a Native destination, source 2 and mode 3 this gives VqCopyAlpha8RowSolidBlend. Filter
  // bits in the mode are dropped here too, so a caller may pass a mode that was made up for a
  // warp.
  return VqCopyWorkers[kind][aSrcFormat][aMode & 7];
}

// Finds the worker for scaled, rotated or otherwise warped rows. aPerspective only selects the
// table; a caller that sets it must expect null for modes 6, 7, 14 and 15, where the same call
// without it succeeds for every supported format.
XWarpWorker VqGetWarpWorker(int aDstFormat, int aSrcFormat, int aMode,
                            XBool aPerspective) {
  int kind = VqWorkerDstKind(aDstFormat);
  // Applies the same limits as the copy lookup, because both warp tables have the same destination
  // and source rows as the copy table. The test has to come before the lookup, which does no
  // checking of its own.
  if (kind < 0 || aSrcFormat < 0 || aSrcFormat > 3) return nullptr;
  // The parentheses make the indexes apply to whichever table was chosen; without them they would
  // bind to VqWarpWorkers alone. The mask is 15 and not 7, as the filter bit counts here. From
  // Native to Native, mode 14 gives VqWarpNativeRowFilterGradient without perspective and null
  // with it.
  return (aPerspective ? VqWarpPerspWorkers
                       : VqWarpWorkers)[kind][aSrcFormat][aMode & 15];
}
