// TypeRegistry: every component type the scene files can name, registered once
// from one explicit function per area. A type describes its own fields and
// operations in a static `describe(TypeBuilder<T>&)`, so private working state
// can be listed for run reports without being made public. A type with
// `std::string checkSettings() const` has it run when a scene is built.
#pragma once

#include "core/registry/field_codec.h"
#include "core/registry/type_info.h"

#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <utility>

namespace skidpad {

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A public field: a scene setting.
  template <class V>
  TypeBuilder& field(std::string name, V T::*member) {
    return add(std::move(name), member, true);
  }
  // A private field: working state, watchable in run reports but not settable.
  template <class V>
  TypeBuilder& state(std::string name, V T::*member) {
    return add(std::move(name), member, false);
  }
  // Limits the last field's numeric value; the scene loader rejects values outside.
  TypeBuilder& range(std::optional<double> lo, std::optional<double> hi = std::nullopt) {
    info_.fields.back().minValue = lo;
    info_.fields.back().maxValue = hi;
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
  // A class-wide value, watchable as TYPE::NAME.
  template <class V>
  TypeBuilder& classValue(std::string name, V* value) {
    info_.classValues.push_back({std::move(name), [value] { return FieldCodec<V>::read(*value); }});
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
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->hooks = hooksOf<T>();
    info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    TypeBuilder<T> builder(*info);
    if constexpr (requires { T::describe(builder); }) T::describe(builder);
    if constexpr (requires(const T& t) { { t.checkSettings() } -> std::convertible_to<std::string>; })
      info->check = [](const Component& c) { return static_cast<const T&>(c).checkSettings(); };
    ComponentTypeName<T>::name = name;
    TypeInfo& ref = *info;
    byName_[name] = std::move(info);
    byType_[std::type_index(typeid(T))] = &ref;
    return ref;
  }

  const TypeInfo* find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
  }
  const TypeInfo* find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
  }
  const std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& all() const { return byName_; }

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::map<std::type_index, const TypeInfo*> byType_;
};

// Registers a family of near-identical types, Member<0>, Member<1>, ..., one
// per row of the std::array `table`, each under the name `nameOf(row)` gives.
template <template <std::size_t> class Member, class Table, class NameOf>
void addFamily(TypeRegistry& registry, const Table& table, NameOf nameOf) {
  [&]<std::size_t... Row>(std::index_sequence<Row...>) {
    (registry.add<Member<Row>>(std::string(nameOf(table[Row]))), ...);
  }(std::make_index_sequence<std::tuple_size_v<Table>>{});
}

}  // namespace skidpad
