/*
 * Translates entity classes to archive names and back through one table.
 */
#include "model/entity_class.h"

#include <array>

namespace planovix::model {
namespace {

// Indexed by enumerator value, so the order must match EntityClass: Sen is 1 and finds "CDataSen".
constexpr std::array<std::string_view, kEntityClassCount> kClassNames = {
    "CData",      "CDataSen",    "CDataEnko",  "CDataTen", "CDataMoji",
    "CDataSolid", "CDataSunpou", "CDataBlock", "CDataList"};

}  // namespace

std::string_view ClassName(EntityClass cls) { return kClassNames[static_cast<size_t>(cls)]; }

// Matches the exact spelling; an unknown name gives nullopt.
std::optional<EntityClass> ClassFromName(std::string_view name) {
  for (size_t i = 0; i < kClassNames.size(); ++i) {
    if (kClassNames[i] == name) return static_cast<EntityClass>(i);
  }
  return std::nullopt;
}

}  // namespace planovix::model
