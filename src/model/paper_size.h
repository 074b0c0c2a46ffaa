#pragma once
#include <cstdint>
#include <string_view>

namespace planovix::model {

// A paper of the drawing, landscape, in millimetres.
struct PaperSize {
  std::string_view name;
  double width;
  double height;
};

// The paper of a paper code; unknown codes are A4.
PaperSize GetPaperSize(uint32_t paperCode);

}  // namespace planovix::model
