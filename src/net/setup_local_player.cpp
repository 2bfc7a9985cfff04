// SetupLocalPlayer: name label, name field and the CmdChangeName command.
#include "net/setup_local_player.h"

#include "cameras/smooth_camera_follow.h"
#include "core/engine/engine.h"
#include "core/log.h"
#include "core/net/net_message.h"
#include "core/net/net_session.h"
#include "core/object/object.h"
#include "core/registry/type_registry.h"
#include "core/render/text_mesh.h"
#include "core/ui/gui.h"

namespace skidpad {

// Carries a player's name from the local text field to the server and out to the clients. The
// button sends the typed name as a command, whose handler on the server stores it through the
// setter. The dirty bit set there makes serialize write the name, and deserialize stores it in the
// receiving copy. The label is refreshed from pname each frame, so a received name needs no
// further notice.
void SetupLocalPlayer::describe(TypeBuilder<SetupLocalPlayer>& b) {
  b.field("pname", &SetupLocalPlayer::pname).operation("CallCmdChangeName", &SetupLocalPlayer::CallCmdChangeName);
}

void SetupLocalPlayer::setNetworkpname(const std::string& value) {
  // An unchanged value leaves the dirty bit alone, so the text field handing back the same text on
  // each GUI pass marks nothing.
  if (value == pname) return;
  setDirtyBit(1);
  pname = value;
}

void SetupLocalPlayer::onCreate() {
  pname = "player";
  NetSession& net = session();
  net.registerCommand(kCmdCmdChangeName, "SetupLocalPlayer", &SetupLocalPlayer::InvokeCmdCmdChangeName);
  net.registerNetworkedType("SetupLocalPlayer", kReliableChannel);
}

void SetupLocalPlayer::beforeFirstFrame() {
  if (isLocalPlayer()) SmoothCameraFollow::SetTarget(engine(), &transform());
}

void SetupLocalPlayer::showName() {
  if (auto* label = object().getComponentInChildren<TextMesh>()) label->text = pname;
}

void SetupLocalPlayer::onFrame() { showName(); }

void SetupLocalPlayer::onGui() {
  if (!isLocalPlayer()) return;
  Gui& gui = Gui::of(engine());
  const float y = static_cast<float>(gui.screenHeight() - 40);
  // Typing changes this copy's pname at once; on a pure client the server learns of it only
  // through the button.
  setNetworkpname(gui.textField(Rect(25, y, 100, 30), pname));
  if (gui.button(Rect(130, y, 80, 30), "Change")) CallCmdChangeName(pname);
}

void SetupLocalPlayer::CmdChangeName(const std::string& newName) {
  setNetworkpname(newName);
  showName();
}

void SetupLocalPlayer::CallCmdChangeName(const std::string& newName) {
  if (!isClient()) {
    Log::error("Command function CmdChangeName called on server.");
    return;
  }
  // On a host the server's copy is this very object, so the command runs directly and no message
  // is built.
  if (isOnServer()) {
    CmdChangeName(newName);
    return;
  }
  NetWriter w;
  w.startMessage(static_cast<uint16_t>(NetMsg::Command));
  w.writePackedU32(static_cast<uint32_t>(kCmdCmdChangeName));
  // The net id names the object the command is for and goes ahead of the name, because the handler
  // reads nothing but the name.
  w.writeNetId(netId());
  if (!w.writeString(std::string_view(newName))) {
    Log::error("CmdChangeName: the name is too long to send");
    return;
  }
  sendCommand(w, kReliableChannel, "CmdChangeName");
}

void SetupLocalPlayer::InvokeCmdCmdChangeName(Component& obj, NetReader& reader) {
  if (!NetSession::of(obj.engine()).isServer()) {
    Log::error("Command CmdChangeName called on client.");
    return;
  }
  std::string name = reader.readString();
  // The cast is unchecked and relies on onCreate having registered this handler for
  // SetupLocalPlayer.
  static_cast<SetupLocalPlayer&>(obj).CmdChangeName(name);
}

bool SetupLocalPlayer::serialize(NetWriter& writer, bool initialState) {
  // A name too long for the wire (typed on a host) goes out empty.
  auto writeName = [&] {
    if (!writer.writeString(std::string_view(pname))) writer.writeString(std::string_view());
  };
  if (initialState) {
    writeName();
    return true;
  }
  // An update starts with the mask even when it is 0, since deserialize reads it to learn whether
  // a name follows.
  writer.writePackedU32(dirtyBits());
  if (!(dirtyBits() & 1)) return false;
  writeName();
  return true;
}

void SetupLocalPlayer::deserialize(NetReader& reader, bool initialState) {
  // The initial state carries no mask, so the short circuit must skip reading one, or it would
  // consume part of the name.
  if (!initialState && !(reader.readPackedU32() & 1)) return;
  std::string name = reader.readString();
  // Assigning directly, not through the setter, keeps a received name from marking this copy
  // dirty.
  pname = std::move(name);
}

}  // namespace skidpad
