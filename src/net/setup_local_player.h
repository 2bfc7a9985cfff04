// SetupLocalPlayer: the networked player's name. `pname` is owned by the
// server and copied to every client; each frame it is shown on the object's
// 3D text label. The local player's copy makes the follow camera follow it
// and draws a text field and a "Change" button that sends the new name to
// the server as the command CmdChangeName.
#pragma once

#include "core/net/network_behaviour.h"

#include <cstdint>
#include <string>

namespace skidpad {

class SetupLocalPlayer final : public NetworkBehaviour {
 public:
  std::string pname = "player";

  // Identifies CmdChangeName on the wire.
  static constexpr int32_t kCmdCmdChangeName = 357525898;

  // The name as a synchronised value: writing a different name marks dirty bit 1.
  const std::string& Networkpname() const { return pname; }
  void setNetworkpname(const std::string& value);

  void onCreate() override;
  void beforeFirstFrame() override;
  void onFrame() override;
  void onGui() override;

  // Server: the command itself.
  void CmdChangeName(const std::string& newName);
  // Client: sends the command (or, on the host's own player, runs it).
  void CallCmdChangeName(const std::string& newName);

  bool serialize(NetWriter& writer, bool initialState) override;
  void deserialize(NetReader& reader, bool initialState) override;

  static void describe(TypeBuilder<SetupLocalPlayer>& b);

 protected:
  // The handler registered for kCmdCmdChangeName.
  static void InvokeCmdCmdChangeName(Component& obj, NetReader& reader);

 private:
  void showName();
};

}  // namespace skidpad
