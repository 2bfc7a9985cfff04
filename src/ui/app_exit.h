// Quitting and link buttons: APQ quits when Escape, the input button
// "Cancel" or the game pad's button 1 is pressed; Exit.ClickExit() quits for
// a UI button; LinkButton.UrlLinkOrWeb() opens the button's address, a scene
// setting, through the engine's address opener.
#pragma once

#include "core/object/component.h"

#include <string>

namespace skidpad {

class APQ : public Component {
 public:
  void onFrame() override;
};

class Exit : public Component {
 public:
  void ClickExit();

  static void describe(TypeBuilder<Exit>& b);
};

class LinkButton : public Component {
 public:
  // The address this button opens (http, https, mailto or the second store's scheme).
  std::string url;

  void UrlLinkOrWeb();

  static void describe(TypeBuilder<LinkButton>& b);
};

}  // namespace skidpad
