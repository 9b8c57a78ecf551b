// The settings scene on the emulated board. The command line names the
// frame files' prefix before the run's options; at each of the scene's
// moments the picture the LCD scans out goes to the host as PREFIX_MS.bmp.
#include <string.h>

#include "screenshot.h"
#include "semihosting.h"
#include "settings_scene.h"
#include "vqdebug.h"

static char CommandLine[512];
static char FileName[600];

// The first word after the program's name, or null.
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

// PREFIX_MS.bmp in FileName, without the C library's formatting (which
// pulls in its heap).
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
  char* prefix = FramePrefix();
  if (!prefix) {
    VqPrint("usage: settings_check PREFIX [options]\n");
    return 2;
  }
  return RunSettingsScene(WriteFrame, prefix) ? 0 : 1;
}
