// How scene files write a UI event (a button's onClick, a slider's
// onValueChanged): an array of bindings, each checked against the component
// type and operation it names.
#pragma once

#include "core/registry/field_codec.h"
#include "core/ui/ui_event.h"

#include <string>
#include <vector>

namespace skidpad {

// Reads one binding, checking that the object has the component and the
// component type the operation, and that the argument fits it.
void loadUiEventBinding(UiEventBinding& b, const nlohmann::json& j, ReferenceResolver& r);
nlohmann::json readUiEventBinding(const UiEventBinding& b);

template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
  static constexpr bool isReference = true;
  static std::string expects() { return "an array of {\"object\", \"component\", \"operation\", \"arg\"}"; }
  static void load(UiEvent<Args...>& v, const nlohmann::json& j, ReferenceResolver& r) {
    if (!j.is_array()) throw FieldError("expected " + expects());
    std::vector<UiEventBinding> out(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        loadUiEventBinding(out[i], j[i], r);
      } catch (const FieldError& e) {
        throw FieldError("entry " + std::to_string(i) + ": " + e.what());
      }
    }
    v.bindings = std::move(out);
  }
  static nlohmann::json read(const UiEvent<Args...>& v) {
    nlohmann::json out = nlohmann::json::array();
    for (auto& b : v.bindings) out.push_back(readUiEventBinding(b));
    return out;
  }
};

}  // namespace skidpad
