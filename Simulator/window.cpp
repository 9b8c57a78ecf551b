#include "window.h"

#ifdef TEMPIX_HAVE_SDL

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <vector>

#include "screenshot.h"
#include "sim_soc.h"

struct Window::State {
  // The three handles start as null, so the destructor can tell how far Open got.
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int scale = 1;
  // Separates a drag from a mouse that merely moves over the window.
  bool fingerDown = false;
  // Numbers already tried in this run are not tried again.
  int nextScreenshot = 1;
  std::string screenshotFolder;
  std::vector<uint16_t> pixels =
      std::vector<uint16_t>(sim::LcdWidth * sim::LcdHeight);
};

Window::Window() = default;

Window::~Window() {
  // No state means SDL_Init did not succeed, so there is nothing to destroy and no SDL_Quit to
  // call.
  if (!state)
    return;
  // Released in the reverse order of creation, as the texture belongs to the renderer and the
  // renderer to the window.
  if (state->texture)
    SDL_DestroyTexture(state->texture);
  if (state->renderer)
    SDL_DestroyRenderer(state->renderer);
  if (state->window)
    SDL_DestroyWindow(state->window);
  SDL_Quit();
}

// A window larger than the screen shows only part of the panel.
static void WarnAboutSize(int aWidth, int aHeight, int aScale) {
  SDL_DisplayMode screen;
  // This is only advice: when the screen size cannot be found, the window opens without a warning.
  if (SDL_GetDesktopDisplayMode(0, &screen) != 0 ||
      (aWidth <= screen.w && aHeight <= screen.h))
    return;
  std::fprintf(stderr,
               "tempix_sim: warning: the window (%d x %d at --scale %d) is "
               "larger than the screen (%d x %d)\n",
               aWidth, aHeight, aScale, screen.w, screen.h);
}

std::string Window::Open(int aScale, const std::string& aScreenshotFolder) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // Past this test at least one name is set, so the choice in the message below does not pick a
  // null pointer.
  if (!x11 && !wayland)
    return "no window: no display (DISPLAY is not set)";
  // Only the drivers of the display named: SDL would otherwise fall back to
  // drivers that show nothing, after probing others noisily.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland ? "wayland,x11" : "x11");
  if (SDL_Init(SDL_INIT_VIDEO) != 0)
    return std::string("no window: cannot open display ") +
           (wayland ? wayland : x11);
  // Created only after SDL_Init succeeded, since its existence makes the destructor call SDL_Quit.
  state = std::make_unique<State>();
  state->scale = aScale;
  state->screenshotFolder = aScreenshotFolder.empty() ? "" : aScreenshotFolder + "/";
  WarnAboutSize(sim::LcdWidth * aScale, sim::LcdHeight * aScale, aScale);
  state->window = SDL_CreateWindow("Tempix", SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED,
                                   sim::LcdWidth * aScale,
                                   sim::LcdHeight * aScale, 0);
  // Each step runs only if the one before succeeded, so a missing texture stands for a failure in
  // any of the three. Whatever was created is left to the destructor.
  if (state->window)
    state->renderer = SDL_CreateRenderer(state->window, -1, 0);
  if (state->renderer)
    state->texture = SDL_CreateTexture(
        state->renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
        sim::LcdWidth, sim::LcdHeight);
  if (!state->texture)
    return std::string("no window: ") + SDL_GetError();
  return "";
}

// Limits a coordinate to 0..aMax. At scale 2 on a panel 480 wide, mouse x 959 gives 479, while 960
// gives 480 and is pulled back to 479; a drag beyond the left edge gives 0.
static int Clamp(int aValue, int aMax) {
  return aValue < 0 ? 0 : aValue > aMax ? aMax : aValue;
}

static bool Exists(const std::string& aFile) {
  struct stat info;
  return stat(aFile.c_str(), &info) == 0;
}

// Takes the first free number, so pictures from earlier runs are kept. If 001 and 002 exist, the
// first save goes to 003 and the next search starts at 004, because aNext is the window's own
// counter.
static void SaveScreenshot(const std::string& aFolder, int& aNext) {
  std::string file;
  do
    file = aFolder + FrameFileName("tempix-screenshot-%03d.png", aNext++);
  while (Exists(file));
  std::string error;
  if (WriteScreenshot(file, &error))
    std::fprintf(stderr, "tempix_sim: screenshot written to %s\n",
                 file.c_str());
  else
    std::fprintf(stderr, "tempix_sim: %s\n", error.c_str());
}

void Window::Update() {
  State& s = *state;
  const int maxX = sim::LcdWidth - 1, maxY = sim::LcdHeight - 1;
  SDL_Event event;
  // Empties the queue before drawing, so input does not lag behind by one event per frame.
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
    case SDL_QUIT:
      // Merely asks the board to stop; this update still finishes and draws.
      sim::RequestStop();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) {
        s.fingerDown = true;
        sim::TouchDown(0, Clamp(event.button.x / s.scale, maxX),
                       Clamp(event.button.y / s.scale, maxY));
      }
      break;
    case SDL_MOUSEMOTION:
      if (s.fingerDown)
        sim::TouchMove(0, Clamp(event.motion.x / s.scale, maxX),
                       Clamp(event.motion.y / s.scale, maxY));
      break;
    case SDL_MOUSEBUTTONUP:
      // A release counts only after a press seen here, so the board gets no lift without a touch.
      if (event.button.button == SDL_BUTTON_LEFT && s.fingerDown) {
        s.fingerDown = false;
        sim::TouchUp(0);
      }
      break;
    case SDL_KEYDOWN:
      // Holding a key makes the system repeat it; without this test a held S would save picture
      // after picture.
      if (event.key.repeat)
        break;
      if (event.key.keysym.sym == SDLK_b)
        sim::ButtonSet(true);
      else if (event.key.keysym.sym == SDLK_s)
        SaveScreenshot(s.screenshotFolder, s.nextScreenshot);
      break;
    case SDL_KEYUP:
      if (event.key.keysym.sym == SDLK_b)
        sim::ButtonSet(false);
      break;
    }
  }

  sim::LcdFrame(s.pixels.data());
  const std::vector<uint8_t> rgb =
      PanelToRgb(s.pixels.data(), sim::LcdWidth, sim::LcdHeight);
  // The last argument is the length of a row in bytes, three per pixel with no padding, as
  // PanelToRgb packs them.
  SDL_UpdateTexture(s.texture, nullptr, rgb.data(), sim::LcdWidth * 3);
  SDL_RenderClear(s.renderer);
  // Null rectangles stretch the whole texture over the whole window, which is where the scale
  // takes effect.
  SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr);
  SDL_RenderPresent(s.renderer);
}

#else

// Completes the nested type for the constructor and destructor below.
struct Window::State {};

Window::Window() = default;
Window::~Window() = default;

// The text is not empty, so Prepare treats it like any failed window: fatal with --window, else a
// notice.
std::string Window::Open(int, const std::string&) {
  return "no window: the simulator was built without SDL";
}

// Simulation drops the window when Open fails and then schedules no updates.
void Window::Update() {}

#endif
