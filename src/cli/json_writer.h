#pragma once
#include <string>
#include <string_view>

namespace planovix::cli {

// A JSON string literal for UTF-8 text, quotes included.
std::string JsonString(std::string_view utf8);

// The shortest decimal that reads back as the same double; null for NaN and infinities, which
// JSON cannot hold.
std::string JsonNumber(double value);

}  // namespace planovix::cli
