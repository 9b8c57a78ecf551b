// User button and LED.
#pragma once

typedef void (*XBspButtonCallback)(int aButtonPressed);

void VqBspInOutInitButton(XBspButtonCallback aCallback);
void VqBspInOutInitLed();
