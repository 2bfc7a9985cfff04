// Scene bindings of UI events: loading, checking and calling them.
#include "core/ui/ui_event.h"

#include <nlohmann/json.hpp>

#include "core/log.h"
#include "core/object/component.h"

namespace skidpad {

namespace {
// Connects UI events to component operations that scenes give by name. loadUiEventBinding resolves
// the names and checks the argument's type, throwing FieldError on a mismatch. invoke looks the
// component and operation up again at each call, since they may have gone in the meantime, and
// logs a failure instead of throwing. An argument from the scene is passed as it is; otherwise
// convert fits the event's value to the operation. readUiEventBinding writes a binding back under
// the keys that loading accepts.
const char* argKindName(const OperationArg& kind) {
  if (std::holds_alternative<std::string>(kind)) return "a string";
  if (std::holds_alternative<float>(kind)) return "a number";
  if (std::holds_alternative<bool>(kind)) return "true or false";
  return "no argument";
}

// Converts the event's value to what the operation takes.
OperationArg convert(const OperationArg& value, const OperationArg& kind) {
  // `kind` shows by the type it holds what the operation takes, and its own value is the fallback
  // when there is nothing to convert. monostate stands for no argument, as in a button's click.
  if (std::holds_alternative<std::monostate>(kind) || std::holds_alternative<std::monostate>(value)) return kind;
  if (std::holds_alternative<float>(kind)) {
    if (auto* f = std::get_if<float>(&value)) return *f;
    if (auto* b = std::get_if<bool>(&value)) return *b ? 1.0f : 0.0f;
    // Strings are not parsed as numbers; the operation gets the value held in `kind`.
    return kind;
  }
  if (std::holds_alternative<bool>(kind)) {
    if (auto* b = std::get_if<bool>(&value)) return *b;
    if (auto* f = std::get_if<float>(&value)) return *f != 0;
    return kind;
  }
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  if (auto* f = std::get_if<float>(&value)) {
    // Whole numbers lose their decimals: a dropdown's index 2 becomes "2", while 0.5 becomes
    // "0.500000".
    float whole = static_cast<float>(static_cast<long long>(*f));
    return whole == *f ? std::to_string(static_cast<long long>(*f)) : std::to_string(*f);
  }
  if (auto* b = std::get_if<bool>(&value)) return std::string(*b ? "True" : "False");
  return kind;
}
}  // namespace

void UiEventBinding::invoke(const OperationArg& eventValue) const {
  Object* o = object.get();
  if (!o) {
    Log::error("UI event: the bound object is gone (" + component + "." + operation + ")");
    return;
  }
  Component* c = o->getComponent(component);
  const OperationInfo* op = c && c->type() ? c->type()->operation(operation) : nullptr;
  if (!op) {
    Log::error("UI event: \"" + o->path() + "\" has no " + component + "." + operation);
    return;
  }
  // A scene's argument was matched to the operation's type on loading, so it needs no conversion.
  op->call(*c, hasArg ? arg : convert(eventValue, op->argKind));
}

void loadUiEventBinding(UiEventBinding& b, const nlohmann::json& j, ReferenceResolver& r) {
  if (!j.is_object() || !j.contains("object") || !j.contains("component") || !j.contains("operation"))
    throw FieldError("a binding needs \"object\", \"component\" and \"operation\"");
  if (!j["component"].is_string() || !j["operation"].is_string())
    throw FieldError("\"component\" and \"operation\" must be strings");
  // Unknown keys are refused so that a misspelt "arg" is reported instead of being ignored.
  for (auto& [key, value] : j.items())
    if (key != "object" && key != "component" && key != "operation" && key != "arg")
      throw FieldError("unknown binding key \"" + key + "\"");
  Object* o = r.resolveObject(j["object"]);
  if (!o) throw FieldError("a binding needs an object");
  // The binding is filled while checks are still to come, so a throw leaves it partly set. The
  // codec loads into a separate vector and replaces the event's bindings only when all entries
  // succeed.
  b.object = Ref<Object>(o);
  b.component = j["component"].get<std::string>();
  b.operation = j["operation"].get<std::string>();
  Component* c = o->getComponent(b.component);
  if (!c) throw FieldError("object \"" + o->path() + "\" has no " + b.component);
  const OperationInfo* op = c->type() ? c->type()->operation(b.operation) : nullptr;
  if (!op) throw FieldError(b.component + " has no public operation \"" + b.operation + "\"");
  b.hasArg = j.contains("arg");
  if (!b.hasArg) return;
  const auto& a = j["arg"];
  const OperationArg& kind = op->argKind;
  // The JSON type has to match the operation: true is refused where a number is taken, although
  // convert would turn an event's true into 1. An operation without an argument matches no branch,
  // so any "arg" ends in the error.
  if (std::holds_alternative<std::string>(kind) && a.is_string())
    b.arg = a.get<std::string>();
  else if (std::holds_alternative<float>(kind) && a.is_number())
    b.arg = a.get<float>();
  else if (std::holds_alternative<bool>(kind) && a.is_boolean())
    b.arg = a.get<bool>();
  else
    throw FieldError(b.component + "." + b.operation + " takes " + argKindName(kind));
}

nlohmann::json readUiEventBinding(const UiEventBinding& b) {
  nlohmann::json out = {{"object", b.object ? nlohmann::json(b.object->path()) : nlohmann::json(nullptr)},
                        {"component", b.component},
                        {"operation", b.operation}};
  if (b.hasArg) {
    if (auto* s = std::get_if<std::string>(&b.arg)) out["arg"] = *s;
    if (auto* f = std::get_if<float>(&b.arg)) out["arg"] = *f;
    if (auto* v = std::get_if<bool>(&b.arg)) out["arg"] = *v;
  }
  return out;
}

}  // namespace skidpad
