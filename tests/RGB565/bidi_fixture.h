// A powered-up SoC with a heap of its own for the bidi tests, and helpers to
// run a text through the whole bidi pipeline.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_capture.h"
#include "test_heap.h"
#include "vqgfxbidi.h"

namespace bidi_test {

using Text = std::vector<XChar>;

class BidiTest : public testing::Test {
protected:
  ~BidiTest() override {
    for (XBidiContext* bidi : contexts) VqFreeBidi(bidi);
  }

  XBidiContext* Create(int aSize) {
    XBidiContext* bidi = VqCreateBidi(aSize);
    if (bidi) contexts.push_back(bidi);
    return bidi;
  }

  // Init and process; the context holds the resolved text.
  XBidiContext* Resolve(const Text& aText, int aDirection, int* aNeeded = nullptr) {
    XBidiContext* bidi = Create((int)aText.size() + 1);
    int needed = VqBidiInit(bidi, aText.data(), (int)aText.size(), aDirection);
    if (aNeeded) *aNeeded = needed;
    if (needed) VqBidiProcess(bidi, aText.data());
    return bidi;
  }

  std::vector<int> Levels(XBidiContext* aBidi) {
    std::vector<int> levels;
    for (int i = 0; i < aBidi->Length; i++) levels.push_back(VqBidiGetCharLevel(aBidi, i));
    return levels;
  }

  ConsoleCapture console;
  TestHeap heap{1 << 20};
  std::vector<XBidiContext*> contexts;
};

} // namespace bidi_test
