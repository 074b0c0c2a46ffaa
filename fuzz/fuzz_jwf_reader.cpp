// Any bytes as an environment file: the reader must not fail, every record must come from one
// line split at its first "=", and no item may hold more bytes than its value.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/jwf_file.h"
#include "util/sjis.h"

namespace {

bool IsTrimmed(std::string_view s) {
  constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
  return s.empty() || (kWhiteSpace.find(s.front()) == std::string_view::npos &&
                       kWhiteSpace.find(s.back()) == std::string_view::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  planovix::model::CJwfText text;
  text.Parse(bytes);

  size_t lines = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  if (text.records.size() > lines) std::abort();
  size_t largest = 0;
  for (const auto& record : text.records) {
    if (record.key.find_first_of("=\n") != std::string::npos) std::abort();
    if (record.value.find('\n') != std::string::npos) std::abort();
    if (!IsTrimmed(record.key) || !IsTrimmed(record.value)) std::abort();
    size_t itemBytes = 0;
    for (const auto& item : record.items) {
      itemBytes += item.size();
      planovix::util::SjisToUtf8(item);  // what "info" shows must convert whatever it holds
    }
    if (itemBytes > record.value.size()) std::abort();
    if (record.items.empty() != record.value.empty()) std::abort();
    largest = std::max(largest, record.items.size());
  }
  if (text.MaxItemCount() != largest) std::abort();
  return 0;
}
