// The fuzz target's harness, run on a fixed set of mutated packets so that
// every test run exercises the server's message reader the way the fuzzer
// does (the fuzzer itself runs longer, in its own build).
#include "../../fuzz/net_message_fuzz.cpp"

#include "core/net/net_message.h"
#include "core/net/net_writer.h"
#include "net/setup_local_player.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace skidpad::test {
namespace {

std::vector<std::vector<uint8_t>> seeds() {
  std::vector<std::vector<uint8_t>> out;
  NetWriter w;
  w.startMessage(static_cast<uint16_t>(NetMsg::Command));
  w.writePackedU32(static_cast<uint32_t>(SetupLocalPlayer::kCmdCmdChangeName));
  w.writeNetId(1);
  w.writeString(std::string_view("ab"));
  w.finishMessage();
  out.push_back(w.bytes());
  w.startMessage(static_cast<uint16_t>(NetMsg::Poses));
  w.writePackedU32(1);
  w.writeNetId(1);
  for (int i = 0; i < 13; ++i) w.writeU8(static_cast<uint8_t>(i));
  w.finishMessage();
  out.push_back(w.bytes());
  return out;
}

TEST(NetFuzzReplay, MutatedPacketsNeverCrashTheServer) {
  std::mt19937 rng(1234);
  for (const auto& seed : seeds()) {
    for (int i = 0; i < 3000; ++i) {
      std::vector<uint8_t> p = seed;
      int edits = 1 + static_cast<int>(rng() % 4);
      for (int e = 0; e < edits; ++e) {
        switch (rng() % 3) {
          case 0: p[rng() % p.size()] = static_cast<uint8_t>(rng()); break;
          case 1: p.resize(rng() % (p.size() + 1)); break;
          case 2: p.push_back(static_cast<uint8_t>(rng())); break;
        }
        if (p.empty()) p.push_back(0);
      }
      ASSERT_EQ(LLVMFuzzerTestOneInput(p.data(), p.size()), 0);
    }
  }
}

}  // namespace
}  // namespace skidpad::test
