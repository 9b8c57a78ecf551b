// Mirroring at odd levels and Arabic shaping: joining forms, transparent
// marks, lam-alef ligatures and the font selection.
#include "bidi_fixture.h"

namespace bidi_test {
namespace {

constexpr XChar Beh = 0x0628, Alef = 0x0627, Lam = 0x0644, Reh = 0x0631, Hamza = 0x0621;
constexpr XChar Fatha = 0x064E, Tatweel = 0x0640, Zwj = 0x200D, Zwnj = 0x200C;

class ShapingTest : public BidiTest {
protected:
  Text Shape(Text aText, int aDirection = 1) {
    XBidiContext* bidi = Resolve(aText, aDirection);
    VqBidiMirrorGlyphs(bidi, aText.data());
    VqBidiApplyShaping(bidi, aText.data(), nullptr, nullptr, 0);
    return aText;
  }
};

TEST_F(ShapingTest, MirroringAtOddLevelsOnly) {
  EXPECT_EQ(Shape({0x05D0, '(', 0x05D1, ')', '<'}, 1), (Text{0x05D0, ')', 0x05D1, '(', '>'}));
  EXPECT_EQ(Shape({'a', '(', 'b', ')', '<'}, 0), (Text{'a', '(', 'b', ')', '<'}));
  // A bracket inside Latin in a right-to-left paragraph sits at level 2.
  EXPECT_EQ(Shape({'a', '(', 'b', ')'}, 1), (Text{'a', '(', 'b', ')'}));
}

struct FormCase {
  const char* Name;
  Text Chars;
  Text Shaped;
};

const FormCase formCases[] = {
    {"Isolated", {Beh}, {Beh}},
    {"InitialAndFinal", {Beh, Beh}, {0xFE91, 0xFE90}},
    {"Medial", {Beh, Beh, Beh}, {0xFE91, 0xFE92, 0xFE90}},
    // Alef joins only to the letter before it: the beh after stays alone.
    {"RightJoiningBreaks", {Beh, Alef, Beh}, {0xFE91, 0xFE8E, Beh}},
    {"HamzaDoesNotJoin", {Beh, Hamza, Beh}, {Beh, Hamza, Beh}},
    {"TransparentMarksArePassedOver", {Beh, Fatha, Beh, Fatha, Beh}, {0xFE91, Fatha, 0xFE92, Fatha, 0xFE90}},
    {"TatweelCausesJoining", {Tatweel, Beh, Tatweel}, {Tatweel, 0xFE92, Tatweel}},
    {"ZwjCausesJoining", {Beh, Zwj}, {0xFE91, Zwj}},
    {"ZwnjBreaksJoining", {Beh, Zwnj, Beh}, {Beh, Zwnj, Beh}},
    {"SpaceBreaksJoining", {Beh, ' ', Beh}, {Beh, ' ', Beh}},
    {"LamAlefLigature", {Lam, Alef}, {0xFEFF, 0xFEFB}},
    {"LamAlefAfterLetterIsFinal", {Beh, Lam, Alef}, {0xFE91, 0xFEFF, 0xFEFC}},
    {"LamAlefWithHamzaAbove", {Lam, 0x0623}, {0xFEFF, 0xFEF7}},
    {"LamAlefAcrossAMark", {Lam, Fatha, Alef}, {0xFEFF, Fatha, 0xFEFB}},
    {"LamBeforeReh", {Lam, Reh}, {0xFEDF, 0xFEAE}},
};

class FormTest : public ShapingTest, public testing::WithParamInterface<FormCase> {};

TEST_P(FormTest, InRightToLeft) {
  EXPECT_EQ(Shape(GetParam().Chars), GetParam().Shaped);
}

INSTANTIATE_TEST_SUITE_P(Letters, FormTest, testing::ValuesIn(formCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// Letters join only within a run of one level: a Latin letter embedded at
// level 2 between Arabic letters ends both runs.
TEST_F(ShapingTest, JoiningStopsAtLevelChanges) {
  EXPECT_EQ(Shape({Beh, 'a', Beh}), (Text{Beh, 'a', Beh}));
  // A left-to-right override: logical order is display order, so the
  // neighbours exchange and the first letter takes the final form.
  EXPECT_EQ(Shape({0x202D, Beh, Beh, 0x202C}, 0), (Text{0x202D, 0xFE90, 0xFE91, 0x202C}));
  // In that run the lam comes second.
  EXPECT_EQ(Shape({0x202D, Alef, Lam, 0x202C}, 0), (Text{0x202D, 0xFEFB, 0xFEFF, 0x202C}));
}

// Fonts are chosen by bits 12-19 of the attributes; a null font list means
// no font is given and every form is taken.
TEST_F(ShapingTest, WithNullFontsEveryFormIsTaken) {
  Text text = {Beh, Beh};
  XBidiContext* bidi = Resolve(text, 1);
  XFont* fonts[1] = {nullptr};
  std::vector<XUInt32> attributes = {0x5000, 0xFF000};
  VqBidiApplyShaping(bidi, text.data(), attributes.data(), fonts, 1);
  EXPECT_EQ(text, (Text{0xFE91, 0xFE90}));
}

} // namespace
} // namespace bidi_test
