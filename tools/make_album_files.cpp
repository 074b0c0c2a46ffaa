// Writes the album files shipped with PLANOVIX into a folder: the template drawings in
// TempCover/ and TempFiles/ and the category list Bunrui.txt.
#include <filesystem>
#include <iostream>
#include <span>

#include "album/album_templates.h"
#include "album/categories.h"
#include "util/file_bytes.h"

using namespace planovix;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_album_files OUT_FOLDER\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::string error;
  for (const album::ShippedTemplate& t : album::kShippedTemplates) {
    const std::filesystem::path folder = out / std::string(t.folder);
    std::filesystem::create_directories(folder);
    if (!album::MakeShippedTemplate(t)->WriteFile(folder / std::string(t.fileName), &error)) {
      std::cerr << "make_album_files: " << error << '\n';
      return 1;
    }
  }
  const std::string categories = album::ShippedCategoryFile();
  if (!util::WriteFileBytesAtomically(
          out / std::string(album::kCategoryFileName),
          std::span(reinterpret_cast<const uint8_t*>(categories.data()), categories.size()),
          &error)) {
    std::cerr << "make_album_files: " << error << '\n';
    return 1;
  }
  return 0;
}
