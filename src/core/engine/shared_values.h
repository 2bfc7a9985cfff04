// SharedValues: the class-wide values of component types, one plain struct per
// type (`T::Shared`), held per engine rather than in process-wide statics, so
// two engines in one process (a host's server and client, parallel tests)
// never share them. A struct is made with its default values on first use.
#pragma once

#include <map>
#include <memory>
#include <typeindex>

namespace skidpad {

class SharedValues {
 public:
  template <class S>
  S& get() {
    auto& slot = values_[std::type_index(typeid(S))];
    if (!slot) slot = std::make_shared<S>();
    return *static_cast<S*>(slot.get());
  }

 private:
  std::map<std::type_index, std::shared_ptr<void>> values_;
};

}  // namespace skidpad
