/*
 * Loads a plain-text environment file into key and value records. Load checks the path and size,
 * reads the bytes and hands them to Parse, which keeps the lines that ParseJwfLine can split at an
 * equals sign. SplitJwfItems then cuts each value into quoted or plain items. Load empties the
 * records at the start and again on each failure it reports, so no partial set is left.
 */
#include "model/jwf_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <new>
#include <system_error>

#include "util/messages.h"
#include "util/sjis.h"
#include "util/text_lines.h"

namespace planovix::model {
namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  size_t first = s.find_first_not_of(kWhiteSpace);
  // A string of white space only has no first character to keep; passing npos on to substr would
  // throw.
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kWhiteSpace) - first + 1);
}

// Reads the quoted item that begins at `i` (on its opening quote); returns where it ends.
size_t ReadQuotedItem(std::string_view value, size_t i, std::string& item) {
  ++i;
  while (i < value.size()) {
    if (value[i] == '"') {
      // A doubled quote stands for one quote inside the item: "a""b" reads as a"b.
      if (i + 1 < value.size() && value[i + 1] == '"') {
        item += '"';
        i += 2;
        continue;
      }
      return i + 1;
    }
    size_t n = util::SjisCharLength(value, i);
    item.append(value.substr(i, n));
    i += n;
  }
  // Without a closing quote the item runs to the end of the value.
  return i;
}

// Ends at a space or tab only, so a quote inside is an ordinary character: ab"c d" gives ab"c and
// d".
size_t ReadPlainItem(std::string_view value, size_t i, std::string& item) {
  size_t start = i;
  while (i < value.size() && !IsBlank(value[i])) i += util::SjisCharLength(value, i);
  item.assign(value.substr(start, i - start));
  return i;
}

}  // namespace

std::vector<std::string> SplitJwfItems(std::string_view value) {
  std::vector<std::string> items;
  size_t i = 0;
  while (i < value.size() && IsBlank(value[i])) ++i;
  while (i < value.size()) {
    std::string item;
    // A quoted item may be empty and still counts, and no blank is needed after it: "a"b gives a
    // and b.
    i = value[i] == '"' ? ReadQuotedItem(value, i, item) : ReadPlainItem(value, i, item);
    items.push_back(std::move(item));
    while (i < value.size() && IsBlank(value[i])) ++i;
  }
  return items;
}

std::optional<CKeyValue> ParseJwfLine(std::string_view line) {
  // Only the first equals sign separates: "a = b=c" gives key "a" and value "b=c".
  size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  CKeyValue record;
  record.key = Trim(line.substr(0, equals));
  record.value = Trim(line.substr(equals + 1));
  record.items = SplitJwfItems(record.value);
  return record;
}

void CJwfText::Parse(std::string_view text) {
  records.clear();
  for (std::string_view line : util::SplitLines(text)) {
    if (auto record = ParseJwfLine(line)) records.push_back(std::move(*record));
  }
}

bool CJwfText::Load(const std::filesystem::path& path, std::string* error) {
  records.clear();
  auto fail = [&](const std::string& why) {
    records.clear();
    if (error) *error = why;
    return false;
  };
  auto cannotOpen = [&](const std::string& reason) {
    std::string why = "cannot open " + path.string() + ": " + reason;
    util::ShowMessageF("ファイルを開けませんでした。\n%s", why.c_str());
    return fail(why);
  };
  std::error_code ec;
  // Turns away directories and named pipes before the stream opens them.
  if (!std::filesystem::is_regular_file(path, ec)) {
    return cannotOpen(ec ? ec.message() : "not a regular file");
  }
  uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return cannotOpen(ec.message());
  // Tested before the buffer is allocated, so the limit also bounds the memory taken.
  if (size > kMaxJwfFileBytes) {
    util::ShowMessageF("環境ファイルが大きすぎます (%zu バイトまで読めます)。\n%s",
                       kMaxJwfFileBytes, path.string().c_str());
    return fail("larger than an environment file can be (" + std::to_string(kMaxJwfFileBytes) +
                " bytes)");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return cannotOpen(std::strerror(errno));
  try {
    // A file cut short while it is read gives what it still holds.
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short read sets eofbit and failbit but not badbit, so a file that has shrunk still passes.
    if (in.bad()) {
      // Saved first, because showing the message may change errno.
      int cause = errno;
      util::ShowMessageF("File could not be opened %d", cause);
      return fail("cannot read " + path.string() + ": " + std::strerror(cause));
    }
    // Drops the zero bytes left at the end when fewer were read than the size promised.
    text.resize(static_cast<size_t>(in.gcount()));
    Parse(text);
  } catch (const std::bad_alloc&) {
    util::ShowMessageF("File could not be opened %d", ENOMEM);
    return fail("out of memory");
  }
  return true;
}

size_t CJwfText::MaxItemCount() const {
  size_t count = 0;
  for (const CKeyValue& record : records) count = std::max(count, record.items.size());
  return count;
}

}  // namespace planovix::model
