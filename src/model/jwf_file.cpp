#include "model/jwf_file.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include "util/mapped_file.h"
#include "util/messages.h"
#include "util/sjis.h"

namespace planovix::model {
namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  size_t first = s.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kWhiteSpace) - first + 1);
}

// Reads the quoted item that begins at `i` (on its opening quote); returns where it ends.
size_t ReadQuotedItem(std::string_view value, size_t i, std::string& item) {
  ++i;
  while (i < value.size()) {
    if (value[i] == '"') {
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
  return i;
}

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
    i = value[i] == '"' ? ReadQuotedItem(value, i, item) : ReadPlainItem(value, i, item);
    items.push_back(std::move(item));
    while (i < value.size() && IsBlank(value[i])) ++i;
  }
  return items;
}

std::optional<CKeyValue> ParseJwfLine(std::string_view line) {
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
  while (!text.empty()) {
    size_t end = text.find('\n');
    if (auto record = ParseJwfLine(text.substr(0, end))) records.push_back(std::move(*record));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

bool CJwfText::Load(const std::filesystem::path& path, std::string* error) {
  records.clear();
  auto fail = [&](const std::string& why) {
    records.clear();
    if (error) *error = why;
    return false;
  };
  util::MappedFile file;
  std::string why;
  if (!file.Open(path, &why)) {
    util::ShowMessageF("ファイルを開けませんでした。\n%s", why.c_str());
    return fail(why);
  }
  if (file.bytes().size() > kMaxJwfFileBytes) {
    util::ShowMessageF("環境ファイルが大きすぎます (%zu バイトまで読めます)。\n%s",
                       kMaxJwfFileBytes, path.string().c_str());
    return fail("larger than an environment file can be (" + std::to_string(kMaxJwfFileBytes) +
                " bytes)");
  }
  try {
    Parse(std::string_view(reinterpret_cast<const char*>(file.bytes().data()), file.bytes().size()));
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
