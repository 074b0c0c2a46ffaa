#pragma once
// The exception characters the user ticks before a kind conversion: one row per character
// the kind converts, then one row per line of the exception file "ExText.txt" in the data
// folder (Shift-JIS, one entry a line). A ticked row stands for its first character.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "texttools/char_kind.h"
#include "util/data_folder.h"

namespace planovix::texttools {

inline constexpr std::string_view kExceptionFileName = "ExText.txt";
// A larger file is no list of characters: it is left unread.
inline constexpr std::uintmax_t kExceptionFileLimit = util::kMaxDataFileBytes;

// The exception file of the data folder; empty when the folder cannot be determined.
std::filesystem::path ExceptionFilePath();

// The lines of an exception file with their line ends (LF, CR LF) removed; none when it is
// missing, unreadable or larger than the limit. Nothing is reported: the list simply has no
// rows of its own then.
std::vector<std::string> ReadExceptionFile(const std::filesystem::path& path);

// The rows offered for `kind`, Shift-JIS: one per character of the kind's source characters,
// then `fileLines`.
std::vector<std::string> ExceptionRows(CharKind kind, const std::vector<std::string>& fileLines);

// The exception characters the ticked rows stand for: the first character of each
// (an empty row stands for none).
std::vector<std::string> ExceptionCharacters(const std::vector<std::string>& tickedRows);

}  // namespace planovix::texttools
