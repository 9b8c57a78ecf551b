// Pictures of the panel as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// 8-bit RGB, rows packed; each RGB565 channel widened by repeating its top
// bits (r8 = r5 << 3 | r5 >> 2), so the panel's pixels are kept exactly.
std::vector<uint8_t> PanelToRgb(const uint16_t* aPixels, int aWidth,
                                int aHeight);

// What the LCD scans out now. Returns false and describes the problem in
// aError when the file cannot be written.
bool WriteScreenshot(const std::string& aFile, std::string* aError);

// The pattern with its one integer conversion replaced by aNumber.
std::string FrameFileName(const std::string& aPattern, int aNumber);

// Whether the folder a file would go into exists.
bool FolderExists(const std::string& aFile);
