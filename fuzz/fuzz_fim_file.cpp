// Any bytes as an album data file. Reading must not fail, and a file written from what was
// read must read back to the same ten texts: quoting, doubled quotes and Shift-JIS characters
// never shift a field. (Writing itself drops what is no character, so it is compared after
// one round.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "album/fim_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace planovix::album;
  AlbumTexts read;
  ParseFimText(std::string_view(reinterpret_cast<const char*>(data), size), read);
  const std::string written = FormatFimLine(read);
  AlbumTexts again;
  if (ParseFimText(written, again) != kFimFieldCount) std::abort();
  if (FormatFimLine(again) != written) std::abort();
  return 0;
}
