// The networked mode of a run: ENet behind the session, and its report.
#include "app/net_run.h"

#include "core/net/net_session.h"
#include "core/net/network_identity.h"
#include "core/object/object.h"
#include "core/registry/type_info.h"
#include "platform/net/enet_transport.h"

namespace skidpad {

// Opens the network session a run asks for and later describes its players for the report. Both
// functions work on the engine's one NetSession; a run without networking returns early and never
// touches it beyond the lookup. Host and dedicated server start alike except for the last
// argument.
bool startNetworking(Engine& engine, const RunOptions& options) {
  NetSession& net = NetSession::of(engine);
  bool ok = true;
  switch (options.net) {
    case NetMode::Off: return true;
    case NetMode::Host: ok = net.startServer(makeEnetTransport(), options.netPort, true); break;
    case NetMode::Server: ok = net.startServer(makeEnetTransport(), options.netPort, false); break;
    case NetMode::Client: ok = net.startClient(makeEnetTransport(), options.netHost, options.netPort); break;
  }
  // The mark outlives this call: runHeadless turns it into exit code 1.
  if (!ok) engine.markFailed();
  return ok;
}

nlohmann::json netReport(Engine& engine) {
  NetSession& net = NetSession::of(engine);
  nlohmann::json players = nlohmann::json::array();
  for (NetworkIdentity* id : net.objects()) {
    Object& o = id->object();
    // Stays null in the report when the object has no such component or the component no such
    // field. Both are looked up by name, so no header of the component is needed here.
    nlohmann::json name = nullptr;
    if (Component* c = o.getComponent("SetupLocalPlayer"))
      if (const FieldInfo* f = c->type()->field("pname")) name = f->read(*c);
    Vec3 p = o.transform().position();
    players.push_back({{"id", id->netId()}, {"pname", name}, {"local", id->isLocalPlayer()}, {"position", {p.x, p.y, p.z}}});
  }
  return {{"role", netRoleName(net.role())}, {"players", players}};
}

}  // namespace skidpad
