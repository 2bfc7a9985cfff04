// AdRequest: what an advert request asks of the network besides its unit.
// A default request carries no options: no keywords, no test devices, no
// extras. The game only ever sends default requests.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace skidpad {

struct AdRequest {
  std::vector<std::string> keywords;
  std::vector<std::string> testDevices;
  std::map<std::string, std::string> extras;

  bool isDefault() const { return keywords.empty() && testDevices.empty() && extras.empty(); }
};

}  // namespace skidpad
