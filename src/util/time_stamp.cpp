/*
 * Formats a time in the local zone; with a four-digit year the name has 18 characters, well within
 * the buffer.
 */
#include "util/time_stamp.h"

namespace planovix::util {

std::string TimeStampName(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char buffer[32];
  size_t n = std::strftime(buffer, sizeof buffer, "PLNV%Y%m%d%H%M%S", &local);
  return std::string(buffer, n);
}

std::string TimeStampName() { return TimeStampName(std::time(nullptr)); }

}  // namespace planovix::util
