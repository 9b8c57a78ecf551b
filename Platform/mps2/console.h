// The debug console: text goes to the host through semihosting.
#pragma once

namespace mps2 {

// Hands on what the console holds back (it sends whole lines).
void ConsoleFlush();

} // namespace mps2
