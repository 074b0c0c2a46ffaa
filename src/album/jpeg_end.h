#pragma once
// Whether a JPEG file holds the whole of its picture. A file cut short (a copy broken off, a
// card pulled out too early) keeps its header, so decoders report its size and fill what is
// missing with grey: such a picture must not go into an album as if it were the photograph.
// The segments are followed through the picture's data to the end-of-image marker; bytes after
// that marker (the trailers some phones append) do not count. Every length is checked against
// the bytes there are.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "util/folder_file.h"

namespace planovix::album {

// Follows a JPEG stream fed piece by piece, in any pieces.
class JpegEndScanner {
 public:
  void Feed(std::span<const uint8_t> bytes);
  // The end-of-image marker that closes the picture's data was seen.
  bool Ended() const { return state_ == State::Ended; }
  // The stream does not start as a JPEG does or breaks its own structure.
  bool Broken() const { return state_ == State::Broken; }
  // Within the picture's data: the header of a scan has been passed.
  bool InScan() const { return scanSeen_ && !Ended() && !Broken(); }

 private:
  enum class State { Start, StartCode, Marker, MarkerCode, LengthHigh, LengthLow, Skip, Scan, ScanMarker, Ended, Broken };
  void AfterSegment();

  State state_ = State::Start;
  uint8_t marker_ = 0;
  uint8_t lengthHigh_ = 0;
  size_t toSkip_ = 0;
  bool scanSeen_ = false;
};

// Whether the JPEG `file` holds its whole picture; false with `note` (the user's
// language) when it is cut short, broken or cannot be read.
bool JpegPictureComplete(const util::FileRef& file, std::string& note);

}  // namespace planovix::album
