#include "cli/read_drawing.h"

#include <iostream>
#include <vector>

#include "util/messages.h"

namespace planovix::cli {

bool ReadDrawing(const std::string& file, model::CJwwDoc& doc) {
  std::vector<std::string> boxes;
  std::string error;
  bool read = false;
  {
    const auto keep = [&boxes](std::string_view text) { boxes.emplace_back(text); };
    util::ScopedMessageSinks held({.status = {}, .message = keep, .error = keep});
    read = doc.ReadFile(file, &error);
  }
  if (!read) {
    if (error.empty() && !boxes.empty()) error = boxes.back();
    std::cerr << "planovix-cli: cannot read " << file << ": " << error << '\n';
    return false;
  }
  // What the reader tells about a drawing it did read still reaches the user.
  for (const std::string& text : boxes) std::cerr << text << '\n';
  return true;
}

}  // namespace planovix::cli
