/*
 * Fits a picture's proportions into a square, centring the shorter side.
 */
#include "album/photo_codec.h"

namespace planovix::album {

ThumbnailRect ThumbnailPlacement(int side, unsigned width, unsigned height) {
  if (width == 0 || height == 0) return {};
  if (width < height) {
    const int w = static_cast<int>(uint64_t{static_cast<unsigned>(side)} * width / height);
    return {(side - w) / 2, 0, w, side};
  }
  // Side 160 with 4000 × 3000 gives h = 120 and y = 20.
  const int h = static_cast<int>(uint64_t{static_cast<unsigned>(side)} * height / width);
  return {0, (side - h) / 2, side, h};
}

}  // namespace planovix::album
