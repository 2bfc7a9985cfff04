// RunReport: scene entries are recorded as they happen; the rest is read at the end.
#include "app/run_report.h"

#include <nlohmann/json.hpp>

#include "core/log.h"
#include "core/object/object.h"
#include "core/registry/type_registry.h"
#include "core/scene/scene_manager.h"
#include "packages/ads/ad_service.h"

namespace skidpad {

// Gathers scene entries and advert events through callbacks while the engine runs, and samples the
// clock, the log and the watched values only when the report is built. The callbacks hold `this`,
// so the report must stay at one address for as long as the engine can call them. Watch paths are
// resolved afresh on each build, through the type registry and the open scenes.
RunReport::RunReport(Engine& engine) : engine_(engine) {
  engine.scenes().onSceneEntered([this](const Scene& s) {
    scenes_.push_back({{"name", s.name()}, {"index", s.buildIndex()}, {"frame", engine_.clock().frameCount}});
  });
  AdService::of(engine).onActivity([this](const AdActivity& a) {
    nlohmann::json e = {{"frame", a.frame}, {"event", a.event}, {"ad", adFormatName(a.format)}, {"unit", a.unitId}};
    // Readers of the report must treat "message" as optional.
    if (!a.message.empty()) e["message"] = a.message;
    adverts_.push_back(std::move(e));
  });
}

nlohmann::json RunReport::build(const std::vector<std::string>& watchPaths) const {
  nlohmann::json log = nlohmann::json::array();
  for (const LogLine& l : Log::lines())
    log.push_back({{"frame", l.frame}, {"level", l.level == LogLevel::Info ? "info" : "error"}, {"text", l.text}});
  nlohmann::json watch = nlohmann::json::object();
  // Keyed by path, so a path given twice yields one entry, and one that resolves to nothing still
  // appears, as null.
  for (const std::string& p : watchPaths) watch[p] = readWatchPath(engine_, p);
  return {{"frames", engine_.clock().frameCount},
          {"scenes", scenes_},
          {"log", log},
          {"watch", watch},
          {"seconds", engine_.clock().time},
          {"adverts", adverts_}};
}

namespace {

// OBJECT/PATH/Object.FIELD reads the scene object itself: its pose and state.
nlohmann::json readObjectField(Object& o, const std::string& field) {
  const Transform& t = o.transform();
  // Three plain numbers in braces become a JSON array, [x, y, z].
  auto vec = [](Vec3 v) { return nlohmann::json{v.x, v.y, v.z}; };
  if (field == "position") return vec(t.position());
  if (field == "localPosition") return vec(t.localPosition());
  if (field == "eulerAngles") return vec(t.eulerAngles());
  if (field == "localEulerAngles") return vec(t.localEulerAngles());
  if (field == "activeSelf") return o.activeSelf();
  if (field == "activeInHierarchy") return o.activeInHierarchy();
  if (field == "tag") return o.tag();
  if (field == "layer") return o.layer();
  return nullptr;
}

}  // namespace

nlohmann::json readWatchPath(Engine& engine, const std::string& path) {
  // Class values belong to a type, not an object, so this form is split off before any scene is
  // searched.
  if (auto sep = path.find("::"); sep != std::string::npos) {
    const TypeInfo* type = engine.types().find(path.substr(0, sep));
    const ClassValueInfo* value = type ? type->classValue(path.substr(sep + 2)) : nullptr;
    return value ? value->read(engine.sharedValues()) : nlohmann::json();
  }
  // Splitting at the last slash and then the last dot turns "Track/Car/Vehicles.Car.drive" into
  // object "Track/Car", type "Vehicles.Car" and field "drive".
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return nullptr;
  std::string objectPath = path.substr(0, slash);
  std::string member = path.substr(slash + 1);
  // Type names may hold dots ("Vehicles.Car.drive"); field names never do.
  auto dot = member.rfind('.');
  if (dot == std::string::npos) return nullptr;
  std::string typeName = member.substr(0, dot);
  std::string fieldName = member.substr(dot + 1);
  // A scene lacking the object or the component passes the search on to the next one. The first
  // component found settles the answer, even when it has no such field and the result is null.
  for (auto& scene : engine.scenes().openScenes()) {
    Object* o = scene->find(objectPath);
    if (!o) continue;
    if (typeName == "Object") return readObjectField(*o, fieldName);
    Component* c = o->getComponent(typeName);
    if (!c) continue;
    const FieldInfo* f = c->type()->field(fieldName);
    return f ? f->read(*c) : nlohmann::json();
  }
  return nullptr;
}

}  // namespace skidpad
