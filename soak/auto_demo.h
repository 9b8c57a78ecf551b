// The application's auto demo, which switches through its screens and
// backgrounds by itself.
#pragma once

// Asks the application to start its auto demo with the firmware; false when
// the firmware has no such switch (a bare root without the application).
bool RequestAutoDemo(bool aOn);
