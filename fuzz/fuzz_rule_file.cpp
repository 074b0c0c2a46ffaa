// Any bytes read as a rule file: the reader must return, reading nothing past the bytes; every
// line it calls complete names two paths a rule line can hold again, and a line it lets be
// restored names a duplicate in the rule file's folder and a page file in the folder above.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "texttools/rule_file.h"

using namespace planovix::texttools;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact-size copy, so that AddressSanitizer sees any read past the end.
  std::unique_ptr<char[]> bytes(new char[size]);
  if (size > 0) std::memcpy(bytes.get(), data, size);
  const std::filesystem::path ruleFile = "/pages/PLNV20240315093000/UndoRule(x).txt";
  for (const RuleEntry& entry : ReadRuleEntries(std::string_view(bytes.get(), size))) {
    if (!entry.complete) continue;
    if (entry.page.empty() || entry.duplicate.empty()) std::abort();
    if (!RuleLine(entry.page, entry.duplicate)) std::abort();
    if (RuleEntryInPlace(entry, ruleFile) &&
        (entry.page.lexically_normal().parent_path() != "/pages" ||
         entry.duplicate.lexically_normal().parent_path() != "/pages/PLNV20240315093000")) {
      std::abort();
    }
  }
  return 0;
}
