/*
 * Powers up the simulated board with this object as the console's context, so it must stay at its
 * address while characters still arrive in its buffer.
 */
#include "console_capture.h"

ConsoleCapture::ConsoleCapture(sim::Config aConfig) {
  aConfig.console = Receive;
  aConfig.consoleContext = this;
  sim::PowerUp(aConfig);
}

void ConsoleCapture::Receive(char aChar, void* aContext) {
  static_cast<ConsoleCapture*>(aContext)->received += aChar;
}

std::string ConsoleCapture::TakeRaw() {
  std::string text;
  text.swap(received);
  return text;
}

std::string ConsoleCapture::Take() {
  std::string text;
  for (char c : TakeRaw())
    if (c != '\r')
      text += c;
  return text;
}
