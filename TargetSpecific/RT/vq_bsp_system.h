// System start: memory protection, pins, clocks and the debug console.
#pragma once

void VqBspSystemInit();
void VqBspSystemDone();
