#include "util/sjis.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>
#include <vector>

namespace planovix::util {
namespace {

// glibc's "SHIFT_JIS" maps 0x5C to the yen sign and 0x8160 to U+301C; "CP932" is what
// Windows programs wrote, so it is the only name used here.
constexpr const char* kSjis = "CP932";

class Converter {
 public:
  static constexpr size_t kPieceBytes = 64 * 1024;

  // `unit` is the size of one input code unit, skipped when a sequence cannot be converted.
  Converter(const char* to, const char* from, std::string replacement, size_t unit)
      : cd_(iconv_open(to, from)), replacement_(std::move(replacement)), unit_(unit) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  std::string Run(const char* data, size_t size) {
    std::string out;
    // Converted a piece at a time: a long string costs its result, not four times its size.
    std::vector<char> buffer(std::min(size * 4 + 16, kPieceBytes));
    char* in = const_cast<char*>(data);
    size_t inLeft = size;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
      char* outPtr = buffer.data();
      size_t outLeft = buffer.size();
      size_t rc = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
      out.append(buffer.data(), buffer.size() - outLeft);
      if (rc != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (a truncated sequence at the end): replace and resynchronise.
      size_t skip = std::min(unit_, inLeft);
      in += skip;
      inLeft -= skip;
      out += replacement_;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t cd_;
  std::string replacement_;
  size_t unit_;
};

bool IsAscii(std::string_view s) {
  for (unsigned char c : s) {
    if (c >= 0x80) return false;
  }
  return true;
}

constexpr char16_t kReplacement = u'\uFFFD';
constexpr unsigned kFirstTrail = 0x40, kTrailCount = 0xFD - kFirstTrail;
constexpr unsigned kLeadCount = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);

constexpr unsigned LeadSlot(unsigned char lead) {
  return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
}

// The code page as iconv defines it, asked once for every byte and every two-byte sequence:
// walking a string through this table gives exactly what converting it whole gives.
struct SjisTable {
  std::array<char16_t, 256> single{};                   // kReplacement: no character
  std::array<char16_t, kLeadCount * kTrailCount> pair{};  // 0: no character
};

const SjisTable& Table() {
  static const SjisTable table = [] {
    SjisTable t;
    iconv_t cd = iconv_open("UTF-16LE", kSjis);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert from ") + kSjis);
    }
    auto convert = [cd](const unsigned char* bytes, size_t size) -> char16_t {
      char in[2] = {static_cast<char>(bytes[0]), size > 1 ? static_cast<char>(bytes[1]) : '\0'};
      unsigned char out[4];
      char* inPtr = in;
      char* outPtr = reinterpret_cast<char*>(out);
      size_t inLeft = size, outLeft = sizeof out;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
      if (rc == static_cast<size_t>(-1) || inLeft != 0 || outLeft != 2) return 0;
      return static_cast<char16_t>(out[0] | (out[1] << 8));
    };
    for (unsigned b = 0; b < 256; ++b) {
      const unsigned char byte = static_cast<unsigned char>(b);
      t.single[b] = IsSjisLeadByte(byte) ? kReplacement : convert(&byte, 1);
      if (t.single[b] == 0 && b != 0) t.single[b] = kReplacement;
    }
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsSjisLeadByte(static_cast<unsigned char>(lead))) continue;
      for (unsigned trail = kFirstTrail; trail < kFirstTrail + kTrailCount; ++trail) {
        const unsigned char bytes[2] = {static_cast<unsigned char>(lead),
                                        static_cast<unsigned char>(trail)};
        t.pair[LeadSlot(bytes[0]) * kTrailCount + (trail - kFirstTrail)] = convert(bytes, 2);
      }
    }
    iconv_close(cd);
    return t;
  }();
  return table;
}

}  // namespace

char16_t DecodeSjisUnit(std::string_view sjis, size_t& pos) {
  const auto byte = static_cast<unsigned char>(sjis[pos++]);
  if (byte < 0x80) return byte;
  const SjisTable& table = Table();
  if (!IsSjisLeadByte(byte)) return table.single[byte];
  if (pos < sjis.size()) {
    const auto trail = static_cast<unsigned char>(sjis[pos]);
    if (trail >= kFirstTrail && trail < kFirstTrail + kTrailCount) {
      char16_t unit = table.pair[LeadSlot(byte) * kTrailCount + (trail - kFirstTrail)];
      if (unit != 0) {
        ++pos;
        return unit;
      }
    }
  }
  return kReplacement;  // a lead byte without its second byte: only the lead byte is passed
}

std::u16string SjisToUtf16(std::string_view sjis) {
  std::u16string out;
  out.reserve(sjis.size());
  for (size_t pos = 0; pos < sjis.size();) out.push_back(DecodeSjisUnit(sjis, pos));
  return out;
}

std::string Utf16ToSjis(std::u16string_view utf16) {
  bool ascii = true;
  for (char16_t c : utf16) ascii = ascii && c < 0x80;
  if (ascii) return std::string(utf16.begin(), utf16.end());
  std::string bytes(utf16.size() * 2, '\0');
  for (size_t i = 0; i < utf16.size(); ++i) {
    bytes[2 * i] = static_cast<char>(utf16[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(utf16[i] >> 8);
  }
  thread_local Converter converter(kSjis, "UTF-16LE", "?", 2);
  return converter.Run(bytes.data(), bytes.size());
}

std::string SjisToUtf8(std::string_view sjis) {
  if (IsAscii(sjis)) return std::string(sjis);
  thread_local Converter converter("UTF-8", kSjis, "\xEF\xBF\xBD", 1);
  return converter.Run(sjis.data(), sjis.size());
}

std::string Utf8ToSjis(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  thread_local Converter converter(kSjis, "UTF-8", "?", 1);
  return converter.Run(utf8.data(), utf8.size());
}

}  // namespace planovix::util
