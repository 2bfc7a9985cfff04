// NetSession: the engine's networked mode. One per engine; it runs as a
// dedicated server, a client, or a host (a server whose own player is a local
// client sharing the server's objects). It spawns a player object for every
// connection from the player template on every peer, copies the server-owned
// state of networked components to the clients (everything on spawn, then
// whatever has dirty bits), routes client commands by hash to the handler
// registered for them, and passes players' poses around.
//
// Network events are handled between frames (at the end of each frame).
// Everything read from a peer is checked: a malformed message is dropped
// before it touches any state and counts as a fault; a peer with too many
// faults is disconnected. Commands and poses are taken only from the
// connection that owns the object they name, commands at a bounded rate.
#pragma once

#include "core/engine/engine_module.h"
#include "core/math/vec3.h"
#include "core/net/net_reader.h"
#include "core/net/net_transport.h"
#include "core/net/net_writer.h"
#include "core/object/ref.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skidpad {

class Component;
class Engine;
class NetworkBehaviour;
class NetworkIdentity;
class NetworkTransform;
class Object;

enum class NetRole { Offline, Server, Client, Host };
const char* netRoleName(NetRole role);

struct NetSettings {
  // The object entry (as in a scene file, under the assets directory) every
  // player object is built from.
  std::string playerTemplate = "net/player.json";
  std::size_t maxPlayers = 64;
  // Poses sent per second by the driving peer; the server passes each on at
  // once to the peers whose players are among the `nearPlayers` nearest, and
  // at `farPoseRate` to the others.
  float poseRate = 20;
  std::size_t nearPlayers = 6;
  float farPoseRate = 2;
  // Seconds a client waits for the server's welcome.
  double connectTimeout = 10;
  // Malformed messages after which a peer is disconnected.
  int maxFaults = 8;
  // Commands a connection may send per second; more are dropped.
  int maxCommandsPerSecond = 20;
};

class NetSession final : public EngineModule {
 public:
  using CommandHandler = std::function<void(Component& target, NetReader& reader)>;

  explicit NetSession(Engine& engine);
  ~NetSession() override;
  // The engine's session, added on first use.
  static NetSession& of(Engine& engine);

  NetSettings settings;

  // Starts a dedicated server (host = false) or a host on `port` (0: any free
  // port). False, with the reason logged, when the port cannot be opened.
  bool startServer(std::unique_ptr<NetTransport> transport, uint16_t port, bool host);
  // Starts connecting to a server; the outcome is logged.
  bool startClient(std::unique_ptr<NetTransport> transport, const std::string& host, uint16_t port);
  void stop();

  NetRole role() const { return role_; }
  bool isServer() const { return role_ == NetRole::Server || role_ == NetRole::Host; }
  bool isClient() const { return role_ == NetRole::Client || role_ == NetRole::Host; }
  // A client that got the server's welcome (a host always is).
  bool connected() const { return connected_; }
  uint16_t port() const { return transport_ ? transport_->boundPort() : 0; }
  const NetTransport* transport() const { return transport_.get(); }

  // Registers the handler of a command hash for components of `typeName`;
  // registering the same hash again is a no-op.
  void registerCommand(int32_t hash, std::string typeName, CommandHandler handler);
  // Registers a networked component type with its channel.
  void registerNetworkedType(std::string typeName, uint8_t channel);
  bool hasCommand(int32_t hash) const { return commands_.count(static_cast<uint32_t>(hash)) != 0; }
  bool isNetworkedType(std::string_view typeName) const;

  // Sends a finished-by-the-session command message to the server. Refused
  // (false, logged) with no connection or when `from` is not the local player's.
  bool sendCommand(const NetworkBehaviour& from, NetWriter& message, uint8_t channel, std::string_view name);

  // Every spawned object this peer holds, by network instance id.
  std::vector<NetworkIdentity*> objects() const;
  NetworkIdentity* findObject(uint32_t netId) const;

  // Handles one packet as if it came from `from` (the session's own path for
  // every received packet; tests and the fuzzer feed it directly).
  void receive(ConnectionId from, uint8_t channel, std::span<const uint8_t> packet);
  // Messages of a spawned object as the server would send them.
  std::vector<uint8_t> spawnMessage(NetworkIdentity& id, bool forOwner);
  // The state update of `id` (empty when nothing is dirty); clears its dirty bits.
  std::vector<uint8_t> takeUpdateMessage(NetworkIdentity& id);
  // Server side: the connection count and the faults a connection has made.
  std::size_t connectionCount() const { return peers_.size(); }
  int faultsOf(ConnectionId c) const;
  // Server side: pretend `c` connected (tests drive the session without a transport).
  NetworkIdentity* acceptConnection(ConnectionId c);

  void endFrame() override;
  void sceneUnloading(Scene& scene) override;

 private:
  struct Peer {
    Ref<Object> player;
    int faults = 0;
    double commandWindow = 0;
    int commandsInWindow = 0;
    bool warnedRate = false;
    // When each other object's pose last went to this peer.
    std::map<uint32_t, double> farPoseSent;
  };
  struct PoseEntry {
    NetworkIdentity* id;
    NetworkTransform* nt;
  };
  struct Placed {
    Vec3 position;
    uint32_t netId;
    ConnectionId owner;
  };
  struct Command {
    std::string typeName;
    CommandHandler handler;
  };

  void handleEvent(NetEvent& event);
  void handleServerMessage(ConnectionId from, uint16_t type, NetReader& r);
  void handleClientMessage(uint16_t type, NetReader& r);
  void serverCommand(ConnectionId from, NetReader& r);
  void serverPoses(ConnectionId from, NetReader& r);
  void clientWelcome(NetReader& r);
  void clientSpawn(NetReader& r);
  void clientUpdate(NetReader& r);
  void clientPoses(NetReader& r);
  void fault(ConnectionId from, const std::string& what);
  void dropPeer(ConnectionId c, const std::string& reason);
  void peerGone(ConnectionId c);

  Object* buildPlayer(uint32_t netId, ConnectionId owner, bool local, bool onServer);
  void adopt(Object& player);
  void forget(uint32_t netId);
  void sendTo(ConnectionId c, uint8_t channel, const std::vector<uint8_t>& packet);
  void broadcast(uint8_t channel, const std::vector<uint8_t>& packet, ConnectionId except = kLocalOnly);
  void sendUpdates();
  void sendPoses();
  std::vector<uint8_t> posesMessage(const std::vector<PoseEntry>& entries);
  std::vector<uint32_t> nearestPlayers(const std::vector<Placed>& placed, Vec3 here, ConnectionId except) const;
  void checkConnectTimeout();
  double now() const;

  static constexpr ConnectionId kLocalOnly = 0xFFFFFFFEu;

  Engine& engine_;
  NetRole role_ = NetRole::Offline;
  std::unique_ptr<NetTransport> transport_;
  bool connected_ = false;
  std::string serverAddress_;
  double connectStarted_ = 0;
  std::map<ConnectionId, Peer> peers_;
  std::map<uint32_t, Ref<NetworkIdentity>> objects_;
  std::map<uint32_t, Command> commands_;
  std::map<std::string, uint8_t, std::less<>> networkedTypes_;
  uint32_t nextNetId_ = 1;
  double lastPoseSend_ = -1e9;
  int serverFaults_ = 0;
  std::vector<NetEvent> events_;
};

}  // namespace skidpad
