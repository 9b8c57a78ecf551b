// docs/timing-curves.png: the 27 timing functions with their default
// parameters, each in a panel under its name, drawn by the class library
// from the effects' own values and compared exactly with the committed
// sheet. Regenerate it after a deliberate change with
//   TEMPIX_UPDATE_GOLDEN=1 build/sim/tests/test_Effects_timing_picture_test
// (make golden does the same for every picture) and look at it.
#include <string>

#include "../Views/views_fixture.h"
#include "EffectsFloatEffect.h"
#include "GraphicsPath.h"
#include "ResourcesFont.h"
#include "TempixRes.h"
#include "ViewsRectangle.h"
#include "ViewsStrokePath.h"
#include "ViewsText.h"

namespace effects_test {
namespace {

using views_test::TestGroup;

const char* const Names[EffectsTimingCount] = {
    "Linear",         "Power_In",       "Power_Out",      "Power_InOut",
    "Exp_In",         "Exp_Out",        "Exp_InOut",      "Sine_In",
    "Sine_Out",       "Sine_InOut",     "Circle_In",      "Circle_Out",
    "Circle_InOut",   "Back_In",        "Back_Out",       "Back_InOut",
    "Elastic_In",     "Elastic_Out",    "Elastic_InOut",  "Bounce_In",
    "Bounce_Out",     "Bounce_InOut",   "EaseIn_FastOut", "FastIn_EaseOut",
    "EaseIn_EaseOut", "FastIn_FastOut", "Custom"};

// Seven panels a row; a panel has its name above a plot of x from 0 to 1
// and the value from -0.75 to 1.75, where the overshooting curves fit.
constexpr int Columns = 7;
constexpr int Rows = (EffectsTimingCount + Columns - 1) / Columns;
constexpr int PanelWidth = 180, PanelHeight = 160;
constexpr int PlotLeft = 25, PlotTop = 24, PlotWidth = 130, PlotHeight = 130;
constexpr XFloat Low = -0.75f, High = 1.75f;
constexpr int Samples = 128;

const XColor Paper = {250, 250, 245, 255};
const XColor Plot = {232, 236, 242, 255};
const XColor Guide = {170, 180, 196, 255};
const XColor Curve = {200, 60, 30, 255};
const XColor Ink = {20, 24, 40, 255};

class TimingPicture : public views_test::ViewsTest {
protected:
  void SetUp() override {
    ViewsTest::SetUp();
    StartScreen(Columns * PanelWidth, Rows * PanelHeight);
    sheet = Top(All());
    Fill(All(), Paper);
  }

  ViewsRectangle Fill(XRect aBounds, XColor aColor) {
    ViewsRectangle r = VqNewObject(ViewsRectangle, 0);
    r->Bounds = aBounds;
    ViewsRectangle__OnSetColor(r, aColor);
    CoreGroup__Add(sheet, r, 0);
    return r;
  }

  static XFloat PlotY(XFloat aValue) {
    return (XFloat)PlotHeight * (High - aValue) / (High - Low);
  }

  // The curve as the effect computes it, sampled across the plot.
  static GraphicsPath CurveOf(EffectsTiming aTiming) {
    EffectsFloatEffect effect = VqNewObject(EffectsFloatEffect, 0);
    EffectsEffect__OnSetTiming(effect, aTiming);
    GraphicsPath path = VqNewObject(GraphicsPath, 0);
    GraphicsPath__SetMaxNoOfSubPaths(path, 1);
    GraphicsPath__InitSubPath(path, 0, Samples + 1);
    for (int i = 0; i <= Samples; i++) {
      EffectsEffect__run(effect, (XFloat)i / Samples);
      XFloat x = (XFloat)PlotWidth * i / Samples;
      if (i == 0)
        GraphicsPath__Begin(path, 0, x, PlotY(effect->Value));
      else
        GraphicsPath__AddLine(path, 0, x, PlotY(effect->Value));
    }
    return path;
  }

  void Panel(EffectsTiming aTiming, ResourcesFont aFont) {
    const XInt32 left = (aTiming % Columns) * PanelWidth + PlotLeft;
    const XInt32 top = (aTiming / Columns) * PanelHeight + PlotTop;
    Fill(core_test::Rect(left, top, left + PlotWidth, top + PlotHeight), Plot);
    for (XFloat level : {0.0f, 1.0f}) {
      XInt32 y = top + (XInt32)PlotY(level);
      Fill(core_test::Rect(left, y, left + PlotWidth, y + 1), Guide);
    }

    ViewsText name = VqNewObject(ViewsText, 0);
    name->Bounds = core_test::Rect(left - PlotLeft, top - PlotTop,
                                   left - PlotLeft + PanelWidth, top);
    name->Alignment =
        ViewsTextAlignmentAlignHorzCenter | ViewsTextAlignmentAlignVertCenter;
    ViewsText__OnSetColor(name, Ink);
    ViewsText__OnSetFont(name, aFont);
    ViewsText__OnSetString(name, VqNewStringAnsi(Names[aTiming]));
    CoreGroup__Add(sheet, name, 0);

    ViewsStrokePath curve = VqNewObject(ViewsStrokePath, 0);
    curve->Bounds =
        core_test::Rect(left, top, left + PlotWidth, top + PlotHeight);
    ViewsStrokePath__OnSetPath(curve, CurveOf(aTiming));
    ViewsStrokePath__OnSetWidth(curve, 2.0f);
    ViewsStrokePath__OnSetJoinPoints(curve, GraphicsPathJoinRound);
    ViewsStrokePath__OnSetColor(curve, Curve);
    CoreGroup__Add(sheet, curve, 0);
  }

  static std::string SheetPath() {
    std::string here = __FILE__;
    return here.substr(0, here.rfind("/tests/")) + "/docs/timing-curves.png";
  }

  TestGroup sheet = nullptr;
};

TEST_F(TimingPicture, AllCurvesOnOneSheetMatchTheCommittedPicture) {
  ResourcesFont font = VqLoadResourceOf(&TempixFontL, ResourcesFont);
  ASSERT_TRUE(font);
  for (EffectsTiming t = 0; t < EffectsTimingCount; t++)
    Panel(t, font);
  Settle();
  Draw(sheet);
  EXPECT_TRUE(pngimage::MatchesGolden(Shot(), SheetPath()));
}

} // namespace
} // namespace effects_test
