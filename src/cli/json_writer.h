#pragma once
#include <string>
#include <string_view>

namespace planovix::cli {

// A JSON string literal for UTF-8 text, quotes included.
std::string JsonString(std::string_view utf8);

}  // namespace planovix::cli
