// The app shell on the game's own scenes, headless: quality and settings kept
// in the preference store, numbered screenshots, link buttons refused and
// allowed, rebinding with conflicts, the pause menu's buttons and a title
// screen driven by keys alone.
#include "app/game_session.h"
#include "core/audio/audio_system.h"
#include "core/log.h"
#include "core/prefs/preference_store.h"
#include "core/render/quality_settings.h"
#include "core/render/screen.h"
#include "core/render/screen_capture.h"
#include "core/scene/scene.h"
#include "core/scene/scene_manager.h"
#include "core/settings/player_settings.h"
#include "core/system/address_opener.h"
#include "core/ui/ui_button.h"
#include "core/ui/ui_system.h"
#include "level/sum_pause2.h"
#include "support/probe.h"
#include "support/run_binary.h"
#include "ui/app_exit.h"
#include "ui/hud_overlays.h"
#include "ui/pause_menu.h"
#include "ui/settings_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace skidpad::test {
namespace {

// Drives the game's scenes frame by frame and checks what the shell leaves behind in settings,
// bindings, menus and scene changes. Game owns a session on a preference folder: start enters a
// scene, run and press step the frames, and entered records the scenes that runUntilEntered waits
// for. Two Game objects on one folder model a restart, and the first must be gone before the
// second is built, because closing the session writes what is pending. The screenshot and link
// tests need only a bare engine, and the last test launches the real binary.
const std::string kAssets = SKIDPAD_SOURCE_DIR "/assets";

// The game as the player gets it, without a window, on its own preference folder.
struct Game {
  // By default each Game gets a new empty folder, so tests do not see one another's preferences.
  // The scene listener captures this, so a Game has to stay where it was built.
  explicit Game(std::string prefs = writeTree({}), const SessionHost& host = {}) : prefsDir(std::move(prefs)) {
    RunOptions options;
    options.assetsDir = kAssets;
    options.prefsDir = prefsDir;
    session = std::make_unique<GameSession>(options, PresentationOptions{}, host);
    e().scenes().onSceneEntered([this](const Scene& s) { entered.push_back(s.name()); });
  }
  Engine& e() { return session->engine(); }
  // A failed ASSERT returns from this function only; the test that called it carries on.
  void start(const std::string& scene) { ASSERT_TRUE(session->start(scene)); }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) e().runFrame(1.0f / 60);
  }
  // Runs two frames, one for the press and one for the release, so the press is no longer fresh
  // when this returns. Set the key by hand to look at the frame of the press itself.
  void press(KeyCode key) {
    e().input().setKey(key, true);
    run(1);
    e().input().setKey(key, false);
    run(1);
  }
  // Runs until the scene is entered; the loading screen prepares it on a
  // worker thread, in real time.
  bool runUntilEntered(const std::string& name, int maxFrames = 20000) {
    for (int i = 0; i < maxFrames; ++i) {
      // Tested before a frame is run, so an old last entry returns at once. Clear entered first
      // when waiting for the scene that is already current.
      if (!entered.empty() && entered.back() == name) return true;
      run(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Looks in the scene active at the moment of the call, so a result should not be kept across a
  // scene change. A wrong path throws with its name instead of handing back null.
  Object& find(const std::string& path) {
    Object* o = e().scenes().activeScene()->find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }

  std::string prefsDir;
  std::unique_ptr<GameSession> session;
  std::vector<std::string> entered;
};

TEST(ShellSettings, QualityAndSettingsApplyAtOnceAndComeBackAfterARestart) {
  std::string prefs = writeTree({});
  {
    Game g(prefs);
    g.start("levelMenuB");
    EXPECT_EQ(QualitySettings::of(g.e()).level(), 2) << "first start: the third level";
    PlayerSettings& ps = PlayerSettings::of(g.e());
    ps.setQuality(0);
    ps.setMasterVolume(0.25f);
    ps.setSteerSensitivity(2);
    EXPECT_EQ(QualitySettings::of(g.e()).level(), 0);
    EXPECT_FLOAT_EQ(QualitySettings::of(g.e()).current().resolutionScale, 0.5f);
    EXPECT_FALSE(QualitySettings::of(g.e()).current().shadows);
    EXPECT_FLOAT_EQ(AudioSystem::of(g.e()).masterVolume, 0.25f);
    EXPECT_FLOAT_EQ(g.e().input().tuning().steerSensitivity, 2);
    // A dragged slider does not write each frame: the store waits a moment.
    EXPECT_FALSE(g.e().prefs().hasKey("settings.masterVolume"));
    // Forty frames are about 0.67 seconds of game time, long enough for the waiting values to
    // reach the store.
    g.run(40);
    EXPECT_EQ(g.e().prefs().getInt("optionvalu"), 0);
    // No frame follows this change, so finding level 4 in the next session shows that closing the
    // session wrote it.
    ps.setQuality(4);
  }  // quitting writes what is still waiting
  Game again(prefs);
  again.start("levelMenuB");
  EXPECT_EQ(QualitySettings::of(again.e()).level(), 4);
  EXPECT_EQ(QualitySettings::of(again.e()).current().antiAliasing, 2);
  EXPECT_FLOAT_EQ(PlayerSettings::of(again.e()).values().masterVolume, 0.25f);
}

TEST(ShellSettings, FullScreenFromTheWindowsOwnKeysIsKeptToo) {
  Game g;
  g.start("levelMenuB");
  PlayerSettings& ps = PlayerSettings::of(g.e());
  ps.setFullScreen(true);
  EXPECT_TRUE(Screen::of(g.e()).fullScreenRequested);
  // The window takes the request, then the player presses F11.
  Screen::of(g.e()).fullScreenRequested = false;
  Screen::of(g.e()).fullScreen = true;
  // One frame is enough for the setting to follow the screen's actual state, here on and below off
  // again.
  g.run(1);
  EXPECT_TRUE(ps.values().fullScreen);
  Screen::of(g.e()).fullScreen = false;
  g.run(1);
  EXPECT_FALSE(ps.values().fullScreen);
}

TEST(ShellSettings, AnOldIntegerOnlyPreferenceFileKeepsItsProgressAndTheDefaults) {
  // The file holds one number and no settings, so the number must survive while the quality falls
  // back to index 2 and the effects volume to 1.
  std::string prefs = writeTree({{"prefs.json", R"({"levelMenuMo": 3})"}});
  Game g(prefs);
  g.start("levelMenuB");
  EXPECT_EQ(g.e().prefs().getInt("levelMenuMo"), 3);
  EXPECT_EQ(QualitySettings::of(g.e()).level(), 2);
  EXPECT_FLOAT_EQ(PlayerSettings::of(g.e()).values().effectsVolume, 1);
}

TEST(ShellBindings, ARebindingTakesEffectAndAConflictIsRefused) {
  std::string prefs = writeTree({});
  {
    Game g(prefs);
    g.start("levelMenuB");
    PlayerSettings& ps = PlayerSettings::of(g.e());
    std::string other;
    // C belongs to the camera, so the call refuses it and puts the name of the action that holds
    // it into other.
    EXPECT_FALSE(ps.rebind("throttle", KeyCode::C, &other));
    EXPECT_EQ(other, "Camera");
    EXPECT_TRUE(ps.rebind("throttle", KeyCode::I));
    g.e().input().setKey(KeyCode::I, true);
    g.run(1);
    EXPECT_EQ(g.e().input().getAxisRaw("Vertical"), 1);
    g.e().input().setKey(KeyCode::I, false);
    g.e().input().setKey(KeyCode::W, true);
    g.run(1);
    EXPECT_EQ(g.e().input().getAxisRaw("Vertical"), 0) << "the old key is gone";
    g.e().input().setKey(KeyCode::W, false);
    EXPECT_TRUE(ps.rebind("pause", KeyCode::JoystickButton6));
  }
  Game again(prefs);
  again.start("2");
  again.run(2);
  again.press(KeyCode::I);
  EXPECT_FALSE(SumPause2::Status(again.e()));
  again.press(KeyCode::JoystickButton6);
  EXPECT_TRUE(SumPause2::Status(again.e())) << "the rebound pause button, kept across runs";
  // The level is still paused at this point. The reset gives the pause action its P key back, so
  // the press below resumes the level.
  PlayerSettings::of(again.e()).resetToDefaults();
  again.press(KeyCode::P);
  EXPECT_FALSE(SumPause2::Status(again.e()));
}

TEST(ShellBindings, TheSettingsScreenRebindsByKeysAndNamesAConflict) {
  Game g;
  g.start("levelMenuB");
  g.run(2);
  auto& menu = *g.find("Settings").getComponent<SettingsMenu>();
  menu.Open();
  g.run(2);
  // The next key pressed is taken as the binding. W is held by the throttle, so the camera keeps C
  // and the status names the conflict.
  menu.listenFor("camera", BindingSlot::Keys);
  g.press(KeyCode::W);
  EXPECT_NE(menu.status().find("already bound to Throttle"), std::string::npos) << menu.status();
  EXPECT_EQ(PlayerSettings::of(g.e()).bindings().find("camera")->keys, std::vector<KeyCode>{KeyCode::C});
  menu.listenFor("camera", BindingSlot::Keys);
  g.press(KeyCode::V);
  EXPECT_EQ(PlayerSettings::of(g.e()).bindings().find("camera")->keys, std::vector<KeyCode>{KeyCode::V});
  g.press(KeyCode::Escape);
  EXPECT_FALSE(g.find("Settings").activeSelf());
  EXPECT_FALSE(g.e().quitRequested()) << "Escape closed the settings, it did not quit from the title too";
  g.press(KeyCode::Escape);
  EXPECT_TRUE(g.e().quitRequested());
}

TEST(ShellScreenshot, NumbersFollowTheFilesAlreadyThere) {
  std::string dir = writeTree({{"screenshot1.png", "x"}});
  auto cwd = std::filesystem::current_path();
  // The screenshot names are relative, so the test works inside its own folder, where number 1 is
  // already taken. The old directory is put back before the check, as it is shared by the whole
  // process.
  std::filesystem::current_path(dir);
  TestEngine t;
  auto& shot = t->createObject("Shot").addComponent<TakeScreenshot>();
  std::vector<std::string> written;
  for (int i = 0; i < 3; ++i) {
    t->input().setKey(KeyCode::F9, true);
    // Input and hook are stepped by hand, without a full frame, so the test itself collects the
    // pending paths.
    t->input().beginFrame(0.02f);
    shot.onFrame();
    for (const std::string& p : ScreenCapture::of(*t).takePending()) {
      written.push_back(p);
      // The test takes the place of the image writer: the file must exist for the next search of
      // the folder to find its number taken.
      std::ofstream(p) << "png";
    }
    t->input().setKey(KeyCode::F9, false);
    // The release needs an input frame of its own, or the next round would see a key still held
    // and no new press.
    t->input().beginFrame(0.02f);
  }
  std::filesystem::current_path(cwd);
  EXPECT_EQ(written, (std::vector<std::string>{"screenshot2.png", "screenshot3.png", "screenshot4.png"}));
}

TEST(ShellLinks, OnlyTheGamesSchemesReachTheOpenerAsOneArgument) {
  TestEngine t;
  std::vector<std::vector<std::string>> launched;
  AddressOpener& opener = AddressOpener::of(*t);
  // Records the argument list instead of starting a program, and reports success.
  opener.setLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  LinkButton& link = t->createObject("Link").addComponent<LinkButton>();
  struct Case {
    std::string url;
    bool opens;
  };
  // The accepted addresses must arrive unchanged as a single argument, ampersand included. The
  // refused ones cover other schemes, shell characters and a line break.
  for (const Case& c : {Case{"https://skidpad.example.org/games?a=1&b=2", true}, Case{"mailto:team@skidpad.example.org", true},
                        Case{"amzn://apps/android?p=skidpad", true}, Case{"file:///etc/passwd", false},
                        Case{"https://example.org/$(touch /tmp/x)", false}, Case{"https://example.org/;rm", false},
                        Case{"https://example.org/\nx", false}, Case{"javascript:alert(1)", false}, Case{"", false}}) {
    SCOPED_TRACE(c.url);
    launched.clear();
    Log::clear();
    link.url = c.url;
    link.UrlLinkOrWeb();
    link.UrlLinkOrWeb();
    if (c.opens) {
      ASSERT_EQ(launched.size(), 2u) << "twice pressed, twice opened";
      EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
    } else {
      EXPECT_TRUE(launched.empty());
      ASSERT_FALSE(Log::lines().empty());
      EXPECT_TRUE(Log::lines().back().text.starts_with("link refused: "));
    }
  }
  // With no launcher set, an accepted address is reported in the log as one that would be opened.
  opener.setLauncher(nullptr);
  Log::clear();
  link.url = "https://skidpad.example.org/";
  link.UrlLinkOrWeb();
  EXPECT_EQ(Log::lines().back().text, "link: would open https://skidpad.example.org/");
}

TEST(ShellPauseMenu, ShowsWhilePausedAndResumesRestartsAndLeaves) {
  Game g;
  g.start("2");
  g.run(3);
  // This reference belongs to the scene as first loaded, so it is used only up to the restart;
  // after that the objects are looked up again.
  Object& panel = g.find("Pause Menu/Panel");
  EXPECT_FALSE(panel.activeSelf());
  g.press(KeyCode::P);
  EXPECT_TRUE(SumPause2::Status(g.e()));
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_FALSE(g.find("HUD/Back Key").activeSelf()) << "Escape must not leave the level from the menu";
  g.find("Pause Menu").getComponent<PauseMenu>()->OpenSettings();
  g.run(2);
  EXPECT_TRUE(g.find("Pause Menu/Settings").activeSelf());
  EXPECT_FALSE(panel.activeSelf());
  // Escape goes back one layer at a time: from the settings to the menu with the level still
  // paused, then from the menu to the running level.
  g.press(KeyCode::Escape);
  EXPECT_FALSE(g.find("Pause Menu/Settings").activeSelf());
  EXPECT_TRUE(panel.activeSelf()) << "back from the settings is back in the menu";
  EXPECT_TRUE(SumPause2::Status(g.e()));
  g.press(KeyCode::Escape);
  EXPECT_FALSE(SumPause2::Status(g.e()));
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(g.entered.back(), "2");

  g.press(KeyCode::JoystickButton7);
  ASSERT_TRUE(SumPause2::Status(g.e())) << "Start pauses";
  // The list already ends in "2", so without this the wait below would return before the restart
  // had happened.
  g.entered.clear();
  g.find("Pause Menu").getComponent<PauseMenu>()->RestartLevel();
  ASSERT_TRUE(g.runUntilEntered("2"));
  g.run(2);
  EXPECT_FALSE(SumPause2::Status(g.e())) << "the level starts running";

  g.press(KeyCode::P);
  g.find("Pause Menu").getComponent<PauseMenu>()->LevelSelect();
  EXPECT_TRUE(g.runUntilEntered("levelMenuMo"));
}

TEST(ShellMenus, KeysAloneLeadFromTheTitleScreenIntoLevelOne) {
  Game g;
  g.start("levelMenuB");
  g.run(2);
  UiSystem& ui = UiSystem::of(g.e());
  ASSERT_NE(ui.focused(), nullptr);
  EXPECT_EQ(ui.focused()->object().name(), "Play");
  g.press(KeyCode::Return);
  ASSERT_TRUE(g.runUntilEntered("levelMenuMo"));
  g.run(2);
  // The focus starts top left, on level 1; the locked levels cannot take it.
  ASSERT_NE(ui.focused(), nullptr);
  EXPECT_EQ(ui.focused()->object().name(), "Level 1");
  // On a new preference folder the other levels are locked, so one step down leads from Level 1
  // straight to Back and one step up returns.
  g.press(KeyCode::DownArrow);
  EXPECT_EQ(ui.focused()->object().name(), "Back");
  g.press(KeyCode::UpArrow);
  EXPECT_EQ(ui.focused()->object().name(), "Level 1");
  g.press(KeyCode::Return);
  EXPECT_TRUE(g.runUntilEntered("1"));
}

TEST(ShellMenus, AGamePadAloneGoesFromTheTitleThroughSettingsIntoALevelAndQuits) {
  // As used below, 0 confirms, 1 goes back and 7 pauses, while 11, 12, 13 and 14 are up, down,
  // left and right.
  const KeyCode A = KeyCode::JoystickButton0, B = KeyCode::JoystickButton1, Start = KeyCode::JoystickButton7,
                down = KeyCode::JoystickButton12, right = KeyCode::JoystickButton14;
  Game g;
  g.start("levelMenuB");
  g.run(2);
  UiSystem& ui = UiSystem::of(g.e());
  g.press(down);
  EXPECT_EQ(ui.focused()->object().name(), "Settings Button");
  g.press(A);
  g.run(1);
  ASSERT_TRUE(g.find("Settings").activeSelf());
  EXPECT_EQ(ui.focused()->object().name(), "Quality") << "the settings screen holds the focus";
  // One step to the right of the starting index 2 gives level 3.
  g.press(right);
  EXPECT_EQ(QualitySettings::of(g.e()).level(), 3);
  g.press(down);
  // Left lowers the focused value, and a single press leaves the master volume at 0.95.
  g.press(KeyCode::JoystickButton13);
  EXPECT_FLOAT_EQ(PlayerSettings::of(g.e()).values().masterVolume, 0.95f);
  // Over to the bindings: the camera's pad button becomes R3.
  g.press(down);
  g.press(down);
  // The number of steps follows the layout of the settings screen: two right and two down from
  // here must end on the camera's row, so a row or column added on the way changes the count.
  g.press(right);
  g.press(right);
  g.press(down);
  g.press(down);
  EXPECT_EQ(ui.focused()->object().name(), "Bind camera");
  // A starts listening on the focused row, and the next pad button pressed, 9, becomes the
  // binding.
  g.press(A);
  g.press(KeyCode::JoystickButton9);
  EXPECT_EQ(PlayerSettings::of(g.e()).bindings().find("camera")->pad, std::vector<KeyCode>{KeyCode::JoystickButton9});
  g.press(B);
  EXPECT_FALSE(g.find("Settings").activeSelf());
  EXPECT_EQ(g.entered.back(), "levelMenuB") << "B closed the settings, nothing more";
  EXPECT_EQ(ui.focused()->object().name(), "Settings Button") << "back where the settings were opened";

  g.press(KeyCode::JoystickButton11);
  EXPECT_EQ(ui.focused()->object().name(), "Play");
  // The stick moves the focus once per push past half way.
  for (float v : {-0.8f, -1.0f, 0.0f}) {
    g.e().input().setGamepadAxis("Vertical", v);
    g.run(1);
  }
  EXPECT_EQ(ui.focused()->object().name(), "Settings Button");
  g.e().input().setGamepadAxis("Vertical", 0.9f);
  g.run(1);
  g.e().input().setGamepadAxis("Vertical", 0);
  g.run(1);
  EXPECT_EQ(ui.focused()->object().name(), "Play");
  g.press(A);
  ASSERT_TRUE(g.runUntilEntered("levelMenuMo"));
  g.run(2);
  g.press(A);
  ASSERT_TRUE(g.runUntilEntered("1"));
  g.run(2);
  // Held by hand because press would also run the release frame, and getButtonDown reports only
  // the frame in which the button went down.
  g.e().input().setKey(KeyCode::JoystickButton9, true);
  g.run(1);
  EXPECT_TRUE(g.e().input().getButtonDown("C")) << "the new camera button works in the level";
  g.e().input().setKey(KeyCode::JoystickButton9, false);
  g.run(1);
  g.press(Start);
  ASSERT_TRUE(SumPause2::Status(g.e()));
  ASSERT_TRUE(g.find("Pause Menu/Panel").activeSelf());
  EXPECT_EQ(ui.focused()->object().name(), "Resume");
  g.press(down);
  // Level 1 is already the last scene entered, so the list is emptied to make the wait see the
  // restart.
  g.entered.clear();
  g.press(A);
  ASSERT_TRUE(g.runUntilEntered("1")) << "Restart level";
  g.run(2);
  g.press(Start);
  // Four steps from Resume lead to Quit, a count tied to the order of the panel's entries.
  for (int i = 0; i < 4; ++i) g.press(down);
  EXPECT_EQ(ui.focused()->object().name(), "Quit");
  g.press(A);
  EXPECT_TRUE(g.e().quitRequested());
}

TEST(ShellExit, WhereTheGameCannotCloseItselfNoMenuOrKeyOffersToQuit) {
  SessionHost host;
  // Must be set before the Game is built, since the host is handed to the session's constructor.
  host.features.quit = false;
  Game g(writeTree({}), host);
  g.start("levelMenuB");
  g.run(2);
  EXPECT_FALSE(g.find("Quit").activeSelf());
  // The settings wake the keys they put to sleep, but not past the gate.
  auto& settings = *g.find("Settings").getComponent<SettingsMenu>();
  settings.Open();
  g.run(2);
  settings.Close();
  g.run(2);
  g.press(KeyCode::Escape);
  EXPECT_FALSE(g.e().quitRequested());

  // Starting a second scene on the same session keeps the host's features, so the pause menu hides
  // Quit here too, while Level Select stays.
  g.start("1");
  g.run(2);
  g.press(KeyCode::P);
  ASSERT_TRUE(g.find("Pause Menu/Panel").activeSelf());
  EXPECT_FALSE(g.find("Pause Menu/Panel/Quit").activeSelf());
  EXPECT_TRUE(g.find("Pause Menu/Panel/Level Select").activeSelf());
}

TEST(ShellExit, WithoutADisplayTheGameSaysHowToPlayInsteadOfRunningUnseen) {
  std::vector<std::pair<std::string, std::string>> saved;
  // The child inherits this process's environment, so both variables are removed for the run. Only
  // those that were set are saved, and they are put back before the checks so later tests find
  // them as they were.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  RunResult r = runSkidpad("");
  for (auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("tools/play.sh"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace skidpad::test
