#pragma once
// A Jw_cad environment file (".jwf"): Shift-JIS text of "key = value" lines that hold that
// program's settings. It is read only to be shown; nothing read from it changes a drawing,
// the palette or a setting of ours.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace planovix::model {

// Real environment files hold a few hundred short lines. A larger file is refused, so that
// its records (a value splits into items of a byte or two each) cannot exhaust the memory.
inline constexpr size_t kMaxJwfFileBytes = size_t{4} << 20;

// One "key=value" line: key and value with white space trimmed at both ends, and the value
// split into items. Bytes stay as the file holds them (Shift-JIS, possibly invalid).
struct CKeyValue {
  std::string key;
  std::string value;
  std::vector<std::string> items;

  bool operator==(const CKeyValue&) const = default;
};

// The items of a value. An item that begins with a double quote runs to the next lone quote
// (two quotes in a row stand for one) and is kept without its quotes; an unclosed quote runs
// to the end. Any other item runs to the next blank (space or tab). Blanks between items are
// skipped. A two-byte Shift-JIS character is taken whole, so its second byte never ends an
// item.
std::vector<std::string> SplitJwfItems(std::string_view value);

// The record of one line split at its first "="; none for a line without one.
std::optional<CKeyValue> ParseJwfLine(std::string_view line);

class CJwfText {
 public:
  // Reads the file at `path` into `records`. When it cannot be read the user is told why
  // (and `error`, when given, says it too); the records are then empty.
  bool Load(const std::filesystem::path& path, std::string* error = nullptr);

  // Replaces the records by those of `text`, in order. Lines end at LF (the CR of a CR LF is
  // white space, trimmed with the rest); lines without "=" give no record.
  void Parse(std::string_view text);

  // The largest number of items of one record; 0 without records.
  size_t MaxItemCount() const;

  std::vector<CKeyValue> records;
};

}  // namespace planovix::model
