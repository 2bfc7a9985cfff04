// DecodedAssets: mesh files and images decoded by a loading worker, waiting
// for the main thread to upload them to the GPU (GL calls belong to the
// thread of the context). The worker adds while the main thread draws.
#pragma once

#include "platform/render/mesh_data.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace skidpad {

struct DecodedImage {
  std::string name;
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
};

struct DecodedBatch {
  std::vector<std::pair<std::string, MeshData>> meshes;
  std::vector<DecodedImage> images;
};

class DecodedAssets {
 public:
  explicit DecodedAssets(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

  // Worker: decodes `file` (a name under the assets directory) when it is a
  // mesh file or an image; anything else, or a file that does not decode, is
  // left to the main thread's own load, which reports it.
  void decode(const std::string& file);
  // Main thread: what has been decoded since the last take.
  DecodedBatch take();

 private:
  std::string assetsDir_;
  std::mutex mutex_;
  DecodedBatch ready_;
};

}  // namespace skidpad
