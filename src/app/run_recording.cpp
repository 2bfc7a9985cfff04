// Loading, starting and saving recordings for the app's runs.
#include "app/run_recording.h"

#include "core/prefs/preference_store.h"
#include "core/scene/scene_manager.h"
#include "platform/build/build_id.h"
#include "platform/prefs/posix_storage.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <system_error>

namespace skidpad {
namespace {

// Turns a recording file into a ReplayPlan plus rewritten options, and in the other direction
// builds, saves and reports on new recordings. A replay load parses the file, compares builds,
// makes a temporary folder, fills it with the recorded preferences and only then points the
// options at it. The plan owns that folder, so it must outlive any run using those options.
std::optional<std::filesystem::path> makeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "skidpad-replay-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so `pattern` holds the real folder name
  // afterwards.
  if (!mkdtemp(pattern.data())) return std::nullopt;
  return std::filesystem::path(pattern);
}

}  // namespace

ReplayPlan::~ReplayPlan() {
  std::error_code ignored;
  // The path is still empty when loading was refused early. The error_code overload keeps a failed
  // removal from throwing out of the destructor.
  if (!prefsDir.empty()) std::filesystem::remove_all(prefsDir, ignored);
}

std::optional<int> loadReplay(RunOptions& options, std::unique_ptr<ReplayPlan>& plan) {
  auto made = std::make_unique<ReplayPlan>();
  try {
    made->recording = Recording::load(options.replayFile, &made->timeline);
  } catch (const RecordingError& e) {
    std::cerr << e.what() << "\n";
    return 2;
  }
  const Recording& r = made->recording;
  // Checked before the temporary folder is made, so this refusal leaves nothing on disk.
  if (r.build != buildId()) {
    std::cerr << options.replayFile << ": recorded by build " << r.build << ", but this is build " << buildId()
              << "; a recording replays only in the build that made it\n";
    return 2;
  }
  auto dir = makeTempDir();
  if (!dir) {
    std::cerr << "cannot make a temporary directory for the replay's preferences\n";
    return 2;
  }
  // Handed to the plan at once, so the destructor removes the folder however this function ends.
  made->prefsDir = *dir;
  // Without recorded preferences the folder stays empty, and the replay starts with no preference
  // file.
  if (r.prefs) {
    std::ofstream out(*dir / PreferenceStore::kFileName, std::ios::binary);
    out << *r.prefs;
  }
  // The options change only after the last possible refusal, so a refused load leaves them as
  // given.
  options.scene = r.scene;
  options.seed = r.seed;
  options.autopilot = r.autopilot;
  options.adSettings = r.adSettings;
  options.prefsDir = dir->string();
  options.inputFile.clear();
  plan = std::move(made);
  return std::nullopt;
}

std::optional<std::string> preferenceFileText(Engine& engine) {
  std::string text, error;
  auto status = engine.prefs().storage().read(PreferenceStore::kFileName, PreferenceStore::kMaxFileBytes, text, error);
  if (status != Storage::ReadStatus::Ok) return std::nullopt;
  return text;
}

Recording recordingHeader(Engine& engine, const RunOptions& options, std::optional<std::string> prefs) {
  Recording r;
  r.build = buildId();
  const Scene* scene = engine.scenes().activeScene();
  // `options.scene` may be empty, meaning the first scene, so the active scene's name is
  // preferred.
  r.scene = scene ? scene->name() : options.scene;
  r.seed = options.seed;
  r.autopilot = options.autopilot;
  r.adSettings = options.adSettings;
  r.prefs = std::move(prefs);
  return r;
}

bool saveRecording(const Recording& recording, const std::filesystem::path& path) {
  if (recording.save(path.string())) return true;
  std::cerr << path.string() << ": cannot write the recording\n";
  return false;
}

nlohmann::json replayReport(const Replayer& replayer, const Recording& recording) {
  auto diverged = replayer.divergedAt();
  return {{"frames", replayer.framesRun()},
          {"recordedFrames", recording.steps.size()},
          {"hashesChecked", replayer.hashesChecked()},
          {"divergedAt", diverged ? nlohmann::json(*diverged) : nlohmann::json(nullptr)}};
}

void keepLastDrive(const RunOptions& options, const Recording& recording) {
  const std::filesystem::path dir =
      (options.prefsDir.empty() ? PosixStorage::defaultDirectory() : std::filesystem::path(options.prefsDir)) / "replays";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  auto kept = [&](int i) { return dir / ("last-" + std::to_string(i) + ".json"); };
  std::filesystem::remove(kept(kKeptDrives - 1), ec);
  // Runs from the oldest down so each target name is already free: with five kept, last-4 is
  // removed, then 3 becomes 4, 2 becomes 3, 1 becomes 2 and 0 becomes 1. Counting upwards would
  // overwrite drives not yet moved.
  for (int i = kKeptDrives - 2; i >= 0; --i)
    if (std::filesystem::exists(kept(i), ec)) std::filesystem::rename(kept(i), kept(i + 1), ec);
  saveRecording(recording, kept(0));
}

}  // namespace skidpad
