// NetTransport: how packets travel between peers. The session speaks to it
// only: ENet stands behind it in a real game, an in-memory loopback in tests.
// A server listens and has many connections; a client connects to one server,
// whose connection id is then kServerConnection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace skidpad {

using ConnectionId = uint32_t;
inline constexpr ConnectionId kServerConnection = 0;

struct NetEvent {
  enum class Kind { Connected, Disconnected, Received };
  Kind kind = Kind::Received;
  ConnectionId connection = 0;
  uint8_t channel = 0;
  std::vector<uint8_t> data;
};

class NetTransport {
 public:
  virtual ~NetTransport() = default;
  // Starts listening on `port` (0: any free port, see boundPort()); false with
  // `error` set when that cannot be done.
  virtual bool listen(uint16_t port, std::size_t maxConnections, std::string& error) = 0;
  // Starts connecting; the Connected (or Disconnected) event tells the outcome.
  virtual bool connect(const std::string& host, uint16_t port, std::string& error) = 0;
  // The port a listening transport got.
  virtual uint16_t boundPort() const = 0;
  // Queues a packet; channel 0 is reliable and ordered, channel 1 unreliable.
  virtual void send(ConnectionId to, uint8_t channel, std::span<const uint8_t> packet) = 0;
  virtual void disconnect(ConnectionId who) = 0;
  // Sends what is queued and appends what arrived since the last call.
  virtual void poll(std::vector<NetEvent>& out) = 0;
  // Bytes handed to send() and received, for reports and benchmarks.
  uint64_t bytesSent = 0;
  uint64_t bytesReceived = 0;
};

// Makes the transport of real games; the platform sets it (ENet).
using NetTransportFactory = std::unique_ptr<NetTransport> (*)();

}  // namespace skidpad
