// The idle wait of the main loop.
#pragma once

void VqBspEventWait(int aTimeout);
