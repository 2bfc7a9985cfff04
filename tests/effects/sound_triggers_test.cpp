// Sound triggers: zones that sound (and maybe remove themselves) on a tagged
// entry, prompt zones switched by entering, leaving and the E key, and the
// button sounds.
#include "core/audio/audio_source.h"
#include "core/audio/audio_system.h"
#include "core/physics/box_collider.h"
#include "effects/sound_button.h"
#include "effects/sound_cube_prompt_zone.h"
#include "effects/sound_key_prompt_zone.h"
#include "effects/sound_pass_prompt_zone.h"
#include "effects/sound_types.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Drives sound components by hand: a small engine is set up, trigger notifications are injected
// without simulating a physics contact, and frames of 0.05 s are stepped while object activity and
// audio state are checked. Components are created through the type registry, get their fields
// assigned, and then need one frame to set their objects to the starting state before a test
// touches the zone. Entering and leaving take effect during the notification, while key handling
// and removal need a frame. The clip made here lasts 10 s (1000 samples at 100 per second), longer
// than the longest wait of 6 s, so a sound cannot end by itself.
std::shared_ptr<AudioClip> longClip(const char* name) {
  return AudioClip::fromSamples(name, 1, 100, std::vector<float>(1000, 0.1f));  // 10 s
}

// The constructor order matters: types must be registered before add() can look them up by name.
// The one frame run there means that components added later join an engine that is already
// running.
struct SoundWorld {
  TestEngine e;
  SoundWorld() {
    registerSoundTypes(e->types());
    AudioSystem::of(*e);
    e->runFrame(0.05f);
  }
  // A component of the registered type `type` on a new object.
  Component& add(Object& o, const std::string& type) {
    const TypeInfo* info = e->types().find(type);
    EXPECT_NE(info, nullptr) << type;
    return o.attach(info->create(), info->hooks, info);
  }
  // A collider on a new object with `tag` entering or leaving `zone`.
  Object& touch(Object& zone, const std::string& tag, bool enter = true, bool otherActive = true) {
    // Each call makes a new object, so the one that leaves is not the one that entered; the zones
    // are tested on tag and notification, not on the identity of the visitor.
    Object& other = e->createObject("Other");
    other.setTag(tag);
    auto& collider = other.addComponent<BoxCollider>();
    other.setActive(otherActive);
    // Delivered at once, so callers can check the zone's reaction before running another frame.
    e->notifyTrigger(zone, collider, enter);
    return other;
  }
  void frames(int n, float dt = 0.05f) {
    for (int i = 0; i < n; ++i) e->runFrame(dt);
  }
};

TEST(SoundTriggersTest, SoundZonesSoundOnTheirTagOnly) {
  struct Case {
    const char* type;
    const char* tag;
    bool muted;
    bool sounds;
    // Seconds from the entry to the removal of the zone.
    float destroyAfter;  // 0: the zone stays
    bool activatesOther;
  };
  // Tags are compared with exact case: "player" and "hit" are rejected where "Player" and "Hit"
  // sound. The muted rows need a different reaction from the others, namely unmuting what already
  // plays instead of starting it.
  const Case cases[] = {
      {"TireTriggerSoundDestroy", "Player", false, true, 2.6f, false},
      {"TireTriggerSoundDestroy", "Player", true, true, 2.6f, false},
      {"TireTriggerSoundDestroy1", "Player", false, true, 1.0f, false},
      {"TireTriggerSoundDestroy2", "Player", true, true, 1.7f, false},
      {"TireTriggerSoundDestroy", "player", false, false, 0, false},
      {"TireTriggerSoundDestroy1", "Hit", true, false, 0, false},
      {"HitTriggerSoundN", "Hit", false, true, 0, false},
      {"HitTriggerSoundN", "Hit", true, true, 0, false},
      {"HitTriggerSoundN", "hit", false, false, 0, false},
      {"HitTriggerSoundN", "Player", true, false, 0, false},
      {"HitTriggerSound", "Hit", false, true, 0, true},
      {"HitTriggerSound", "Hit", true, true, 0, true},
      {"HitTriggerSound", "Pick Up", false, false, 0, false},
      {"TireTriggerSound", "Pick Up", false, true, 0, true},
      {"TireTriggerSound", "Pick Up", true, true, 0, true},
      {"TireTriggerSound", "pick up", false, false, 0, false},
      {"TireTriggerSound", "Player", false, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " with " + c.tag + (c.muted ? ", muted" : ""));
    SoundWorld w;
    Object& zone = w.e->createObject("Zone");
    auto& audio = zone.addComponent<AudioSource>();
    audio.clip = AudioClipAsset(longClip("zone"));
    audio.mute = c.muted;
    // Gives the muted cases a clip in progress, so that a restart would show as a higher play
    // serial.
    if (c.muted) audio.play();  // playing silently
    w.add(zone, c.type);
    // Lets the zone start up before the serial is read, so the comparison below covers only what
    // the entry does.
    w.frames(1);
    const uint64_t serial = audio.playSerial();
    Ref<Object> zoneRef(&zone);
    Ref<AudioSource> audioRef(&audio);

    // The visitor is inactive on entry, which makes it visible whether the zone switches it on.
    Object& other = w.touch(zone, c.tag, true, false);
    EXPECT_EQ(other.activeSelf(), c.activatesOther);
    if (!c.sounds) {
      EXPECT_EQ(audio.mute, c.muted);
      EXPECT_EQ(audio.playSerial(), serial);
    } else if (c.muted) {
      EXPECT_FALSE(audio.mute);
      EXPECT_EQ(audio.playSerial(), serial) << "unmuted, not restarted";
      EXPECT_TRUE(audio.isPlaying());
    } else {
      EXPECT_EQ(audio.playSerial(), serial + 1) << "started from the beginning";
      EXPECT_TRUE(audio.isPlaying());
    }

    if (c.destroyAfter == 0) {
      // 120 frames are 6 s, more than twice the longest removal delay in the table (2.6 s).
      w.frames(120);
      EXPECT_TRUE(zoneRef) << "the zone stays";
      continue;
    }
    // Stops 0.1 s short of the removal. For 2.6 s that is 2.5 / 0.05 = 50 frames; adding 0.5
    // before the cast rounds to the nearest count, so a float quotient slightly below 50 does not
    // lose a frame.
    w.frames(static_cast<int>((c.destroyAfter - 0.1f) / 0.05f + 0.5f));
    EXPECT_TRUE(zoneRef);
    EXPECT_TRUE(audioRef->isPlaying()) << "the clip is longer than the zone's life";
    // Four more frames end 0.1 s past the delay, so the check does not depend on the exact frame
    // of removal.
    w.frames(4);
    EXPECT_FALSE(zoneRef) << "removed, and the sound with it";
    EXPECT_FALSE(audioRef);
  }
}

TEST(SoundTriggersTest, RepeatedEntriesRestartAndTheEarliestRemovalWins) {
  struct Case {
    const char* type;
    bool removed;
  };
  // The second type is the control: it gets the same entries and frames but has to survive them.
  for (const Case c : {Case{"TireTriggerSoundDestroy1", true}, Case{"HitTriggerSoundN", false}}) {
    SCOPED_TRACE(c.type);
    SoundWorld w;
    Object& zone = w.e->createObject("Zone");
    auto& audio = zone.addComponent<AudioSource>();
    audio.clip = AudioClipAsset(longClip("zone"));
    w.add(zone, c.type);
    w.frames(1);
    Ref<Object> zoneRef(&zone);
    const uint64_t serial = audio.playSerial();
    const char* tag = c.removed ? "Player" : "Hit";
    w.touch(zone, tag);
    // The second entry comes 0.5 s after the first, well inside the 1.0 s delay.
    w.frames(10);
    w.touch(zone, tag);
    EXPECT_EQ(audio.playSerial(), serial + 2);
    // Now 19 frames, or 0.95 s, after the first entry. The next two frames reach 1.05 s, while a
    // delay restarted by the second entry would run until 1.5 s.
    w.frames(9);
    EXPECT_TRUE(zoneRef);
    w.frames(2);
    EXPECT_EQ(static_cast<bool>(zoneRef), !c.removed) << "1.0 s after the first entry";
  }
}

// The prompt zone with a cube removes itself at the first E press inside or
// at the first exit.
struct CubeZone {
  // Members are initialized in declaration order: the world must exist before the objects made in
  // it, and the zone before the component and the reference to it.
  SoundWorld w;
  Object& zone = w.e->createObject("Zone");
  Object& text = w.e->createObject("Text");
  Object& sound = w.e->createObject("Sound");
  Object& cube = w.e->createObject("Cube");
  SoundCubePromptZone& c = static_cast<SoundCubePromptZone&>(w.add(zone, "play_sound_on_trigger"));
  Ref<Object> zoneRef{&zone};
  CubeZone() {
    // The fields are set before the first frame, because that frame already switches the objects
    // they name.
    c.textO = &text;
    c.Sound = &sound;
    c.Cube = &cube;
    w.frames(1);
  }
};

TEST(SoundTriggersTest, CubePromptZoneEKeyInsideRestoresTheSoundAndRemovesTheZone) {
  CubeZone z;
  EXPECT_FALSE(z.text.activeSelf());
  EXPECT_TRUE(z.sound.activeSelf());
  EXPECT_FALSE(z.cube.activeSelf());

  // E is pressed while nobody is inside and released again before the entry, so the later press is
  // the only one the zone can react to.
  z.w.e->input().setKey(KeyCode::E, true);
  z.w.frames(2);
  EXPECT_TRUE(z.zoneRef) << "E outside does nothing";
  z.w.e->input().setKey(KeyCode::E, false);
  z.w.frames(1);

  // The lower-case tag must leave the flag alone; only then does the correct tag show that the
  // entry sets it.
  z.w.touch(z.zone, "player");
  EXPECT_FALSE(z.c.activateTrigger);
  z.w.touch(z.zone, "Player");
  EXPECT_TRUE(z.c.activateTrigger);
  EXPECT_TRUE(z.text.activeSelf());
  EXPECT_TRUE(z.cube.activeSelf());
  EXPECT_FALSE(z.sound.activeSelf());
  // Being inside without E is not enough to remove the zone.
  z.w.frames(3);
  EXPECT_TRUE(z.zoneRef);

  z.w.e->input().setKey(KeyCode::E, true);
  z.w.frames(1);
  EXPECT_FALSE(z.text.activeSelf());
  EXPECT_TRUE(z.sound.activeSelf());
  // The cube shown on entry stays on; E brings back only the sound and hides the text.
  EXPECT_TRUE(z.cube.activeSelf());
  EXPECT_FALSE(z.zoneRef) << "removed in the first frame of E";
}

TEST(SoundTriggersTest, CubePromptZoneLeavingWithoutEKeepsTheSoundOff) {
  CubeZone z;
  z.w.touch(z.zone, "Player");
  z.w.frames(2);
  z.w.touch(z.zone, "Player", false);
  // Read before the next frame, since that frame removes the zone together with the component c
  // refers to.
  EXPECT_FALSE(z.c.activateTrigger);
  z.w.frames(1);
  EXPECT_FALSE(z.zoneRef);
  EXPECT_FALSE(z.text.activeSelf());
  // Entry switched the sound off and leaving does not undo it; only E inside does.
  EXPECT_FALSE(z.sound.activeSelf());
  EXPECT_TRUE(z.cube.activeSelf());
}

TEST(SoundTriggersTest, KeyPromptZonesActWhileEIsHeldInside) {
  for (const char* type : {"play_sound_on_triggerD", "play3_sound_on_triggerD"}) {
    SCOPED_TRACE(type);
    SoundWorld w;
    Object& zone = w.e->createObject("Zone");
    Object& text = w.e->createObject("Text");
    Object& sound = w.e->createObject("Sound");
    // Starts off so that the first frame can be seen switching it on.
    sound.setActive(false);
    // The cast to a reference throws if the registered type is not of this class, so a wrong
    // registration fails here.
    auto& c = dynamic_cast<SoundKeyPromptZone&>(w.add(zone, type));
    c.textO = &text;
    c.Sound = &sound;
    w.frames(1);
    EXPECT_FALSE(text.activeSelf());
    EXPECT_TRUE(sound.activeSelf());

    // Switched off by hand to serve as a detector: if it is on later, the zone did it.
    sound.setActive(false);
    w.e->input().setKey(KeyCode::E, true);
    w.frames(2);
    EXPECT_FALSE(sound.activeSelf()) << "E outside does nothing";
    w.e->input().setKey(KeyCode::E, false);
    w.frames(1);

    w.touch(zone, "Pick Up");
    EXPECT_FALSE(c.activateTrigger);
    w.touch(zone, "Player");
    EXPECT_TRUE(c.activateTrigger);
    w.frames(2);
    EXPECT_TRUE(text.activeSelf());
    EXPECT_FALSE(sound.activeSelf()) << "entering leaves the sound alone";

    w.e->input().setKey(KeyCode::E, true);
    w.frames(1);
    EXPECT_FALSE(text.activeSelf());
    EXPECT_TRUE(sound.activeSelf());
    // E is still down from the previous frame. The sound coming back shows that the zone acts on
    // the held key and not just on the moment of pressing.
    sound.setActive(false);
    w.frames(1);
    EXPECT_TRUE(sound.activeSelf()) << "again in every frame the key stays down";
    // Released before leaving, so that the frames after the exit test the exit alone.
    w.e->input().setKey(KeyCode::E, false);

    w.touch(zone, "Player", false);
    EXPECT_FALSE(c.activateTrigger);
    EXPECT_FALSE(text.activeSelf());
    w.frames(2);
    EXPECT_TRUE(sound.activeSelf()) << "never switched off by the zone";
    // Unlike the cube zone, this one outlives both E and the exit.
    EXPECT_TRUE(zone.alive());
  }
}

TEST(SoundTriggersTest, PassPromptZonesHideThePromptInTheFrameOfEntry) {
  for (const char* type : {"play_sound_on_triggerDD", "play2_sound_on_triggerDD", "play4_sound_on_triggerDD"}) {
    SCOPED_TRACE(type);
    SoundWorld w;
    Object& zone = w.e->createObject("Zone");
    Object& too = w.e->createObject("TOO");
    Object& text = w.e->createObject("Text");
    Object& sound = w.e->createObject("Sound");
    // Both start off, the opposite of what the first frame sets, so the checks after it cannot
    // pass by default.
    too.setActive(false);
    sound.setActive(false);
    auto& c = dynamic_cast<SoundPassPromptZone&>(w.add(zone, type));
    c.TOO = &too;
    c.textO = &text;
    c.Sound = &sound;
    w.frames(1);
    EXPECT_TRUE(sound.activeSelf());
    EXPECT_FALSE(text.activeSelf());
    EXPECT_TRUE(too.activeSelf());

    sound.setActive(false);
    w.touch(zone, "Hit");
    w.frames(1);
    EXPECT_TRUE(too.activeSelf()) << "another tag changes nothing";
    EXPECT_FALSE(sound.activeSelf());

    w.touch(zone, "Player");
    EXPECT_TRUE(c.activateTrigger);
    // The entry itself shows the text and hides TOO; the next frame hides the text again and
    // switches the sound on, with no key involved.
    EXPECT_TRUE(text.activeSelf());
    EXPECT_FALSE(too.activeSelf());
    w.frames(1);
    EXPECT_FALSE(text.activeSelf()) << "switched off again in the same frame";
    EXPECT_FALSE(too.activeSelf());
    EXPECT_TRUE(sound.activeSelf());

    w.touch(zone, "Player", false);
    EXPECT_FALSE(c.activateTrigger);
    EXPECT_FALSE(text.activeSelf());
    EXPECT_FALSE(too.activeSelf());
    // The sound is on from the frame inside, so it is cleared to show that frames after the exit
    // do not switch it on again.
    sound.setActive(false);
    w.frames(2);
    EXPECT_FALSE(sound.activeSelf()) << "outside, the zone leaves the sound alone";
    EXPECT_FALSE(too.activeSelf()) << "never shown again";
  }
}

TEST(SoundTriggersTest, ButtonSoundsPlayOnceOverTheRunningClip) {
  SoundWorld w;
  Object& button = w.e->createObject("Button");
  auto& source = button.addComponent<AudioSource>();
  source.clip = AudioClipAsset(longClip("music"));
  source.play();
  auto& sounds = static_cast<SoundButton&>(w.add(button, "BSOKAY"));
  // The component plays through the source assigned here, the same one that is already running the
  // music.
  sounds.new1 = &source;
  sounds.hover1 = AudioClipAsset(longClip("hover"));
  sounds.click1 = AudioClipAsset(longClip("click"));

  // The operations are called by name through the registry with no arguments. No frame runs in
  // between, so both one-shots are still listed, in call order.
  w.e->types().find("BSOKAY")->operation("HoverAudio")->call(sounds, {});
  w.e->types().find("BSOKAY")->operation("ClickAudio")->call(sounds, {});
  // An assertion that ends the test, because the next lines index both entries.
  ASSERT_EQ(source.oneShots().size(), 2u);
  EXPECT_EQ(source.oneShots()[0].clip->name(), "hover");
  EXPECT_EQ(source.oneShots()[1].clip->name(), "click");
  EXPECT_TRUE(source.isPlaying());
  // One-shots are layered on top: the source keeps its own clip and goes on playing it.
  EXPECT_EQ(source.currentClip()->name(), "music");
}

TEST(SoundTriggersTest, TypesAndFieldsInOrder) {
  // The order of the fields counts, since the lists are compared element by element.
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"TireTriggerSoundDestroy", {"audio"}},
      {"TireTriggerSoundDestroy1", {"audio"}},
      {"TireTriggerSoundDestroy2", {"audio"}},
      {"HitTriggerSoundN", {"audio"}},
      {"HitTriggerSound", {"audio"}},
      {"TireTriggerSound", {"audio"}},
      {"play_sound_on_trigger", {"activateTrigger", "textO", "Sound", "Cube"}},
      {"play_sound_on_triggerD", {"activateTrigger", "textO", "Sound"}},
      {"play3_sound_on_triggerD", {"activateTrigger", "textO", "Sound"}},
      {"play_sound_on_triggerDD", {"activateTrigger", "TOO", "textO", "Sound"}},
      {"play2_sound_on_triggerDD", {"activateTrigger", "TOO", "textO", "Sound"}},
      {"play4_sound_on_triggerDD", {"activateTrigger", "TOO", "textO", "Sound"}},
      {"BSOKAY", {"new1", "hover1", "click1"}},
  };
  // A bare registry without an engine holds just what registerSoundTypes adds, so the size check
  // also catches a type missing from the table.
  TypeRegistry registry;
  registerSoundTypes(registry);
  EXPECT_EQ(registry.all().size(), expected.size());
  for (const auto& [type, fields] : expected) {
    SCOPED_TRACE(type);
    const TypeInfo* info = registry.find(type);
    ASSERT_NE(info, nullptr);
    std::vector<std::string> names;
    for (auto& f : info->fields) names.push_back(f.name);
    EXPECT_EQ(names, fields);
  }
}

}  // namespace
}  // namespace skidpad::test
