#pragma once
// The album data of one photograph: the ten texts of its table row (category, the three
// subdivisions, title, place, date, control value, contractor's note, comment), kept in a
// one-line file beside the photograph. The file is Shift-JIS with a CR LF line end; fields are
// separated by commas, and a field holding a comma or a double quote is quoted with its
// quotes doubled.
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "util/folder_file.h"

namespace planovix::album {

inline constexpr size_t kFimFieldCount = 10;
// Shift-JIS texts of the table's columns 2 to 11, in column order.
using AlbumTexts = std::array<std::string, kFimFieldCount>;

inline constexpr std::string_view kFimExtension = ".FIM";
// A FIM file is one short line; anything longer than this is no album data.
inline constexpr uintmax_t kMaxFimFileBytes = uintmax_t{1} << 20;

// The FIM file of a photograph: the photograph's name without its extension, with ".FIM", in
// the photograph's folder (IMG_0012.jpg → IMG_0012.FIM).
std::string FimName(std::string_view photoName);
std::filesystem::path FimPathFor(const std::filesystem::path& folder, std::string_view photoName);

// One field as written: quoted when it holds a comma or a double quote. A line feed would
// end the line early, so it is written as a space; a Shift-JIS lead byte without a second
// byte starts no character and is left out. Reading a written field gives it back.
std::string FormatFimField(std::string_view text);
// The whole file: the ten fields and CR LF.
std::string FormatFimLine(const AlbumTexts& texts);

// Takes the fields of the first line of `bytes` into `texts`; fields that are missing leave
// their texts as they are, fields beyond the tenth are ignored. A line ending in a comma has
// an empty field after it. Returns the fields taken.
size_t ParseFimText(std::string_view bytes, AlbumTexts& texts);

enum class FimResult { Done, Missing, Failed };
// Reads the FIM file into `texts` (see ParseFimText). Missing: the file is not there (the
// texts are untouched); Failed: it exists but could not be read, is no regular file (in a
// folder, a link is none either) or is larger than kMaxFimFileBytes; `error` says why.
FimResult ReadFimFile(const util::FileRef& file, AlbumTexts& texts, std::string* error = nullptr);
// Replaces the file with `texts`; false when it could not be written.
bool WriteFimFile(const util::FileRef& file, const AlbumTexts& texts, std::string* error = nullptr);

}  // namespace planovix::album
