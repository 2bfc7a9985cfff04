// Decoding on the loading worker: meshes through the mesh file reader, images
// through stb_image, both into memory only.
#include "platform/render/decoded_assets.h"

#include "platform/render/mesh_file.h"

#include <stb/stb_image.h>

namespace skidpad {

namespace {

// Turns asset files, told apart by their extension, into meshes and RGBA pixels in memory,
// gathered by decode under a mutex and handed over as one batch by take.
bool isMeshFile(const std::string& f) { return f.ends_with(".obj") || f.ends_with(".gltf") || f.ends_with(".glb"); }

bool isImageFile(const std::string& f) { return f.ends_with(".png") || f.ends_with(".jpg") || f.ends_with(".jpeg"); }

}  // namespace

void DecodedAssets::decode(const std::string& file) {
  const std::string path = assetsDir_ + "/" + file;
  if (isMeshFile(file)) {
    std::string error;
    std::optional<MeshData> mesh = loadMeshFile(path, error);
    if (!mesh) return;
    // Locked after the slow decoding, so take on the main thread waits for an append at most.
    std::lock_guard lock(mutex_);
    ready_.meshes.emplace_back(file, std::move(*mesh));
    return;
  }
  if (!isImageFile(file)) return;
  DecodedImage image;
  image.name = file;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
  if (!data) return;
  // stbi_load was asked for four channels, so a 2 by 3 image takes 2 * 3 * 4 = 24 bytes; casting
  // first keeps the product out of int.
  image.rgba.assign(data, data + static_cast<std::size_t>(image.width) * image.height * 4);
  stbi_image_free(data);
  std::lock_guard lock(mutex_);
  ready_.images.push_back(std::move(image));
}

DecodedBatch DecodedAssets::take() {
  std::lock_guard lock(mutex_);
  DecodedBatch out = std::move(ready_);
  ready_ = {};
  return out;
}

}  // namespace skidpad
