// Pictures of the panel written to the host through semihosting.
#pragma once

namespace mps2 {

// Writes what the LCD controller scans out now to the host's file `aFile`:
// the RGB565 pixels as they are in memory, behind the header of a 16-bit
// bit-field BMP with its rows top-down, so that picture viewers open it.
// False when nothing is scanned out or the host does not take the file.
bool WriteScreenshot(const char* aFile);

} // namespace mps2
