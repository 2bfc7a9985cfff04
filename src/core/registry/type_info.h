// TypeInfo: what the engine knows of a registered component type — its name,
// factory, hooks, fields (scene settings and working state) and public operations.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>
#include <vector>

namespace skidpad {

class Component;
class Object;
class SharedValues;

// A field value that does not fit its field; the loader adds file and line.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a field loader needs from the scene being loaded.
class ReferenceResolver {
 public:
  virtual ~ReferenceResolver() = default;
  // The object a reference names: a path string, or {"object": path, ...}; null JSON gives nullptr.
  // Throws FieldError when it names nothing.
  virtual Object* resolveObject(const nlohmann::json& ref) = 0;
  // The registered names of a C++ component type, for messages ("car9, car9TV or car").
  virtual std::string typeNames(const std::type_info& type) const = 0;
  // The registered names a reference field being loaded accepts; null: any of its C++ type.
  virtual const std::vector<std::string>* acceptedNames() const { return nullptr; }
};

// Passes everything on to another resolver, naming the accepted component types.
class AcceptingResolver : public ReferenceResolver {
 public:
  AcceptingResolver(ReferenceResolver& inner, const std::vector<std::string>& names) : inner_(inner), names_(names) {}
  Object* resolveObject(const nlohmann::json& ref) override { return inner_.resolveObject(ref); }
  std::string typeNames(const std::type_info& type) const override { return inner_.typeNames(type); }
  const std::vector<std::string>* acceptedNames() const override { return &names_; }

 private:
  ReferenceResolver& inner_;
  const std::vector<std::string>& names_;
};

struct FieldInfo {
  std::string name;
  // Public fields are scene settings; private ones are working state, watchable only.
  bool isPublic = true;
  // References to objects or components are set after every object exists.
  bool isReference = false;
  // Short description of the expected value, for error messages ("number", "object path").
  std::string expects;
  std::optional<double> minValue;
  std::optional<double> maxValue;
  std::function<void(Component&, const nlohmann::json&, ReferenceResolver&)> load;
  std::function<nlohmann::json(const Component&)> read;
};

// Argument of a public operation called from a UI button.
using OperationArg = std::variant<std::monostate, std::string, float, bool>;

struct OperationInfo {
  std::string name;
  // Which argument the operation takes (monostate: none).
  OperationArg argKind;
  std::function<void(Component&, const OperationArg&)> call;
};

// A class-wide value (a member of the type's per-engine `Shared` struct),
// readable by name.
struct ClassValueInfo {
  std::string name;
  std::function<nlohmann::json(SharedValues&)> read;
};

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  // The row of data of this name when one C++ class is registered under
  // several names (a variant or a family member); null otherwise.
  std::shared_ptr<const void> row;
  const std::type_info* rowType = nullptr;
  uint32_t hooks = 0;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<ClassValueInfo> classValues;
  // Checks a component's settings once its scene is built (references set,
  // hierarchy in place); returns what is wrong, or an empty string.
  std::function<std::string(const Component&)> check;

  const FieldInfo* field(std::string_view n) const {
    for (auto& f : fields)
      if (f.name == n) return &f;
    return nullptr;
  }
  const OperationInfo* operation(std::string_view n) const {
    for (auto& o : operations)
      if (o.name == n) return &o;
    return nullptr;
  }
  const ClassValueInfo* classValue(std::string_view n) const {
    for (auto& v : classValues)
      if (v.name == n) return &v;
    return nullptr;
  }
};

}  // namespace skidpad
