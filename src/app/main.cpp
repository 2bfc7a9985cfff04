// skidpad: the game's entry point.
#include "app/headless_run.h"
#include "app/run_options.h"

int main(int argc, char** argv) {
  skidpad::RunOptions options;
  if (auto code = skidpad::parseCommandLine(argc, argv, options)) return *code;
  return skidpad::runHeadless(options);
}
