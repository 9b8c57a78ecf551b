// The compiler's command line: bad descriptions give one message naming
// file and line and a non-zero status; a good one writes its sources,
// removes generated files it no longer makes, and takes PNG pictures.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "compiler.h"
#include "png_image.h"

namespace {

namespace fs = std::filesystem;

const std::string Font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class Rescomp : public testing::Test {
protected:
  Rescomp() {
    folder = fs::temp_directory_path() /
             ("rescomp_" + std::string(testing::UnitTest::GetInstance()
                                           ->current_test_info()->name()));
    std::replace(folder.begin(), folder.end(), '/', '_');
    fs::remove_all(Folder());
    fs::create_directories(Folder());
  }
  ~Rescomp() override { fs::remove_all(Folder()); }

  fs::path Folder() const { return fs::temp_directory_path() / fs::path(folder).filename(); }

  std::string Write(const std::string& aText) {
    std::string path = (Folder() / "res.txt").string();
    std::ofstream(path) << aText;
    return path;
  }

  int Run(const std::string& aDescription) {
    out.str(""), err.str("");
    return rescomp::Run({Write(aDescription), "--out", (Folder() / "out").string()}, out, err);
  }

  std::string folder;
  std::ostringstream out, err;
};

struct BadCase {
  const char* name;
  std::string text; // the faulty line is the last one
  const char* message;
};

const std::string Unit = "unit Demo\n";
const std::string FontLine = "font DemoFont " + Font +
                             " pixels=12x12 ascent=11 descent=3 leading=0 colors=16 default=1 ";

const BadCase BadCases[] = {
    {"MissingFontFile", Unit + "font F nothere.ttf pixels=12x12", "no file '"},
    {"MissingPicture", Unit + "bitmap B RGB565 4x4 png=nothere.png", "no file '"},
    {"ZeroSize", Unit + "bitmap B ALPHA8 0x4 art=white", "bad size '0x4'"},
    {"SizeWithoutHeight", Unit + "bitmap B ALPHA8 16x art=white", "bad size '16x'"},
    {"SizeTooLarge", Unit + "bitmap B ALPHA8 5000x4 art=white", "bad size '5000x4'"},
    {"UnknownFormat", Unit + "bitmap B RGB888 4x4 art=white", "unknown format 'RGB888'"},
    {"UnknownArt", Unit + "bitmap B ALPHA8 4x4 art=clouds", "unknown art 'clouds'"},
    {"ArtOfAnotherFormat", Unit + "bitmap B RGB565 4x4 art=white", "art 'white' draws ALPHA8"},
    {"UnknownIcon", Unit + "bitmap B ALPHA8 36x36 art=icons icons=up,kettle",
     "unknown icon 'kettle'"},
    {"FontLacksACharacter", Unit + FontLine + "chars=32-126,0x4E00",
     "lacks the character U+4E00"},
    {"FontWithoutSize", Unit + "font F " + Font + " ascent=11", "missing option 'pixels'"},
    {"BadColors", Unit + FontLine + "chars=32-126 colors=3", "option 'colors' given twice"},
    {"BadKerning", Unit + FontLine + "chars=32-126 kerning=1", "bad kerning '1' (yes or no)"},
    {"UnknownKeyword", Unit + "picture B", "unknown keyword 'picture'"},
    {"ResourceBeforeUnit", "string S \"x\"", "a resource before the first unit line"},
    {"NameTwice", Unit + "string S \"x\"\nstring S \"y\"", "the name S is used twice"},
    {"UnterminatedText", Unit + "string S \"x", "unterminated text"},
    {"PreviewOfNothing", Unit + "bitmap P RGB565 12x6 art=preview of=Nothing",
     "'Nothing' is not a background bitmap"},
    {"BadColour", Unit + "bitmap B RGB565 8x8 art=background top=#12 bottom=#000000 "
                         "glow=#000000 glowat=1,1 glowsize=5 texture=1 seed=1",
     "bad colour '#12' for top"},
};

class RescompBadInput : public Rescomp, public testing::WithParamInterface<BadCase> {};

TEST_P(RescompBadInput, GivesOneMessageWithFileAndLine) {
  const BadCase& c = GetParam();
  int line = 1 + (int)std::count(c.text.begin(), c.text.end(), '\n');
  EXPECT_EQ(Run(c.text), 1);
  std::string expected = "tempix_rescomp: " + (Folder() / "res.txt").string() + ":" +
                         std::to_string(line) + ": ";
  std::string message = err.str();
  EXPECT_EQ(message.rfind(expected, 0), 0u) << message;
  EXPECT_NE(message.find(c.message), std::string::npos) << message;
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_FALSE(fs::exists(Folder() / "out")) << "nothing is written";
}

INSTANTIATE_TEST_SUITE_P(Cases, RescompBadInput, testing::ValuesIn(BadCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST_F(Rescomp, BadUsageGivesStatus2) {
  EXPECT_EQ(rescomp::Run({}, out, err), 2);
  EXPECT_NE(err.str().find("usage:"), std::string::npos);
  EXPECT_EQ(rescomp::Run({"a.txt", "--out"}, out, err), 2);
}

TEST_F(Rescomp, MissingDescriptionIsNamed) {
  std::string path = (Folder() / "none.txt").string();
  EXPECT_EQ(rescomp::Run({path, "--out", Folder().string()}, out, err), 1);
  EXPECT_EQ(err.str(), "tempix_rescomp: " + path + ": cannot read the description\n");
}

TEST_F(Rescomp, WritesSourcesAndRemovesStaleGeneratedFiles) {
  fs::create_directories(Folder() / "out");
  std::ofstream(Folder() / "out" / "Old.cpp") << "// Generated by tempix_rescomp from x\n";
  std::ofstream(Folder() / "out" / "Mine.cpp") << "// kept: not generated\n";
  ASSERT_EQ(Run(Unit + "string DemoHello \"Hello\"\nbitmap DemoMask ALPHA8 8x2 art=white\n"),
            0)
      << err.str();
  EXPECT_TRUE(fs::exists(Folder() / "out" / "DemoRes.h"));
  EXPECT_TRUE(fs::exists(Folder() / "out" / "DemoStrings.cpp"));
  EXPECT_TRUE(fs::exists(Folder() / "out" / "DemoMask.cpp"));
  EXPECT_FALSE(fs::exists(Folder() / "out" / "Old.cpp"));
  EXPECT_TRUE(fs::exists(Folder() / "out" / "Mine.cpp"));
  EXPECT_NE(out.str().find("DemoMask"), std::string::npos) << "sizes are listed";
}

// A source that cannot take its place (here a folder stands where it goes)
// fails the run, and neither it nor its partial copy is left behind.
TEST_F(Rescomp, AnUnwritableSourceLeavesNoPartialFile) {
  fs::create_directories(Folder() / "out" / "DemoMask.cpp" / "blocker");
  EXPECT_EQ(Run(Unit + "bitmap DemoMask ALPHA8 8x2 art=white\n"), 1);
  EXPECT_NE(err.str().find("cannot write"), std::string::npos) << err.str();
  EXPECT_FALSE(fs::exists(Folder() / "out" / "DemoMask.cpp.partial"));
  EXPECT_TRUE(fs::is_directory(Folder() / "out" / "DemoMask.cpp"));
}

// A picture of two frames stacked: RGB565 keeps exactly representable
// colours, ALPHA8 takes the alpha channel.
TEST_F(Rescomp, PicturesBecomeFrames) {
  pngimage::Image image{3, 4, 4, {}};
  for (int i = 0; i < 12; i++) {
    uint8_t r5 = (uint8_t)(i * 2), g6 = (uint8_t)(i * 5), b5 = (uint8_t)(31 - i);
    image.Data.insert(image.Data.end(), {(uint8_t)(r5 << 3 | r5 >> 2), (uint8_t)(g6 << 2 | g6 >> 4),
                                         (uint8_t)(b5 << 3 | b5 >> 2), (uint8_t)(i * 20)});
  }
  ASSERT_TRUE(pngimage::WritePng((Folder() / "pic.png").string(), image));
  Write(Unit + "bitmap DemoPicture RGB565 3x2 png=pic.png frames=2\n"
               "bitmap DemoAlpha ALPHA8 3x2 png=pic.png\n");
  rescomp::Description all = rescomp::ReadDescription((Folder() / "res.txt").string());
  encoders::BitmapSource colours = rescomp::BitmapSourceOf(all.Bitmaps[0], all);
  encoders::BitmapSource alpha = rescomp::BitmapSourceOf(all.Bitmaps[1], all);
  ASSERT_EQ(colours.Frames.size(), 2u);
  ASSERT_EQ(alpha.Frames.size(), 2u);
  for (int i = 0; i < 12; i++) {
    EXPECT_EQ(colours.Frames[i / 6].Pixels[i % 6],
              (uint32_t)((i * 2) << 11 | (i * 5) << 5 | (31 - i)));
    EXPECT_EQ(alpha.Frames[i / 6].Pixels[i % 6], (uint32_t)(i * 20));
  }
  // A picture that is not a whole number of frames is refused.
  EXPECT_EQ(Run(Unit + "bitmap DemoPicture RGB565 3x3 png=pic.png\n"), 1);
  EXPECT_NE(err.str().find("not frames of 3x3"), std::string::npos) << err.str();
}

} // namespace
