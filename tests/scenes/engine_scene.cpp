#include "engine_scene.h"

#include "TempixRes.h"
#include "vq_bsp_clock.h"
#include "vq_bsp_console.h"
#include "vq_bsp_display.h"
#include "vq_bsp_event.h"
#include "vq_bsp_system.h"
#include "vqextgfx.h"
#include "vqgfxfont.h"
#include "vqgfxpath.h"
#include "vqheap.h"
#include "vqstart.h"

namespace {

constexpr int Width = 480, Height = 272;
constexpr XRect Screen = {{0, 0}, {Width, Height}};
constexpr XColor Opaque = {255, 255, 255, 255};

// SoC milliseconds at which each update begins.
constexpr XUInt32 UpdateAtMs[EngineSceneUpdates] = {20, 120, 220, 320};

// What tells the updates' pictures apart.
struct XScenePicture {
  const char16_t* Time;
  XBool Overlay;
  XUInt8 PreviewOpacity;
  XBool Partial; // only the changing area is redrawn
};

constexpr XScenePicture Pictures[EngineSceneUpdates] = {
    {u"12:34", 0, 0, 0},
    {u"12:34", 1, 160, 0},
    {u"12:35", 1, 96, 1},
    {u"12:35", 1, 96, 0},
};

struct XSceneAssets {
  XBitmap* Background; // RGB565, wider than the screen
  XBitmap* Preview;    // RGB565, 120 x 60: dark, orange, blue
  XBitmap* Badge;      // NATIVE with alpha, drawn here
  XFont* Text;
  XFont* Digits;
  XPath* Dial;
};

const XChar* Chars(const char16_t* aText) {
  return reinterpret_cast<const XChar*>(aText);
}

void Fill(XBitmap* aScreen, XRect aClip, XRect aRect, XColor aTop,
          XColor aBottom, XBool aBlend) {
  VqFillRectangle(aScreen, 0, aClip, aRect, aTop, aTop, aBottom, aBottom,
                  aBlend);
}

// Text whose baseline lies the font's ascent below the rectangle's top.
void Text(XBitmap* aScreen, XFont* aFont, const char16_t* aText, XRect aClip,
          XRect aRect, XColor aColor) {
  VqDrawText(aScreen, aFont, Chars(aText), -1, 0, aClip, aRect,
             {0, -aFont->Ascent}, 0, 0, aColor, aColor, aColor, aColor, 1);
}

// The badge: a corner-to-corner gradient whose alpha is written as it is.
XBitmap* CreateBadge() {
  XBitmap* badge = VqCreateBitmap(VQ_PIXEL_FORMAT_NATIVE, {40, 40}, 0, 1);
  if (badge)
    VqFillRectangle(badge, 0, {{0, 0}, {40, 40}}, {{0, 0}, {40, 40}},
                    {255, 210, 40, 255}, {255, 120, 0, 200}, {200, 40, 0, 40},
                    {255, 160, 20, 160}, 0);
  return badge;
}

// A ring and a hand turned 37 degrees from twelve: the arc's points and the
// matrix rotation are computed in floating point.
XPath* CreateDial() {
  XPath* dial = VqCreatePath(2);
  if (!dial || !VqInitSubPath(dial, 0, 48) || !VqInitSubPath(dial, 1, 1)) {
    VqFreePath(dial);
    return nullptr;
  }
  VqAddSubPathArc(dial, 0, 0.0f, 0.0f, 30.0f, 30.0f, 0.0f, 360.0f, 48);
  VqCloseSubPath(dial, 0);
  VqRotatePathMatrix(dial, 37.0f);
  VqBeginSubPath(dial, 1, 0.0f, 0.0f);
  VqAddSubPathLine(dial, 1, 0.0f, -24.0f);
  return dial;
}

// The PXP copies the background, fills the opaque strips and the opaque
// border; the CPU blends the translucent fills, draws lines, the dial and
// text.
void DrawBase(XBitmap* aScreen, XRect aClip, const XSceneAssets& aAssets,
              const XScenePicture& aPicture) {
  VqCopyBitmap(aScreen, aAssets.Background, 0, 0, aClip, Screen, {15, 0},
               Opaque, Opaque, Opaque, Opaque, 1);
  Fill(aScreen, aClip, {{0, 0}, {Width, 36}}, {0, 0, 0, 112}, {0, 0, 0, 112},
       1);
  Fill(aScreen, aClip, {{0, 36}, {Width, 39}}, {240, 120, 44, 255},
       {240, 120, 44, 255}, 0);
  Text(aScreen, aAssets.Text, u"Thursday, 29 February 2024", aClip,
       {{12, 8}, {Width, 36}}, {255, 255, 255, 220});

  const XRect panel = {{40, 66}, {440, 194}};
  Fill(aScreen, aClip, panel, {30, 50, 90, 140}, {0, 0, 0, 64}, 1);
  const XColor edge = {255, 255, 255, 200};
  VqDrawBorder(aScreen, 0, aClip, panel, 2, edge, edge, edge, edge, 1);
  Text(aScreen, aAssets.Text, u"Tempix", aClip, {{56, 76}, {230, 104}}, Opaque);
  const XColor ink = {255, 255, 255, 230};
  VqStrokePath(aScreen, aAssets.Dial, 0, aClip, Screen, 0, {140, 150}, 3.5f,
               VQ_PATH_CAP_START_ROUND | VQ_PATH_CAP_END_ROUND |
                   VQ_PATH_JOIN_ROUND,
               4.0f, ink, ink, ink, ink, 1, 1);
  Text(aScreen, aAssets.Digits, aPicture.Time, aClip, {{250, 140}, {430, 184}},
       Opaque);

  const XColor cyan = {40, 220, 230, 255};
  VqDrawBorder(aScreen, 0, aClip, {{300, 204}, {460, 262}}, 3, cyan, cyan, cyan,
               cyan, 0);
  const XColor white = Opaque, red = {255, 40, 40, 255};
  const XColor blue = {40, 80, 255, 255}, amber = {255, 200, 0, 160};
  VqDrawLine(aScreen, 0, aClip, {20, 204}, {280, 204}, white, white, 0);
  VqDrawLine(aScreen, 0, aClip, {20, 212}, {280, 262}, red, blue, 0);
  VqDrawLine(aScreen, 0, aClip, {290, 200}, {296, 268}, amber, amber, 1);
}

// Inside the changing area: the orange preview blended at an opacity (PXP),
// the badge blended by its own alpha (PXP) and the blue preview warped in
// perspective (CPU) from corners and weights given as floats.
void DrawOverlay(XBitmap* aScreen, XRect aClip, const XSceneAssets& aAssets,
                 const XScenePicture& aPicture) {
  const XColor veil = {255, 255, 255, aPicture.PreviewOpacity};
  VqCopyBitmap(aScreen, aAssets.Preview, 0, 1, aClip, {{250, 78}, {370, 138}},
               {0, 0}, veil, veil, veil, veil, 1);
  VqCopyBitmap(aScreen, aAssets.Badge, 0, 0, aClip, {{384, 80}, {424, 120}},
               {0, 0}, Opaque, Opaque, Opaque, Opaque, 1);
  VqWarpBitmap(aScreen, aAssets.Preview, 0, 2, 352.0f, 128.0f, 1.0f, 432.0f,
               122.5f, 0.8f, 428.0f, 182.0f, 0.8f, 356.5f, 176.0f, 1.0f, aClip,
               {{0, 0}, {120, 60}}, Opaque, Opaque, Opaque, veil, 1, 1);
}

XUInt32 DrawnBufferOf(const XViewport* aViewport) {
  const auto* surface = reinterpret_cast<const XGfxSurface*>(
      static_cast<XHandle>(aViewport->Surface.Handle));
  return static_cast<XUInt32>(reinterpret_cast<XHandle>(surface->Pixel));
}

void WaitUntil(XUInt32 aMs) {
  for (XUInt32 now = VqBspClockGetTicks(); now < aMs;
       now = VqBspClockGetTicks())
    VqBspEventWait(static_cast<int>(aMs - now));
}

int DrawUpdate(XViewport* aViewport, const XSceneAssets& aAssets, int aNumber,
               const XEngineSceneHooks& aHooks) {
  const XScenePicture& picture = Pictures[aNumber];
  WaitUntil(UpdateAtMs[aNumber]);
  // The display is double-buffered, so area updates are refused: a partial
  // update begins a full one and redraws only its area, into the buffer
  // shown before last. The area has to cover what the last update changed.
  XBitmap* screen = VqBeginUpdate(aViewport);
  if (!screen) return 0;
  const XRect area = picture.Partial ? EngineSceneChangingArea : Screen;
  DrawBase(screen, area, aAssets, picture);
  if (picture.Overlay) DrawOverlay(screen, area, aAssets, picture);

  const XEngineSceneUpdate update = {aNumber, DrawnBufferOf(aViewport), area};
  if (aHooks.Drawing) aHooks.Drawing(update, aHooks.Context);
  VqEndUpdate(aViewport, area);
  VqBspDisplayWaitForCompletion();
  aHooks.Shown(update, aHooks.Context);
  return 1;
}

int DrawScene(XViewport* aViewport, const XEngineSceneHooks& aHooks) {
  XSceneAssets assets = {VqLoadBitmap(&TempixDarkRes),
                         VqLoadBitmap(&TempixBackgroundPreviewRes),
                         CreateBadge(),
                         VqLoadFont(&TempixFontLRes),
                         VqLoadFont(&TempixFontXXLRes),
                         CreateDial()};
  int done = assets.Background && assets.Preview && assets.Badge &&
             assets.Text && assets.Digits && assets.Dial;
  for (int i = 0; done && i < EngineSceneUpdates; i++)
    done = DrawUpdate(aViewport, assets, i, aHooks);
  VqFreePath(assets.Dial);
  VqFreeFont(assets.Digits);
  VqFreeFont(assets.Text);
  VqFreeBitmap(assets.Badge);
  VqFreeBitmap(assets.Preview);
  VqFreeBitmap(assets.Background);
  return done;
}

} // namespace

int RunEngineScene(const XEngineSceneHooks& aHooks) {
  VqBspSystemInit();
  VqBspConsoleInit();
  VqBspClockInit();
  XDisplayInfo display;
  VqBspDisplayInit(&display);
  VqStartHeap();

  int done = 0;
  if (VqInitGraphicsEngine(nullptr)) {
    XViewport* viewport = VqInitDisplayViewport({Width, Height}, display);
    if (viewport) done = DrawScene(viewport, aHooks);
    VqDoneViewport(viewport);
    VqDoneGraphicsEngine();
  }
  VqDoneHeap();
  VqBspDisplayDone();
  return done;
}
