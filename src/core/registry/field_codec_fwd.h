// The declaration of FieldCodec<V> (see field_codec.h), for headers that
// declare a codec of their own type; its members are defined in .cpp files so
// that the header needs no JSON library.
#pragma once

#include "core/registry/type_info.h"

#include <string>

namespace skidpad {

template <class V, class Enable = void>
struct FieldCodec;

// Base of the codecs of working-state values: run reports read them, scene
// files cannot set them. A specialisation adds `read`.
struct ReportOnlyCodec {
  static constexpr bool isReference = false;
  static std::string expects() { return "working state (not settable)"; }
  template <class V>
  static void load(V&, const nlohmann::json&, ReferenceResolver&) {
    throw FieldError("working state, not a scene setting");
  }
};

}  // namespace skidpad
