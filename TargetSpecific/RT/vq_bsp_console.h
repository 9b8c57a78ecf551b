// Serial debug console, output only.
#pragma once

void VqBspConsoleInit();
void VqBspConsolePutCharacter(unsigned char aCharacter);
