/*
 * Turns a count of finished files into a whole percentage, rounding down: 2 of 3 gives 200 / 3 =
 * 66.
 */
#include "util/progress.h"

#include <algorithm>

namespace planovix::util {

int ProgressPercent(long long done, long long total) {
  if (total <= 0) return 100;
  return static_cast<int>(std::clamp(done * 100 / total, 0LL, 100LL));
}

}  // namespace planovix::util
