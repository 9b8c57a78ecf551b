// The visual views' gallery: each scene is a small view tree drawn into an
// RGB565 screen through the canvas and compared exactly with its golden
// PNG in tests/Views/golden (make golden rewrites them).
#include <string>

#include "GraphicsPath.h"
#include "ResourcesFont.h"
#include "TempixRes.h"
#include "TestFontsRes.h"
#include "ViewsFillPath.h"
#include "ViewsFrame.h"
#include "ViewsImage.h"
#include "ViewsLine.h"
#include "ViewsRectangle.h"
#include "ViewsStrokePath.h"
#include "ViewsText.h"
#include "views_fixture.h"

namespace views_test {
namespace {

// The file name is all that ties a test to its golden, so two tests with the same name would be
// compared with one picture.
std::string GoldenPath(const std::string& aName) {
  return std::string(TEMPIX_GALLERY_DIR) + "/" + aName + ".png";
}

// Alpha is the fourth value, and all seven are opaque. A scene that needs translucency writes its
// own colour or sets the view's opacity.
const XColor White = {255, 255, 255, 255};
const XColor Orange = {255, 140, 20, 255};
const XColor Sky = {60, 170, 255, 255};
const XColor Leaf = {90, 220, 90, 255};
const XColor Rose = {240, 60, 120, 255};
const XColor Night = {20, 34, 70, 255};
const XColor Ink = {0, 0, 8, 255};

// Makes a string of the right length filled with spaces, then overwrites it one UTF-16 unit at a
// time. A character beyond the basic plane would take two places, as it does in the source text.
XString Text(const std::u16string& aText) {
  XString s = VqNewStringChar(' ', (int)aText.size());
  for (size_t i = 0; i < aText.size(); i++)
    s[i] = aText[i];
  return s;
}

// SetUp leaves an engine, a screen and a scene covered by the backdrop. A test adds its views and
// calls Picture once, and the base TearDown ends the screen and unlocks the scene.
class Gallery : public ViewsTest {
protected:
  void SetUp() override {
    // The engine has to run before StartScreen creates a viewport on it.
    ViewsTest::SetUp();
    StartScreen(320, 240);
    scene = Top(All());
    // The backdrop goes in first so that the views added later lie in front of it. This local
    // hides the fixture's pixel buffer of the same name within SetUp.
    ViewsRectangle back = Add(VqNewObject(ViewsRectangle, 0), All());
    back->ColorTL = back->ColorTR = Night;
    back->ColorBL = back->ColorBR = Ink;
  }

  // Bounds is written as a plain field before the view joins the scene. Nothing has to be
  // invalidated for it, as Picture draws the whole tree anyway. The view comes back with its own
  // type, so a caller can go on setting it up.
  template <typename View>
  View Add(View aView, XRect aBounds) {
    aView->Bounds = aBounds;
    CoreGroup__Add(scene, aView, 0);
    return aView;
  }

  // The colours go clockwise from the top left, with the bottom right before the bottom left. So
  // White, White, Orange, Orange runs from top to bottom, and White, Sky, Sky, White from left to
  // right.
  template <typename View>
  static void Corners(View aView, XColor aTL, XColor aTR, XColor aBR,
                      XColor aBL) {
    aView->ColorTL = aTL;
    aView->ColorTR = aTR;
    aView->ColorBR = aBR;
    aView->ColorBL = aBL;
  }

  // A line is placed by its two points and gets no bounds here, which is why it does not go
  // through Add.
  ViewsLine Line(XPoint aFrom, XPoint aTo, XInt32 aWidth1, XInt32 aWidth2,
                 XColor aColor1, XColor aColor2) {
    ViewsLine line = VqNewObject(ViewsLine, 0);
    line->Point1 = aFrom;
    line->Point2 = aTo;
    // The setter runs before Width2 is written, so the far end keeps its own width whatever the
    // setter does to it.
    ViewsLine__OnSetWidth(line, aWidth1);
    line->Width2 = aWidth2;
    line->Color1 = aColor1;
    line->Color2 = aColor2;
    CoreGroup__Add(scene, line, 0);
    return line;
  }

  // Everything posted runs, then the whole tree is drawn.
  pngimage::Image Picture() {
    // Setters may leave work to posted signals. Settle repeats until none is left, including those
    // posted by other signals, so no view is drawn half prepared.
    Settle();
    Draw(scene);
    return Shot();
  }

  // A picture of 100 x 50: a sky-to-rose ramp with a leaf-green band and a
  // white block at its top-left, so that turns and flips show.
  ResourcesBitmap Picture100x50() {
    ResourcesBitmap bitmap = NativeBitmap({100, 50}, 1, 0, {White});
    // NativeBitmap stores the engine bitmap as a handle; casting it back lets the details be
    // painted straight into frame 0.
    XBitmap* b = reinterpret_cast<XBitmap*>(bitmap->bitmap);
    const XRect all = Rect(0, 0, 100, 50);
    // The ramp covers the white that NativeBitmap filled in. Its colours go clockwise like those
    // of Corners, so Sky is at the left and Rose at the right.
    VqFillRectangle(b, 0, all, all, Sky, Rose, Rose, Sky, 0);
    // Band and block both lie off centre. Turned by 180 degrees, the band moves from rows 30 to 38
    // to rows 12 to 20, and the block from (6,6)-(26,20) to (74,30)-(94,44).
    VqFillRectangle(b, 0, all, Rect(0, 30, 100, 38), Leaf, Leaf, Leaf, Leaf, 0);
    VqFillRectangle(b, 0, all, Rect(6, 6, 26, 20), White, White, White, White,
                    0);
    return bitmap;
  }

  // A nine-part frame of 30 x 30: orange edges, darker corners, a pale
  // interior.
  ResourcesBitmap FrameBitmap() {
    const XColor corner = {150, 70, 0, 255}, pale = {255, 230, 190, 255};
    ResourcesBitmap bitmap = NativeBitmap({30, 30}, 1, 0, {Orange});
    XBitmap* b = reinterpret_cast<XBitmap*>(bitmap->bitmap);
    const XRect all = Rect(0, 0, 30, 30);
    // The parts are 10 pixels each way, so the corners start at 0 and 20 and the interior fills 10
    // to 20.
    for (XPoint at :
         {XPoint{0, 0}, XPoint{20, 0}, XPoint{0, 20}, XPoint{20, 20}})
      VqFillRectangle(b, 0, all, Rect(at.X, at.Y, at.X + 10, at.Y + 10), corner,
                      corner, corner, corner, 0);
    VqFillRectangle(b, 0, all, Rect(10, 10, 20, 20), pale, pale, pale, pale, 0);
    // Painted last, this strip crosses the top corners and the top edge but has no counterpart
    // below, so a top part drawn in place of a bottom one shows.
    VqFillRectangle(b, 0, all, Rect(3, 3, 27, 5), White, White, White, White,
                    0);
    return bitmap;
  }

  // Alignment is in place before the setters for font and string run. Other fields may still be
  // changed afterwards, as long as that happens before Picture settles the signals.
  ViewsText NewText(XRect aBounds, ResourcesFont aFont,
                    const std::u16string& aText, XSet aAlignment) {
    ViewsText text = Add(VqNewObject(ViewsText, 0), aBounds);
    text->Alignment = aAlignment;
    ViewsText__OnSetFont(text, aFont);
    ViewsText__OnSetString(text, Text(aText));
    return text;
  }

  // Top locks the group, and the lock lasts until TearDown releases whatever is still locked.
  TestGroup scene = nullptr;
};

TEST_F(Gallery, RectanglesAndLines) {
  ViewsRectangle r1 =
      Add(VqNewObject(ViewsRectangle, 0), Rect(10, 10, 110, 70));
  Corners(r1, Orange, Sky, Leaf, Rose);
  // Covers the lower right of the first rectangle, from (60,40) to (110,70), and bare backdrop
  // beyond it, so the half alpha is blended over both.
  ViewsRectangle r2 =
      Add(VqNewObject(ViewsRectangle, 0), Rect(60, 40, 160, 100));
  ViewsRectangle__OnSetColor(r2, XColor{255, 255, 255, 128}); // translucent
  ViewsRectangle r3 =
      Add(VqNewObject(ViewsRectangle, 0), Rect(180, 10, 310, 40));
  // The lower corners keep the sky colour and lose just their alpha, so the rectangle fades out
  // without turning darker.
  Corners(r3, Sky, Sky, XColor{60, 170, 255, 0}, XColor{60, 170, 255, 0});

  // Thin lines with a colour at each end, fanned out.
  for (int i = 0; i < 8; i++)
    Line({20, 120}, {20 + i * 18, 230 - i * 6}, 1, 1, White, Rose);
  // The wedge: 2 pixels wide at one end, 24 at the other.
  Line({180, 70}, {300, 120}, 2, 24, Leaf, Sky);
  Line({180, 220}, {300, 150}, 12, 12, Orange, Orange);
  // The point lies on bare backdrop, below the fading rectangle that ends at y 40 and above the
  // wedge, so a stray mark would change the picture.
  Line({250, 60}, {250, 60}, 10, 10, White, White); // no length: nothing
  EXPECT_TRUE(
      pngimage::MatchesGolden(Picture(), GoldenPath("views_rectangles_lines")));
}

TEST_F(Gallery, FramesWithEdgeLimits) {
  ResourcesBitmap bitmap = FrameBitmap();
  // The limit holds a width in X and a height in Y; the scenes leave an axis at zero where no
  // limit is wanted.
  struct Placed {
    XRect bounds;
    XSet edges;
    XPoint limit;
  };
  const XSet all = GraphicsEdgesLeft | GraphicsEdgesTop | GraphicsEdgesRight |
                   GraphicsEdgesBottom | GraphicsEdgesInterior;
  const XSet noRight = all & ~GraphicsEdgesRight;
  const XSet noLeft = all & ~GraphicsEdgesLeft;
  const XSet noSides = all & ~(GraphicsEdgesLeft | GraphicsEdgesRight);
  // The three frames without a right edge are 100, 104 and 110 pixels wide, which is 0, 4 and 10
  // past the limit; 10 is the full width of an edge part. The two at x 10 to 116 are 106 wide, 6
  // past it, or 3 at each side when both edges are off.
  const Placed frames[] = {
      {Rect(10, 10, 150, 60), all, {0, 0}},
      // Left only: the right edge slides in past 100 pixels.
      {Rect(170, 10, 270, 40), noRight, {100, 0}},
      {Rect(170, 45, 274, 75), noRight, {100, 0}},
      {Rect(170, 80, 280, 110), noRight, {100, 0}},
      // Right only and neither, the latter half at each side.
      {Rect(10, 80, 116, 110), noLeft, {100, 0}},
      {Rect(10, 120, 116, 150), noSides, {100, 0}},
      // Vertical: without top and bottom, 60 pixels high at a limit of 50.
      {Rect(130, 120, 160, 180),
       all & ~(GraphicsEdgesTop | GraphicsEdgesBottom),
       {0, 50}},
      {Rect(10, 160, 110, 230), noSides, {0, 0}},
  };
  for (const Placed& p : frames) {
    ViewsFrame frame = Add(VqNewObject(ViewsFrame, 0), p.bounds);
    frame->Edges = p.edges;
    frame->NoEdgesLimit = p.limit;
    ViewsFrame__OnSetBitmap(frame, bitmap);
  }
  // Tinted and translucent.
  ViewsFrame tinted = Add(VqNewObject(ViewsFrame, 0), Rect(180, 130, 310, 230));
  ViewsFrame__OnSetBitmap(tinted, bitmap);
  Corners(tinted, Sky, White, Rose, White);
  // 160 of 255 lets about 63 percent of the frame cover the backdrop.
  tinted->Opacity = 160;
  EXPECT_TRUE(pngimage::MatchesGolden(Picture(), GoldenPath("views_frames")));
}

TEST_F(Gallery, ImageScalingAndTurns) {
  ResourcesBitmap bitmap = Picture100x50();
  const XSet centred =
      ViewsImageAlignmentAlignHorzCenter | ViewsImageAlignmentAlignVertCenter;
  struct Placed {
    XRect bounds;
    XSet alignment;
    ViewsOrientation orientation;
  };
  // The picture is 100 x 50 and the upper views 60 x 60. Unscaled and centred it overhangs by 20
  // at each side and leaves 5 free above and below. Fitting scales by 0.6 to 60 x 30, filling by
  // 1.2 to 120 x 60, and stretching gives 60 x 60. A quarter turn swaps the sides first, so the
  // last view fits 50 x 100 into 30 x 60.
  const Placed images[] = {
      {Rect(10, 10, 70, 70), centred, ViewsOrientationNormal},
      {Rect(80, 10, 140, 70), centred | ViewsImageAlignmentScaleToFit,
       ViewsOrientationNormal},
      {Rect(150, 10, 210, 70), centred | ViewsImageAlignmentScaleToFill,
       ViewsOrientationNormal},
      {Rect(220, 10, 280, 70), ViewsImageAlignmentStretchToFill,
       ViewsOrientationNormal},
      {Rect(10, 90, 70, 190),
       ViewsImageAlignmentAlignHorzLeft | ViewsImageAlignmentAlignVertTop,
       ViewsOrientationRotated_90},
      {Rect(80, 90, 180, 140), centred, ViewsOrientationRotated_180},
      {Rect(190, 90, 240, 190), centred, ViewsOrientationRotated_270},
      {Rect(250, 90, 310, 150), centred | ViewsImageAlignmentScaleToFit,
       ViewsOrientationRotated_90},
  };
  for (const Placed& p : images) {
    ViewsImage image = Add(VqNewObject(ViewsImage, 0), p.bounds);
    image->Alignment = p.alignment;
    image->Orientation = p.orientation;
    ViewsImage__OnSetBitmap(image, bitmap);
  }
  // A gradient over the picture that does not turn with it, translucent.
  ViewsImage tinted = Add(VqNewObject(ViewsImage, 0), Rect(80, 160, 180, 210));
  tinted->Orientation = ViewsOrientationRotated_180;
  ViewsImage__OnSetBitmap(tinted, bitmap);
  Corners(tinted, White, Orange, White, Leaf);
  tinted->Opacity = 200;
  // Alignment and orientation stay at the view's defaults here, so the golden shows the effect of
  // the horizontal offset alone.
  ViewsImage scrolled =
      Add(VqNewObject(ViewsImage, 0), Rect(250, 170, 310, 230));
  ViewsImage__OnSetBitmap(scrolled, bitmap);
  ViewsImage__OnSetScrollOffset(scrolled, {-20, 0});
  EXPECT_TRUE(pngimage::MatchesGolden(Picture(), GoldenPath("views_images")));
}

TEST_F(Gallery, TextsCutJustifiedAndTurned) {
  ResourcesFont font = VqLoadResourceOf(&TestFontsSans, ResourcesFont);
  // The row height below is read from the font, so the test stops here without one.
  ASSERT_TRUE(font);
  const std::u16string rows = u"first row\nsecond row\nthird row\nfourth row\n"
                              u"fifth row";
  const XSet left = ViewsTextAlignmentAlignHorzLeft;
  // Room for two of the five rows and 6 pixels more. Which rows are cut then depends on the
  // vertical alignment: the lower ones, both ends or the upper ones.
  const XInt32 twoRows = 2 * (font->Ascent + font->Descent) + 6;
  ViewsText top = NewText(Rect(10, 10, 100, 10 + twoRows), font, rows,
                          left | ViewsTextAlignmentAlignVertTop);
  ViewsText centre = NewText(Rect(110, 10, 200, 10 + twoRows), font, rows,
                             left | ViewsTextAlignmentAlignVertCenter);
  ViewsText bottom = NewText(Rect(210, 10, 310, 10 + twoRows), font, rows,
                             left | ViewsTextAlignmentAlignVertBottom);
  for (ViewsText t : {top, centre, bottom}) {
    ViewsText__OnSetEllipsis(t, 1);
    Corners(t, White, Sky, Sky, White);
  }

  // A right-to-left line too wide for its view, cut at both sides, and a
  // mixed line in its own order.
  std::u16string hebrew = u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD "
                          u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD";
  ViewsText rtl = NewText(Rect(10, 60, 110, 85), font, hebrew,
                          ViewsTextAlignmentAlignHorzCenter |
                              ViewsTextAlignmentAlignVertCenter);
  ViewsText__OnSetEnableBidiText(rtl, 1);
  ViewsText__OnSetEllipsis(rtl, 1);
  // The line starts with a Latin letter, so by the Unicode bidirectional rules it runs left to
  // right, while the number after the Hebrew letters is shown to their left.
  ViewsText mixed = NewText(
      Rect(120, 60, 310, 85), font, u"abc \u05D0\u05D1\u05D2 123 def",
      ViewsTextAlignmentAlignHorzAuto | ViewsTextAlignmentAlignVertCenter);
  ViewsText__OnSetEnableBidiText(mixed, 1);
  ViewsText__OnSetColor(mixed, Leaf);

  // A justified paragraph with padding and a row distance of its own.
  ViewsText paragraph = NewText(
      Rect(10, 95, 200, 235), font,
      u"Every row of this paragraph but the last is stretched to the width "
      u"of the view.\nA row ending a paragraph keeps its width.",
      ViewsTextAlignmentAlignHorzJustified | ViewsTextAlignmentAlignVertTop);
  paragraph->Padding = 6;
  paragraph->RowDistance = 20;
  // Wrapping produces the rows that justification stretches; without it each of the two paragraphs
  // would stay a single row.
  ViewsText__OnSetWrapText(paragraph, 1);
  Corners(paragraph, White, White, Orange, Orange);
  // A rule one pixel high on the paragraph's top edge makes the padding above the first row
  // visible.
  ViewsRectangle frame =
      Add(VqNewObject(ViewsRectangle, 0), Rect(10, 95, 200, 96));
  ViewsRectangle__OnSetColor(frame, Rose);

  // Turned texts.
  const ViewsOrientation turns[] = {ViewsOrientationRotated_90,
                                    ViewsOrientationRotated_180,
                                    ViewsOrientationRotated_270};
  // Paired with turns by index. The quarter turns get tall, narrow views and the half turn a wide
  // one, so each text has its length to run along.
  const XRect places[] = {Rect(205, 95, 235, 235), Rect(238, 205, 318, 235),
                          Rect(285, 95, 315, 200)};
  for (int i = 0; i < 3; i++) {
    ViewsText t = NewText(places[i], font, u"turned text", left);
    t->Orientation = turns[i];
    ViewsText__OnSetColor(t, Orange);
  }
  EXPECT_TRUE(pngimage::MatchesGolden(Picture(), GoldenPath("views_texts")));
}

// A five-pointed star through its points in the order that makes it cross
// itself, and an open zigzag.
GraphicsPath Star(XFloat aRadius) {
  // Points on a unit circle with y pointing down, each two fifths of a turn from the one before.
  // Scaled and shifted by the radius they fall into a square from 0 to twice the radius: with 35
  // the first is (35, 0) and the second about (55.6, 63.3).
  const XFloat x[5] = {0.0f, 0.588f, -0.951f, 0.951f, -0.588f};
  const XFloat y[5] = {-1.0f, 0.809f, -0.309f, -0.309f, 0.809f};
  GraphicsPath path = VqNewObject(GraphicsPath, 0);
  GraphicsPath__SetMaxNoOfSubPaths(path, 1);
  // The room is set up before any point goes in: 6 for the start, four lines and the closing one.
  // The zigzag needs 4, for its start and three lines.
  GraphicsPath__InitSubPath(path, 0, 6);
  GraphicsPath__Begin(path, 0, aRadius + aRadius * x[0],
                      aRadius + aRadius * y[0]);
  for (int i = 1; i < 5; i++)
    GraphicsPath__AddLine(path, 0, aRadius + aRadius * x[i],
                          aRadius + aRadius * y[i]);
  GraphicsPath__Close(path, 0);
  return path;
}

GraphicsPath Zigzag() {
  GraphicsPath path = VqNewObject(GraphicsPath, 0);
  GraphicsPath__SetMaxNoOfSubPaths(path, 1);
  // This path is not closed, so its two ends can show the start and end caps.
  GraphicsPath__InitSubPath(path, 0, 4);
  GraphicsPath__Begin(path, 0, 10, 60);
  GraphicsPath__AddLine(path, 0, 35, 12);
  GraphicsPath__AddLine(path, 0, 60, 60);
  GraphicsPath__AddLine(path, 0, 85, 12);
  return path;
}

TEST_F(Gallery, PathsDirectAndBuffered) {
  GraphicsPath star = Star(35);
  GraphicsPath zigzag = Zigzag();
  // The same four views are drawn twice, unbuffered from y 10 and buffered from y 125, all sharing
  // the two paths.
  for (int buffered = 0; buffered < 2; buffered++) {
    const XInt32 y = 10 + buffered * 115;
    ViewsFillPath evenOdd = VqNewObject(ViewsFillPath, 0);
    evenOdd->Buffered = buffered;
    Add(evenOdd, Rect(10, y, 80, y + 70));
    ViewsFillPath__OnSetPath(evenOdd, star);
    Corners(evenOdd, Orange, Orange, Rose, Rose);
    ViewsFillPath nonZero = VqNewObject(ViewsFillPath, 0);
    nonZero->Buffered = buffered;
    // The star winds twice round its inner pentagon, so the non-zero rule fills it where an
    // even-odd rule leaves a hole.
    nonZero->FillRule = GraphicsFillRuleNonZero;
    Add(nonZero, Rect(90, y, 160, y + 70));
    ViewsFillPath__OnSetPath(nonZero, star);
    Corners(nonZero, Sky, Leaf, Leaf, Sky);

    ViewsStrokePath stroke = VqNewObject(ViewsStrokePath, 0);
    stroke->Buffered = buffered;
    stroke->StartCap = GraphicsPathCapRound;
    stroke->EndCap = GraphicsPathCapTriangle;
    Add(stroke, Rect(170, y, 265, y + 75));
    ViewsStrokePath__OnSetPath(stroke, zigzag);
    ViewsStrokePath__OnSetWidth(stroke, 9);
    ViewsStrokePath__OnSetJoinPoints(stroke, GraphicsPathJoinMiter);
    Corners(stroke, White, Sky, Rose, Orange);
    ViewsStrokePath flipped = VqNewObject(ViewsStrokePath, 0);
    flipped->Buffered = buffered;
    flipped->FlipY = 1;
    // The view is 65 wide, narrower than the 70 of the star's square, and its left 15 pixels
    // overlap the zigzag's view.
    Add(flipped, Rect(250, y, 315, y + 75));
    ViewsStrokePath__OnSetPath(flipped, star);
    ViewsStrokePath__OnSetWidth(flipped, 3);
    ViewsStrokePath__OnSetJoinPoints(flipped, GraphicsPathJoinRound);
    ViewsStrokePath__OnSetOffset(flipped, {-4, 2});
    ViewsStrokePath__OnSetColor(flipped, Leaf);
  }
  EXPECT_TRUE(pngimage::MatchesGolden(Picture(), GoldenPath("views_paths")));
}

} // namespace
} // namespace views_test
