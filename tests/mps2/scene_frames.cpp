/*
 * Splits the host's command line into words and writes panel pictures to files named by prefix and
 * millisecond count. The words handed out point into a static buffer, so they outlive the call.
 */
#include "scene_frames.h"

#include <string.h>

#include "screenshot.h"
#include "semihosting.h"
#include "vqdebug.h"

static char CommandLine[512];
static char FileName[600];

int SceneArguments(char** aWords, int aMax) {
  if (!mps2::HostCommandLine(CommandLine, sizeof CommandLine)) return 0;
  int count = -1; // the program's name comes first
  for (char* next = CommandLine; *next && count < aMax;) {
    while (*next == ' ')
      next++;
    // For "check PREFIX --x", count goes from -1 to 0 at the program's name, to 1 at PREFIX, and
    // "--x" ends the loop.
    if (!*next || strncmp(next, "--", 2) == 0) break;
    if (count >= 0) aWords[count] = next;
    count++;
    next = strchr(next, ' ');
    if (!next) break;
    *next++ = 0;
  }
  return count < 0 ? 0 : count;
}

// PREFIX_MS.bmp; printf's family would pull the C library's heap in.
static bool NameFrame(const char* aPrefix, XUInt32 aMs) {
  char digits[11];
  int count = 0;
  // Runs at least once, so that 0 gives "0". Digits come out lowest first; the copy below reverses
  // them.
  do {
    digits[count++] = static_cast<char>('0' + aMs % 10);
    aMs /= 10;
  } while (aMs);
  const size_t length = strlen(aPrefix);
  // The 1 is for the underscore; sizeof ".bmp" already counts the terminating null.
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

void WriteSceneFrame(XInt32, XUInt32 aMs, void* aPrefix) {
  if (!NameFrame(static_cast<const char*>(aPrefix), aMs))
    VqPrint("frame at %d ms: the file name is too long\n", aMs);
  else if (mps2::WriteScreenshot(FileName))
    VqPrint("frame at %d ms written\n", aMs);
  else
    VqPrint("frame at %d ms: cannot write %s\n", aMs, FileName);
}
