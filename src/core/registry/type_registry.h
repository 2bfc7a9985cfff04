// TypeRegistry: every component type the scene files can name, registered once
// from one explicit function per area. A type describes its own fields and
// operations in a static `describe(TypeBuilder<T>&)`, so private working state
// can be listed for run reports without being made public. A type with
// `std::string checkSettings() const` has it run when a scene is built.
//
// One C++ class may be registered under several names, each with its own row
// of data (`add<WheelCar>("car9", row)`): the variants of a car and the
// members of a family are data rows, not C++ types. The class reads its row
// with `Component::row<R>()`, and its describe with `TypeBuilder::row<R>()`.
#pragma once

#include "core/assert.h"
#include "core/engine/shared_values.h"
#include "core/registry/field_codec.h"
#include "core/registry/type_info.h"

#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace skidpad {

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // The row of data the type is being registered with.
  template <class R>
  const R& row() const {
    SKIDPAD_ASSERT(info_.rowType && *info_.rowType == typeid(R), "the type was registered with no row of this kind");
    return *static_cast<const R*>(info_.row.get());
  }

  // A public field: a scene setting (a member of T or of one of its bases).
  template <class V, class B>
    requires std::is_base_of_v<B, T>
  TypeBuilder& field(std::string name, V B::*member) {
    return add<V>(std::move(name), member, true);
  }
  // A private field: working state, watchable in run reports but not settable.
  template <class V, class B>
    requires std::is_base_of_v<B, T>
  TypeBuilder& state(std::string name, V B::*member) {
    return add<V>(std::move(name), member, false);
  }
  // Limits the last field's numeric value; the scene loader rejects values outside.
  TypeBuilder& range(std::optional<double> lo, std::optional<double> hi = std::nullopt) {
    info_.fields.back().minValue = lo;
    info_.fields.back().maxValue = hi;
    return *this;
  }
  // Lets the last field, a reference (or an array of them), point only at
  // components registered under one of `names`.
  TypeBuilder& accepts(std::vector<std::string> names) {
    FieldInfo& f = info_.fields.back();
    SKIDPAD_ASSERT(f.isReference, "only a reference field names the types it accepts");
    f.load = [load = std::move(f.load), names = std::move(names)](Component& c, const nlohmann::json& j,
                                                                  ReferenceResolver& r) {
      AcceptingResolver accepting(r, names);
      load(c, j, accepting);
    };
    return *this;
  }
  // Makes the last field, a number or an enumeration, a named choice: scene
  // files and reports give the name; any other name is rejected at load.
  TypeBuilder& choices(std::vector<std::pair<std::string, int>> named) {
    FieldInfo& f = info_.fields.back();
    std::vector<std::string> names;
    for (auto& choice : named) names.push_back(choice.first);
    std::string list = joinNames(names);
    f.expects = "one of " + list;
    auto table = std::make_shared<const std::vector<std::pair<std::string, int>>>(std::move(named));
    f.load = [load = std::move(f.load), table, list](Component& c, const nlohmann::json& j, ReferenceResolver& r) {
      for (auto& [name, value] : *table)
        if (j.is_string() && j.get<std::string>() == name) return load(c, nlohmann::json(value), r);
      throw FieldError("expected one of " + list);
    };
    f.read = [read = std::move(f.read), table](const Component& c) {
      nlohmann::json number = read(c);
      for (auto& [name, value] : *table)
        if (number == value) return nlohmann::json(name);
      return number;
    };
    return *this;
  }
  // A public operation, callable from UI buttons, with no argument or one
  // string, number or bool argument.
  TypeBuilder& operation(std::string name, void (T::*fn)()) {
    info_.operations.push_back({std::move(name), std::monostate{}, [fn](Component& c, const OperationArg&) {
                                  (static_cast<T&>(c).*fn)();
                                }});
    return *this;
  }
  template <class A>
  TypeBuilder& operation(std::string name, void (T::*fn)(A)) {
    using Arg = std::decay_t<A>;
    using Stored = std::conditional_t<std::is_same_v<Arg, bool>, bool,
                                      std::conditional_t<std::is_arithmetic_v<Arg>, float, std::string>>;
    info_.operations.push_back({std::move(name), Stored{}, [fn](Component& c, const OperationArg& arg) {
                                  Stored v{};
                                  if (auto* p = std::get_if<Stored>(&arg)) v = *p;
                                  (static_cast<T&>(c).*fn)(static_cast<Arg>(v));
                                }});
    return *this;
  }
  // A class-wide value, a member of the per-engine struct S
  // (`engine.shared<S>()`), watchable as TYPE::NAME.
  template <class V, class S>
  TypeBuilder& classValue(std::string name, V S::*member) {
    info_.classValues.push_back(
        {std::move(name), [member](SharedValues& shared) { return FieldCodec<V>::read(shared.get<S>().*member); }});
    return *this;
  }

 private:
  template <class V>
  TypeBuilder& add(std::string name, V T::*member, bool isPublic) {
    FieldInfo f;
    f.name = std::move(name);
    f.isPublic = isPublic;
    f.isReference = FieldCodec<V>::isReference;
    f.expects = FieldCodec<V>::expects();
    f.load = [member](Component& c, const nlohmann::json& j, ReferenceResolver& r) {
      FieldCodec<V>::load(static_cast<T&>(c).*member, j, r);
    };
    f.read = [member](const Component& c) { return FieldCodec<V>::read(static_cast<const T&>(c).*member); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  TypeInfo& info_;
};

class TypeRegistry {
 public:
  // Registers T under `name`; T::describe(TypeBuilder<T>&) lists its fields if it has one.
  template <class T>
  TypeInfo& add(std::string name) {
    return add<T>(std::move(name), nullptr, nullptr);
  }
  // Registers T under `name` with its row of data: one of several names of T.
  // A T constructible from the row is made with it (for defaults that depend on it).
  template <class T, class R>
  TypeInfo& add(std::string name, const R& row) {
    auto kept = std::make_shared<const R>(row);
    TypeInfo& info = add<T>(std::move(name), kept, &typeid(R));
    if constexpr (std::is_constructible_v<T, const R&>)
      info.create = [kept] { return std::unique_ptr<Component>(std::make_unique<T>(*kept)); };
    return info;
  }

  const TypeInfo* find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
  }
  // The first name a C++ type was registered under.
  const TypeInfo* find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() || it->second.empty() ? nullptr : it->second.front();
  }
  // Every name of a C++ type, in registration order ("car9, car9TV or car"); "component" when none.
  std::string namesOf(std::type_index type) const;
  const std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& all() const { return byName_; }

 private:
  template <class T>
  TypeInfo& add(std::string name, std::shared_ptr<const void> row, const std::type_info* rowType) {
    SKIDPAD_ASSERT(!byName_.count(name), "a component type name is registered twice");
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->row = std::move(row);
    info->rowType = rowType;
    info->hooks = hooksOf<T>();
    if constexpr (std::is_default_constructible_v<T>)
      info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    TypeBuilder<T> builder(*info);
    if constexpr (requires { T::describe(builder); }) T::describe(builder);
    if constexpr (requires(const T& t) { { t.checkSettings() } -> std::convertible_to<std::string>; })
      info->check = [](const Component& c) { return static_cast<const T&>(c).checkSettings(); };
    TypeInfo& ref = *info;
    byName_[name] = std::move(info);
    byType_[std::type_index(typeid(T))].push_back(&ref);
    return ref;
  }

  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::unordered_map<std::type_index, std::vector<const TypeInfo*>> byType_;
};

// Registers one class T under the name of each row of `table`, with that row.
template <class T, class Table, class NameOf>
void addFamily(TypeRegistry& registry, const Table& table, NameOf nameOf) {
  for (const auto& row : table) registry.add<T>(std::string(nameOf(row)), row);
}

}  // namespace skidpad
