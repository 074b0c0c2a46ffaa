#include "util/sjis.h"

#include <iconv.h>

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
    std::vector<char> buffer(size * 4 + 16);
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

const std::string kUtf16Replacement("\xFD\xFF", 2);  // U+FFFD, little-endian

}  // namespace

std::u16string SjisToUtf16(std::string_view sjis) {
  if (IsAscii(sjis)) return std::u16string(sjis.begin(), sjis.end());
  thread_local Converter converter("UTF-16LE", kSjis, kUtf16Replacement, 1);
  std::string bytes = converter.Run(sjis.data(), sjis.size());
  std::u16string out(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                   (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  }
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
