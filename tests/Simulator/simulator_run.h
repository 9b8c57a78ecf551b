// Runs the simulator as a user runs it, through the shell, with files of
// the test's own (ctest runs tests side by side).
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

struct RunResult {
  int status;
  std::string console;
  std::string errors;
};

inline std::string Slurp(const std::string& aFile) {
  std::ifstream in(aFile, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A scratch file name of the running test.
inline std::string TestFile(const std::string& aSuffix) {
  return testing::TempDir() + "tempix_" +
         testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
         aSuffix;
}

// The console goes to a file of the test's own unless aArgs names one;
// aPrefix comes before the command (environment settings, a cd).
inline RunResult RunSimulator(const std::string& aArgs,
                              const std::string& aPrefix = "") {
  const std::string console = TestFile("console.txt");
  const std::string errors = TestFile("errors.txt");
  std::remove(console.c_str());
  const std::string consoleOption =
      aArgs.find("--console") == std::string::npos ? " --console " + console
                                                   : "";
  const std::string command = aPrefix + " " + TEMPIX_SIM + " " + aArgs +
                              consoleOption + " 2>" + errors;
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(console),
          Slurp(errors)};
}
