// Shared by the string tests: a heap of its own for every test, strings
// built from literals, and the checks the string tests have in common.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "console_capture.h"
#include "death_test.h"
#include "test_heap.h"
#include "vqresource.h"
#include "vqstring.h"

namespace strings {

// Every test starts with an empty heap and no strings; at its end the
// collector step without roots must free everything the test made. The
// decoder's work buffer lives in the heap too and goes with it.
class StringTest : public ::testing::Test {
protected:
  static constexpr int HeapSize = 256 * 1024;

  ~StringTest() override {
    // The first step clears the marks a test left, the second frees the rest.
    VqDisposeStrings(1);
    VqDisposeStrings(1);
    heap.ExpectStringsBack();
    VqReleaseDecompressBuffers();
  }

  ConsoleCapture console;
  TestHeap heap{HeapSize};
};

// A private dynamic string with the characters of a UTF-16 literal; null
// for the empty literal.
inline XString S(std::u16string_view aText) {
  XString s = VqNewStringChar(u'?', (int)aText.size());
  for (size_t i = 0; s && i < aText.size(); i++)
    s[i] = aText[i];
  return s;
}

// The characters of a string, for comparisons and messages.
inline std::u16string Text(XString aString) {
  std::u16string text;
  for (int i = 0; aString && aString[i]; i++)
    text += (char16_t)aString[i];
  return text;
}

inline XChar Header(XString aString) {
  return aString[-1];
}

} // namespace strings
