#include "util/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "album/categories.h"
#include "app/palette_editor.h"
#include "model/builtin_palette.h"
#include "model/palette_file.h"
#include "model/pen_list_file.h"
#include "print/hf_text_file.h"
#include "support/test_support.h"
#include "texttools/exception_rows.h"

namespace planovix::util {
namespace {

TEST(DataFolder, PlanovixHomeThenHomeConfig) {
  auto keep = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  auto restore = [](const char* name, const std::optional<std::string>& v) {
    v ? setenv(name, v->c_str(), 1) : unsetenv(name);
  };
  std::optional<std::string> oldOwn = keep("PLANOVIX_HOME"), oldHome = keep("HOME");

  setenv("HOME", "/home/u", 1);
  setenv("PLANOVIX_HOME", "/data/pv", 1);
  EXPECT_EQ(DataFolder(), std::filesystem::path("/data/pv"));
  setenv("PLANOVIX_HOME", "", 1);  // set but empty counts as unset
  EXPECT_EQ(DataFolder(), std::filesystem::path("/home/u/.config/planovix"));
  unsetenv("PLANOVIX_HOME");
  EXPECT_EQ(DataFolder(), std::filesystem::path("/home/u/.config/planovix"));
  unsetenv("HOME");
  EXPECT_EQ(DataFolder(), std::filesystem::path());

  restore("PLANOVIX_HOME", oldOwn);
  restore("HOME", oldHome);
}

// Each file of the data folder read as its reader reads it, told as a text: what a file that
// begins with `head` gives, and what a file with more bytes than the cap gives however it
// begins: the same as a name that cannot be read as a file (a folder).
TEST(DataFolder, FilesBeyondTheCapAreLeftUnreadLikeFilesThatCannotBeOpened) {
  struct Case {
    const char* name;
    std::string head;
    std::function<std::string(const std::filesystem::path&)> read;
  };
  const Case cases[] = {
      {"palette", "red,255\r\n",
       [](const auto& path) {
         model::TDPalette palette;
         model::LoadPalette(palette, path);
         return palette.NameAt(0) + "=" + std::to_string(palette.ColorAt(0));
       }},
      {"pen list", "a,1\r\nb,2\r\n",
       [](const auto& path) {
         model::PenListGrid grid;
         return std::to_string(model::ReadPenListFile(path, grid)) + "/" + std::to_string(grid.rows.size());
       }},
      {"palette editor", "red,255\r\n",
       [](const auto& path) { return std::to_string(app::ReadPaletteRows(path).size()); }},
      {"HFText.txt", "header\r\n", [](const auto& path) { return print::ReadHfTextFile(path)[0].text; }},
      {"ExText.txt", "x\r\n",
       [](const auto& path) { return std::to_string(texttools::ReadExceptionFile(path).size()); }},
      {"Bunrui.txt", "walls\r\n",
       [](const auto& path) {
         const auto categories = album::ReadCategoryFile(path);
         return categories ? std::to_string(categories->size()) : std::string("none");
       }},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = dir / "file.txt";
    const auto folder = dir / "folder";
    std::filesystem::create_directories(folder);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.head;
    const std::string small = c.read(path), unread = c.read(folder);
    EXPECT_NE(small, unread) << "the reader takes nothing from the small file";
    // The same beginning, and then nothing but a hole to the cap and a byte past it.
    std::filesystem::resize_file(path, kMaxDataFileBytes + 1);
    EXPECT_EQ(c.read(path), unread);
  }
}

}  // namespace
}  // namespace planovix::util
