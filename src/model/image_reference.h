#pragma once
// Image references: texts beginning "^@BM" name an image file to be drawn as a picture,
// "^@BM" path "," width "," height "," cropX "," cropY "," cropScale "," angle [",", a, ",", b].
#include <array>
#include <string>
#include <string_view>

namespace planovix::model {

inline constexpr std::string_view kImageReferencePrefix = "^@BM";

// The parsed fields an image-reference text keeps in memory.
struct ImageReferenceFields {
  std::string imageFolder;  // drive and directory with the trailing separator; may be empty
  std::string imagePath;    // exactly as written
  double imageWidth = 0, imageHeight = 0;
  double cropX = 0, cropY = 0, cropScale = 0;
  double imageAngle = 0;  // degrees
  std::array<double, 2> imageExtra{};  // read and kept, not used

  bool operator==(const ImageReferenceFields&) const = default;
};

bool IsImageReference(std::string_view text);

// Fills `fields` from `text` when it is an image reference; returns whether it is one.
// Missing or empty numbers read as 0.
bool ParseImageReference(std::string_view text, ImageReferenceFields& fields);

// The drive and directory of a Shift-JIS path, with its trailing separator. Both "\" and "/"
// separate folders (paths written on Windows use backslashes); a backslash that is the second
// byte of a double-byte character does not.
std::string ImageFolderOf(std::string_view path);

// "^@BM%s,%6f,%6f,%1f,%1f,%1f,%1f"
std::string WriteImageReferenceFull(std::string_view path, double width, double height,
                                    double cropX, double cropY, double cropScale, double angle);
// "^@BM%s,%f,%f"
std::string WriteImageReferenceShort(std::string_view path, double width, double height);

}  // namespace planovix::model
