#include "album/jpeg_end.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "util/input_file.h"

namespace planovix::album {
namespace {

constexpr uint8_t kMarkerByte = 0xFF;
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kStartOfScan = 0xDA;
constexpr uint8_t kStuffedZero = 0x00;
constexpr uint8_t kTemporary = 0x01;  // TEM: a marker without a length
constexpr uint8_t kFirstRestart = 0xD0, kLastRestart = 0xD7;
// A segment's length counts its own two bytes.
constexpr size_t kLengthBytes = 2;

// The head of the file read first: the segments before the picture's data lie within it in
// every camera's files; the rest is read only when the file does not end as a picture does.
constexpr size_t kHeadBytes = 256 * 1024;
constexpr size_t kPieceBytes = 64 * 1024;

bool IsRestart(uint8_t code) { return code >= kFirstRestart && code <= kLastRestart; }

}  // namespace

void JpegEndScanner::AfterSegment() {
  if (marker_ == kStartOfScan) {
    scanSeen_ = true;
    state_ = State::Scan;
  } else {
    state_ = State::Marker;
  }
}

void JpegEndScanner::Feed(std::span<const uint8_t> bytes) {
  size_t i = 0;
  while (i < bytes.size() && state_ != State::Ended && state_ != State::Broken) {
    switch (state_) {
      case State::Start:
        state_ = bytes[i++] == kMarkerByte ? State::StartCode : State::Broken;
        break;
      case State::StartCode:
        state_ = bytes[i++] == kStartOfImage ? State::Marker : State::Broken;
        break;
      case State::Marker:
        // Stray bytes between segments are passed over, as decoders do.
        if (bytes[i++] == kMarkerByte) state_ = State::MarkerCode;
        break;
      case State::MarkerCode: {
        const uint8_t code = bytes[i++];
        if (code == kMarkerByte) break;  // fill bytes before the code
        if (code == kEndOfImage) {
          state_ = State::Ended;
        } else if (code == kStuffedZero || code == kTemporary || IsRestart(code)) {
          state_ = State::Marker;
        } else {
          marker_ = code;
          state_ = State::LengthHigh;
        }
        break;
      }
      case State::LengthHigh:
        lengthHigh_ = bytes[i++];
        state_ = State::LengthLow;
        break;
      case State::LengthLow: {
        const size_t length = size_t{lengthHigh_} << 8 | bytes[i++];
        if (length < kLengthBytes) {
          state_ = State::Broken;
        } else if (length == kLengthBytes) {
          AfterSegment();
        } else {
          toSkip_ = length - kLengthBytes;
          state_ = State::Skip;
        }
        break;
      }
      case State::Skip: {
        const size_t n = std::min(toSkip_, bytes.size() - i);
        i += n;
        toSkip_ -= n;
        if (toSkip_ == 0) AfterSegment();
        break;
      }
      case State::Scan: {
        const void* next = std::memchr(bytes.data() + i, kMarkerByte, bytes.size() - i);
        if (!next) {
          i = bytes.size();
        } else {
          i = static_cast<size_t>(static_cast<const uint8_t*>(next) - bytes.data()) + 1;
          state_ = State::ScanMarker;
        }
        break;
      }
      case State::ScanMarker: {
        // In the picture's data a marker byte is followed by a stuffed zero or a restart code;
        // anything else ends the scan and begins the next segment.
        const uint8_t code = bytes[i++];
        if (code == kMarkerByte) break;
        if (code == kEndOfImage) {
          state_ = State::Ended;
        } else if (code == kStuffedZero || code == kTemporary || IsRestart(code)) {
          state_ = State::Scan;
        } else {
          marker_ = code;
          state_ = State::LengthHigh;
        }
        break;
      }
      case State::Ended:
      case State::Broken: break;
    }
  }
}

bool JpegPictureComplete(const util::FileRef& file, std::string& note) {
  util::InputFile input;
  std::string error;
  if (!input.Open(file, &error)) {
    note = "画像を読み込めません (" + error + ")";
    return false;
  }
  JpegEndScanner scanner;
  std::vector<uint8_t> piece(kPieceBytes);
  uint64_t done = 0;
  auto feedNext = [&] {
    const size_t n = input.Read(piece.data(), piece.size());
    scanner.Feed(std::span(piece.data(), n));
    done += n;
    return n > 0;
  };
  while (!scanner.Ended() && !scanner.Broken() && !scanner.InScan() && done < kHeadBytes && feedNext()) {
  }
  // Within the picture's data a marker byte is always followed by a zero or a restart code, so
  // a file that ends with the end-of-image marker ends its picture: the rest need not be read.
  if (scanner.InScan() && input.size() >= kLengthBytes) {
    std::array<uint8_t, kLengthBytes> tail{};
    if (input.ReadAt(input.size() - kLengthBytes, tail.data(), tail.size()) == tail.size() &&
        tail[0] == kMarkerByte && tail[1] == kEndOfImage) {
      return true;
    }
  }
  while (!scanner.Ended() && !scanner.Broken() && feedNext()) {
  }
  if (scanner.Ended()) return true;
  if (!input.error().empty()) {
    note = "画像を読み込めません (" + input.error() + ")";
  } else if (scanner.Broken()) {
    note = "JPEG の構造が壊れています";
  } else {
    note = "画像が途中で切れています (JPEG の終わりがありません)";
  }
  return false;
}

}  // namespace planovix::album
