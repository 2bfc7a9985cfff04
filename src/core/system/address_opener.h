// AddressOpener: opens outside addresses (web pages, store pages, a new
// e-mail) with the desktop's opener. Only the schemes the game's links use
// are let through, and an address with control characters, spaces or shell
// metacharacters is refused and logged: the address goes to the opener as one
// plain argument, never through a shell, and a refused one never gets there.
// Without a launcher (headless runs) nothing is opened and the log says what
// would have been.
#pragma once

#include "core/engine/engine_module.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace skidpad {

class Engine;

class AddressOpener : public EngineModule {
 public:
  // Starts a program with these arguments (argv[0] first); false when it could not.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  static constexpr std::string_view kSchemes[] = {"http", "https", "mailto", "amzn"};
  static constexpr const char* kOpener = "xdg-open";

  explicit AddressOpener(Engine&) {}
  // The engine's opener, made on first use.
  static AddressOpener& of(Engine& engine);

  void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
  bool hasLauncher() const { return static_cast<bool>(launcher_); }

  // Why an address may not be opened; empty when it may.
  static std::string refusal(std::string_view address);
  // Opens the address, or logs why not; true when it was handed on.
  bool open(std::string_view address);

 private:
  Launcher launcher_;
};

}  // namespace skidpad
