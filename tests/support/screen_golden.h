// Screens read from the simulated LCD compared exactly with golden pictures
// kept in golden/ beside the test source; `make golden` rewrites them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "view_tree_fixture.h"

// aSourceFile is the test's __FILE__; the picture is golden/aName.png in
// its folder.
testing::AssertionResult ScreenMatchesGolden(const ScreenPixels& aScreen,
                                             const std::string& aSourceFile,
                                             const std::string& aName);
