// FieldCodec<V>: how a field of C++ type V is read from a scene file and
// written into a run report. Numbers, flags, strings, math types, references
// to objects and components, and arrays of them.
#pragma once

#include "core/math.h"
#include "core/object/object.h"
#include "core/object/ref.h"
#include "core/registry/field_codec_fwd.h"
#include "core/registry/type_info.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace skidpad {

// Converts component fields between JSON and C++, with the codec chosen at compile time from the
// field's type. TypeBuilder wraps a codec's load and read in the functions of a FieldInfo, so
// registering a field whose type has no codec does not compile. Codecs of enumerations, vectors
// and arrays pass the work on to the codec of the underlying or element type, handing down the
// same resolver, which reference codecs use to find objects. Input that does not fit is reported
// by throwing FieldError.
template <>
struct FieldCodec<bool> {
  static constexpr bool isReference = false;
  static std::string expects() { return "true or false"; }
  static void load(bool& v, const nlohmann::json& j, ReferenceResolver&) {
    if (!j.is_boolean()) throw FieldError("expected true or false");
    v = j.get<bool>();
  }
  static nlohmann::json read(const bool& v) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
  static constexpr bool isReference = false;
  static std::string expects() { return "a whole number"; }
  static void load(V& v, const nlohmann::json& j, ReferenceResolver&) {
    // A number written with a decimal point, such as 3.0, is parsed as a float and refused even
    // though its value is whole.
    if (!j.is_number_integer()) throw FieldError("expected a whole number");
    auto n = j.get<int64_t>();
    // Compared at 64 bits before the cast narrows it; otherwise 300 would become 44 in an 8-bit
    // unsigned field.
    if (n < static_cast<int64_t>(std::numeric_limits<V>::min()) || n > static_cast<int64_t>(std::numeric_limits<V>::max()))
      throw FieldError("whole number out of range");
    v = static_cast<V>(n);
  }
  static nlohmann::json read(const V& v) { return v; }
};

// An enumeration is stored as its number; `TypeBuilder::choices` names the values.
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
  using Number = std::underlying_type_t<V>;
  static constexpr bool isReference = false;
  static std::string expects() { return FieldCodec<Number>::expects(); }
  static void load(V& v, const nlohmann::json& j, ReferenceResolver& r) {
    Number n{};
    // The range test is that of the underlying type; whether the number belongs to a named
    // enumerator is not checked here. With TypeBuilder::choices, the name has already been
    // replaced by its number when this runs.
    FieldCodec<Number>::load(n, j, r);
    v = static_cast<V>(n);
  }
  static nlohmann::json read(const V& v) { return static_cast<Number>(v); }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
  static constexpr bool isReference = false;
  static std::string expects() { return "a number"; }
  static void load(V& v, const nlohmann::json& j, ReferenceResolver&) {
    // Whole numbers pass too, so 2 is fine for a float field.
    if (!j.is_number()) throw FieldError("expected a number");
    v = j.get<V>();
    // Tested after the conversion, in the field's own type: 1e39 is finite as a double but not as
    // a float. `v` has already been overwritten when this throws.
    if (!std::isfinite(v)) throw FieldError("expected a finite number");
  }
  static nlohmann::json read(const V& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static constexpr bool isReference = false;
  static std::string expects() { return "a string"; }
  static void load(std::string& v, const nlohmann::json& j, ReferenceResolver&) {
    if (!j.is_string()) throw FieldError("expected a string");
    v = j.get<std::string>();
  }
  static nlohmann::json read(const std::string& v) { return v; }
};

// Fixed-size float tuples: [x, y, z], [x, y, z, w], [r, g, b, a].
template <std::size_t N>
inline void loadFloats(float* out, const nlohmann::json& j, const char* what) {
  // The length must match exactly, and `out` must have room for N floats. `what` completes the
  // message after "expected ".
  if (!j.is_array() || j.size() != N) throw FieldError(std::string("expected ") + what);
  for (std::size_t i = 0; i < N; ++i) {
    if (!j[i].is_number()) throw FieldError(std::string("expected ") + what);
    out[i] = j[i].get<float>();
  }
}

template <>
struct FieldCodec<Vec3> {
  static constexpr bool isReference = false;
  static std::string expects() { return "[x, y, z]"; }
  static void load(Vec3& v, const nlohmann::json& j, ReferenceResolver&) {
    // Filled first, so that a bad third entry throws before `v` is touched.
    float f[3];
    loadFloats<3>(f, j, "[x, y, z]");
    v = {f[0], f[1], f[2]};
  }
  static nlohmann::json read(const Vec3& v) { return {v.x, v.y, v.z}; }
};

// Rotations are written as Euler angles [x, y, z] in degrees, or as a quaternion [x, y, z, w].
template <>
struct FieldCodec<Quat> {
  static constexpr bool isReference = false;
  static std::string expects() { return "Euler angles [x, y, z] or a quaternion [x, y, z, w]"; }
  static void load(Quat& v, const nlohmann::json& j, ReferenceResolver&) {
    // The length alone picks the form: three numbers are Euler angles. Everything else, including
    // a value that is no array, goes to the four-number path, whose message names both forms.
    if (j.is_array() && j.size() == 3) {
      float f[3];
      loadFloats<3>(f, j, "Euler angles [x, y, z]");
      v = Quat::euler(f[0], f[1], f[2]);
      return;
    }
    float f[4];
    loadFloats<4>(f, j, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
    // Scene files need not give a unit quaternion: [0, 0, 0, 2] loads as [0, 0, 0, 1].
    v = Quat(f[0], f[1], f[2], f[3]).normalized();
  }
  // Written as a quaternion even if the scene gave Euler angles; load accepts this form as well.
  static nlohmann::json read(const Quat& v) { return {v.x, v.y, v.z, v.w}; }
};

template <>
struct FieldCodec<Rgba> {
  static constexpr bool isReference = false;
  static std::string expects() { return "[r, g, b, a]"; }
  static void load(Rgba& v, const nlohmann::json& j, ReferenceResolver&) {
    if (j.is_array() && j.size() == 3) {
      float f[3];
      loadFloats<3>(f, j, "[r, g, b] or [r, g, b, a]");
      // Without a fourth number the alpha is 1, so [1, 0.5, 0] loads as [1, 0.5, 0, 1].
      v = {f[0], f[1], f[2], 1};
      return;
    }
    float f[4];
    loadFloats<4>(f, j, "[r, g, b] or [r, g, b, a]");
    v = {f[0], f[1], f[2], f[3]};
  }
  static nlohmann::json read(const Rgba& v) { return {v.r, v.g, v.b, v.a}; }
};

// "a, b or c".
std::string joinNames(const std::vector<std::string>& names);

// The first live component of `o` that is a T registered under one of `names`.
template <class T>
T* componentNamed(const Object& o, const std::vector<std::string>& names) {
  // Both tests are needed: one C++ class can be registered under several names, so the type alone
  // does not tell them apart, and the cast skips a component with a listed name that is not a T.
  for (auto& c : o.components())
    if (c->alive() && std::find(names.begin(), names.end(), c->typeName()) != names.end())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

// A reference to a scene object, its transform or one of its components.
template <class T>
struct FieldCodec<Ref<T>> {
  // Copied into FieldInfo::isReference, which defers loading until every object exists, so a path
  // may name an object that comes later in the scene.
  static constexpr bool isReference = true;
  static std::string expects() { return "an object path"; }
  static void load(Ref<T>& v, const nlohmann::json& j, ReferenceResolver& resolver) {
    Object* o = resolver.resolveObject(j);
    // Null JSON clears the reference and is no error. A path that names nothing does not get this
    // far, because resolveObject throws.
    if (!o) {
      v = nullptr;
      return;
    }
    if constexpr (std::is_same_v<T, Object>) {
      v = Ref<Object>(o);
    } else if constexpr (std::is_same_v<T, Transform>) {
      // The transform goes in together with its object's life token, which ties the reference to
      // the life of that object.
      v = Ref<Transform>(&o->transform(), o->lifeToken());
    } else {
      const std::vector<std::string>* names = resolver.acceptedNames();
      // The names are set when the field was declared with TypeBuilder::accepts; without them any
      // component of type T will do.
      T* c = names ? componentNamed<T>(*o, *names) : o->getComponent<T>();
      if (!c) throw FieldError("object \"" + o->path() + "\" has no " + (names ? joinNames(*names) : resolver.typeNames(typeid(T))));
      v = Ref<T>(c);
    }
  }
  static nlohmann::json read(const Ref<T>& v) {
    if (!v) return nullptr;
    if constexpr (std::is_same_v<T, Object>) {
      return v->path();
    } else if constexpr (std::is_same_v<T, Transform>) {
      return v->object().path();
    } else {
      // Only the object's path is written, not which component is meant; load finds the component
      // again by its type or accepted names.
      return v->object().path();
    }
  }
};

template <class E>
struct FieldCodec<std::vector<E>> {
  // Taken from the element, so an array of references is loaded as late as a single one and may
  // use TypeBuilder::accepts.
  static constexpr bool isReference = FieldCodec<E>::isReference;
  static std::string expects() { return "an array of " + FieldCodec<E>::expects(); }
  static void load(std::vector<E>& v, const nlohmann::json& j, ReferenceResolver& r) {
    if (!j.is_array()) throw FieldError("expected " + expects());
    // Built aside and moved in at the end, so a bad entry leaves `v` as it was. E must be
    // default-constructible.
    std::vector<E> out(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        FieldCodec<E>::load(out[i], j[i], r);
      } catch (const FieldError& e) {
        // Each level adds its own index, so nested arrays give messages such as "entry 2: entry 0:
        // expected a number".
        throw FieldError("entry " + std::to_string(i) + ": " + e.what());
      }
    }
    v = std::move(out);
  }
  static nlohmann::json read(const std::vector<E>& v) {
    // Starts as an array because a default JSON value is null, and an empty vector must come out
    // as [].
    nlohmann::json out = nlohmann::json::array();
    for (auto& e : v) out.push_back(FieldCodec<E>::read(e));
    return out;
  }
};

template <class E, std::size_t N>
struct FieldCodec<std::array<E, N>> {
  static constexpr bool isReference = FieldCodec<E>::isReference;
  static std::string expects() { return "an array of " + std::to_string(N) + " entries"; }
  static void load(std::array<E, N>& v, const nlohmann::json& j, ReferenceResolver& r) {
    if (!j.is_array() || j.size() != N) throw FieldError("expected " + expects());
    // Entries load straight into `v`: if entry 2 throws, entries 0 and 1 already hold their new
    // values.
    for (std::size_t i = 0; i < N; ++i) FieldCodec<E>::load(v[i], j[i], r);
  }
  static nlohmann::json read(const std::array<E, N>& v) {
    nlohmann::json out = nlohmann::json::array();
    for (auto& e : v) out.push_back(FieldCodec<E>::read(e));
    return out;
  }
};

}  // namespace skidpad
