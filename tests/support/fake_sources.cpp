/*
 * Answers font and image queries from preset data. Outline, Exists and Load log each call, unknown
 * paths included, while Metrics logs nothing; the logs only grow here, so a test that wants a
 * fresh count clears them itself.
 */
#include "support/fake_sources.h"

#include <algorithm>

namespace planovix::test {

std::optional<render::FamilyMetrics> FakeFontSource::Metrics(std::u16string_view face) {
  if (!knownFaces.empty() &&
      std::find(knownFaces.begin(), knownFaces.end(), face) == knownFaces.end()) {
    return std::nullopt;
  }
  return metrics;
}

render::Path FakeFontSource::Outline(std::u16string_view text, std::u16string_view face,
                                     render::FontStyle style, float emSize, bool vertical) {
  requests.push_back({std::u16string(text), std::u16string(face), style, emSize, vertical});
  render::Path path;
  path.MoveTo({0, 0});
  path.LineTo({emSize, 0});
  path.LineTo({emSize, emSize});
  path.LineTo({0, emSize});
  path.Close();
  return path;
}

void FakeImageSource::Add(const std::filesystem::path& path, int width, int height) {
  auto image = std::make_shared<render::ImageData>();
  image->width = width;
  image->height = height;
  // The pixels are opaque mid-grey. A negative size counts as 0 here, since the cast to size_t
  // would otherwise ask for a huge buffer; width and height keep the values given.
  image->pixels.assign(
      static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)),
      0xFF808080u);
  images_[path] = std::move(image);
}

bool FakeImageSource::Exists(const std::filesystem::path& path) {
  asked.push_back(path);
  return images_.contains(path);
}

std::shared_ptr<const render::ImageData> FakeImageSource::Load(const std::filesystem::path& path) {
  loaded.push_back(path);
  auto it = images_.find(path);
  if (it == images_.end()) return nullptr;
  // Repeated loads share the one registered image.
  return it->second;
}

}  // namespace planovix::test
