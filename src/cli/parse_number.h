#pragma once
// Numbers given on the command line: the whole argument must be the number, written in the C
// locale's form, and a floating-point one must be finite.
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace planovix::cli {

// False, leaving `value` as it was, when `text` is not such a number.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
  T parsed{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, parsed);
  if (error != std::errc() || stop != end) return false;
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(parsed)) return false;
  }
  value = parsed;
  return true;
}

// "X,Y" into its two numbers.
inline bool ParsePoint(std::string_view text, double& x, double& y) {
  const size_t comma = text.find(',');
  return comma != std::string_view::npos && ParseNumber(text.substr(0, comma), x) &&
         ParseNumber(text.substr(comma + 1), y);
}

}  // namespace planovix::cli
