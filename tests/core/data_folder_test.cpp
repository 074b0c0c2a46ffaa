#include "util/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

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

}  // namespace
}  // namespace planovix::util
