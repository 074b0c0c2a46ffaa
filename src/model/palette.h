#pragma once
// The colours drawing takes from: named colours indexed by pen colour number, entry 0 being
// the background. Every drawing canvas owns one, built from the built-in table and the
// palette file (model/palette_file.h).
#include <cstdint>
#include <string>
#include <vector>

namespace planovix::model {

inline constexpr uint32_t kPaletteWhite = 0xFFFFFF;
// A COLORREF carries 0x00BBGGRR; the top byte is never a colour.
inline constexpr uint32_t kColorRefMask = 0xFFFFFF;

struct PaletteEntry {
  std::string name;  // Shift-JIS
  uint32_t color;    // COLORREF
  bool operator==(const PaletteEntry&) const = default;
};

class TDPalette {
 public:
  // White outside the palette: a pen colour number beyond the list draws white rather than
  // failing.
  uint32_t ColorAt(int index) const {
    return InRange(index) ? entries_[static_cast<size_t>(index)].color : kPaletteWhite;
  }
  // Empty outside the palette.
  const std::string& NameAt(int index) const;

  void Append(std::string name, uint32_t color);
  // Replaces an existing entry; an index outside the list changes nothing.
  void Set(int index, std::string name, uint32_t color);
  void Clear() { entries_.clear(); }

  TDPalette Clone() const { return *this; }

  int Size() const { return static_cast<int>(entries_.size()); }
  const std::vector<PaletteEntry>& entries() const { return entries_; }

 private:
  bool InRange(int index) const { return index >= 0 && index < Size(); }

  std::vector<PaletteEntry> entries_;
};

}  // namespace planovix::model
