/*
 * Makes arbitrary bytes printable for messages. Shown walks the text one character at a time,
 * copies what PrintableAt accepts and escapes the byte otherwise, so decoding resumes at the very
 * next byte after a bad one.
 */
#include "shown.h"

#include <cstdint>
#include <cstdio>

static const size_t MaxShown = 200;

// Length of the well-formed UTF-8 sequence of a printable character at
// aAt, 0 when there is none.
static size_t PrintableAt(const std::string& aText, size_t aAt) {
  const unsigned char lead = aText[aAt];
  if (lead >= 0x20 && lead < 0x7F)
    return 1;
  // Leads 0x80 to 0xC1 fall to 0: they are continuation bytes or could only start an overlong
  // form.
  const size_t length = lead >= 0xC2 && lead < 0xE0   ? 2
                        : lead >= 0xE0 && lead < 0xF0 ? 3
                        : lead >= 0xF0 && lead < 0xF5 ? 4
                                                      : 0;
  if (length == 0 || aAt + length > aText.size())
    return 0;
  // Keeps the lead's payload bits: 5, 4 or 3 for lengths 2, 3 and 4. C3 A9 gives 3 << 6 | 0x29 =
  // 0xE9.
  uint32_t code = lead & (0x3F >> (length - 1));
  for (size_t i = 1; i < length; i++) {
    const unsigned char next = aText[aAt + i];
    if ((next & 0xC0) != 0x80)
      return 0;
    code = code << 6 | (next & 0x3F);
  }
  static const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms, surrogates, codes past Unicode's end and the control characters 0x80
  // to 0x9F.
  if (code < smallest[length] || code > 0x10FFFF ||
      (code >= 0xD800 && code < 0xE000) || code < 0xA0)
    return 0;
  return length;
}

std::string Shown(const std::string& aText) {
  std::string shown;
  size_t at = 0, characters = 0;
  // An escaped byte counts as one character though it prints as four.
  for (; at < aText.size() && characters < MaxShown; characters++) {
    const size_t length = PrintableAt(aText, at);
    if (length) {
      shown.append(aText, at, length);
      at += length;
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X",
                    unsigned(static_cast<unsigned char>(aText[at++])));
      shown += escape;
    }
  }
  if (at < aText.size())
    shown += "... (" + std::to_string(aText.size()) + " bytes)";
  return shown;
}

std::string Quoted(const std::string& aText) {
  return "\"" + Shown(aText) + "\"";
}
