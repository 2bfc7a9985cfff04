// SceneBuilder: two passes over the document. The first creates objects and
// components and sets plain fields; the second resolves references, once every
// object exists. Nothing is attached to the running game here.
#include "core/scene/scene_builder.h"

#include "core/engine/engine.h"
#include "core/object/object.h"
#include "core/registry/type_registry.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>

namespace skidpad {
namespace {

using nlohmann::json;

// Builds one scene in a BuildRun, which fills the plan it is given and is then thrown away.
// buildObject recurses through children and prefab instances, setting plain fields as it goes and
// queueing two kinds of work in shared lists: references for resolveReferences, and type checks
// that run last. The queued entries point into the JSON documents and at the new components, so
// both must stay where they are until the run ends. Errors leave through fail(), and the code
// after such a call counts on its not returning.
constexpr int kMaxPrefabDepth = 16;
// Deepest object hierarchy and most objects in one scene, prefabs included;
// far above any real level, low enough that a hostile file cannot exhaust
// the stack or the memory.
constexpr int kMaxObjectDepth = 128;
constexpr std::size_t kMaxSceneObjects = 200000;

// Positions and scales beyond this are no level's and overflow once squared
// or multiplied.
bool withinWorld(Vec3 v) {
  // Four such factors multiply to 1e36, still under a float's limit of about 3.4e38. A NaN fails
  // the comparison and so counts as outside.
  constexpr float kLimit = 1e9f;
  return std::fabs(v.x) <= kLimit && std::fabs(v.y) <= kLimit && std::fabs(v.z) <= kLimit;
}

// A number of a scene value that a float cannot hold, or nullptr.
const json* unfitNumber(const json& v) {
  // The number itself is returned, not the array around it, so the error can point at it: in [1,
  // 1e39, 0] that is 1e39. Strings, booleans and null pass.
  if (v.is_number_float() || v.is_number_integer()) return fitsFloat(v.get<double>()) ? nullptr : &v;
  if (v.is_array() || v.is_object()) {
    for (const json& item : v)
      if (const json* found = unfitNumber(item)) return found;
  }
  return nullptr;
}

const std::map<std::string, int, std::less<>>& layerNames() {
  static const std::map<std::string, int, std::less<>> names{
      {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
  return names;
}

bool isAssetFile(const std::string& s) {
  for (const char* ext : {".wav", ".ogg", ".png", ".obj", ".gltf", ".glb"})
    if (s.size() > 4 && s.ends_with(ext)) return true;
  return false;
}

// One build: the documents in use and the references still to resolve.
class BuildRun : public ReferenceResolver {
 public:
  BuildRun(Engine& engine, const std::string& assetsDir, ScenePlan& plan)
      : engine_(engine), assetsDir_(assetsDir), plan_(plan) {}

  void buildScene(const LocatedJson& doc) {
    const json& root = doc.value;
    if (!root.is_object()) doc.fail(root, "a scene file holds a JSON object with \"objects\"");
    for (auto it = root.begin(); it != root.end(); ++it)
      if (it.key() != "objects") doc.fail(it.value(), "unknown key \"" + it.key() + "\" in a scene");
    auto objects = root.find("objects");
    if (objects == root.end()) return;
    if (!objects->is_array()) doc.fail(*objects, "\"objects\" must be an array of objects");
    for (const json& e : *objects) buildObject(e, doc, nullptr, nullptr, 0);
    resolveReferences();
    // The checks wait until references are resolved, so a type's check sees the fields in their
    // final state, overrides included. An empty text means the component passed.
    for (auto& c : checks_)
      if (std::string wrong = c.component->type()->check(*c.component); !wrong.empty())
        c.doc->fail(*c.entry, c.component->typeName() + " on \"" + c.component->object().path() + "\": " + wrong);
  }

  std::string typeNames(const std::type_info& type) const override {
    return engine_.types().namesOf(std::type_index(type));
  }

  Object* resolveObject(const json& ref) override {
    if (ref.is_null()) return nullptr;
    std::string path;
    if (ref.is_string()) {
      path = ref.get<std::string>();
    } else if (ref.is_object() && ref.contains("object") && ref["object"].is_string()) {
      path = ref["object"].get<std::string>();
    } else {
      throw FieldError("expected an object path or {\"object\": path, \"component\": type}");
    }
    Object* found = findPath(path);
    if (!found) throw FieldError("reference \"" + path + "\" names no object");
    // The component is only looked for, so that a wrong type is reported here; the object is what
    // goes back in either form.
    if (ref.is_object() && ref.contains("component")) {
      const json& type = ref["component"];
      if (!type.is_string()) throw FieldError("\"component\" must be a type name");
      if (!found->getComponent(type.get<std::string>()))
        throw FieldError("object \"" + found->path() + "\" has no " + type.get<std::string>());
    }
    return found;
  }

 private:
  // A reference kept for later. `value` and `doc` point into a parsed document, and `base` records
  // where this reference's relative path starts, as one list mixes references from the scene and
  // from its prefabs.
  struct PendingField {
    Component* component;
    const FieldInfo* field;
    const json* value;
    const LocatedJson* doc;
    Object* base;
  };

  Object* findPath(const std::string& path) const {
    std::string_view p = path;
    // Inside a prefab "Body" is looked up from the instance's root, while "/Car/Body" drops its
    // slash and starts at the roots. Only the plan is searched, so a reference cannot reach an
    // object of a scene already open.
    if (base_ && !p.starts_with('/')) {
      Transform* t = base_->transform().find(p);
      return t ? &t->object() : nullptr;
    }
    if (p.starts_with('/')) p.remove_prefix(1);
    auto slash = p.find('/');
    std::string_view first = p.substr(0, slash);
    for (auto& o : plan_.objects) {
      if (o->transform().parent() || o->name() != first) continue;
      if (slash == std::string_view::npos) return o.get();
      if (Transform* t = o->transform().find(p.substr(slash + 1))) return &t->object();
    }
    return nullptr;
  }

  // `base` is where relative paths start: null in a scene file, the instance's
  // root inside a prefab.
  Object* buildObject(const json& e, const LocatedJson& doc, Transform* parent, Object* base, int depth) {
    if (!e.is_object()) doc.fail(e, "an object entry must be a JSON object");
    // A root is level 1, so a parent at level 127 can take a child and one at 128 cannot. The test
    // comes before the prefab branch and so covers instances too.
    if (parent && levelOf(*parent) >= kMaxObjectDepth)
      doc.fail(e, "objects nest more than " + std::to_string(kMaxObjectDepth) + " levels deep");
    if (auto p = e.find("prefab"); p != e.end()) return buildPrefabInstance(e, *p, doc, parent, base, depth);
    Object& o = newObject(parent, e, doc);
    applyObjectKeys(o, e, doc, base, depth);
    return &o;
  }

  static int levelOf(const Transform& t) {
    int level = 1;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++level;
    return level;
  }

  Object& newObject(Transform* parent, const json& entry, const LocatedJson& doc) {
    // Plain objects and prefab roots both come through here, so this one test bounds the scene:
    // object 200,000 is made, the next is refused.
    if (plan_.objects.size() >= kMaxSceneObjects)
      doc.fail(entry, "the scene has more than " + std::to_string(kMaxSceneObjects) + " objects");
    plan_.objects.push_back(std::make_unique<Object>(engine_, "Object"));
    // The object lives on the heap, so this reference and the pointers queued elsewhere hold while
    // the list grows.
    Object& o = *plan_.objects.back();
    if (parent) o.transform().setParent(parent, false);
    return o;
  }

  Object* buildPrefabInstance(const json& e, const json& prefab, const LocatedJson& doc, Transform* parent,
                              Object* base, int depth) {
    if (!prefab.is_string()) doc.fail(prefab, "\"prefab\" must be a prefab name");
    // `depth` counts prefabs within prefabs, not children. A scene's own instances come in at 0,
    // so 16 nested levels are built and one arriving at 16 fails, which ends a prefab that
    // contains itself.
    if (depth >= kMaxPrefabDepth) doc.fail(prefab, "prefabs nest too deeply (a prefab that contains itself?)");
    const LocatedJson& prefabDoc = loadPrefab(prefab.get<std::string>(), doc, prefab);
    const json& rootEntry = prefabDoc.value;
    if (!rootEntry.is_object()) prefabDoc.fail(rootEntry, "a prefab file holds one object entry");
    // applyObjectKeys passes over "prefab", so without this test a nested instance at the root
    // would be dropped without a word.
    if (rootEntry.contains("prefab")) prefabDoc.fail(rootEntry["prefab"], "a prefab's root cannot be a prefab instance");
    Object& root = newObject(parent, e, doc);
    // The prefab's keys go first so that the instance's can replace them: a prefab position of [0,
    // 0, 0] gives way to [5, 0, 2] in the scene. Relative paths in the prefab start at this root,
    // those of the instance entry at `base`.
    applyObjectKeys(root, rootEntry, prefabDoc, &root, depth + 1);
    // The instance's own keys and extra components come from the including file.
    applyObjectKeys(root, e, doc, base, depth);
    // Overrides come last and win over the keys of both files. They can also reach children and
    // components that the instance entry added.
    if (auto ov = e.find("overrides"); ov != e.end()) {
      if (!ov->is_array()) doc.fail(*ov, "\"overrides\" must be an array");
      for (const json& o : *ov) applyOverride(root, o, doc, base);
    }
    return &root;
  }

  const LocatedJson& loadPrefab(const std::string& name, const LocatedJson& doc, const json& at) {
    // The name is joined under prefabs/: "cars/wheel" becomes prefabs/cars/wheel.json. An absolute
    // name would replace the directory instead of extending it.
    if (name.empty() || name.find("..") != std::string::npos || name.starts_with('/'))
      doc.fail(at, "bad prefab name \"" + name + "\"");
    auto path = std::filesystem::path(assetsDir_) / "prefabs" / (name + ".json");
    // With an error code, a failing file system query gives false instead of throwing, and its
    // message joins the located error.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
      doc.fail(at, "no prefab \"" + name + "\" (" + path.string() + (ec ? ": " + ec.message() : "") + ")");
    }
    auto cached = prefabs_.find(name);
    // A prefab is parsed once per build, however many instances use it. Its document stays until
    // the run ends, as refs_ and checks_ keep pointers into it.
    if (cached == prefabs_.end())
      cached = prefabs_.emplace(name, std::make_shared<LocatedJson>(loadLocatedJson(path.string()))).first;
    return *cached->second;
  }

  void applyOverride(Object& root, const json& o, const LocatedJson& doc, Object* base) {
    if (!o.is_object()) doc.fail(o, "an override must be a JSON object");
    std::string path = ".";
    if (auto p = o.find("path"); p != o.end()) {
      if (!p->is_string()) doc.fail(*p, "\"path\" must be a string");
      path = p->get<std::string>();
    }
    Transform* t = root.transform().find(path);
    if (!t) doc.fail(o, "override path \"" + path + "\" names nothing in the prefab");
    Object& target = t->object();
    for (auto it = o.begin(); it != o.end(); ++it) {
      const std::string& key = it.key();
      if (key == "path") continue;
      if (key == "components") {
        if (!it->is_object()) doc.fail(*it, "override \"components\" maps a type name to its fields");
        for (auto c = it->begin(); c != it->end(); ++c) {
          Component* comp = target.getComponent(c.key());
          if (!comp) doc.fail(*c, "object \"" + target.path() + "\" has no " + c.key() + " to override");
          if (!c->is_object()) doc.fail(*c, "the fields of " + c.key() + " must be a JSON object");
          // These values stand in the including file, so references among them start at its `base`
          // and not at the prefab's root.
          for (auto f = c->begin(); f != c->end(); ++f) setField(*comp, f.key(), *f, doc, base);
        }
        continue;
      }
      if (key == "children") doc.fail(*it, "overrides cannot add children; give them in the instance entry");
      applyObjectKey(target, key, *it, doc);
    }
  }

  // Keys arrive in alphabetical order, not file order, because the library's json object is a
  // sorted map. So "children" are built before the object's own "components", and "name" is set
  // after both; no step here may count on a key that sorts later.
  void applyObjectKeys(Object& o, const json& e, const LocatedJson& doc, Object* base, int depth) {
    for (auto it = e.begin(); it != e.end(); ++it) {
      const std::string& key = it.key();
      if (key == "prefab" || key == "overrides") continue;
      if (key == "components") {
        if (!it->is_array()) doc.fail(*it, "\"components\" must be an array");
        for (const json& c : *it) addComponent(o, c, doc, base);
      } else if (key == "children") {
        if (!it->is_array()) doc.fail(*it, "\"children\" must be an array");
        for (const json& c : *it) buildObject(c, doc, &o.transform(), base, depth);
      } else {
        applyObjectKey(o, key, *it, doc);
      }
    }
  }

  void applyObjectKey(Object& o, const std::string& key, const json& v, const LocatedJson& doc) {
    auto vec = [&](const char* what) {
      if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        doc.fail(v, std::string("\"") + what + "\" must be [x, y, z]");
      // Must run before the conversion below: a double beyond the float range has no defined float
      // value.
      if (const json* n = unfitNumber(v)) doc.fail(*n, std::string("\"") + what + "\" is too large for a float");
      return Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    };
    if (key == "name") {
      if (!v.is_string()) doc.fail(v, "\"name\" must be a string");
      std::string name = v.get<std::string>();
      if (name.find('/') != std::string::npos) doc.fail(v, "an object name cannot hold '/'");
      o.setName(std::move(name));
    } else if (key == "tag") {
      if (!v.is_string()) doc.fail(v, "\"tag\" must be a string");
      o.setTag(v.get<std::string>());
    } else if (key == "layer") {
      // Written as 3.0 the layer is a float and is refused. Unsigned values from 2^63 up turn
      // negative in int64_t and fail the lower bound.
      if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() < 32) {
        o.setLayer(v.get<int>());
      } else if (v.is_string() && layerNames().count(v.get<std::string>())) {
        o.setLayer(layerNames().find(v.get<std::string>())->second);
      } else {
        doc.fail(v, "\"layer\" must be 0..31 or a layer name");
      }
    } else if (key == "active") {
      if (!v.is_boolean()) doc.fail(v, "\"active\" must be true or false");
      o.setActive(v.get<bool>());
    } else if (key == "position") {
      const Vec3 position = vec("position");
      if (!withinWorld(position)) doc.fail(v, "\"position\" lies beyond a million kilometres");
      o.transform().setLocalPosition(position);
    } else if (key == "rotation") {
      if (v.is_array() && v.size() == 4 && v[0].is_number() && v[1].is_number() && v[2].is_number() && v[3].is_number()) {
        if (const json* n = unfitNumber(v)) doc.fail(*n, "\"rotation\" is too large for a float");
        const Quat q(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>());
        const float length = std::sqrt(dot(q, q));
        // Components near 1e20 square past the float range and give an infinite length, which is
        // refused like a zero one. Other lengths are scaled away: [0, 0, 0, 2] becomes [0, 0, 0,
        // 1].
        if (!(length > 1e-6f) || !std::isfinite(length)) doc.fail(v, "\"rotation\" quaternion has no direction");
        o.transform().setLocalRotation(q.normalized());
      } else {
        const Vec3 euler = vec("rotation");
        if (!(euler.magnitude() < 1e7f)) doc.fail(v, "\"rotation\" angles must be below 10,000,000 degrees");
        o.transform().setLocalRotation(Quat::euler(euler));
      }
    } else if (key == "scale") {
      const Vec3 scale = vec("scale");
      // Zero would flatten the object and leave its transform without an inverse; negative factors
      // pass.
      if (scale.x == 0 || scale.y == 0 || scale.z == 0) doc.fail(v, "\"scale\" cannot be zero on any axis");
      if (!withinWorld(scale)) doc.fail(v, "\"scale\" is above a billion");
      o.transform().setLocalScale(scale);
    } else {
      doc.fail(v, "unknown key \"" + key + "\" in an object");
    }
  }

  void addComponent(Object& o, const json& c, const LocatedJson& doc, Object* base) {
    if (!c.is_object()) doc.fail(c, "a component entry must be a JSON object with \"type\"");
    auto type = c.find("type");
    if (type == c.end() || !type->is_string()) doc.fail(c, "a component entry needs \"type\"");
    const TypeInfo* info = engine_.types().find(type->get<std::string>());
    if (!info) doc.fail(*type, "unknown component type \"" + type->get<std::string>() + "\"");
    Component& comp = o.attach(info->create(), info->hooks, info);
    // Only queued here: the fields are set below, and overrides and references come later still.
    if (info->check) checks_.push_back({&comp, &c, &doc});
    for (auto it = c.begin(); it != c.end(); ++it) {
      if (it.key() == "type") continue;
      if (it.key() == "enabled") {
        if (!it->is_boolean()) doc.fail(*it, "\"enabled\" must be true or false");
        comp.setEnabled(it->get<bool>());
        continue;
      }
      setField(comp, it.key(), *it, doc, base);
    }
  }

  void setField(Component& comp, const std::string& name, const json& v, const LocatedJson& doc, Object* base) {
    const TypeInfo& info = *comp.type();
    const FieldInfo* f = info.field(name);
    if (!f) doc.fail(v, info.name + " has no field \"" + name + "\"");
    if (!f->isPublic) doc.fail(v, "\"" + name + "\" of " + info.name + " is working state, not a scene setting");
    // Looks inside arrays and objects too, unlike the range test below, which applies only when
    // the value itself is a number. Both bounds are inclusive: with a minimum of 0, 0 passes.
    if (const json* n = unfitNumber(v))
      doc.fail(*n, "\"" + name + "\" of " + info.name + " is too large for a float");
    if (v.is_number()) {
      double n = v.get<double>();
      if (f->minValue && n < *f->minValue)
        doc.fail(v, "\"" + name + "\" of " + info.name + " must be at least " + json(*f->minValue).dump());
      if (f->maxValue && n > *f->maxValue)
        doc.fail(v, "\"" + name + "\" of " + info.name + " must be at most " + json(*f->maxValue).dump());
    }
    // A string with an asset suffix is noted whichever field holds it. Repeats are kept, and so is
    // a file whose field an override replaces later.
    if (v.is_string() && isAssetFile(v.get<std::string>())) plan_.assets.push_back(v.get<std::string>());
    if (f->isReference) {
      refs_.push_back({&comp, f, &v, &doc, base});
      return;
    }
    try {
      f->load(comp, v, *this);
    } catch (const FieldError& e) {
      doc.fail(v, "\"" + name + "\" of " + info.name + ": " + e.what());
    }
  }

  void resolveReferences() {
    // Queue order matters: a prefab's reference is loaded before an override of the same field, so
    // the override wins. The replaced reference is still resolved and so must be valid.
    for (auto& r : refs_) {
      base_ = r.base;
      try {
        r.field->load(*r.component, *r.value, *this);
      } catch (const FieldError& e) {
        r.doc->fail(*r.value, "\"" + r.field->name + "\" of " + r.component->typeName() + ": " + e.what());
      }
    }
    base_ = nullptr;
  }

 private:
  Engine& engine_;
  const std::string& assetsDir_;
  ScenePlan& plan_;
  std::map<std::string, std::shared_ptr<LocatedJson>> prefabs_;
  std::vector<PendingField> refs_;
  struct PendingCheck {
    Component* component;
    const json* entry;
    const LocatedJson* doc;
  };
  std::vector<PendingCheck> checks_;
  // Set only while references resolve. It is a member because resolveObject receives the JSON
  // value alone.
  Object* base_ = nullptr;
};

}  // namespace

// Defined here, where Object is a complete type, as destroying the plan's objects requires.
ScenePlan::ScenePlan() = default;
ScenePlan::ScenePlan(ScenePlan&&) noexcept = default;
ScenePlan& ScenePlan::operator=(ScenePlan&&) noexcept = default;
ScenePlan::~ScenePlan() = default;

ScenePlan SceneBuilder::build(const LocatedJson& scene, std::string name, int buildIndex) const {
  ScenePlan plan;
  plan.name = std::move(name);
  plan.buildIndex = buildIndex;
  BuildRun run(engine_, assetsDir_, plan);
  // If this throws, the half-filled plan is destroyed with its objects, so a caller gets a whole
  // scene or none.
  run.buildScene(scene);
  return plan;
}

}  // namespace skidpad
