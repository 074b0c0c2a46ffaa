// Any bytes given to the expression evaluator: it must return, reading nothing past the text,
// and give the same value for the same text (no state may survive an evaluation).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "util/evaluator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact-size copy, so that AddressSanitizer sees any read past the end.
  std::unique_ptr<char[]> text(new char[size]);
  if (size > 0) std::memcpy(text.get(), data, size);
  std::string_view view(text.get(), size);
  double first = planovix::util::EvaluateExpression(view);
  double second = planovix::util::EvaluateExpression(view);
  if (std::memcmp(&first, &second, sizeof first) != 0) std::abort();
  return 0;
}
