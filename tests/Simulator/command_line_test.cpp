// What the simulator's command line refuses, warns about and reports, as a
// user meets it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "simulator_run.h"

namespace fs = std::filesystem;

static std::string WriteScript(const std::string& aText) {
  const std::string file = TestFile("script.txt");
  std::ofstream(file) << aText;
  return file;
}

// Refused with one message and status 2: nothing runs, no console file is
// made.
TEST(CommandLine, RefusalsRunNothing) {
  const std::string late = WriteScript("1 down 0 10 10\n1.5 up 0\n"
                                       "2.5 screenshot late.png\n");
  const std::string folder = TestFile("folder.png");
  fs::create_directories(folder);
  const std::string longPattern = std::string(22000, 'f') + "%d.png";
  struct Case {
    std::string args;
    std::string error;
  };
  const Case cases[] = {
      {"--duration 2 --screenshot 3:a.png",
       "--screenshot \"3:a.png\": at 3 s, after the end of the run at 2 s "
       "(--duration)"},
      {"--duration 2 --script " + late,
       late + ":3: screenshot at 2.5 s, after the end of the run at 2 s "
              "(--duration)"},
      {"--duration 1 --screenshot 1:" + folder, folder + ": is a folder"},
      {"--duration 1 --record " + longPattern,
       std::string(200, 'f') + "... (22006 bytes): the name is too long"},
      {"--duration 1 --script /dev/zero",
       "/dev/zero: larger than 1 MiB; a script holds at most 1 MiB"},
      {"--duration 1 --script " + testing::TempDir(),
       testing::TempDir() + ": is a folder, not a script"},
      {"--duration 1 --console " + folder, folder + ": is a folder"},
      {"--duration 1 --screenshot-folder " + folder + "/none",
       folder + "/none: no such folder (--screenshot-folder)"},
  };
  for (const Case& c : cases) {
    const RunResult run = RunSimulator("--headless " + c.args);
    EXPECT_EQ(run.status, 2) << c.args.substr(0, 80);
    EXPECT_EQ(run.errors, "tempix_sim: " + c.error + "\n");
    EXPECT_FALSE(fs::exists(TestFile("console.txt"))) << c.args.substr(0, 80);
  }
}

// Without a usable display --window runs nothing and says why, without the
// noise of the drivers it would otherwise probe.
TEST(CommandLine, WindowWithoutDisplay) {
  const std::string console = TestFile("window_console.txt");
  std::remove(console.c_str());
  const RunResult none = RunSimulator(
      "--window --duration 1 --console " + console,
      "env -u DISPLAY -u WAYLAND_DISPLAY");
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.errors,
            "tempix_sim: --window: no window: no display (DISPLAY is not "
            "set)\n");
  EXPECT_FALSE(fs::exists(console)) << "no empty console file is left";

  // The system's D-Bus library, which SDL starts, keeps a buffer for the
  // life of the process: not a leak of ours for the sanitizer build.
  const RunResult bad = RunSimulator(
      "--window --duration 1 --console " + console,
      "env -u WAYLAND_DISPLAY DISPLAY=:9999 ASAN_OPTIONS=detect_leaks=0");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.errors,
            "tempix_sim: --window: no window: cannot open display :9999\n");
  EXPECT_FALSE(fs::exists(console));
}

// Input after the end of the run is warned about; the run goes on.
TEST(CommandLine, InputAfterTheEndIsWarnedAbout) {
  const std::string script = WriteScript("0.5 button press\n5 button release\n");
  const RunResult run = RunSimulator("--headless --duration 1 --script " + script);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "tempix_sim: warning: " + script +
                            ":2: input at 5 s, after the end of the run at 1 s "
                            "(--duration); it never happens\n");
  EXPECT_NE(run.console.find("Initialize Display"), std::string::npos);
}

// An output file that cannot be written ends the run with status 1 and a
// message naming it and why.
TEST(CommandLine, LostOutputIsReported) {
  const std::string frames = TestFile("frames");
  fs::remove_all(frames);
  fs::create_directories(frames + "/f1.png");
  struct Case {
    std::string args;
    std::string error;
  };
  const Case cases[] = {
      {"--screenshot 1:/dev/full",
       "tempix_sim: /dev/full: cannot write the screenshot (No space left on "
       "device)\n"},
      {"--screenshot 0.5:/proc/tempix.png",
       "tempix_sim: /proc/tempix.png: cannot write the screenshot (No such "
       "file or directory)\n"},
      {"--console /dev/full",
       "tempix_sim: /dev/full: cannot write the console (No space left on "
       "device)\n"},
      {"--record " + frames + "/f%d.png --fps 2",
       "tempix_sim: " + frames + "/f1.png: cannot write the screenshot (Is a "
       "directory)\ntempix_sim: recording stopped\ntempix_sim: 1 frames "
       "recorded as " + frames + "/f%d.png\n"},
  };
  for (const Case& c : cases) {
    const RunResult run = RunSimulator("--headless --duration 1 " + c.args);
    EXPECT_EQ(run.status, 1) << c.args;
    EXPECT_EQ(run.errors, c.error);
  }
}

// A run that is interrupted keeps the console lines it wrote.
TEST(CommandLine, ConsoleIsWrittenLineByLine) {
  const RunResult run = RunSimulator("--headless", "timeout 3");
  EXPECT_EQ(run.status, 124) << "timeout stopped it";
  EXPECT_EQ(run.errors, "tempix_sim: running headless without --duration: "
                        "until interrupted (Ctrl-C)\n");
  EXPECT_EQ(run.console.rfind("Initialize Display...", 0), 0u) << run.console;
}

// The script example of the README, run as printed from a folder of its own.
TEST(CommandLine, TheReadmeScriptRuns) {
  const std::string readme = Slurp(TEMPIX_README);
  const size_t option = readme.find("`--script FILE`");
  ASSERT_NE(option, std::string::npos);
  const size_t begin = readme.find("```\n", option);
  const size_t end = readme.find("```", begin + 4);
  ASSERT_NE(end, std::string::npos);
  std::istringstream block(readme.substr(begin + 4, end - begin - 4));
  std::string script;
  for (std::string line; std::getline(block, line);)
    script += line.substr(line.find_first_not_of(' ') == std::string::npos
                              ? line.size()
                              : line.find_first_not_of(' ')) +
              "\n";
  const std::string folder = TestFile("readme");
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder + "/example.txt") << script;

  const RunResult run = RunSimulator("--headless --duration 4 --script example.txt",
                                     "cd " + folder + " &&");
  EXPECT_EQ(run.status, 0) << script;
  EXPECT_EQ(run.errors, "");
  EXPECT_NE(script.find("screenshot "), std::string::npos);
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".png")
      return;
  ADD_FAILURE() << "the example's screenshot was not written";
}

TEST(CommandLine, ShortHelp) {
  const RunResult run = RunSimulator("-h");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
}

// --trace-input prints each input as the firmware receives it: touch in
// screen pixels (the controller's exchanged axes undone), with board time.
TEST(CommandLine, TraceInputShowsWhatTheFirmwareReceives) {
  const std::string script = WriteScript("0.5 down 0 240 136\n0.6 move 0 250 130\n"
                                         "0.7 up 0\n1 button press\n1.1 button release\n");
  const RunResult run =
      RunSimulator("--headless --duration 1.5 --trace-input --script " + script);
  ASSERT_EQ(run.status, 0) << run.errors;
  std::istringstream lines(run.console);
  std::vector<std::string> traced;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("input ", 0) == 0)
      traced.push_back(line.substr(line.find(": ") + 2) + " @" +
                       line.substr(6, line.find(" s:") - 6));
  const std::vector<std::string> expected = {
      "touch down finger 0 at 240, 136", "touch move finger 0 at 250, 130",
      "touch up finger 0 at 250, 130", "button pressed", "button released"};
  ASSERT_EQ(traced.size(), expected.size()) << run.console;
  const double earliest[] = {0.5, 0.6, 0.7, 1.0, 1.1};
  for (size_t i = 0; i < expected.size(); i++) {
    const size_t at = traced[i].find(" @");
    EXPECT_EQ(traced[i].substr(0, at), expected[i]);
    const double seconds = std::stod(traced[i].substr(at + 2));
    EXPECT_GE(seconds, earliest[i] - 0.001) << traced[i];
    EXPECT_LT(seconds, earliest[i] + 0.05) << traced[i];
  }

  const RunResult quiet = RunSimulator("--headless --duration 1.5 --script " + script);
  EXPECT_EQ(quiet.console.find("input "), std::string::npos) << "off by default";
}
