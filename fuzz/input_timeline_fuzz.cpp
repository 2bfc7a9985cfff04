// Fuzzes the input timeline reader: any input either reads or fails with an
// InputScriptError, and a timeline that reads replays into an Input.
#include "core/input/input.h"
#include "core/input/input_script.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    skidpad::InputScript script =
        skidpad::InputScript::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    skidpad::Input input;
    for (double t = 0; t < 4; t += 0.5) {
      script.applyUntil(t, input);
      input.beginFrame(0.5f);
    }
    script.applyUntil(1e300, input);
  } catch (const skidpad::InputScriptError&) {
  }
  return 0;
}
