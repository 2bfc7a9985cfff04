// Report codecs for the advert handles components hold: a run report shows an
// advert as its unit and load state, or null when there is none.
#pragma once

#include "core/registry/field_codec.h"
#include "packages/ads/ad_object.h"

#include <memory>

namespace skidpad {

inline nlohmann::json adHandleJson(const AdObject* ad) {
  if (!ad) return nullptr;
  static constexpr const char* kStates[] = {"idle", "loading", "loaded", "failed", "shown"};
  return {{"unit", ad->unitId()}, {"state", kStates[static_cast<int>(ad->state())]}};
}

template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<AdObject, A>>> : ReportOnlyCodec {
  static nlohmann::json read(const std::shared_ptr<A>& v) { return adHandleJson(v.get()); }
};

template <class A>
struct FieldCodec<A*, std::enable_if_t<std::is_base_of_v<AdObject, A>>> : ReportOnlyCodec {
  static nlohmann::json read(A* const& v) { return adHandleJson(v); }
};

}  // namespace skidpad
