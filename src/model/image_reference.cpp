#include "model/image_reference.h"

#include <charconv>

#include "util/sjis.h"

namespace planovix::model {
namespace {

// Reads the leading decimal number of a field as the C library's atof would: spaces and a
// plus sign may come first, anything after the number is ignored, and no number reads as 0.
double ReadNumber(std::string_view field) {
  size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
  if (i < field.size() && field[i] == '+') ++i;
  double value = 0;
  auto result = std::from_chars(field.data() + i, field.data() + field.size(), value);
  return result.ec == std::errc() ? value : 0.0;
}

// "%<width>f" without the locale: six decimals, padded on the left to `width` characters.
void AppendFixed(std::string& out, double value, size_t width) {
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  size_t n = result.ec == std::errc() ? static_cast<size_t>(result.ptr - buffer) : 0;
  if (n < width) out.append(width - n, ' ');
  out.append(buffer, n);
}

}  // namespace

bool IsImageReference(std::string_view text) { return text.starts_with(kImageReferencePrefix); }

std::string ImageFolderOf(std::string_view path) {
  size_t end = 0;  // one past the last separator (or the drive colon)
  for (size_t i = 0; i < path.size(); ++i) {
    char c = path[i];
    if (util::IsSjisLeadByte(static_cast<unsigned char>(c))) {
      ++i;  // the trail byte may be 0x5C and is no separator
      continue;
    }
    if (c == '\\' || c == '/' || (c == ':' && i == 1)) end = i + 1;
  }
  return std::string(path.substr(0, end));
}

bool ParseImageReference(std::string_view text, ImageReferenceFields& fields) {
  if (!IsImageReference(text)) return false;
  fields = ImageReferenceFields{};
  std::string_view rest = text.substr(kImageReferencePrefix.size());
  size_t comma = rest.find(',');
  fields.imagePath = std::string(rest.substr(0, comma));
  fields.imageFolder = ImageFolderOf(fields.imagePath);
  double* numbers[] = {&fields.imageWidth, &fields.imageHeight, &fields.cropX,
                       &fields.cropY,      &fields.cropScale,   &fields.imageAngle,
                       &fields.imageExtra[0], &fields.imageExtra[1]};
  for (double* number : numbers) {
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
    comma = rest.find(',');
    *number = ReadNumber(rest.substr(0, comma));
  }
  return true;
}

std::string WriteImageReferenceFull(std::string_view path, double width, double height,
                                    double cropX, double cropY, double cropScale, double angle) {
  std::string out(kImageReferencePrefix);
  out += path;
  const std::pair<double, size_t> numbers[] = {{width, 6}, {height, 6}, {cropX, 1},
                                               {cropY, 1}, {cropScale, 1}, {angle, 1}};
  for (auto [value, fieldWidth] : numbers) {
    out += ',';
    AppendFixed(out, value, fieldWidth);
  }
  return out;
}

std::string WriteImageReferenceShort(std::string_view path, double width, double height) {
  std::string out(kImageReferencePrefix);
  out += path;
  out += ',';
  AppendFixed(out, width, 0);
  out += ',';
  AppendFixed(out, height, 0);
  return out;
}

}  // namespace planovix::model
