// The engine scene on the emulated board. Once each update is on screen,
// the picture the LCD scans out goes to the host as PREFIX_N.bmp, where
// PREFIX is the first word after the program's name on the command line.
#include <string.h>

#include "engine_scene.h"
#include "screenshot.h"
#include "semihosting.h"
#include "vqdebug.h"

static char CommandLine[512];
static char FileName[600];

// One digit numbers the frame.
static_assert(EngineSceneUpdates <= 10);

// The second word of the command line, or null.
static char* FramePrefix() {
  if (!mps2::HostCommandLine(CommandLine, sizeof CommandLine)) return nullptr;
  char* word = strchr(CommandLine, ' ');
  if (!word) return nullptr;
  while (*word == ' ')
    word++;
  char* end = strchr(word, ' ');
  if (end) *end = 0;
  return *word ? word : nullptr;
}

static void WriteFrame(const XEngineSceneUpdate& aUpdate, void* aPrefix) {
  const char number[] = {'_', static_cast<char>('0' + aUpdate.Number), 0};
  const size_t room = sizeof FileName - sizeof number - sizeof ".bmp";
  if (strlen(static_cast<const char*>(aPrefix)) > room) {
    VqPrint("frame %d: the file name is too long\n", aUpdate.Number);
    return;
  }
  strcpy(FileName, static_cast<const char*>(aPrefix));
  strcat(FileName, number);
  strcat(FileName, ".bmp");
  if (mps2::WriteScreenshot(FileName))
    VqPrint("frame %d written\n", aUpdate.Number);
  else
    VqPrint("frame %d: cannot write %s\n", aUpdate.Number, FileName);
}

int main() {
  char* prefix = FramePrefix();
  if (!prefix) {
    VqPrint("usage: engine_scene_check PREFIX\n");
    return 2;
  }
  return RunEngineScene({nullptr, WriteFrame, prefix}) ? 0 : 1;
}
