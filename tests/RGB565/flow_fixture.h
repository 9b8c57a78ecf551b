// Flow tests: a font in which every printable ASCII letter is 5 pixels
// wide, the space 3 and the hyphen 4, with Hebrew and Arabic letters of the
// same width, and a reader that checks a flow string's structure and returns
// its rows.
#pragma once

#include "font_text_fixture.h"
#include "vqgfxattrtext.h"
#include "vqgfxbidi.h"
#include "vqstring.h"

namespace text_test {

inline std::vector<GlyphSpec> UniformGlyphs() {
  std::vector<GlyphSpec> glyphs;
  for (char16_t c = 0x21; c < 0x7F; c++)
    glyphs.push_back({c, 0, -6, 4, 6, c == '-' ? 4 : 5});
  glyphs.push_back({u' ', 0, 0, 0, 0, 3});
  for (char16_t c = 0x05D0; c <= 0x05EA; c++)
    glyphs.push_back({c, 0, -6, 4, 6, 5});
  for (char16_t c = 0x0621; c <= 0x064A; c++)
    glyphs.push_back({c, 0, -6, 4, 6, 5});
  return glyphs;
}

class FlowTest : public TextTest {
protected:
  void SetUp() override {
    TextTest::SetUp();
    uniformResource = MakeTestFont(UniformGlyphs(), '#');
    uniform = VqLoadFont(uniformResource->Record());
    ASSERT_NE(uniform, nullptr);
  }
  void TearDown() override {
    VqFreeFont(uniform);
    for (XBidiContext* bidi : contexts)
      VqFreeBidi(bidi);
    TextTest::TearDown();
  }

  static XString String(const Text& aText) {
    if (aText.empty()) return nullptr;
    XString string = VqNewStringChar(' ', (int)aText.size());
    for (size_t i = 0; i < aText.size(); i++)
      string[i] = aText[i];
    return string;
  }

  // The rows of a flow string; fails the test on a broken structure.
  static std::vector<Text> Rows(XString aFlow) {
    std::vector<Text> rows;
    if (!aFlow) {
      ADD_FAILURE() << "no flow string";
      return rows;
    }
    const int length = VqGetStringLength(aFlow);
    int position = 1;
    for (int row = 0; row < aFlow[0]; row++) {
      const int rowLength = aFlow[position];
      if (rowLength < 2 || position + rowLength > length) {
        ADD_FAILURE() << "row " << row << " of length " << rowLength;
        return rows;
      }
      rows.emplace_back(reinterpret_cast<const char16_t*>(aFlow) + position + 1,
                        rowLength - 1);
      position += rowLength;
    }
    EXPECT_EQ(position, length) << "characters after the last row";
    EXPECT_EQ(aFlow[position], 0);
    return rows;
  }

  std::vector<Text> Flow(const Text& aText, int aWidth, int aMaxRows = -1,
                         XBidiContext* aBidi = nullptr) {
    return Rows(
        VqParseFlowString(uniform, String(aText), aWidth, aMaxRows, aBidi));
  }

  XBidiContext* Bidi(int aSize) {
    XBidiContext* bidi = VqCreateBidi(aSize);
    contexts.push_back(bidi);
    return bidi;
  }

  std::unique_ptr<encoders::FontResource> uniformResource;
  XFont* uniform = nullptr;
  std::vector<XBidiContext*> contexts;
};

// Rows written with '|' for U+FEFF, for readable failures.
inline std::string Show(const std::vector<Text>& aRows) {
  std::string text;
  for (const Text& row : aRows) {
    text += '[';
    for (char16_t c : row) {
      if (c == 0xFEFF)
        text += '|';
      else if (c == 0x00AD)
        text += "<shy>";
      else if (c == '\n')
        text += "\\n";
      else if (c < 0x80)
        text += (char)c;
      else {
        char code[12];
        std::snprintf(code, sizeof(code), "<%04X>", (unsigned)c);
        text += code;
      }
    }
    text += ']';
  }
  return text;
}

} // namespace text_test
