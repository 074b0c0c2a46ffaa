/*
 * Turns an environment file into a single line of JSON on standard output: the file is loaded into
 * a CJwfText, and its records are written in order. A file that cannot be loaded gives a message
 * on standard error and no JSON.
 */
#include "cli/cli_info_jwf.h"

#include <iostream>

#include "cli/commands.h"
#include "cli/json_writer.h"
#include "util/sjis.h"

namespace planovix::cli {
namespace {

// Converts before quoting, since the second byte of a Shift-JIS character can be 0x5C, which JSON
// escaping would take for a backslash.
std::string JsonText(std::string_view sjis) { return JsonString(util::SjisToUtf8(sjis)); }

}  // namespace

std::string JwfJson(const model::CJwfText& text) {
  std::string out = "{\"format\":\"jwf\",\"records\":[";
  for (size_t r = 0; r < text.records.size(); ++r) {
    const model::CKeyValue& record = text.records[r];
    if (r > 0) out += ',';
    out += "{\"key\":" + JsonText(record.key) + ",\"value\":" + JsonText(record.value) +
           ",\"items\":[";
    for (size_t i = 0; i < record.items.size(); ++i) {
      if (i > 0) out += ',';
      out += JsonText(record.items[i]);
    }
    out += "]}";
  }
  return out + "]}";
}

int RunInfoJwf(const std::filesystem::path& path) {
  model::CJwfText text;
  std::string error;
  if (!text.Load(path, &error)) {
    std::cerr << "planovix-cli: cannot read " << path.string() << ": " << error << '\n';
    return kExitFailed;
  }
  std::cout << JwfJson(text) << '\n';
  return kExitOk;
}

}  // namespace planovix::cli
