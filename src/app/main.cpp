// skidpad: the game's entry point — a window by default, or a headless run.
#include "app/headless_run.h"
#include "app/run_options.h"
#include "app/windowed_run.h"

int main(int argc, char** argv) {
  skidpad::RunOptions options;
  if (auto code = skidpad::parseCommandLine(argc, argv, options)) return *code;
  return options.headless ? skidpad::runHeadless(options) : skidpad::runWindowed(options);
}
