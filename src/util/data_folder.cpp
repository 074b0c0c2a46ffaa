/*
 * Picks the data folder from the environment on each call; a variable set to nothing counts as
 * unset.
 */
#include "util/data_folder.h"

#include <cstdlib>

namespace planovix::util {

std::filesystem::path DataFolder() {
  if (const char* home = std::getenv("PLANOVIX_HOME"); home && *home) {
    return std::filesystem::path(home);
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".config" / "planovix";
  }
  return {};
}

}  // namespace planovix::util
