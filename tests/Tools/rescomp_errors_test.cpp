// The compiler's command line: bad descriptions give one message naming
// file and line and a non-zero status; a good one writes its sources
// together, names generated files it no longer makes, and takes PNG
// pictures.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <zlib.h>

#include "compiler.h"
#include "png_image.h"

namespace {

namespace fs = std::filesystem;

// An absolute path on the machine running the tests. It is defined ahead of FontLine and BadCases
// because they copy it during static initialisation, which follows the order of definition.
const std::string Font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Gives each test a folder of its own under the temporary directory, with the description in
// res.txt and the output in out. Both streams are members, so a test can examine what the last run
// printed.
class Rescomp : public testing::Test {
protected:
  // A parameterised test has a slash in its name, which would make nested folders, so slashes
  // become underscores. That also hits the ones of the temporary path: with /tmp and the case
  // ZeroSize, the string ends up as _tmp_rescomp_GivesOneMessageWithFileAndLine_ZeroSize, and
  // Folder() puts it below /tmp again.
  Rescomp() {
    folder = fs::temp_directory_path() /
             ("rescomp_" + std::string(testing::UnitTest::GetInstance()
                                           ->current_test_info()->name()));
    std::replace(folder.begin(), folder.end(), '/', '_');
    // Clears what an aborted earlier run may have left, so that checks for files that must not
    // exist start from nothing.
    fs::remove_all(Folder());
    fs::create_directories(Folder());
  }
  ~Rescomp() override { fs::remove_all(Folder()); }

  // The stored string has no slash left, so filename() yields all of it.
  fs::path Folder() const { return fs::temp_directory_path() / fs::path(folder).filename(); }

  // Each call overwrites the same res.txt. The stream is a temporary, closed at the end of its
  // statement, so the text is complete on disk before the path is handed out.
  std::string Write(const std::string& aText) {
    std::string path = (Folder() / "res.txt").string();
    std::ofstream(path) << aText;
    return path;
  }

  // Empties both streams first, so they hold the output of this run alone. The out folder is not
  // created here; whether it exists afterwards shows if the compiler wrote anything.
  int Run(const std::string& aDescription) {
    out.str(""), err.str("");
    return rescomp::Run({Write(aDescription), "--out", (Folder() / "out").string()}, out, err);
  }

  std::string folder;
  std::ostringstream out, err;
};

// The message is only a part of the expected output; the test builds the prefix with file and line
// itself. The text must not end in a newline, or the computed line would be one too high.
struct BadCase {
  const char* name;
  std::string text; // the faulty line is the last one
  const char* message;
};

const std::string Unit = "unit Demo\n";
// Holds every font option the cases need except chars, which they append. A case that adds colors
// again thereby gives it twice.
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
    {"ColourWithSign", Unit + "bitmap B RGB565 8x8 art=background top=#-12345 bottom=#000000 "
                              "glow=#000000 glowat=1,1 glowsize=5 texture=1 seed=1",
     "bad colour '#-12345' for top"},
    {"ColourWithPlus", Unit + "bitmap B RGB565 8x8 art=background top=#+12345 bottom=#000000 "
                              "glow=#000000 glowat=1,1 glowsize=5 texture=1 seed=1",
     "bad colour '#+12345' for top"},
    {"ColourWithPrefix", Unit + "bitmap B RGB565 8x8 art=background top=#0x1234 bottom=#000000 "
                                "glow=#000000 glowat=1,1 glowsize=5 texture=1 seed=1",
     "bad colour '#0x1234' for top"},
    {"ArtNumberWithPlus", Unit + "bitmap B RGB565 8x8 art=background top=#000000 bottom=#000000 "
                                 "glow=#000000 glowat=+1,1 glowsize=5 texture=1 seed=1",
     "bad number for glowat '+1'"},
    {"LeadingZero", Unit + "font F " + Font +
                        " pixels=12x12 ascent=013 descent=3 leading=0 colors=16 default=1 chars=32",
     "bad ascent '013'"},
    {"NumberWithPlus", Unit + "font F " + Font +
                           " pixels=12x12 ascent=+11 descent=3 leading=0 colors=16 default=1 chars=32",
     "bad ascent '+11'"},
    {"OverlongUtf8", Unit + "string S \"a\xC0\xAF\"", "text is not UTF-8"},
    {"LoneSurrogate", Unit + "string S \"a\xED\xA0\x80\"", "text is not UTF-8"},
    {"EmptyIconList", Unit + "bitmap B ALPHA8 36x36 art=icons icons=", "empty name in icons=''"},
    {"EmptyIconName", Unit + "bitmap B ALPHA8 36x36 art=icons icons=up,,down",
     "empty name in icons='up,,down'"},
    {"EmptyPreviewList", Unit + "bitmap P RGB565 12x6 art=preview of=", "empty name in of=''"},
    {"IconsBeyondTheBoard",
     Unit + "bitmap B ALPHA8 4096x4096 art=icons icons=up,up,up,up,up,up,up,up,up,up,up,up,up,up,"
            "up,up,up,up,up,up",
     "20 frames of 4096x4096 are more than 16 MiB of pixels"},
    {"PreviewOfTooManyFrames",
     Unit + "bitmap P RGB565 12x6 art=preview of=" + [] {
       // Starts with one name and adds 1999 more, giving the 2000 of the message. No bitmap B is
       // described, so the expected message also requires the count to be checked before the names
       // are looked up.
       std::string list = "B";
       for (int i = 1; i < 2000; i++)
         list += ",B";
       return list;
     }(),
     "2000 frames in of=, more than 1024"},
};

class RescompBadInput : public Rescomp, public testing::WithParamInterface<BadCase> {};

TEST_P(RescompBadInput, GivesOneMessageWithFileAndLine) {
  const BadCase& c = GetParam();
  int line = 1 + (int)std::count(c.text.begin(), c.text.end(), '\n');
  EXPECT_EQ(Run(c.text), 1);
  std::string expected = "tempix_rescomp: " + (Folder() / "res.txt").string() + ":" +
                         std::to_string(line) + ": ";
  std::string message = err.str();
  // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
  EXPECT_EQ(message.rfind(expected, 0), 0u) << message;
  EXPECT_NE(message.find(c.message), std::string::npos) << message;
  // Exactly one newline means one message, with no follow-up errors after the first.
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_FALSE(fs::exists(Folder() / "out")) << "nothing is written";
}

// The case name becomes part of the test's name, where googletest accepts only letters, digits and
// underscores, and through it part of the folder's name.
INSTANTIATE_TEST_SUITE_P(Cases, RescompBadInput, testing::ValuesIn(BadCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

// Wrong usage has a status of its own, apart from the 1 of a bad description. The second call ends
// in an option that lacks its value.
TEST_F(Rescomp, BadUsageGivesStatus2) {
  EXPECT_EQ(rescomp::Run({}, out, err), 2);
  EXPECT_NE(err.str().find("usage:"), std::string::npos);
  EXPECT_EQ(rescomp::Run({"a.txt", "--out"}, out, err), 2);
}

TEST_F(Rescomp, MissingDescriptionIsNamed) {
  std::string path = (Folder() / "none.txt").string();
  EXPECT_EQ(rescomp::Run({path, "--out", Folder().string()}, out, err), 1);
  // No line number here, as no line was read.
  EXPECT_EQ(err.str(), "tempix_rescomp: " + path + ": cannot read the description\n");
}

// Generated files the run no longer makes are named, never removed; a
// second run rewrites nothing.
TEST_F(Rescomp, WritesSourcesAndNamesStaleGeneratedFiles) {
  // Must come first, because opening a stream for writing does not create folders.
  fs::create_directories(Folder() / "out");
  // The two files differ in their opening comment. Only the one that carries the generator's mark
  // may be reported.
  std::ofstream(Folder() / "out" / "Old.cpp") << "// Generated by tempix_rescomp from x\n";
  std::ofstream(Folder() / "out" / "Mine.cpp") << "// kept: not generated\n";
  const std::string description =
      Unit + "string DemoHello \"Hello\"\nbitmap DemoMask ALPHA8 8x2 art=white\n";
  ASSERT_EQ(Run(description), 0) << err.str();
  EXPECT_TRUE(fs::exists(Folder() / "out" / "DemoRes.h"));
  EXPECT_TRUE(fs::exists(Folder() / "out" / "DemoStrings.cpp"));
  EXPECT_TRUE(fs::exists(Folder() / "out" / "DemoMask.cpp"));
  EXPECT_TRUE(fs::exists(Folder() / "out" / "Old.cpp"));
  EXPECT_TRUE(fs::exists(Folder() / "out" / "Mine.cpp"));
  // Compared in full, so a word about Mine.cpp or any other warning fails the test too.
  EXPECT_EQ(err.str(), "tempix_rescomp: " + (Folder() / "out" / "Old.cpp").string() +
                           ": no longer generated; remove it\n");
  EXPECT_NE(out.str().find("DemoMask"), std::string::npos) << "sizes are listed";
  // The three are the header, the strings source and the bitmap source checked above.
  EXPECT_NE(out.str().find("3 of 3 files changed"), std::string::npos) << out.str();

  // Read before the second run. An unchanged time then shows the file was left alone, not
  // rewritten with equal bytes.
  const auto written = fs::last_write_time(Folder() / "out" / "DemoMask.cpp");
  ASSERT_EQ(Run(description), 0) << err.str();
  EXPECT_NE(out.str().find("0 of 3 files changed"), std::string::npos) << out.str();
  EXPECT_EQ(fs::last_write_time(Folder() / "out" / "DemoMask.cpp"), written);
}

// A file that cannot take its place (here a folder stands where it goes)
// fails the run before any file is replaced, and no partial copy is left.
TEST_F(Rescomp, AFailedWriteReplacesNothing) {
  // A folder takes the place of the target file, and the entry inside it keeps a plain remove from
  // clearing it away.
  fs::create_directories(Folder() / "out" / "DemoMask.cpp" / "blocker");
  EXPECT_EQ(Run(Unit + "bitmap DemoMask ALPHA8 8x2 art=white\n"), 1);
  EXPECT_EQ(err.str(), "tempix_rescomp: " + (Folder() / "res.txt").string() + ":2: cannot write " +
                           (Folder() / "out" / "DemoMask.cpp").string() + " (not a file)\n");
  EXPECT_FALSE(fs::exists(Folder() / "out" / "DemoMask.cpp.partial"));
  EXPECT_FALSE(fs::exists(Folder() / "out" / "DemoRes.h")) << "written with the others or not at all";
  EXPECT_TRUE(fs::is_directory(Folder() / "out" / "DemoMask.cpp"));

  // A review folder that cannot be made fails the sources as well.
  std::ofstream(Folder() / "blocker") << "a file\n";
  // Cleared by hand, since this calls the compiler directly: the fixture's Run passes no review
  // option. The review path lies beneath a regular file, so it cannot be created.
  out.str(""), err.str("");
  EXPECT_EQ(rescomp::Run({Write(Unit + "bitmap DemoMask ALPHA8 8x2 art=white\n"), "--out",
                          (Folder() / "out2").string(), "--review",
                          (Folder() / "blocker" / "review").string()},
                         out, err),
            1);
  // Only the beginning is compared; what follows the path is left open. This failure belongs to no
  // line of the description, so none is given.
  EXPECT_EQ(err.str().rfind("tempix_rescomp: " + (Folder() / "res.txt").string() +
                                ": cannot write " + (Folder() / "blocker" / "review").string(),
                            0),
            0u)
      << err.str();
  EXPECT_FALSE(fs::exists(Folder() / "out2" / "DemoRes.h"));
}

// A description without resources is a wrong file, not an order to empty
// the output folder.
TEST_F(Rescomp, NoResourcesIsAnError) {
  fs::create_directories(Folder() / "out");
  // Stands for the output of an earlier run; it bears the generator's mark and has to survive all
  // the cases.
  std::ofstream(Folder() / "out" / "DemoRes.h") << "// Generated by tempix_rescomp from x\n";
  struct Case {
    std::string description, message;
  };
  const std::string empty = Write("# nothing yet\nunit Demo\n");
  // Three ways to hold no resources: a file with just a comment and a unit line, a device that
  // reads as empty, and a folder, which gets its own message.
  const Case cases[] = {
      {empty, empty + ": describes no resources"},
      {"/dev/null", "/dev/null: describes no resources"},
      {Folder().string(), Folder().string() + ": is a folder, not a description"},
  };
  for (const Case& c : cases) {
    out.str(""), err.str("");
    EXPECT_EQ(rescomp::Run({c.description, "--out", (Folder() / "out").string()}, out, err), 1);
    // The exact match also rules out a note that DemoRes.h is no longer generated.
    EXPECT_EQ(err.str(), "tempix_rescomp: " + c.message + "\n");
    EXPECT_TRUE(fs::exists(Folder() / "out" / "DemoRes.h")) << c.description;
  }
}

// A picture of two frames stacked: RGB565 keeps exactly representable
// colours, ALPHA8 takes the alpha channel.
TEST_F(Rescomp, PicturesBecomeFrames) {
  // 3 pixels wide, 4 high, 4 bytes per pixel: two frames of 3x2, one above the other.
  pngimage::Image image{3, 4, 4, {}};
  for (int i = 0; i < 12; i++) {
    // All values stay in range: red reaches 22, green 55, blue runs from 31 down to 20, alpha
    // reaches 220. Filling the low bits from the high ones makes the 8-bit value reduce to the
    // same number: red 22 becomes 181, and 181 >> 3 is 22 again.
    uint8_t r5 = (uint8_t)(i * 2), g6 = (uint8_t)(i * 5), b5 = (uint8_t)(31 - i);
    image.Data.insert(image.Data.end(), {(uint8_t)(r5 << 3 | r5 >> 2), (uint8_t)(g6 << 2 | g6 >> 4),
                                         (uint8_t)(b5 << 3 | b5 >> 2), (uint8_t)(i * 20)});
  }
  ASSERT_TRUE(pngimage::WritePng((Folder() / "pic.png").string(), image));
  // The second bitmap gives no frame count, so its two frames have to follow from the picture's
  // height, 4 rows by 2.
  Write(Unit + "bitmap DemoPicture RGB565 3x2 png=pic.png frames=2\n"
               "bitmap DemoAlpha ALPHA8 3x2 png=pic.png\n");
  // Goes past the command line to the decoded frames, which can be compared pixel by pixel.
  rescomp::Description all = rescomp::ReadDescription((Folder() / "res.txt").string());
  encoders::BitmapSource colours = rescomp::BitmapSourceOf(all.Bitmaps[0], all);
  encoders::BitmapSource alpha = rescomp::BitmapSourceOf(all.Bitmaps[1], all);
  ASSERT_EQ(colours.Frames.size(), 2u);
  ASSERT_EQ(alpha.Frames.size(), 2u);
  // Six pixels make a frame, so pixel 7 is the second of the second frame, and its colour is 14 <<
  // 11 | 35 << 5 | 24, or 29816.
  for (int i = 0; i < 12; i++) {
    EXPECT_EQ(colours.Frames[i / 6].Pixels[i % 6],
              (uint32_t)((i * 2) << 11 | (i * 5) << 5 | (31 - i)));
    EXPECT_EQ(alpha.Frames[i / 6].Pixels[i % 6], (uint32_t)(i * 20));
  }
  // A picture that is not a whole number of frames is refused.
  EXPECT_EQ(Run(Unit + "bitmap DemoPicture RGB565 3x3 png=pic.png\n"), 1);
  EXPECT_NE(err.str().find("not frames of 3x3"), std::string::npos) << err.str();
}

// The size a picture's header declares is checked before it is decoded: a
// small file claiming 4096 x 1000000 pixels is refused at once.
TEST_F(Rescomp, APictureIsCheckedBeforeItIsDecoded) {
  // 4x4 pixels of 4 bytes make the 64 bytes. The pixel data stays this small while the header is
  // altered below.
  pngimage::Image image{4, 4, 4, std::vector<uint8_t>(64, 0x80)};
  const std::string file = (Folder() / "huge.png").string();
  ASSERT_TRUE(pngimage::WritePng(file, image));
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    bytes = text.str();
  }
  // Width and height follow the signature, the IHDR length and type; the
  // chunk's CRC covers its type and data.
  const auto put32 = [&](size_t aAt, uint32_t aValue) {
    // PNG numbers are big-endian: 4096 is written as the bytes 0, 0, 16, 0.
    for (int i = 0; i < 4; i++)
      bytes[aAt + i] = char(aValue >> (24 - 8 * i));
  };
  // The signature takes bytes 0 to 7, the chunk length 8 to 11 and its type 12 to 15. Width,
  // height and five more bytes follow, so the CRC sits at 29 and covers 17 bytes from 12. It has
  // to be computed after both sizes are in place, or it would not match them.
  put32(16, 4096);
  put32(20, 1000000);
  put32(29, (uint32_t)crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17));
  std::ofstream(file, std::ios::binary) << bytes;

  // 1000000 rows by 4000 are 250 frames. A single frame of 4096x4000 is below 16 MiB of pixels, so
  // it is the total that is refused.
  EXPECT_EQ(Run(Unit + "bitmap DemoHuge ALPHA8 4096x4000 png=huge.png\n"), 1);
  EXPECT_NE(err.str().find("res.txt:2: 250 frames of 4096x4000 are more than 16 MiB"),
            std::string::npos)
      << err.str();
  // The same height in frames of 16 rows gives 62500, so small frames do not get round the limit.
  EXPECT_EQ(Run(Unit + "bitmap DemoHuge ALPHA8 4096x16 png=huge.png\n"), 1);
  EXPECT_NE(err.str().find("res.txt:2: 62500 frames of 4096x16 are more than 16 MiB"),
            std::string::npos)
      << err.str();
}

} // namespace
