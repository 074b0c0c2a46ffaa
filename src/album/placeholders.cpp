/*
 * Finds, fills and blanks the placeholder texts of a drawing by comparing strings.
 * ForEachShownText is the shared walk: the collecting, filling and blanking functions hand it a
 * callback that returns 1 for a match, so its sum is their result. Filling has to come before
 * blanking, since a blanked text no longer equals its key. CollectPlaceholders returns image
 * strings whole, the form that PlaceholderSlot and the key of FillPlaceholder expect.
 */
#include "album/placeholders.h"

#include <charconv>

#include "model/data_moji.h"
#include "model/image_reference.h"
#include "model/jww_doc.h"
#include "model/text_string.h"

namespace planovix::album {
namespace {

using model::CDataMoji;

// Calls `fn` on every text of a shown layer and sums what it returns.
template <typename Doc, typename Fn>
int ForEachShownText(Doc& doc, Fn fn) {
  int sum = 0;
  for (auto& entity : doc.entities) {
    // The class test comes first because the cast below is unchecked.
    if (entity->GetRuntimeClass() != model::EntityClass::Moji || !doc.IsVisible(*entity)) continue;
    sum += fn(static_cast<CDataMoji&>(*entity));
  }
  return sum;
}

void SetText(CDataMoji& text, std::string value) {
  text.text = std::move(value);
  text.UpdateFromText();
}

// Narrows `text` so that its string, trailing spaces aside, is no wider than the room of a
// placeholder at its size.
void KeepWithinRoom(CDataMoji& text) {
  std::string_view shown = text.text;
  while (shown.ends_with(' ')) shown.remove_suffix(1);  // never the second byte of a character
  const double w = text.charWidth, h = text.charHeight, s = text.charSpacing;
  const double room = model::MeasureTextSjis(std::string(kPlaceholderHalfWidths, '0'), w, h, s, 0);
  const double width = model::MeasureTextSjis(shown, w, h, s, 0);
  // Also returns when the width is 0, as for a value of spaces only, so the division below has a
  // positive divisor.
  if (!(room > 0) || !(width > room)) return;
  // A width of 60 against a room of 48 gives 0.8: charWidth 4 becomes 3.2, while the height stays.
  const double narrowing = room / width;
  text.charWidth *= narrowing;
  text.charSpacing *= narrowing;
  text.UpdateFromText();
}

}  // namespace

int CollectPlaceholders(const model::CJwwDoc& doc, std::string_view prefix,
                        std::vector<std::string>& texts, std::vector<std::string>& images) {
  return ForEachShownText(doc, [&](const CDataMoji& text) {
    const std::string_view s = text.text;
    if (!text.isImage && s.starts_with(prefix)) {
      texts.push_back(text.text);
      return 1;
    }
    if (text.isImage && s.substr(model::kImageReferencePrefix.size()).starts_with(prefix)) {
      images.push_back(text.text);
      return 1;
    }
    return 0;
  });
}

std::pair<double, double> FitPictureBox(double width, double height, unsigned pixelWidth,
                                        unsigned pixelHeight) {
  const double w = pixelWidth, h = pixelHeight;
  if (h > w) return {height * w / h, height};
  // For a 60 × 30 box and 400 × 300 pixels the height at full width is 45, above 30, so the result
  // is 40 × 30. A box height of 0 or less counts as 1.
  const double limit = height > 0 ? height : 1;
  const double fittedHeight = width * h / w;
  if (fittedHeight > limit) return {limit * w / h, limit};
  return {width, fittedHeight};
}

int FillPlaceholder(model::CJwwDoc& doc, std::string_view key, std::string_view value,
                    unsigned pixelWidth, unsigned pixelHeight) {
  return ForEachShownText(doc, [&](CDataMoji& text) {
    if (text.text != key) return 0;
    if (text.isImage && pixelWidth > 0 && pixelHeight > 0) {
      const auto [w, h] = FitPictureBox(text.imageWidth, text.imageHeight, pixelWidth, pixelHeight);
      SetText(text, model::WriteImageReferenceShort(value, w, h));
    } else {
      SetText(text, std::string(value));
      if (!text.isImage) KeepWithinRoom(text);
    }
    return 1;
  });
}

int BlankPlaceholders(model::CJwwDoc& doc, std::string_view prefix) {
  return ForEachShownText(doc, [&](CDataMoji& text) {
    if (!std::string_view(text.text).starts_with(prefix)) return 0;
    SetText(text, " ");
    return 1;
  });
}

int PlaceholderSlot(std::string_view imagePlaceholder) {
  const std::string marker = std::string(model::kImageReferencePrefix) + std::string(kPlaceholderPrefix);
  if (!imagePlaceholder.starts_with(marker)) return 0;
  std::string_view digits = imagePlaceholder.substr(marker.size());
  digits = digits.substr(0, digits.find(','));
  int slot = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), slot);
  if (ec != std::errc() || end != digits.data() + digits.size() || slot < 1) return 0;
  return slot;
}

}  // namespace planovix::album
