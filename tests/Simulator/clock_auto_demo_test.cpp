// The simulator's --auto-demo, as a user runs it: listed in the help, and
// the clock leaves for the style screen by itself 6 s into the run, which
// it does not do without the option.
#include <gtest/gtest.h>

#include "simulator_run.h"

namespace {

std::string PanelAt7s(const std::string& aOptions) {
  const std::string picture =
      TestFile(aOptions.empty() ? "plain.png" : "demo.png");
  std::remove(picture.c_str());
  const RunResult run =
      RunSimulator("--headless --time '2024-02-29 12:24:56' --duration 7.5 "
                   "--screenshot 7:" +
                   picture + " " + aOptions);
  EXPECT_EQ(run.status, 0) << run.errors;
  return Slurp(picture);
}

TEST(AutoDemo, IsListedInTheHelp) {
  const std::string help = TestFile("help.txt");
  const RunResult run = RunSimulator("--help >" + help);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(Slurp(help).find("--auto-demo"), std::string::npos) << Slurp(help);
}

TEST(AutoDemo, SwitchesScreensOnlyWhenAskedFor) {
  const std::string plain = PanelAt7s("");
  const std::string demo = PanelAt7s("--auto-demo");
  ASSERT_FALSE(plain.empty());
  ASSERT_FALSE(demo.empty());
  EXPECT_NE(plain, demo);
  EXPECT_EQ(PanelAt7s(""), plain) << "the same run, the same picture";
}

} // namespace
