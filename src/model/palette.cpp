/*
 * Looks up names in the colour list and stores entries, cutting each colour to its low 24 bits on
 * the way in.
 */
#include "model/palette.h"

namespace planovix::model {

const std::string& TDPalette::NameAt(int index) const {
  // Static, so the returned reference outlives the call.
  static const std::string kNone;
  return InRange(index) ? entries_[static_cast<size_t>(index)].name : kNone;
}

void TDPalette::Append(std::string name, uint32_t color) {
  entries_.push_back({std::move(name), color & kColorRefMask});
}

void TDPalette::Set(int index, std::string name, uint32_t color) {
  if (!InRange(index)) return;
  entries_[static_cast<size_t>(index)] = {std::move(name), color & kColorRefMask};
}

}  // namespace planovix::model
