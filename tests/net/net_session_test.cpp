// The networked mode in one process: peers on a loopback hub playing the
// networked scene. The command and state bytes, typing versus "Change" on a
// host and on a client, and what the server refuses.
#include "net/net_fixture.h"

#include "core/log.h"
#include "core/net/network_transform.h"
#include "core/net/pose_codec.h"
#include "core/physics/rigidbody.h"
#include "core/ui/gui.h"

#include <gtest/gtest.h>

#include <map>

namespace skidpad::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Looks through every line still held in the log, so a match may come from any peer of the test:
// all of them share one log.
bool logged(const std::string& part) {
  for (const LogLine& l : Log::lines())
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

// A press and release of the pointer at (x, y) over two frames, then typing.
void click(NetFixture& net, NetPeer& peer, float x, float y) {
  Input& in = peer.engine().input();
  in.setPointer(Vec3(x, y, 0));
  in.setPointerButton(0, true);
  // Press and release each get a frame, so the GUI sees both changes. All peers run in these
  // frames, so a click also moves the network on by two.
  net.run(1);
  in.setPointerButton(0, false);
  net.run(1);
}
constexpr float kFieldX = 60, kButtonX = 170, kControlsY = 720 - 25;  // the headless screen is 720 high

// Builds the command by hand, so a test can pass it straight to the server's receive() with any
// object id or damaged bytes, without going through the client's own sending code.
Bytes commandBytes(uint32_t netId, const std::string& name) {
  NetWriter w;
  w.startMessage(static_cast<uint16_t>(NetMsg::Command));
  w.writePackedU32(static_cast<uint32_t>(SetupLocalPlayer::kCmdCmdChangeName));
  w.writeNetId(netId);
  w.writeString(std::string_view(name));
  w.finishMessage();
  return w.bytes();
}

struct NetSessionTest : ::testing::Test {
  // The log is shared by the whole process; without clearing it, logged() could match a line left
  // by an earlier test.
  void SetUp() override { Log::clear(); }
  NetFixture net;
};

// Net ids are handed out in the order the players join, starting at 1. The host's own player takes
// 1 and the clients take 2 and 3; the other tests rely on this numbering.
TEST_F(NetSessionTest, EveryPeerSpawnsEveryPlayerNamedPlayer) {
  NetPeer& host = net.server(true);
  NetPeer& a = net.client();
  NetPeer& b = net.client();
  net.run(10);
  for (NetPeer* p : {&host, &a, &b}) {
    ASSERT_EQ(p->net().objects().size(), 3u);
    for (uint32_t id = 1; id <= 3; ++id) EXPECT_EQ(p->player(id)->pname, "player");
  }
  EXPECT_EQ(host.localPlayer()->netId(), 1u);
  EXPECT_EQ(a.localPlayer()->netId(), 2u);
  EXPECT_EQ(b.localPlayer()->netId(), 3u);
}

// The first two bytes hold the payload length, low byte first: 14 bytes in all less the 4 of the
// header gives 0x0A. The type follows in two bytes, then the packed command hash in five, the
// object id 3 in one, and the string as a two-byte length and its letters.
TEST_F(NetSessionTest, TheCommandMessageOfNameAbFromObject3IsByteExact) {
  net.server(true);
  net.client();
  NetPeer& b = net.client();
  net.run(10);
  b.localPlayer()->CallCmdChangeName("ab");
  auto commands = b.sentOfType(NetMsg::Command);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].bytes, (Bytes{0x0A, 0x00, 0x05, 0x00, 0xFB, 0x8A, 0x69, 0x4F, 0x15, 0x03, 0x02, 0x00, 0x61, 0x62}));
  EXPECT_EQ(commands[0].channel, 0);
}

TEST_F(NetSessionTest, InitialAndUpdateStateBytes) {
  // This server has no player of its own, so the client's player gets id 1.
  NetPeer& server = net.server(false);
  NetPeer& client = net.client();
  net.run(10);
  SetupLocalPlayer& p = *server.player(1);
  NetWriter initial, clean, changed;
  // The initial state carries no mask byte: just the string, as a two-byte length of 6 and the
  // letters.
  EXPECT_TRUE(p.serialize(initial, true));
  EXPECT_EQ(initial.bytes(), (Bytes{6, 0, 'p', 'l', 'a', 'y', 'e', 'r'}));
  // With nothing changed, serialize() returns false but still writes its mask byte, 0. Callers
  // must go by the result and not by whether bytes were written.
  EXPECT_FALSE(p.serialize(clean, false));
  EXPECT_EQ(clean.bytes(), (Bytes{0}));

  // Called directly on the server, this is the code a received command ends in. It marks bit 0 as
  // dirty, and that mask, 1, leads the update before the length 3 and the name.
  p.CmdChangeName("Bob");
  EXPECT_EQ(p.dirtyBits(), 1u);
  EXPECT_TRUE(p.serialize(changed, false));
  EXPECT_EQ(changed.bytes(), (Bytes{1, 3, 0, 'B', 'o', 'b'}));

  // The update on the wire ends with that state, and the client stores it.
  server.sent.clear();
  net.run(2);
  auto updates = server.sentOfType(NetMsg::Update);
  // Two frames ran but only one update went out, so sending it must have cleared the dirty bit.
  ASSERT_EQ(updates.size(), 1u);
  const Bytes tail{1, 3, 0, 'B', 'o', 'b'};
  ASSERT_GE(updates[0].bytes.size(), tail.size());
  // Only the end is compared, because the message header and the object's id come before the
  // state.
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), updates[0].bytes.end() - tail.size()));
  EXPECT_EQ(client.player(1)->pname, "Bob");

  // The same name again is no change: no dirty bit, no update.
  server.sent.clear();
  p.CmdChangeName("Bob");
  EXPECT_EQ(p.dirtyBits(), 0u);
  net.run(2);
  EXPECT_TRUE(server.sentOfType(NetMsg::Update).empty());
}

// The host's player lives on the server itself, so typing alters the authoritative name and the
// normal state update carries it out. No command is needed, and the button must not send one.
TEST_F(NetSessionTest, HostTypingReachesClientsWithoutChangeAndChangeSendsNothing) {
  NetPeer& host = net.server(true);
  NetPeer& client = net.client();
  net.run(10);
  click(net, host, kFieldX, kControlsY);
  // Six backspaces delete "player" before the new name is typed.
  host.engine().input().addTypedText("\b\b\b\b\b\bHost");
  net.run(3);
  EXPECT_EQ(host.localPlayer()->pname, "Host");
  EXPECT_EQ(client.player(1)->pname, "Host");
  click(net, host, kButtonX, kControlsY);
  EXPECT_TRUE(host.sentOfType(NetMsg::Command).empty());
  EXPECT_EQ(client.player(1)->pname, "Host");
}

// Typing alters only the client's own copy, so the server and the third peer keep the old name.
// Pressing the button sends one command, and the server's update then brings the name to everyone.
TEST_F(NetSessionTest, ClientTypingIsLocalUntilChangeIsPressed) {
  NetPeer& host = net.server(true);
  NetPeer& client = net.client();
  NetPeer& other = net.client();
  net.run(10);
  click(net, client, kFieldX, kControlsY);
  client.engine().input().addTypedText("\b\b\b\b\b\bCli");
  net.run(3);
  EXPECT_EQ(client.localPlayer()->pname, "Cli");
  EXPECT_EQ(host.player(2)->pname, "player");
  EXPECT_EQ(other.player(2)->pname, "player");
  click(net, client, kButtonX, kControlsY);
  net.run(3);
  EXPECT_EQ(client.sentOfType(NetMsg::Command).size(), 1u);
  EXPECT_EQ(host.player(2)->pname, "Cli");
  EXPECT_EQ(other.player(2)->pname, "Cli");
}

// All three players exist on the host, and a field drawn for another one would sit at the same
// spot and take the "X" too. The letter lands after the existing text, giving "playerX".
TEST_F(NetSessionTest, OnlyTheLocalPlayersObjectDrawsTheFieldAndButton) {
  NetPeer& host = net.server(true);
  net.client();
  net.client();
  net.run(10);
  // Clicking where the controls sit focuses exactly one field: the local player's.
  click(net, host, kFieldX, kControlsY);
  host.engine().input().addTypedText("X");
  net.run(2);
  EXPECT_EQ(host.player(1)->pname, "playerX");
  EXPECT_EQ(host.player(2)->pname, "player");
  EXPECT_EQ(host.player(3)->pname, "player");
}

TEST_F(NetSessionTest, ACommandForAnotherPlayersObjectIsRefused) {
  NetPeer& host = net.server(true);
  net.client();
  net.client();
  net.run(10);
  ConnectionId a = host.net().findObject(2)->owner();
  // The message goes in on the connection that owns object 2 but names object 3, so only the
  // server's own ownership check can stop it.
  host.net().receive(a, 0, commandBytes(3, "Mallory"));
  net.run(2);
  EXPECT_EQ(host.player(3)->pname, "player");
  EXPECT_TRUE(logged("refused: not its owner"));
  // A refused command counts as a fault of the sender, the same count that ends a connection when
  // it grows too high.
  EXPECT_EQ(host.net().faultsOf(a), 1);
  // The owner itself may.
  host.net().receive(a, 0, commandBytes(2, "Alice"));
  EXPECT_EQ(host.player(2)->pname, "Alice");
}

// Each packet is broken in a different way, and after each one the name must be unchanged and the
// fault count one higher. Seven cases bring the count to 7, just short of the limit that the last
// packet reaches.
TEST_F(NetSessionTest, MalformedMessagesAreDroppedAndRepeatedFaultsDisconnect) {
  NetPeer& server = net.server(false);
  NetPeer& client = net.client();
  net.run(10);
  ConnectionId c = server.net().findObject(1)->owner();
  Bytes good = commandBytes(1, "Alice");
  Bytes truncated(good.begin(), good.end() - 2);
  // The length is corrected to match the shorter packet, so the header check passes and the fault
  // lies in the string: it announces 5 bytes, but only 3 are left.
  truncated[0] = static_cast<uint8_t>(truncated.size() - 4);
  Bytes lengthMismatch = good;
  // Announces 64 payload bytes where 13 follow.
  lengthMismatch[0] = 0x40;
  Bytes oversized(kMaxNetPacketBytes + 1, 0);
  Bytes notUtf8 = commandBytes(1, "ab");
  // The byte 0xFF cannot occur in UTF-8, so the name is rejected although its length is right.
  notUtf8.back() = 0xFF;
  Bytes unknownHash = commandBytes(1, "ab");
  // Index 5 lies inside the packed command hash, which starts after the 4-byte header, so the
  // server finds no command for it.
  unknownHash[5] = 0x00;
  const Bytes cases[] = {truncated, lengthMismatch, oversized, notUtf8, unknownHash,
                         Bytes{0xDE, 0xAD}, Bytes{2, 0, 0x63, 0x00, 1, 2}};
  int faults = 0;
  for (const Bytes& bad : cases) {
    server.net().receive(c, 0, bad);
    EXPECT_EQ(server.player(1)->pname, "player");
    EXPECT_EQ(server.net().faultsOf(c), ++faults);
  }
  // The eighth fault ends the connection, with the reason told to the client.
  server.net().receive(c, 0, Bytes{1});
  // The disconnect and its reason travel through the hub, so frames must run before the client
  // notices.
  net.run(3);
  EXPECT_EQ(server.net().connectionCount(), 0u);
  EXPECT_TRUE(logged("too many malformed messages"));
  EXPECT_FALSE(client.net().connected());
}

TEST_F(NetSessionTest, AClientDropsABrokenUpdateAndKeepsItsState) {
  NetPeer& server = net.server(false);
  NetPeer& client = net.client();
  net.run(10);
  server.player(1)->CmdChangeName("Bob");
  server.sent.clear();
  net.run(2);
  Bytes update = server.sentOfType(NetMsg::Update).at(0).bytes;
  ASSERT_EQ(client.player(1)->pname, "Bob");
  server.player(1)->CmdChangeName("Carol");
  // Takes the pending update out by hand instead of letting a frame send it, so the client can be
  // given the broken copy first.
  Bytes next = server.net().takeUpdateMessage(*server.net().findObject(1));
  Bytes cut(next.begin(), next.end() - 1);
  // The length is again made to fit, so the reader fails only on the last missing letter of
  // "Carol". The name must stay "Bob" and not become a partly read one.
  cut[0] = static_cast<uint8_t>(cut.size() - 4);
  client.net().receive(kServerConnection, 0, cut);
  EXPECT_EQ(client.player(1)->pname, "Bob");
  // The intact message is still accepted afterwards, so the broken one has left nothing behind
  // that blocks later updates.
  client.net().receive(kServerConnection, 0, next);
  EXPECT_EQ(client.player(1)->pname, "Carol");
}

// The server is no host and uses no place itself, so the limit of 1 is filled by the first client.
// The second one is told why, its engine reports failure, and no player object is made for it.
TEST_F(NetSessionTest, AFullServerRefusesNewPlayersWithAReason) {
  NetPeer& server = net.server(false, 1);
  NetPeer& first = net.client();
  net.run(10);
  NetPeer& second = net.client();
  net.run(10);
  EXPECT_TRUE(first.net().connected());
  EXPECT_FALSE(second.net().connected());
  EXPECT_TRUE(logged("refused us: the server is full (1 players)"));
  EXPECT_TRUE(second.engine().failed());
  EXPECT_EQ(server.net().objects().size(), 1u);
}

TEST_F(NetSessionTest, ACommandFloodIsRateLimited) {
  NetPeer& server = net.server(false);
  NetPeer& client = net.client();
  net.run(10);
  // All 50 commands are sent without a frame in between. The first 20, "n0" to "n19", are taken
  // and the rest are dropped, so the last name to stick is "n19".
  for (int i = 0; i < 50; ++i) client.localPlayer()->CallCmdChangeName("n" + std::to_string(i));
  net.run(3);
  EXPECT_EQ(server.player(1)->pname, "n19");
  EXPECT_TRUE(logged("sends commands too fast"));
}

// The sending half of the command belongs on a client. Called on the server it logs the mistake
// and leaves the name alone, without running the command locally.
TEST_F(NetSessionTest, SenderAndReceiverLogWhereTheyDoNotBelong) {
  NetPeer& server = net.server(false);
  net.client();
  net.run(10);
  server.player(1)->CallCmdChangeName("x");
  EXPECT_TRUE(logged("Command function CmdChangeName called on server."));
  EXPECT_EQ(server.player(1)->pname, "player");
}

TEST_F(NetSessionTest, ConnectingToNobodyFailsWithAClearMessage) {
  NetPeer& server = net.server(false);
  // The fixture keeps the port of the stopped server, so the client dials a port where nobody
  // listens. Starting the client still succeeds; the failure arrives in the frames that follow.
  server.net().stop();
  NetPeer& client = net.client();
  net.run(3);
  EXPECT_FALSE(client.net().connected());
  EXPECT_TRUE(logged("cannot connect to 127.0.0.1:"));
  EXPECT_TRUE(client.engine().failed());
}

// The host's car is moved 10 units at once and the client's copy has half a second to catch up.
// The tolerance allows for playback trailing behind the host.
TEST_F(NetSessionTest, PeersSeeEachOthersCarsMove) {
  NetPeer& host = net.server(true);
  NetPeer& client = net.client();
  net.run(10);
  Transform& hostCar = host.net().findObject(1)->transform();
  Transform& clientCopy = client.net().findObject(1)->transform();
  Vec3 start = clientCopy.position();
  hostCar.setPosition(start + Vec3(10, 0, 0));
  net.run(30);
  EXPECT_NEAR(clientCopy.position().x, hostCar.position().x, 0.5f);
  // The copy is played back, not simulated.
  EXPECT_TRUE(client.net().findObject(1)->object().getComponent<Rigidbody>()->isKinematic());
  // Forces, car control and the body's collider would all fight the received poses, so they are
  // off on a remote copy.
  EXPECT_FALSE(client.net().findObject(1)->object().getComponent("car9")->enabled());
  EXPECT_FALSE(client.net().findObject(1)->object().transform().find("Body")->object().getComponent("BoxCollider")->enabled());
}

// How many poses of each object the server sent to connection `to`.
std::map<uint32_t, int> posesSentTo(const NetPeer& server, ConnectionId to) {
  std::map<uint32_t, int> count;
  for (const SentPacket& p : server.sentOfType(NetMsg::Poses)) {
    if (p.to != to) continue;
    // Skips the 4-byte header, so the reader starts at the packed count of poses.
    NetReader r(std::span<const uint8_t>(p.bytes).subspan(4));
    for (uint32_t n = r.readPackedU32(); n > 0; --n) {
      ++count[r.readNetId()];
      // The pose itself is not used, but it must be read to bring the reader to the next object's
      // id.
      readPose(r);
    }
  }
  return count;
}

TEST_F(NetSessionTest, FarPlayersPosesComeAtTheFarRate) {
  // With 6 near places both other players count as near; with 0 nobody does, so the same setup
  // yields both rates.
  for (std::size_t nearPlayers : {std::size_t{6}, std::size_t{0}}) {
    NetFixture fixture;
    NetPeer& server = fixture.server(false);
    server.net().settings.nearPlayers = nearPlayers;
    NetPeer& a = fixture.client();
    fixture.client();
    fixture.client();
    fixture.run(30);
    server.sent.clear();
    // Sixty frames are one second, so the counts read as rates. The 30 frames before the log is
    // cleared keep joining and spawning out of the measurement.
    fixture.run(60);
    ConnectionId toA = server.net().findObject(1)->owner();
    std::map<uint32_t, int> got = posesSentTo(server, toA);
    EXPECT_EQ(got.count(1), 0u);  // never its own
    for (uint32_t other : {2u, 3u}) {
      if (nearPlayers > 0)
        EXPECT_GE(got[other], 15) << other;  // 20 a second
      else
        EXPECT_LE(got[other], 3) << other;  // 2 a second
    }
    EXPECT_TRUE(a.net().connected());
  }
}

}  // namespace
}  // namespace skidpad::test
