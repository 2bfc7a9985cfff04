// The browser build has no network transport yet (a page cannot open UDP
// sockets): every attempt to host or join fails with a clear reason.
#include "platform/net/enet_transport.h"

namespace skidpad {

namespace {

class NoNetTransport final : public NetTransport {
 public:
  bool listen(uint16_t, std::size_t, std::string& error) override { return refuse(error); }
  bool connect(const std::string&, uint16_t, std::string& error) override { return refuse(error); }
  uint16_t boundPort() const override { return 0; }
  void send(ConnectionId, uint8_t, std::span<const uint8_t>) override {}
  void disconnect(ConnectionId) override {}
  void poll(std::vector<NetEvent>&) override {}

 private:
  static bool refuse(std::string& error) {
    error = "networked play is not available in the browser";
    return false;
  }
};

}  // namespace

std::unique_ptr<NetTransport> makeEnetTransport() { return std::make_unique<NoNetTransport>(); }

}  // namespace skidpad
