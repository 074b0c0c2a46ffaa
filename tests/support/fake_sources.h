#pragma once
// Fonts and images without a platform: glyphs are squares one em wide whose first point is
// the line box origin, images are pixel sizes registered by path. Both log what was asked.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "render/font_source.h"
#include "render/image_source.h"

namespace planovix::test {

class FakeFontSource : public render::FontSource {
 public:
  struct Request {
    std::u16string text, face;
    render::FontStyle style;
    float emSize;
    bool vertical;
  };

  // Metrics every face answers with; an unknown face only when `knownFaces` is not empty and
  // lacks it.
  render::FamilyMetrics metrics{1802, 401, 2048, 2203};
  std::vector<std::u16string> knownFaces;
  std::vector<Request> requests;

  std::optional<render::FamilyMetrics> Metrics(std::u16string_view face) override;
  render::Path Outline(std::u16string_view text, std::u16string_view face, render::FontStyle style,
                       float emSize, bool vertical) override;
};

class FakeImageSource : public render::ImageSource {
 public:
  // Registers a decodable image of the given pixel size (0 wide: exists but does not decode).
  void Add(const std::filesystem::path& path, int width, int height);

  bool Exists(const std::filesystem::path& path) override;
  std::shared_ptr<const render::ImageData> Load(const std::filesystem::path& path) override;

  std::vector<std::filesystem::path> asked;   // Exists
  std::vector<std::filesystem::path> loaded;  // Load

 private:
  std::map<std::filesystem::path, std::shared_ptr<render::ImageData>> images_;
};

}  // namespace planovix::test
