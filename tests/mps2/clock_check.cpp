// The clock scene on the emulated board. The command line names the frame
// files' prefix and the background (0, 1 or 2) before the run's options;
// at each of the scene's moments the picture the LCD scans out goes to the
// host as PREFIX_MS.bmp.
#include <string.h>

#include "clock_scene.h"
#include "screenshot.h"
#include "semihosting.h"
#include "vqdebug.h"

static char CommandLine[512];
static char FileName[600];

// The words after the program's name: the prefix and the background.
static bool ReadArguments(char** aPrefix, XInt32* aBackground) {
  if (!mps2::HostCommandLine(CommandLine, sizeof CommandLine)) return false;
  char* words[3] = {};
  char* next = CommandLine;
  for (char*& word : words) {
    while (*next == ' ')
      next++;
    if (!*next) return false;
    word = next;
    next = strchr(next, ' ');
    if (!next) break;
    *next++ = 0;
  }
  if (!words[1] || !words[2] || strlen(words[2]) != 1 || words[2][0] < '0' ||
      words[2][0] > '2')
    return false;
  *aPrefix = words[1];
  *aBackground = words[2][0] - '0';
  return true;
}

// PREFIX_MS.bmp; printf's family would pull the C library's heap in.
static bool NameFrame(const char* aPrefix, XUInt32 aMs) {
  char digits[11];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + aMs % 10);
    aMs /= 10;
  } while (aMs);
  const size_t length = strlen(aPrefix);
  if (length + 1 + count + sizeof ".bmp" > sizeof FileName) return false;
  char* at = FileName;
  memcpy(at, aPrefix, length);
  at += length;
  *at++ = '_';
  while (count)
    *at++ = digits[--count];
  strcpy(at, ".bmp");
  return true;
}

static void WriteFrame(XInt32, XUInt32 aMs, void* aPrefix) {
  if (!NameFrame(static_cast<const char*>(aPrefix), aMs))
    VqPrint("frame at %d ms: the file name is too long\n", aMs);
  else if (mps2::WriteScreenshot(FileName))
    VqPrint("frame at %d ms written\n", aMs);
  else
    VqPrint("frame at %d ms: cannot write %s\n", aMs, FileName);
}

int main() {
  char* prefix = nullptr;
  XInt32 background = 0;
  if (!ReadArguments(&prefix, &background)) {
    VqPrint("usage: clock_check PREFIX 0|1|2 [options]\n");
    return 2;
  }
  return RunClockScene(background, ClockSceneMomentMs, ClockSceneMoments,
                       {nullptr, WriteFrame, prefix})
             ? 0
             : 1;
}
