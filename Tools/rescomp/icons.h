// Icons drawn as unions of strokes, discs and polygons, anti-aliased by
// 8 x 8 supersampling into Alpha8 coverage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rescomp {

// The names DrawIcon knows, in the order the contact sheet lists them.
const std::vector<std::string>& IconNames();

// Coverage of the named icon centred in a aSize x aSize frame (drawn on a
// 36-pixel grid and scaled); false for an unknown name.
bool DrawIcon(const std::string& aName, int aSize, std::vector<uint32_t>* aPixels);

} // namespace rescomp
