// NetSession: connections, spawning, state copies, commands and poses.
#include "core/net/net_session.h"

#include "core/engine/engine.h"
#include "core/log.h"
#include "core/net/net_message.h"
#include "core/net/network_behaviour.h"
#include "core/net/network_identity.h"
#include "core/net/network_transform.h"
#include "core/net/pose_codec.h"
#include "core/object/object.h"
#include "core/render/lazy_module.h"
#include "core/scene/scene.h"
#include "core/scene/scene_builder.h"
#include "core/scene/scene_manager.h"
#include "core/serial/located_json.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace skidpad {

namespace {

// Runs one engine's side of a networked game, driven by endFrame: poll the transport, handle its
// events, send state and poses, then poll again. Packets pass through receive, which checks the
// framing and hands a reader to the server's or the client's handler; a NetReadError thrown there
// becomes a counted fault. Both roles share the map of objects by net id: buildPlayer fills it,
// forget and scene unloading remove entries, and the message handlers look objects up in it. A
// server also keeps a record per peer, while a client has one server link and rejects spawns until
// the welcome sets connected_.
std::string connectionName(ConnectionId c) { return "connection " + std::to_string(c); }

// Reads a whole framed message: its type, and a reader over its payload.
bool unframe(std::span<const uint8_t> packet, uint16_t& type, std::span<const uint8_t>& payload) {
  // This must come first, because the four header bytes are indexed below without another check.
  if (packet.size() < 4 || packet.size() > kMaxNetPacketBytes) return false;
  std::size_t length = packet[0] | (packet[1] << 8);
  // One packet holds exactly one message: a 7-byte packet must declare length 3, and both a larger
  // and a smaller value are refused.
  if (length != packet.size() - 4) return false;
  type = static_cast<uint16_t>(packet[2] | (packet[3] << 8));
  payload = packet.subspan(4);
  return true;
}

std::vector<uint8_t> finished(NetWriter& w) {
  // A message that cannot be finished becomes an empty vector, which sendTo treats as nothing to
  // send.
  return w.finishMessage() ? w.take() : std::vector<uint8_t>{};
}

}  // namespace

const char* netRoleName(NetRole role) {
  switch (role) {
    case NetRole::Offline: return "offline";
    case NetRole::Server: return "server";
    case NetRole::Client: return "client";
    case NetRole::Host: return "host";
  }
  return "offline";
}

NetSession::NetSession(Engine& engine) : engine_(engine) {}

NetSession::~NetSession() { stop(); }

NetSession& NetSession::of(Engine& engine) { return lazyModule<NetSession>(engine); }

double NetSession::now() const {
  using namespace std::chrono;
  // A steady clock doesn't jump when the system time is changed, so the connect timeout and the
  // command windows measure real elapsed time.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool NetSession::startServer(std::unique_ptr<NetTransport> transport, uint16_t port, bool host) {
  stop();
  std::string error;
  // One slot more than the player limit, so that a full server can still
  // tell a new peer why it is refused.
  if (!transport->listen(port, settings.maxPlayers + 1, error)) {
    Log::error("cannot start the server: " + error);
    return false;
  }
  transport_ = std::move(transport);
  role_ = host ? NetRole::Host : NetRole::Server;
  connected_ = true;
  Log::info(std::string(host ? "hosting" : "serving") + " on port " + std::to_string(transport_->boundPort()));
  // The host's own player gets no entry in peers_, so broadcasts never go to it; it is both the
  // local player and a server object.
  if (host) buildPlayer(nextNetId_++, kLocalConnection, true, true);
  return true;
}

bool NetSession::startClient(std::unique_ptr<NetTransport> transport, const std::string& host, uint16_t port) {
  stop();
  std::string error;
  serverAddress_ = host + ":" + std::to_string(port);
  if (!transport->connect(host, port, error)) {
    Log::error("cannot connect to " + serverAddress_ + ": " + error);
    return false;
  }
  transport_ = std::move(transport);
  role_ = NetRole::Client;
  // An opened transport is not yet a join. clientWelcome sets this to true, and until then
  // checkConnectTimeout counts from connectStarted_.
  connected_ = false;
  connectStarted_ = now();
  Log::info("connecting to " + serverAddress_);
  return true;
}

void NetSession::stop() {
  if (transport_) {
    for (auto& [c, peer] : peers_) transport_->disconnect(c);
    if (role_ == NetRole::Client) transport_->disconnect(kServerConnection);
    // A local list is needed because stop can run while endFrame is iterating over events_, for
    // example from clientWelcome. The events polled here are discarded, since the session is
    // ending.
    std::vector<NetEvent> last;
    transport_->poll(last);
  }
  transport_.reset();
  peers_.clear();
  role_ = NetRole::Offline;
  connected_ = false;
}

void NetSession::registerCommand(int32_t hash, std::string typeName, CommandHandler handler) {
  // The key is the unsigned form because that is what readPackedU32 returns: a hash of -1 is
  // stored and looked up as 4294967295.
  commands_.try_emplace(static_cast<uint32_t>(hash), Command{std::move(typeName), std::move(handler)});
}

void NetSession::registerNetworkedType(std::string typeName, uint8_t channel) {
  networkedTypes_.try_emplace(std::move(typeName), channel);
}

bool NetSession::isNetworkedType(std::string_view typeName) const {
  // The map's transparent comparator lets a string_view be looked up without building a string.
  return networkedTypes_.find(typeName) != networkedTypes_.end();
}

std::vector<NetworkIdentity*> NetSession::objects() const {
  std::vector<NetworkIdentity*> out;
  // Entries whose object is gone are skipped, so callers get no null pointers. The result is a
  // separate list in ascending id order.
  for (auto& [id, ref] : objects_)
    if (ref) out.push_back(ref.get());
  return out;
}

NetworkIdentity* NetSession::findObject(uint32_t netId) const {
  auto it = objects_.find(netId);
  // Null for an unknown id. Message handlers rely on this to recognise ids that were never spawned
  // here or have already been forgotten.
  return it == objects_.end() ? nullptr : it->second.get();
}

int NetSession::faultsOf(ConnectionId c) const {
  auto it = peers_.find(c);
  return it == peers_.end() ? 0 : it->second.faults;
}

// ---- Objects ---------------------------------------------------------------

Object* NetSession::buildPlayer(uint32_t netId, ConnectionId owner, bool local, bool onServer) {
  const std::string& name = settings.playerTemplate;
  auto path = std::filesystem::path(engine_.scenes().assetsDir()) / name;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::error("cannot read the player template " + path.string());
    return nullptr;
  }
  std::stringstream text;
  // The template file holds one object entry, and this wraps it as a scene document for
  // SceneBuilder. The opening text adds no line break, so lines keep their numbers from the file.
  text << "{\"objects\": [" << in.rdbuf() << "\n]}";
  ScenePlan plan;
  try {
    LocatedJson doc = parseLocatedJson(text.str(), path.string());
    plan = SceneBuilder(engine_, engine_.scenes().assetsDir()).build(doc, "player", -1);
  } catch (const JsonError& e) {
    Log::error(e.what());
    return nullptr;
  }
  NetworkIdentity* id = plan.objects.empty() ? nullptr : plan.objects.front()->getComponent<NetworkIdentity>();
  if (!id) {
    Log::error("the player template " + name + " has no NetworkIdentity on its root");
    return nullptr;
  }
  // The identity is filled in before instantiate, so the object enters the scene with its id,
  // owner and role already set. The pointer is used again after the plan is moved, which relies on
  // instantiate keeping the same component.
  id->netId_ = netId;
  id->owner_ = owner;
  id->isLocalPlayer_ = local;
  id->isServer_ = onServer;
  id->template_ = name;
  plan.objects.front()->setName("Player " + std::to_string(netId));
  Object* root = engine_.scenes().instantiate(std::move(plan));
  if (!root) return nullptr;
  // Registered only once instantiation has succeeded, so a failed build leaves no entry behind.
  objects_[netId] = Ref<NetworkIdentity>(id);
  return root;
}

void NetSession::forget(uint32_t netId) {
  auto it = objects_.find(netId);
  if (it == objects_.end()) return;
  // The object may already have been destroyed by other means; then only the map entry is removed.
  // An unknown id is ignored above.
  if (it->second) engine_.destroy(it->second->object());
  objects_.erase(it);
}

NetworkIdentity* NetSession::acceptConnection(ConnectionId c) {
  Object* player = buildPlayer(nextNetId_++, c, false, true);
  Peer& peer = peers_[c];
  // A peer is recorded even when its player could not be built. It then has an empty player
  // reference, which sendPoses and peerGone check for.
  peer.player = player ? Ref<Object>(player) : Ref<Object>();
  peer.commandWindow = now();
  return player ? player->getComponent<NetworkIdentity>() : nullptr;
}

std::vector<uint8_t> NetSession::spawnMessage(NetworkIdentity& id, bool forOwner) {
  NetWriter w;
  w.startMessage(static_cast<uint16_t>(NetMsg::Spawn));
  w.writeNetId(id.netId());
  w.writeString(std::string_view(id.templateName()));
  // The owner flag is the one part that differs between receivers, so the owner and the other
  // peers need separate spawn messages.
  w.writeU8(forOwner ? 1 : 0);
  w.writeVec3(id.transform().position());
  w.writeQuat(id.transform().rotation());
  auto behaviours = id.behaviours();
  w.writePackedU32(static_cast<uint32_t>(behaviours.size()));
  for (NetworkBehaviour* b : behaviours) {
    // Each state goes into its own writer so that its size can be written before it. The client
    // cuts out exactly that many bytes and can tell when a component reads too few or too many.
    NetWriter state;
    b->serialize(state, true);
    w.writePackedU32(static_cast<uint32_t>(state.size()));
    w.writeBytes(state.bytes().data(), state.size());
  }
  return finished(w);
}

std::vector<uint8_t> NetSession::takeUpdateMessage(NetworkIdentity& id) {
  auto behaviours = id.behaviours();
  bool dirty = false;
  for (NetworkBehaviour* b : behaviours) dirty = dirty || b->dirtyBits() != 0;
  // One dirty component is enough to send them all: with three behaviours and one dirty, the
  // message still has three entries, because the client matches states to behaviours by position.
  if (!dirty) return {};
  NetWriter w;
  w.startMessage(static_cast<uint16_t>(NetMsg::Update));
  w.writeNetId(id.netId());
  w.writePackedU32(static_cast<uint32_t>(behaviours.size()));
  for (NetworkBehaviour* b : behaviours) {
    NetWriter state;
    b->serialize(state, false);
    // The bits are cleared after serialize, which would otherwise no longer see what changed.
    b->clearDirtyBits();
    w.writePackedU32(static_cast<uint32_t>(state.size()));
    w.writeBytes(state.bytes().data(), state.size());
  }
  return finished(w);
}

// ---- Sending ---------------------------------------------------------------

void NetSession::sendTo(ConnectionId c, uint8_t channel, const std::vector<uint8_t>& packet) {
  // Skipping empty packets lets callers pass on the result of finished or posesMessage unchecked.
  // The transport may be null when the session is driven by direct calls.
  if (transport_ && !packet.empty()) transport_->send(c, channel, packet);
}

void NetSession::broadcast(uint8_t channel, const std::vector<uint8_t>& packet, ConnectionId except) {
  for (auto& [c, peer] : peers_)
    if (c != except) sendTo(c, channel, packet);
}

bool NetSession::sendCommand(const NetworkBehaviour& from, NetWriter& message, uint8_t channel,
                             std::string_view name) {
  // A host is refused here too, since it has no server link to send over.
  if (role_ != NetRole::Client || !connected_) {
    Log::error("cannot send " + std::string(name) + ": not connected to a server");
    return false;
  }
  // The server enforces ownership as well and counts a violation as a fault, so stopping it here
  // keeps this client from collecting faults.
  if (!from.isLocalPlayer()) {
    Log::error("cannot send " + std::string(name) + ": the object is not the local player's");
    return false;
  }
  // The message is finished in place, so the caller must hand it over still open.
  if (!message.finishMessage()) {
    Log::error("cannot send " + std::string(name) + ": the message is too long");
    return false;
  }
  sendTo(kServerConnection, channel, message.bytes());
  return true;
}

void NetSession::sendUpdates() {
  for (NetworkIdentity* id : objects()) {
    // Built once per object and then shared by all peers: building it clears the dirty bits, so a
    // second build for the next peer would come out empty.
    std::vector<uint8_t> update = takeUpdateMessage(*id);
    if (!update.empty()) broadcast(kReliableChannel, update);
  }
}

// Poses of the objects this peer drives (at the pose rate), and on a server
// every pose that came in since the last frame, passed on to the other peers:
// each peer gets its nearest players' poses as they come and the others'
// at the far rate, which keeps a full server's traffic per client small.
void NetSession::sendPoses() {
  double t = engine_.clock().unscaledTime;
  // At the default rate of 20, a send is due 0.05 s after the last one. The small slack accepts a
  // frame that falls short only by rounding, and the initial lastPoseSend_ far in the past makes
  // the first call due.
  bool due = t - lastPoseSend_ >= 1.0 / settings.poseRate - 1e-6;
  if (due) lastPoseSend_ = t;
  std::vector<PoseEntry> fresh;
  for (NetworkIdentity* id : objects()) {
    auto* nt = id->object().getComponent<NetworkTransform>();
    if (!nt) continue;
    // Objects driven here follow the timer. On a server the others are taken as soon as they have
    // a fresh pose, whatever the timer says.
    if (nt->drivenHere() ? due : (isServer() && nt->takeFreshPose())) fresh.push_back({id, nt});
  }
  if (fresh.empty()) return;
  if (role_ == NetRole::Client) {
    sendTo(kServerConnection, kPoseChannel, posesMessage(fresh));
    return;
  }
  std::vector<Placed> placed;
  for (NetworkIdentity* id : objects()) placed.push_back({id->transform().position(), id->netId(), id->owner()});
  for (auto& [c, peer] : peers_) {
    // Nearness is measured from the peer's own player, so each peer gets its own selection from
    // the same fresh poses.
    std::vector<uint32_t> near = nearestPlayers(placed, peer.player ? peer.player->transform().position() : Vec3(), c);
    std::vector<PoseEntry> chosen;
    for (const PoseEntry& e : fresh) {
      // The owner drives this object itself and must not get its own pose back.
      if (e.id->owner() == c) continue;
      double& last = peer.farPoseSent[e.id->netId()];
      bool isNear = std::find(near.begin(), near.end(), e.id->netId()) != near.end();
      // At the default far rate of 2, a pose last sent at 10.0 s is held back at 10.3 and let
      // through at 10.5. Near sends also update the time, so an object that moves out of range
      // waits a full interval from its last send.
      if (!isNear && t - last < 1.0 / settings.farPoseRate - 1e-6) continue;
      last = t;
      chosen.push_back(e);
    }
    sendTo(c, kPoseChannel, posesMessage(chosen));
  }
}

std::vector<uint8_t> NetSession::posesMessage(const std::vector<PoseEntry>& entries) {
  if (entries.empty()) return {};
  NetWriter w;
  w.startMessage(static_cast<uint16_t>(NetMsg::Poses));
  w.writePackedU32(static_cast<uint32_t>(entries.size()));
  for (const PoseEntry& e : entries) {
    w.writeNetId(e.id->netId());
    writePose(w, e.nt->latestPose());
  }
  return finished(w);
}

// The ids of the settings.nearPlayers objects closest to `here`, not owned by `except`.
std::vector<uint32_t> NetSession::nearestPlayers(const std::vector<Placed>& placed, Vec3 here,
                                                 ConnectionId except) const {
  std::vector<std::pair<float, uint32_t>> ranked;
  ranked.reserve(placed.size());
  for (const Placed& p : placed)
    if (p.owner != except) ranked.push_back({(p.position - here).sqrMagnitude(), p.netId});
  // With fewer candidates than nearPlayers, all of them are returned. Only the first k entries get
  // sorted; equal distances are ordered by net id, and squared distances rank the same as real
  // ones.
  std::size_t k = std::min(settings.nearPlayers, ranked.size());
  std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(k), ranked.end());
  std::vector<uint32_t> out;
  for (std::size_t i = 0; i < k; ++i) out.push_back(ranked[i].second);
  return out;
}

// ---- Receiving -------------------------------------------------------------

void NetSession::endFrame() {
  if (!transport_) return;
  events_.clear();
  transport_->poll(events_);
  // A handler can end the session and reset transport_, which is why the steps below test the
  // role, connected_ and the transport again.
  for (NetEvent& e : events_) handleEvent(e);
  if (role_ == NetRole::Client) checkConnectTimeout();
  // Sent after the events are handled, so state changed by a command goes out in the same frame.
  if (isServer()) sendUpdates();
  if (connected_) sendPoses();
  events_.clear();
  if (transport_) transport_->poll(events_);
  for (NetEvent& e : events_) handleEvent(e);
}

void NetSession::checkConnectTimeout() {
  if (connected_ || !transport_ || now() - connectStarted_ < settings.connectTimeout) return;
  Log::error("cannot connect to " + serverAddress_ + ": no answer within " +
             std::to_string(static_cast<int>(settings.connectTimeout)) + " s");
  engine_.markFailed();
  stop();
}

void NetSession::handleEvent(NetEvent& e) {
  switch (e.kind) {
    case NetEvent::Kind::Connected:
      if (!isServer()) return;  // a client waits for the welcome
      // The extra slot opened in startServer lets this peer connect and hear the reason. It gets
      // no entry in peers_, so its later disconnect event is ignored by peerGone.
      if (peers_.size() >= settings.maxPlayers) {
        NetWriter w;
        w.startMessage(static_cast<uint16_t>(NetMsg::Refused));
        w.writeString(std::string_view("the server is full (" + std::to_string(settings.maxPlayers) + " players)"));
        sendTo(e.connection, kReliableChannel, finished(w));
        transport_->disconnect(e.connection);
        Log::info(connectionName(e.connection) + " refused: the server is full");
        return;
      }
      {
        NetWriter w;
        w.startMessage(static_cast<uint16_t>(NetMsg::Welcome));
        w.writeU16(kNetProtocolVersion);
        Scene* scene = engine_.scenes().activeScene();
        w.writeString(std::string_view(scene ? scene->name() : std::string()));
        // The welcome has to go out before any spawn: the reliable channel keeps the order, and a
        // client rejects a spawn that arrives before it is connected.
        sendTo(e.connection, kReliableChannel, finished(w));
        NetworkIdentity* player = acceptConnection(e.connection);
        // The new player is already registered, so this loop sends the newcomer its own object,
        // flagged as owned, along with all the others. The broadcast below then tells the
        // remaining peers about the new player only.
        for (NetworkIdentity* id : objects())
          sendTo(e.connection, kReliableChannel, spawnMessage(*id, id == player));
        if (player) broadcast(kReliableChannel, spawnMessage(*player, false), e.connection);
        Log::info(connectionName(e.connection) + " joined");
      }
      return;
    case NetEvent::Kind::Disconnected:
      if (isServer()) {
        peerGone(e.connection);
      } else if (connected_) {
        Log::error("the connection to the server " + serverAddress_ + " was lost");
        // A client that had joined removes the copies it was given. Losing an established
        // connection does not mark the engine as failed, unlike a connection attempt that ends
        // before the welcome.
        for (auto& [id, ref] : objects_)
          if (ref) engine_.destroy(ref->object());
        objects_.clear();
        connected_ = false;
        transport_.reset();
        role_ = NetRole::Offline;
      } else {
        Log::error("cannot connect to " + serverAddress_ + ": the server did not answer");
        engine_.markFailed();
        transport_.reset();
        role_ = NetRole::Offline;
      }
      return;
    case NetEvent::Kind::Received: receive(e.connection, e.channel, e.data); return;
  }
}

void NetSession::peerGone(ConnectionId c) {
  auto it = peers_.find(c);
  if (it == peers_.end()) return;
  if (it->second.player) {
    NetworkIdentity* id = it->second.player->getComponent<NetworkIdentity>();
    if (id) {
      NetWriter w;
      w.startMessage(static_cast<uint16_t>(NetMsg::Destroy));
      w.writeNetId(id->netId());
      // The id is copied because forget destroys the object that holds it. The peer is erased
      // before the broadcast so that the Destroy message is not sent to the connection that left.
      uint32_t netId = id->netId();
      peers_.erase(it);
      broadcast(kReliableChannel, finished(w));
      forget(netId);
    }
  }
  // Covers a peer without a player; after the branch above it finds nothing to erase.
  peers_.erase(c);
  Log::info(connectionName(c) + " left");
}

void NetSession::dropPeer(ConnectionId c, const std::string& reason) {
  NetWriter w;
  w.startMessage(static_cast<uint16_t>(NetMsg::Refused));
  w.writeString(std::string_view(reason));
  sendTo(c, kReliableChannel, finished(w));
  if (transport_) transport_->disconnect(c);
  Log::error(connectionName(c) + " disconnected: " + reason);
  // Cleaned up at once instead of waiting for the transport's event. If a Disconnected event
  // follows, peerGone finds no such peer and returns.
  peerGone(c);
}

void NetSession::fault(ConnectionId from, const std::string& what) {
  if (!isServer()) {
    Log::error("dropped a message from the server: " + what);
    if (++serverFaults_ >= settings.maxFaults && transport_) {
      Log::error("the server sends malformed messages; disconnecting");
      // A made-up Disconnected event sends this case through the same cleanup as a real loss of
      // the connection.
      NetEvent lost{NetEvent::Kind::Disconnected, kServerConnection, 0, {}};
      transport_->disconnect(kServerConnection);
      handleEvent(lost);
    }
    return;
  }
  auto it = peers_.find(from);
  if (it == peers_.end()) return;
  Log::error("dropped a message from " + connectionName(from) + ": " + what);
  // With the default limit, the eighth fault drops the peer. That erases its entry, so neither the
  // iterator nor the peer may be used afterwards.
  if (++it->second.faults >= settings.maxFaults) dropPeer(from, "too many malformed messages");
}

void NetSession::receive(ConnectionId from, uint8_t channel, std::span<const uint8_t> packet) {
  uint16_t type = 0;
  std::span<const uint8_t> payload;
  if (!unframe(packet, type, payload)) {
    fault(from, "bad framing (" + std::to_string(packet.size()) + " bytes)");
    return;
  }
  NetReader r(payload);
  try {
    // A host takes the server branch, since isServer is true for it.
    if (isServer())
      handleServerMessage(from, type, r);
    else
      handleClientMessage(type, r);
  } catch (const NetReadError& e) {
    fault(from, std::string(e.what()) + " (message type " + std::to_string(type) + ")");
  }
}

void NetSession::handleServerMessage(ConnectionId from, uint16_t type, NetReader& r) {
  // A peer dropped earlier in the same batch may still have packets waiting; they are ignored
  // here.
  if (!peers_.count(from)) return;
  switch (static_cast<NetMsg>(type)) {
    case NetMsg::Command: serverCommand(from, r); return;
    case NetMsg::Poses: serverPoses(from, r); return;
    default: throw NetReadError("unexpected message type");
  }
}

void NetSession::serverCommand(ConnectionId from, NetReader& r) {
  uint32_t hash = r.readPackedU32();
  uint32_t netId = r.readNetId();
  auto cmd = commands_.find(hash);
  if (cmd == commands_.end()) throw NetReadError("unknown command " + std::to_string(hash));
  NetworkIdentity* id = findObject(netId);
  if (!id) throw NetReadError("command for unknown object " + std::to_string(netId));
  if (id->owner() != from) {
    fault(from, "command for object " + std::to_string(netId) + " refused: not its owner");
    // fault may have dropped the peer, so nothing after it may touch the peer's record.
    return;
  }
  Peer& peer = peers_[from];
  double t = now();
  // A window opens with the first command at least one second after the previous window began: one
  // begun at 5.0 s lasts until a command arrives at 6.0 or later.
  if (t - peer.commandWindow >= 1.0) {
    peer.commandWindow = t;
    peer.commandsInWindow = 0;
    peer.warnedRate = false;
  }
  // With the default of 20, the 21st command in a window is dropped with a log line and the 22nd
  // silently. Dropped commands don't count as faults.
  if (++peer.commandsInWindow > settings.maxCommandsPerSecond) {
    if (!peer.warnedRate) Log::error(connectionName(from) + " sends commands too fast; dropping some");
    peer.warnedRate = true;
    return;
  }
  Component* target = id->object().getComponent(cmd->second.typeName);
  if (!target) throw NetReadError("object " + std::to_string(netId) + " has no " + cmd->second.typeName);
  // The reader now stands at the arguments, which the handler decodes itself.
  cmd->second.handler(*target, r);
}

void NetSession::serverPoses(ConnectionId from, NetReader& r) {
  uint32_t n = r.readPackedU32();
  // Checked before the loop: a message cannot validly name more objects than the server holds.
  if (n > objects_.size()) throw NetReadError("too many poses");
  struct In {
    NetworkTransform* nt;
    Pose p;
  };
  std::vector<In> in;
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t netId = r.readNetId();
    Pose p = readPose(r);
    NetworkIdentity* id = findObject(netId);
    if (!id || id->owner() != from) throw NetReadError("pose for object " + std::to_string(netId) + " refused: not its owner");
    // The pose has been read by now, so an owned object without a NetworkTransform can be skipped
    // without losing the place in the message.
    if (auto* nt = id->object().getComponent<NetworkTransform>()) in.push_back({nt, p});
  }
  r.expectEnd();
  // Applied only after the whole message has passed, so a bad third pose leaves the first two
  // unapplied. Snapshots carry this engine's arrival time, as the message has no time of its own.
  for (const In& i : in) i.nt->addSnapshot(engine_.clock().unscaledTime, i.p.position, i.p.rotation);
}

void NetSession::handleClientMessage(uint16_t type, NetReader& r) {
  switch (static_cast<NetMsg>(type)) {
    case NetMsg::Welcome: clientWelcome(r); return;
    case NetMsg::Refused: {
      std::string reason = r.readString();
      Log::error("the server " + serverAddress_ + " refused us: " + reason);
      // The same message also ends an established connection, and then the engine is not marked as
      // failed. The transport stays open here, as the server's disconnect arrives as a separate
      // event.
      if (!connected_) engine_.markFailed();
      return;
    }
    case NetMsg::Spawn: clientSpawn(r); return;
    case NetMsg::Update: clientUpdate(r); return;
    case NetMsg::Destroy: {
      uint32_t netId = r.readNetId();
      r.expectEnd();
      forget(netId);
      return;
    }
    case NetMsg::Poses: clientPoses(r); return;
    default: throw NetReadError("unexpected message type");
  }
}

void NetSession::clientWelcome(NetReader& r) {
  uint16_t version = r.readU16();
  std::string scene = r.readString();
  r.expectEnd();
  Scene* here = engine_.scenes().activeScene();
  // Both sides must run the same protocol version and have the same active scene, because spawns
  // add only player objects and do not carry the scene itself.
  if (version != kNetProtocolVersion || !here || here->name() != scene) {
    Log::error("cannot join " + serverAddress_ + ": it runs scene \"" + scene + "\" (protocol " +
               std::to_string(version) + "), we run \"" + (here ? here->name() : "") + "\"");
    engine_.markFailed();
    stop();
    return;
  }
  connected_ = true;
  Log::info("connected to " + serverAddress_);
}

void NetSession::clientSpawn(NetReader& r) {
  uint32_t netId = r.readNetId();
  std::string templ = r.readString();
  bool local = (r.readU8() & 1) != 0;
  Vec3 position = r.readVec3();
  Quat rotation = r.readQuat();
  uint32_t count = r.readPackedU32();
  std::vector<NetReader> states;
  // The cap of 64 keeps a huge count from growing the list; entries beyond it stay unread and make
  // expectEnd throw.
  for (uint32_t i = 0; i < count && i < 64; ++i) states.push_back(r.sub(r.readPackedU32()));
  r.expectEnd();
  if (!connected_) throw NetReadError("spawn before the welcome");
  if (templ != settings.playerTemplate) throw NetReadError("unknown template \"" + templ + "\"");
  if (findObject(netId)) throw NetReadError("object " + std::to_string(netId) + " exists already");
  // The message doesn't carry the owner's connection id, so the client records kServerConnection
  // for its own player and kLocalOnly for the others.
  Object* o = buildPlayer(netId, local ? kServerConnection : kLocalOnly, local, false);
  if (!o) return;
  o->transform().setPositionAndRotation(position, rotation);
  auto behaviours = o->getComponent<NetworkIdentity>()->behaviours();
  try {
    if (behaviours.size() != states.size()) throw NetReadError("state count does not match the template");
    for (std::size_t i = 0; i < states.size(); ++i) {
      behaviours[i]->deserialize(states[i], true);
      states[i].expectEnd();
    }
  } catch (const NetReadError&) {
    // Removes the half-initialised object, so that a later spawn with the same id is not refused
    // as a duplicate, then rethrows so that receive counts the fault.
    forget(netId);
    throw;
  }
}

void NetSession::clientUpdate(NetReader& r) {
  uint32_t netId = r.readNetId();
  uint32_t count = r.readPackedU32();
  std::vector<NetReader> states;
  for (uint32_t i = 0; i < count && i < 64; ++i) states.push_back(r.sub(r.readPackedU32()));
  r.expectEnd();
  NetworkIdentity* id = findObject(netId);
  if (!id) throw NetReadError("update for unknown object " + std::to_string(netId));
  auto behaviours = id->behaviours();
  // States are matched to behaviours by position, so the counts must agree before the loop indexes
  // both lists.
  if (behaviours.size() != states.size()) throw NetReadError("state count does not match the object");
  for (std::size_t i = 0; i < states.size(); ++i) {
    behaviours[i]->deserialize(states[i], false);
    states[i].expectEnd();
  }
}

void NetSession::clientPoses(NetReader& r) {
  uint32_t n = r.readPackedU32();
  struct In {
    uint32_t netId;
    Pose p;
  };
  if (n > 0xFFFF) throw NetReadError("too many poses");
  std::vector<In> in;
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t netId = r.readNetId();
    in.push_back({netId, readPose(r)});
  }
  r.expectEnd();
  // Unlike on the server, an unknown id is skipped without a fault: poses use a different channel
  // from spawns and destroys, so they can arrive before the one or after the other. Objects driven
  // here keep their own motion.
  for (const In& i : in)
    if (NetworkIdentity* id = findObject(i.netId))
      if (auto* nt = id->object().getComponent<NetworkTransform>(); nt && !nt->drivenHere())
        nt->addSnapshot(engine_.clock().unscaledTime, i.p.position, i.p.rotation);
}

void NetSession::sceneUnloading(Scene& scene) {
  // Removes the entries of the unloading scene and those already empty, without destroying objects
  // itself. Using the iterator returned by erase keeps the loop valid.
  for (auto it = objects_.begin(); it != objects_.end();)
    it = (!it->second || it->second->object().scene() == &scene) ? objects_.erase(it) : std::next(it);
}

}  // namespace skidpad
